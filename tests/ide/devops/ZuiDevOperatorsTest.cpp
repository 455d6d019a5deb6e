// Programs run by the engine drive the environment's graphics windows
// through the dev_ operators: windows open, take display parameters and
// show images and regions; wrong parameters stop the program naming the
// parameter; the main window's commands and Window menu follow the windows.
#include "devops_test_fixture.h"
#include "graphicswindow/graphics_test_support.h"

#include "windows/ZuiWindowManager.h"

#include <QAction>
#include <QMenu>
#include <QScreen>

#include "client/mainwindow/ZuiMainWndForm.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kImageAndRegions = {
    "gen_image_const (Image, 'byte', 200, 150)",
    "scale_image (Image, Gray, 1.0, 100.0)",
    "gen_rectangle1 (Left, 20, 20, 60, 60)",
    "gen_rectangle1 (Right, 80, 120, 120, 180)",
};

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string> &more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST_F(DevOpsTest, ProgramShowsImageAndRegionsInTheColoursItSet) {
  StartMainWindow();
  Write(With(kImageAndRegions, {"dev_open_window (0, 0, 200, 150, 'black', W)", "dev_display (Gray)",
                                "dev_set_draw ('fill')", "dev_set_color ('red')", "dev_display (Left)",
                                "dev_set_color ('green')", "dev_display (Right)", "dev_get_window (Active)"}));
  RunToEnd();
  for (const ZenException &error : log->exceptions)
    ADD_FAILURE() << error.GetCode() << ": " << error.GetText();
  ZuiGraphicsWnd *wnd = window->GetActiveGraphicsWnd();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(window->GetActiveGraphicsWnds().size(), 1);
  EXPECT_EQ(wnd->DisplayListSize(), 3u);
  EXPECT_EQ(wnd->GetResizeMode(), 0);
  const ZenTuple handle = ValueOf("W");
  ASSERT_EQ(handle.Length(), 1);
  EXPECT_EQ(handle[0].GetType(), Z_TYPE_HANDLE);
  EXPECT_EQ(window->FindGraphicsWndByHandle(handle), wnd);
  EXPECT_EQ(ValueOf("Active").ToString(), handle.ToString());
  EXPECT_EQ(ImagePixel(wnd, 40, 40), QColor(255, 0, 0));
  EXPECT_EQ(ImagePixel(wnd, 100, 150), QColor(0, 255, 0));
  EXPECT_EQ(ImagePixel(wnd, 130, 10), QColor(100, 100, 100));
  // The window keeps the colour for what the user displays next.
  EXPECT_EQ(wnd->GetGraphicsContext().mColor.ToString(), ZenTuple("green").ToString());
}

TEST_F(DevOpsTest, WrongParametersStopTheProgramNamingTheParameter) {
  struct Case {
    const char *line;
    int code;
    int extCode;
    const char *named;
  };
  const Case cases[] = {
      {"dev_open_window (0, 0, 'a', 512, 'black', W)", 21063, 1203, "3 ('Width')"},
      {"dev_open_window (0, 0, [512, 1], 512, 'black', W)", 21062, 1403, "3 ('Width')"},
      {"dev_open_window (0, 0, 512, 512, 5, W)", 21063, 1205, "5 ('Background')"},
      {"dev_set_window (5)", 21063, 1201, "1 ('WindowHandle')"},
      {"dev_set_color ([])", 21062, 1401, "1 ('ColorName')"},
      {"dev_set_color (['red', 5])", 21063, 1201, "1 ('ColorName')"},
      {"dev_set_colored (3.0)", 21063, 1201, "1 ('NumColors')"},
      {"dev_set_line_width ([1, 2])", 21062, 1401, "1 ('LineWidth')"},
      {"dev_set_draw (1)", 21063, 1201, "1 ('DrawMode')"},
      {"dev_set_contour_style (1)", 21063, 1201, "1 ('Style')"},
      // The library counts its window as parameter 1: CoordinateSystem is 2 here.
      {"dev_disp_text ('hi', 'nowhere', 12, 12, 'black', [], [])", 21012, 1302, ""},
      {"dev_set_part (0, 0, 'x', [1, 2])", 21062, 1404, "4 ('Column2')"},
      {"dev_set_part (0, 0, 'x', 10)", 21063, 1203, "3 ('Row2')"},
  };
  StartMainWindow();
  window->GraphicsWndSlot();
  const int windows = window->GetGraphicsWindows().size();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    Write({c.line});
    RunToEnd();
    ASSERT_EQ(log->exceptions.size(), 1u);
    const ZenException &error = log->exceptions[0];
    EXPECT_EQ(error.GetCode(), c.code);
    EXPECT_EQ(error.GetExtCode(), c.extCode);
    EXPECT_NE(error.GetText().find(c.named), std::string::npos) << error.GetText();
    // Nothing was opened by a refused call.
    EXPECT_EQ(window->GetGraphicsWindows().size(), windows);
    inst.reset();
    log.reset();
    program = std::make_unique<ZenProgram>();
    mainProc = program->GetMainProcedure();
  }
}

