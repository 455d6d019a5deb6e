//===- ZenProcLineControlLink.cpp - Linking blocks and jumps --------------===//
//
// A link is always kept on both sides: a part's next part has it as its
// previous part, and a jump line's block holds the jump in its list.
//
//===----------------------------------------------------------------------===//

#include "codemodel/lines/control/ZenProcLineControlOp.h"

#include "codemodel/lines/control/ZenJumpLineList.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/lines/control/ZenProcLineControlSwitch.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "infra/ZbException.h"
#include "operatordb/ZenControlOpDescr.h"
#include "operatordb/ZenOperatorDB.h"

#include <list>
#include <vector>

using namespace ZenControlStatement;

namespace {
bool MayFollow(const ZenProcLine *earlier, const ZenProcLine *later) {
  return ZenOperatorDB::Instance()->IsNextBlockPart(earlier->GetOperationId(),
                                                    later->GetOperationId());
}
} // namespace

// Block parts ----------------------------------------------------------------------

void ZenProcLineBlockOp::UnlinkPrevious(bool notify) {
  ZenProcLineBlockOp *prev = m_prevPart;
  if (!prev)
    return;
  m_prevPart = nullptr;
  if (prev->m_nextPart == this)
    prev->m_nextPart = nullptr;
  uint32_t before = prev->GetFlags();
  prev->AssignFlag(BlockEndMissing, prev->IsBlockBeginOrMid());
  prev->AssignFlag(SuccessorError, false);
  prev->NotifyIfChanged(before, notify);
}

int ZenProcLineBlockOp::LinkToPrevious(ZenProcLineBlockOp *candidate,
                                       bool notify) {
  if (m_position == PosBegin || !candidate || !MayFollow(candidate, this))
    return 1;
  if (candidate->IsActive() != IsActive())
    return -1;
  if (candidate == m_prevPart)
    return 0;
  uint32_t before = GetFlags();
  UnlinkPrevious(notify);
  m_prevPart = candidate;
  AssignFlag(BlockBeginMissing, candidate->GetFlags() & BlockBeginMissing);
  SetNextPart(candidate, this, notify);
  AssignFlag(PredecessorError, candidate->GetFlags() & LineOrPredecessorMask);
  NotifyIfChanged(before, notify);
  return 0;
}

void ZenProcLineBlockOp::SetNextPart(ZenProcLineBlockOp *earlier,
                                     ZenProcLineBlockOp *later, bool notify) {
  if (earlier->m_nextPart == later)
    return;
  uint32_t before = earlier->GetFlags();
  if (ZenProcLineBlockOp *old = earlier->m_nextPart) {
    earlier->m_nextPart = nullptr;
    old->m_prevPart = nullptr;
    uint32_t oldBefore = old->GetFlags();
    old->AssignFlag(BlockBeginMissing, old->IsNotBlockBegin());
    old->AssignFlag(PredecessorError, false);
    old->NotifyIfChanged(oldBefore, notify);
  }
  earlier->m_nextPart = later;
  if (later) {
    earlier->AssignFlag(BlockEndMissing, later->GetFlags() & BlockEndMissing);
    if (later->m_prevPart != earlier) {
      uint32_t laterBefore = later->GetFlags();
      later->UnlinkPrevious(notify);
      later->m_prevPart = earlier;
      later->AssignFlag(BlockBeginMissing,
                        earlier->GetFlags() & BlockBeginMissing);
      later->AssignFlag(PredecessorError,
                        earlier->GetFlags() & LineOrPredecessorMask);
      later->NotifyIfChanged(laterBefore, notify);
    }
    earlier->AssignFlag(SuccessorError, later->GetFlags() & LineOrSuccessorMask);
  } else {
    earlier->AssignFlag(BlockEndMissing, earlier->IsBlockBeginOrMid());
    earlier->AssignFlag(SuccessorError, false);
  }
  earlier->NotifyIfChanged(before, notify);
}

void ZenProcLineBlockOp::ClearNextPart(bool notify) {
  uint32_t before = GetFlags();
  ZenProcLineBlockOp *next = m_nextPart;
  m_nextPart = nullptr;
  // A part still pointing back here would be left with a dangling link.
  if (next && next->m_prevPart == this) {
    next->m_prevPart = nullptr;
    uint32_t nextBefore = next->GetFlags();
    next->AssignFlag(BlockBeginMissing, next->IsNotBlockBegin());
    next->AssignFlag(PredecessorError, false);
    next->NotifyIfChanged(nextBefore, notify);
  }
  AssignFlag(BlockEndMissing, IsBlockBeginOrMid());
  AssignFlag(SuccessorError, false);
  NotifyIfChanged(before, notify);
}

