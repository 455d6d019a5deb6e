// The main window's layout: the default layout of a first start, the
// restore of the docked windows after a restart, the fall-back from a
// damaged layout, and windows made, named and found by kind.
#include "main_window_fixture.h"

#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "windows/ZuiCanvas.h"
#include "windows/ZuiCanvasWindow.h"

#include <qtadvanceddocking/DockAreaWidget.h>

#include <QAction>

using namespace Zui::WindowManager;

namespace {

QByteArray StoredLayout() {
  ZuiSettingsStore store;
  QByteArray bytes;
  ReadSettingByteArray(store, QStringLiteral("MainWndDockingLayout_Canvas"), bytes);
  return bytes;
}

QVariantMap StoredWindows() {
  ZuiSettingsStore store;
  QVariant value;
  ReadSettingValue(store, QStringLiteral("ZephWindows_Canvas"), value);
  return value.toMap();
}

QStringList NamesOf(const QList<ZuiSubWindow *> &subs) {
  QStringList names;
  for (ZuiSubWindow *sub : subs)
    names << sub->GetUniqueName();
  return names;
}

QPoint AreaPosition(ZuiSubWindow *sub, QWidget *window) {
  return sub->dockAreaWidget()->mapTo(window, QPoint(0, 0));
}

void ExpectDefaultLayout(QWidget *window) {
  const QList<ZuiSubWindow *> prog = MainWindowTest::SubWindowsOf(ProgWnd);
  const QList<ZuiSubWindow *> graphics = MainWindowTest::SubWindowsOf(GraphicsWnd);
  const QList<ZuiSubWindow *> var = MainWindowTest::SubWindowsOf(VarWnd);
  ASSERT_EQ(prog.size(), 1);
  ASSERT_EQ(graphics.size(), 1);
  ASSERT_EQ(var.size(), 1);
  for (ZuiSubWindow *sub : {prog[0], graphics[0], var[0]}) {
    EXPECT_TRUE(sub->IsInMainWindow());
    EXPECT_FALSE(sub->isFloating());
  }
  // Program window on the right, graphics window on the left with the
  // variable window below it.
  EXPECT_GT(AreaPosition(prog[0], window).x(), AreaPosition(graphics[0], window).x());
  EXPECT_GT(AreaPosition(var[0], window).y(), AreaPosition(graphics[0], window).y());
  EXPECT_EQ(AreaPosition(var[0], window).x(), AreaPosition(graphics[0], window).x());
}

} // namespace

TEST_F(MainWindowTest, FirstStartBuildsTheDefaultLayoutAndWritesIt) {
  ASSERT_TRUE(StoredLayout().isEmpty());
  Start();
  EXPECT_EQ(ZuiMainWnd::Instance(), window.data());
  ExpectDefaultLayout(window);
  EXPECT_TRUE(StoredLayout().startsWith("<?xml")) << StoredLayout().left(40).constData();
  EXPECT_EQ(window->GetActiveGraphicsWnd(), SubWindowsOf(GraphicsWnd).first()->GetWidget());
  EXPECT_TRUE(window->isMaximized());
}

TEST_F(MainWindowTest, ARestartReopensTheDockedWindowsByNameButNotAFloatingOne) {
  Start();
  const QString prog = NamesOf(SubWindowsOf(ProgWnd)).first();
  const QString graphics = NamesOf(SubWindowsOf(GraphicsWnd)).first();
  const QString var = NamesOf(SubWindowsOf(VarWnd)).first();
  // A second graphics window docked, and the variable window floating.
  window->GraphicsWndSlot();
  const QStringList graphicsNames = NamesOf(SubWindowsOf(GraphicsWnd));
  ASSERT_EQ(graphicsNames.size(), 2);
  SubWindowsOf(VarWnd).first()->setFloating();
  Flush();
  Close();

  const QVariantMap recorded = StoredWindows();
  EXPECT_EQ(recorded.value(QStringLiteral("ZuiProgWnd")).toStringList(), QStringList{prog});
  EXPECT_EQ(recorded.value(QStringLiteral("ZuiGraphicsWnd")).toStringList().size(), 2);
  EXPECT_FALSE(recorded.contains(QStringLiteral("ZuiVarWnd")));

  Start();
  EXPECT_EQ(NamesOf(SubWindowsOf(ProgWnd)), QStringList{prog});
  QStringList reopened = NamesOf(SubWindowsOf(GraphicsWnd));
  QStringList expected = graphicsNames;
  reopened.sort();
  expected.sort();
  EXPECT_EQ(reopened, expected);
  EXPECT_TRUE(reopened.contains(graphics));
  // The floating variable window is not reopened; a new one takes its place.
  const QStringList vars = NamesOf(SubWindowsOf(VarWnd));
  ASSERT_EQ(vars.size(), 1);
  EXPECT_NE(vars.first(), var);
  for (ZuiSubWindow *sub : SubWindowsOf(GraphicsWnd))
    EXPECT_TRUE(sub->IsInMainWindow());
}

