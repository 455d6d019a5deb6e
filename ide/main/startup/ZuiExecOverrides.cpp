#include "ZuiExecOverrides.h"

#include "ZuiArguments.h"

#include "execution/ZenExecInstMain.h"
#include "execution/ZuiExecMngr.h"

namespace {
ZenExecInstMain *CurrentMainInstance() {
  ZuiExecMngr *manager = ZuiExecMngr::Instance();
  ZenExecInst *instance = manager ? manager->GetCurrentRootInst() : nullptr;
  return instance ? instance->GetMainInst() : nullptr;
}
} // namespace

void ApplyOverrideStop(const ZuiArguments &arguments) {
  ZenExecInstMain *instance = CurrentMainInstance();
  if (!arguments.overrideStop || !instance)
    return;
  instance->SetStopOverride(true);
  if (arguments.stopTime > 0)
    instance->SetStopOverrideTime(arguments.stopTime);
}

void ApplyOverrideWait(const ZuiArguments &arguments) {
  ZenExecInstMain *instance = CurrentMainInstance();
  if (!arguments.overrideWait || !instance)
    return;
  instance->SetWaitOverrideMode(1);
  if (arguments.waitTime > 0)
    instance->SetWaitOverrideTime(arguments.waitTime);
}
