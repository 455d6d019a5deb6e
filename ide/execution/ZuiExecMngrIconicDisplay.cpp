// Changed iconic variables shown in the graphics windows while a program
// runs or steps.

#include "execution/ZuiExecMngr.h"

#include "execution/ZenExecInst.h"
#include "gui/ZuiSyncToGuiHelper.h"

namespace {

/// Runs one display on the GUI thread while the calling thread waits: the
/// value cannot change under the window while it is drawn.
class DisplayOnGui : public ZuiSyncToGuiHelper {
public:
  explicit DisplayOnGui(std::function<void()> action) : action(std::move(action)) {}

protected:
  void DoAction() override { action(); }

private:
  std::function<void()> action;
};

/// Single steps: no stop pending and a stepping run mode.
bool IsStepping(const ZenExecInst &instance) {
  const int mode = instance.GetRunMode();
  return instance.GetStopMode() == ZenExecInst::StopNone &&
         (mode == ZenExecInst::RunStepOver || mode == ZenExecInst::RunStepInto ||
          mode == ZenExecInst::RunStepIntoThread);
}

} // namespace

void ZuiExecMngr::DisplayChangedIconicVar(ZenVariableInst *variable) {
  std::shared_ptr<ZenExecInst> instance = CurrentInstance();
  if (!instance || !variable)
    return;
  if (directExecution.load()) {
    // A line the user runs by hand, often again and again with other
    // values: its result replaces the last one instead of piling up.
    if (std::function<void(ZenVariableInst *)> display = hooks.displayVariableSelection) {
      DisplayOnGui call([&] { display(variable); });
      call.Execute();
    }
    return;
  }
  if (!hooks.displayVariable)
    return;
  bool clearFirst = false, keepOnlyImage = false;
  if (IsStepping(*instance)) {
    switch (singleStepUpdateMode) {
    case 1: break;
    case 5:
      if (!updateWindows)
        return;
      break;
    case 3: clearFirst = true; break;
    case 4: keepOnlyImage = true; break;
    default: return;
    }
  } else if (!updateWindows) {
    return;
  }
  std::function<void(ZenVariableInst *, bool, bool)> display = hooks.displayVariable;
  DisplayOnGui call([&] { display(variable, clearFirst, keepOnlyImage); });
  call.Execute();
}