void ZenProcLineBlockOp::DetachFromBlock(bool notify) {
  uint32_t before = GetFlags();
  if (m_prevPart) {
    UnlinkPrevious(notify);
    AssignFlag(BlockBeginMissing, IsNotBlockBegin());
    AssignFlag(PredecessorError, false);
  }
  if (ZenProcLineBlockOp *next = m_nextPart) {
    m_nextPart = nullptr;
    next->m_prevPart = nullptr;
    uint32_t nextBefore = next->GetFlags();
    next->AssignFlag(BlockBeginMissing, next->IsNotBlockBegin());
    next->AssignFlag(PredecessorError, false);
    next->NotifyIfChanged(nextBefore, notify);
    AssignFlag(BlockEndMissing, IsBlockBeginOrMid());
    AssignFlag(SuccessorError, false);
  }
  NotifyIfChanged(before, notify);
}

int ZenProcLineControlOp::LinkBlockMid(bool notify) {
  auto *mid = dynamic_cast<ZenProcLineBlockOp *>(this);
  if (!mid || !IsBlockMid())
    return 1;
  int32_t index = GetLineIndex(true);
  ZenProcLineBlockOp *begin = nullptr;
  for (ZenProcLine *line = GetPrev(); line && !begin; line = line->GetPrev()) {
    if (!line->IsBlockOp())
      continue;
    auto *block = dynamic_cast<ZenProcLineBlockOp *>(line);
    if (!block)
      throw ZbException(__FILE__, __LINE__, 20019,
                        "LinkBlockMid: invalid block statement");
    ZenProcLineBlockOp *next = block->GetNextPart();
    if (!next || next->GetLineIndex(true) > index)
      begin = block;
  }
  if (!begin || !MayFollow(begin, mid))
    return 1;
  ZenProcLineBlockOp *next = begin->GetNextPart();
  if (next && !MayFollow(mid, next))
    return 1;
  if (next)
    ZenProcLineBlockOp::SetNextPart(mid, next, notify);
  if (mid->m_prevPart != begin) {
    uint32_t before = GetFlags();
    mid->UnlinkPrevious(notify);
    mid->m_prevPart = begin;
    AssignFlag(BlockBeginMissing, begin->GetFlags() & BlockBeginMissing);
    ZenProcLineBlockOp::SetNextPart(begin, mid, notify);
    AssignFlag(PredecessorError, begin->GetFlags() & LineOrPredecessorMask);
    NotifyIfChanged(before, notify);
  }
  UpdateIndent(notify);
  return 0;
}

// Jumps ----------------------------------------------------------------------------

int ZenProcLineBlockOp::AttachJump(ZenProcLineJumpOp *jump, bool notify) {
  if (!jump || !m_jumps || !AcceptsJump(jump->GetStatement()) ||
      (GetFlags() & NoJumpTargetMask) || (jump->IsActive() && !IsActive()))
    return 1;
  if (jump->m_block == this)
    return 0;
  if (jump->m_block && jump->m_block->m_jumps)
    jump->m_block->DetachJump(jump, notify);
  jump->m_block = this;
  UpdateJumpFlags(jump, notify);
  ZenJumpLineList::Attach(jump, nullptr, m_jumps);
  return 0;
}

void ZenProcLineBlockOp::DetachJump(ZenProcLineJumpOp *jump, bool notify) {
  if (!jump || !m_jumps)
    return;
  if (jump->m_block) {
    jump->m_block = nullptr;
    uint32_t before = jump->GetFlags();
    jump->AssignFlag(BlockBeginMissing, true);
    jump->AssignFlag(PredecessorError, false);
    jump->NotifyIfChanged(before, notify);
  }
  m_jumps->Remove(jump);
}

void ZenProcLineBlockOp::DetachAllJumps(bool notify) {
  m_jumps->DetachAll(notify, [](ZenProcLine *line) {
    auto *jump = static_cast<ZenProcLineJumpOp *>(line);
    bool named = jump->m_block != nullptr;
    jump->m_block = nullptr;
    return named;
  });
}

void ZenProcLineJumpOp::DetachFromBlock(bool notify) {
  if (m_block)
    m_block->DetachJump(this, notify);
}

int ZenProcLineControlOp::AttachToBlock(ZenProcLineJumpOp *jump,
                                        ZenProcLineBlockOp *block,
                                        bool notify) {
  if (!jump)
    return 1;
  if (block) {
    block->AttachJump(jump, notify);
    return 0;
  }
  int32_t index = jump->GetLineIndex(true);
  for (ZenProcLine *line = jump->GetPrev(); line; line = line->GetPrev()) {
    if (!line->AcceptsJump(jump->GetStatement()) ||
        (line->GetFlags() & NoJumpTargetMask) ||
        (!line->IsActive() && jump->IsActive()))
      continue;
    auto *candidate = dynamic_cast<ZenProcLineBlockOp *>(line);
    if (!candidate)
      throw ZbException(__FILE__, __LINE__, 20019,
                        "AttachToBlock: invalid block statement");
    ZenProcLineBlockOp *end = candidate->EnclosingBlockEnd();
    if (end && end->GetLineIndex(true) <= index)
      continue; // ends before the jump: does not enclose it
    candidate->AttachJump(jump, notify);
    return 0;
  }
  jump->DetachFromBlock(notify);
  return 1;
}

// Indentation ------------------------------------------------------------------------

