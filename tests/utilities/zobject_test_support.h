// Building iconic objects through the vision library for the holder tests.
#ifndef ZEPH_TESTS_UTILITIES_ZOBJECT_TEST_SUPPORT_H
#define ZEPH_TESTS_UTILITIES_ZOBJECT_TEST_SUPPORT_H

#include "utilities/ZenTuple.h"
#include "utilities/ZenZobject.h"

#include <zarvik/zarvik.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// Outputs of one operator call; keys not taken are released with it.
struct OpResult {
  Zerror err = 0;
  std::vector<Zkey> objs;
  std::vector<ZenTuple> ctrl;
  OpResult() = default;
  OpResult(const OpResult &) = delete;
  OpResult(OpResult &&) = default;
  ~OpResult() {
    for (Zkey k : objs)
      if (k != Z_NO_OBJECT && k != Z_KEY_NOT_PRODUCED)
        clear_obj(k);
  }
  Zkey Take(size_t i = 0) {
    Zkey k = objs.at(i);
    objs[i] = Z_NO_OBJECT;
    return k;
  }
};

inline OpResult RunOp(const char *name, std::vector<Zkey> inObj,
                      const std::vector<const ZenTuple *> &inCtrl) {
  int op = ZFindProcNumber(name);
  EXPECT_GE(op, 0) << name;
  OpResult r;
  std::vector<Zctuple> in;
  for (const ZenTuple *t : inCtrl)
    in.push_back(*t);
  std::vector<Zctuple> out(static_cast<size_t>(ZOIGet_NumOutpCtrlPar(op)));
  r.objs.assign(static_cast<size_t>(ZOIGet_NumOutpObjPar(op)), Z_NO_OBJECT);
  r.err = T_call_zarvik_by_id(op, inObj.data(), r.objs.data(), in.data(),
                              out.data());
  for (Zctuple &t : out) {
    r.ctrl.emplace_back();
    if (t.capacity != Z_CAPACITY_NOT_PRODUCED) {
      if (t.capacity == 0)
        t.elem = &t;
      r.ctrl.back().Adopt(t);
    }
  }
  return r;
}

inline ZenTuple Reals(std::initializer_list<double> values) {
  ZenTuple t;
  Zlong i = 0;
  for (double v : values)
    F_set_d(&t, v, i++);
  return t;
}

inline ZenTuple Ints(std::initializer_list<Zlong> values) {
  ZenTuple t;
  Zlong i = 0;
  for (Zlong v : values)
    F_set_i(&t, v, i++);
  return t;
}

// A new key made by an operator whose first output is an object.
inline Zkey Gen(const char *name, std::vector<Zkey> inObj,
                std::initializer_list<ZenTuple> ctrl) {
  std::vector<ZenTuple> keep(ctrl);
  std::vector<const ZenTuple *> ptrs;
  for (const ZenTuple &t : keep)
    ptrs.push_back(&t);
  OpResult r = RunOp(name, std::move(inObj), ptrs);
  EXPECT_EQ(r.err, Z_MSG_TRUE) << name;
  return r.err == Z_MSG_TRUE ? r.Take(0) : Z_NO_OBJECT;
}

inline Zkey Rectangle(double r1, double c1, double r2, double c2) {
  return Gen("gen_rectangle1", {}, {Reals({r1}), Reals({c1}), Reals({r2}), Reals({c2})});
}
inline Zkey Circle(double r, double c, double radius) {
  return Gen("gen_circle", {}, {Reals({r}), Reals({c}), Reals({radius})});
}
inline Zkey ConstImage(const char *type, Zlong width, Zlong height) {
  return Gen("gen_image_const", {}, {ZenTuple(type), Ints({width}), Ints({height})});
}
inline Zkey Contour(std::initializer_list<double> rows,
                    std::initializer_list<double> cols) {
  return Gen("gen_contour_polygon_xld", {}, {Reals(rows), Reals(cols)});
}
inline Zkey Concat(Zkey a, Zkey b) {
  Zkey k = Z_NO_OBJECT;
  EXPECT_EQ(concat_obj(a, b, &k), Z_MSG_TRUE);
  return k;
}
// Sets pixels (all channels) of an image in place.
inline void SetGray(Zkey image, std::initializer_list<Zlong> rows,
                    std::initializer_list<Zlong> cols,
                    std::initializer_list<double> values) {
  ZenTuple r = Ints(rows), c = Ints(cols), v = Reals(values);
  EXPECT_EQ(RunOp("set_grayval", {image}, {&r, &c, &v}).err, Z_MSG_TRUE);
}

// A key released at scope end.
struct TestKey {
  Zkey k;
  explicit TestKey(Zkey key) : k(key) {}
  TestKey(const TestKey &) = delete;
  ~TestKey() {
    if (k)
      clear_obj(k);
  }
  operator Zkey() const { return k; }
};

#endif