TEST_F(MainWindowTest, ADamagedLayoutFallsBackToTheDefaultLayout) {
  {
    ZuiSettingsStore store;
    WriteSettingByteArray(store, QStringLiteral("MainWndDockingLayout_Canvas"), QByteArray("<not a layout"), false);
    QVariantMap windows;
    windows.insert(QStringLiteral("ZuiProgWnd"), QStringList{QStringLiteral("c8d5a0de-0000-4000-8000-000000000001")});
    WriteSettingValue(store, QStringLiteral("ZephWindows_Canvas"), windows, false);
  }
  Start();
  ExpectDefaultLayout(window);
  EXPECT_TRUE(StoredLayout().startsWith("<?xml"));
}

TEST_F(MainWindowTest, TheWindowManagerMakesNamesAndFindsWindowsOfEachKindBuilt) {
  Start();
  ZuiWindowManager *manager = ZuiWindowManager::Instance();
  for (int kind : {ProgWnd, VarWnd, GraphicsWnd}) {
    QWidget *made = manager->OpenWindow(kind, QVariant(), 0, QString());
    ASSERT_NE(made, nullptr) << kind;
    ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(made);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetUniqueName().size(), 36);
    EXPECT_EQ(WindowClassNameOf(made), WindowClassNameList(kind));
    EXPECT_TRUE(ZuiWindowManager::AllSubWindows().contains(sub));
    EXPECT_FALSE(sub->isClosed());
  }
  // The canvas: one instance; a graphics window moved in and out keeps its
  // name.
  window->CanvasSlot();
  ZuiCanvas *canvas = window->GetCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(SubWindowsOf(Canvas).size(), 1);
  EXPECT_TRUE(window->GetForm()->actionCanvas->isEnabled() == false);
  QWidget *graphics = window->GetActiveGraphicsWnd();
  const QString name = ZuiWindowManager::GetSubWindow(graphics)->GetUniqueName();
  manager->PlaceGraphicsWindow(graphics, QRect());
  Flush();
  EXPECT_TRUE(canvas->ContainsWindow(graphics));
  EXPECT_TRUE(AsCanvasWindow(graphics)->IsInCanvas());
  EXPECT_EQ(AsCanvasWindow(graphics)->GetUniqueName(), name);
  manager->MoveOutOfCanvas(graphics);
  Flush();
  EXPECT_FALSE(canvas->ContainsWindow(graphics));
  ASSERT_NE(ZuiWindowManager::GetSubWindow(graphics), nullptr);
  EXPECT_EQ(ZuiWindowManager::GetSubWindow(graphics)->GetUniqueName(), name);
}

TEST_F(MainWindowTest, TheLayoutCommandsArrangeTheThreeMainWindows) {
  Start();
  window->GetForm()->actionRestoreWithCanvas->trigger();
  Flush();
  ASSERT_NE(window->GetCanvas(), nullptr);
  EXPECT_TRUE(window->GetCanvas()->ContainsWindow(window->GetActiveGraphicsWnd()));
  EXPECT_EQ(SubWindowsOf(Canvas).size(), 1);
  window->GetForm()->actionRestoreWithDockedGraphicsWindow->trigger();
  Flush();
  ExpectDefaultLayout(window);
}

TEST_F(MainWindowTest, ARestoredTabbedLayoutKeepsItsTabsAndSurvivesTheEventLoop) {
  Start();
  ZuiSubWindow *prog = SubWindowsOf(ProgWnd).first();
  ZuiSubWindow *var = SubWindowsOf(VarWnd).first();
  ZuiWindowManager::Instance()->DockAsTab(var->GetWidget(), prog->GetWidget());
  Flush();
  ASSERT_TRUE(var->isTabbed());
  Close();

  ZuiWindowManager::ResetRunState();
  window = new ZuiMainWnd(new ZuiProgActionHandler());
  // The event loop runs before any deferred delete was forced.
  for (int i = 0; i < 5; ++i)
    QCoreApplication::processEvents();
  ASSERT_EQ(SubWindowsOf(VarWnd).size(), 1);
  EXPECT_TRUE(SubWindowsOf(VarWnd).first()->isTabbed());
  EXPECT_TRUE(SubWindowsOf(ProgWnd).first()->isTabbed());
}
