//===- ZenProcCall.cpp - One activation of a procedure ------------------===//

#include "execution/ZenProcCall.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstSub.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/ZbSmartPtr.h"
#include "operatordb/ZenControlOpDescr.h"

#include <zarvik/zoperators.h>

#include <cstdio>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

std::string FormatDebugId(const ZenProcCall *call, const ZenProcedure *proc,
                          uint64_t callIndex) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "[%p:", static_cast<const void *>(call));
  return buffer + (proc ? proc->GetName() : std::string()) + ":" +
         std::to_string(static_cast<int>(callIndex)) + "]";
}

bool IsProtected(const ZenProcedure *proc) {
  return proc && proc->GetProtectionState() != 0;
}

bool IsStatement(const ZenProcLine *line, int statement) {
  if (!line)
    return false;
  const ZenOperationId &id = line->GetOperationId();
  return id.GetKind() == ZenOperationId::KindControlStatement &&
         id.GetIndex() == statement;
}

ZenProcLine *FirstExecutable(ZenProcLine *from, bool allowInvalid) {
  return ZenProcLine::NextExecutableLine(from, allowInvalid);
}

} // namespace

ZenProcCall::ZenProcCall(ZenProcedure *procedure, uint64_t callIndex)
    : procedure(procedure), callIndex(callIndex) {
  debugId = FormatDebugId(this, procedure, callIndex);
}

ZenProcCall::~ZenProcCall() {
  if (execInst.lock())
    std::fputs("Zephrel warning: it should not happen that a used proc call "
               "is destructed\n",
               stdout);
  // The lifetime publisher, a member, announces the end to every
  // auto-resetting pointer when it goes.
}

// Life cycle ----------------------------------------------------------------

void ZenProcCall::BindToExecInst(ZenExecInst *inst) {
  Guard guard(lock);
  // Taken first: an instance without a shared owner leaves the frame as it
  // was.
  std::weak_ptr<ZenExecInst> weak;
  if (inst)
    weak = inst->shared_from_this();
  calleeMark = false;
  ZenProcBody *body = procedure ? procedure->GetBody() : nullptr;
  ZenProcLine *first = body ? body->GetFirstLine() : nullptr;
  lines.Set(Lines::Counter, first ? FirstExecutable(first, true) : nullptr);
  lines.Set(Lines::Executing, nullptr);
  execInst = weak;
  boundInst = inst;
  caller = inst ? inst->GetInnermostCall() : nullptr;
  timingOn = false;
  countingOn = false;
  peakAllocation = -1;
  inheritedValue1 = -1;
  inheritedValue2 = -1;
  if (IsProtected(procedure))
    __sS_t_dA(1);
}

void ZenProcCall::DetachFromExecInst() {
  Guard guard(lock);
  execInst.reset();
  boundInst = nullptr;
  stopAfterLine = false;
  changes.clear();
  hasChanges = false;
}

void ZenProcCall::EndCall() {
  if (IsProtected(procedure))
    __sS_t_dA(0);
  std::shared_ptr<ZenExecInst> inst = LockInst();
  if (inst && (inst->IsOnOwnThread() || !inst->IsLoopRunning()))
    HandOverSubThreads();
  else
    KillAllSubThreads();
  NotifyCallChange(CallEnded, true);
  inst.reset();
  if (procedure)
    procedure->ReleaseCall(this);
}

std::shared_ptr<ZenExecInst> ZenProcCall::GetExecInst() const {
  Guard guard(lock);
  return execInst.lock();
}

ZenExecInst *ZenProcCall::OwnThreadInst() const {
  ZenExecInst *inst = boundInst.load();
  return inst && inst == ZenExecInst::LoopInstOfCallingThread() ? inst : nullptr;
}

ZenProcCall::InstRef::InstRef(const ZenProcCall &call) : raw(call.OwnThreadInst()) {
  if (!raw) {
    held = call.GetExecInst();
    raw = held.get();
  }
}

