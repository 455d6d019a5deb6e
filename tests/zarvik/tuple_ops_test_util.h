// Helpers of the tuple operator tests: tuples written as lists of values,
// and results as text ("[1, 2.5, 'a']", or "E1302" for an error), with
// reals printed in their shortest exact form so tables compare exactly.
#ifndef ZEPH_TESTS_ZARVIK_TUPLE_OPS_TEST_UTIL_H
#define ZEPH_TESTS_ZARVIK_TUPLE_OPS_TEST_UTIL_H

#include <zarvik/zarvik.h>
#include <zarvik/ztuple_ops.h>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace ztops {

using Value = std::variant<Zlong, double, std::string, Zphandle>;

// Integers must be written as Zlong (or int) and reals as double.
struct V {
  V(int v) : v(Zlong{v}) {}
  V(Zlong v) : v(v) {}
  V(double v) : v(v) {}
  V(const char* v) : v(std::string(v)) {}
  V(Zphandle h) : v(h) {}
  Value v;
};

// An owned control tuple.
class Tup {
 public:
  Tup() { Reset(); }
  Tup(std::initializer_list<V> values) : Tup() {
    Zlong i = 0;
    for (const V& x : values) {
      if (auto* l = std::get_if<Zlong>(&x.v)) F_set_i(&t_, *l, i);
      if (auto* d = std::get_if<double>(&x.v)) F_set_d(&t_, *d, i);
      if (auto* s = std::get_if<std::string>(&x.v)) F_set_s(&t_, s->c_str(), i);
      if (auto* h = std::get_if<Zphandle>(&x.v)) F_set_h(&t_, *h, i);
      ++i;
    }
  }
  static Tup Reals(const std::vector<double>& v) {
    Tup t;
    ZctCopyElemD(nullptr, &t.t_, v.data(), static_cast<Zlong>(v.size()), Z_ALLOC_TUPLE);
    return t;
  }
  Tup(Tup&& o) noexcept {
    t_ = o.t_;
    if (t_.capacity == 0) t_.elem = &t_;
    o.Reset();
  }
  Tup(const Tup&) = delete;
  Tup& operator=(const Tup&) = delete;
  ~Tup() { F_destroy_tuple(&t_); }
  const Zctuple& get() const { return t_; }
  Zctuple* out() { return &t_; }

 private:
  void Reset() {
    std::memset(&t_, 0, sizeof t_);
    t_.elem = &t_;
  }
  Zctuple t_;
};

inline std::string RealText(double d) {
  if (std::isnan(d)) return "nan";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  std::string s(buf, r.ptr);
  if (s.find_first_of(".eni") == std::string::npos) s += ".0";
  return s;
}

inline std::string Text(const Zctuple& t) {
  std::string s = "[";
  for (Zlong i = 0; i < t.length; ++i) {
    if (i) s += ", ";
    Zcpar e = ZctGetCPar(&t, i);
    switch (e.type) {
      case Z_TYPE_INT: s += std::to_string(e.par.l); break;
      case Z_TYPE_REAL: s += RealText(e.par.d); break;
      case Z_TYPE_STRING: s += "'" + std::string(e.par.s) + "'"; break;
      case Z_TYPE_HANDLE: s += "H"; break;
      default: s += "*"; break;
    }
  }
  return s + "]";
}

using Fn1 = Zerror (*)(Zctuple, Zctuple*);
using Fn2 = Zerror (*)(Zctuple, Zctuple, Zctuple*);
using Fn3 = Zerror (*)(Zctuple, Zctuple, Zctuple, Zctuple*);

inline std::string Result(Zerror err, const Tup& out) {
  return err == Z_MSG_TRUE ? Text(out.get()) : "E" + std::to_string(err);
}
inline std::string Op(Fn1 f, const Tup& a) {
  Tup out;
  return Result(f(a.get(), out.out()), out);
}
inline std::string Op(Fn2 f, const Tup& a, const Tup& b) {
  Tup out;
  return Result(f(a.get(), b.get(), out.out()), out);
}
inline std::string Op(Fn3 f, const Tup& a, const Tup& b, const Tup& c) {
  Tup out;
  return Result(f(a.get(), b.get(), c.get(), out.out()), out);
}

constexpr Zlong kMin = std::numeric_limits<Zlong>::min();
constexpr Zlong kMax = std::numeric_limits<Zlong>::max();
inline const double kNan = std::numeric_limits<double>::quiet_NaN();
inline const double kInf = std::numeric_limits<double>::infinity();

// One row of a result table.
struct Case {
  std::string label;
  std::string got;
  std::string want;
};

inline void CheckTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.label;
}

}  // namespace ztops

#endif
