//===- ZenEngineHandleBase.h - Handles the engine lends to values -*- C++ -*-===//
//
// An engine handle (for example the thread handle of a par_start thread) is
// an object the engine creates and lets program values hold. It knows which
// handle references hold it, so that its owner learns when the last one lets
// go, and so that it can tell every holder when it goes away first.
//
// A reference registers once per place that holds the handle; the handle
// counts these per reference, so re-targeting a place to the handle it
// already holds, or dropping one of several places, never makes the handle
// look unreferenced in between.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENENGINEHANDLEBASE_H
#define ZENGINE_EXECUTION_ZENENGINEHANDLEBASE_H

#include "utilities/ZenTuple.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

class ZenEngineHandleRef;

class ZenEngineHandleBase {
public:
  /// A handle whose value is the single integer `id`.
  explicit ZenEngineHandleBase(Zlong id);
  /// Detaches every reference first: holders read the handle as gone. A
  /// derived class calls DetachAllReferences in its own destructor, since
  /// holders may call its virtual operations until they are detached.
  virtual ~ZenEngineHandleBase();

  ZenEngineHandleBase(const ZenEngineHandleBase &) = delete;
  ZenEngineHandleBase &operator=(const ZenEngineHandleBase &) = delete;

  virtual bool IsSameHandle(const ZenEngineHandleBase *other) const;
  virtual const ZenTuple *GetTuple() const;
  virtual bool IsValid() const;
  /// The value as an integer; -1 unless the value is exactly one integer.
  virtual Zlong GetId() const;
  /// Runs when the last reference unregistered, with the registry locked.
  virtual void OnLastReferenceReleased();
  virtual bool IsReferenced() const;
  /// Number of distinct references holding the handle (may be stale).
  virtual int64_t GetReferenceCount() const;

  void RegisterReference(ZenEngineHandleRef *owner);
  void UnregisterReference(ZenEngineHandleRef *owner);
  /// Tells every holder that the handle is gone and empties the registry.
  /// The handle object itself stays.
  void DetachAllReferences();

protected:
  ZenTuple valueTuple;

private:
  // Reference -> number of places in it that hold this handle.
  std::map<ZenEngineHandleRef *, int64_t> references;
  std::atomic<int64_t> referenceCount{0};
  mutable std::recursive_mutex referencesLock;
};

#endif
