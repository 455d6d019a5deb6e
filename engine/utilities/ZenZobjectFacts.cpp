//===- ZenZobjectFacts.cpp - Facts, region and hit test of iconic values --===//
//
// Facts describe the holder's first object. They are computed once per held
// object and dropped with it; failing library calls leave the defaults.
//
//===----------------------------------------------------------------------===//

#include "utilities/ZenZobject.h"

#include "infra/ZbException.h"
#include "utilities/library/ZenObjectClass.h"
#include "utilities/text/ZenRounding.h"
#include "utilities/ZenTuple.h"
#include "utilities/ZenZobjectKey.h"

#include <zarvik/zimage_ops.h>
#include <zarvik/zobject.h>
#include <zarvik/zobject_ops.h>

#include <algorithm>
#include <new>

namespace {

constexpr int kAllocationFailed = 20030;

template <class T, class... Args>
std::unique_ptr<T> MakeRecord(const char *name, Args &&...args) {
  T *record = new (std::nothrow) T(std::forward<Args>(args)...);
  if (!record)
    throw ZbException(__FILE__, __LINE__, kAllocationFailed,
                      std::string(name));
  return std::unique_ptr<T>(record);
}

// The key of the holder's first object: the held key when it holds exactly
// one object, else object 1 selected into `temporary`.
Zkey FirstKey(const ZenZobject &holder, ZenZobjectKey &temporary) {
  if (holder.CountObj() == 1)
    return holder.GetKey();
  select_obj(holder.GetKey(), temporary.Out(), 1);
  return temporary.Get();
}

int64_t Round(double x) { return static_cast<int64_t>(RoundToDecimals(x, 0)); }

bool IsEmptyResult(Zkey key) {
  ZenZobject result;
  result.Attach(key);
  return (result.GetClassFlags() & ZEN_OBJ_EMPTY) != 0;
}

// Whether the contour `key` has a piece within the rectangle.
bool CropHits(Zkey contour, double row, double column, double rowTolerance,
              double columnTolerance, bool *failed = nullptr) {
  Zkey cropped = Z_NO_OBJECT;
  Zerror err = crop_contours_xld(contour, &cropped, row - rowTolerance,
                                 column - columnTolerance, row + rowTolerance,
                                 column + columnTolerance, "false");
  if (failed)
    *failed = err != Z_MSG_TRUE;
  return err == Z_MSG_TRUE && !IsEmptyResult(cropped);
}

// A contour through the polygon's corners; false when none or empty.
bool PolygonContour(const ZenTuple &rows, const ZenTuple &columns,
                    ZenZobjectKey &contour) {
  if (T_gen_contour_polygon_xld(contour.Out(), rows, columns) != Z_MSG_TRUE)
    return false;
  ZenZobject probe;
  probe.Copy(contour.Get());
  return !(probe.GetClassFlags() & ZEN_OBJ_EMPTY);
}

} // namespace

// Data -----------------------------------------------------------------------

ZenZobject::Data::~Data() = default;

ZenZobject::Data::RegData *ZenZobject::Data::GetRegData() {
  if (!regData) {
    regData = MakeRecord<RegData>("ZenZobject::Data::RegData");
    if (owner && owner->CountObj() != 0) {
      ZenZobjectKey temporary;
      Zlong area = 0;
      double row = 0, column = 0;
      if (area_center(FirstKey(*owner, temporary), &area, &row, &column) ==
          Z_MSG_TRUE) {
        regData->area = area;
        regData->row = row;
        regData->column = column;
      }
    }
  }
  return regData.get();
}

ZenZobject::Data::ImgData *ZenZobject::Data::GetImgData() {
  if (!imgData) {
    imgData = MakeRecord<ImgData>("ZenZobject::Data::ImgData");
    imgData->owner = owner;
    if (owner && owner->CountObj() != 0) {
      ZenZobjectKey temporary;
      Zkey first = FirstKey(*owner, temporary);
      Zlong width = 0, height = 0;
      if (get_image_size(first, &width, &height) == Z_MSG_TRUE) {
        imgData->width = width;
        imgData->height = height;
      }
      char type[Z_TYPE_NAME_BUFFER] = "";
      if (get_image_type(first, type) == Z_MSG_TRUE)
        imgData->typeName = type;
    }
  }
  return imgData.get();
}