TEST_F(DevOpsTest, GetWindowWithoutAWindowGivesMinusOneAndSetWindowChoosesByHandle) {
  StartMainWindow();
  CloseAllGraphicsWindows();
  ASSERT_EQ(window->GetActiveGraphicsWnd(), nullptr);
  Write({"dev_get_window (None)", "dev_open_window (0, 0, 64, 64, 'black', W1)",
         "dev_open_window (0, 0, 64, 64, 'white', W2)", "dev_get_window (Second)", "dev_set_window (W1)",
         "dev_get_window (First)", "dev_clear_window ()"});
  RunToEnd();
  for (const ZenException &error : log->exceptions)
    ADD_FAILURE() << error.GetCode() << ": " << error.GetText();
  const ZenTuple none = ValueOf("None");
  ASSERT_EQ(none.Length(), 1);
  EXPECT_EQ(none[0].GetL(), -1);
  EXPECT_EQ(ValueOf("Second").ToString(), ValueOf("W2").ToString());
  EXPECT_EQ(ValueOf("First").ToString(), ValueOf("W1").ToString());
  EXPECT_NE(ValueOf("W1").ToString(), ValueOf("W2").ToString());
  EXPECT_EQ(window->GetActiveGraphicsWnd(), window->FindGraphicsWndByHandle(ValueOf("W1")));
}

TEST_F(DevOpsTest, PartIsSetAndDockedWindowsKeepTheirExtents) {
  StartMainWindow();
  Write(With(kImageAndRegions, {"dev_open_window (0, 0, 200, 150, 'black', W)", "dev_display (Gray)",
                                "dev_set_part (10, 20, 59, 119)", "dev_display (Gray)",
                                // Docked: not resized, and the values are not even checked.
                                "dev_set_window_extents ('a', 0, 10, 10)", "dev_set_paint ('default')"}));
  RunToEnd();
  for (const ZenException &error : log->exceptions)
    ADD_FAILURE() << error.GetCode() << ": " << error.GetText();
  ZuiGraphicsWnd *wnd = window->GetActiveGraphicsWnd();
  ASSERT_NE(wnd, nullptr);
  double r1, c1, r2, c2;
  wnd->GetZarvikWdg()->GetPart(r1, c1, r2, c2);
  EXPECT_EQ(r1, 10);
  EXPECT_EQ(c1, 20);
  EXPECT_EQ(r2, 59);
  EXPECT_EQ(c2, 119);
  EXPECT_GT(wnd->GetZarvikWdg()->width(), 10);
}

