#include "activeproc/ZuiActProcMngr.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInstMain.h"
#include "infra/ZbException.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenProcCall.h"

#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
ZuiActProcMngr *g_instance = nullptr;

// Clears the busy flag on every way out, also when showing the window
// throws: a flag left set would refuse every later request.
class BusyScope {
public:
  explicit BusyScope(bool &flag) : flag(flag) { flag = true; }
  ~BusyScope() { flag = false; }

private:
  bool &flag;
};

ZenProcedure *LineProcedure(ZenProcLine *line) { return line ? line->GetProcedure() : nullptr; }
} // namespace

void ZuiActProcMngr::CreateInstance(QWidget *mainWindow) {
  if (g_instance)
    return;
  g_instance = new (std::nothrow) ZuiActProcMngr(mainWindow);
  if (!g_instance) {
    std::fputs("err: could not create ZuiActProcMngr\n", stderr);
    std::exit(-1);
  }
}

ZuiActProcMngr *ZuiActProcMngr::Instance() { return g_instance; }

void ZuiActProcMngr::DestroyInstance() { delete g_instance; }

ZuiActProcMngr::ZuiActProcMngr(QWidget *mainWindow) : mainWindow(mainWindow) {
  if (!g_instance)
    g_instance = this;
  connect(this, &ZuiActProcMngr::DoUpdateActiveProc, this, &ZuiActProcMngr::UpdateActiveProcSlot,
          Qt::QueuedConnection);
}

ZuiActProcMngr::~ZuiActProcMngr() {
  if (g_instance == this)
    g_instance = nullptr;
  currentWindow = nullptr;
}

QList<ZuiActProcWindow *> ZuiActProcMngr::ProgramWindows() const {
  return hooks.programWindows ? hooks.programWindows() : QList<ZuiActProcWindow *>();
}

ZuiActProcWindow *ZuiActProcMngr::Current() const {
  return currentWidget ? currentWindow : nullptr;
}

// Windows ----------------------------------------------------------------------

void ZuiActProcMngr::SetProgWnd(ZuiActProcWindow *window) {
  if (window == Current())
    return;
  currentWindow = window;
  currentWidget = window ? window->AsWidget() : nullptr;
  if (!window)
    return;
  ZenExecInst *instance = window->GetExecInst();
  execInst = instance ? instance->shared_from_this() : std::shared_ptr<ZenExecInst>();
  RequestUpdate();
}

void ZuiActProcMngr::OpenProgWnd() {
  if (hooks.openProgWnd)
    hooks.openProgWnd();
}

ZuiActProcWindow *ZuiActProcMngr::GetProgWnd(bool create) {
  if (!Current() && create)
    OpenProgWnd();
  return Current();
}

ZuiProcListingEditorWdg *ZuiActProcMngr::GetListingEditor(bool create) {
  ZuiActProcWindow *window = GetProgWnd(create);
  return window ? window->GetListingEditor() : nullptr;
}

ZuiActProcWindow *ZuiActProcMngr::FindProgWnd(ZenProcedure *procedure, bool create) {
  if (!Current())
    GetProgWnd(create);
  ZuiActProcWindow *current = Current();
  const QList<ZuiActProcWindow *> windows = ProgramWindows();
  // The window whose current editor shows the procedure, then one with a
  // tab of it, then one with an editor for it; the current window first.
  using Test = bool (*)(ZuiActProcWindow *, ZenProcedure *);
  const Test tests[] = {
      [](ZuiActProcWindow *w, ZenProcedure *p) { return w->IsEditorProcedure(p); },
      [](ZuiActProcWindow *w, ZenProcedure *p) { return w->IsProcInTab(p); },
      [](ZuiActProcWindow *w, ZenProcedure *p) { return w->FindEditor(p) != nullptr; },
  };
  for (Test test : tests) {
    if (current && test(current, procedure))
      return current;
    for (ZuiActProcWindow *window : windows)
      if (window && test(window, procedure))
        return window;
  }
  return current;
}

ZuiProcListingEditorWdg *ZuiActProcMngr::GetProcListingEditor(ZenProcedure *procedure,
                                                               bool create) {
  ZuiActProcWindow *window = FindProgWnd(procedure, create);
  return window ? window->FindEditor(procedure) : nullptr;
}

ZuiProcListingEditorWdg *ZuiActProcMngr::OpenProcListingEditor(ZenProcedure *procedure) {
  ZuiActProcWindow *window = FindProgWnd(procedure, true);
  return window ? window->GetOrCreateEditor(procedure) : nullptr;
}

// Activation ---------------------------------------------------------------------

ZuiProcListingEditorWdg *ZuiActProcMngr::SetActProc(ZenProcedure *procedure, ZenProcCall *call,
                                                    int mode, bool fourth) {
  if (busy)
    return nullptr;
  if (!procedure && call)
    procedure = call->GetProcedure();
  if (procedure && !procedure->LoadBodyOnDemand())
    return nullptr;
  if (call && call == actCall) {
    ZuiActProcWindow *window = GetProgWnd(false);
    ZuiProcListingEditorWdg *editor = window ? window->GetListingEditor() : nullptr;
    if (!editor)
      return nullptr;
    const int pcLine = window->GetListingEditorPcLine();
    if (pcLine != -1)
      return editor;
    // The editor lost its program counter: show the call again.
  }
  if (mode >= 0 && mode <= 4) {
    BusyScope scope(busy);
    ZuiActProcWindow *window = nullptr;
    switch (mode) {
    case 0:
      window = GetProgWnd(false);
      break;
    case 1:
      window = GetProgWnd(true);
      break;
    case 2:
      window = FindProgWnd(procedure, false);
      break;
    case 3:
      window = FindProgWnd(procedure, true);
      break;
    case 4:
      OpenProgWnd();
      window = GetProgWnd(false);
      break;
    }
    if (window) {
      window->ShowProcCall(procedure, call, fourth, 1);
      if (window != Current() && hooks.activateWidget)
        hooks.activateWidget(window->AsWidget());
    }
  }
  RequestUpdate();
  return GetListingEditor(false);
}

