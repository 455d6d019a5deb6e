//===- ZenEngineHandleRef.h - Payload of handle values ----------*- C++ -*-===//
//
// A handle value holds a tuple of handles and, for each element that stands
// for an engine handle, a registered reference to that handle object. A
// value that is exactly one engine handle keeps SingleData (its tuple is the
// handle's own); any other value keeps MultiData, a tuple with one item slot
// per element.
//
// Lock order: the reference's lock, then its data's lock (a MultiData's,
// then an item's), then the handle's registry lock. A handle that goes away
// takes its registry lock first and only tries the references' locks, so the
// two orders never wait on each other.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENENGINEHANDLEREF_H
#define ZENGINE_EXECUTION_ZENENGINEHANDLEREF_H

#include "utilities/ZenTuple.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class ZenEngineHandleBase;

class ZenEngineHandleRef {
public:
  /// One entry per tuple element: the engine handle behind it, or null.
  using HandleList = std::vector<ZenEngineHandleBase *>;

  class Data {
  public:
    explicit Data(ZenEngineHandleRef *owner) : owner(owner) {}
    virtual ~Data() = default;
    Data(const Data &) = delete;
    Data &operator=(const Data &) = delete;

    virtual Data *Clone(ZenEngineHandleRef *newOwner) const = 0;
    virtual int64_t Count() const = 0;
    virtual const ZenTuple &GetTuple() const = 0;
    virtual bool IsValid() const = 0;
    /// The handle is going away; called with the owner's lock held.
    virtual void OnHandleDestroyed(ZenEngineHandleBase *handle) = 0;
    virtual void CollectHandles(HandleList &list) const = 0;
    virtual ZenEngineHandleBase *FindHandle(Zlong id) const = 0;
    virtual ZenEngineHandleBase *GetHandleAt(int64_t index) const = 0;

    ZenEngineHandleRef *owner;
  };

  class SingleData : public Data {
  public:
    /// Registers `owner` with `handle` (when set).
    SingleData(ZenEngineHandleRef *owner, ZenEngineHandleBase *handle);
    /// Unregisters `owner` from the handle, unless the handle is gone.
    ~SingleData() override;

    Data *Clone(ZenEngineHandleRef *newOwner) const override;
    int64_t Count() const override { return 1; }
    const ZenTuple &GetTuple() const override;
    bool IsValid() const override;
    void OnHandleDestroyed(ZenEngineHandleBase *gone) override;
    void CollectHandles(HandleList &list) const override;
    ZenEngineHandleBase *FindHandle(Zlong id) const override;
    ZenEngineHandleBase *GetHandleAt(int64_t index) const override;

    /// Points at `target` instead. The new handle is registered before the
    /// old one is released, so keeping the same handle keeps it referenced.
    void Retarget(ZenEngineHandleBase *target);

    ZenEngineHandleBase *handle; ///< null once the handle is gone
    mutable std::recursive_mutex lock;
  };

  class MultiData : public Data {
  public:
    /// Takes over the storage of `elements`; no element has an item.
    MultiData(ZenEngineHandleRef *owner, ZenTuple &&elements);
    ~MultiData() override;

    Data *Clone(ZenEngineHandleRef *newOwner) const override;
    int64_t Count() const override;
    const ZenTuple &GetTuple() const override { return tuple; }
    bool IsValid() const override { return true; }
    void OnHandleDestroyed(ZenEngineHandleBase *gone) override;
    void CollectHandles(HandleList &list) const override;
    ZenEngineHandleBase *FindHandle(Zlong id) const override;
    ZenEngineHandleBase *GetHandleAt(int64_t index) const override;

    /// Writes element `index` (growing the tuple) and gives it `target`'s
    /// item, or none. Raises 21012 "FF_set_cpar err=%d" and keeps the
    /// element as it was when the library refuses the value.
    void SetElement(int64_t index, const Zcpar &value,
                    ZenEngineHandleBase *target);
    /// Writes `values` at the non-negative `indices`, all or nothing; an
    /// element written gets the handle given for its value, or none.
    void SetElements(const ZenTuple &indices, const ZenTuple &values,
                     const HandleList *handles);
    /// Grows or shrinks tuple and item slots together.
    void Resize(int64_t n);
    /// Makes slot `index` hold `target` (null: no item).
    void SetItem(int64_t index, ZenEngineHandleBase *target);

    ZenTuple tuple;
    std::vector<std::unique_ptr<SingleData>> items;
    mutable std::recursive_mutex lock;
  };

  ZenEngineHandleRef() = default;
  /// A copy refers to the same handles and registers with each of them.
  ZenEngineHandleRef(const ZenEngineHandleRef &other);
  ZenEngineHandleRef &operator=(const ZenEngineHandleRef &) = delete;
  virtual ~ZenEngineHandleRef();

  int64_t Count() const;
  /// The value's tuple; the shared gone-tuple [-1] when empty.
  const ZenTuple &GetTuple() const;
  bool IsValid() const;
  void SetHandle(ZenEngineHandleBase *handle);
  /// Takes over `elements`; no element stands for an engine handle.
  void SetTuple(ZenTuple &&elements);
  /// Takes over `elements` with one handle entry per element (null: none).
  void Assign(ZenTuple &&elements, const HandleList &handles);
  /// Indexed assignment: negative indices are skipped, one value serves
  /// every index, the value grows to the largest index + 1. The elements
  /// written lose their engine handles.
  void SetElements(const ZenTuple &indices, const ZenTuple &values);
  /// The same; each written element takes the handle of its value.
  void SetElements(const ZenTuple &indices, const ZenTuple &values,
                   const HandleList &handles);
  void Resize(int64_t n);
  void Clear();
  void CollectHandles(HandleList &list) const;
  ZenEngineHandleBase *FindHandle(Zlong id) const;

  /// The tuple [-1] of an empty reference and of a handle that is gone.
  static const ZenTuple &GoneTuple();

private:
  friend class ZenEngineHandleBase;

  /// Installs `next` and deletes the old data after it, so that handles
  /// both hold stay registered throughout.
  void Replace(std::unique_ptr<Data> next);

  std::unique_ptr<Data> data;
  mutable std::recursive_mutex lock;
};

#endif
