#include "graphicswindow/display/ZuiZObjEntry.h"

#include "gui/ZuiLibraryCall.h"

#include "utilities/library/ZenObjectClass.h"

namespace {
const int32_t kVectorFieldPixels = 13;

bool HoldsImagesOnly(const ZenZobject &value) {
  if (!value.HasKey())
    return false;
  const uint32_t flags = value.GetClassFlags();
  return (flags & ZEN_OBJ_TYPE_BITS) == ZEN_OBJ_IMAGE;
}

Zlong PixelPointer(Zkey images, Zlong index) {
  ZuiLibraryOutputs one, facts;
  const ZenTuple i = IntTuple(index);
  if (CallLibraryOperator("select_obj", {images}, {&i}, &one) != Z_MSG_TRUE ||
      CallLibraryOperator("get_image_pointer1", {one.objects[0]}, {}, &facts) != Z_MSG_TRUE)
    return -1;
  return facts.control[0].GetL(0);
}

// Whether every object of an image tuple shows the first one's pixels.
bool AreViewsOfOneImage(Zkey images, int64_t count) {
  if (count < 2)
    return false;
  const Zlong first = PixelPointer(images, 1);
  for (int64_t i = 2; i <= count; ++i)
    if (first < 0 || PixelPointer(images, i) != first)
      return false;
  return true;
}

void DisplayKey(const ZenTuple &window, Zkey key) {
  CallLibraryOperatorOrThrow("disp_obj", {key}, {&window});
}
} // namespace

bool IsDisplayableImage(const ZenZobject &value) {
  return HoldsImagesOnly(value) && value.GetPixelTypeCode() != kVectorFieldPixels;
}

ZuiZObjEntry::ZuiZObjEntry() = default;

ZuiZObjEntry::ZuiZObjEntry(Zkey object, const std::string &name,
                           const ZuiObjGraphicsContext &context, int32_t index, int32_t kind)
    : mName(name), mContext(context), mIndex(index), mKind(kind) {
  if (object == Z_NO_OBJECT)
    return;
  mObject.Copy(object);
  if (IsDisplayableImage(mObject))
    mViewsOfOneImage = AreViewsOfOneImage(object, mObject.CountObj());
}

ZuiZObjEntry::~ZuiZObjEntry() = default;

bool ZuiZObjEntry::IsDisplayable() const { return mObject.HasKey() && !mObject.IsEmpty(); }

bool ZuiZObjEntry::HoldsDisplayableImage() const { return IsDisplayableImage(mObject); }

void ZuiZObjEntry::Display(const ZenTuple &window, bool imagesOnly) const {
  if (!mObject.HasKey())
    return;
  const bool images = HoldsImagesOnly(mObject);
  const int64_t count = mObject.CountObj();
  if (images && count != 1 && mObject.GetPixelTypeCode() != kVectorFieldPixels) {
    // Views of one image with different domains show as one image whose
    // domain is the union of theirs; unrelated images show the first only.
    ZenZobject first(true);
    mObject.SelectObj(first, 1);
    if (!mViewsOfOneImage) {
      DisplayKey(window, first.GetKey());
      return;
    }
    ZuiLibraryOutputs domains, united, reduced;
    CallLibraryOperatorOrThrow("get_domain", {mObject.GetKey()}, {}, &domains);
    CallLibraryOperatorOrThrow("union1", {domains.objects[0]}, {}, &united);
    CallLibraryOperatorOrThrow("change_domain", {first.GetKey(), united.objects[0]}, {}, &reduced);
    DisplayKey(window, reduced.objects[0]);
    return;
  }
  if (imagesOnly && !images)
    return;
  DisplayKey(window, mObject.GetKey());
}
