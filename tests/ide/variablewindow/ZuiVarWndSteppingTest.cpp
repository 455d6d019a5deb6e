// Stepping through an example with the variable window open: value cells
// and iconic tiles follow each step, changed variables are marked, and a
// widget that is not shown catches up when it is.

#include "var_window_fixture.h"

#include "graphics/ZuiZarvikIconWdg.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInstMain.h"
#include "infra/ZbException.h"

#include <QStackedWidget>

namespace {

bool NotYetSet(const QString &cell) { return cell == "-" || cell == "?"; }

TEST_F(VarWindowTest, SteppingThroughAnExampleUpdatesCellsTilesAndMarks) {
  Load("count_blobs.zeph");
  Open();
  ASSERT_NE(Widget(), nullptr);
  EXPECT_EQ(Widget()->GetProcedure(), mainProc);
  ASSERT_NE(Tile("Image"), nullptr);
  EXPECT_TRUE(NotYetSet(Cell("Counts")));
  EXPECT_NE(Tile("Image")->IconView()->GetState(), ZuiZarvikIconWdg::Thumbnail);

  Step(1); // read_image
  EXPECT_EQ(Tile("Image")->IconView()->GetState(), ZuiZarvikIconWdg::Thumbnail);
  EXPECT_EQ(Tile("Image")->IconView()->GetImage().size(), QSize(64, 64));
  EXPECT_TRUE(Tile("Image")->HasModifiedMark());
  EXPECT_TRUE(NotYetSet(Cell("Counts")));

  Step(1); // Counts := []
  EXPECT_EQ(Cell("Counts"), "[]");
  EXPECT_TRUE(Marked("Counts"));
  EXPECT_FALSE(Tile("Image")->HasModifiedMark());

  Step(1); // for MinGray := 64 ...
  EXPECT_EQ(Cell("MinGray"), "64");
  EXPECT_TRUE(Marked("MinGray"));
  EXPECT_FALSE(Marked("Counts"));

  Step(1); // count_blobs (...) stepped over
  EXPECT_FALSE(NotYetSet(Cell("Number")));
  EXPECT_TRUE(Marked("Number"));
  EXPECT_TRUE(Marked("TotalArea"));
  EXPECT_FALSE(Marked("MinGray"));

  Step(1); // Counts := [Counts, Number]
  EXPECT_EQ(Cell("Counts"), Cell("Number"));
  EXPECT_TRUE(Marked("Counts"));
  EXPECT_EQ(window->windowTitle().left(28), QStringLiteral("Variable Window - main () - "));
}

TEST_F(VarWindowTest, AProcedureWidgetShownLaterCatchesUpAndTheCallIsRebound) {
  Load("count_blobs.zeph");
  Open();
  Step(3);
  ZenProcedure *local = program->FindProcedure("count_blobs", false, false, true);
  ASSERT_NE(local, nullptr);
  // Showing the local procedure without a call: its rows have no instance.
  window->ShowVarWdgForCall(local, nullptr);
  ZuiVarWdg *localWidget = window->ActiveVarWdg();
  EXPECT_EQ(localWidget->GetProcedure(), local);
  EXPECT_EQ(Cell("Number"), "-");
  EXPECT_EQ(window->VarWdgCount(), 2);
  // Back to main: one widget per procedure, rebound to the running call.
  window->ShowMainProcedure();
  EXPECT_EQ(window->VarWdgCount(), 2);
  EXPECT_EQ(Cell("MinGray"), "64");
  EXPECT_FALSE(localWidget->IsShownInWindow());
  EXPECT_EQ(localWidget->GetProcCall(), nullptr);
}

TEST_F(VarWindowTest, ValuesChangedWhileAWidgetIsHiddenAppearWhenItIsShown) {
  Write({"A := 1", "B := 2", "A := 3"});
  ZenProcedure *other = program->AddProcedure("other");
  Open();
  Step(1);
  EXPECT_EQ(Cell("A"), "1");
  window->ShowVarWdgForCall(other, nullptr);
  ZuiVarWdg *mainWidget = window->FindVarWdg(mainProc);
  // The main widget is hidden: a step only records the change.
  manager->SetUpdateVars(true);
  {
    QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
    manager->Run(1);
    ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return stopped.count() > 0; }));
  }
  // The stop brings the stopped call's procedure back.
  EXPECT_EQ(window->ActiveVarWdg(), mainWidget);
  EXPECT_EQ(Cell("B"), "2");
}

TEST_F(VarWindowTest, TheWindowIsOneAndItsCaptionNamesProcedureAndThread) {
  Write({"A := 1", "B := 2"});
  Open();
  EXPECT_EQ(ZuiVarWnd::Instance(), window.get());
  EXPECT_TRUE(window->windowTitle().startsWith("Variable Window - main ()"));
  Step(1);
  const QString title = window->windowTitle();
  EXPECT_TRUE(title.startsWith("Variable Window - main () - Main Thread: ")) << title.toStdString();
  EXPECT_THROW(window->RemoveProcedure(nullptr), ZbException);
  window->RemoveProcedure(mainProc);
  EXPECT_EQ(window->ActiveVarWdg(), nullptr);
  window->UpdateCaption(nullptr);
  EXPECT_EQ(window->windowTitle(), "Variable Window");
}

} // namespace
