//===- ZuiSettingKeys.h - Key names shared by settings users ----*- C++ -*-===//
//
// The settings registration, the theme manager, the windows and the
// preferences pages produce these keys here so they all use the same names.
// Listing colours exist under the current key ("_V2") and under the keys of
// two earlier releases, read once to carry a user's colours over.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_TELEMETRY_ZUISETTINGKEYS_H
#define ZEPH_IDE_TELEMETRY_ZUISETTINGKEYS_H

#include <QString>

enum ListingColorCategory {
  ListingColorZarvikOp = 0,
  ListingColorInternOp,
  ListingColorInternProc,
  ListingColorExternProc,
  ListingColorControlOp,
  ListingColorCommentOp,
  ListingColorInactiveOp,
  ListingColorInvalidOp,
  ListingColorWarningOp,
  ListingColorLineNumber,
  ListingColorBackground,
  ListingColorCurrentLineFrame,
  ListingColorBackgroundDebug,
  ListingColorBackgroundAutoHighlight,
  ListingColorCategoryCount
};

enum GeneralOptionId { OriginOfCoordinatesOption = 0, FloatingWindowsBehaviourOption = 1 };

/// The base name of a category; empty outside 0 to 13.
QString ListingColorKeyName(int category);
QString ListingColorKeyV2(int category);
QString ListingColorKey2111(int category);
QString ListingColorKey2011(int category);
QString OptionKeyName(int id);
QString DefaultUseCanvasKeyName(int id);
QString SettingVersionKeyName(int id);

#endif
