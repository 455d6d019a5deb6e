//===- ZenProcLineControlOp.cpp - Control-statement lines -----------------===//

#include "codemodel/lines/control/ZenProcLineControlOp.h"

#include "codemodel/lines/control/ZenJumpLineList.h"
#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/control/ZenProcLineControlCatch.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/lines/control/ZenProcLineControlSwitch.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "operatordb/ZenControlOpDescr.h"
#include "operatordb/ZenOperatorDB.h"

#include <new>

using namespace ZenControlStatement;

// Factory ----------------------------------------------------------------------

ZenProcLine *ZenProcLineControlOp::Create(const ZenOperationId &id,
                                          const std::string &name,
                                          const int64_t *counts) {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  switch (id.GetIndex()) {
  case For:
    return new (std::nothrow) ZenProcLineForOp(id, name, counts);
  case Catch:
    return new (std::nothrow) ZenProcLineCatchOp(id, name, counts);
  case Switch:
    return new (std::nothrow) ZenProcLineSwitchOp(id, name, counts);
  case Case:
  case Default:
    return new (std::nothrow) ZenProcLineCaseOp(id, name, counts);
  default:
    break;
  }
  if (db->GetConditionFlag(id))
    return new (std::nothrow) ZenProcLineConditionOp(id, name, counts);
  if (db->GetBlockCode(id) == PosJump)
    return new (std::nothrow) ZenProcLineJumpOp(id, name, counts);
  return new (std::nothrow) ZenProcLineBlockOp(id, name, counts);
}

// Shared helpers -----------------------------------------------------------------

ZenParseTreeErrorList &ZenProcLine::ProvideParseErrors() {
  if (!m_parseErrors)
    m_parseErrors = new ZenParseTreeErrorList(true);
  return *m_parseErrors;
}

bool ZenProcLineControlOp::AssignFlag(uint32_t bit, bool value) {
  return SetFlags(bit, value, false);
}

void ZenProcLineControlOp::NotifyIfChanged(uint32_t before, bool notify) {
  if (notify && GetFlags() != before)
    Notify(FlagsChanged);
}

// Block lines --------------------------------------------------------------------

ZenProcLineBlockOp::ZenProcLineBlockOp(const ZenOperationId &id,
                                       const std::string &name,
                                       const int64_t *counts)
    : ZenProcLineControlOp(id, name, counts) {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  m_position = db->GetBlockCode(id);
  if (db->IsJumpTarget(id, -1))
    m_jumps = new ZenJumpLineList();
  // A new part reports its missing partners until it is linked.
  AssignFlag(BlockBeginMissing, IsNotBlockBegin());
  AssignFlag(BlockEndMissing, IsBlockBeginOrMid());
}

ZenProcLineBlockOp::ZenProcLineBlockOp(const ZenProcLineBlockOp &other)
    : ZenProcLineControlOp(other), m_position(other.m_position) {
  if (other.m_jumps)
    m_jumps = new ZenJumpLineList();
  ZenProcLine::SetFlags(PredecessorError | SuccessorError, false, false);
  ZenProcLine::SetFlags(BlockBeginMissing, IsNotBlockBegin(), false);
  ZenProcLine::SetFlags(BlockEndMissing, IsBlockBeginOrMid(), false);
}

ZenProcLineBlockOp::~ZenProcLineBlockOp() {
  // The partners of a line whose procedure has lost its body may be gone
  // already; in every other case they are alive and must forget this line.
  ZenProcedure *procedure = GetProcedure();
  if (!procedure || procedure->GetBody()) {
    if (m_jumps)
      DetachAllJumps(true);
    if (ZenProcLineBlockOp *prev = m_prevPart) {
      prev->m_nextPart = nullptr;
      m_prevPart = nullptr;
      uint32_t before = prev->GetFlags();
      prev->AssignFlag(BlockEndMissing, prev->IsBlockBeginOrMid());
      prev->AssignFlag(SuccessorError, false);
      prev->NotifyIfChanged(before, true);
    }
    if (ZenProcLineBlockOp *next = m_nextPart) {
      next->m_prevPart = nullptr;
      m_nextPart = nullptr;
      uint32_t before = next->GetFlags();
      next->AssignFlag(BlockBeginMissing, next->IsNotBlockBegin());
      next->AssignFlag(PredecessorError, false);
      next->NotifyIfChanged(before, true);
    }
  }
  delete m_jumps;
  m_jumps = nullptr;
}

