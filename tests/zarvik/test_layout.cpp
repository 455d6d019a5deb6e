#include <zarvik/zarvik.h>

#include <gtest/gtest.h>

// The record layouts are shared with compiled code and other callers byte
// for byte; a drifting field breaks them silently.
TEST(ZarvikLayout, RecordsHaveTheirFixedSizes) {
  EXPECT_EQ(sizeof(Zctuple), 48u);
  EXPECT_EQ(sizeof(Zcpar), 16u);
  EXPECT_EQ(offsetof(Zcpar, type), 8u);
  EXPECT_EQ(offsetof(Zctuple, elem), 40u);
}
