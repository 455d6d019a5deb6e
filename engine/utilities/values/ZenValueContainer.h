//===- ZenValueContainer.h - One value of the language ----------*- C++ -*-===//
//
// A container holds one value (control tuple, handle value, iconic object,
// vector of values or the undefined value) in a reference-counted data
// object that copies share. A shared data object is never changed: a writer
// first replaces it by a new one or by its clone, so a copy is a snapshot
// that stays consistent while the source goes on changing.
//
// Every container has a recursive lock: its own, or the one of the object
// that owns it (a variable instance's value shares the instance's lock, so
// that work under the instance's lock does not lock again). Operations on
// two containers never hold both locks: they snapshot the source under its
// lock (sharing its data object), release it, and only then lock the
// target. Copies in opposite directions on two threads therefore cannot
// deadlock. A thread's own temporaries (ZenLocalValueContainer) are never
// seen by another thread and skip their lock.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENVALUECONTAINER_H
#define ZENGINE_UTILITIES_ZENVALUECONTAINER_H

#include "execution/ZenEngineHandleRef.h"
#include "infra/ZbList.h"
#include "infra/ZbSimpleArray.h"
#include "infra/ZbSmartPtr.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenScalar.h"
#include "utilities/values/ZenVarType.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <mutex>
#include <string>
#include <vector>

class ZenZobject;
class ZenEngineHandleBase;
class ZenLocalValueContainer;
class ZenValueContainer;

/// Texts and limits of a value's display text. The defaults are those of
/// the variable window.
struct ZenValueTextFormat {
  unsigned flags = 1;            ///< ZenTuple text flags (bit 0: UTF-8)
  bool alwaysBrackets = false;   ///< one-element tuples with brackets too
  int64_t maxVectorElements = 0; ///< per nesting level; 0 or less: all
  int64_t maxTupleElements = 0;  ///< per tuple; 0: all
  const char *tupleOpen = "[";
  const char *tupleSeparator = ", ";
  const char *tupleClose = "]";
  const char *vectorOpen = "{ ";
  const char *vectorSeparator = ", ";
  const char *vectorClose = " }";
  const char *indent = "";
  int32_t indentLevel = 0;
  char quoteChar = '\'';
  bool withHandleType = false;
  int32_t maxStringLength = 0; ///< a string shown on its own; 0: all
};

/// Containers that were inputs of an operation.
using ZenValueContainerList = std::vector<const ZenValueContainer *>;
/// Plain values of a nested vector, depth first.
using ZenLeafList = ZbList<ZenLocalValueContainer>;

class ZenValueContainer {
public:
  class DataObject;
  class DummyDataObject;
  class IconicDataObject;
  class VectorDataObject;
  class CtrlDataObject;
  class GenTupleDataObject;
  class HandleDataObject;

  using ElementVector = std::vector<ZenValueContainer>;

  /// An empty value of `type`; `assigned` is set.
  explicit ZenValueContainer(const ZenVarType &type = ZenVarType());
  /// An empty value of `type` guarded by `ownerLock`, the lock of the object
  /// that holds this container and outlives it.
  ZenValueContainer(const ZenVarType &type, std::recursive_mutex &ownerLock);
  /// Shares the other's value, or with `emptySameType` starts an empty value
  /// of its exact type. Takes over `assigned`.
  ZenValueContainer(const ZenValueContainer &other, bool emptySameType = false);
  ZenValueContainer &operator=(const ZenValueContainer &other) {
    return Assign(other);
  }
  virtual ~ZenValueContainer();

  /// Shares the other's value and takes over `assigned`.
  ZenValueContainer &Assign(const ZenValueContainer &other);
  /// Equal `assigned` flags and equal values (an undefined value equals
  /// nothing).
  bool IsEqual(const ZenValueContainer &other) const;

  // Type and sharing.
  void EnsureType(const ZenVarType &type);
  void SetType(const ZenVarType &type);
  void SetTypeUnlocked(const ZenVarType &type);
  void MakeUnique();
  void MakeUniqueEmpty();
  void SetUndefined();
  /// Empties the value; an iconic value holds an empty object afterwards
  /// with `emptyObject`, else no object.
  void Clear(bool emptyObject);

