#include "iconic/iconic_object.h"

#include "iconic/object_store.h"

namespace zarvik {

const char* ObjClassName(ObjClass cls) {
  switch (cls) {
    case ObjClass::Image:
      return "image";
    case ObjClass::Region:
      return "region";
    case ObjClass::XldCont:
      return "xld_cont";
    case ObjClass::XldPoly:
      return "xld_poly";
    case ObjClass::XldParallel:
      return "xld_parallel";
    case ObjClass::XldModParallel:
      return "xld_mod_parallel";
    case ObjClass::XldExtParallel:
      return "xld_ext_parallel";
  }
  return "object";
}

uint32_t ObjClassRecordWord(ObjClass cls) {
  // Images carry the word callers test for; the others follow it.
  return kImageRecordWord + static_cast<uint32_t>(cls);
}

ObjClass IconicObject::Class() const {
  switch (value_.index()) {
    case 0:
      return ObjClass::Image;
    case 1:
      return ObjClass::Region;
    case 2:
      return ObjClass::XldCont;
    case 3:
      return ObjClass::XldPoly;
    default:
      switch (std::get<XldParallels>(value_).kind) {
        case ParallelKind::Plain:
          return ObjClass::XldParallel;
        case ParallelKind::Modified:
          return ObjClass::XldModParallel;
        case ParallelKind::Extended:
          return ObjClass::XldExtParallel;
      }
  }
  return ObjClass::XldParallel;
}

const Region* IconicObject::AsRegionOrDomain() const {
  if (const Region* r = std::get_if<Region>(&value_)) return r;
  if (const Image* i = std::get_if<Image>(&value_)) return &i->Domain();
  return nullptr;
}

}  // namespace zarvik