ZenZobject::Data::GrayRangeData *ZenZobject::Data::GetGrayRangeData() {
  if (grayRange)
    return grayRange.get();
  grayRange = MakeRecord<GrayRangeData>("ZenZobject::Data::GrayRangeData");
  if (!owner || owner->CountObj() == 0)
    return grayRange.get();
  int64_t channels = owner->CountChannels();
  if (channels == 0)
    return grayRange.get();
  ZenZobjectKey temporary;
  Zkey first = FirstKey(*owner, temporary);
  ZenZobject image;
  image.Copy(first);
  double minimum = 0, maximum = 0;
  image.MinMaxGray(minimum, maximum);
  for (int64_t channel = 2; channel <= channels; ++channel) {
    ZenZobject part;
    image.AccessChannel(part, channel);
    double low = 0, high = 0;
    part.MinMaxGray(low, high);
    minimum = std::min(minimum, low);
    maximum = std::max(maximum, high);
  }
  grayRange->minimum = minimum;
  grayRange->maximum = maximum;
  grayRange->range = maximum - minimum;
  return grayRange.get();
}

int32_t ZenZobject::Data::PixelTypeCode(const std::string &typeName) {
  static const struct {
    const char *name;
    int32_t code;
  } kCodes[] = {{"byte", 3},   {"int1", 4},      {"int2", 5},
                {"uint2", 6},  {"int4", 7},      {"int8", 8},
                {"real", 9},   {"direction", 10}, {"cyclic", 11},
                {"complex", 12}};
  for (const auto &entry : kCodes)
    if (typeName == entry.name)
      return entry.code;
  if (typeName.rfind("vector_field", 0) == 0)
    return 13;
  return 2;
}

// Accessors -----------------------------------------------------------------

ZenZobject::Data *ZenZobject::GetData() const {
  if (!m_data)
    m_data = MakeRecord<Data>("ZenZobject::Data", this);
  return m_data.get();
}

bool ZenZobject::IsImage() const { return GetClassFlags() & ZEN_OBJ_IMAGE; }
bool ZenZobject::IsRegion() const { return GetClassFlags() & ZEN_OBJ_REGION; }
bool ZenZobject::IsXld() const { return GetClassFlags() & ZEN_OBJ_XLD_BITS; }
bool ZenZobject::IsXldContour() const { return GetClassFlags() & ZEN_OBJ_XLD_CONT; }
bool ZenZobject::IsXldPolygon() const { return GetClassFlags() & ZEN_OBJ_XLD_POLY; }
bool ZenZobject::IsMixed() const { return GetClassFlags() & ZEN_OBJ_MIXED; }
bool ZenZobject::IsEmpty() const { return GetClassFlags() & ZEN_OBJ_EMPTY; }
bool ZenZobject::IsNotSingleObject() const { return CountObj() != 1; }

int64_t ZenZobject::GetImageWidth() const {
  return IsImage() ? GetData()->GetImgData()->width : -1;
}

int64_t ZenZobject::GetImageHeight() const {
  return IsImage() ? GetData()->GetImgData()->height : -1;
}

std::string ZenZobject::GetImageTypeName() const {
  return IsImage() ? GetData()->GetImgData()->typeName : "undef";
}

int32_t ZenZobject::GetPixelTypeCode() const {
  if (!IsImage())
    return 1;
  Data::ImgData *img = GetData()->GetImgData();
  if (img->typeCode == 0)
    img->typeCode = Data::PixelTypeCode(img->typeName);
  return img->typeCode;
}

