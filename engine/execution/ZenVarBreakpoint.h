//===- ZenVarBreakpoint.h - A breakpoint on a variable ----------*- C++ -*-===//
//
// Owned by its variable, which points back to it. Execution stops after a
// line that changed the variable's value while the breakpoint is enabled.
// While its variable stands for a global it is suspended (parked by the
// variable) and out of the breakpoint manager.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENVARBREAKPOINT_H
#define ZENGINE_EXECUTION_ZENVARBREAKPOINT_H

#include "execution/ZenBreakpoint.h"

#include <atomic>

class ZenVarBreakpoint : public ZenBreakpoint {
public:
  /// Attaches itself to `variable` and registers while the variable has a
  /// procedure or a reference (a global object refers to itself).
  explicit ZenVarBreakpoint(ZenVariable *variable, bool enabled = true);
  ~ZenVarBreakpoint() override;

  ZenVariable *GetVariable() const override { return variable; }
  /// Switches the breakpoint; the variable publishes 1105.
  void SetEnabled(bool on) override;
  /// Enabled and the variable's type is known.
  bool IsActive() const override;
  bool IsAccessible() const override;
  bool IsSuspended() const { return suspended.load(); }
  /// Leaves the manager while the variable stands for a global (1105).
  void Suspend() override;
  /// Rejoins the manager (1105).
  void Resume() override;
  ZenProcedure *GetProcedure() const override;
  std::string GetVariableName() const override;

private:
  ZenVariable *variable;
  std::atomic<bool> suspended{false};
};

#endif
