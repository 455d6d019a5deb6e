//===- ZenVariable.cpp - Instances, links to globals and breakpoints ----===//

#include "codemodel/procedures/variables/ZenVariable.h"

#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenProcCall.h"
#include "execution/ZenVarBreakpoint.h"
#include "infra/ZbException.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "operatordb/ZenParamDescr.h"

#include <cstdint>
#include <new>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

} // namespace

ZenVariable *ZenVariable::UnresolvedMarker() {
  return reinterpret_cast<ZenVariable *>(UINTPTR_MAX);
}

ZenVariable::ZenVariable(const std::string &name, ZenProcedure *procedure)
    : procedure(procedure), name(name) {}

ZenVariable *ZenVariable::CreateGlobal(const std::string &name,
                                       const ZenVarType &type) {
  ZenVariable *global = new (std::nothrow) ZenVariable(name, nullptr);
  if (!global)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "creation of global variable failed");
  global->type = type;
  global->reference = global;
  global->typeKnown = type.kind >= 1 && type.kind <= 4 && type.dimension >= 0;
  try {
    global->AddInst();
  } catch (...) {
    delete global;
    throw;
  }
  return global;
}

ZenVariable::~ZenVariable() {
  globalSubscriber.UnsubscribeAll();
  // A dying linked local must not reach its global through the breakpoint
  // it parked: the parked breakpoint's end would detach the global's.
  if (IsReference())
    reference = nullptr;
  if (ZenVarBreakpoint *bp = breakpoint) {
    breakpoint = nullptr;
    if (reference == nullptr && bp->IsEnabled())
      AdjustProcBreakpointCount(-1);
    delete bp;
  }
  if (ZenVarBreakpoint *bp = parkedBreakpoint) {
    parkedBreakpoint = nullptr;
    delete bp;
  }
  ZbList<ZenVariableInst *> dying;
  {
    Guard guard(instLock);
    dying.swap(insts);
    instTable.Clear();
  }
  for (ZenVariableInst *inst : dying)
    delete inst;
  declLines.clear();
  uses.clear();
}

//===----------------------------------------------------------------------===//
// Identity and type
//===----------------------------------------------------------------------===//

bool ZenVariable::IsReference() const {
  return reference && reference != this && reference != UnresolvedMarker();
}

bool ZenVariable::IsUnresolvedRef() const { return reference == UnresolvedMarker(); }

void ZenVariable::SetUnresolvedRef() {
  if (IsReference())
    reference->changePublisher.UnsubscribeOwner(this);
  reference = UnresolvedMarker();
}

const ZenVariable *ZenVariable::ChainEnd() const {
  const ZenVariable *end = this;
  while (end->IsReference())
    end = end->reference;
  return end;
}

const ZenVarType &ZenVariable::GetTypeDescr() const { return ChainEnd()->type; }

//===----------------------------------------------------------------------===//
// Interface parameters
//===----------------------------------------------------------------------===//

void ZenVariable::SetParamDescr(ZenParamDescr *param) {
  if (!param || IsGlobalObject())
    return;
  paramDescr = param;
  paramType = param->GetType();
  if (procedure)
    procedure->NoteVariableChanged(this);
}

void ZenVariable::ClearParamDescr(ZenParamDescr *param) {
  if (!param || IsGlobalObject())
    return;
  paramDescr = nullptr;
  paramType = ZenVarType(0, -1);
  if (procedure)
    procedure->NoteVariableChanged(this);
}

namespace {

/// Whether the procedure's interface binds `variable` to a parameter of
/// one of the two groups.
bool BoundInGroups(const ZenProcedure *procedure, const ZenVariable *variable,
                   int groupA, int groupB) {
  if (!procedure)
    return false;
  for (int group : {groupA, groupB}) {
    uint64_t count = procedure->GetParamCount(group);
    for (uint64_t i = 0; i < count; ++i) {
      ZenParamDescr *param = procedure->GetParamDescr(group, i);
      if (param && param->GetParamVariable() == variable)
        return true;
    }
  }
  return false;
}

} // namespace

