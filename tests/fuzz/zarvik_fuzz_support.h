//===- zarvik_fuzz_support.h - Calling library operators in targets -*- C++ -*-===//
//
// The library's decoders are reached through its operators, as programs
// reach them; outputs are released after every call.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_TESTS_FUZZ_ZARVIK_FUZZ_SUPPORT_H
#define ZEPH_TESTS_FUZZ_ZARVIK_FUZZ_SUPPORT_H

#include "core/operator_registry.h"
#include "iconic/object_store.h"

#include <zarvik/zctuple.hpp>
#include <zarvik/zerror.h>
#include <zarvik/ztuple.h>

#include <string>
#include <vector>

namespace fuzz {

/// The outputs of one operator call, released with it.
struct Outputs {
  Zerror err = Z_MSG_FAIL;
  std::vector<Zkey> objects;
  std::vector<Zctuple> tuples;

  Outputs() = default;
  Outputs(const Outputs &) = delete;
  Outputs &operator=(const Outputs &) = delete;
  ~Outputs() {
    for (Zkey key : objects)
      if (key != Z_NO_OBJECT && key != Z_KEY_NOT_PRODUCED)
        zarvik::StoreRelease(key);
    for (Zctuple &tuple : tuples)
      if (tuple.capacity != Z_CAPACITY_NOT_PRODUCED)
        F_destroy_tuple(&tuple);
  }
  /// Output key `i`, or 0 when the call failed or made none.
  Zkey Object(size_t i) const {
    if (err != Z_MSG_TRUE || i >= objects.size() ||
        objects[i] == Z_KEY_NOT_PRODUCED)
      return Z_NO_OBJECT;
    return objects[i];
  }
};

inline void Call(Outputs &out, const char *name, std::vector<Zkey> objects,
                 std::vector<const Zctuple *> tuples = {}) {
  out.err = zarvik::CallOperatorByName(name, objects, &out.objects, tuples,
                                       &out.tuples);
  for (Zctuple &tuple : out.tuples)
    if (tuple.capacity == 0)
      tuple.elem = &tuple; // an inline tuple's elements live in the record
}

/// Operators that compute from what a decoder produced, so that objects
/// it should have refused show up as faults here. None of them makes
/// anything per point of a region, so huge regions cost no memory.
inline void ExerciseObjects(Zkey objects) {
  if (objects == Z_NO_OBJECT)
    return;
  for (const char *name :
       {"count_obj", "get_obj_class", "area_center", "smallest_rectangle1",
        "union1", "get_domain", "get_image_size", "count_channels"}) {
    Outputs out;
    Call(out, name, {objects});
  }
  // Pixel loops over an image's domain, which the file gives apart from
  // the image's size.
  ZCTUPLE low(1, 1.0), high(1, 200.0);
  Outputs selected;
  Call(selected, "threshold", {objects}, {&low, &high});
  Outputs parts;
  Call(parts, "connection", {objects});
  Outputs same;
  Call(same, "test_equal_obj", {objects, objects});
  Outputs both;
  Call(both, "intersection", {objects, objects});
  Outputs none;
  Call(none, "difference", {objects, objects});
}

} // namespace fuzz

#endif
