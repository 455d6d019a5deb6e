//===- ZenScalar.h - A one-element integer or real value --------*- C++ -*-===//
//
// Most loop counters and sums are tuples of one integer or real. The
// interpreter reads, combines and stores such values directly, without a
// data object or a library call; anything else takes the general way.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENSCALAR_H
#define ZENGINE_UTILITIES_ZENSCALAR_H

#include <zarvik/ztypes.h>

struct ZenScalar {
  bool integer = true;
  Zlong i = 0;
  double d = 0;

  static ZenScalar Integer(Zlong value) {
    ZenScalar s;
    s.i = value;
    return s;
  }
  static ZenScalar Real(double value) {
    ZenScalar s;
    s.integer = false;
    s.d = value;
    return s;
  }
  double AsReal() const { return integer ? static_cast<double>(i) : d; }
};

#endif
