// One horizontal span of a window row painted in a colour, blended by the
// colour's alpha over what is there.
#ifndef ZARVIK_WINDOW_PIXEL_SPAN_H
#define ZARVIK_WINDOW_PIXEL_SPAN_H

#include "window/colors.h"

#include <algorithm>
#include <cstdint>

namespace zarvik {

// Pixels x0 .. x1 - 1 of a BGRA row.
inline void PutSpan(uint8_t* row, int64_t x0, int64_t x1, Rgba c) {
  uint8_t* p = row + 4 * x0;
  if (c.a == 255) {
    const uint32_t v = uint32_t(c.b) | uint32_t(c.g) << 8 | uint32_t(c.r) << 16 | 0xFF000000u;
    std::fill(reinterpret_cast<uint32_t*>(p), reinterpret_cast<uint32_t*>(p) + (x1 - x0), v);
    return;
  }
  const int a = c.a, ia = 255 - a;
  for (int64_t x = x0; x < x1; ++x, p += 4) {
    p[0] = static_cast<uint8_t>((c.b * a + p[0] * ia + 127) / 255);
    p[1] = static_cast<uint8_t>((c.g * a + p[1] * ia + 127) / 255);
    p[2] = static_cast<uint8_t>((c.r * a + p[2] * ia + 127) / 255);
  }
}

}  // namespace zarvik

#endif
