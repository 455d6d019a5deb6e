//===- ZenProcLineControlOp.h - Control-statement lines ---------*- C++ -*-===//
//
// Control statements are lines of their own classes. A block statement is
// spread over several lines, its parts: a begin line, middle lines and an
// end line, each linked to the part before and after it. break and continue
// are jump lines attached to the loop or switch that they leave. The links
// never own; the body owns the lines. A part whose partners are missing or
// in error carries the partner flags, which make it invalid.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINECONTROLOP_H
#define ZENGINE_CODEMODEL_ZENPROCLINECONTROLOP_H

#include "codemodel/lines/ZenProcLine.h"

#include <cstdint>
#include <string>
#include <vector>

class ZenJumpLineList;
class ZenLocalValueContainer;
class ZenProcLineBlockOp;
class ZenProcLineJumpOp;

/// Common base of all control lines.
class ZenProcLineControlOp : public ZenProcLine {
public:
  /// Block positions.
  enum Position : int { PosBegin = 0, PosEnd = 1, PosMid = 2, PosJump = 3 };
  /// Flags that keep a block from taking jumps.
  static constexpr uint32_t NoJumpTargetMask = 0xF3820037;

  /// The line class for a control-statement id; null when allocation fails.
  static ZenProcLine *Create(const ZenOperationId &id, const std::string &name,
                             const int64_t *counts);

  int GetLineKind() const override { return 5; }
  int GetDisplayClass() const override { return 3; }
  bool IsControlOp() const override { return true; }

  /// The control-statement index (0 if ... 19 endswitch).
  int GetStatement() const { return GetOperationId().GetIndex(); }
  virtual int GetBlockPosition() const = 0;
  /// The active, valid parts of the statement from begin to end, then its
  /// attached jump lines.
  virtual void CollectBlockLines(std::vector<ZenProcLineControlOp *> &out) = 0;

  /// Links a middle line inserted into an existing statement; 0 linked,
  /// 1 not linked.
  int LinkBlockMid(bool notify);
  /// Attaches `jump` to `block`, or without block to the innermost loop
  /// before it that encloses it; 0 attached, 1 none found.
  static int AttachToBlock(ZenProcLineJumpOp *jump, ZenProcLineBlockOp *block,
                           bool notify);

protected:
  ZenProcLineControlOp(const ZenOperationId &id, const std::string &name,
                       const int64_t *counts)
      : ZenProcLine(id, name, counts) {}
  ZenProcLineControlOp(const ZenProcLineControlOp &other) = default;

  /// Sets or clears `bit` without publishing; true when it changed.
  bool AssignFlag(uint32_t bit, bool value);
  /// Publishes 1111 when the flags differ from `before`.
  void NotifyIfChanged(uint32_t before, bool notify);
  /// The line after this one, where control falls through.
  ZenProcLine *FallThrough(ZenProcCall *call);
  /// Inactive lines and, unless failing on them, invalid lines are passed.
  bool IsPassedOver() const;
  /// Evaluates input control parameter `index` for the call into `out`;
  /// 20019 "no expression" without one.
  void EvaluateInput(uint64_t index, ZenProcCall *call,
                     ZenLocalValueContainer &out);
};

/// A part of a block statement; also the class of else, repeat, try and the
/// end statements.
class ZenProcLineBlockOp : public ZenProcLineControlOp {
public:
  ZenProcLineBlockOp(const ZenOperationId &id, const std::string &name,
                     const int64_t *counts);
  ~ZenProcLineBlockOp() override;

  ZenProcLine *Clone() const override;
  void BuildText(std::string &out, bool renderInputControls) override;
  bool SetFlags(uint32_t mask, bool on, bool notify,
                bool keepCalls = false) override;
  /// `changeValue` selects the parts that follow (see SetActiveParts).
  void SetActive(bool active, bool notify, int changeValue = 0) override;
  bool IsBlockOp() const override { return true; }
  bool IsBlockBegin() const override { return m_position == PosBegin; }
  bool IsBlockMid() const override { return m_position == PosMid; }
  bool IsBlockEnd() const override { return m_position == PosEnd; }
  ZenProcLine *PrevBlockPart() const override;
  ZenProcLine *NextBlockPart() const override;
  bool IsNotBlockBegin() const override { return m_position != PosBegin; }
  bool IsBlockBeginOrMid() const override {
    return m_position == PosBegin || m_position == PosMid;
  }
  bool AcceptsJump(int jumpIndex) const override;
  void DetachFromBlock(bool notify = true) override;
  int GetIndent() const override;
  void UpdateIndent(bool notify) override;
  ZenProcLine *FindExecutableLine(ZenProcCall *call,
                                  bool jumpedTo = false) override;
  ZenProcLine *NextLineToExecute(ZenProcCall *call) override;

