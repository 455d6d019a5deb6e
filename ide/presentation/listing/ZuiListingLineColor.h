//===- ZuiListingLineColor.h - The colour role of a listing line -*- C++ -*-===//
//
// Which of the theme's listing colours a program line gets: by its kind
// when valid, the inactive colour when deactivated, and for invalid lines
// the warning colour when the problem is one of types or usage, else the
// invalid colour.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PRESENTATION_LISTING_ZUILISTINGLINECOLOR_H
#define ZEPH_IDE_PRESENTATION_LISTING_ZUILISTINGLINECOLOR_H

class ZenProcLine;

/// Theme colour roles of the listing.
enum ZuiListingColorRole : int {
  ListingRoleZarvikOp = 0,
  ListingRoleInternOp = 1,
  ListingRoleInternProc = 2,
  ListingRoleExternProc = 3,
  ListingRoleControlOp = 4,
  ListingRoleComment = 5,
  ListingRoleInactive = 6,
  ListingRoleInvalid = 7,
  ListingRoleWarning = 8,
};

/// The role of a line (not considering sub-thread greying).
int ListingColorRole(ZenProcLine *line);

#endif
