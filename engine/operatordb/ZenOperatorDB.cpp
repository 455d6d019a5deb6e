//===- ZenOperatorDB.cpp - Everything a program line can call -------------===//

#include "operatordb/ZenOperatorDB.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"
#include "operatordb/ZenControlOpDescr.h"
#include "operatordb/ZenInternalOps.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/library/ZenZarvik.h"

#include <zarvik/zerror.h>
#include <zarvik/zoperators.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>

namespace {

std::atomic<ZenOperatorDB *> s_instance{nullptr};

std::recursive_mutex &InstanceLock() {
  static std::recursive_mutex lock;
  return lock;
}

ZenExternProcMngr *ExternProcMngr() {
  ZenExternProcMngr::CreateInstance();
  return ZenExternProcMngr::Instance();
}

} // namespace

// Groups -------------------------------------------------------------------

ZenOperatorDB::OperatorGroup::OperatorGroup(int kind, size_t reserve)
    : m_kind(kind) {
  m_entries.reserve(reserve);
}

ZenOperatorDB::OperatorGroup::~OperatorGroup() {
  if (m_owns)
    for (ZenOperatorDescr *descr : m_entries)
      delete descr;
}

int ZenOperatorDB::OperatorGroup::Append(ZenOperatorDescr *descr) {
  m_entries.push_back(descr);
  return static_cast<int>(m_entries.size() - 1);
}

int ZenOperatorDB::OperatorGroup::SetAt(int position,
                                        ZenOperatorDescr *descr) {
  while (static_cast<int>(m_entries.size()) <= position)
    m_entries.push_back(nullptr);
  m_entries[static_cast<size_t>(position)] = descr;
  return position;
}

ZenOperatorDescr *ZenOperatorDB::OperatorGroup::GetEntry(int position) const {
  if (static_cast<size_t>(static_cast<unsigned>(position)) >= m_entries.size())
    throw ZbException(__FILE__, __LINE__, 20040, "%s idx=%ld size=%ld",
                      "operation id out of range", static_cast<long>(position),
                      static_cast<long>(m_entries.size()));
  ZenOperatorDescr *descr = m_entries[static_cast<size_t>(position)];
  if (!descr)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "access to uninitialized operation DB entry");
  return descr;
}

ZenOperationId
ZenOperatorDB::OperatorGroup::Find(const std::string &name) const {
  for (size_t i = m_entries.size(); i-- > 0;)
    if (m_entries[i] && m_entries[i]->GetName() == name)
      return ZenOperationId(m_kind, static_cast<int32_t>(i));
  return ZenOperationId();
}

// Instance -----------------------------------------------------------------

ZenOperatorDB *ZenOperatorDB::Instance() {
  ZenOperatorDB *db = s_instance.load(std::memory_order_acquire);
  if (!db) {
    CreateInstance();
    db = s_instance.load(std::memory_order_acquire);
  }
  return db;
}

void ZenOperatorDB::CreateInstance() {
  std::lock_guard<std::recursive_mutex> lock(InstanceLock());
  if (s_instance.load(std::memory_order_acquire))
    return;
  void *memory = ::operator new(sizeof(ZenOperatorDB), std::nothrow);
  if (!memory) {
    std::fputs("err: could not create Zephrel operator database\n", stderr);
    std::exit(-1);
  }
  ZenOperatorDB *db;
  try {
    db = new (memory) ZenOperatorDB();
  } catch (...) {
    ::operator delete(memory);
    throw;
  }
  s_instance.store(db, std::memory_order_release);
}

