//===- ZenRand48.cpp - 48-bit linear congruential generator ---------------===//

#include "parser/ZenRand48.h"

void ZenRand48Seed(int32_t seed, ZenRand48State &state) {
  uint32_t bits = static_cast<uint32_t>(seed);
  state.x[0] = 0x330E;
  state.x[1] = static_cast<uint16_t>(bits & 0xFFFF);
  state.x[2] = static_cast<uint16_t>(bits >> 16);
  state.addend = 11;
  state.multiplier = 0x5DEECE66DULL;
}

uint32_t ZenRand48Next(ZenRand48State &state) {
  uint64_t s = (uint64_t(state.x[2]) << 32) | (uint64_t(state.x[1]) << 16) |
               uint64_t(state.x[0]);
  // Only the low 48 bits of the product matter, so wrap-around is harmless.
  s = (s * state.multiplier + state.addend) & 0xFFFFFFFFFFFFULL;
  state.x[0] = static_cast<uint16_t>(s);
  state.x[1] = static_cast<uint16_t>(s >> 16);
  state.x[2] = static_cast<uint16_t>(s >> 32);
  return static_cast<uint32_t>(s >> 16);
}
