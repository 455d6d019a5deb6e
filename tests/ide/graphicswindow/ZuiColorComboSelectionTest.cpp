// The entry of a colour combo box becomes the colour of a context.
#include "graphicswindow/contexts/ZuiColorComboSelection.h"
#include "graphicswindow/contexts/ZuiObjGraphicsContext.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {
TEST(ColorComboSelection, ColoredEntriesAndNamesSetTheContext) {
  struct Case {
    const char *text;
    Zlong colored;
    int32_t mode;
    const char *color;
  };
  const Case cases[] = {{"colored 12", 12, ZuiObjGraphicsContext::ModeNum, nullptr},
                        {"colored xx", 0, ZuiObjGraphicsContext::ModeNone, nullptr},
                        {"red", 1, ZuiObjGraphicsContext::ModeName, "red"},
                        {"colored", 1, ZuiObjGraphicsContext::ModeName, "colored"}};
  for (const Case &c : cases) {
    QComboBox combo;
    combo.addItem(c.text);
    ZuiObjGraphicsContext gc;
    ApplyColorComboSelection(&combo, &gc);
    EXPECT_EQ(gc.mColored, c.colored) << c.text;
    EXPECT_EQ(gc.mColorMode, c.mode) << c.text;
    if (c.color)
      EXPECT_EQ(gc.mColor[0].GetString(), c.color) << c.text;
  }
}
} // namespace
