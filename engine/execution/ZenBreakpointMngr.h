//===- ZenBreakpointMngr.h - Every registered breakpoint --------*- C++ -*-===//
//
// The process-wide list of the breakpoints of the loaded programs, in the
// order of their keys, from which the breakpoint view and its commands read.
// Breakpoints belong to their lines and variables; the manager deletes them
// only when cleared or destroyed. Interpreter threads never consult it: they
// read the breakpoint of a line or variable directly.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENBREAKPOINTMNGR_H
#define ZENGINE_EXECUTION_ZENBREAKPOINTMNGR_H

#include "execution/ZenBreakpoint.h"
#include "execution/ZenMarkSet.h"

#include <vector>

class ZenBreakpointMngr {
public:
  /// Kinds of the ZbObjChangeContext<ZenBreakpoint> notices.
  enum ChangeKind : int {
    BreakpointAdded = 1001,
    BreakpointRemoved = 1002,
    BreakpointsCleared = 1003, ///< names no breakpoint
    BreakpointEnabledChanged = 1004,
  };

  /// The manager, created first when there is none.
  static ZenBreakpointMngr *Instance();
  static void CreateInstance();
  /// The manager or null; never creates it.
  static ZenBreakpointMngr *Existing();
  /// Ends the manager (engine shutdown); its breakpoints go with it.
  static void DeleteInstance();

  ZenBreakpointMngr(const ZenBreakpointMngr &) = delete;
  ZenBreakpointMngr &operator=(const ZenBreakpointMngr &) = delete;

  /// Takes `breakpoint` out when held, then stores it unless a breakpoint
  /// with an equal key is held; true when stored.
  bool Add(ZenBreakpoint *breakpoint);
  bool Remove(ZenBreakpoint *breakpoint);
  bool Contains(const ZenBreakpoint *breakpoint) const;
  /// Deletes every registered breakpoint.
  void ClearAll();
  /// Publishes 1004 when the set holds `breakpoint`.
  void NotifyEnabledChanged(ZenBreakpoint *breakpoint);

  /// The breakpoints in order.
  std::vector<ZenBreakpoint *> GetBreakpoints() const { return m_set.GetAll(); }
  /// The breakpoints of one procedure (null: of none), in order.
  std::vector<ZenBreakpoint *> GetBreakpoints(const ZenProcedure *procedure) const;
  size_t GetCount() const { return m_set.GetCount(); }
  ZbPublisher &GetPublisher() { return m_set.GetPublisher(); }

private:
  ZenBreakpointMngr();
  ~ZenBreakpointMngr();

  ZenMarkSet<ZenBreakpoint> m_set;
};

#endif
