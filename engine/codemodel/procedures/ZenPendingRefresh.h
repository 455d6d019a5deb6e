//===- ZenPendingRefresh.h - Work put off while procedures run --*- C++ -*-===//
//
// An edit or removal of a procedure whose call executes on another thread
// leaves part of its work for later (reordering and dropping variables,
// releasing call frames, deleting the removed procedure): the procedure
// waits in this process-wide set until the last running execution instance
// ends its run and flushes the set. The set is made on first use and lives
// until the process ends; it owns none of the procedures.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPENDINGREFRESH_H
#define ZENGINE_CODEMODEL_ZENPENDINGREFRESH_H

#include <cstddef>
#include <mutex>
#include <set>

class ZenProcedure;

class ZenPendingRefreshSet {
public:
  /// The set; null while nothing was ever added.
  static ZenPendingRefreshSet *Instance();
  /// The set, made when missing.
  static ZenPendingRefreshSet &GetOrCreate();

  /// Nothing for null or a procedure already present.
  void Add(ZenProcedure *procedure);
  bool Contains(const ZenProcedure *procedure) const;
  /// Forgets a procedure that goes away before a flush.
  void Remove(const ZenProcedure *procedure);
  size_t GetSize() const;
  /// Empties the set and hands over what it held, in address order.
  std::set<ZenProcedure *> TakeAll();

private:
  ZenPendingRefreshSet() = default;

  // Frames are released under their procedure's lock only, so adding and
  // the flush's swap need a lock of their own.
  mutable std::mutex m_lock;
  std::set<ZenProcedure *> m_procedures;
};

/// Under the program-edit mutex, applies the pending refresh of every
/// procedure that `set` holds now; procedures entered meanwhile wait for
/// the next flush. Null does nothing.
void ZenFlushPendingRefresh(ZenPendingRefreshSet *set);

#endif