int64_t ZenZobject::GetImagePointer() const {
  if (!IsImage())
    return -1;
  Data::ImgData *img = GetData()->GetImgData();
  if (img->pointer == -1) {
    img->pointer = 0;
    if (CountObj() != 0) {
      ZenZobjectKey temporary;
      Zlong pointer = 0;
      if (get_image_pointer1(FirstKey(*this, temporary), &pointer, nullptr,
                             nullptr, nullptr) == Z_MSG_TRUE)
        img->pointer = pointer;
    }
  }
  return img->pointer;
}

int64_t ZenZobject::GetArea() const {
  return IsRegion() || IsImage() ? GetData()->GetRegData()->area : -1;
}

double ZenZobject::GetCenterRow() const {
  return IsRegion() || IsImage() ? GetData()->GetRegData()->row : -1;
}

double ZenZobject::GetCenterColumn() const {
  return IsRegion() || IsImage() ? GetData()->GetRegData()->column : -1;
}

void ZenZobject::GetGrayRange(double &minimum, double &maximum) const {
  minimum = maximum = 0;
  if (!IsImage())
    return;
  Data::GrayRangeData *range = GetData()->GetGrayRangeData();
  minimum = range->minimum;
  maximum = range->maximum;
}

void ZenZobject::InitEmpty() { ResetCaches(); }

ZenZobject &ZenZobject::ClearForOutput() {
  Release();
  InitEmpty();
  return *this;
}

// Computations --------------------------------------------------------------

void ZenZobject::MinMaxGray(double &minimum, double &maximum) const {
  minimum = maximum = 0;
  if (m_key == Z_NO_OBJECT)
    return;
  int32_t typeCode = GetPixelTypeCode();
  if (typeCode != 12 && typeCode != 13) {
    double range;
    min_max_gray(m_key, m_key, 0, &minimum, &maximum, &range);
    return;
  }
  ZenZobjectKey first, second;
  Zerror err = typeCode == 12
                   ? complex_to_real(m_key, first.Out(), second.Out())
                   : vector_field_to_real(m_key, first.Out(), second.Out());
  if (err != Z_MSG_TRUE)
    return;
  bool any = false;
  for (Zkey part : {first.Get(), second.Get()}) {
    double low, high, range;
    if (min_max_gray(part, part, 0, &low, &high, &range) != Z_MSG_TRUE)
      continue;
    minimum = any ? std::min(minimum, low) : low;
    maximum = any ? std::max(maximum, high) : high;
    any = true;
  }
}

void ZenZobject::GetRegion(ZenZobject &out) const {
  out.Release();
  out.ResetCaches();
  out.m_deepCopy = true;
  int64_t count = CountObj();
  if (m_key != Z_NO_OBJECT && count == 1) {
    uint32_t classCode = GetClassFlags();
    if (classCode & ZEN_OBJ_REGION) {
      out.ApplyCopyRule(m_key);
      return;
    }
    if (classCode & ZEN_OBJ_IMAGE) {
      Zkey domain = Z_NO_OBJECT;
      if (get_domain(m_key, &domain) == Z_MSG_TRUE)
        out.ApplyTakeOverRule(domain);
      return;
    }
  } else if (m_key != Z_NO_OBJECT && count > 1 &&
             (GetClassFlags() & (ZEN_OBJ_REGION | ZEN_OBJ_IMAGE))) {
    Zkey joined = Z_NO_OBJECT;
    if (union1(m_key, &joined) == Z_MSG_TRUE) {
      out.ApplyTakeOverRule(joined);
      return;
    }
  }

  // Mixed values: the union of their regions and images' domains.
  ZenZobject accumulated;
  accumulated.Clear();
  for (int64_t n = count; n >= 1 && m_key != Z_NO_OBJECT; --n) {
    ZenZobject object;
    Zkey selected = Z_NO_OBJECT;
    if (select_obj(m_key, &selected, n) != Z_MSG_TRUE)
      continue;
    object.Attach(selected);
    if (!(object.GetClassFlags() & (ZEN_OBJ_REGION | ZEN_OBJ_IMAGE)))
      continue;
    // A union with an empty tuple stays empty, so the first one found
    // starts the union on its own.
    Zkey joined = Z_NO_OBJECT;
    Zerror err = accumulated.CountObj() == 0
                     ? union1(object.GetKey(), &joined)
                     : union2(accumulated.GetKey(), object.GetKey(), &joined);
    if (err == Z_MSG_TRUE)
      accumulated.Attach(joined);
  }
  out.m_classCode = accumulated.m_classCode;
  out.m_count = accumulated.m_count;
  out.m_channels = accumulated.m_channels;
  out.m_semType = accumulated.m_semType;
  out.ApplyCopyRule(accumulated.GetKey());
}

