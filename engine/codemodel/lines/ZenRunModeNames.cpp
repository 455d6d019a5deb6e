//===- ZenRunModeNames.cpp - Display names of run modes and states --------===//

#include "codemodel/lines/ZenRunModeNames.h"

#include "utilities/ZbTranslate.h"

std::string ZenRunModeName(int runMode) {
  static const char *const names[] = {
      "Not started",
      "Single step",
      "Step into",
      "Started subthread",
      "Apply",
      nullptr, // 5: internal marker, not translated
      "Step out",
      "Step to the next greater program line",
      "Run continuously",
      "Run up to the specified program line",
      "Run over the specified program line",
  };
  if (runMode == 5)
    return "Begin of run commands block";
  if (runMode < 0 || runMode > 10)
    return ZbTranslate("unknown run mode");
  return ZbTranslate(names[runMode]);
}

std::string ZenExecStateName(int state) {
  switch (state) {
  case 0:
    return ZbTranslate("Stopped");
  case 1:
    return ZbTranslate("Finished");
  case 2:
    return "ExecRunBegin";
  case 3:
    return "WaitForTrigger";
  case 4:
    return ZbTranslate("Running");
  case 5:
    return ZbTranslate("Suspended");
  default:
    return "unknown exec status";
  }
}
