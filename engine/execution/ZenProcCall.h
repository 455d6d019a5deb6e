//===- ZenProcCall.h - One active call of a procedure -----------*- C++ -*-===//
//
// The call frame's index is the position of its instance in every variable
// of the procedure. This class carries what variables need of a frame; the
// execution engine completes it.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENPROCCALL_H
#define ZENGINE_EXECUTION_ZENPROCCALL_H

#include "utilities/ZenValueContainer.h"

#include <cstdint>
#include <mutex>
#include <vector>

class ZenProcedure;
class ZenVariable;

class ZenProcCall {
public:
  /// A watched variable's change: copies of both values.
  struct VariableChange {
    ZenVariable *variable; ///< not owned
    ZenValueContainer oldValue;
    ZenValueContainer newValue;
  };

  ZenProcCall(ZenProcedure *procedure, uint64_t callIndex)
      : procedure(procedure), callIndex(callIndex) {}
  virtual ~ZenProcCall() = default;
  ZenProcCall(const ZenProcCall &) = delete;
  ZenProcCall &operator=(const ZenProcCall &) = delete;

  ZenProcedure *GetProcedure() const { return procedure; }
  uint64_t GetCallIndex() const { return callIndex; }

  /// Marks the frame as stopped by a variable breakpoint and records the
  /// change. A frame that hands changes to its parent does so only for
  /// variables that stand for a global.
  virtual void RecordVariableChange(ZenVariable *variable,
                                    const ZenValueContainer &oldValue,
                                    const ZenValueContainer &newValue);
  bool IsStoppedByVarBreakpoint() const;
  std::vector<VariableChange> TakeVariableChanges();
  void SetParent(ZenProcCall *parent, bool forwardsChanges) {
    this->parent = parent;
    this->forwardsChanges = forwardsChanges;
  }

private:
  ZenProcedure *procedure;
  uint64_t callIndex;
  ZenProcCall *parent = nullptr;
  bool forwardsChanges = false;
  bool stoppedByVarBreakpoint = false;
  std::vector<VariableChange> changes;
  mutable std::mutex lock;
};

#endif
