#include "execwindow/ZuiEngineProxy.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenEngineHandleBase.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenExecInstSub.h"
#include "execution/ZenProcCall.h"

namespace {

ZuiExecInstData CopyInstance(ZenExecInst *inst, ZenExecInst *active, bool explicitActive) {
  ZuiExecInstData data;
  data.running = inst->IsActive();
  data.stopRequested = inst->GetStopMode() != 0 || inst->IsTerminating();
  data.suspended = inst->IsPaused();
  data.threadId = inst->GetThreadId();
  data.execState = inst->GetExecutionState();
  data.runMode = inst->GetRunMode();
  data.stopMode = inst->GetStopMode();
  data.active = inst == active;
  data.explicitlyActive = data.active && explicitActive;
  return data;
}

void CopySubThreadCaller(ZenExecInstSub *sub, ZuiExecInstData &data) {
  if (auto *thread = dynamic_cast<ZenExecInstSubThread *>(sub))
    if (ZenEngineHandleBase *handle = thread->GetThreadHandle())
      data.handleRefs = static_cast<int>(handle->GetReferenceCount());
  ZenProcLine *start = sub->GetFirstLine();
  if (start && start->GetProcedure()) {
    data.callerProcName = start->GetProcedure()->GetName();
    data.callerOpName = start->GetOperatorName();
    data.callerLine = start->GetLineIndex(true);
  }
}

// The compact text names the procedure; the detailed one adds where the
// frame stands, which is what a tool tip needs to tell recursive calls apart.
std::string CallText(ZenProcCall *call, bool detailed) {
  ZenProcedure *proc = call->GetProcedure();
  std::string text = proc ? proc->GetName() : std::string();
  if (detailed) {
    text += " (call " + std::to_string(call->GetCallIndex()) + ")";
    if (ZenProcLine *line = call->GetCurrentLine())
      text += ": " + line->GetText();
  }
  return text;
}

} // namespace

ZuiEngineProxy::ZuiEngineProxy(ZenExecInstMain *execInst) : execInst(execInst), collector(this) {
  collector.start(QThread::InheritPriority);
}

ZuiEngineProxy::~ZuiEngineProxy() = default;

int ZuiEngineProxy::GetExecInstCount() {
  std::lock_guard<std::mutex> guard(lock);
  return static_cast<int>(execInstData.size());
}

int ZuiEngineProxy::GetCallStackCount() {
  std::lock_guard<std::mutex> guard(lock);
  return static_cast<int>(callStackData.size());
}

std::optional<ZuiExecInstData> ZuiEngineProxy::LockExecInstData(ZuiEngineProxy *proxy, int row) {
  if (!proxy || row < 0)
    return std::nullopt;
  std::lock_guard<std::mutex> guard(proxy->lock);
  if (row >= static_cast<int>(proxy->execInstData.size()))
    return std::nullopt;
  return proxy->execInstData[static_cast<size_t>(row)];
}

std::optional<ZuiProcCallData> ZuiEngineProxy::LockProcCallData(ZuiEngineProxy *proxy, int row) {
  if (!proxy || row < 0)
    return std::nullopt;
  std::lock_guard<std::mutex> guard(proxy->lock);
  int count = static_cast<int>(proxy->callStackData.size());
  if (row >= count)
    return std::nullopt;
  return proxy->callStackData[static_cast<size_t>(count - 1 - row)];
}

void ZuiEngineProxy::CollectSnapshot(std::vector<ZuiExecInstData> &threads,
                                     std::vector<ZuiProcCallData> &calls) {
  execInst->VisitSubThreads([&](const std::vector<ZenExecInstSub *> &subs) {
    // Under the thread-list read lock the active thread and the list are
    // stable, and no listed sub-thread can end.
    ZenExecInst *chosen = execInst->GetActiveThread();
    bool explicitActive = execInst->IsActiveThreadExplicit();
    ZenExecInst *active = chosen == execInst ? execInst : nullptr;
    threads.push_back(CopyInstance(execInst, chosen, explicitActive));
    for (ZenExecInstSub *sub : subs) {
      if (!sub)
        continue;
      ZuiExecInstData data = CopyInstance(sub, chosen, explicitActive);
      CopySubThreadCaller(sub, data);
      if (data.active)
        active = sub;
      threads.push_back(std::move(data));
    }
    if (active)
      CollectCalls(active, calls);
  });
}

void ZuiEngineProxy::CollectCalls(ZenExecInst *inst, std::vector<ZuiProcCallData> &calls) {
  ZenProcCall *selected = inst->GetActiveCall();
  inst->VisitCallStack([&](const std::vector<ZenProcCall *> &frames) {
    // Without a selected frame the innermost one is shown.
    ZenProcCall *shown = selected;
    bool explicitShown = false;
    for (ZenProcCall *frame : frames)
      if (frame && frame == selected)
        explicitShown = true;
    if (!explicitShown) {
      shown = nullptr;
      for (ZenProcCall *frame : frames)
        if (frame)
          shown = frame;
    }
    for (ZenProcCall *frame : frames) {
      if (!frame)
        continue;
      ZenProcedure *proc = frame->GetProcedure();
      ZuiProcCallData data;
      data.text = CallText(frame, false);
      data.toolTip = CallText(frame, true);
      ZenProcLine *line = frame->GetCurrentLine();
      data.line = line ? line->GetLineIndex(true) : proc ? static_cast<int>(proc->GetLineCount()) : 0;
      if (proc) {
        data.procKind = proc->GetKind();
        data.procProtection = proc->GetProtectionState();
        data.procState = proc->GetState();
        // Decoration of the procedure icon: not reachable, deactivated or plain.
        data.iconVariant = !proc->IsLocal(true) && !proc->IsReachable() ? 4 : proc->IsActive() ? 0 : 5;
        data.procImported = proc->IsImportOnly();
      }
      data.shown = frame == shown;
      data.explicitlyShown = data.shown && explicitShown;
      calls.push_back(std::move(data));
    }
  });
}

void ZuiEngineProxy::CollectEngineData() {
  std::vector<ZuiExecInstData> threads;
  std::vector<ZuiProcCallData> calls;
  CollectSnapshot(threads, calls);
  // The collector is the lists' only writer, so reading them unlocked is safe.
  bool threadsChanged = threads != execInstData;
  bool callsChanged = calls != callStackData;
  if (!threadsChanged && !callsChanged)
    return;
  std::lock_guard<std::mutex> guard(lock);
  if (threadsChanged) {
    emit BeginExecInstDataUpdate();
    execInstData.swap(threads);
    emit ExecInstDataUpdated();
  }
  if (callsChanged) {
    emit BeginCallStackDataUpdate();
    callStackData.swap(calls);
    emit CallStackDataUpdated();
  }
}
