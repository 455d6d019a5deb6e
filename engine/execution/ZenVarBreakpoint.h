//===- ZenVarBreakpoint.h - A breakpoint on a variable ----------*- C++ -*-===//
//
// Attaches itself to its variable on construction and detaches on
// destruction. While its variable stands for a global it is suspended
// (parked by the variable). The breakpoint manager of the execution engine
// completes this class.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENVARBREAKPOINT_H
#define ZENGINE_EXECUTION_ZENVARBREAKPOINT_H

#include <atomic>

class ZenVariable;

class ZenVarBreakpoint {
public:
  explicit ZenVarBreakpoint(ZenVariable *variable, bool enabled = true);
  virtual ~ZenVarBreakpoint();
  ZenVarBreakpoint(const ZenVarBreakpoint &) = delete;
  ZenVarBreakpoint &operator=(const ZenVarBreakpoint &) = delete;

  ZenVariable *GetVariable() const { return variable; }
  bool IsEnabled() const { return enabled.load(); }
  /// Switches the breakpoint; the variable publishes 1105.
  void SetEnabled(bool on);
  bool IsSuspended() const { return suspended.load(); }
  /// Leaves the watch while the variable stands for a global (1105).
  void Suspend();
  /// Rejoins the watch (1105).
  void Resume();

private:
  ZenVariable *variable;
  std::atomic<bool> enabled;
  std::atomic<bool> suspended{false};
};

#endif
