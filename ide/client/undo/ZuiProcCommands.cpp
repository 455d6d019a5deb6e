#include "undo/ZuiProcCommands.h"

#include "undo/ZuiCommand.h"

#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "operatordb/ZenParamDescr.h"

#include <list>

namespace {

const char *const kCopySuffix = "_COPY_";

void Count(ZenProcedure *procedure, bool forward) {
  if (forward)
    procedure->MarkModified();
  else
    procedure->UnmarkModified();
}

/// A procedure that left its owner for good goes when nothing runs it.
void DisposeOf(ZbAutoRefPtr<ZenProcedure> &held) {
  if (ZenProcedure *procedure = held.Get()) {
    held = nullptr;
    procedure->Dispose();
  }
}

} // namespace

// Value exchanges ------------------------------------------------------------

void ZuiProcValueCommand::Run(bool forward) {
  ZenProcedure *procedure = m_procedure.Get();
  if (!procedure || !Exchange(procedure))
    return;
  AfterExchange(procedure, forward);
}

void ZuiProcValueCommand::AfterExchange(ZenProcedure *procedure, bool forward) {
  Count(procedure, forward);
}

ZuiCommandSetProcName::ZuiCommandSetProcName(ZuiCommand *owner, const std::string &name,
                                             ZenProcedure *procedure, bool updateCalls)
    : ZuiProcValueCommand(procedure, owner), m_name(name), m_updateCalls(updateCalls) {
  redo();
}

bool ZuiCommandSetProcName::Exchange(ZenProcedure *procedure) {
  std::string old = procedure->GetName();
  procedure->Rename(m_name, m_updateCalls);
  m_name = old;
  return true;
}

void ZuiCommandSetProcName::AfterExchange(ZenProcedure *procedure, bool forward) {
  Count(procedure, forward);
  if (!m_updateCalls)
    return;
  // The rename has counted one change for every calling line already, in
  // either direction: an undo takes that one back along with the redo's.
  std::list<ZenProcLineProcedure *> callers;
  procedure->GetSubscribers(callers);
  for (ZenProcLineProcedure *line : callers)
    if (ZenProcedure *caller = line->GetProcedure())
      if (!forward) {
        caller->UnmarkModified();
        caller->UnmarkModified();
      }
}

ZuiCommandSetProcAccessMode::ZuiCommandSetProcAccessMode(ZuiCommand *owner, int state,
                                                         ZenProcedure *procedure)
    : ZuiProcValueCommand(procedure, owner), m_state(state) {
  redo();
}

bool ZuiCommandSetProcAccessMode::Exchange(ZenProcedure *procedure) {
  int current = procedure->GetState();
  if (current == m_state)
    return false;
  procedure->SetAccess(m_state);
  m_state = current;
  return true;
}

ZuiCommandSetProcJitCompiled::ZuiCommandSetProcJitCompiled(ZuiCommand *owner, int flag,
                                                           ZenProcedure *procedure)
    : ZuiProcValueCommand(procedure, owner), m_flag(flag != 0 ? 1 : 0) {
  redo();
}

bool ZuiCommandSetProcJitCompiled::Exchange(ZenProcedure *procedure) {
  int current = procedure->IsJitCompiled() ? 1 : 0;
  if (current == m_flag)
    return false;
  procedure->SetJitCompiled(m_flag != 0);
  m_flag = current;
  return true;
}

ZuiCommandSetProcDocu::ZuiCommandSetProcDocu(ZuiCommand *owner, ZenProcDocu *docu,
                                             ZenProcedure *procedure)
    : ZuiProcValueCommand(procedure, owner), m_docu(docu) {
  owner->setText(tr("Change documentation for procedure: %1")
                     .arg(QString::fromStdString(procedure->GetName())));
  // Undoing the first documentation brings these back.
  if (!procedure->GetDocu()) {
    m_shortDescription = procedure->GetShortDescription();
    m_chapter = procedure->GetChapter();
  }
  redo();
}

ZuiCommandSetProcDocu::~ZuiCommandSetProcDocu() { delete m_docu; }

bool ZuiCommandSetProcDocu::Exchange(ZenProcedure *procedure) {
  bool removing = m_docu == nullptr;
  m_docu = procedure->SetDocu(m_docu, true);
  // After the documentation went: it may have reset the interface's texts.
  if (removing) {
    procedure->SetShortDescription(m_shortDescription, true);
    procedure->SetChapters(m_chapter, true);
  }
  return true;
}

ZuiCommandSetProcInterface::ZuiCommandSetProcInterface(ZuiCommand *owner,
                                                       ZenProcedure *procedure,
                                                       std::vector<ZenParamDescr *> params[4],
                                                       ZenProcDocu *docu)
    : ZuiProcValueCommand(procedure, owner), m_docu(docu) {
  for (int group = 0; group < 4; ++group)
    m_params[group].swap(params[group]);
  redo();
}

ZuiCommandSetProcInterface::~ZuiCommandSetProcInterface() {
  for (auto &group : m_params)
    for (ZenParamDescr *param : group)
      delete param;
  delete m_docu;
}

bool ZuiCommandSetProcInterface::Exchange(ZenProcedure *procedure) {
  std::list<ZenProcedure *> callers;
  procedure->SwapInterface(m_params, m_docu, callers);
  for (ZenProcedure *caller : callers)
    GetOwner()->AddProcedure(caller);
  return true;
}

// Membership in the program --------------------------------------------------

