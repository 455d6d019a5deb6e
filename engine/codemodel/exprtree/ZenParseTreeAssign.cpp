//===- ZenParseTreeAssign.cpp - Assignment through expressions ------------===//
//
// Assignments, for loops and par_start lines write into the variable an
// expression stands for. Each operation finds the instance, keeps the old
// value only when a variable breakpoint watches it, stores through the
// node's lvalue operations and marks the instance changed. The target
// container of a variable shares its instance's lock.
//
//===----------------------------------------------------------------------===//

#include "codemodel/exprtree/ZenParseTree.h"

#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/library/ZenZarvikErrors.h"

#include <functional>
#include <memory>
#include <mutex>

ZenProcCall *ZenParseTree::GetCallFrame(uint64_t) const {
  // Procedures do not keep their call frames yet; the instance then looks
  // the frame up itself when it reports a breakpoint change.
  return nullptr;
}

namespace {

/// Runs `store` with the steps every assignment shares. A template, not a
/// std::function: the callers' lambdas would not fit its inline storage,
/// and every loop step assigns.
template <class Store>
ZenVariableInst *Assign(ZenParseTree &node, uint64_t callIndex, int semTypeId,
                        bool notify, const ZenValueContainer *checkedValue,
                        const Store &store) {
  ZenVariableInst *inst = node.GetVariableValue(callIndex, true);
  ZenVariable *variable = inst->GetVariable();
  const ZenVarType declared =
      variable ? variable->GetTypeDescr() : ZenVarType();
  std::unique_lock<std::recursive_mutex> instLock(inst->GetLock(),
                                                  std::defer_lock);
  if (ZenIsVectorDim(declared.dimension))
    instLock.lock();

  bool watched = variable && variable->IsBreakpointEnabled();
  std::unique_ptr<ZenValueContainer> old;
  bool wasDefined = false;
  if (watched) {
    old.reset(new ZenValueContainer(inst->GetValue()));
    wasDefined = inst->IsDefined();
  }

  if (checkedValue && node.GetNodeKind() != ZenParseTree::KindDictAccess) {
    int32_t kind;
    {
      ZenValueContainer::ScopedLock guard(*checkedValue);
      kind = checkedValue->GetDataObject().kind;
    }
    int status = ZenValueContainer::CheckKind(
        ZenVarType(declared.kind, ZenVarType::DimAny), kind);
    if (status != 2)
      ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, status);
  }

  {
    // The value shares the instance's lock: held once here, the steps of
    // the store take it again without cost.
    std::lock_guard<std::recursive_mutex> storing(inst->GetLock());
    store();
    if (!watched)
      inst->MarkChanged(1, semTypeId, false);
  }

  if (watched) {
    bool definedChanged = checkedValue && !wasDefined;
    inst->CheckBreakpoint(node.GetCallFrame(callIndex), *old, definedChanged);
  }
  if (instLock.owns_lock())
    instLock.unlock();
  if (watched)
    inst->MarkChanged(1, semTypeId, notify);
  else if (notify)
    inst->NotifyChanged(); // after the lock, as MarkChanged publishes
  return inst;
}

} // namespace

ZenVariableInst *ZenParseTree::AssignValue(uint64_t callIndex,
                                           const ZenValueContainer &v,
                                           int semTypeId, bool notify) {
  return Assign(*this, callIndex, semTypeId, notify, &v,
                [&] { StoreValue(callIndex, v); });
}

ZenVariableInst *ZenParseTree::AssignTuple(uint64_t callIndex, const ZenTuple &t,
                                           int semTypeId, bool notify) {
  return Assign(*this, callIndex, semTypeId, notify, nullptr,
                [&] { StoreTuple(callIndex, t); });
}

ZenVariableInst *ZenParseTree::AssignHandle(uint64_t callIndex,
                                            ZenEngineHandleBase *handle,
                                            int semTypeId, bool notify) {
  return Assign(*this, callIndex, semTypeId, notify, nullptr,
                [&] { StoreHandle(callIndex, handle); });
}

ZenVariableInst *ZenParseTree::AssignTupleMove(uint64_t callIndex, ZenTuple &t,
                                               int semTypeId, bool notify) {
  return Assign(*this, callIndex, semTypeId, notify, nullptr,
                [&] { TakeTuple(callIndex, t); });
}

ZenVariableInst *ZenParseTree::AssignTupleWithHandles(
    uint64_t callIndex, ZenTuple t,
    const ZenEngineHandleRef::HandleList &handles, int semTypeId, bool notify) {
  return Assign(*this, callIndex, semTypeId, notify, nullptr, [&] {
    StoreTupleWithHandles(callIndex, std::move(t), handles);
  });
}

ZenVariableInst *ZenParseTree::AssignIconic(uint64_t callIndex,
                                            const ZenZobject &o, bool notify) {
  return Assign(*this, callIndex, -1, notify, nullptr,
                [&] { StoreIconic(callIndex, o); });
}

ZenVariableInst *ZenParseTree::AssignElementTuple(uint64_t callIndex,
                                                  const ZenTuple &indexPath,
                                                  const ZenTuple &t,
                                                  bool notify) {
  return Assign(*this, callIndex, -1, notify, nullptr, [&] {
    ZenValueLock lock;
    LockElementTarget(callIndex, indexPath, &lock, false, nullptr);
    lock.GetContainer().SetTuple(t);
  });
}

ZenVariableInst *ZenParseTree::AssignAt(uint64_t callIndex,
                                        const ZenTuple &indices,
                                        const ZenValueContainer &values,
                                        int semTypeId, bool notify) {
  return Assign(*this, callIndex, semTypeId, notify, nullptr,
                [&] { StoreAt(callIndex, indices, values); });
}

ZenVariableInst *ZenParseTree::AssignScalar(uint64_t callIndex,
                                            const ZenScalar &v, int semTypeId,
                                            bool notify) {
  if (GetNodeKind() != KindVariable)
    return nullptr;
  ZenVariableInst *inst = GetVariableValue(callIndex, false);
  ZenVariable *variable = inst ? inst->GetVariable() : nullptr;
  // A watched variable keeps its old value for the breakpoint: the general
  // way does that.
  if (!variable || variable->IsBreakpointEnabled())
    return nullptr;
  const ZenVarType declared = variable->GetTypeDescr();
  if (ZenIsVectorDim(declared.dimension) ||
      ZenValueContainer::CheckKind(
          ZenVarType(declared.kind, ZenVarType::DimAny),
          ZenVarType::KindTuple) != 2)
    return nullptr;
  inst->StoreScalar(v, semTypeId);
  if (notify)
    inst->NotifyChanged();
  return inst;
}
