//===- ZenDataObject.cpp - Payloads of value containers -------------------===//

#include "utilities/values/ZenDataObject.h"

#include "infra/ZenException.h"
#include "utilities/values/ZenVectorDataObject.h"
#include "utilities/library/ZenZarvikErrors.h"

#include <zarvik/ztuple_ops.h>

#include <memory>

using Guard = ZenValueContainer::ScopedLock;

static constexpr int ErrWrongParameterValue = 21064;

//===----------------------------------------------------------------------===//
// DataObject
//===----------------------------------------------------------------------===//

bool ZenValueContainer::DataObject::IsEqual(const DataObject *) const { return false; }

void ZenValueContainer::DataObject::Clear(bool) {}

bool ZenValueContainer::DataObject::IsControl() const { return false; }

bool ZenValueContainer::DataObject::Matches(const ZenVarType &type) const {
  return GetType().Matches(type);
}

int64_t ZenValueContainer::DataObject::Length() const { return 0; }

bool ZenValueContainer::DataObject::IsDefinedAs(const ZenVarType &) const {
  return false;
}

std::string ZenValueContainer::DataObject::ToString(const ZenValueTextFormat &) const {
  return "?";
}

//===----------------------------------------------------------------------===//
// IconicDataObject
//===----------------------------------------------------------------------===//

ZenValueContainer::IconicDataObject::IconicDataObject()
    : DataObject(ZenVarType::KindIconic, 0), object(true) {
  object.EnsureEmptyObject();
}

ZenValueContainer::IconicDataObject::IconicDataObject(const ZenZobject &source)
    : DataObject(ZenVarType::KindIconic, 0), object(source) {
  object.EnsureEmptyObject();
}

ZenValueContainer::DataObject *ZenValueContainer::IconicDataObject::Clone() const {
  return new IconicDataObject(object);
}

bool ZenValueContainer::IconicDataObject::IsEqual(const DataObject *other) const {
  if (other == this)
    return true;
  auto *iconic = dynamic_cast<const IconicDataObject *>(other);
  return iconic && object == iconic->object.GetKey();
}

void ZenValueContainer::IconicDataObject::Clear(bool emptyObject) {
  if (emptyObject)
    object.Clear();
  else
    object.ClearForOutput();
}

int64_t ZenValueContainer::IconicDataObject::Length() const { return object.CountObj(); }

bool ZenValueContainer::IconicDataObject::IsDefinedAs(const ZenVarType &type) const {
  return Matches(type) && object.HasKey();
}

//===----------------------------------------------------------------------===//
// CtrlDataObject
//===----------------------------------------------------------------------===//

bool ZenValueContainer::CtrlDataObject::IsEqual(const DataObject *other) const {
  auto *control = dynamic_cast<const CtrlDataObject *>(other);
  if (!control)
    return false;
  ZenTuple result;
  Zerror err = T_tuple_equal(GetTuple(), control->GetTuple(), &result);
  return err == Z_MSG_TRUE && result.Length() == 1 && result.GetL(0) != 0;
}

void ZenValueContainer::CtrlDataObject::CheckChunkLength(int64_t chunkLength) {
  if (chunkLength < 1)
    throw ZenException(__FILE__, __LINE__, ErrWrongParameterValue,
                       "chunk length %ld is below 1", static_cast<long>(chunkLength));
}

int64_t ZenValueContainer::CtrlDataObject::ChunkCount(int64_t length,
                                                      int64_t chunkLength) {
  return length / chunkLength + (length % chunkLength != 0 ? 1 : 0);
}

[[noreturn]] static void RaiseSetError(Zerror err) {
  throw ZenException(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR,
                     "FF_set_cpar err=%d", err);
}

//===----------------------------------------------------------------------===//
// GenTupleDataObject
//===----------------------------------------------------------------------===//

ZenValueContainer::DataObject *ZenValueContainer::GenTupleDataObject::Clone() const {
  std::unique_ptr<GenTupleDataObject> copy(new GenTupleDataObject);
  ZenTuple::CopyTuple(tuple, copy->tuple);
  return copy.release();
}

void ZenValueContainer::GenTupleDataObject::Clear(bool) {
  if (tuple.Length() > 0)
    F_destroy_tuple(&tuple);
}

std::string
ZenValueContainer::GenTupleDataObject::ToString(const ZenValueTextFormat &format) const {
  const unsigned flags = format.flags | ZenTuple::TextUtf8;
  std::string text;
  if (!format.alwaysBrackets && tuple.Length() == 1)
    tuple.ElementToString(text, 0, flags, format.quoteChar, format.withHandleType,
                          format.maxStringLength);
  else
    tuple.ToString(text, format.maxTupleElements, flags, format.tupleOpen,
                   format.tupleSeparator, format.tupleClose, format.quoteChar,
                   format.withHandleType);
  return text;
}

void ZenValueContainer::GenTupleDataObject::ConvertToVector(
    int64_t chunkLength, ZenValueContainer &out) const {
  CheckChunkLength(chunkLength);
  ZenLocalValueContainer result(ZenVarType(ZenVarType::KindTuple, 1));
  ElementVector &elements = result.GetVectorForWrite();
  const int64_t length = tuple.Length();
  elements.resize(static_cast<size_t>(ChunkCount(length, chunkLength)));

  Zproc_handle ph = ZTSProcHandle();
  ZenTuple chunk;
  size_t next = 0;
  for (int64_t i = 0; i < length; ++i) {
    const Zcpar element = tuple.ElemCPar(i);
    Zerror err = ZctSetCPar(ph, &chunk, chunk.Length(), &element, Z_ALLOC_TUPLE);
    if (err != Z_MSG_TRUE)
      RaiseSetError(err);
    if (chunk.Length() < chunkLength && i + 1 < length)
      continue;
    ZenValueContainer &target = elements[next++];
    Guard guard(target);
    target.GetTupleForWrite() = std::move(chunk);
    chunk = ZenTuple();
  }
  out.Assign(result);
}

