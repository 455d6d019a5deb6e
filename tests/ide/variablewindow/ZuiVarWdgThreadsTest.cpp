// Changes published off the GUI thread and the commands that act on
// values: the publisher never waits for the window, the window catches up
// on the GUI thread, and "Clear Variable" acts on iconic vectors too.

#include "var_window_fixture.h"

#include "graphics/ZuiZarvikIconWdg.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "utilities/ZenTuple.h"

#include <QAction>

#include <thread>

namespace {

TEST_F(VarWindowTest, AValueSetOnAnotherThreadDoesNotWaitForTheWindowAndIsShownAfterwards) {
  Write({"A := 1", "B := 2"});
  Open();
  Step(1);
  ASSERT_EQ(Cell("A"), "1");
  ZenVariableInst *inst = mainProc->FindVariable("A")->GetInstFor(Widget()->GetProcCall());
  ASSERT_NE(inst, nullptr);
  // The GUI thread does not run its event loop while the thread works: a
  // publisher that waited for the window would never finish.
  std::thread writer([inst] { inst->SetValue(ZenTuple(1, static_cast<Zlong>(42))); });
  writer.join();
  EXPECT_EQ(Cell("A"), "1");
  ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return Cell("A") == "42"; }, 5000));
  EXPECT_TRUE(Marked("A"));
  EXPECT_FALSE(Marked("B"));
}

TEST_F(VarWindowTest, ClearVariableEmptiesAnIconicVectorAsItDoesAPlainValue) {
  Write({"read_image (Image, 'ramp_disk')", "Objects.at(1) := Image", "N := 1"});
  Open();
  Step(2);
  ZuiIconicVarWdg *vector = Tile("Objects");
  ASSERT_NE(vector, nullptr);
  EXPECT_EQ(vector->IconView()->GetOverlay(), ZuiZarvikIconWdg::Vector);
  ZenVariableInst *inst = vector->GetVariableInst();
  ASSERT_TRUE(inst && inst->IsDefined());
  QAction clear(nullptr);
  clear.setData(QVariantList{7});
  vector->ContextActionTriggered(&clear);
  EXPECT_FALSE(inst->IsDefined());
  exec_gui_test::WaitUntil([] { return false; }, 50);
  EXPECT_EQ(vector->IconView()->GetState(), ZuiZarvikIconWdg::UndefinedVector);
}

TEST_F(VarWindowTest, AVectorsFirstObjectIsFoundDepthFirstWithItsPath) {
  Write({"read_image (Image, 'ramp_disk')", "Nested.at(1).at(0) := Image", "N := 1"});
  Open();
  Step(2);
  ZuiIconicVarWdg *nested = Tile("Nested");
  ASSERT_NE(nested, nullptr);
  ZenVariableInst *inst = nested->GetVariableInst();
  ASSERT_TRUE(inst && inst->IsDefined());
  ZenZobject object;
  QString path;
  ASSERT_TRUE(ZuiIconicVarWdg::FindFirstObject(inst->GetValue(), object, &path));
  EXPECT_EQ(path, ".at(1).at(0)");
  EXPECT_FALSE(object.IsNull());
}

} // namespace
