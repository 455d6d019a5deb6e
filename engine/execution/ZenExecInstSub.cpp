//===- ZenExecInstSub.cpp - Instance of a par_start thread ---------------===//
//
// The thread runs its par_start line in a frame of its own. It lives as
// long as the strong reference its loop holds; the main instance and the
// owner frame only list it, and it takes itself out of both as it ends.
//
//===----------------------------------------------------------------------===//

#include "execution/ZenExecInstSub.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "infra/threads/ZbTaskExecutor.h"
#include "infra/ZenException.h"

#include <list>
#include <set>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

} // namespace

// Frame-side queries ---------------------------------------------------------

bool ZenExecInstSub::IsAtFirstLine() const {
  Guard guard(instLock);
  ZenProcLine *first = GetFirstLine();
  ZenProcCall *call = GetInnermostCall();
  return first && call && GetCallDepth() == 1 && call->GetCurrentLine() == first;
}

bool ZenExecInstSub::IsAtLastLine() const {
  Guard guard(instLock);
  ZenProcCall *call = GetInnermostCall();
  if (!call)
    return true;
  ZenProcLine *last = GetLastLine();
  return last && GetCallDepth() == 1 && call->GetCurrentLine() == last;
}

// Thread handle ----------------------------------------------------------------

ZenExecInstSubThread::ParHandleReferences::ParHandleReferences(
    ZenExecInstSubThread *subInst)
    : ZenEngineHandleBase(static_cast<Zlong>(subInst->GetThreadId())),
      subInst(subInst) {}

ZenExecInstSubThread::ParHandleReferences::~ParHandleReferences() {
  DetachAllReferences();
}

void ZenExecInstSubThread::ParHandleReferences::OnLastReferenceReleased() {
  // A thread that still runs ends at its own end instead. This runs while
  // the changed value holds its locks: ending frames here would take the
  // procedures' and the instance's locks in the wrong order.
  if (subInst->GetExecutionState() == StateFinished && !subInst->IsTerminating())
    subInst->KillLater();
}

// Creation and destruction -------------------------------------------------------

ZenExecInstSubThread::ZenExecInstSubThread(ZenExecInstMain *main,
                                           ZenProcCall *owner,
                                           ZbTaskExecutor *executor,
                                           ZenProcLine *firstLine,
                                           ZenProcLine *lastLine)
    : ZenExecInstSub(owner ? owner->GetProcedure() : nullptr, executor),
      mainInst(main), ownerCall(owner), firstLine(firstLine),
      lastLine(lastLine ? lastLine : firstLine) {}

std::shared_ptr<ZenExecInstSubThread>
ZenExecInstSubThread::Create(ZenExecInstMain *main, ZenProcCall *owner,
                             ZbTaskExecutor *executor, ZenProcLine *firstLine,
                             ZenProcLine *lastLine) {
  std::shared_ptr<ZenExecInstSubThread> sub(
      new ZenExecInstSubThread(main, owner, executor, firstLine, lastLine));
  sub->Start();
  return sub;
}

void ZenExecInstSubThread::Start() {
  if (ownerCall)
    ownerCall->AddSubThread(this, firstLine);
  if (ZenExecInstMain *main = mainInst.load()) {
    main->AddSubThread(this);
    SetGiveError(main->GetGiveError());
  }
  ZenProcCall *call = PushFirstCall(GetStartProcedure());
  if (!call)
    return; // no thread: the creator reports 21051
  call->SetCurrentLine(firstLine, false, true);
  if (ownerCall && !detached)
    CopyInputsFromOwner();
  StartThread();
}

ZenExecInstSubThread::~ZenExecInstSubThread() {
  threadHandle.reset();
  LeaveMain(true);
  RequestStop(StopSilently);
  Terminate();
  DetachFromOwnerCall();
}

void ZenExecInstSubThread::CreateThreadHandle() {
  ZenProcCall *owner = GetOwnerCall();
  if (!owner || owner->IsFinished())
    return;
  threadHandle = std::make_unique<ParHandleReferences>(this);
  // A line without thread variable stores nothing: the handle stays
  // unreferenced and the thread ends with its line.
  firstLine->GetThreadVariableInst(owner->GetCallIndex(), threadHandle.get());
}

void ZenExecInstSubThread::AbortStart() {
  ClearStopMode();
  RecordStopMode(StopKill);
  SetTerminateFlag();
  if (threadHandle)
    threadHandle->DetachAllReferences();
  LeaveMain(false);
  DetachFromOwnerCall();
  ClearCallStack();
  // Still at its start gate: released, it sees the flag and leaves.
  Continue(true);
}

// Owners ---------------------------------------------------------------------------

ZenProcCall *ZenExecInstSubThread::GetOwnerCall() const {
  Guard guard(instLock);
  return ownerCall;
}

