// Helpers shared by the tuple tests: an owning record, a readable dump of
// the elements, shape checks and a handle kind that counts destructions.
#ifndef ZEPH_TESTS_ZARVIK_TUPLE_TEST_UTIL_H
#define ZEPH_TESTS_ZARVIK_TUPLE_TEST_UTIL_H

#include <zarvik/zarvik.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ztest {

// A tuple record that releases its storage when it goes.
struct Tuple {
  Zctuple t;
  Tuple() {
    std::memset(&t, 0, sizeof t);
    t.elem = &t;
  }
  ~Tuple() { F_destroy_tuple(&t); }
  Tuple(const Tuple&) = delete;
  Tuple& operator=(const Tuple&) = delete;
  Zctuple* get() { return &t; }
};

// "i5", "d2.5", "s'abc'", "h", "h0" (null handle), "u" per element.
inline std::string Dump(const Zctuple* t) {
  std::string out;
  for (Zlong i = 0; i < t->length; ++i) {
    if (i) out += ' ';
    Zcpar e = ZctGetCPar(t, i);
    switch (e.type) {
      case Z_TYPE_INT: out += "i" + std::to_string(e.par.l); break;
      case Z_TYPE_REAL: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "d%g", e.par.d);
        out += buf;
        break;
      }
      case Z_TYPE_STRING: out += "s'" + std::string(e.par.s) + "'"; break;
      case Z_TYPE_HANDLE: out += e.par.h ? "h" : "h0"; break;
      default: out += "u"; break;
    }
  }
  return out;
}

// The shape rules every library result keeps.
inline void ExpectWellFormed(const Zctuple* t) {
  if (t->capacity == 0) {
    EXPECT_EQ(t->elem, static_cast<const void*>(t));
    EXPECT_LE(t->length, 1);
  } else {
    EXPECT_GE(t->capacity, t->length);
    EXPECT_NE(t->elem, static_cast<const void*>(t));
    if (t->type != Z_TYPE_MIXED) {
      EXPECT_GE(t->length, 2) << "uniform one-element tuples are inline";
    }
  }
}

inline std::vector<Zlong> Iota(Zlong n) {
  std::vector<Zlong> v(n);
  for (Zlong i = 0; i < n; ++i) v[i] = i;
  return v;
}

// Handle kind whose payload is a counter of destructions.
inline void CountDestroy(void* payload) { ++*static_cast<int*>(payload); }
inline const Zhandle_type kCounted = {"counted", CountDestroy};

inline Zphandle NewCounted(int* destroyed) {
  Zphandle h = nullptr;
  EXPECT_EQ(ZHandleCreate(&kCounted, destroyed, &h), Z_MSG_TRUE);
  return h;
}

}  // namespace ztest

#endif