bool ZenVariable::IsInputParam() const {
  return BoundInGroups(procedure, this, Zen::ParInputIconic, Zen::ParInputControl);
}

bool ZenVariable::IsOutputParam() const {
  return BoundInGroups(procedure, this, Zen::ParOutputIconic, Zen::ParOutputControl);
}

//===----------------------------------------------------------------------===//
// Instances
//===----------------------------------------------------------------------===//

ZenVariableInst *ZenVariable::AddInst() {
  Guard guard(instLock);
  ZenVariableInst *inst = new (std::nothrow) ZenVariableInst(this, insts.size());
  if (!inst)
    throw ZbException(__FILE__, __LINE__, 20030, "creation of variable inst failed");
  insts.push_back(inst);
  instTable.Append(inst);
  return inst;
}

void ZenVariable::RemoveLastInst() {
  ZenVariableInst *last;
  {
    Guard guard(instLock);
    if (insts.empty())
      return;
    last = insts.back();
    insts.pop_back();
    instTable.RemoveLast();
  }
  // The instance announces its end to its own subscribers; no list lock
  // is needed for that.
  delete last;
}

ZenVariableInst *ZenVariable::GetInst(uint64_t index) const {
  if (!reference) // a plain local variable, the usual case
    return instTable.Get(index);
  if (IsReference())
    return reference->GetInst(0);
  if (IsGlobalObject())
    index = 0;
  return instTable.Get(index);
}

ZenVariableInst *ZenVariable::GetInstFor(const ZenProcCall *call) const {
  if (IsReference())
    return reference->GetInst(0);
  if (IsGlobalObject())
    return GetInst(0);
  if (!call)
    return nullptr;
  return GetInst(call->GetCallIndex());
}

ZenVariableInst *ZenVariable::GetLastInst() const {
  if (IsReference())
    return reference->GetInst(0);
  Guard guard(instLock);
  return insts.empty() ? nullptr : insts.back();
}

size_t ZenVariable::GetInstCount() const {
  Guard guard(instLock);
  return insts.size();
}

bool ZenVariable::IsDefinedAt(uint64_t index) const {
  if (!typeKnown)
    return false;
  ZenVariableInst *inst = GetInst(index);
  return inst && inst->IsDefined();
}

//===----------------------------------------------------------------------===//
// Global variables
//===----------------------------------------------------------------------===//

void ZenVariable::LinkToGlobal(ZenVariable *global) {
  if (reference == global || (IsUnresolvedRef() && !global))
    return;
  // Linking to nothing would subscribe to a null publisher below.
  if (!global)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "link of variable %s to a null global", name.c_str());
  if (IsReference())
    reference->changePublisher.UnsubscribeOwner(this);
  reference = global;
  const ZenVarType &globalType = global->GetTypeDescr();
  typeKnown = globalType.kind != 0 && globalType.kind != -1;
  new ZbSubscriptionOC<ZenVariable, ZbChangeContext>(
      &global->changePublisher, this, &ZenVariable::OnGlobalChange, &globalSubscriber);
  Notify(GlobalLinkChanged);
  if (IsReference() && breakpoint) {
    ZenVarBreakpoint *bp = breakpoint;
    if (bp->IsEnabled())
      AdjustProcBreakpointCount(-1);
    parkedBreakpoint = bp;
    breakpoint = nullptr;
    bp->Suspend();
  }
}

void ZenVariable::OnGlobalChange(ZbChangeContext *context) {
  if (!context)
    return;
  int32_t kind = context->GetType();
  if (kind == InstValueChanged || kind == BreakpointChanged)
    changePublisher.Notify(context, nullptr);
}

void ZenVariable::UnlinkFromGlobal(bool refreshProcedure) {
  if (!reference)
    return;
  if (reference != UnresolvedMarker() && reference != this)
    reference->changePublisher.UnsubscribeOwner(this);
  reference = nullptr;
  Notify(GlobalLinkChanged);
  if (ZenVarBreakpoint *bp = parkedBreakpoint) {
    if (bp->IsEnabled())
      AdjustProcBreakpointCount(+1);
    breakpoint = bp;
    parkedBreakpoint = nullptr;
    bp->Resume();
  }
  if (procedure && refreshProcedure)
    procedure->RefreshAfterEdit();
}

