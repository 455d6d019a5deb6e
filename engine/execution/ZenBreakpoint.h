//===- ZenBreakpoint.h - A place where a running program stops --*- C++ -*-===//
//
// The common part of line and variable breakpoints. Each answers a key
// (procedure, line index, variable name), read afresh at every comparison
// because line indices and procedure names change under edits; the
// breakpoint manager keeps its set in the order of that key.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENBREAKPOINT_H
#define ZENGINE_EXECUTION_ZENBREAKPOINT_H

#include "infra/notify/ZbPublisher.h"

#include <atomic>
#include <cstdint>
#include <string>

class ZenProcedure;
class ZenProcLine;
class ZenVariable;

class ZenBreakpoint {
public:
  ZenBreakpoint(const ZenBreakpoint &) = delete;
  ZenBreakpoint &operator=(const ZenBreakpoint &) = delete;
  virtual ~ZenBreakpoint();

  virtual bool IsLineBreakpoint() const { return false; }
  /// Takes over `other`'s enabled state; nothing for null.
  virtual void CopySettings(const ZenBreakpoint *other);
  /// Registers with the manager (true) or leaves it (false).
  virtual void SetAttached(bool attached);
  virtual bool IsEnabled() const { return m_enabled.load(); }
  virtual void SetEnabled(bool on) = 0;
  /// Enabled, and its owner is in a state in which it can fire.
  virtual bool IsActive() const = 0;
  /// Whether the breakpoint's target can be reached now: a line breakpoint's
  /// line is valid, a variable breakpoint's variable has a settled type.
  virtual bool IsAccessible() const { return true; }
  virtual ZbPublisher &GetPublisher() { return m_publisher; }
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  virtual ZenProcedure *GetProcedure() const = 0;
  virtual int32_t GetLineIndex() const { return -1; }
  virtual std::string GetVariableName() const { return std::string(); }
  virtual ZenProcLine *GetLine() const { return nullptr; }
  virtual ZenVariable *GetVariable() const { return nullptr; }

  /// -1, 0 or 1: `breakpoint`'s key against (procedure, index, name).
  static int Compare(const ZenBreakpoint *breakpoint,
                     const ZenProcedure *procedure, int32_t lineIndex,
                     const std::string &name);
  /// The manager's order; ZbException 20019 for a null operand.
  static bool Less(const ZenBreakpoint *a, const ZenBreakpoint *b);

protected:
  ZenBreakpoint() = default;
  /// Stores the flag; true when it changed.
  bool ExchangeEnabled(bool on) { return m_enabled.exchange(on) != on; }

private:
  // Read by interpreter threads before each line.
  std::atomic<bool> m_enabled{false};
  ZbPublisher m_publisher;
};

#endif
