//===- ZenZobject.cpp - The engine's iconic value -------------------------===//

#include "utilities/ZenZobject.h"

#include "utilities/library/ZenObjectClass.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"
#include "utilities/ZenZobjectKey.h"

#include <zarvik/zobject.h>
#include <zarvik/zobject_ops.h>
#include <zarvik/zimage_ops.h>

#include <cstring>

namespace {

constexpr uint32_t kImageRecordWord = 0x499602D5u;
constexpr int kNoObjectError = 1501;
constexpr int kNotXldError = 5275;

// Whether the object record behind `key` is an image whose pixels may be
// duplicated (its first channel is not borrowed memory).
bool QualifiesForDeepCopy(Zkey key) {
  if (key == Z_NO_OBJECT)
    return false;
  const unsigned char *record = reinterpret_cast<const unsigned char *>(key);
  uint32_t word;
  int16_t channelCount;
  const unsigned char *const *channels;
  std::memcpy(&word, record, sizeof word);
  std::memcpy(&channels, record + 24, sizeof channels);
  std::memcpy(&channelCount, record + 32, sizeof channelCount);
  if (word != kImageRecordWord || channelCount <= 0 || !channels ||
      !channels[0])
    return false;
  return channels[0][56] == 0;
}

} // namespace

ZenZobject::ZenZobject(bool deepCopy) : m_deepCopy(deepCopy) {}

ZenZobject::ZenZobject(const ZenZobject &other)
    : m_classCode(other.m_classCode), m_count(other.m_count),
      m_channels(other.m_channels), m_semType(other.m_semType),
      m_copyState(other.m_copyState), m_deepCopy(other.m_deepCopy) {
  Copy(other.m_key);
}

ZenZobject::~ZenZobject() { Release(); }

void ZenZobject::Release() {
  if (m_key == Z_NO_OBJECT)
    return;
  clear_obj(m_key);
  m_key = Z_NO_OBJECT;
  m_copyState = -1;
  m_data.reset();
}

void ZenZobject::ResetCaches() {
  m_classCode = 0;
  m_count = -1;
  m_channels = -1;
}

// Puts a new key for the objects of `key` into the (empty) holder.
void ZenZobject::ApplyCopyRule(Zkey key) {
  if (m_deepCopy)
    m_copyState = 0;
  // A tuple whose first object is a plain image may hold other objects that
  // copy_image refuses; those are shared like every other value.
  if (m_deepCopy && QualifiesForDeepCopy(key) && copy_image(key, &m_key) == Z_MSG_TRUE)
    return;
  m_key = Z_NO_OBJECT;
  copy_obj(key, &m_key, 1, -1);
}

// The (empty) holder becomes the owner of the fresh `key`.
void ZenZobject::ApplyTakeOverRule(Zkey key) {
  if (m_deepCopy)
    m_copyState = 0;
  // The given key is released only once its pixels were copied; otherwise
  // the holder keeps it, and no object is lost.
  if (m_deepCopy && QualifiesForDeepCopy(key) && copy_image(key, &m_key) == Z_MSG_TRUE) {
    clear_obj(key);
  } else {
    m_key = key;
  }
}

static bool SameObjects(Zkey a, Zkey b) {
  if (a == b)
    return true;
  if (a == Z_NO_OBJECT || b == Z_NO_OBJECT)
    return false;
  ZenTuple equal;
  return T_test_equal_obj(a, b, &equal) == Z_MSG_TRUE && equal.length > 0 &&
         equal.At(0).GetL() == 1;
}

ZenZobject &ZenZobject::operator=(Zkey key) {
  if (SameObjects(m_key, key))
    return *this;
  Release();
  ResetCaches();
  if (key != Z_NO_OBJECT)
    ApplyCopyRule(key);
  return *this;
}

ZenZobject &ZenZobject::operator=(const ZenZobject &other) {
  if (SameObjects(m_key, other.m_key))
    return *this;
  Release();
  m_classCode = other.m_classCode;
  m_count = other.m_count;
  m_channels = other.m_channels;
  if (other.m_key != Z_NO_OBJECT)
    ApplyCopyRule(other.m_key);
  return *this;
}

