// One iconic object: an image, a region or an XLD object. Objects are
// immutable once stored; the store shares them between keys through
// ObjectPtr, so "copying" an object tuple never copies pixels.
#ifndef ZARVIK_ICONIC_ICONIC_OBJECT_H
#define ZARVIK_ICONIC_ICONIC_OBJECT_H

#include "iconic/image.h"
#include "iconic/region.h"
#include "iconic/xld.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <variant>

namespace zarvik {

struct ObjectRecord;

enum class ObjClass : uint8_t {
  Image,
  Region,
  XldCont,
  XldPoly,
  XldParallel,
  XldModParallel,
  XldExtParallel,
};

// "image", "region", "xld_cont", "xld_poly", "xld_parallel",
// "xld_mod_parallel", "xld_ext_parallel".
ZARVIK_API const char* ObjClassName(ObjClass cls);

// Word at the start of an object record (see object_store.h); equal words
// mean equal classes. Images carry 0x499602D5.
ZARVIK_API uint32_t ObjClassRecordWord(ObjClass cls);

class ZARVIK_API IconicObject {
 public:
  explicit IconicObject(Image image) : value_(std::move(image)) {}
  explicit IconicObject(Region region) : value_(std::move(region)) {}
  explicit IconicObject(XldContour contour) : value_(std::move(contour)) {}
  explicit IconicObject(XldPolygon polygon) : value_(std::move(polygon)) {}
  explicit IconicObject(XldParallels parallels) : value_(std::move(parallels)) {}
  ~IconicObject();
  IconicObject(const IconicObject&) = delete;
  IconicObject& operator=(const IconicObject&) = delete;

  ObjClass Class() const;
  const char* ClassName() const { return ObjClassName(Class()); }

  bool IsImage() const { return std::holds_alternative<Image>(value_); }
  bool IsRegion() const { return std::holds_alternative<Region>(value_); }
  bool IsContour() const { return std::holds_alternative<XldContour>(value_); }
  bool IsPolygon() const { return std::holds_alternative<XldPolygon>(value_); }
  bool IsParallels() const { return std::holds_alternative<XldParallels>(value_); }
  bool IsXld() const { return !IsImage() && !IsRegion(); }

  // Accessors; calling the wrong one is a programming error (asserts).
  const Image& AsImage() const { return std::get<Image>(value_); }
  const Region& AsRegion() const { return std::get<Region>(value_); }
  const XldContour& AsContour() const { return std::get<XldContour>(value_); }
  const XldPolygon& AsPolygon() const { return std::get<XldPolygon>(value_); }
  const XldParallels& AsParallels() const { return std::get<XldParallels>(value_); }

  // The region an operator treats this object as: a region itself or the
  // domain of an image; null for XLD objects.
  const Region* AsRegionOrDomain() const;

  // A record standing for this object alone (obj_to_integer): laid out like
  // a key's record but not a key; built on first use, lives as long as the
  // object.
  const ObjectRecord* Surrogate() const;

 private:
  std::variant<Image, Region, XldContour, XldPolygon, XldParallels> value_;
  mutable std::atomic<ObjectRecord*> surrogate_{nullptr};
};

using ObjectPtr = std::shared_ptr<const IconicObject>;

inline ObjectPtr MakeObject(Image image) { return std::make_shared<const IconicObject>(std::move(image)); }
inline ObjectPtr MakeObject(Region region) { return std::make_shared<const IconicObject>(std::move(region)); }
inline ObjectPtr MakeObject(XldContour c) { return std::make_shared<const IconicObject>(std::move(c)); }
inline ObjectPtr MakeObject(XldPolygon p) { return std::make_shared<const IconicObject>(std::move(p)); }
inline ObjectPtr MakeObject(XldParallels p) { return std::make_shared<const IconicObject>(std::move(p)); }

}  // namespace zarvik

#endif
