// Calling iconic operators by name in tests, and building objects directly.
#ifndef ZARVIK_TESTS_ICONIC_TEST_UTIL_H
#define ZARVIK_TESTS_ICONIC_TEST_UTIL_H

#include "core/operator_registry.h"
#include "iconic/object_store.h"
#include "op_test_tuples.h"

#include <zarvik/zarvik.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Outputs of one operator call; output tuples are released with it.
struct OpOut {
  Zerror err = 0;
  std::vector<Zkey> objs;
  std::vector<Zctuple> ctrl;
  OpOut() = default;
  OpOut(const OpOut&) = delete;
  OpOut(OpOut&& o) noexcept : err(o.err), objs(std::move(o.objs)), ctrl(std::move(o.ctrl)) {
    for (Zctuple& t : ctrl)
      if (t.capacity == 0) t.elem = &t;
    o.ctrl.clear();
  }
  ~OpOut() {
    for (Zctuple& t : ctrl)
      if (t.capacity != Z_CAPACITY_NOT_PRODUCED) F_destroy_tuple(&t);
  }
  std::vector<Zlong> Ints(size_t i) const {
    std::vector<Zlong> v;
    for (Zlong k = 0; k < ctrl[i].length; ++k) v.push_back(F_get_i(&ctrl[i], k));
    return v;
  }
  std::vector<double> Reals(size_t i) const {
    std::vector<double> v;
    for (Zlong k = 0; k < ctrl[i].length; ++k) v.push_back(ZctGetD(&ctrl[i], k, 0));
    return v;
  }
  std::vector<std::string> Strings(size_t i) const {
    std::vector<std::string> v;
    for (Zlong k = 0; k < ctrl[i].length; ++k) v.push_back(F_get_s(&ctrl[i], k));
    return v;
  }
  // Takes over output key i (the caller releases it).
  Zkey Take(size_t i) {
    Zkey k = objs[i];
    objs[i] = 0;
    return k;
  }
};

inline OpOut Call(const char* name, std::vector<Zkey> in, std::vector<const Tup*> ctrl = {}) {
  OpOut out;
  std::vector<const Zctuple*> in_ctrl;
  for (const Tup* t : ctrl) in_ctrl.push_back(&t->get());
  out.err = zarvik::CallOperatorByName(name, in, &out.objs, in_ctrl, &out.ctrl);
  return out;
}

// Sets a text system parameter for the life of the guard.
class SystemParamGuard {
 public:
  SystemParamGuard(const char* name, const char* value) : name_(name) {
    Tup n = Tup::S(name), v = Tup::S(value);
    OpOut old = Call("get_system", {}, {&n});
    old_ = old.ctrl.empty() ? std::string() : old.Strings(0).at(0);
    EXPECT_EQ(Call("set_system", {}, {&n, &v}).err, Z_MSG_TRUE) << name;
  }
  ~SystemParamGuard() {
    Tup n = Tup::S(name_), v = Tup::S(old_);
    Call("set_system", {}, {&n, &v});
  }
  SystemParamGuard(const SystemParamGuard&) = delete;
  SystemParamGuard& operator=(const SystemParamGuard&) = delete;

 private:
  std::string name_;
  std::string old_;
};

inline Tup Reals(const std::vector<double>& v) {
  Tup t;
  for (size_t i = 0; i < v.size(); ++i) F_set_d(t.p(), v[i], static_cast<Zlong>(i));
  return t;
}

// A key released at scope end.
struct Key {
  Zkey k = 0;
  Key() = default;
  explicit Key(Zkey key) : k(key) {}
  Key(const Key&) = delete;
  ~Key() {
    if (k) zarvik::StoreRelease(k);
  }
  operator Zkey() const { return k; }
};

inline Zkey StoreImage(const cv::Mat& m, zarvik::PixelType type = zarvik::PixelType::Byte) {
  return zarvik::StoreCreate(zarvik::MakeObject(zarvik::Image(type, {m})));
}

inline Zkey StoreRegion(zarvik::Region r) { return zarvik::StoreCreate(zarvik::MakeObject(std::move(r))); }

#endif