bool ZenProcCall::IsBound() const { return OwnThreadInst() || GetExecInst(); }

// Instance queries ------------------------------------------------------------

bool ZenProcCall::IsExecInstActive() const {
  InstRef inst(*this);
  return inst && inst->GetStopMode() != ZenExecInst::StopKill;
}

bool ZenProcCall::IsExecInstExecuting() const {
  std::shared_ptr<ZenExecInst> inst = GetExecInst();
  return inst && inst->IsExecuting();
}

bool ZenProcCall::IsExecInstBusyElsewhere() const {
  std::shared_ptr<ZenExecInst> inst = GetExecInst();
  return inst && inst->IsExecuting() && !inst->IsOnOwnThread();
}

bool ZenProcCall::IsOnExecInstThread() const {
  if (OwnThreadInst())
    return true;
  std::shared_ptr<ZenExecInst> inst = GetExecInst();
  return inst && inst->IsOnOwnThread();
}

bool ZenProcCall::IsSubThreadRoot() const {
  InstRef inst(*this);
  return inst && !caller && !inst->IsMainInst();
}

int ZenProcCall::GetRunModeWhileRunning() const {
  InstRef inst(*this);
  if (!inst || inst->GetStopMode() != ZenExecInst::StopNone)
    return -1;
  return inst->GetRunMode();
}

bool ZenProcCall::IsFinished() const {
  InstRef inst(*this);
  if (!inst)
    return true;
  int stop = inst->GetStopMode();
  if (stop == ZenExecInst::StopAbort || stop == ZenExecInst::StopKill ||
      stop == ZenExecInst::StopSilently)
    return true;
  if (inst->GetRunMode() == ZenExecInst::RunSingleLine)
    return false;
  ZenProcLine *current = lines.Get(Lines::Counter);
  return !(current && current == lines.Get(Lines::Executing) && current->IsInBody());
}

bool ZenProcCall::IsStopOverridden() const {
  InstRef inst(*this);
  return inst && inst->GetStopOverride();
}

// Program counter -------------------------------------------------------------

void ZenProcCall::MoveCounter(ZenProcLine *line, bool direct) {
  Guard guard(lock);
  if (direct) {
    lines.Set(Lines::Counter, line ? FirstExecutable(line, true) : nullptr);
    lines.Set(Lines::Anchor, lines.Get(Lines::Counter));
    return;
  }
  ZenProcLine *anchorLine = lines.Get(Lines::Anchor);
  ZenProcLine *current = lines.Get(Lines::Counter);
  if (anchorLine && anchorLine->CanExecute(false) && anchorLine != current)
    lines.Set(Lines::Counter, anchorLine);
  else if (current && !current->CanExecute(false))
    lines.Set(Lines::Counter, FirstExecutable(current, false));
}

void ZenProcCall::SetCurrentLine(ZenProcLine *line, bool notify, bool direct) {
  int kind = ClassifySubThreadLine(line);
  if (kind == 1 || kind == 3)
    return;
  std::shared_ptr<ZenExecInst> inst = GetExecInst();
  if (!inst)
    return;
  inst->ReturnToCall(this);
  inst->DetachPendingExceptionCall(this);
  MoveCounter(line, direct);
  bool otherThread = !inst->IsOnOwnThread();
  if (otherThread)
    DropSubThreadsFrom(GetCurrentLine());
  if (notify)
    NotifyCallChange(CounterSet, otherThread);
  ZenProcLine *current = GetCurrentLine();
  bool stop = current ? GetStopAfterLine() || current->StopsExecution(this)
                      : GetStopAfterLine();
  if (stop)
    inst->RequestStop(ZenExecInst::StopAbort);
}

