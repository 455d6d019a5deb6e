// Helpers of the run-time tests: an engine context whose pool is emptied
// afterwards, run-time tuples made from test values and a readable dump.
#ifndef ZEPH_TESTS_JIT_RUNTIME_TEST_SUPPORT_H
#define ZEPH_TESTS_JIT_RUNTIME_TEST_SUPPORT_H

#include "jit/runtime/ZenJitEngineContext.h"
#include "jit/runtime/ZenJitRuntime.h"
#include "jit/runtime/ZenJitTuplePool.h"

#include <zarvik/zctuple.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace jittest {

// "i5", "d2.5", "s'abc'", "h", "u" per element, blank-separated.
inline std::string Dump(const Zctuple *t) {
  if (!t)
    return "null";
  std::string out;
  for (Zlong i = 0; i < t->length; ++i) {
    if (i)
      out += ' ';
    Zcpar e = ZctGetCPar(t, i);
    char buf[64];
    switch (e.type) {
    case Z_TYPE_INT: out += "i" + std::to_string(e.par.l); break;
    case Z_TYPE_REAL: std::snprintf(buf, sizeof buf, "d%.15g", e.par.d); out += buf; break;
    case Z_TYPE_STRING: out += std::string("s'") + e.par.s + "'"; break;
    case Z_TYPE_HANDLE: out += "h"; break;
    default: out += "u"; break;
    }
  }
  return out;
}

// A context whose tuples are all destroyed when the test ends.
struct Context {
  ZenJitEngineContext ctx{nullptr};
  ~Context() { ctx.GetTuplePool()->DestroyAll(); }
  ZenJitEngineContext *get() { return &ctx; }
};

// A run-time tuple holding a copy of `value`, released by the holder.
struct RtTuple {
  Zctuple *t = nullptr;
  RtTuple() = default;
  explicit RtTuple(const ZCTUPLE &value) {
    EXPECT_EQ(2, CopyTupleUnpooled(const_cast<ZCTUPLE *>(&value), &t));
  }
  ~RtTuple() { ZenJitRtTupFree(nullptr, t); }
  RtTuple(const RtTuple &) = delete;
  RtTuple &operator=(const RtTuple &) = delete;
  Zctuple *get() const { return t; }
  Zctuple **slot() { return &t; }
};

} // namespace jittest

#endif
