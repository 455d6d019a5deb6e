//===- ZenProcedureRename.cpp - Giving a procedure a new name -------------===//
//
// A procedure's name is also the name of its file (external procedures)
// and what its callers write, so renaming checks the name first, then
// moves the file name along and brings the calling lines up to date.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZenException.h"
#include "operatordb/ZenOperatorDB.h"
#include "utilities/text/ZenIdentifier.h"
#include "utilities/text/ZenPathUtils.h"

namespace {

[[noreturn]] void RefuseRename() {
  throw ZenException(__FILE__, __LINE__, 21033,
                     std::string("Renaming of procedure failed"));
}

} // namespace

void ZenExternProcDescr::Rename(const std::string &newName) {
  // The name becomes a file name: "a/b" or ".." would leave the directory.
  if (CheckIdentifier(newName) != ZenIdentifierValid)
    RefuseRename();
  std::string directory = PathDirectory(m_filePath);
  if (directory.empty())
    directory = "./";
  m_filePath = directory + newName + PathExtension(m_filePath);
  m_procName = newName;
}

void ZenProcedure::Rename(const std::string &newName, bool updateCallLines) {
  if (newName == GetName())
    return;
  if (newName == "main" || m_kind == KindMain)
    RefuseRename();
  if (CheckIdentifier(newName) != ZenIdentifierValid)
    RefuseRename();
  if (m_kind == KindLocal && m_program &&
      m_program->FindProcedure(newName.c_str(), true, false, true))
    RefuseRename();
  if (ZenOperatorDB::Instance()->FindOperation(newName).IsValid())
    RefuseRename();

  AbortProcCalls(nullptr);
  if (m_kind != KindLocal) {
    ZenExternProcMngr::CreateInstance();
    ZenExternProcMngr::Instance()->UpdateProcedureName(this, newName);
  }
  SetName(newName);
  if (m_externDescr)
    m_externDescr->Rename(newName);

  std::list<ZenProcLineProcedure *> lines;
  CollectCallLines(lines);
  for (ZenProcLineProcedure *line : lines) {
    if (updateCallLines) {
      line->SetOperatorName(newName);
      if (ZenProcedure *owner = line->GetProcedure())
        owner->MarkModified();
      if (m_kind != KindLocal)
        line->RebindProcedure(false);
    } else {
      line->RebindProcedure(false);
    }
  }
  RefreshCallers(-1);
  Publish(NameChanged);
}