void ZenProcCall::SetCurrentLineIndex(int index, bool setExecuted) {
  ZenProcLine *line =
      procedure && index >= 0 ? procedure->GetLine(static_cast<uint64_t>(index))
                              : nullptr;
  SetCurrentLine(line, true, true);
  if (!setExecuted)
    return;
  Guard guard(lock);
  ZenProcLine *current = lines.Get(Lines::Counter);
  ZenProcLine *before = current ? current->GetPrev() : nullptr;
  if (!current && procedure && procedure->GetBody())
    before = procedure->GetBody()->GetLastLine();
  while (before && !before->CanExecute(false))
    before = before->GetPrev();
  lines.Set(Lines::Executing, before);
}

int ZenProcCall::GetCurrentLineIndex() const {
  if (ZenProcLine *current = lines.Get(Lines::Counter))
    return current->GetLineIndex(true);
  return procedure ? static_cast<int>(procedure->GetLineCount()) : 0;
}

ZenProcLine *ZenProcCall::GetCurrentLine() const {
  return lines.Get(Lines::Counter);
}

ZenProcLine *ZenProcCall::GetExecutingLine() const {
  return lines.Get(Lines::Executing);
}

ZenProcLine *ZenProcCall::GetCounterAnchor() const {
  return lines.Get(Lines::Anchor);
}

void ZenProcCall::SetExecutingLine(ZenProcLine *line) {
  if (lines.SetIfWatched(Lines::Executing, line))
    return;
  Guard guard(lock);
  lines.Set(Lines::Executing, line);
}

bool ZenProcCall::IsAtProcedureCall() const {
  Guard guard(lock);
  ZenProcLine *current = lines.Get(Lines::Counter);
  return current && current->IsProcedureCall() && current->CanExecute(false);
}

ZenProcLine *ZenProcCall::FindCatchLine() const {
  Guard guard(lock);
  ZenProcLine *current = lines.Get(Lines::Counter);
  if (!current || IsSubThreadRoot())
    return nullptr;
  int i = current->GetLineIndex(true);
  int n = procedure ? static_cast<int>(procedure->GetLineCount()) : 0;
  auto usable = [](const ZenProcLine *line) {
    return line->IsBlockOp() && line->IsActive() && line->IsValid();
  };
  if (i < n / 2) {
    for (ZenProcLine *line = current->GetPrev(); line; line = line->GetPrev()) {
      if (!IsStatement(line, ZenControlStatement::Try) || !usable(line))
        continue;
      ZenProcLine *partner = line->NextBlockPart();
      if (partner && partner->GetLineIndex(true) > i)
        return partner;
    }
    return nullptr;
  }
  for (ZenProcLine *line = current->GetNext(); line; line = line->GetNext()) {
    if (!IsStatement(line, ZenControlStatement::Catch) || !usable(line))
      continue;
    ZenProcLine *partner = line->PrevBlockPart();
    if (partner && partner->GetLineIndex(true) < i)
      return line;
  }
  return nullptr;
}

void ZenProcCall::OnLineChanged(ZenProcLine *line, bool direct) {
  std::shared_ptr<ZenExecInst> inst = GetExecInst();
  if (!inst)
    return;
  {
    Guard guard(lock);
    ZenProcLine *current = lines.Get(Lines::Counter);
    if (current && line &&
        line->GetLineIndex(true) > current->GetLineIndex(true))
      return;
  }
  if (inst->GetExecutionState() > 2)
    inst->RequestStop(ZenExecInst::StopAbort);
  if (IsSubThreadRoot()) {
    if (auto *sub = dynamic_cast<ZenExecInstSub *>(inst.get())) {
      sub->Kill();
      return;
    }
  }
  SetCurrentLine(line, true, direct);
}

void ZenProcCall::OnLineRemoved(ZenProcLine *line, bool direct) {
  std::shared_ptr<ZenExecInst> inst = GetExecInst();
  if (!inst)
    return;
  if (inst->GetExecutionState() > 2)
    inst->RequestStop(ZenExecInst::StopAbort);
  DropSubThreadsOfLine(line);
  if (!line || line != GetCurrentLine())
    return;
  if (IsSubThreadRoot()) {
    if (auto *sub = dynamic_cast<ZenExecInstSub *>(inst.get())) {
      sub->Kill();
      return;
    }
  }
  SetCurrentLine(line->GetNext(), true, direct);
  // An else or catch part is not entered from above: go on to its end.
  for (;;) {
    ZenProcLine *current = GetCurrentLine();
    if (!IsStatement(current, ZenControlStatement::Else) &&
        !IsStatement(current, ZenControlStatement::Catch))
      break;
    SetCurrentLine(current->NextBlockPart(), true, true);
    if (GetCurrentLine() == current)
      break;
  }
}

