// Row heights fitted ten rows per event: visible rows first, then the rest
// from the top, every row once.

#include "widgets/ZuiRowResizeChunks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Range = ZuiRowResizeChunks::Range;

std::vector<Range> AllChunks(int firstVisible, int count) {
  ZuiRowResizeChunks chunks;
  std::vector<Range> out{chunks.Begin(firstVisible, count)};
  while (chunks.HasMore())
    out.push_back(chunks.Next());
  return out;
}

TEST(RowResizeChunksTest, VisibleRowsComeFirstThenTheRowsAboveThem) {
  struct Case {
    int firstVisible;
    int count;
    std::vector<Range> expected;
  };
  const Case cases[] = {
      {20, 35, {{20, 30}, {30, 35}, {0, 10}, {10, 20}}},
      {0, 25, {{0, 10}, {10, 20}, {20, 25}}},
      {0, 10, {{0, 10}}},
      {3, 5, {{3, 5}, {0, 3}}},
      {-1, 4, {{0, 4}}},
      {0, 0, {{0, 0}}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(AllChunks(c.firstVisible, c.count), c.expected) << c.firstVisible << " of " << c.count;
}

} // namespace
