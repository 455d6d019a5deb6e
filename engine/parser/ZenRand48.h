//===- ZenRand48.h - 48-bit linear congruential generator -------*- C++ -*-===//
//
// The srand48/mrand48 sequence with its state in the caller's hands, for
// the salt generation when no system random source can be had.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_PARSER_ZENRAND48_H
#define ZENGINE_PARSER_ZENRAND48_H

#include <cstdint>

struct ZenRand48State {
  uint16_t x[3];       ///< the 48-bit state, least significant word first
  uint16_t addend;     ///< 11 after seeding
  uint64_t multiplier; ///< 0x5DEECE66D after seeding
};

/// Seeds like srand48(seed).
void ZenRand48Seed(int32_t seed, ZenRand48State &state);

/// Advances the state once and returns its bits 16 to 47, as mrand48 does
/// (read as an unsigned pattern).
uint32_t ZenRand48Next(ZenRand48State &state);

#endif
