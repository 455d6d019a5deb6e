#include "listing/ZuiListingLineColor.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "utilities/ZenParseTreeError.h"

#include <algorithm>
#include <iterator>

namespace {
// Variable-kind conflicts, undeterminable or conflicting types,
// uninitialised variables and expressions of the wrong type: the line is
// written right but does not fit its context.
constexpr int64_t WarningCodes[] = {21073, 21074, 21075, 21076, 21077, 21078, 21086, 21088,
                                    21089, 21109, 21111, 21113, 21115, 21117, 21119};

bool IsWarningCode(int64_t code) {
  return std::find(std::begin(WarningCodes), std::end(WarningCodes), code) !=
         std::end(WarningCodes);
}

int ValidRole(ZenProcLine *line) {
  switch (line->GetLineKind()) {
  case 0:
    return ListingRoleZarvikOp;
  case 1: {
    ZenProcedure *called = line->GetCalledProcedure();
    const bool outside = called && (called->GetKind() == ZenProcedure::KindExternal ||
                                    called->GetKind() == ZenProcedure::KindLibrary);
    return outside ? ListingRoleExternProc : ListingRoleInternProc;
  }
  case 2:
  case 3:
  case 4:
  case 6:
    return ListingRoleInternOp;
  case 5:
  case 8:
    return ListingRoleControlOp;
  case 7:
    return ListingRoleComment;
  default:
    return ListingRoleInvalid;
  }
}
} // namespace

int ListingColorRole(ZenProcLine *line) {
  if (!line->IsActive() && !line->IsComment())
    return ListingRoleInactive;
  if (line->IsValid())
    return ValidRole(line);
  ZenParseTreeErrorList *errors = line->GetParseErrors();
  if (!errors || errors->errors.empty())
    return line->HasNoFlag(ZenProcLine::PredecessorError | ZenProcLine::SuccessorError)
               ? ListingRoleInvalid
               : ListingRoleWarning;
  return IsWarningCode(errors->errors.front()->code) ? ListingRoleWarning : ListingRoleInvalid;
}