ZenProcLine *ZenProcLineBlockOp::Clone() const {
  return new ZenProcLineBlockOp(*this);
}

void ZenProcLineBlockOp::BuildText(std::string &out, bool) {
  out = BuildLinePrefix(true) + GetOperatorName() + BuildTrailingComment();
}

ZenProcLine *ZenProcLineBlockOp::PrevBlockPart() const { return m_prevPart; }
ZenProcLine *ZenProcLineBlockOp::NextBlockPart() const { return m_nextPart; }

bool ZenProcLineBlockOp::AcceptsJump(int jumpIndex) const {
  return ZenOperatorDB::Instance()->IsJumpTarget(GetOperationId(), jumpIndex);
}

ZenProcLineBlockOp *ZenProcLineBlockOp::EnclosingBlockBegin() {
  ZenProcLineBlockOp *part = this;
  while (part && part->m_position != PosBegin)
    part = part->m_prevPart;
  return part;
}

ZenProcLineBlockOp *ZenProcLineBlockOp::EnclosingBlockEnd() {
  ZenProcLineBlockOp *part = this;
  while (part && part->m_position != PosEnd)
    part = part->m_nextPart;
  return part;
}

void ZenProcLineBlockOp::CollectBlockLines(
    std::vector<ZenProcLineControlOp *> &out) {
  if (m_position != PosBegin) {
    // A chain that does not reach a begin line has no block to collect.
    if (ZenProcLineBlockOp *begin = EnclosingBlockBegin())
      begin->CollectBlockLines(out);
    else
      out.clear();
    return;
  }
  out.clear();
  for (ZenProcLineBlockOp *part = this; part; part = part->m_nextPart)
    if (part->IsActive() && part->IsValid())
      out.push_back(part);
  if (m_jumps)
    for (uint64_t i = 0; i < m_jumps->GetCount(); ++i)
      out.push_back(static_cast<ZenProcLineControlOp *>(m_jumps->At(i)));
}

// Flags --------------------------------------------------------------------------

void ZenProcLineBlockOp::RemoveDuplicateErrors() {
  ZenParseTreeErrorList *errors = GetParseErrors();
  if (!errors)
    return;
  for (auto it = errors->errors.begin(); it != errors->errors.end();) {
    ZenParseTreeError *error = *it++;
    if (error->code != 21084 && error->code != 21085)
      continue;
    if (errors->ownsErrors)
      delete error; // leaves the list itself
    else
      errors->errors.remove(error);
  }
}

void ZenProcLineBlockOp::AddDuplicateError() {
  int32_t position[4] = {-1, -1, -1, -1};
  if (ZenParseTreeOperator *result = GetParseResult(false)) {
    const ZenTextRange &range = result->GetNameRange();
    position[0] = range.startByte;
    position[1] = range.startChar;
    position[2] = range.endByte;
    position[3] = range.endChar;
  }
  bool isDefault = GetStatement() == Default;
  new ZenParseTreeError(
      &ProvideParseErrors(), isDefault ? 21085 : 21084, position, 0,
      isDefault ? "Default label has already appeared in switch block"
                : "Case label value has already appeared in switch block");
}

bool ZenProcLineBlockOp::SetFlags(uint32_t mask, bool on, bool notify,
                                  bool keepCalls) {
  // The duplicate mark and its parse error change only together, and only
  // when asked for; a change of other bits leaves the label check's answer.
  if (mask & DuplicateLabel) {
    if (!on)
      RemoveDuplicateErrors();
    else if (!(GetFlags() & DuplicateLabel))
      AddDuplicateError();
  }
  if (!ZenProcLine::SetFlags(mask, on, notify, keepCalls))
    return false;
  PropagateFlags(mask);
  return true;
}

void ZenProcLineBlockOp::PropagateFlags(uint32_t mask) {
  uint32_t flags = GetFlags();
  // Through the partners' own SetFlags a missing begin travels forward, a
  // missing end backward, and errors travel until nothing changes.
  if (ZenProcLineBlockOp *next = m_nextPart) {
    uint32_t before = next->GetFlags();
    if (mask & BlockBeginMissing)
      next->AssignFlag(BlockBeginMissing, flags & BlockBeginMissing);
    if (mask & LineOrPredecessorMask)
      next->AssignFlag(PredecessorError, flags & LineOrPredecessorMask);
    next->NotifyIfChanged(before, true);
  }
  if (ZenProcLineBlockOp *prev = m_prevPart) {
    uint32_t before = prev->GetFlags();
    if (mask & BlockEndMissing)
      prev->AssignFlag(BlockEndMissing, flags & BlockEndMissing);
    if (mask & LineOrSuccessorMask)
      prev->AssignFlag(SuccessorError, flags & LineOrSuccessorMask);
    prev->NotifyIfChanged(before, true);
  }
  if (m_jumps)
    for (uint64_t i = 0; i < m_jumps->GetCount(); ++i)
      UpdateJumpFlags(static_cast<ZenProcLineJumpOp *>(m_jumps->At(i)), true);
}