ZenOperatorDB *ZenOperatorDB::DetachInstance() {
  std::lock_guard<std::recursive_mutex> lock(InstanceLock());
  return s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

ZenOperatorDB::ZenOperatorDB() {
  std::unique_ptr<OperatorGroup> groups[4];
  groups[0].reset(new (std::nothrow) OperatorGroup(
      ZenOperationId::KindInternalOperation, ZenInternalOp::Count));
  groups[1].reset(new (std::nothrow) OperatorGroup(
      ZenOperationId::KindControlStatement, ZenControlStatement::Count));
  groups[2].reset(new (std::nothrow)
                      OperatorGroup(ZenOperationId::KindInternalOperator, 25));
  groups[3].reset(new (std::nothrow)
                      OperatorGroup(ZenOperationId::KindUserOperator, 0));

  if (!IsInitZarlib()) {
    Zproc_handle context = nullptr;
    Zerror err = ZCreateHProc(0, &context);
    if (err != Z_MSG_TRUE) {
      char text[1024] = "";
      ZErrorMessage(err, text);
      throw ZbException(__FILE__, __LINE__, 20060,
                        "Initialization of ZARVIK failed:\n  %s\n", text);
    }
    ZDeleteHProc(context, 0, 2);
  }

  static const char *const missing[] = {
      "creation of int operations failed", "creation of int control failed",
      "creation of int operators failed", "creation of user operators failed"};
  for (int i = 0; i < 4; ++i)
    if (!groups[i])
      throw ZbException(__FILE__, __LINE__, 20030, "%s", missing[i]);
  m_internalOperations = groups[0].release();
  m_controlStatements = groups[1].release();
  m_internalOperators = groups[2].release();
  m_userOperators = groups[3].release();

  try {
    ZenSemTypeReportGuard report;
    CreateInternalOperations();
    CreateControlStatements();
  } catch (...) {
    // The destructor does not run for a failed constructor.
    delete m_userOperators;
    delete m_internalOperators;
    delete m_controlStatements;
    delete m_internalOperations;
    throw;
  }
}

ZenOperatorDB::~ZenOperatorDB() {
  delete m_userOperators;
  delete m_internalOperators;
  delete m_controlStatements;
  delete m_internalOperations;
}

// Content ------------------------------------------------------------------

int ZenOperatorDB::AddInternalOperator(ZenOperatorDescr *descr) {
  if (!descr)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "internal operator description");
  descr->SetKind(ZenOperationId::KindInternalOperator);
  return m_internalOperators->Append(descr);
}

ZenOperatorDescr *ZenOperatorDB::GetControlStatementDescr(int position) const {
  return m_controlStatements->GetEntry(position);
}

const ZenOperatorDB::OperatorGroup &ZenOperatorDB::GetGroup(int kind) const {
  switch (kind) {
  case ZenOperationId::KindInternalOperation:
    return *m_internalOperations;
  case ZenOperationId::KindControlStatement:
    return *m_controlStatements;
  case ZenOperationId::KindInternalOperator:
    return *m_internalOperators;
  case ZenOperationId::KindUserOperator:
    return *m_userOperators;
  default:
    throw ZbException(__FILE__, __LINE__, 20040, "%s idx=%ld size=%ld",
                      "operation group out of range", static_cast<long>(kind),
                      4L);
  }
}

// Name lookups ---------------------------------------------------------------

ZenOperationId ZenOperatorDB::FindInGroups(const std::string &name) const {
  // User operators hide environment and library operators, but never an
  // internal operation or a control statement.
  for (const OperatorGroup *group : {m_internalOperations, m_controlStatements,
                                     m_userOperators, m_internalOperators}) {
    ZenOperationId id = group->Find(name);
    if (id.IsValid())
      return id;
  }
  int index = ZenZarvik::FindOperatorIndex(name.c_str());
  if (index >= 0)
    return ZenOperationId(ZenOperationId::KindLibraryOperator, index);
  return ZenOperationId();
}

ZenOperationId ZenOperatorDB::FindOperation(const std::string &name) const {
  return FindInGroups(name);
}

ZenOperationId ZenOperatorDB::FindOperationInProgram(
    const std::string &name, ZenProgram *program, bool includeInactive,
    bool includeStateSet) const {
  ZenOperationId id = FindInGroups(name);
  if (id.IsValid())
    return id;
  ZenProcedure *procedure = nullptr;
  if (program)
    procedure = program->FindProcedure(name.c_str(), includeInactive, false,
                                       includeStateSet);
  if (!procedure)
    procedure =
        ExternProcMngr()->FindProcedure(name, includeInactive, includeStateSet);
  return ProcedureOperationId(procedure);
}

