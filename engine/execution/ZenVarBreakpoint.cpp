//===- ZenVarBreakpoint.cpp - A breakpoint on a variable ----------------===//

#include "execution/ZenVarBreakpoint.h"

#include "codemodel/ZenVariable.h"

ZenVarBreakpoint::ZenVarBreakpoint(ZenVariable *variable, bool enabled)
    : variable(variable), enabled(enabled) {
  if (variable)
    variable->AttachBreakpoint(this);
}

ZenVarBreakpoint::~ZenVarBreakpoint() {
  if (variable)
    variable->DetachBreakpoint();
}

void ZenVarBreakpoint::SetEnabled(bool on) {
  if (enabled.exchange(on) == on || !variable)
    return;
  variable->OnBreakpointEnabled(on);
  variable->UpdateBreakpointMarks();
}

void ZenVarBreakpoint::Suspend() {
  suspended = true;
  if (variable)
    variable->Notify(ZenVariable::BreakpointChanged);
}

void ZenVarBreakpoint::Resume() {
  suspended = false;
  if (variable)
    variable->Notify(ZenVariable::BreakpointChanged);
}
