//===- ZenJitProc.cpp - The compiled form of one procedure ----------------===//

#include "codemodel/procedures/ZenJitProc.h"

ZenJitProc::ZenJitProc(ZenProcedure *procedure) : m_procedure(procedure) {}

ZenJitProc::~ZenJitProc() = default;

void ZenJitProc::MarkChanged(bool changed) {
  m_compiled = !changed;
  if (changed) {
    m_eligibility = StateUnknown;
    m_reported = StateUnknown;
  }
}

void ZenJitProc::Invalidate(bool active) {
  // An active breakpoint cannot make a negative answer more negative.
  if (active && m_reported == StateNo)
    return;
  m_eligibility = StateUnknown;
  m_reported = StateUnknown;
}

bool ZenJitProc::IsCompilable() {
  if (m_eligibility != StateUnknown)
    return m_eligibility == StateYes;
  // Without a compiler no procedure can run compiled.
  m_eligibility = StateNo;
  m_varBreakpointReason = false;
  m_reasonLine = 0;
  m_reasonText = "not compiled";
  return false;
}

bool ZenJitProc::CheckAndReport(ZenExecInst *) {
  bool answer = IsCompilable();
  m_reported = answer ? StateYes : StateNo;
  return answer;
}

void *ZenJitProc::GetCompiledEntry(bool) {
  std::lock_guard<std::recursive_mutex> guard(m_procLock);
  return nullptr;
}

int ZenJitProc::Call(void *, ZenLocalValueContainerArray &,
                     ZenLocalValueContainerArray &,
                     ZenLocalValueContainerArray &,
                     ZenLocalValueContainerArray &) {
  return GetCompiledEntry(true) ? 2 : CompileFailed;
}