bool ZenOperatorDB::IsKnownOperation(const std::string &name,
                                     ZenProgram *program, bool includeInactive,
                                     bool includeStateSet) const {
  return FindOperationInProgram(name, program, includeInactive,
                                includeStateSet)
      .IsValid();
}

ZenProcedure *ZenOperatorDB::FindVisibleProcedure(const std::string &name,
                                                  ZenProcedure *caller,
                                                  int lineIndex) const {
  // The main procedure can never be called.
  if (!caller || name == "main")
    return nullptr;
  ZenProcedure *found =
      caller->FindImportedProcedure(name, lineIndex, false, true);
  if (!found)
    found = caller->FindProcedure(name, false, true);
  if (!found)
    found = caller->FindInOwnSources(name, false, true);
  // Last the search paths, the command line's before the user's before the
  // standard ones.
  if (!found)
    found = ExternProcMngr()->ResolveProcedureName(name, false, false);
  if (found)
    found->CreateParts();
  return found;
}

ZenOperationId ZenOperatorDB::FindOperationForProcedure(
    const std::string &name, ZenProcedure *caller, int lineIndex) const {
  ZenOperationId id = FindInGroups(name);
  if (id.IsValid())
    return id;
  return ZenOperationId(FindVisibleProcedure(name, caller, lineIndex));
}

ZenProcedure *ZenOperatorDB::FindCalledProcedure(const std::string &name,
                                                 ZenProcedure *caller,
                                                 int lineIndex) const {
  return FindVisibleProcedure(name, caller, lineIndex);
}

ZenOperationId
ZenOperatorDB::ProcedureOperationId(ZenProcedure *procedure) const {
  if (procedure)
    procedure->CreateParts();
  return ZenOperationId(procedure);
}

// Queries on an identifier ---------------------------------------------------

int ZenOperatorDB::GetParamCounts(const ZenOperationId &id,
                                  int64_t counts[4]) const {
  switch (id.GetKind()) {
  case ZenOperationId::KindLibraryOperator:
    return ZenZarvik::Instance()->GetOperatorParamCounts(id.GetIndex(),
                                                         counts);
  case ZenOperationId::KindInternalOperation:
  case ZenOperationId::KindControlStatement:
  case ZenOperationId::KindInternalOperator:
  case ZenOperationId::KindUserOperator:
    GetGroup(id.GetKind()).GetEntry(id.GetIndex())->GetParamCounts(counts);
    return 0;
  case ZenOperationId::KindProcedure:
    return id.GetProcedure() ? id.GetProcedure()->GetParamCounts(counts) : 1;
  default:
    return 0;
  }
}

ZenOperatorDescr *ZenOperatorDB::GetOperatorDescr(const ZenOperationId &id) const {
  switch (id.GetKind()) {
  case ZenOperationId::KindLibraryOperator:
    return ZenZarvik::Instance()->GetOperatorDescr(id.GetIndex());
  case ZenOperationId::KindInternalOperation:
  case ZenOperationId::KindControlStatement:
  case ZenOperationId::KindInternalOperator:
  case ZenOperationId::KindUserOperator:
    return GetGroup(id.GetKind()).GetEntry(id.GetIndex());
  case ZenOperationId::KindProcedure: {
    ZenProcedure *procedure = id.GetProcedure();
    if (!procedure || procedure->HasLoadError())
      return nullptr;
    return procedure->GetInterface();
  }
  default:
    return nullptr;
  }
}

const ZenOperatorDB::ControlOpDescr *
ZenOperatorDB::ControlDescr(const ZenOperationId &id) const {
  if (id.GetKind() != ZenOperationId::KindControlStatement)
    return nullptr;
  return dynamic_cast<const ControlOpDescr *>(
      m_controlStatements->GetEntry(id.GetIndex()));
}