//===----------------------------------------------------------------------===//
// HandleDataObject
//===----------------------------------------------------------------------===//

ZenValueContainer::DataObject *ZenValueContainer::HandleDataObject::Clone() const {
  return new HandleDataObject(*this);
}

void ZenValueContainer::HandleDataObject::Clear(bool) { reference.Clear(); }

bool ZenValueContainer::HandleDataObject::IsDefinedAs(const ZenVarType &type) const {
  return Matches(type) && reference.IsValid();
}

std::string
ZenValueContainer::HandleDataObject::ToString(const ZenValueTextFormat &format) const {
  const ZenTuple &tuple = reference.GetTuple();
  std::string text;
  if (!format.alwaysBrackets && tuple.Length() == 1)
    tuple.ElementToString(text, 0, format.flags, format.quoteChar,
                          format.withHandleType, 0);
  else
    tuple.ToString(text, format.maxTupleElements, format.flags, format.tupleOpen,
                   format.tupleSeparator, format.tupleClose, format.quoteChar, false);
  return text;
}

void ZenValueContainer::HandleDataObject::ConvertToVector(
    int64_t chunkLength, ZenValueContainer &out) const {
  CheckChunkLength(chunkLength);
  const int64_t length = reference.Count();
  const ZenTuple &handles = reference.GetTuple();
  ZenEngineHandleRef::HandleList objects;
  reference.CollectHandles(objects);
  objects.resize(static_cast<size_t>(length), nullptr);

  ZenLocalValueContainer result(ZenVarType(ZenVarType::KindHandle, 1));
  ElementVector &elements = result.GetVectorForWrite();
  elements.resize(static_cast<size_t>(ChunkCount(length, chunkLength)));

  if (chunkLength == 1) {
    for (int64_t i = 0; i < length; ++i) {
      ZenValueContainer &target = elements[static_cast<size_t>(i)];
      Guard guard(target);
      auto &value = static_cast<HandleDataObject &>(
          target.ReplaceFor(ZenVarType(ZenVarType::KindHandle, 0)));
      if (ZenEngineHandleBase *object = objects[static_cast<size_t>(i)]) {
        value.reference.SetHandle(object);
      } else {
        const Zcpar element = handles.ElemCPar(i);
        value.reference.SetTuple(ZenTuple(&element));
      }
    }
    out.Assign(result);
    return;
  }

  Zproc_handle ph = ZTSProcHandle();
  size_t next = 0;
  for (int64_t start = 0; start < length; start += chunkLength) {
    const int64_t end = std::min(length, start + chunkLength);
    ZenTuple chunk;
    ZenEngineHandleRef::HandleList chunkObjects;
    for (int64_t i = start; i < end; ++i) {
      const Zcpar element = handles.ElemCPar(i);
      Zerror err = ZctSetCPar(ph, &chunk, i - start, &element, Z_ALLOC_TUPLE);
      if (err != Z_MSG_TRUE)
        RaiseSetError(err);
      chunkObjects.push_back(objects[static_cast<size_t>(i)]);
    }
    elements[next++].SetHandleTuple(std::move(chunk), chunkObjects);
  }
  out.Assign(result);
}

namespace {

/// Freed data objects of this thread by size, ready for reuse.
class DataBlockCache {
public:
  static constexpr std::size_t kGrain = 16;
  static constexpr int kSizes = 8; // blocks up to 128 bytes
  static constexpr int kKept = 32; // of each size

  ~DataBlockCache() {
    for (Bin &bin : m_bins)
      while (bin.count > 0)
        ::operator delete(bin.blocks[--bin.count]);
    m_closed = true; // objects freed later in the thread's exit are not kept
  }
  static int BinOf(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    // Reused blocks would hide a use after free from the address sanitizer.
    (void)size;
    return -1;
#else
    return size == 0 || size > kGrain * kSizes ? -1 : static_cast<int>((size - 1) / kGrain);
#endif
  }
  void *Take(int bin) {
    Bin &b = m_bins[bin];
    return b.count > 0 ? b.blocks[--b.count] : nullptr;
  }
  bool Keep(int bin, void *block) {
    Bin &b = m_bins[bin];
    if (m_closed || b.count == kKept)
      return false;
    b.blocks[b.count++] = block;
    return true;
  }

private:
  struct Bin {
    void *blocks[kKept];
    int count = 0;
  };
  Bin m_bins[kSizes];
  bool m_closed = false;
};

thread_local DataBlockCache t_dataBlocks;

} // namespace

void *ZenValueContainer::DataObject::operator new(std::size_t size) {
  int bin = DataBlockCache::BinOf(size);
  if (bin < 0)
    return ::operator new(size);
  if (void *block = t_dataBlocks.Take(bin))
    return block;
  // Blocks of one bin are interchangeable: allocate the bin's full size.
  return ::operator new(DataBlockCache::kGrain * static_cast<std::size_t>(bin + 1));
}

void ZenValueContainer::DataObject::operator delete(void *block, std::size_t size) noexcept {
  int bin = DataBlockCache::BinOf(size);
  if (bin < 0 || !t_dataBlocks.Keep(bin, block))
    ::operator delete(block);
}
