//===- ZenProcedureModified.cpp - Modification count, access, open state --===//
//
// A procedure counts its edits since the last save and passes every change
// of the count on to the owner of its file: the program for main and local
// procedures, the library for library procedures, the external procedure
// manager for procedure files. The owners only care whether their count is
// zero, so the count may go below zero when saved edits are undone.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/program/ZenProgram.h"

void ZenProcedure::PassChangeCount(int32_t delta) {
  // The program and the library count in unsigned steps.
  const uint32_t amount =
      delta < 0 ? 0u - static_cast<uint32_t>(delta) : static_cast<uint32_t>(delta);
  switch (m_kind) {
  case KindMain:
  case KindLocal:
    if (m_program) {
      if (delta >= 0)
        m_program->MarkModified(amount);
      else
        m_program->UnmarkModified(amount);
    }
    break;
  case KindLibrary:
    if (m_library) {
      if (delta >= 0)
        m_library->AddChangeCount(amount);
      else
        m_library->SubtractChangeCount(amount);
    }
    break;
  case KindExternal:
    if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance()) {
      if (delta >= 0)
        manager->AddChangeCount(this, delta);
      else
        manager->SubtractChangeCount(this, -delta);
    }
    break;
  default:
    break;
  }
}

void ZenProcedure::AnnounceLegacyProtectionModified() {
  if (m_exportProxy)
    return;
  if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
    manager->AnnounceTextChange(LegacyProtectionModified, GetFilePath());
}

void ZenProcedure::MarkModified() {
  ++m_changeCounter;
  if (m_jitProc)
    m_jitProc->MarkChanged(true);
  // 1: just modified; 0: an undone edit was redone back to the saved state.
  if (m_changeCounter == 0 || m_changeCounter == 1)
    Publish(ModificationChanged);
  PassChangeCount(1);
  if (m_kind == KindExternal && m_changeCounter <= 1 && m_legacyProtection)
    AnnounceLegacyProtectionModified();
}

void ZenProcedure::UnmarkModified() {
  --m_changeCounter;
  if (m_jitProc)
    m_jitProc->MarkChanged(true);
  if (m_changeCounter == 0 || m_changeCounter == -1)
    Publish(ModificationChanged);
  PassChangeCount(-1);
}

void ZenProcedure::ClearModified() {
  if (m_changeCounter == 0)
    return;
  const int32_t old = m_changeCounter;
  m_changeCounter = 0;
  Publish(ModificationChanged);
  PassChangeCount(-old);
}

void ZenProcedure::SetModificationCount(int32_t count) {
  if (count == m_changeCounter)
    return;
  const int32_t old = m_changeCounter;
  m_changeCounter = count;
  if (count == 0 || old == 0)
    Publish(ModificationChanged);
  PassChangeCount(count - old);
  if (m_kind == KindExternal && old == 0 && m_legacyProtection)
    AnnounceLegacyProtectionModified();
}

// Access and open state -------------------------------------------------------

void ZenProcedure::SetAccess(int access) {
  if (access == m_accessMode)
    return;
  m_accessMode = access;
  if (access == 1)
    UpdateCallers(); // its callers from elsewhere look it up again
  else if (access == 0)
    RefreshCallers(-1); // lines waiting for its name bind to it
  Publish(AccessChanged);
}

void ZenProcedure::SetOpen(bool open) {
  if (m_kind == KindLibrary) {
    // Closing a library nothing needs deletes it, and this procedure too.
    if (m_library)
      m_library->SetOpen(open);
    return;
  }
  if (m_kind != KindExternal || !m_externDescr ||
      m_externDescr->IsOpen() == open)
    return;
  m_externDescr->SetOpen(open);
  Publish(AccessChanged);
}

bool ZenProcedure::IsOpen() const {
  if (m_kind == KindLibrary)
    return m_library && m_library->IsOpen();
  if (m_kind == KindExternal)
    return m_externDescr && m_externDescr->IsOpen();
  return false;
}
