//===- ZenDataObject.h - Payloads of value containers -----------*- C++ -*-===//
//
// One reference-counted class per kind of value. A data object is only ever
// changed while a single container holds it, under that container's lock;
// containers that find it shared replace it first. Data objects never report
// a type conflict: they answer Matches and IsDefinedAs and the container
// decides.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENDATAOBJECT_H
#define ZENGINE_UTILITIES_ZENDATAOBJECT_H

#include "execution/ZenEngineHandleRef.h"
#include "infra/ZbShared.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/values/ZenVarType.h"
#include "utilities/ZenZobject.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ZenValueContainer::DataObject : public ZbShared {
public:
  DataObject(int32_t kind, int32_t dimension) : kind(kind), dimension(dimension) {}
  ~DataObject() override = default;

  /// A copy that no container holds yet.
  virtual DataObject *Clone() const = 0;
  virtual bool IsEqual(const DataObject *other) const;
  virtual void Clear(bool emptyObject);
  virtual bool IsControl() const;
  // Kind tests without dynamic_cast, which costs a type-name compare across
  // libraries on every value read.
  virtual const CtrlDataObject *AsControl() const { return nullptr; }
  virtual const IconicDataObject *AsIconic() const { return nullptr; }
  virtual bool IsVector() const { return false; }
  virtual bool Matches(const ZenVarType &type) const;
  /// Tuple elements, handles, objects or vector elements.
  virtual int64_t Length() const;
  virtual bool IsDefinedAs(const ZenVarType &type) const;
  virtual std::string ToString(const ZenValueTextFormat &format) const;

  ZenVarType GetType() const { return ZenVarType(kind, dimension); }

  // Every expression result and assignment makes one: a few freed blocks of
  // each small size are kept per thread and reused, so that stepping through
  // a loop allocates nothing.
  static void *operator new(std::size_t size);
  static void operator delete(void *block, std::size_t size) noexcept;

  int32_t kind;
  int32_t dimension;
};

/// The undefined value: equal to nothing, shown as "?".
class ZenValueContainer::DummyDataObject : public DataObject {
public:
  DummyDataObject() : DataObject(ZenVarType::KindUndefined, ZenVarType::DimAny) {}
  DataObject *Clone() const override { return new DummyDataObject; }
};

class ZenValueContainer::IconicDataObject : public DataObject {
public:
  /// Holds a new empty object.
  IconicDataObject();
  explicit IconicDataObject(const ZenZobject &source);

  DataObject *Clone() const override;
  const IconicDataObject *AsIconic() const override { return this; }
  bool IsEqual(const DataObject *other) const override;
  void Clear(bool emptyObject) override;
  int64_t Length() const override;
  bool IsDefinedAs(const ZenVarType &type) const override;

  ZenZobject object;
};

/// Tuple and handle values: both compare and show by their tuples.
class ZenValueContainer::CtrlDataObject : public DataObject {
public:
  using DataObject::DataObject;

  bool IsEqual(const DataObject *other) const override;
  bool IsControl() const override { return true; }
  const CtrlDataObject *AsControl() const override { return this; }

  virtual void Resize(int64_t n) = 0;
  virtual const ZenTuple &GetTuple() const = 0;
  /// `out` receives a {kind, 1} vector whose elements hold consecutive
  /// chunks of `chunkLength` elements; `out` changes in one step.
  virtual void ConvertToVector(int64_t chunkLength, ZenValueContainer &out) const = 0;

protected:
  /// Raises 21064 for a chunk length below 1.
  static void CheckChunkLength(int64_t chunkLength);
  /// Number of chunks of `chunkLength` for `length` elements.
  static int64_t ChunkCount(int64_t length, int64_t chunkLength);
};

class ZenValueContainer::GenTupleDataObject : public CtrlDataObject {
public:
  GenTupleDataObject() : CtrlDataObject(ZenVarType::KindTuple, 0) {}

  DataObject *Clone() const override;
  void Clear(bool emptyObject) override;
  int64_t Length() const override { return tuple.Length(); }
  bool IsDefinedAs(const ZenVarType &type) const override { return Matches(type); }
  std::string ToString(const ZenValueTextFormat &format) const override;
  void Resize(int64_t n) override { tuple.Resize(n); }
  const ZenTuple &GetTuple() const override { return tuple; }
  void ConvertToVector(int64_t chunkLength, ZenValueContainer &out) const override;

  ZenTuple tuple;
};

class ZenValueContainer::HandleDataObject : public CtrlDataObject {
public:
  HandleDataObject() : CtrlDataObject(ZenVarType::KindHandle, 0) {}

  DataObject *Clone() const override;
  void Clear(bool emptyObject) override;
  int64_t Length() const override { return reference.Count(); }
  bool IsDefinedAs(const ZenVarType &type) const override;
  std::string ToString(const ZenValueTextFormat &format) const override;
  void Resize(int64_t n) override { reference.Resize(n); }
  const ZenTuple &GetTuple() const override { return reference.GetTuple(); }
  void ConvertToVector(int64_t chunkLength, ZenValueContainer &out) const override;

  ZenEngineHandleRef reference;
};

#endif