void ZenProcLineBlockOp::UpdateJumpFlags(ZenProcLineJumpOp *jump,
                                         bool notify) {
  uint32_t before = jump->GetFlags();
  jump->AssignFlag(BlockBeginMissing, GetFlags() & NoJumpTargetMask);
  jump->AssignFlag(PredecessorError, GetFlags() & LineOrConnectionMask);
  jump->NotifyIfChanged(before, notify);
}

// Activity -----------------------------------------------------------------------

void ZenProcLineBlockOp::SetActive(bool active, bool notify, int changeValue) {
  SetActiveParts(active, changeValue, notify, true);
}

void ZenProcLineBlockOp::SetActiveParts(bool active, int partMask, bool notify,
                                        bool relink) {
  if (active == IsActive())
    return;
  if (partMask == 0) {
    ZenProcLine::SetActive(active, notify, 0);
  } else {
    bool selected = (m_position == PosBegin && (partMask & 1)) ||
                    (m_position == PosMid && (partMask & (2 | 8))) ||
                    (m_position == PosEnd && (partMask & 4));
    if (selected)
      ZenProcLine::SetActive(active, notify, partMask);
    int backward = partMask & (1 | 2);
    int forward = partMask & (4 | 8);
    if (partMask & 0x100) {
      backward = active ? partMask & 1 : 0;
      forward = active ? partMask & 4 : 0;
    }
    if (backward && m_prevPart)
      m_prevPart->SetActiveParts(active, backward, notify, false);
    if (forward && m_nextPart)
      m_nextPart->SetActiveParts(active, forward, notify, false);
  }
  ZenProcedure *procedure = GetProcedure();
  if (relink && procedure && procedure->GetBody())
    procedure->GetBody()->LinkControlFlow(true, false);
}

// Condition lines ----------------------------------------------------------------

ZenProcLine *ZenProcLineConditionOp::Clone() const {
  return new ZenProcLineConditionOp(*this);
}

void ZenProcLineConditionOp::BuildText(std::string &out,
                                       bool renderInputControls) {
  ZenProcLine::BuildText(out, renderInputControls);
}

// Jump lines ---------------------------------------------------------------------

ZenProcLineJumpOp::ZenProcLineJumpOp(const ZenOperationId &id,
                                     const std::string &name,
                                     const int64_t *counts)
    : ZenProcLineControlOp(id, name, counts) {
  uint32_t before = GetFlags();
  AssignFlag(BlockBeginMissing, true);
  AssignFlag(PredecessorError, false);
  NotifyIfChanged(before, true);
}

ZenProcLineJumpOp::ZenProcLineJumpOp(const ZenProcLineJumpOp &other)
    : ZenProcLineControlOp(other) {
  AssignFlag(BlockBeginMissing, true);
  AssignFlag(PredecessorError, false);
}

ZenProcLineJumpOp::~ZenProcLineJumpOp() {
  // While a procedure's body is being destroyed the block may be gone
  // already: look at it only while the body stands.
  ZenProcedure *procedure = GetProcedure();
  if ((!procedure || procedure->GetBody()) && m_block && m_block->m_jumps)
    m_block->DetachJump(this, true);
}

ZenProcLine *ZenProcLineJumpOp::Clone() const {
  return new ZenProcLineJumpOp(*this);
}

void ZenProcLineJumpOp::BuildText(std::string &out, bool) {
  out = BuildLinePrefix(true) + GetOperatorName() + BuildTrailingComment();
}

void ZenProcLineJumpOp::SetActive(bool active, bool notify, int changeValue) {
  ZenProcLine::SetActive(active, notify, changeValue);
  AttachToBlock(this, nullptr, true);
}

void ZenProcLineJumpOp::CollectBlockLines(
    std::vector<ZenProcLineControlOp *> &out) {
  if (m_block)
    m_block->CollectBlockLines(out);
  else
    out.clear();
}
