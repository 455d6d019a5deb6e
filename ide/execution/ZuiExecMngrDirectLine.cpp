// A line that a window executes itself (the operator window's Apply, the
// listing's Ctrl+Return) runs in the shown call while the program stands.
// An interactive drawing operator among them waits for the user: it runs
// on a helper thread, since the library takes its input only through the
// events this (GUI) thread keeps sending while it waits.

#include "execution/ZuiExecMngr.h"

#include "codemodel/lines/ZenProcLine.h"
#include "execution/ZenProcCall.h"
#include "gui/ZuiGlobal.h"

#include <zarvik/zerror.h>
#include <zarvik/zstop.h>

#include <QEventLoop>

#include <exception>
#include <thread>

ZuiExecMngr::DirectExecutionScope::DirectExecutionScope(ZuiExecMngr *manager) : manager(manager) {
  if (!manager)
    return;
  savedUpdateVars = manager->GetUpdateVars();
  manager->SetUpdateVars(true);
  manager->SetDirectExecution(true);
}

ZuiExecMngr::DirectExecutionScope::~DirectExecutionScope() {
  if (!manager)
    return;
  if (drawing)
    manager->EndDrawMode();
  manager->SetUpdateVars(savedUpdateVars);
  manager->SetDirectExecution(false);
}

int ZuiExecMngr::DirectExecutionScope::ExecuteLine(ZenProcCall *call, ZenProcLine *line) {
  if (!call || !line)
    return 1;
  if (!manager || !line->IsInteractiveOperator())
    return call->ExecuteLineDirect(line);
  if (!drawing) {
    manager->ShowDrawModeFor(call, line);
    drawing = true;
    ProcessPendingEvents(false);
  }
  // The stop asked for before this line found no program running: it must
  // not cancel the drawing before the user starts.
  ZephReleaseStop();
  int status = 1;
  std::exception_ptr failure;
  QEventLoop wait;
  std::thread worker([&] {
    try {
      status = call->ExecuteLineDirect(line);
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(&wait, "quit", Qt::QueuedConnection);
  });
  wait.exec();
  worker.join();
  if (failure)
    std::rethrow_exception(failure);
  if (status == Z_ERR_STOPPED_DRAW)
    return ZenProcCall::StepInterrupted;
  return status;
}