int ZenProcLineBlockOp::GetIndent() const {
  bool clean = (GetFlags() & ~uint32_t(DuplicateLabel)) == 0;
  return GetOwnIndent() + (clean && IsBlockBeginOrMid() ? 1 : 0);
}

void ZenProcLineBlockOp::UpdateIndent(bool notify) {
  bool clean = (GetFlags() & ~uint32_t(DuplicateLabel)) == 0;
  if (clean && m_prevPart)
    SetIndent(m_prevPart->GetOwnIndent(), notify);
  else
    SetIndent(GetPrev() ? GetPrev()->GetIndent() : 0, notify);
}

// The whole body -----------------------------------------------------------------------

namespace {
/// Restores the body's linking flag on every exit.
class LinkingScope {
public:
  explicit LinkingScope(bool &flag) : m_flag(flag), m_old(flag) {
    m_flag = true;
  }
  ~LinkingScope() { m_flag = m_old; }

private:
  bool &m_flag;
  bool m_old;
};

/// Whether a line between a for line and its endfor writes the loop
/// variable.
bool WritesVariable(ZenProcLine *line, ZenVariable *variable) {
  for (uint64_t i = 0; i < line->GetParamCount(3); ++i)
    if (ZenProcLineParam *param = line->GetParam(3, i))
      if (param->UsesVariable(variable))
        return true;
  return false;
}

void MarkForLoop(ZenProcLineForOp *loop) {
  ZenProcLineBlockOp *end = loop->GetNextPart();
  if (!end || loop->GetParamCount(3) == 0 || !loop->GetParam(3, 0))
    return;
  ZenVariable *variable = loop->GetParam(3, 0)->GetVariable();
  if (!variable)
    return;
  for (ZenProcLine *line = loop->GetNext(); line && line != end;
       line = line->GetNext())
    if (WritesVariable(line, variable)) {
      loop->SetCompatibilityMode(true);
      return;
    }
}
} // namespace

void ZenProcBody::LinkControlFlow(bool notify, bool markForLoops) {
  LinkingScope scope(m_linking);
  std::vector<ZenProcLineBlockOp *> open;
  std::list<ZenProcLineJumpOp *> pending; // most recent first
  std::vector<ZenProcLineForOp *> forLoops;

  int32_t index = 0;
  for (ZenProcLine *line = m_first; line; line = line->m_next) {
    line->SetLineIndex(index++);
    if (line->IsJumpOp()) {
      auto *jump = dynamic_cast<ZenProcLineJumpOp *>(line);
      if (!jump)
        throw ZbException(__FILE__, __LINE__, 20019,
                          "access to jump proc line");
      pending.push_front(jump);
      continue;
    }
    if (!line->IsBlockOp())
      continue;
    auto *block = dynamic_cast<ZenProcLineBlockOp *>(line);
    if (!block)
      throw ZbException(__FILE__, __LINE__, 20019, "access to block proc line");
    if (block->IsBlockBegin()) {
      open.push_back(block);
      if (markForLoops && block->IsForOp())
        forLoops.push_back(static_cast<ZenProcLineForOp *>(block));
      continue;
    }

    int match = -1;
    for (int i = static_cast<int>(open.size()) - 1; i >= 0; --i) {
      int result = block->LinkToPrevious(open[i], notify);
      if (result == 0) {
        match = i;
        break;
      }
      if (result == -1 && !block->IsActive())
        break;
    }
    if (match < 0) {
      block->DetachFromBlock(notify);
      continue;
    }
    ZenProcLineBlockOp *partner = open[match];
    // An inactive part leaves the active blocks above its partner open.
    std::vector<ZenProcLineBlockOp *> kept;
    if (!block->IsActive())
      for (size_t i = match + 1; i < open.size(); ++i)
        if (open[i]->IsActive())
          kept.push_back(open[i]);
    open.resize(match);
    open.insert(open.end(), kept.begin(), kept.end());

    if (block->IsBlockMid()) {
      open.push_back(block);
      continue;
    }
    if (ZenProcLineBlockOp *begin = partner->EnclosingBlockBegin()) {
      int32_t beginIndex = begin->GetLineIndex();
      for (auto it = pending.begin(); it != pending.end();) {
        if ((*it)->GetLineIndex() < beginIndex)
          break;
        if (begin->AttachJump(*it, true) == 0)
          it = pending.erase(it);
        else
          ++it;
      }
    }
    if (block->GetStatement() == EndSwitch)
      if (auto *label = dynamic_cast<ZenProcLineCaseOp *>(partner))
        ZenProcLineCaseOp::CheckSwitchLabels(label, notify);
  }

  for (auto it = open.rbegin(); it != open.rend(); ++it)
    (*it)->ClearNextPart(notify);
  for (ZenProcLineJumpOp *jump : pending)
    if (ZenProcLineBlockOp *block = jump->GetAttachedBlock())
      block->DetachJump(jump, notify);

  m_indicesValid = true;
  for (ZenProcLine *line = m_first; line; line = line->m_next)
    line->UpdateIndent(notify);

  for (ZenProcLineForOp *loop : forLoops)
    MarkForLoop(loop);
}