  int GetBlockPosition() const override { return m_position; }
  void CollectBlockLines(std::vector<ZenProcLineControlOp *> &out) override;
  ZenProcLineBlockOp *GetPrevPart() const { return m_prevPart; }
  ZenProcLineBlockOp *GetNextPart() const { return m_nextPart; }
  ZenJumpLineList *GetJumpList() const { return m_jumps; }
  ZenProcLineBlockOp *EnclosingBlockBegin();
  ZenProcLineBlockOp *EnclosingBlockEnd();

  // Linking -----------------------------------------------------------------
  /// 0 linked (or already), 1 no possible predecessor, -1 a possible one
  /// of different activity.
  int LinkToPrevious(ZenProcLineBlockOp *candidate, bool notify);
  static void SetNextPart(ZenProcLineBlockOp *earlier,
                          ZenProcLineBlockOp *later, bool notify);
  /// Forgets the next part; that part keeps its back link.
  void ClearNextPart(bool notify);
  /// 0 attached (or already), 1 not possible.
  int AttachJump(ZenProcLineJumpOp *jump, bool notify);
  void DetachJump(ZenProcLineJumpOp *jump, bool notify);

  /// Changes the activity of the parts that `partMask` selects (1 begin,
  /// 2 and 8 middle, 4 end; 0 this line alone), passing the change along
  /// the chain; with `relink` the procedure's control flow is relinked.
  /// With bit 0x100 only the begin and the end follow an activation, and
  /// nothing follows a deactivation.
  void SetActiveParts(bool active, int partMask, bool notify, bool relink);

protected:
  ZenProcLineBlockOp(const ZenProcLineBlockOp &other);
  /// Whether a loop end reached by falling through shows once more.
  bool IsLoopEndStop(ZenProcCall *call) const;
  /// Execution stops before this line for this call.
  bool IsStopPointFor(ZenProcCall *call) const;

private:
  friend class ZenProcLineControlOp;
  friend class ZenProcLineJumpOp;
  /// Unlinks the previous part (its next link and flags go).
  void UnlinkPrevious(bool notify);
  /// Detaches every attached jump line.
  void DetachAllJumps(bool notify);
  void PropagateFlags(uint32_t mask);
  void UpdateJumpFlags(ZenProcLineJumpOp *jump, bool notify);
  void RemoveDuplicateErrors();
  void AddDuplicateError();

  int32_t m_position;
  ZenProcLineBlockOp *m_prevPart = nullptr;
  ZenProcLineBlockOp *m_nextPart = nullptr;
  ZenJumpLineList *m_jumps = nullptr;
};

/// A part with a condition: if, ifelse, elseif, while, until.
class ZenProcLineConditionOp : public ZenProcLineBlockOp {
public:
  ZenProcLineConditionOp(const ZenOperationId &id, const std::string &name,
                         const int64_t *counts)
      : ZenProcLineBlockOp(id, name, counts) {}

  ZenProcLine *Clone() const override;
  void BuildText(std::string &out, bool renderInputControls) override;
  bool IsConditionOp() const override { return true; }
  ZenProcLine *FindExecutableLine(ZenProcCall *call,
                                  bool jumpedTo = false) override;
  ZenProcLine *NextLineToExecute(ZenProcCall *call) override;
  /// The condition for the call; 21012, 21067 or 21068 when it is not one
  /// integer.
  virtual bool EvaluateCondition(ZenProcCall *call);

protected:
  ZenProcLineConditionOp(const ZenProcLineConditionOp &other) = default;
};

/// break and continue.
class ZenProcLineJumpOp : public ZenProcLineControlOp {
public:
  ZenProcLineJumpOp(const ZenOperationId &id, const std::string &name,
                    const int64_t *counts);
  ~ZenProcLineJumpOp() override;

  ZenProcLine *Clone() const override;
  void BuildText(std::string &out, bool renderInputControls) override;
  void SetActive(bool active, bool notify, int changeValue = 0) override;
  bool IsJumpOp() const override { return true; }
  void DetachFromBlock(bool notify = true) override;
  ZenProcLine *NextLineToExecute(ZenProcCall *call) override;

  int GetBlockPosition() const override { return PosJump; }
  void CollectBlockLines(std::vector<ZenProcLineControlOp *> &out) override;
  ZenProcLineBlockOp *GetAttachedBlock() const { return m_block; }

protected:
  ZenProcLineJumpOp(const ZenProcLineJumpOp &other);

private:
  friend class ZenProcLineBlockOp;
  ZenProcLineBlockOp *m_block = nullptr;
};

#endif
