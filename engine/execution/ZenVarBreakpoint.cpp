//===- ZenVarBreakpoint.cpp - A breakpoint on a variable ----------------===//

#include "execution/ZenVarBreakpoint.h"

#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenBreakpointMngr.h"

ZenVarBreakpoint::ZenVarBreakpoint(ZenVariable *variable, bool enabled)
    : variable(variable) {
  ExchangeEnabled(enabled);
  if (!variable)
    return;
  variable->AttachBreakpoint(this);
  variable->Notify(ZenVariable::BreakpointChanged);
  if (variable->GetProcedure() || variable->GetReference())
    ZenBreakpointMngr::Instance()->Add(this);
}

ZenVarBreakpoint::~ZenVarBreakpoint() {
  if (ZenBreakpointMngr *manager = ZenBreakpointMngr::Existing())
    manager->Remove(this);
  if (variable)
    variable->DetachBreakpoint();
}

void ZenVarBreakpoint::SetEnabled(bool on) {
  if (ExchangeEnabled(on)) {
    if (ZenBreakpointMngr *manager = ZenBreakpointMngr::Existing())
      manager->NotifyEnabledChanged(this);
    if (variable)
      variable->OnBreakpointEnabled(on);
  }
  if (variable)
    variable->UpdateBreakpointMarks();
}

// Asked for every executed line: the qualified call is not dispatched.
bool ZenVarBreakpoint::IsActive() const {
  return IsEnabled() && ZenVarBreakpoint::IsAccessible();
}

bool ZenVarBreakpoint::IsAccessible() const {
  if (!variable)
    return false;
  int kind = variable->GetTypeDescr().kind;
  return kind != 0 && kind != -1;
}

void ZenVarBreakpoint::Suspend() {
  suspended = true;
  if (ZenBreakpointMngr *manager = ZenBreakpointMngr::Existing())
    manager->Remove(this);
  if (variable)
    variable->Notify(ZenVariable::BreakpointChanged);
}

void ZenVarBreakpoint::Resume() {
  suspended = false;
  ZenBreakpointMngr::Instance()->Add(this);
  if (variable)
    variable->Notify(ZenVariable::BreakpointChanged);
}

ZenProcedure *ZenVarBreakpoint::GetProcedure() const {
  return variable ? variable->GetProcedure() : nullptr;
}

std::string ZenVarBreakpoint::GetVariableName() const {
  return variable ? variable->GetName() : std::string();
}