//===----------------------------------------------------------------------===//
// Breakpoints
//===----------------------------------------------------------------------===//

void ZenVariable::AdjustProcBreakpointCount(int delta) const {
  // Only plain locals count; the callers check.
  if (procedure)
    procedure->AdjustActiveVarBreakpointCount(delta);
}

void ZenVariable::SetBreakpoint(bool on) {
  if (IsReference()) {
    reference->SetBreakpoint(on);
    UpdateBreakpointMarks();
    return;
  }
  if (IsUnresolvedRef())
    return;
  if (on) {
    if (breakpoint)
      return;
    new ZenVarBreakpoint(this); // attaches itself
  } else {
    if (!breakpoint)
      return;
    delete breakpoint; // detaches itself
  }
  UpdateBreakpointMarks();
}

bool ZenVariable::IsBreakpointSet() const { return ChainEnd()->breakpoint != nullptr; }

int ZenVariable::GetBreakpointState() const {
  const ZenVarBreakpoint *bp = ChainEnd()->breakpoint;
  if (!bp)
    return 0;
  return bp->IsEnabled() ? 1 : -1;
}

bool ZenVariable::IsBreakpointEnabled() const { return GetBreakpointState() == 1; }

void ZenVariable::AttachBreakpoint(ZenVarBreakpoint *bp) {
  breakpoint = bp;
  if (reference == nullptr && bp && bp->IsEnabled())
    AdjustProcBreakpointCount(+1);
}

void ZenVariable::DetachBreakpoint() {
  if (IsReference()) {
    reference->DetachBreakpoint();
    return;
  }
  if (IsUnresolvedRef() || !breakpoint)
    return;
  if (reference == nullptr && breakpoint->IsEnabled())
    AdjustProcBreakpointCount(-1);
  breakpoint = nullptr;
  Notify(BreakpointChanged);
}

void ZenVariable::OnBreakpointEnabled(bool enabled) {
  if (reference == nullptr)
    AdjustProcBreakpointCount(enabled ? +1 : -1);
  Notify(BreakpointChanged);
}

void ZenVariable::UpdateBreakpointMarks() {
  // Compiled code does not watch variables: the compiled forms concerned
  // learn whether the breakpoint now blocks them. For a global those are
  // the forms of every procedure that declares it.
  if (IsUnresolvedRef())
    return;
  const ZenVariable *end = ChainEnd();
  bool active = end->breakpoint && end->breakpoint->IsEnabled();
  auto tell = [active](ZenProcedure *owner) {
    if (owner)
      if (ZenJitProc *compiled = owner->GetJitProc())
        compiled->Invalidate(active);
  };
  if (!end->IsGlobalObject()) {
    tell(end->procedure);
    return;
  }
  std::set<ZenProcedure *> told;
  for (const auto &entry : end->declLines)
    if (told.insert(entry.first->GetProcedure()).second)
      tell(entry.first->GetProcedure());
}

//===----------------------------------------------------------------------===//
// Semantic types and notifications
//===----------------------------------------------------------------------===//

size_t ZenVariable::CollectSemTypes(std::list<std::string> &out) const {
  out.clear();
  if (reference)
    return ZenGlobalVarMngr::Instance()->CollectSemTypes(this, out);
  if (!procedure)
    return 0;
  return procedure->CollectSemTypes(this, out);
}

void ZenVariable::Notify(int32_t kind, int64_t value) {
  if (!changePublisher.CanNotify())
    return;
  changePublisher.Deliver(
      ZbChangeContextSP(new ZbObjChangeContext<ZenVariable>(kind, this, value)), nullptr);
}

void ZenVariable::PublishInstChanged(ZenVariableInst *inst) {
  changePublisher.NotifyObject<ZenVariableInst>(InstValueChanged, inst);
}
