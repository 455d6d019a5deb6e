//===- ZenLineBreakpoint.h - A breakpoint on a program line -----*- C++ -*-===//
//
// Owned by its line, which points back to it. It is registered with the
// breakpoint manager while the line belongs to a procedure. Execution stops
// before the line while the breakpoint is enabled.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENLINEBREAKPOINT_H
#define ZENGINE_EXECUTION_ZENLINEBREAKPOINT_H

#include "execution/ZenBreakpoint.h"

class ZenLineBreakpoint : public ZenBreakpoint {
public:
  /// Attaches itself to `line`; enabled, or as `pattern` when given.
  ZenLineBreakpoint(ZenProcLine *line, const ZenBreakpoint *pattern);
  /// Leaves the manager and makes the line forget it.
  ~ZenLineBreakpoint() override;

  bool IsLineBreakpoint() const override { return true; }
  void SetEnabled(bool on) override;
  /// Enabled and the line is valid.
  bool IsActive() const override;
  bool IsAccessible() const override;
  void Suspend() override {}
  void Resume() override {}
  ZenProcedure *GetProcedure() const override;
  int32_t GetLineIndex() const override;
  ZenProcLine *GetLine() const override { return m_line; }

private:
  /// Tells the procedure's compiled form whether a breakpoint now blocks it.
  void InformCompiledForm(bool on) const;

  ZenProcLine *m_line;
};

#endif
