// The library's window operators of a running program meet the
// environment's graphics windows here. Before such a line runs (1005) the
// engine thread waits while this decides, on the GUI thread, whether the
// line runs here, whether the main window enters its drawing mode, or
// whether a window of the environment is closed instead; after the line
// (1006) the work is finished. A stop requested meanwhile reaches an
// operator that waits for input through the library's stop hook.

#include "execution/ZuiExecMngr.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecutionContext.h"
#include "execution/ZenProcCall.h"
#include "gui/ZuiGlobal.h"
#include "infra/ZbException.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <QWidget>

namespace {
bool StartsWith(const std::string &text, const char *prefix) { return text.rfind(prefix, 0) == 0; }

// Interactive operators that wait for the user run on the program's own
// thread, so that the GUI thread stays free for the input they wait for.
bool RunsOnEngineThread(const std::string &name) {
  return StartsWith(name, "draw_") || name == "get_mbutton" || name == "read_char" || name == "read_string" ||
         name == "drag_region";
}

ZenTuple InputTuple(ZenProcLine *line, ZenProcCall *call, uint64_t index) {
  ZenTuple value;
  ZenProcLineParam *param = line->GetParam(2, index);
  if (!param)
    return value;
  ZenLocalValueContainer container;
  if (param->Evaluate(call->GetCallIndex(), &container, nullptr) == 0)
    container.GetTuple(value);
  return value;
}

void AssignOutput(ZenProcLine *line, ZenProcCall *call, uint64_t index, Zlong value) {
  ZenProcLineParam *param = line->GetParam(3, index);
  if (param && param->GetTree())
    param->GetTree()->AssignTuple(call->GetCallIndex(), ZenTuple(1, value), -1, true);
}
} // namespace

void ZuiExecMngr::ExecuteWindowOperator(ZenExecutionContext *context, ZenProcCall *call) {
  ZenExecInst *instance = call->GetExecInst().get();
  if (instance && instance->GetStopMode() != ZenExecInst::StopNone) {
    context->SetResult(104);
    return;
  }
  ZenProcLine *line = call->GetCurrentLine();
  const ZenOperatorDescr *descr = line ? line->GetOperatorDescr() : nullptr;
  if (!descr)
    return;
  auto &record = windowOps[call];
  record.reset(new WindowOperatorRecord{line, instance});
  if (line->GetLineKind() == 6)
    return;
  const int windowClass = descr->GetWindowClass();
  const std::string &name = descr->GetName();
  try {
    auto executeHere = [&] {
      const int result = line->Execute(call);
      context->SetResult(result == 2 ? 0 : result);
    };
    switch (windowClass) {
    case 1:
      EnterDrawMode(call, line);
      if (!RunsOnEngineThread(name))
        executeHere();
      break;
    case 2:
    case 3:
    case 4:
    case 7:
      executeHere();
      break;
    case 5:
      if (OpenDevWindow(call, line))
        context->SetResult(0);
      break;
    case 6: {
      const ZenTuple handle = InputTuple(line, call, 0);
      if (hooks.closeGraphicsWindow && hooks.closeGraphicsWindow(handle)) {
        context->SetResult(0);
        return;
      }
      // A plain handle of a window the library opened itself is closed by
      // the program's own thread.
      if (handle.length > 0 && handle.IsAllInt())
        break;
      executeHere();
      break;
    }
    default:
      break;
    }
  } catch (const ZbException &error) {
    context->SetException(error);
  }
}

void ZuiExecMngr::AfterWindowOperator(ZenExecutionContext *context, ZenProcCall *call) {
  auto found = windowOps.find(call);
  if (found == windowOps.end())
    return;
  ZenProcLine *line = found->second->line;
  windowOps.erase(found);
  const ZenOperatorDescr *descr = line ? line->GetOperatorDescr() : nullptr;
  if (!descr || line->GetLineKind() == 6)
    return;
  switch (descr->GetWindowClass()) {
  case 1:
    LeaveDrawMode();
    break;
  case 7:
    if (context->GetResult() == 0)
      GetDevWindowExtents(call, line);
    break;
  default:
    break;
  }
}

void ZuiExecMngr::ShowDrawModeFor(ZenProcCall *call, ZenProcLine *line) {
  ZenTuple window;
  if (line->GetParamCount(2) > 0)
    window = InputTuple(line, call, line->GetOperatorDescr()->GetName() == "slide_image" ? 2 : 0);
  if (window.Length() != 1)
    window = ZenTuple();
  if (hooks.setDrawMode)
    hooks.setDrawMode(true, QString::fromStdString(line->GetOperatorDescr()->GetName()), window);
}

void ZuiExecMngr::EndDrawMode() {
  ProcessPendingEvents(true);
  if (hooks.setDrawMode)
    hooks.setDrawMode(false, QString(), ZenTuple());
}

void ZuiExecMngr::EnterDrawMode(ZenProcCall *call, ZenProcLine *line) {
  ShowDrawModeFor(call, line);
  call->ActivateInExecInst(1);
  ProcessPendingEvents(false);
}

void ZuiExecMngr::LeaveDrawMode() {
  if (!CurrentInstance())
    return;
  if (updatePc && hooks.refreshProgramCounters)
    hooks.refreshProgramCounters();
  EndDrawMode();
}

bool ZuiExecMngr::OpenDevWindow(ZenProcCall *, ZenProcLine *) {
  // The library's windows are buffers: one inside an environment window
  // cannot be made, so the program's thread opens every window itself and
  // reports a father window it cannot use.
  return false;
}

void ZuiExecMngr::GetDevWindowExtents(ZenProcCall *call, ZenProcLine *line) {
  if (line->GetOperatorDescr()->GetName() != "get_window_extents" || !hooks.findGraphicsWindow)
    return;
  try {
    QWidget *display = hooks.findGraphicsWindow(InputTuple(line, call, 0));
    if (!display)
      return;
    const QPoint origin = display->mapToGlobal(QPoint(0, 0));
    AssignOutput(line, call, 0, origin.y());
    AssignOutput(line, call, 1, origin.x());
    AssignOutput(line, call, 2, display->width());
    AssignOutput(line, call, 3, display->height());
  } catch (const ZbException &) {
    // The library's own answer stands.
  }
}