TEST_F(DevOpsTest, VisualizationMenuChangesTheOutputWindowAndItsLastObject) {
  StartMainWindow();
  Write(With(kImageAndRegions, {"dev_open_window (0, 0, 200, 150, 'black', W)", "dev_display (Gray)",
                                "dev_set_draw ('margin')", "dev_set_color ('red')", "dev_display (Left)"}));
  RunToEnd();
  ZuiGraphicsWnd *wnd = window->GetActiveGraphicsWnd();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(ImagePixel(wnd, 40, 40), QColor(100, 100, 100));
  ZuiMainWndForm &f = *window->GetForm();
  ASSERT_TRUE(f.actionApplyImmediate->isChecked());
  auto entry = [](QMenu *menu, const QString &text) -> QAction * {
    for (QAction *action : menu->actions())
      if (action->text() == text)
        return action;
    return nullptr;
  };
  QAction *fill = entry(f.menuDraw, QStringLiteral("fill"));
  ASSERT_NE(fill, nullptr);
  ASSERT_TRUE(fill->isEnabled());
  Q_EMIT f.menuDraw->triggered(fill);
  Flush();
  EXPECT_EQ(wnd->GetGraphicsContext().mDraw, "fill");
  EXPECT_EQ(ImagePixel(wnd, 40, 40), QColor(255, 0, 0));
  Q_EMIT f.menuLineWidth->triggered(entry(f.menuLineWidth, QStringLiteral("5")));
  EXPECT_EQ(wnd->GetGraphicsContext().mLineWidth, 5);
}

TEST_F(DevOpsTest, TextGoesIntoTheDisplayList) {
  StartMainWindow();
  Write(With(kImageAndRegions, {"dev_open_window (0, 0, 200, 150, 'black', W)", "dev_display (Gray)",
                                "dev_disp_text ('hello', 'window', 'top', 'left', 'red', [], [])"}));
  RunToEnd();
  for (const ZenException &error : log->exceptions)
    ADD_FAILURE() << error.GetCode() << ": " << error.GetText();
  ZuiGraphicsWnd *wnd = window->GetActiveGraphicsWnd();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->DisplayListSize(), 2u);
}

TEST_F(DevOpsTest, WithoutAMainWindowTheWindowOperatorsFail) {
  Write({"dev_get_window (W)"});
  RunToEnd();
  ASSERT_EQ(log->exceptions.size(), 1u);
  EXPECT_EQ(log->exceptions[0].GetCode(), 21002) << log->exceptions[0].GetText();
  EXPECT_EQ(ValueOf("W").Length(), 0);
}

TEST_F(DevOpsTest, WindowMenuListsTheOpenGraphicsWindows) {
  StartMainWindow();
  CloseAllGraphicsWindows();
  window->GraphicsWndSlot();
  window->GraphicsWndSlot();
  ASSERT_EQ(window->GetGraphicsWindows().size(), 2);
  QMenu *menu = window->GetForm()->menuWindow;
  Q_EMIT menu->aboutToShow();
  QStringList listed;
  for (QAction *action : menu->actions())
    if (action->data().value<QObject *>())
      listed << action->text();
  int graphics = 0;
  for (const QString &text : listed)
    graphics += text.contains(QLatin1String("Graphics Window:")) ? 1 : 0;
  EXPECT_EQ(graphics, 2) << listed.join(" | ").toStdString();
  EXPECT_TRUE(listed.value(0).startsWith(QLatin1String("&1 "))) << listed.join(" | ").toStdString();
  // Opening the menu again lists them once, not twice.
  Q_EMIT menu->aboutToShow();
  int again = 0;
  for (QAction *action : menu->actions())
    again += action->data().value<QObject *>() ? 1 : 0;
  EXPECT_EQ(again, listed.size());
  // Choosing an entry makes that graphics window the active one.
  ZuiGraphicsWnd *first = qobject_cast<ZuiGraphicsWnd *>(window->GetGraphicsWindows().first());
  for (QAction *action : menu->actions())
    if (action->data().value<QObject *>() == first)
      Q_EMIT menu->triggered(action);
  EXPECT_EQ(window->GetActiveGraphicsWnd(), first);
}