// Caller and callee ----------------------------------------------------------

void ZenProcCall::InheritFrom(const ZenProcCall &callerFrame) {
  int64_t value = callerFrame.inheritedValue2;
  inheritedValue1 = value;
  inheritedValue2 = value;
}

// Presentation and notification ------------------------------------------------

void ZenProcCall::ActivateInExecInst(int mode) {
  std::shared_ptr<ZenExecInst> inst = GetExecInst();
  if (!inst)
    return;
  inst->ActivateCall(this, mode);
  if (mode == 1)
    inst->MakeActiveThread();
}

void ZenProcCall::NotifyCallChange(int code, bool force) {
  if (!procedure)
    return;
  ZbPublisher &publisher = procedure->GetCallPublisher();
  if (!publisher.CanNotify())
    return;
  if (!force) {
    InstRef inst(*this);
    if (!(inst && inst->GetUpdatePc()))
      return;
  }
  if (code != CounterSet && code != CallEnded) {
    publisher.NotifyObject(code, this);
    return;
  }
  // The counter moves on every step and every call ends: these notices are
  // built once per frame and sent again for as long as no subscriber keeps
  // one.
  ZbChangeContextSP context;
  if (code == CounterSet) {
    // Only the instance's own thread, which sends one on every step, reuses
    // the counter notice: no lock. Other threads send a notice of their own.
    if (!OwnThreadInst()) {
      context = new ZbObjChangeContext<ZenProcCall>(code, this);
    } else {
      if (!counterNotice.Get() || counterNotice->GetRefCount() != 1)
        counterNotice = new ZbObjChangeContext<ZenProcCall>(code, this);
      context = counterNotice;
    }
  } else {
    Guard guard(lock);
    if (!endNotice.Get() || endNotice->GetRefCount() != 1)
      endNotice = new ZbObjChangeContext<ZenProcCall>(code, this);
    context = endNotice;
  }
  // Whether anyone listens was asked above: straight to the delivery.
  publisher.Deliver(context, nullptr);
}

// Debugger and profiler state --------------------------------------------------

void ZenProcCall::RecordVariableChange(ZenVariable *variable,
                                       const ZenValueContainer &oldValue,
                                       const ZenValueContainer &newValue) {
  if (!variable)
    return;
  if (forwardsChanges || (procedure && procedure->IsLocked())) {
    if (caller && variable->IsReference())
      caller->RecordVariableChange(variable, oldValue, newValue);
    return;
  }
  VariableChange change{variable, ZenValueContainer(oldValue),
                        ZenValueContainer(newValue)};
  Guard guard(lock);
  stopAfterLine = true;
  changes.push_back(std::move(change));
  hasChanges = true;
}

void ZenProcCall::ClearVariableChanges() {
  // Every step starts here: nothing to clear costs no lock.
  if (!stopAfterLine.load() && !hasChanges.load())
    return;
  Guard guard(lock);
  changes.clear();
  hasChanges = false;
  stopAfterLine = false;
}

std::vector<ZenProcCall::VariableChange> ZenProcCall::GetVariableChanges() const {
  Guard guard(lock);
  return changes;
}

std::vector<ZenProcCall::VariableChange> ZenProcCall::TakeVariableChanges() {
  Guard guard(lock);
  std::vector<VariableChange> out;
  out.swap(changes);
  hasChanges = false;
  stopAfterLine = false;
  return out;
}

bool ZenProcCall::GetStopAfterLine() const { return stopAfterLine.load(); }

