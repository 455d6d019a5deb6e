// Owning control tuples for the operator tests.
#ifndef ZARVIK_TESTS_OP_TEST_TUPLES_H
#define ZARVIK_TESTS_OP_TEST_TUPLES_H

#include <zarvik/zarvik.h>

#include <string>
#include <vector>

class Tup {
 public:
  Tup() { Reset(); }
  Tup(const Tup&) = delete;
  Tup& operator=(const Tup&) = delete;
  ~Tup() { F_destroy_tuple(&t_); }

  static Tup S(const std::string& s) { Tup t; F_init_s(&t.t_, s.c_str()); return t; }
  static Tup I(Zlong v) { Tup t; F_init_i(&t.t_, v); return t; }
  static Tup D(double v) { Tup t; F_init_d(&t.t_, v); return t; }
  static Tup Strings(const std::vector<std::string>& v) {
    Tup t;
    for (size_t i = 0; i < v.size(); ++i) F_set_s(&t.t_, v[i].c_str(), static_cast<Zlong>(i));
    return t;
  }
  static Tup Ints(const std::vector<Zlong>& v) {
    Tup t;
    for (size_t i = 0; i < v.size(); ++i) F_set_i(&t.t_, v[i], static_cast<Zlong>(i));
    return t;
  }
  Tup(Tup&& o) noexcept {
    t_ = o.t_;
    if (t_.capacity == 0) t_.elem = &t_;
    o.Reset();
  }

  Zctuple* p() { return &t_; }
  const Zctuple& get() const { return t_; }
  Zctuple& raw() { return t_; }
  Zlong size() const { return t_.length; }
  int type(Zlong i) const { return F_get_type(&t_, i); }
  std::string s(Zlong i = 0) const { return F_get_s(&t_, i) ? F_get_s(&t_, i) : ""; }
  Zlong i(Zlong k = 0) const { return F_get_i(&t_, k); }
  double d(Zlong k = 0) const { return F_get_d(&t_, k); }
  std::vector<std::string> strings() const {
    std::vector<std::string> out;
    for (Zlong k = 0; k < t_.length; ++k) out.push_back(s(k));
    return out;
  }

 private:
  void Reset() {
    t_ = Zctuple{};
    t_.elem = &t_;
  }
  Zctuple t_;
};

#endif