bool ZenExecInstSubThread::IsDetached() const {
  Guard guard(instLock);
  return detached;
}

void ZenExecInstSubThread::SetOwnerCall(ZenProcCall *owner) {
  // The frames list this thread without owning it: once its loop lets go,
  // it may end on its own thread while a frame still hands it on. A thread
  // already ending waits in DetachFromOwnerCall for the frame's lock and
  // is left alone here.
  std::shared_ptr<ZenExecInst> self = weak_from_this().lock();
  if (!self)
    return;
  {
    Guard guard(instLock);
    if (!ownerCall)
      return;
    ownerCall = owner;
    detached = true;
  }
  if (!owner && !IsTerminating())
    Kill();
}

void ZenExecInstSubThread::DetachFromMain() {
  Guard guard(mainLock);
  mainInst.store(nullptr);
}

void ZenExecInstSubThread::LeaveMain(bool notify) {
  ZenExecInstMain *main;
  {
    Guard guard(mainLock);
    main = mainInst.exchange(nullptr);
    if (!main)
      return;
    main->EnterSubThreadCall();
  }
  // Counted, so that the main instance outlives the removal's notice.
  main->RemoveSubThread(this, notify);
  main->LeaveSubThreadCall();
}

void ZenExecInstSubThread::DetachFromOwnerCall() {
  // The frame's table lock comes before the instance lock, and a frame may
  // hand this thread on meanwhile: leave every owner it was given.
  for (;;) {
    ZenProcCall *owner;
    {
      Guard guard(instLock);
      owner = ownerCall;
    }
    if (!owner)
      return;
    owner->RemoveSubThread(this);
    Guard guard(instLock);
    if (ownerCall == owner) {
      ownerCall = nullptr;
      return;
    }
  }
}

// Ending ---------------------------------------------------------------------------

void ZenExecInstSubThread::Kill() {
  if (IsTerminating())
    return;
  // Kept until the kill is done, though its loop may leave meanwhile.
  std::shared_ptr<ZenExecInst> self = weak_from_this().lock();
  if (!self)
    return;
  {
    Guard guard(terminateLock);
    if (IsTerminating())
      return;
    ClearStopMode();
    RecordStopMode(StopKill);
    SetTerminateFlag();
  }
  if (threadHandle)
    threadHandle->DetachAllReferences();
  if (!IsExecuting()) {
    DetachFromOwnerCall();
    LeaveMain(true);
    ClearCallStack();
  }
  // The loop wakes, sees the terminate flag and leaves.
  Continue(false);
}

void ZenExecInstSubThread::KillLater() {
  ZbTaskExecutor *executor = GetTaskExecutor();
  if (!executor)
    return;
  std::weak_ptr<ZenExecInst> weak = weak_from_this();
  try {
    executor->Post([weak] {
      std::shared_ptr<ZenExecInst> self = weak.lock();
      if (auto *sub = dynamic_cast<ZenExecInstSubThread *>(self.get()))
        sub->Kill();
    });
  } catch (const ZenException &) {
    // No worker: the main instance's reset or end kills the thread.
  }
}

void ZenExecInstSubThread::OnThreadEnd() {
  try {
    CopyOutputsToOwner();
  } catch (...) {
    // Outputs that cannot be copied back are dropped; the thread still ends.
  }
  if ((threadHandle && threadHandle->IsReferenced()) || IsTerminating())
    return;
  Kill();
}

// Values in and out -----------------------------------------------------------------

template <class Visit>
void ZenExecInstSubThread::ForEachOwnLine(Visit visit) const {
  for (ZenProcLine *line = firstLine; line; line = line->GetNext()) {
    visit(line);
    if (line == lastLine)
      break;
  }
}

void ZenExecInstSubThread::CopyInputsFromOwner() {
  std::set<ZenVariable *> variables;
  ForEachOwnLine([&](ZenProcLine *line) { line->CollectVariables(variables, false); });
  uint64_t own, owner;
  {
    Guard guard(instLock);
    ZenProcCall *call = GetInnermostCall();
    if (!call || !ownerCall)
      return;
    own = call->GetCallIndex();
    owner = ownerCall->GetCallIndex();
  }
  for (ZenVariable *variable : variables) {
    ZenVariableInst *from = variable->GetInst(owner);
    ZenVariableInst *to = variable->GetInst(own);
    if (from && to)
      to->CopyFrom(from, from->GetSemTypeId(true), false);
  }
}

void ZenExecInstSubThread::CopyOutputsToOwner() {
  uint64_t own, owner;
  {
    Guard guard(instLock);
    ZenProcCall *call = GetInnermostCall();
    if (!call || !ownerCall || detached)
      return;
    own = call->GetCallIndex();
    owner = ownerCall->GetCallIndex();
  }
  std::list<ZenParseTree *> outputs;
  ForEachOwnLine([&](ZenProcLine *line) {
    line->CollectOutputIconicExprs(outputs);
    line->CollectOutputControlExprs(outputs);
  });
  for (ZenParseTree *output : outputs) {
    try {
      output->CopyValueBetweenCalls(own, owner, true);
    } catch (const ZenException &error) {
      // An output the line never set keeps the owner's value.
      if (error.GetCode() != 21060 && error.GetCode() != 21061)
        return;
    }
    if (IsTerminating())
      return;
  }
}

