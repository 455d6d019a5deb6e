// The display-parameter setters of a graphics window: what each one sets in
// the three contexts, the change code it publishes and the line it records;
// a value the library refuses changes nothing.
#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "graphics_test_support.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <QColor>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {
class VisSettingsTest : public ::testing::Test, public ZbSubscriber {
protected:
  void SetUp() override {
    UseMemorySettings();
    RecordGeneratedLines(lines);
    new ZbSubscriptionOC<VisSettingsTest, ZbChangeContext>(
        &ZuiGraphicsWndLink::Publisher(), this, &VisSettingsTest::OnChange, this);
    wnd = std::make_unique<ZuiGraphicsWnd>("black", "VisSettingsTest");
    wnd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
    lines.clear();
    codes.clear();
  }
  void TearDown() override {
    UnsubscribeAll();
    wnd.reset();
    ZuiGraphicsContext::CreateDefault()->SetDefaults();
    ZuiGraphicsWndLink::Set({});
  }
  void OnChange(ZbChangeContext *context) { codes.push_back(context->GetType()); }

  std::unique_ptr<ZuiGraphicsWnd> wnd;
  std::vector<std::string> lines;
  std::vector<int> codes;
};

ZenTuple Colors(std::initializer_list<const char *> names) {
  ZenTuple tuple;
  for (const char *name : names)
    tuple.Append(ZenTuple(name));
  return tuple;
}

TEST_F(VisSettingsTest, EachSetterChangesTheContextsPublishesAndRecords) {
  struct Case {
    const char *what;
    std::function<int(ZuiGraphicsWnd &)> set;
    std::function<std::string(const ZuiObjGraphicsContext &)> read;
    std::string value;
    int code;
    std::string line;
  };
  const Case cases[] = {
      {"colored", [](ZuiGraphicsWnd &w) { return w.SetColored(6, false); },
       [](const ZuiObjGraphicsContext &gc) { return std::to_string(gc.mColored) + "/" + std::to_string(gc.mColorMode); },
       "6/0", 2051, "dev_set_colored(6)"},
      {"two colours", [](ZuiGraphicsWnd &w) { return w.SetColor(Colors({"red", "green"}), false); },
       [](const ZuiObjGraphicsContext &gc) { return gc.mColorList.ToString(); }, "['red','green']",
       2052, "dev_set_color('red')"},
      {"colour list", [](ZuiGraphicsWnd &w) { return w.SetColorFromList(Colors({"red"}), false); },
       [](const ZuiObjGraphicsContext &gc) { return std::to_string(gc.mColorMode); }, "2", 2053,
       "dev_set_color(['red'])"},
      {"line width", [](ZuiGraphicsWnd &w) { return w.SetLineWidth(3, false); },
       [](const ZuiObjGraphicsContext &gc) { return std::to_string(gc.mLineWidth); }, "3", 2058,
       "dev_set_line_width(3)"},
      {"draw", [](ZuiGraphicsWnd &w) { return w.SetDraw("margin", false); },
       [](const ZuiObjGraphicsContext &gc) { return gc.mDraw; }, "margin", 2054,
       "dev_set_draw('margin')"},
      {"shape", [](ZuiGraphicsWnd &w) { return w.SetShape("rectangle1", false); },
       [](const ZuiObjGraphicsContext &gc) { return gc.mShape; }, "rectangle1", 2056,
       "dev_set_shape('rectangle1')"},
      {"pixel grid", [](ZuiGraphicsWnd &w) { return w.SetPixelGrid(false, false); },
       [](const ZuiObjGraphicsContext &gc) { return gc.mDisplayPixelGrid; }, "false", 2071, ""},
      {"grid colour", [](ZuiGraphicsWnd &w) { return w.SetPixelGridColor(QColor(1, 2, 3), false); },
       [](const ZuiObjGraphicsContext &gc) { return gc.mPixelGridColor; }, "#010203", 2072, ""},
  };
  for (const Case &c : cases) {
    lines.clear();
    codes.clear();
    ASSERT_EQ(c.set(*wnd), Z_MSG_TRUE) << c.what;
    EXPECT_EQ(c.read(wnd->GetGraphicsContext()), c.value) << c.what;
    EXPECT_EQ(c.read(*ZuiGraphicsContext::CreateDefault()), c.value) << c.what;
    EXPECT_EQ(codes, std::vector<int>{c.code}) << c.what;
    EXPECT_EQ(lines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line})
        << c.what;
  }
  EXPECT_EQ(wnd->SetLut("rainbow"), Z_MSG_TRUE);
  EXPECT_EQ(wnd->GetGraphicsContext().mLut, "rainbow");
  EXPECT_EQ(lines.back(), "dev_set_lut('rainbow')");
}

TEST_F(VisSettingsTest, RefusedValueChangesNothing) {
  EXPECT_NE(wnd->SetDraw("sideways", true), Z_MSG_TRUE);
  EXPECT_EQ(wnd->GetGraphicsContext().mDraw, "fill");
  EXPECT_EQ(ZuiGraphicsContext::CreateDefault()->mDraw, "fill");
  EXPECT_TRUE(codes.empty());
  EXPECT_TRUE(lines.empty());
}

TEST_F(VisSettingsTest, ApplyToCurrentReachesTheNewestEntryOnly) {
  // Without entries only the two window contexts change.
  EXPECT_EQ(wnd->SetDraw("margin", true), Z_MSG_TRUE);
  TestKey a(Rectangle(0, 0, 5, 5)), b(Rectangle(6, 6, 9, 9));
  wnd->DisplayObject(a, "A", nullptr, true, false, false);
  wnd->DisplayObject(b, "B", nullptr, true, false, false);
  EXPECT_EQ(wnd->SetLineWidth(5, true), Z_MSG_TRUE);
  EXPECT_EQ(wnd->GetDisplayList().back()->mContext.mLineWidth, 5);
  EXPECT_EQ(wnd->GetDisplayList().front()->mContext.mLineWidth, 1);
  EXPECT_EQ(wnd->GetDisplayList().front()->mContext.mDraw, "margin");

  ZuiGraphicsContext blue(false);
  blue.SetDefaults();
  blue.SetColor("blue", true);
  codes.clear();
  wnd->SetGraphicsContextAndDefault(blue, false);
  EXPECT_EQ(ZuiGraphicsContext::CreateDefault()->mColor.ToString(), "['blue']");
  EXPECT_EQ(codes, std::vector<int>{2050});
  EXPECT_EQ(wnd->SetPart(0, 0, 9, 9), Z_MSG_TRUE);
}
} // namespace
