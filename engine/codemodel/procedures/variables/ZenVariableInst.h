//===- ZenVariableInst.h - The value of a variable in one call --*- C++ -*-===//
//
// A value container with the bookkeeping the execution engine, the variable
// window and the debugger need around it: whether the value counts as
// defined, its semantic type, whether it changed since the user interface
// last looked, and a display text the variable window caches.
//
// The instance and its value container share one lock, so that reading
// the value under the instance's lock takes no second one. Changes are
// published (kind -96 through the variable) after the lock is released.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENVARIABLEINST_H
#define ZENGINE_CODEMODEL_ZENVARIABLEINST_H

#include "infra/notify/ZbPublisher.h"
#include "utilities/values/ZenValueContainer.h"

#include <zarvik/ztypes.h>

#include <cstdint>
#include <mutex>
#include <string>

class ZenVariable;
class ZenProcCall;
class CriticalSectionLocker;

class ZenVariableInst {
public:
  /// The value starts as the empty value of the variable's effective type.
  ZenVariableInst(ZenVariable *variable, uint64_t index);
  virtual ~ZenVariableInst();
  ZenVariableInst(const ZenVariableInst &) = delete;
  ZenVariableInst &operator=(const ZenVariableInst &) = delete;

  ZenVariable *GetVariable() const { return variable; }
  uint64_t GetIndex() const { return index; }
  const std::string &GetDebugId() const { return debugId; }
  /// The value; writers that change it directly call MarkChanged after.
  ZenValueContainer &GetValue() { return value; }
  const ZenValueContainer &GetValue() const { return value; }
  std::recursive_mutex &GetLock() const { return lock; }

  // Queries.
  bool IsControl() const;
  bool Matches(const ZenVarType &requested) const;
  /// Set and holding a value of the variable's current type.
  bool IsDefined() const;
  /// Copies the control tuple; false for other values.
  bool GetTuple(ZenTuple &out) const;
  int32_t GetSemTypeId(bool keepCached);
  void GetSemTypeName(std::string &out);
  int32_t UpdateSemType(int32_t offeredId, bool keepCached);
  bool IsChanged() const;
  void SetChanged(bool changed);
  bool IsCachedTextValid() const;
  /// The cached display text; meaningful while IsCachedTextValid.
  std::string GetCachedText() const;
  void SetCachedText(const std::string &text);

  // Setters.
  void SetValue(const ZenValueContainer &source, int32_t semTypeId, bool notify);
  void SetValue(const ZenTuple &tuple, int32_t semTypeId);
  void SetValue(const ZenTuple &tuple);
  /// Stores a copy of `object`; an unchanged object changes nothing.
  void SetIconic(Zobject object, int32_t semTypeId);
  /// Stores `element` at a path of indices inside nested vectors, growing
  /// them as needed.
  void SetVectorElement(const ZenTuple &indices, const ZenValueContainer &element,
                        int32_t semTypeId, bool notify);
  void CopyFrom(const ZenVariableInst *other, int32_t semTypeId, bool notify);
  /// state 1: defined, 0: undefined, -1: `defined` unchanged.
  void MarkChanged(int state, int32_t semTypeId, bool notify);
  void Clear(bool notify);
  void ResetToType(bool notify);
  void AdaptToType();
  void NotifyChanged();

  // One-element numbers, for the interpreter's short way (ZenScalar.h).
  /// The defined value as one integer or real and, when asked, the cached
  /// semantic type; false for any other value.
  bool ReadScalar(ZenScalar &out, int32_t *semTypeOut) const;
  /// Stores the number as MarkChanged(1, semTypeId, false) after a store
  /// would; the caller publishes.
  void StoreScalar(const ZenScalar &scalar, int32_t semTypeId);

  // Watching for a variable breakpoint.
  bool SnapshotForBreakpoint(ZenValueContainer &out) const;
  void CheckBreakpoint(ZenProcCall *call, const ZenValueContainer &old);
  void CheckBreakpoint(ZenProcCall *call, const ZenValueContainer &old, bool force);
  /// For a global vector: `locker` holds this instance's lock instead of
  /// what it held, so a read-modify-write of the vector is one step.
  void LockIfGlobalVector(CriticalSectionLocker &locker);

  /// Announces the instance's end; for ZbAutoRefPtr<ZenVariableInst>.
  ZbPublisher &GetPublisher() { return lifetimePublisher; }

private:
  /// The semantic-type id the held object offers, -1 without one.
  int32_t OfferedSemTypeId();
  /// Flags after a value replacement; under `lock`.
  void MarkReplaced(int32_t semTypeId);
  void Publish(bool notify);

  ZbPublisher lifetimePublisher;
  std::string debugId;
  ZenVariable *variable;
  uint64_t index;
  int32_t semTypeId = -1;
  // Before the value, which shares it.
  mutable std::recursive_mutex lock;
  ZenValueContainer value;
  bool semTypeDirty = false;
  bool defined = false;
  bool changed = false;
  bool cachedTextValid = false;
  std::string cachedText;
};

#endif
