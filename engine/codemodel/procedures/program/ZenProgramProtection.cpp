//===- ZenProgramProtection.cpp - Password protection of a program --------===//
//
// A program's protection state (0 none, 1 unlocked, 2 locked) follows its
// main procedure's password; each request is passed on to every procedure
// through the procedures' unchecked operations.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/program/ZenProgram.h"

#include "codemodel/procedures/ZenProcedure.h"

void ZenProgram::SetProtectionState(int state, bool notify) {
  if (state == m_protectionState)
    return;
  bool wasProtected = m_protectionState != 0;
  m_protectionState = state;
  if (wasProtected != (state != 0))
    MarkModified(1);
  if (notify)
    Publish(ProtectionChanged);
}

int ZenProgram::Protect(const std::string &password, bool notify) {
  if (m_protectionState == 2)
    return -1;
  if (m_protectionState == 0) {
    int mismatches = 0;
    for (ZenProcedure *procedure : m_procedures)
      if (procedure && procedure->GetProtectionState() != 0 &&
          !procedure->CheckPassword(password))
        ++mismatches;
    if (mismatches)
      return mismatches;
  }
  if (GetMainProcedure()->SetPasswordUnchecked(password, notify) != 0)
    return -1;
  if (m_protectionState != 1) {
    bool wasUnprotected = m_protectionState == 0;
    m_protectionState = 1;
    if (wasUnprotected)
      MarkModified(1);
    if (notify)
      Publish(ProtectionChanged);
  }
  MarkModified(1);
  int refused = 0;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure && procedure->SetPasswordUnchecked(password, notify) != 0)
      ++refused;
  return refused;
}

int ZenProgram::RemoveProtection(bool notify) {
  if (m_protectionState == 2)
    return -1;
  if (m_protectionState == 1 &&
      GetMainProcedure()->RemovePasswordUnchecked(notify) != 0)
    return -1;
  MarkModified(1);
  if (m_protectionState != 0) {
    m_protectionState = 0;
    MarkModified(1);
    if (notify)
      Publish(ProtectionChanged);
  }
  int refused = 0;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure && procedure->RemovePasswordUnchecked(notify) != 0)
      ++refused;
  return refused;
}

int ZenProgram::RemoveProtectionWithPassword(const std::string &password,
                                             bool notify) {
  if (m_protectionState == 0)
    return 1;
  if (m_protectionState == 2 && !GetMainProcedure()->CheckPassword(password))
    return 0;
  MarkModified(1);
  m_protectionState = 0;
  MarkModified(1);
  if (notify)
    Publish(ProtectionChanged);
  return 1;
}

int ZenProgram::Lock(bool notify) {
  if (m_protectionState == 0)
    return -1;
  if (m_protectionState != 2) {
    m_protectionState = 2;
    if (notify)
      Publish(ProtectionChanged);
  }
  int refused = 0;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure && procedure->Lock(notify) != 0)
      ++refused;
  return refused;
}

int ZenProgram::Unlock(const std::string &password, bool notify) {
  if (m_protectionState == 2) {
    if (!GetMainProcedure()->CheckPassword(password))
      return -1;
    m_protectionState = 1;
    if (notify)
      Publish(ProtectionChanged);
  }
  int refused = 0;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure && procedure->Unlock(password, notify) != 0)
      ++refused;
  return refused;
}

bool ZenProgram::UsesLegacyProtection() const {
  if (GetMainProcedure()->HasLegacyProtection())
    return true;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure && procedure->HasLegacyProtection())
      return true;
  return false;
}

void ZenProgram::ClearLegacyProtection() {
  GetMainProcedure()->SetLegacyProtection(false);
  for (ZenProcedure *procedure : m_procedures)
    if (procedure)
      procedure->SetLegacyProtection(false);
}