int ZenOperatorDB::GetBlockCode(const ZenOperationId &id) const {
  const ControlOpDescr *descr = ControlDescr(id);
  return descr ? descr->blockCode : -1;
}

bool ZenOperatorDB::GetConditionFlag(const ZenOperationId &id) const {
  const ControlOpDescr *descr = ControlDescr(id);
  return descr && descr->conditionFlag;
}

std::string ZenOperatorDB::GetBlockRule(const ZenOperationId &id) const {
  const ControlOpDescr *descr = ControlDescr(id);
  return descr ? descr->blockRule : std::string();
}

std::string ZenOperatorDB::GetBlockCompletion(const ZenOperationId &id) const {
  const ControlOpDescr *descr = ControlDescr(id);
  return descr ? descr->blockCompletion : std::string();
}

void ZenOperatorDB::GetBlockPartners(const ZenOperationId &id,
                                     std::list<std::string> &predecessors,
                                     std::list<std::string> &successors) const {
  predecessors.clear();
  successors.clear();
  std::string rule = GetBlockRule(id);
  size_t start = rule.find_first_of("+-");
  while (start != std::string::npos) {
    size_t end = rule.find_first_of("+-", start + 1);
    std::string name = rule.substr(start + 1, end == std::string::npos
                                                  ? std::string::npos
                                                  : end - start - 1);
    (rule[start] == '-' ? predecessors : successors).push_back(name);
    start = end;
  }
}

int ZenOperatorDB::GetParenthesisMode(const ZenOperationId &id) const {
  using namespace ZenControlStatement;
  if (id.GetKind() == ZenOperationId::KindControlStatement) {
    switch (id.GetIndex()) {
    case Else:
    case For:
    case Repeat:
    case Break:
    case Continue:
    case Try:
    case Case:
    case Default:
    case EndIf:
    case EndFor:
    case EndWhile:
    case EndTry:
    case EndSwitch:
      return 0;
    default:
      return 1;
    }
  }
  if (id.GetKind() == ZenOperationId::KindInternalOperation) {
    switch (id.GetIndex()) {
    case ZenInternalOp::Assign:
    case ZenInternalOp::AssignAt:
    case ZenInternalOp::Insert:
    case ZenInternalOp::ExecutableExpression:
      return -1;
    case ZenInternalOp::ExportDef:
    case ZenInternalOp::Global:
    case ZenInternalOp::Import:
      return 0;
    default:
      return 1;
    }
  }
  return 1;
}

bool ZenOperatorDB::IsNextBlockPart(const ZenOperationId &id,
                                    const ZenOperationId &nextId) const {
  using namespace ZenControlStatement;
  if (id.GetKind() != ZenOperationId::KindControlStatement ||
      nextId.GetKind() != ZenOperationId::KindControlStatement)
    return false;
  int next = nextId.GetIndex();
  switch (id.GetIndex()) {
  case If:
  case ElseIf:
    return next == ElseIf || next == Else || next == EndIf;
  case IfElse:
    return next == Else;
  case Else:
    return next == EndIf;
  case For:
    return next == EndFor;
  case While:
    return next == EndWhile;
  case Repeat:
    return next == Until;
  case Try:
    return next == Catch;
  case Catch:
    return next == EndTry;
  case Switch:
  case Case:
    return next == Case || next == Default || next == EndSwitch;
  case Default:
    return next == EndSwitch;
  default:
    return false;
  }
}

bool ZenOperatorDB::IsJumpTarget(const ZenOperationId &id,
                                 int jumpIndex) const {
  using namespace ZenControlStatement;
  if (id.GetKind() != ZenOperationId::KindControlStatement)
    return false;
  switch (id.GetIndex()) {
  case For:
  case While:
  case Repeat:
    return true;
  case Switch:
    return jumpIndex == -1 || jumpIndex == Break;
  default:
    return false;
  }
}