bool ZenZobject::operator==(Zkey key) const {
  if (key == m_key)
    return true;
  if (m_key == Z_NO_OBJECT || key == Z_NO_OBJECT)
    return false;
  return SameObjects(m_key, key);
}

void ZenZobject::Copy(Zkey key) {
  if (key == Z_NO_OBJECT)
    return;
  // A held key would be lost otherwise; its caches go with it.
  if (m_key != Z_NO_OBJECT) {
    Release();
    ResetCaches();
  }
  ApplyCopyRule(key);
}

void ZenZobject::Attach(Zkey key) {
  Release();
  ResetCaches();
  if (key != Z_NO_OBJECT)
    ApplyTakeOverRule(key);
}

void ZenZobject::MoveFrom(ZenZobject &other) {
  if (&other == this || m_key == other.m_key)
    return;
  Release();
  ResetCaches();
  Zkey key = other.m_key;
  other.m_key = Z_NO_OBJECT;
  bool copiesPixels = m_deepCopy && QualifiesForDeepCopy(key);
  if (key != Z_NO_OBJECT)
    ApplyTakeOverRule(key);
  m_classCode = other.m_classCode;
  m_count = other.m_count;
  m_channels = other.m_channels;
  m_semType = other.m_semType;
  m_data = std::move(other.m_data);
  if (m_data) {
    m_data->owner = this;
    if (m_data->imgData) {
      m_data->imgData->owner = this;
      // The pointer referred to the image that the copy replaced.
      if (copiesPixels)
        m_data->imgData->pointer = -1;
    }
  }
  other.ResetCaches();
  other.m_semType = -1;
}

void ZenZobject::Clear() {
  Release();
  gen_empty_obj(&m_key);
  m_count = 0;
  m_classCode = ZEN_OBJ_EMPTY;
  m_channels = -1;
}

void ZenZobject::EnsureEmptyObject() {
  if (m_key != Z_NO_OBJECT)
    return;
  gen_empty_obj(&m_key);
  m_count = 0;
  m_classCode = ZEN_OBJ_EMPTY;
  m_channels = -1;
}

void ZenZobject::Append(Zkey key) {
  if (key == Z_NO_OBJECT)
    return;
  if (m_key == Z_NO_OBJECT) {
    ResetCaches();
    ApplyCopyRule(key);
    return;
  }
  Zkey joined = Z_NO_OBJECT;
  if (m_deepCopy && QualifiesForDeepCopy(key)) {
    ZenZobjectKey pixels;
    copy_image(key, pixels.Out());
    concat_obj(m_key, pixels.Get(), &joined);
  } else {
    concat_obj(m_key, key, &joined);
  }
  Release();
  ResetCaches();
  m_key = joined;
}

void ZenZobject::SelectObj(ZenZobject &out, int64_t index) const {
  out.Release();
  out.ResetCaches();
  out.m_deepCopy = true;
  out.m_copyState = 0;
  if (m_key == Z_NO_OBJECT)
    return;
  Zkey selected = Z_NO_OBJECT;
  if (select_obj(m_key, &selected, index) == Z_MSG_TRUE)
    out.ApplyTakeOverRule(selected);
}

void ZenZobject::AccessChannel(ZenZobject &out, int64_t channel) const {
  out.Release();
  out.ResetCaches();
  out.m_deepCopy = true;
  out.m_copyState = 0;
  if (m_key == Z_NO_OBJECT)
    return;
  Zkey image = Z_NO_OBJECT;
  if (access_channel(m_key, &image, channel) == Z_MSG_TRUE)
    out.ApplyTakeOverRule(image);
}

void ZenZobject::FirstObject(ZenZobject &out) const {
  if (CountObj() == 1) {
    out.Release();
    out.ResetCaches();
    out.m_deepCopy = true;
    out.ApplyCopyRule(m_key);
    return;
  }
  SelectObj(out, 1);
}

void ZenZobject::SelectObjKey(Zkey &out, int64_t index) const {
  if (m_key != Z_NO_OBJECT)
    select_obj(m_key, &out, index);
}

