#include "parser/ZenRand48.h"

#include <gtest/gtest.h>

#include <stdlib.h>

namespace {

TEST(Rand48, FollowsTheSrand48Mrand48Sequence) {
  for (int32_t seed : {0, 1, 999, -1, 0x7FFFFFFF, INT32_MIN, 0x12345678}) {
    ZenRand48State state;
    ZenRand48Seed(seed, state);
    srand48(seed);
    for (int i = 0; i < 100; ++i)
      ASSERT_EQ(ZenRand48Next(state), static_cast<uint32_t>(mrand48()))
          << "seed " << seed << " step " << i;
  }
}

TEST(Rand48, SeedZeroStateAndFirstOutput) {
  ZenRand48State state;
  ZenRand48Seed(0, state);
  EXPECT_EQ(state.x[0], 0x330E);
  EXPECT_EQ(state.x[1], 0);
  EXPECT_EQ(state.x[2], 0);
  EXPECT_EQ(state.addend, 11);
  EXPECT_EQ(state.multiplier, 0x5DEECE66DULL);
  uint64_t expected = ((0x330EULL * 0x5DEECE66DULL + 11) & 0xFFFFFFFFFFFFULL);
  EXPECT_EQ(ZenRand48Next(state), static_cast<uint32_t>(expected >> 16));
  // The state words now hold the 48-bit value, as nrand48's xsubi would.
  unsigned short xsubi[3] = {0x330E, 0, 0};
  long lr = jrand48(xsubi);
  EXPECT_EQ(state.x[0], xsubi[0]);
  EXPECT_EQ(state.x[1], xsubi[1]);
  EXPECT_EQ(state.x[2], xsubi[2]);
  (void)lr;
}

TEST(Rand48, StatesSeededAlikeGiveTheSameSequence) {
  ZenRand48State a, b;
  ZenRand48Seed(4711, a);
  ZenRand48Seed(4711, b);
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(ZenRand48Next(a), ZenRand48Next(b));
  // The state advances like erand48/lrand48 on the same words.
  unsigned short xsubi[3] = {a.x[0], a.x[1], a.x[2]};
  uint32_t next = ZenRand48Next(a);
  long viaNrand = nrand48(xsubi); // bits 17 to 47
  EXPECT_EQ(static_cast<uint32_t>(viaNrand), next >> 1);
}

TEST(Rand48, AgreesWithLrand48AndErand48) {
  ZenRand48State state;
  ZenRand48Seed(123, state);
  srand48(123);
  unsigned short xsubi[3] = {state.x[0], state.x[1], state.x[2]};
  for (int i = 0; i < 100; ++i) {
    uint32_t next = ZenRand48Next(state);
    // lrand48 hands out bits 17 to 47, erand48 the whole state as a fraction.
    ASSERT_EQ(static_cast<uint32_t>(lrand48()), next >> 1);
    double fraction = erand48(xsubi);
    uint64_t s = (uint64_t(state.x[2]) << 32) | (uint64_t(state.x[1]) << 16) |
                 state.x[0];
    ASSERT_EQ(fraction, static_cast<double>(s) / 281474976710656.0);
  }
}

} // namespace