// Forwarded to the main instance ---------------------------------------------------

ZenExecInstMain *
ZenExecInstSubThread::HeldMain(std::unique_lock<std::recursive_mutex> &lockOut) const {
  lockOut = std::unique_lock<std::recursive_mutex>(mainLock);
  return mainInst.load();
}

ZenProgram *ZenExecInstSubThread::GetProgram() const {
  std::unique_lock<std::recursive_mutex> held;
  ZenExecInstMain *main = HeldMain(held);
  return main ? main->GetProgram() : nullptr;
}

std::string ZenExecInstSubThread::GetDisplayName() const {
  std::string name = firstLine ? firstLine->GetOperatorName() : std::string();
  return std::to_string(GetThreadId()) + " (" + name + ")";
}

#define ZEN_FORWARD_GET(Type, Name, Neutral)                                   \
  Type ZenExecInstSubThread::Name() const {                                    \
    std::unique_lock<std::recursive_mutex> held;                               \
    ZenExecInstMain *main = HeldMain(held);                                    \
    return main ? main->Name() : Neutral;                                      \
  }

ZEN_FORWARD_GET(bool, GetUpdateCallStack, false)
ZEN_FORWARD_GET(bool, GetUpdatePc, false)
ZEN_FORWARD_GET(bool, GetUpdateTime, false)
ZEN_FORWARD_GET(bool, GetReservedFlag, false)
ZEN_FORWARD_GET(bool, IsProfilerActive, false)
ZEN_FORWARD_GET(bool, GetStopOverride, false)
ZEN_FORWARD_GET(double, GetStopOverrideTime, 0.0)
ZEN_FORWARD_GET(double, GetWaitOverrideTime, 0.0)
ZEN_FORWARD_GET(int, GetWaitOverrideMode, 0)

#undef ZEN_FORWARD_GET

int ZenExecInstSubThread::GetExceptionDataNames(std::vector<std::string> &out) {
  std::unique_lock<std::recursive_mutex> held;
  ZenExecInstMain *main = HeldMain(held);
  return main ? main->GetExceptionDataNames(out) : 0;
}

int ZenExecInstSubThread::GetExceptionDataFields(std::vector<int> &out) {
  std::unique_lock<std::recursive_mutex> held;
  ZenExecInstMain *main = HeldMain(held);
  return main ? main->GetExceptionDataFields(out) : 0;
}

void ZenExecInstSubThread::SetUpdatePc(bool value) {
  std::unique_lock<std::recursive_mutex> held;
  if (ZenExecInstMain *main = HeldMain(held))
    main->SetUpdatePc(value);
}

void ZenExecInstSubThread::SetUpdateTime(bool value) {
  std::unique_lock<std::recursive_mutex> held;
  if (ZenExecInstMain *main = HeldMain(held))
    main->SetUpdateTime(value);
}

bool ZenExecInstSubThread::IsCounterPositive() {
  std::unique_lock<std::recursive_mutex> held;
  ZenExecInstMain *main = HeldMain(held);
  return main && main->IsCounterPositive();
}

void ZenExecInstSubThread::AdjustCounter(bool up) {
  std::unique_lock<std::recursive_mutex> held;
  if (ZenExecInstMain *main = HeldMain(held))
    main->AdjustCounter(up);
}

// Publishing does not hold mainLock: subscribers may call back into here.
// The reference is counted instead, so that the main instance and its
// channels outlive the delivery.

ZenExecInst::MainInstRef ZenExecInstSubThread::LockedMainInst() {
  Guard guard(mainLock);
  ZenExecInstMain *main = mainInst.load();
  if (!main)
    return MainInstRef();
  main->EnterSubThreadCall();
  return MainInstRef(main, true);
}

void ZenExecInstSubThread::PublishDeadLock(ZenDeadLockContext *context) {
  if (MainInstRef main = LockedMainInst())
    main->PublishDeadLock(context);
}

void ZenExecInstSubThread::PublishException(ZenExceptionContext *context) {
  if (MainInstRef main = LockedMainInst())
    main->PublishException(context);
}

void ZenExecInstSubThread::PublishExecution(ZenExecutionContext *context) {
  if (MainInstRef main = LockedMainInst())
    main->PublishExecution(context);
}

void ZenExecInstSubThread::Notify(ZenExecInst *object, int code, bool force) {
  if (MainInstRef main = LockedMainInst())
    main->Notify(object, code, force);
}