void ZenProcCall::SetStopAfterLine(bool stop) {
  Guard guard(lock);
  stopAfterLine = stop;
}

void ZenProcCall::SetErrorVariable(ZenParseTree *tree, const ZenTuple &index) {
  Guard guard(lock);
  errorVariable = tree;
  errorVariableIndex = index;
}

// Sub-threads -------------------------------------------------------------------

void ZenProcCall::AddSubThread(ZenExecInstSub *sub, ZenProcLine *line) {
  Guard guard(subThreadLock);
  subThreads[sub] = line;
}

void ZenProcCall::RemoveSubThread(ZenExecInstSub *sub) {
  Guard guard(subThreadLock);
  subThreads.erase(sub);
}

size_t ZenProcCall::GetSubThreadCount() const {
  Guard guard(subThreadLock);
  return subThreads.size();
}

ZenProcLine *ZenProcCall::GetSubThreadLine(ZenExecInstSub *sub) const {
  Guard guard(subThreadLock);
  auto entry = subThreads.find(sub);
  return entry == subThreads.end() ? nullptr : entry->second;
}

int ZenProcCall::ClassifySubThreadLine(ZenProcLine *line) const {
  if (!line || caller)
    return 0;
  std::shared_ptr<ZenExecInst> inst = GetExecInst();
  auto *sub = dynamic_cast<ZenExecInstSub *>(inst.get());
  if (!sub)
    return 0;
  int i = line->GetLineIndex(true);
  if (ZenProcLine *last = sub->GetLastLine())
    if (i > last->GetLineIndex(true))
      return 3;
  if (ZenProcLine *first = sub->GetFirstLine()) {
    int f = first->GetLineIndex(true);
    return i < f ? 1 : i == f ? 2 : 3;
  }
  return 0;
}

void ZenProcCall::HandOverSubThreads() {
  Guard guard(subThreadLock);
  if (subThreads.empty())
    return;
  ZenProcCall *target = caller;
  ZenProcLine *targetLine = caller ? caller->GetCurrentLine() : nullptr;
  if (!target) {
    std::shared_ptr<ZenExecInst> inst = GetExecInst();
    if (auto *sub = dynamic_cast<ZenExecInstSub *>(inst.get())) {
      target = sub->GetOwnerCall();
      targetLine = sub->GetFirstLine();
    }
  }
  while (!subThreads.empty()) {
    auto entry = subThreads.begin();
    ZenExecInstSub *sub = entry->first;
    if (target)
      target->AddSubThread(sub, targetLine);
    subThreads.erase(entry);
    sub->SetOwnerCall(target);
  }
}

void ZenProcCall::KillAllSubThreads() {
  std::map<ZenExecInstSub *, ZenProcLine *> killed;
  {
    Guard guard(subThreadLock);
    killed.swap(subThreads);
  }
  for (auto &entry : killed)
    entry.first->SetOwnerCall(nullptr);
}

void ZenProcCall::DropSubThreads(ZenProcLine *line, bool onlyThisLine) {
  if (!line)
    return;
  std::vector<ZenExecInstSub *> dropped;
  {
    Guard guard(subThreadLock);
    if (subThreads.empty())
      return;
    int i = line->GetLineIndex(true);
    for (auto entry = subThreads.begin(); entry != subThreads.end();) {
      bool drop = onlyThisLine ? entry->second == line
                               : !entry->second ||
                                     entry->second->GetLineIndex(true) >= i;
      if (drop) {
        dropped.push_back(entry->first);
        entry = subThreads.erase(entry);
      } else {
        ++entry;
      }
    }
  }
  for (ZenExecInstSub *sub : dropped)
    sub->SetOwnerCall(nullptr);
}

void ZenProcCall::DropSubThreadsFrom(ZenProcLine *line) { DropSubThreads(line, false); }

void ZenProcCall::DropSubThreadsOfLine(ZenProcLine *line) { DropSubThreads(line, true); }
