// Shared helpers of the iconic operators: reading object inputs, writing
// object outputs and compact parameter descriptions.
#ifndef ZARVIK_ICONIC_ICONIC_OPS_H
#define ZARVIK_ICONIC_ICONIC_OPS_H

#include "core/operator_registry.h"
#include "iconic/object_store.h"

#include <zarvik/zerror.h>

#include <string>
#include <vector>

namespace zarvik {

inline Zerror WrongIconic(int i) { return Z_ERR_ICONIC_BASE + 1 + i; }

// All objects of iconic input i; 1501+i when the key is not a live key.
Zerror GetInObjects(const OpCall& call, int i, ObjectList* objects);
// Objects of input i that must all be images.
Zerror GetInImages(const OpCall& call, int i, ObjectList* objects);
// Regions of input i; an image stands for its domain. `objects` keeps them
// alive while the pointers are used.
Zerror GetInRegions(const OpCall& call, int i, ObjectList* objects, std::vector<const Region*>* regions);

void SetOutObjects(OpCall& call, int i, ObjectList objects);
// Region results; with region clipping on (ClipRegionEnabled) they are cut
// to the default image size first.
void SetOutRegions(OpCall& call, int i, std::vector<Region> regions);
inline void SetOutRegion(OpCall& call, int i, Region region) {
  std::vector<Region> one;
  one.push_back(std::move(region));
  SetOutRegions(call, i, std::move(one));
}

// Parameter descriptions.
inline ParamSpec InObj(const char* name, const char* sem, const char* desc, bool modified = false) {
  return {ParamClass::InputObject, name, sem, "object", "", "", desc, modified, ""};
}
inline ParamSpec OutObj(const char* name, const char* sem, const char* desc) {
  return {ParamClass::OutputObject, name, sem, "object", "", "", desc, false, ""};
}
inline ParamSpec InCtl(const char* name, const char* sem, const char* type, const char* def, const char* values,
                       const char* desc) {
  return {ParamClass::InputControl, name, sem, type, def, values, desc, false, ""};
}
inline ParamSpec OutCtl(const char* name, const char* sem, const char* type, const char* desc) {
  return {ParamClass::OutputControl, name, sem, type, "", "", desc, false, ""};
}

// Reads control input i as one value per object (n objects): a single
// value applies to all; otherwise the count must be n (else 1401+i).
Zerror GetRealsPerObject(const OpCall& call, int i, size_t n, std::vector<double>* values);

// Whether a new image of the type, size and channel count stays within the
// system parameter "max_image_bytes"; callers answer their size error
// before allocating when it does not.
bool ImageBytesAllowed(PixelType type, int64_t width, int64_t height, int channels = 1);

// The default size of new images and of complements (reset_obj_db).
void DefaultImageSize(int32_t* width, int32_t* height);

}  // namespace zarvik

#endif