ZuiCommandInsertProcIntoProg::ZuiCommandInsertProcIntoProg(ZuiCommand *owner,
                                                           ZenProgram *program,
                                                           ZenProcedure *procedure, bool isNew,
                                                           int insertion)
    : ZuiProgCommand(program, owner), m_procedure(procedure), m_name(procedure->GetName()),
      m_isNew(isNew), m_insertion(insertion) {
  owner->SetProcListChanged();
  redo();
}

ZuiCommandInsertProcIntoProg::~ZuiCommandInsertProcIntoProg() {
  if (m_isNew)
    DisposeOf(m_procedure);
}

void ZuiCommandInsertProcIntoProg::DoRedo() {
  // Unchecked: a procedure that went meanwhile fails the command.
  ZenProcedure *procedure = m_procedure.operator->();
  m_program->AddProcedure(procedure, kCopySuffix, m_insertion);
  procedure->MarkModified();
  procedure->ResolveImports();
  m_name = procedure->GetName();
  m_procedure = nullptr;
}

void ZuiCommandInsertProcIntoProg::DoUndo() {
  ZenProcedure *procedure = m_program->RemoveProcedureByName(m_name.c_str());
  if (!procedure)
    return;
  m_procedure = procedure;
  if (m_isNew)
    procedure->MarkRemoved();
  procedure->UnmarkModified();
  m_program->UnmarkModified(1);
}

ZuiCommandRemoveProcFromProg::ZuiCommandRemoveProcFromProg(ZuiCommand *owner,
                                                           ZenProcedure *procedure,
                                                           bool isMoved)
    : ZuiProgCommand(procedure->GetProgram(), owner), m_name(procedure->GetName()),
      m_isMoved(isMoved) {
  owner->SetProcListChanged();
  redo();
}

ZuiCommandRemoveProcFromProg::~ZuiCommandRemoveProcFromProg() {
  if (!m_isMoved)
    DisposeOf(m_procedure);
}

void ZuiCommandRemoveProcFromProg::DoRedo() {
  if (!m_program)
    return;
  ZenProcedure *procedure = m_program->RemoveProcedureByName(m_name.c_str());
  if (!procedure)
    return;
  m_procedure = procedure;
  if (!m_isMoved)
    procedure->MarkRemoved();
  m_program->MarkModified(1);
}

void ZuiCommandRemoveProcFromProg::DoUndo() {
  ZenProcedure *procedure = m_procedure.Get();
  if (!procedure || !m_program)
    return;
  m_program->AddProcedure(procedure, kCopySuffix, -1);
  m_name = procedure->GetName();
  procedure->ResolveImports();
  m_procedure = nullptr;
  m_program->UnmarkModified(1);
}

// Membership in a library ----------------------------------------------------

ZuiCommandInsertProcIntoLib::ZuiCommandInsertProcIntoLib(ZuiCommand *owner,
                                                         ZenProcLibrary *library,
                                                         ZenProcedure *procedure, bool isNew)
    : ZuiProcCommand(procedure, owner), m_library(library), m_name(procedure->GetName()),
      m_isNew(isNew) {
  owner->SetProcListChanged();
  redo();
}

ZuiCommandInsertProcIntoLib::~ZuiCommandInsertProcIntoLib() {
  if (m_isNew)
    DisposeOf(m_procedure);
}

void ZuiCommandInsertProcIntoLib::DoRedo() {
  ZenProcLibrary *library = m_library.operator->();
  ZenProcedure *procedure = m_procedure.operator->();
  library->AddProcedure(procedure);
  procedure->MarkModified();
  procedure->ResolveImports();
  m_name = procedure->GetName();
  m_procedure = nullptr;
}

void ZuiCommandInsertProcIntoLib::DoUndo() {
  ZenProcLibrary *library = m_library.operator->();
  ZenProcedure *procedure = library->RemoveProcedureByName(m_name);
  if (!procedure)
    return;
  m_procedure = procedure;
  if (m_isNew)
    procedure->MarkRemoved();
  procedure->UnmarkModified();
  library->SubtractChangeCount(1);
}

ZuiCommandRemoveProcFromLib::ZuiCommandRemoveProcFromLib(ZuiCommand *owner,
                                                         ZenProcedure *procedure, bool isMoved)
    : ZuiProcCommand(procedure, owner), m_library(procedure->GetLibrary()),
      m_name(procedure->GetName()), m_isMoved(isMoved) {
  owner->SetProcListChanged();
  redo();
}

ZuiCommandRemoveProcFromLib::~ZuiCommandRemoveProcFromLib() {
  if (!m_isMoved)
    DisposeOf(m_procedure);
}

void ZuiCommandRemoveProcFromLib::DoRedo() {
  ZenProcLibrary *library = m_library.operator->();
  // Held only while removed: the destructor disposes of what it holds.
  m_procedure = nullptr;
  ZenProcedure *procedure = library->RemoveProcedureByName(m_name);
  if (!procedure)
    return;
  m_procedure = procedure;
  if (!m_isMoved)
    procedure->MarkRemoved();
  library->AddChangeCount(1);
}

void ZuiCommandRemoveProcFromLib::DoUndo() {
  ZenProcedure *procedure = m_procedure.Get();
  if (!procedure)
    return;
  ZenProcLibrary *library = m_library.operator->();
  library->AddProcedure(procedure);
  procedure->ResolveImports();
  m_name = procedure->GetName();
  m_procedure = nullptr;
  library->SubtractChangeCount(1);
}
