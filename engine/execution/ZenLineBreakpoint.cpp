//===- ZenLineBreakpoint.cpp - A breakpoint on a program line -------------===//

#include "execution/ZenLineBreakpoint.h"

#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenBreakpointMngr.h"
#include "execution/ZenExecInstEditMutex.h"

ZenLineBreakpoint::ZenLineBreakpoint(ZenProcLine *line,
                                     const ZenBreakpoint *pattern)
    : m_line(line) {
  if (pattern)
    SetEnabled(pattern->IsEnabled());
  else
    ExchangeEnabled(true);
  m_line->OnBreakpointCreated(this);
  if (m_line->GetProcedure())
    ZenBreakpointMngr::Instance()->Add(this);
}

ZenLineBreakpoint::~ZenLineBreakpoint() {
  if (m_line->GetProcedure())
    if (ZenBreakpointMngr *manager = ZenBreakpointMngr::Existing())
      manager->Remove(this);
  // An interpreter thread reads the line's breakpoint inside its step,
  // under the edit lock: once the link is gone it cannot reach this object.
  ZenExecInstEditMutex::LockGuard guard;
  if (ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance())
    guard = mutex->Lock();
  if (m_line->GetBreakpoint() == this)
    m_line->OnBreakpointRemoved();
}

void ZenLineBreakpoint::SetEnabled(bool on) {
  if (ExchangeEnabled(on)) {
    if (ZenBreakpointMngr *manager = ZenBreakpointMngr::Existing())
      manager->NotifyEnabledChanged(this);
    m_line->Notify(ZenProcLine::BreakpointRemoved);
  }
  InformCompiledForm(on);
}

// Asked for every executed line: the qualified call is not dispatched.
bool ZenLineBreakpoint::IsActive() const {
  return IsEnabled() && ZenLineBreakpoint::IsAccessible();
}

bool ZenLineBreakpoint::IsAccessible() const { return m_line && m_line->IsValid(); }

ZenProcedure *ZenLineBreakpoint::GetProcedure() const {
  return m_line->GetProcedure();
}

int32_t ZenLineBreakpoint::GetLineIndex() const {
  return m_line->GetLineIndex(true);
}

void ZenLineBreakpoint::InformCompiledForm(bool on) const {
  if (ZenProcedure *procedure = m_line->GetProcedure())
    if (ZenJitProc *compiled = procedure->GetJitProc())
      compiled->Invalidate(on);
}
