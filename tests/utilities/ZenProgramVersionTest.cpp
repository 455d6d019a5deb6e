#include "utilities/ZenProgramVersion.h"

#include <gtest/gtest.h>

TEST(ZenProgramVersion, IsTheReleaseText) {
  EXPECT_EQ(ZenGetProgramVersion(), "23.05.0.0");
}
