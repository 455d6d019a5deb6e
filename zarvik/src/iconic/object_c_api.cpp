// C forms of the object-store operators; they run through the operator call
// path so failures are reported like every other operator's.
#include "core/operator_registry.h"

#include <zarvik/zobject.h>
#include <zarvik/ztuple.h>

namespace {

using zarvik::CallTupleMode;
using zarvik::OperatorIndex;

// A tuple of one integer on the stack, released on scope exit.
struct IntTuple {
  Zctuple t{};
  explicit IntTuple(Zlong v) {
    F_create_tuple(&t, 1);
    F_set_i(&t, v, 0);
  }
  ~IntTuple() { F_destroy_tuple(&t); }
};

// Reads a one-integer output and releases the tuple.
Zerror TakeInt(Zerror err, Zctuple* t, Zlong* out) {
  if (err == Z_MSG_TRUE && out) *out = F_get_i(t, 0);
  F_destroy_tuple(t);
  return err;
}

}  // namespace

extern "C" {

Zerror clear_obj(Zkey objects) { return CallTupleMode("clear_obj", {objects}, {}, {}, {}); }

Zerror gen_empty_obj(Zkey* empty) { return CallTupleMode("gen_empty_obj", {}, {empty}, {}, {}); }

Zerror copy_obj(Zkey objects, Zkey* copied, Zlong index, Zlong num) {
  IntTuple i(index), n(num);
  return CallTupleMode("copy_obj", {objects}, {copied}, {&i.t, &n.t}, {});
}

Zerror copy_image(Zkey image, Zkey* copied) { return CallTupleMode("copy_image", {image}, {copied}, {}, {}); }

Zerror count_obj(Zkey objects, Zlong* number) {
  Zctuple out{};
  F_create_tuple(&out, 0);
  return TakeInt(CallTupleMode("count_obj", {objects}, {}, {}, {&out}), &out, number);
}

Zerror select_obj(Zkey objects, Zkey* selected, Zlong index) {
  IntTuple i(index);
  return CallTupleMode("select_obj", {objects}, {selected}, {&i.t}, {});
}

Zerror concat_obj(Zkey objects1, Zkey objects2, Zkey* concatenated) {
  return CallTupleMode("concat_obj", {objects1, objects2}, {concatenated}, {}, {});
}

Zerror T_test_equal_obj(Zkey objects1, Zkey objects2, Zctuple* is_equal) {
  // Every store of an iconic value compares the old and the new object.
  static const int index = OperatorIndex("test_equal_obj");
  return CallTupleMode(index, {objects1, objects2}, {}, {}, {is_equal});
}

Zerror T_get_obj_class(Zkey objects, Zctuple* class_name) {
  return CallTupleMode("get_obj_class", {objects}, {}, {}, {class_name});
}

Zerror T_obj_to_integer(Zkey objects, Zctuple index, Zctuple number, Zctuple* surrogates) {
  return CallTupleMode("obj_to_integer", {objects}, {}, {&index, &number}, {surrogates});
}

}  // extern "C"