TEST_F(DevOpsTest, ClearAndCloseCommandsActOnTheActiveGraphicsWindow) {
  StartMainWindow();
  Write(With(kImageAndRegions, {"dev_open_window (0, 0, 200, 150, 'black', W1)",
                                "dev_open_window (0, 0, 200, 150, 'black', W2)", "dev_display (Gray)",
                                "dev_display (Left)", "dev_set_window (W1)", "dev_display (Right)"}));
  RunToEnd();
  ZuiGraphicsWnd *first = window->FindGraphicsWndByHandle(ValueOf("W1"));
  ZuiGraphicsWnd *second = window->FindGraphicsWndByHandle(ValueOf("W2"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->DisplayListSize(), 1u);
  EXPECT_EQ(second->DisplayListSize(), 2u);
  EXPECT_EQ(window->GetActiveGraphicsWnd(), first);
  window->GetForm()->actionClearGraphicsWindow->trigger();
  EXPECT_EQ(first->DisplayListSize(), 0u);
  EXPECT_EQ(second->DisplayListSize(), 2u);
  QPointer<ZuiGraphicsWnd> closing(first);
  window->GetForm()->actionCloseWindow->trigger();
  Flush();
  Flush();
  EXPECT_TRUE(closing.isNull());
  // The window opened before it takes over, and programs see its handle.
  EXPECT_EQ(window->GetActiveGraphicsWnd(), second);
  EXPECT_EQ(window->GetActiveGraphicsWndHandle().ToString(), ValueOf("W2").ToString());
}

} // namespace

namespace {

TEST_F(DevOpsTest, ANewProgramKeepsOneDockedWindowClearedAndClosesTheOthers) {
  StartMainWindow();
  CloseAllGraphicsWindows();
  window->GraphicsWndSlot();
  ZuiGraphicsWnd *docked = window->GetActiveGraphicsWnd();
  ASSERT_NE(docked, nullptr);
  window->GraphicsWndSlot();
  ZuiGraphicsWnd *second = window->GetActiveGraphicsWnd();
  ASSERT_NE(second, docked);
  // A variable goes into the active window.
  TestKey image(GrayImage(64, 48, 100));
  window->DisplayInGraphicsWnd(image, QStringLiteral("Image"), 0);
  EXPECT_EQ(second->DisplayListSize(), 1u);
  docked->DisplayObject(image, "Image", nullptr, true, false, false);
  QPointer<ZuiGraphicsWnd> closing(second);
  window->ResetGraphicsWnds();
  Flush();
  Flush();
  EXPECT_TRUE(closing.isNull());
  EXPECT_EQ(window->GetGraphicsWindows(), QList<QWidget *>{docked});
  EXPECT_EQ(window->GetActiveGraphicsWnd(), docked);
  EXPECT_EQ(window->GetActiveGraphicsWndHandle().ToString(), docked->GetWindowHandle().ToString());
}

TEST_F(DevOpsTest, DisplayingAVariableOpensAWindowWhenThereIsNone) {
  StartMainWindow();
  CloseAllGraphicsWindows();
  TestKey image(GrayImage(64, 48, 100));
  window->DisplayInGraphicsWnd(image, QStringLiteral("Image"), 0);
  ZuiGraphicsWnd *wnd = window->GetActiveGraphicsWnd();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->DisplayListSize(), 1u);
  EXPECT_EQ(wnd->GetImageWidth(), 64);
}

} // namespace

namespace {

TEST_F(DevOpsTest, NextAndPreviousWindowStepThroughTheToolWindowsAndWrap) {
  StartMainWindow();
  window->GraphicsWndSlot();
  const QList<QWidget *> windows = window->GetToolWindows();
  ASSERT_GE(windows.size(), 2);
  ZuiMainWndForm &f = *window->GetForm();
  ASSERT_TRUE(f.actionNextWindow->isEnabled());
  window->ActivateWidget(windows.first());
  f.actionNextWindow->trigger();
  EXPECT_EQ(window->GetActiveToolWidget(), windows[1]);
  f.actionPrevWindow->trigger();
  EXPECT_EQ(window->GetActiveToolWidget(), windows.first());
  f.actionPrevWindow->trigger();
  EXPECT_EQ(window->GetActiveToolWidget(), windows.last());
  f.actionNextWindow->trigger();
  EXPECT_EQ(window->GetActiveToolWidget(), windows.first());
}

} // namespace