  // Storing a whole value. A value that cannot be built leaves the old one.
  void SetBool(bool value);
  void SetTuple(const ZenTuple &tuple);
  /// Moves the tuple's storage in; `tuple` is left empty.
  void TakeTuple(ZenTuple &tuple);
  void AssignIconic(const ZenZobject &object);
  void CopyIconic(Zobject object);
  /// Takes over the library object; the caller gives up its ownership.
  void SetIconic(Zobject object);
  void SetHandle(ZenEngineHandleBase *handle);
  /// A tuple of handles with one engine handle (or null) per element.
  void SetHandleTuple(ZenTuple &&tuple,
                      const ZenEngineHandleRef::HandleList &handles);
  /// Moves the tuple out (anything else gives an empty tuple); the value is
  /// left an empty tuple.
  ZenTuple &ExtractTuple(ZenTuple &out);

  // Access. References stay valid while the caller holds the lock or owns
  // the container; the write accessors are copy-on-write.
  virtual ZenTuple &GetTupleForWrite();
  virtual ZenZobject &GetIconicForWrite();
  virtual const ZenTuple &GetTuple() const;
  virtual const ZenZobject &GetIconic() const;
  virtual const ElementVector &GetVector() const;
  /// The elements, not copied: call MakeUnique before changing them.
  virtual ElementVector &GetVectorForWrite();
  virtual ElementVector &GetVectorForWrite(const ZenVarType &vectorType);

  const ZenTuple &GetTupleUnlocked() const;
  const ZenZobject &GetIconicUnlocked() const;
  const ElementVector &GetVectorUnlocked() const;
  /// Copies the tuple of a control value; false for other values.
  bool GetTuple(ZenTuple &out) const;
  /// The one integer or real of a tuple value of one element; false for
  /// any other value. The caller holds the lock.
  bool PeekScalarUnlocked(ZenScalar &out) const;
  /// Makes the value the tuple of `scalar`, overwriting the element in
  /// place when the value is an unshared tuple of one element of that
  /// type. The caller holds the lock.
  void StoreScalarUnlocked(const ZenScalar &scalar);
  /// Copies the object of an iconic value; false for other values.
  bool GetIconic(ZenZobject &out) const;
  /// Whether the value holds exactly the library object that `object` holds.
  bool HoldsObject(const ZenZobject &object) const;
  ZenVarType GetTypeDescr() const;
  std::string &ToString(std::string &out, const ZenValueTextFormat &format) const;
  std::string &ToString(std::string &out, unsigned flags, bool alwaysBrackets,
                        int64_t maxVectorElements, int64_t maxTupleElements,
                        const char *tupleOpen, const char *tupleSeparator,
                        const char *tupleClose, const char *vectorOpen,
                        const char *vectorSeparator, const char *vectorClose,
                        const char *indent, int32_t indentLevel, char quoteChar,
                        bool withHandleType, int32_t maxStringLength) const;

  // Compound operations.
  /// Tuple[Index] := Value on this value; `values` has one element or at
  /// least as many as `indices`.
  void SetElements(const ZenTuple &indices, const ZenValueContainer &values);
  /// Moves `result` in (left empty); true when the value became a handle
  /// value that refers to engine handles of the inputs.
  bool TakeTupleWithHandleRefs(ZenTuple &result, const ZenValueContainerList &inputs);
  /// `out` gets the elements of all plain values of this vector in one tuple.
  void ConvertVectorToTuple(ZenValueContainer &out) const;
  /// `out` gets this control value split into a vector of chunks.
  void ConvertToVector(int64_t chunkLength, ZenValueContainer &out) const;
  /// A vector value gets at least `n` elements of its element type.
  void EnsureVectorLength(int64_t n);

  /// Appends the plain values under `container` to `leaves`; returns the
  /// number of their tuple elements.
  static int64_t CollectLeaves(const ZenValueContainer &container,
                               ZenLeafList &leaves, bool lock);
  /// Stores `tuple` into `out` as a handle value whose engine handles come
  /// from the handle values among `leaves`.
  static void SetHandleTupleFromLeaves(ZenValueContainer &out, ZenTuple &tuple,
                                       const ZenLeafList &leaves);

  /// 2 when a value of `kind` suits `expected`, else the library error 2461
  /// (iconic expected) or 2460 (control expected).
  static int CheckKind(const ZenVarType &expected, int32_t kind);
  /// A new empty data object for `type`, not yet referenced.
  static DataObject *CreateDataObject(ZenVarType type);

