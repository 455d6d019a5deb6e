//===- ZenProcedureProtection.cpp - Password protection of a procedure ----===//
//
// A protected procedure is unlocked (state 1) or locked (state 2) and keeps
// only salt and digest of its password. Requests answer 1 when refused and
// 0 otherwise; the password text is hashed at once and never kept, logged
// or published.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/files/ZenHashPassword.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <cstring>

bool ZenProcedure::CheckPassword(const std::string &password) const {
  uint8_t digest[16];
  ZenHashPassword(password.c_str(), m_passwordSalt, digest);
  bool equal = ZenDigestEquals(digest, m_passwordDigest);
  ZenWipeMemory(digest, sizeof digest);
  return equal;
}

namespace {
// A protected program or library protects all its procedures at once; a
// single procedure may not change its own password then.
bool OwnerIsProtected(const ZenProgram *program,
                      const ZenProcLibrary *library) {
  return (program && program->GetProtectionState() != 0) ||
         (library && library->GetProtectionState() != 0);
}
} // namespace

int ZenProcedure::SetPassword(const std::string &password, bool notify) {
  if (OwnerIsProtected(m_program, m_library))
    return 1;
  return SetPasswordUnchecked(password, notify);
}

int ZenProcedure::RemovePassword(bool notify) {
  if (OwnerIsProtected(m_program, m_library))
    return 1;
  return RemovePasswordUnchecked(notify);
}

int ZenProcedure::SetPasswordUnchecked(const std::string &password,
                                       bool notify) {
  if (m_protectionState == 2)
    return 1;
  // The same password again keeps its salt and counts no change.
  if (!CheckPassword(password)) {
    uint8_t salt[8];
    ZenGenerateSalt(salt); // raises before anything changed
    uint8_t digest[16];
    ZenHashPassword(password.c_str(), salt, digest);
    SetPasswordData(digest, salt);
    ZenWipeMemory(digest, sizeof digest);
    MarkModified();
  }
  m_protectionState = 1;
  if (notify)
    Publish(ProtectionChanged);
  return 0;
}

int ZenProcedure::RemovePasswordUnchecked(bool notify) {
  if (m_protectionState == 2)
    return 1;
  if (m_protectionState == 0)
    return 0;
  std::memset(m_passwordDigest, 0, sizeof m_passwordDigest);
  std::memset(m_passwordSalt, 0, sizeof m_passwordSalt);
  MarkModified();
  m_protectionState = 0;
  if (notify)
    Publish(ProtectionChanged);
  return 0;
}

int ZenProcedure::Lock(bool notify) {
  if (m_protectionState == 0)
    return 1;
  if (m_protectionState == 2)
    return 0;
  m_protectionState = 2;
  if (notify)
    Publish(ProtectionChanged);
  return 0;
}

int ZenProcedure::Unlock(const std::string &password, bool notify) {
  if (m_protectionState == 0)
    return 0;
  if (m_protectionState == 2 && !CheckPassword(password))
    return 1;
  m_protectionState = 1;
  if (notify)
    Publish(ProtectionChanged);
  return 0;
}

void ZenProcedure::SetProtectionState(int state, bool notify) {
  m_protectionState = state;
  if (notify)
    Publish(ProtectionChanged);
}

void ZenProcedure::CopyPasswordData(ZenProcedure *target) const {
  if (target && target != this)
    target->SetPasswordData(m_passwordDigest, m_passwordSalt);
}

void ZenProcedure::SetPasswordData(const uint8_t digest[16],
                                   const uint8_t salt[8]) {
  std::memcpy(m_passwordDigest, digest, sizeof m_passwordDigest);
  std::memcpy(m_passwordSalt, salt, sizeof m_passwordSalt);
}