int64_t ZenZobject::CountObj() const {
  if (m_count < 0) {
    Zlong n = 0;
    if (m_key != Z_NO_OBJECT)
      count_obj(m_key, &n);
    m_count = n;
  }
  return m_count;
}

uint32_t ZenZobject::GetClassFlags() const {
  if (m_key == Z_NO_OBJECT)
    return ZEN_OBJ_NONE;
  if (m_classCode == 0) {
    int32_t semType = -1;
    m_classCode = ZenZarvik::ClassifyObject(m_key, m_count, semType);
    m_semType = semType;
  }
  return m_classCode;
}

int64_t ZenZobject::CountChannels() const {
  if (m_channels < 0) {
    Zlong n = 0;
    if (GetClassFlags() & ZEN_OBJ_IMAGE)
      count_channels(m_key, &n);
    m_channels = n;
  }
  return m_channels;
}

std::string ZenZobject::GetClassName() const {
  return ClassCodeName(GetClassFlags());
}

bool ZenZobject::MatchesClassMask(uint32_t mask) const {
  return ClassMatchesMask(GetClassFlags(), mask);
}

void ZenZobject::GetObjClass(ZenTuple &out) const {
  out = ZenTuple();
  if (m_key != Z_NO_OBJECT)
    T_get_obj_class(m_key, &out);
}

void ZenZobject::GetGrayval(const ZenTuple &rows, const ZenTuple &columns,
                            ZenTuple &out) const {
  out = ZenTuple();
  if (GetClassFlags() & ZEN_OBJ_IMAGE)
    T_get_grayval(m_key, rows, columns, &out);
}

bool ZenZobject::TestRegionPoint(int64_t row, int64_t column) const {
  if (m_key == Z_NO_OBJECT)
    return false;
  Zlong inside = 0;
  return test_region_point(m_key, row, column, &inside) == Z_MSG_TRUE &&
         inside == 1;
}

int ZenZobject::WriteImage(const std::string &format,
                           const std::string &fileName) const {
  if (m_key == Z_NO_OBJECT)
    return kNoObjectError;
  ZenZarvik::SetUtf8EncodingGuard utf8;
  return write_image(m_key, format.c_str(), 0, fileName.c_str());
}

int ZenZobject::WriteRegion(const std::string &fileName) const {
  if (m_key == Z_NO_OBJECT)
    return kNoObjectError;
  ZenZarvik::SetUtf8EncodingGuard utf8;
  return write_region(m_key, fileName.c_str());
}

int ZenZobject::WriteObject(const std::string &fileName) const {
  if (m_key == Z_NO_OBJECT)
    return kNoObjectError;
  ZenZarvik::SetUtf8EncodingGuard utf8;
  return write_object(m_key, fileName.c_str());
}

int ZenZobject::WriteXldDxf(const std::string &fileName) const {
  if (m_key == Z_NO_OBJECT)
    return kNoObjectError;
  ZenZarvik::SetUtf8EncodingGuard utf8;
  uint32_t classCode = GetClassFlags();
  if (classCode & ZEN_OBJ_XLD_CONT)
    return write_contour_xld_dxf(m_key, fileName.c_str());
  if (classCode & ZEN_OBJ_XLD_POLY)
    return write_polygon_xld_dxf(m_key, fileName.c_str());
  return kNotXldError;
}

int ZenZobject::WriteSerialized(const std::string &fileName) const {
  if (m_key == Z_NO_OBJECT)
    return kNoObjectError;
  ZenZarvik::SetUtf8EncodingGuard utf8;
  Zphandle item = nullptr;
  int result = serialize_object(m_key, &item);
  if (result != Z_MSG_TRUE)
    return result;
  Zphandle file = nullptr;
  result = open_file(fileName.c_str(), "output_binary", &file);
  if (result == Z_MSG_TRUE) {
    int written = fwrite_serialized_item(file, item);
    int closed = close_file(file);
    result = written != Z_MSG_TRUE ? written : closed;
  }
  clear_serialized_item(item);
  return result;
}