  static const ZenTuple SharedEmptyTuple;
  static const ZenZobject SharedEmptyIconic; ///< no object, deep-copy flag set
  static const ElementVector SharedEmptyVector;

  /// Holds a container's lock for a scope; nothing for a thread's own
  /// temporary.
  class ScopedLock {
  public:
    explicit ScopedLock(const ZenValueContainer &container)
        : held(container.threadConfined ? nullptr : &container.lock) {
      if (held)
        held->lock();
    }
    ~ScopedLock() {
      if (held)
        held->unlock();
    }
    ScopedLock(const ScopedLock &) = delete;
    ScopedLock &operator=(const ScopedLock &) = delete;

  private:
    std::recursive_mutex *held;
  };

  std::recursive_mutex &GetLock() const { return lock; }
  /// True for a thread's own temporary, whose operations take no lock.
  bool IsThreadConfined() const { return threadConfined; }
  /// The data object (for inspection under the lock).
  const DataObject &GetDataObject() const { return *data; }

  bool assigned = true;

protected:
  /// Whether `type` fits the data object (a plain type never takes a vector).
  bool Fits(const ZenVarType &type) const;
  bool IsUnshared() const;
  /// Installs `next` under the lock; the old value goes to its other holders.
  void Install(DataObject *next);
  /// The replacement rule: the data object to overwrite with a whole value
  /// of `type` (kept when unshared and fitting, else a new empty one).
  DataObject &ReplaceFor(const ZenVarType &type);
  void ThrowIfNotControl(int32_t kind) const;
  /// The elements of a vector value; 21900 for any other value.
  ElementVector &VectorElements();

  ZbSmartPtr<DataObject> data;

private:
  mutable std::recursive_mutex ownLock;

protected:
  std::recursive_mutex &lock{ownLock}; // ownLock or the owner's
  bool threadConfined = false;

private:
  /// Shares the data object and `assigned` under the lock.
  ZbSmartPtr<DataObject> Snapshot(bool *wasAssigned) const;
};

/// The container for temporaries of one thread. Reading a value that is not
/// a control value as a tuple is an error (21012 with 2460) here.
class ZenLocalValueContainer : public ZenValueContainer {
public:
  explicit ZenLocalValueContainer(const ZenVarType &type = ZenVarType())
      : ZenValueContainer(type) {
    threadConfined = true;
  }
  ZenLocalValueContainer(const ZenValueContainer &other, bool emptySameType = false)
      : ZenValueContainer(other, emptySameType) {
    threadConfined = true;
  }
  ZenLocalValueContainer(const ZenLocalValueContainer &other)
      : ZenValueContainer(other) {
    threadConfined = true;
  }
  ZenLocalValueContainer &operator=(const ZenValueContainer &other) {
    Assign(other);
    return *this;
  }
  ZenLocalValueContainer &operator=(const ZenLocalValueContainer &other) {
    Assign(other);
    return *this;
  }
  ~ZenLocalValueContainer() override;

  const ZenTuple &GetTuple() const override;
  const ZenZobject &GetIconic() const override;
  const ElementVector &GetVector() const override;
  ElementVector &GetVectorForWrite() override;
  ElementVector &GetVectorForWrite(const ZenVarType &vectorType) override;
  using ZenValueContainer::GetIconic;
  using ZenValueContainer::GetTuple;
};

/// Parameter values of one call: an array of local containers. It either
/// borrows an element block or owns the one Resize creates.
class ZenLocalValueContainerArray {
public:
  ZenLocalValueContainerArray() = default;
  ZenLocalValueContainerArray(ZenLocalValueContainer *elements, int64_t count)
      : elements(elements), count(count) {}
  explicit ZenLocalValueContainerArray(int64_t n) { Resize(n); }
  ZenLocalValueContainerArray(const ZenLocalValueContainerArray &) = delete;
  ZenLocalValueContainerArray &
  operator=(const ZenLocalValueContainerArray &) = delete;
  virtual ~ZenLocalValueContainerArray() { DestroyInline(); }

  /// Up to this many elements live inside the array itself: the arguments
  /// of most calls, which every executed call line builds.
  static constexpr int64_t kInline = 4;

