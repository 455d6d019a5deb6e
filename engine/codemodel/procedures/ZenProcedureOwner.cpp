//===- ZenProcedureOwner.cpp - Program, library or procedure file --------===//
//
// A procedure belongs to at most one owner: a program (kinds 0 and 1), a
// procedure library (kind 2) or a procedure file described by its
// descriptor (kind 3). Moving it aborts its running calls in the former
// owner and lets the kind follow; the kind change is published (1073)
// unless the procedure is left without owner (-2).
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/externproc/ZenProcSourceData.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "utilities/text/ZenIdentifier.h"

#include <iterator>

namespace {

// The procedure leaves the records and indices of its file; a replaced
// descriptor must take no record with it that still lists the procedure.
void DropFromManager(ZenProcedure *procedure) {
  if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
    manager->DropProcedure(procedure);
}

} // namespace

void ZenProcedure::LeaveOwner(bool clearProgram) {
  switch (m_kind) {
  case KindLocal:
    if (!m_program)
      return;
    AbortProcCalls(nullptr);
    m_kind = KindUndefined;
    if (clearProgram)
      m_program = nullptr;
    return;
  case KindLibrary:
    if (m_library)
      DetachFromLibrary();
    return;
  case KindExternal:
    SetExternDescr(nullptr);
    return;
  default:
    return;
  }
}

void ZenProcedure::AttachBodyLines() {
  // Breakpoints and bookmarks register again under the new owner.
  if (m_body)
    for (ZenProcLine *line = m_body->GetFirstLine(); line;
         line = line->GetNext())
      line->OnAttached();
}

void ZenProcedure::SetProgram(ZenProgram *program) {
  if (program == m_program)
    return;
  LeaveOwner(false);
  m_program = program;
  if (!program)
    return;
  SetKind(GetInterfaceName() == "main" ? KindMain : KindLocal);
  UpdateLibraryMembership();
}

void ZenProcedure::DetachFromProgram() {
  if (!m_program)
    return;
  AbortProcCalls(nullptr);
  m_program = nullptr;
  m_kind = KindUndefined;
}

void ZenProcedure::SetLibrary(ZenProcLibrary *library) {
  if (library == m_library)
    return;
  LeaveOwner(true);
  m_library = library;
  if (!library)
    return;
  SetKind(KindLibrary);
  // The library lists it (and gives it its protection); it finds the
  // procedure already owned and does not come back here.
  library->AddProcedure(this);
  UpdateLibraryMembership();
  RevalidateVariables(false, 0);
}

void ZenProcedure::DetachFromLibrary() {
  if (!m_library)
    return;
  AbortProcCalls(nullptr);
  // Cleared first: the library's removal detaches the procedure as well.
  ZenProcLibrary *library = m_library;
  m_library = nullptr;
  m_kind = KindUndefined;
  library->RemoveProcedure(this);
}

void ZenProcedure::UpdateLibraryMembership() {
  AttachBodyLines();
  if (!m_library)
    return;
  if (m_library->IsInUse())
    return;
  // Nothing needs the library: calls of this procedure bind anew.
  RebindCallLines();
  m_library->RebindCallsTo(this);
}

void ZenProcedure::SetExternDescr(ZenExternProcDescr *descr) {
  if (descr == m_externDescr.get())
    return;
  if (m_externDescr) {
    AbortProcCalls(nullptr);
    DropFromManager(this);
    m_externDescr.reset();
  }
  m_externDescr.reset(descr);
  int kind = KindUndefined;
  if (descr) {
    kind = KindExternal;
    const std::string &name = descr->GetProcName();
    if (!m_partsCreated)
      m_name = name; // the descriptor names a procedure without interface
    else if (CheckIdentifier(name) == 0)
      SetName(name);
  }
  SetKind(kind);
  RenewDebugName();
}

ZenExternProcDescr *ZenProcedure::TakeExternDescr() {
  AbortProcCalls(nullptr);
  DropFromManager(this);
  m_kind = KindUndefined;
  return m_externDescr.release();
}

// Source records --------------------------------------------------------------

void ZenProcedure::AddSourceRecord(ZenProcSourceData *record) {
  if (record && m_kind == KindExternal && m_externDescr)
    m_externDescr->AddSourceRecord(record, record->kind);
}

void ZenProcedure::RemoveSourceRecord(ZenProcSourceData *record) {
  if (record && m_kind == KindExternal && m_externDescr)
    m_externDescr->RemoveSourceRecord(record, record->kind);
}

size_t ZenProcedure::GetSourceRecordCount() const {
  if (m_kind == KindLibrary)
    return m_library ? m_library->GetSourceCount() : 0;
  if (m_kind == KindExternal)
    return m_externDescr ? m_externDescr->GetSourceRecords().size() : 0;
  return 0;
}

ZenProcSourceData *ZenProcedure::GetSourceRecordAt(size_t index) const {
  if (m_kind == KindLibrary)
    return m_library ? m_library->GetSourceAt(index) : nullptr;
  if (m_kind != KindExternal || !m_externDescr ||
      index >= m_externDescr->GetSourceRecords().size())
    return nullptr;
  return *std::next(m_externDescr->GetSourceRecords().begin(),
                    static_cast<long>(index));
}

bool ZenProcedure::IsOnlyImported() const {
  if (m_externDescr)
    return m_externDescr->GetSpecialRecordCount() > 0 &&
           m_externDescr->GetOtherRecordCount() == 0;
  if (m_library)
    return m_library->GetImportSourceCount() > 0 &&
           m_library->GetOtherSourceCount() == 0;
  return false;
}

bool ZenProcedure::IsReachable() const {
  // Depth 0: a file that is merely open does not count as reachable.
  std::list<const void *> visited;
  return AddToDependencyList(visited, 0);
}

int64_t ZenProcedure::GetFileTime() const {
  switch (m_kind) {
  case KindLocal:
    return m_program ? m_program->GetFileTime() : 0;
  case KindLibrary:
    return m_library ? m_library->GetFileTime() : 0;
  case KindExternal:
    return m_externDescr ? m_externDescr->GetFileTime() : 0;
  default:
    return 0;
  }
}