bool ZenZobject::HitTest(double row, double column, double rowTolerance,
                         double columnTolerance) const {
  int64_t count = CountObj();
  if (m_key == Z_NO_OBJECT || count == 0)
    return false;
  if (count == 1)
    return SingleHitTest(row, column, rowTolerance, columnTolerance);
  // From the last object, which is drawn on top, to the first.
  for (int64_t n = count; n >= 1; --n) {
    Zkey selected = Z_NO_OBJECT;
    if (select_obj(m_key, &selected, n) != Z_MSG_TRUE)
      continue;
    ZenZobject object;
    object.Attach(selected);
    if (object.SingleHitTest(row, column, rowTolerance, columnTolerance))
      return true;
  }
  return false;
}

bool ZenZobject::SingleHitTest(double row, double column, double rowTolerance,
                               double columnTolerance) const {
  uint32_t classCode = GetClassFlags();
  if (classCode & (ZEN_OBJ_IMAGE | ZEN_OBJ_REGION)) {
    Zlong inside = 0;
    if (rowTolerance > 0.5 || columnTolerance > 0.5) {
      Zlong width = Round(2 * columnTolerance) + (columnTolerance > 3 ? -1 : 1);
      Zlong height = Round(2 * rowTolerance) + (rowTolerance > 3 ? -1 : 1);
      ZenZobjectKey dilated;
      if (dilation_rectangle1(m_key, dilated.Out(), width, height) !=
          Z_MSG_TRUE)
        return false;
      return test_region_point(dilated.Get(), Round(row), Round(column),
                               &inside) == Z_MSG_TRUE &&
             inside == 1;
    }
    return test_region_point(m_key, Round(row), Round(column), &inside) ==
               Z_MSG_TRUE &&
           inside == 1;
  }
  if (classCode & ZEN_OBJ_XLD_CONT)
    return CropHits(m_key, row, column, rowTolerance, columnTolerance);
  if (classCode & ZEN_OBJ_XLD_POLY) {
    ZenTuple rows, columns, lengths, phis;
    if (T_get_polygon_xld(m_key, &rows, &columns, &lengths, &phis) !=
        Z_MSG_TRUE)
      return false;
    ZenZobjectKey contour;
    return PolygonContour(rows, columns, contour) &&
           CropHits(contour.Get(), row, column, rowTolerance, columnTolerance);
  }
  if (classCode & (ZEN_OBJ_XLD_PARALLEL | ZEN_OBJ_XLD_MOD_PARALLEL |
                   ZEN_OBJ_XLD_EXT_PARALLEL)) {
    ZenTuple rows1, columns1, lengths1, phis1, rows2, columns2, lengths2,
        phis2;
    if (T_get_parallels_xld(m_key, &rows1, &columns1, &lengths1, &phis1,
                            &rows2, &columns2, &lengths2,
                            &phis2) != Z_MSG_TRUE)
      return false;
    ZenZobjectKey contour;
    if (!PolygonContour(rows1, columns1, contour))
      return false;
    bool failed = false;
    if (CropHits(contour.Get(), row, column, rowTolerance, columnTolerance,
                 &failed))
      return true;
    if (failed || !PolygonContour(rows2, columns2, contour))
      return false;
    return CropHits(contour.Get(), row, column, rowTolerance,
                    columnTolerance);
  }
  return false;
}