  /// Discards all elements and creates `n` fresh empty containers.
  virtual void Resize(int64_t n) {
    DestroyInline();
    if (n > 0 && n <= kInline) {
      owned.Reset(0);
      auto *first = reinterpret_cast<ZenLocalValueContainer *>(inlineStore);
      for (; inlineCount < n; ++inlineCount)
        new (first + inlineCount) ZenLocalValueContainer();
      elements = first;
      count = n;
      return;
    }
    owned.Reset(n);
    elements = owned.Data();
    count = owned.Count();
  }
  ZenLocalValueContainer &operator[](int64_t i) { return elements[i]; }
  const ZenLocalValueContainer &operator[](int64_t i) const {
    return elements[i];
  }

  /// Appends every element that holds a plain handle value, in order.
  void CollectHandleContainers(ZenValueContainerList &inputs) const;

  ZenLocalValueContainer *elements = nullptr;
  int64_t count = 0;

private:
  void DestroyInline() {
    auto *first = reinterpret_cast<ZenLocalValueContainer *>(inlineStore);
    while (inlineCount > 0)
      first[--inlineCount].~ZenLocalValueContainer();
    if (elements == first) {
      elements = nullptr;
      count = 0;
    }
  }

  ZbSimpleArray<ZenLocalValueContainer> owned;
  alignas(ZenLocalValueContainer) unsigned char inlineStore[kInline * sizeof(ZenLocalValueContainer)];
  int64_t inlineCount = 0;
};

/// Iconic inputs of a library call: the containers plus the object key each
/// one holds. Keys are not initialised by Resize.
class ZenLocalValueContainerZobjectArray : public ZenLocalValueContainerArray {
public:
  ZenLocalValueContainerZobjectArray() = default;
  explicit ZenLocalValueContainerZobjectArray(int64_t n) { Resize(n); }
  void Resize(int64_t n) override {
    ZenLocalValueContainerArray::Resize(n);
    keys.reset(count > kInline ? new Zobject[count] : nullptr);
  }
  Zobject *Keys() { return count > kInline ? keys.get() : count > 0 ? inlineKeys : nullptr; }

private:
  std::unique_ptr<Zobject[]> keys;
  Zobject inlineKeys[kInline];
};

/// Control inputs of a library call: the containers plus a shallow copy of
/// each container's tuple record, valid while the container lives (the
/// records own nothing). Records are not initialised by Resize.
class ZenLocalValueContainerZtupleArray : public ZenLocalValueContainerArray {
public:
  ZenLocalValueContainerZtupleArray() = default;
  explicit ZenLocalValueContainerZtupleArray(int64_t n) { Resize(n); }
  void Resize(int64_t n) override {
    ZenLocalValueContainerArray::Resize(n);
    tuples.reset(count > kInline ? new Zctuple[count] : nullptr);
  }
  Zctuple *Tuples() { return count > kInline ? tuples.get() : count > 0 ? inlineTuples : nullptr; }
  /// Points record `i` at container i's current tuple (a control value).
  void ShareTuple(int64_t i) {
    Zctuple *records = Tuples();
    std::memcpy(static_cast<void *>(&records[i]), &elements[i].GetTuple(),
                sizeof(Zctuple));
    if (records[i].capacity == 0)
      records[i].elem = &records[i]; // an inline value lives in the record
  }

private:
  std::unique_ptr<Zctuple[]> tuples;
  Zctuple inlineTuples[kInline];
};

/// Holds a container's lock while code works on its value.
class ZenValueContainerLocker {
public:
  ZenValueContainerLocker() = default;
  explicit ZenValueContainerLocker(ZenValueContainer *container) { Set(container); }
  ~ZenValueContainerLocker() { Set(nullptr); }
  ZenValueContainerLocker(const ZenValueContainerLocker &) = delete;
  ZenValueContainerLocker &operator=(const ZenValueContainerLocker &) = delete;

  /// Leaves the lock held and takes `next`'s (null: none).
  void Set(ZenValueContainer *next);
  bool HasContainer() const { return container != nullptr; }

  // Each raises ZbException 20019 "empty value container" without one.
  ZenValueContainer &GetContainer() const;
  ZenTuple &GetTupleForWrite() const;
  ZenZobject &GetIconicForWrite() const;
  ZenValueContainer::ElementVector &GetVectorForWrite(const ZenVarType &vectorType) const;
  ZenValueContainer::ElementVector &GetVectorForWrite() const;

private:
  std::recursive_mutex *lock = nullptr;
  ZenValueContainer *container = nullptr;
};

#endif
