//===- ZenProcCall.cpp - One active call of a procedure -----------------===//

#include "execution/ZenProcCall.h"

#include "codemodel/ZenVariable.h"

void ZenProcCall::RecordVariableChange(ZenVariable *variable,
                                       const ZenValueContainer &oldValue,
                                       const ZenValueContainer &newValue) {
  if (forwardsChanges && parent) {
    if (variable && variable->IsReference())
      parent->RecordVariableChange(variable, oldValue, newValue);
    return;
  }
  std::lock_guard<std::mutex> guard(lock);
  stoppedByVarBreakpoint = true;
  changes.push_back({variable, ZenValueContainer(oldValue), ZenValueContainer(newValue)});
}

bool ZenProcCall::IsStoppedByVarBreakpoint() const {
  std::lock_guard<std::mutex> guard(lock);
  return stoppedByVarBreakpoint;
}

std::vector<ZenProcCall::VariableChange> ZenProcCall::TakeVariableChanges() {
  std::lock_guard<std::mutex> guard(lock);
  std::vector<VariableChange> out;
  out.swap(changes);
  stoppedByVarBreakpoint = false;
  return out;
}
