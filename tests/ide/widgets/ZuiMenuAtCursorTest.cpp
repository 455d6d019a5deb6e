// Context menus opened near a screen edge end at that edge.

#include "widgets/ZuiMenuAtCursor.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuAtCursorTest, MenusMoveBackOntoTheScreen) {
  const QRect screen(0, 0, 1000, 800);
  const QSize menu(200, 300);
  struct Case {
    QPoint cursor;
    QPoint expected;
  };
  const Case cases[] = {
      {{100, 100}, {100, 100}},  // room enough
      {{100, 700}, {100, 499}},  // moved up to end at the bottom edge
      {{900, 100}, {799, 100}},  // moved left to end at the right edge
      {{950, 750}, {799, 499}},  // both
  };
  for (const Case &c : cases)
    EXPECT_EQ(MenuPositionOnScreen(c.cursor, menu, screen), c.expected) << c.cursor.x() << "," << c.cursor.y();
}

} // namespace
