#include "telemetry/ZuiSettingKeys.h"

namespace {
const char *const ListingBaseNames[ListingColorCategoryCount] = {
    "ListingColorZarvikOp",        "ListingColorInternOp",
    "ListingColorInternProc",      "ListingColorExternProc",
    "ListingColorControlOp",       "ListingColorCommentOp",
    "ListingColorInactiveOp",      "ListingColorInvalidOp",
    "ListingColorWarningOp",       "ListingColorLineNumber",
    "ListingColorBackground",      "ListingColorCurrentLineFrame",
    "ListingColorBackgroundDebug", "ListingColorBackgroundAutoHighlight",
};
} // namespace

QString ListingColorKeyName(int category) {
  if (category < 0 || category >= ListingColorCategoryCount)
    return QString();
  return ListingBaseNames[category];
}

QString ListingColorKeyV2(int category) { return ListingColorKeyName(category) + "_V2"; }
QString ListingColorKey2111(int category) { return ListingColorKeyName(category) + "_21.11"; }
QString ListingColorKey2011(int category) { return ListingColorKeyName(category) + "_20.11"; }

QString OptionKeyName(int id) {
  switch (id) {
  case OriginOfCoordinatesOption:
    return "OriginOfCoordinates";
  case FloatingWindowsBehaviourOption:
    return "FloatingWindowsBehaviour";
  default:
    return QString();
  }
}

QString DefaultUseCanvasKeyName(int id) { return id == 0 ? "DefaultUseCanvas" : QString(); }
QString SettingVersionKeyName(int id) { return id == 0 ? "SettingVersion" : QString(); }
