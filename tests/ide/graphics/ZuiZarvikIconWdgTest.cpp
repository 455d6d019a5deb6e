// The small picture of an iconic value: placeholders that say why nothing
// is drawn, thumbnails with their size and the markers for several objects
// and vectors.
#include "graphics/ZuiZarvikIconWdg.h"
#include "qt_gtest_print.h"

#include "../../utilities/zobject_test_support.h"

#include "utilities/values/ZenValueContainer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

ZenValueContainer Plain(Zkey key) {
  ZenZobject object;
  object.Attach(key);
  ZenValueContainer value(ZenVarType(ZenVarType::KindIconic, 0));
  value.AssignIconic(object);
  return value;
}

ZenValueContainer VectorOf(int count, Zkey (*make)()) {
  ZenValueContainer value(ZenVarType(ZenVarType::KindIconic, 1));
  value.EnsureVectorLength(count);
  for (int i = 0; i < count; ++i)
    value.GetVectorForWrite()[static_cast<size_t>(i)] = Plain(make());
  return value;
}

Zkey SmallImage() { return ConstImage("byte", 16, 16); }

struct Shown {
  int state;
  int overlay;
  QSize size;
  int emitted;
  QString name;
};

Shown Show(const ZenValueContainer &value) {
  ZuiZarvikIconWdg view(ZenValueContainer(ZenVarType(ZenVarType::KindIconic, 0)), "X", nullptr);
  QSignalSpy updated(&view, &ZuiZarvikIconWdg::IconicVarUpdated);
  view.UpdateIconic(value, "X");
  return {view.GetState(), view.GetOverlay(), view.GetImage().size(), static_cast<int>(updated.count()),
          updated.isEmpty() ? QString() : updated.first().first().toString()};
}

TEST(ZarvikIconWdg, PlaceholdersThumbnailsAndMarkers) {
  ZenValueContainer undefined(ZenVarType(ZenVarType::KindIconic, 0));
  undefined.assigned = false;
  const Shown none = Show(undefined);
  EXPECT_EQ(none.state, ZuiZarvikIconWdg::Undefined);
  EXPECT_EQ(none.emitted, 1);
  EXPECT_EQ(none.name, QString());

  const Shown image = Show(Plain(ConstImage("byte", 40, 30)));
  EXPECT_EQ(image.state, ZuiZarvikIconWdg::Thumbnail);
  EXPECT_EQ(image.overlay, ZuiZarvikIconWdg::NoOverlay);
  EXPECT_EQ(image.emitted, 0);

  const Shown regions =
      Show(Plain(Concat(Concat(Rectangle(0, 0, 5, 5), Rectangle(10, 10, 20, 20)), Circle(30, 30, 4))));
  EXPECT_EQ(regions.state, ZuiZarvikIconWdg::Thumbnail);
  EXPECT_EQ(regions.overlay, ZuiZarvikIconWdg::SeveralObjects);
  EXPECT_EQ(regions.size, QSize(60, 60));

  const Shown empty = Show(Plain(Gen("threshold", {ConstImage("byte", 8, 8)}, {Reals({200}), Reals({255})})));
  EXPECT_EQ(empty.state, ZuiZarvikIconWdg::EmptyObject);
  EXPECT_EQ(empty.emitted, 1);
  EXPECT_EQ(empty.name, "X");

  const Shown vector = Show(VectorOf(300, SmallImage));
  EXPECT_EQ(vector.state, ZuiZarvikIconWdg::Thumbnail);
  EXPECT_EQ(vector.overlay, ZuiZarvikIconWdg::Vector);
  EXPECT_EQ(vector.size, QSize(60, 60));

  const Shown emptyVector = Show(ZenValueContainer(ZenVarType(ZenVarType::KindIconic, 1)));
  EXPECT_EQ(emptyVector.state, ZuiZarvikIconWdg::EmptyVector);
}

TEST(ZarvikIconWdg, AVectorIsDrawnFromItsFirstHundredObjects) {
  ZenZobject collected;
  ZuiZarvikIconWdg::CollectObjects(VectorOf(300, SmallImage), ZuiZarvikIconWdg::kVectorObjectLimit, collected);
  EXPECT_EQ(collected.CountObj(), 100);
  ZuiZarvikIconWdg::CollectObjects(VectorOf(3, SmallImage), -1, collected);
  EXPECT_EQ(collected.CountObj(), 3);
}

} // namespace
