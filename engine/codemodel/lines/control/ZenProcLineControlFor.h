//===- ZenProcLineControlFor.h - The for line -------------------*- C++ -*-===//
//
// for Index := Start to End by Step. Several calls of one procedure may run
// the same loop at once (recursion, par_start threads), so the counters live
// in one loop state per call index. Normally the loop continues from the
// Index variable as the body left it; in compatibility mode it counts on
// with its own counter and overwrites the variable.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINECONTROLFOR_H
#define ZENGINE_CODEMODEL_ZENPROCLINECONTROLFOR_H

#include "codemodel/lines/control/ZenForLoopStateList.h"
#include "codemodel/lines/control/ZenProcLineControlOp.h"

class ZenProcLineForOp : public ZenProcLineConditionOp {
public:
  ZenProcLineForOp(const ZenOperationId &id, const std::string &name,
                   const int64_t *counts)
      : ZenProcLineConditionOp(id, name, counts) {}

  ZenProcLine *Clone() const override;
  bool InheritSettings(ZenProcLine *other) override;
  bool HaveDifferentSettings(const ZenProcLine *other) const override;
  int GetDisplayClass() const override { return m_compatibility ? 8 : 9; }
  void BuildText(std::string &out, bool renderInputControls) override;
  bool IsForOp() const override { return true; }
  int GetLoopStateCount() const override {
    return static_cast<int>(m_states.GetLoopStateCount());
  }
  void EndLoopState(ZenProcCall *call) override;
  void PopLoopState() override { m_states.PopLoopState(); }
  /// Starts the loop, or advances it when control came back to the line.
  int Execute(ZenProcCall *call) override;
  ZenProcLine *FindExecutableLine(ZenProcCall *call,
                                  bool jumpedTo = false) override;
  /// The loop test; stored as the state's running flag.
  bool EvaluateCondition(ZenProcCall *call) override;

  ZenForLoopState *GetLoopState(uint64_t callIndex) {
    return m_states.GetLoopState(callIndex);
  }
  void EndLoopState(uint64_t callIndex) { m_states.EndLoop(callIndex); }
  void SetCompatibilityMode(bool on);
  bool IsCompatibilityMode() const { return m_compatibility; }

protected:
  ZenProcLineForOp(const ZenProcLineForOp &other);

private:
  void StartLoop(ZenProcCall *call, ZenForLoopState &state);
  void AdvanceLoop(ZenProcCall *call, ZenForLoopState &state);
  void StoreIndex(ZenProcCall *call, const ZenTuple &value);

  ZenForLoopStateList m_states;
  bool m_compatibility = false;
};

#endif