ZenExecInst *ZuiActProcMngr::GetRootExecInst() const {
  std::shared_ptr<ZenExecInst> instance = execInst.lock();
  // A window that became current before its program had an instance
  // answers for it now.
  if (!instance)
    if (ZuiActProcWindow *window = Current())
      if (ZenExecInst *own = window->GetExecInst())
        instance = own->shared_from_this();
  if (!instance)
    return nullptr;
  ZenExecInst *main = instance->GetMainInst();
  return main ? main : instance.get();
}

void ZuiActProcMngr::RequestUpdate() {
  if (busy)
    return;
  SyncActProc();
  emit DoUpdateActiveProc();
}

void ZuiActProcMngr::SyncActProc() {
  ZenExecInstEditMutex::LockGuard guard;
  if (ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance())
    guard = mutex->Lock();
  ZenExecInst *instance = GetRootExecInst();
  if (!instance)
    return;
  ZenProcedure *procedure = nullptr;
  ZenProcCall *call = nullptr;
  if (ZuiActProcWindow *window = Current()) {
    procedure = window->GetEditorProcedure();
    call = window->GetEditorProcCall();
  } else {
    call = instance->GetActiveCall();
    if (!call)
      call = instance->GetInnermostCall();
    procedure = call ? call->GetProcedure() : nullptr;
  }
  if (procedure == actProc && call == actCall)
    return;
  actProc = procedure;
  actCall = call;
  instance->ActivateCall(call, ZenExecInst::NotifyNever);
}

void ZuiActProcMngr::UpdateActiveProcSlot() {
  if (busy)
    return;
  // An exception must not leave the slot into the event loop.
  try {
    SyncActProc();
    ZuiActProcWindow *current = Current();
    for (ZuiActProcWindow *window : ProgramWindows())
      if (window && window != current)
        window->SetEditorProcCall(actProc, actCall);
    if (hooks.updateProcActions)
      hooks.updateProcActions(actProc);
    if (hooks.activeProcChanged)
      hooks.activeProcChanged(actProc, actCall);
  } catch (const ZbException &error) {
    std::fprintf(stderr, "updating the active procedure failed: %s\n", error.GetText().c_str());
  }
}

void ZuiActProcMngr::OnExecutionEvent(ZenExecInst *instance, int event) {
  if (instance && instance->IsExecuting()) {
    if (event != 1012 && event != 1017)
      return;
  } else if (event == 1010) {
    actCall = nullptr;
  }
  ZenExecInst *root = GetRootExecInst();
  if (!root)
    return;
  ZenProcCall *selected = root->GetActiveCall();
  ZenProcCall *call = selected ? selected : root->GetInnermostCall();
  if (!call)
    return;
  if (!selected)
    actCall = nullptr;
  SetActProc(call->GetProcedure(), call, 2, false);
  if (ZuiActProcWindow *window = Current())
    window->ScrollToPc(false);
  if (hooks.refreshVariables)
    hooks.refreshVariables();
  for (ZuiActProcWindow *window : ProgramWindows())
    if (window)
      window->UpdateProcExecIcons(event);
}

ZenProcedure *ZuiActProcMngr::GetActProcCurrentLine(int *line, bool create) {
  ZuiActProcWindow *window = GetProgWnd(create);
  if (!actProc || actProc->IsLocked() || !actProc->LoadBodyOnDemand())
    return nullptr;
  if (line)
    *line = window ? window->GetCurrentLine() : static_cast<int>(actProc->GetInsertPosition());
  return actProc;
}

// Lines --------------------------------------------------------------------------

void ZuiActProcMngr::ShowProcLine(ZenProcLine *line, bool select) {
  if (!line) {
    if (ZuiActProcWindow *window = Current())
      window->ClearSelection();
    return;
  }
  SetActProcedure(LineProcedure(line), 3, false);
  ZuiActProcWindow *window = Current();
  if (!window)
    return;
  const int index = line->GetLineIndex(true);
  window->ScrollToLines(index, 1, false);
  if (select)
    window->SelectLines(index, false, 1);
}

void ZuiActProcMngr::ScrollToLines(int first, int count) {
  if (ZuiActProcWindow *window = Current())
    window->ScrollToLines(first, count, false);
}

void ZuiActProcMngr::SelectLines(int first, bool clearFirst, int count) {
  if (ZuiActProcWindow *window = Current())
    window->SelectLines(first, clearFirst, count);
}

void ZuiActProcMngr::ClearSelection() {
  if (ZuiActProcWindow *window = Current())
    window->ClearSelection();
}

void ZuiActProcMngr::ClearProcSelections(ZenProcedure *procedure) {
  if (!procedure)
    return;
  for (ZuiActProcWindow *window : ProgramWindows())
    if (window)
      window->ClearSelectionOf(procedure);
}
