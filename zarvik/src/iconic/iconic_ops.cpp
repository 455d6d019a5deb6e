#include "iconic/iconic_ops.h"

#include "core/object_hooks.h"
#include "system/system_params.h"

#include <algorithm>
#include <cstdint>

namespace zarvik {

namespace {

Zkey CopyHook(Zkey key) { return StoreCopy(key); }
void ClearHook(Zkey key) { StoreRelease(key); }
Zerror ResetHook(Zlong width, Zlong height, Zlong /*type*/) {
  if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX) return Z_ERR_WRONG_VALUE_BASE + 1;
  StoreReleaseAll();
  return Z_MSG_TRUE;
}

// The call machinery and reset_obj_db reach the store through these hooks.
const bool g_hooks_installed = [] {
  ZSetObjectCopyHook(&CopyHook);
  ZSetObjectClearHook(&ClearHook);
  ZSetResetObjDbHook(&ResetHook);
  return true;
}();

}  // namespace

void DefaultImageSize(int32_t* width, int32_t* height) {
  (void)g_hooks_installed;
  // The one default image of reset_obj_db and the "width"/"height" system
  // parameters, so that a parameter set later is what the operators use.
  DefaultImage image = GetDefaultImage();
  *width = static_cast<int32_t>(std::min<Zlong>(image.width, INT32_MAX));
  *height = static_cast<int32_t>(std::min<Zlong>(image.height, INT32_MAX));
}

bool ImageBytesAllowed(PixelType type, int64_t width, int64_t height, int channels) {
  if (width < 1 || height < 1 || channels < 1) return false;
  const int64_t pixel_bytes = static_cast<int64_t>(CV_ELEM_SIZE(PixelTypeCvType(type))) * channels;
  const int64_t limit = MaxImageBytes();
  // Divisions instead of products, which could overflow.
  return width <= limit / pixel_bytes / height;
}

Zerror GetInObjects(const OpCall& call, int i, ObjectList* objects) {
  return StoreGet(call.InObj(i), objects) ? Z_MSG_TRUE : WrongIconic(i);
}

Zerror GetInImages(const OpCall& call, int i, ObjectList* objects) {
  if (!StoreGet(call.InObj(i), objects)) return WrongIconic(i);
  for (const ObjectPtr& o : *objects)
    if (!o->IsImage()) return WrongIconic(i);
  return Z_MSG_TRUE;
}

Zerror GetInRegions(const OpCall& call, int i, ObjectList* objects, std::vector<const Region*>* regions) {
  if (!StoreGet(call.InObj(i), objects)) return WrongIconic(i);
  regions->clear();
  regions->reserve(objects->size());
  for (const ObjectPtr& o : *objects) {
    const Region* r = o->AsRegionOrDomain();
    if (!r) return WrongIconic(i);
    regions->push_back(r);
  }
  return Z_MSG_TRUE;
}

void SetOutObjects(OpCall& call, int i, ObjectList objects) { call.SetOutObj(i, StoreCreate(std::move(objects))); }

void SetOutRegions(OpCall& call, int i, std::vector<Region> regions) {
  if (ClipRegionEnabled()) {
    int32_t width, height;
    DefaultImageSize(&width, &height);
    const BoundingBox image{0, 0, height - 1, width - 1};
    for (Region& r : regions) {
      const BoundingBox b = r.Bounds();
      if (!b.Empty() && (b.row1 < 0 || b.col1 < 0 || b.row2 > image.row2 || b.col2 > image.col2))
        r = r.Clip(image);
    }
  }
  ObjectList objs;
  objs.reserve(regions.size());
  for (Region& r : regions) objs.push_back(MakeObject(std::move(r)));
  SetOutObjects(call, i, std::move(objs));
}

Zerror GetRealsPerObject(const OpCall& call, int i, size_t n, std::vector<double>* values) {
  Zerror err = call.GetReals(i, values);
  if (err != Z_MSG_TRUE) return err;
  if (values->size() == 1 && n != 1) values->assign(n, (*values)[0]);
  if (values->size() != n) return OpCall::WrongCount(i);
  return Z_MSG_TRUE;
}

}  // namespace zarvik