namespace {

TEST_F(DevOpsTest, DebugWindowsTakeTheOutputUntilTheirActiveButtonSwitchesThemOff) {
  StartMainWindow();
  CloseAllGraphicsWindows();
  window->GraphicsWndSlot();
  ZuiGraphicsWnd *ordinary = window->GetActiveGraphicsWnd();
  ASSERT_NE(ordinary, nullptr);
  window->SetDebugWindowMode(true);
  window->GraphicsWndSlot();
  ZuiGraphicsWnd *debug = window->GetActiveGraphicsWnd();
  ASSERT_NE(debug, ordinary);
  EXPECT_TRUE(debug->IsDebugWindow());
  EXPECT_EQ(window->GetDebugGraphicsWindows(), QList<QWidget *>{debug});
  EXPECT_EQ(window->GetActiveGraphicsWnds(), (QList<ZuiGraphicsWnd *>{ordinary, debug}));
  // The ordinary window's context menu suppresses the debug window.
  window->SetSuppressDebugWnd(true);
  EXPECT_EQ(window->GetActiveGraphicsWnd(), ordinary);
  window->SetSuppressDebugWnd(false);
  // Programs display into both current windows.
  Write(With(kImageAndRegions, {"dev_display (Gray)"}));
  RunToEnd();
  EXPECT_EQ(ordinary->DisplayListSize(), 1u);
  EXPECT_EQ(debug->DisplayListSize(), 1u);
  // The Active button of the active debug window hands the output back.
  debug->ActivateSlot();
  EXPECT_EQ(window->GetActiveGraphicsWnd(), ordinary);
  EXPECT_FALSE(debug->FindAction(QStringLiteral("actionActive"))->isChecked());
  // Leaving the mode makes every debug window an ordinary one.
  window->SetDebugWindowMode(false);
  window->LeaveDebugWindowMode();
  EXPECT_FALSE(debug->IsDebugWindow());
  EXPECT_TRUE(window->GetDebugGraphicsWindows().isEmpty());
  EXPECT_EQ(window->GetGraphicsWindows().size(), 2);
  EXPECT_EQ(window->GetActiveGraphicsWnd(), ordinary);
  // A closed debug window leaves its list.
  window->SetDebugWindowMode(true);
  window->EnterDebugWindowMode();
  EXPECT_EQ(window->GetDebugGraphicsWindows().size(), 2);
  EXPECT_TRUE(window->GetGraphicsWindows().isEmpty());
  QPointer<ZuiGraphicsWnd> closing(debug);
  ZuiWindowManager::CloseSubWindow(debug, true);
  Flush();
  Flush();
  EXPECT_TRUE(closing.isNull());
  EXPECT_EQ(window->GetDebugGraphicsWindows(), QList<QWidget *>{ordinary});
  window->SetDebugWindowMode(false);
}

} // namespace

namespace {

TEST(CascadeWindowPos, StepsFromTheStartAndWrapsInsideTheScreen) {
  QWidget tool;
  tool.resize(200, 100);
  tool.show();
  const QRect screen = tool.screen()->geometry();
  const int lastX = screen.width() - 200, lastY = screen.height() - 100;
  struct Case {
    int n;
    QPoint expected;
  };
  for (const Case &c : {Case{0, QPoint(10, 10)}, Case{1, QPoint(30, 30)},
                        // 20 n past the last place wraps: start + ((o - 1) mod span) + 1.
                        Case{100, QPoint(10 + (2000 - 1) % (lastX - 10) + 1, 10 + (2000 - 1) % (lastY - 10) + 1)}}) {
    ZuiMainWnd::CascadeWindowPos(&tool, c.n, QPoint(10, 10), QPoint(20, 20));
    EXPECT_EQ(tool.pos(), c.expected) << c.n;
  }
  // A negative start keeps the current coordinate.
  tool.move(50, 60);
  ZuiMainWnd::CascadeWindowPos(&tool, 1, QPoint(-1, -1), QPoint(20, 20));
  EXPECT_EQ(tool.pos(), QPoint(70, 80));
}

} // namespace
