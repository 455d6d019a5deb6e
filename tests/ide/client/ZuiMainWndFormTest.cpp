// The main window's form, the program action handler's menus, the docking
// set-up and the commands that are not built yet.
#include "main_window_fixture.h"

#include "client/mainwindow/ZuiMainWndForm.h"
#include "client/mainwindow/ZuiNotAvailableYet.h"
#include "windows/ZuiPlaceholderWnd.h"
#include "client/mainwindow/ZuiTabbingRuleGuard.h"

#include <qtadvanceddocking/DockAreaWidget.h>
#include <qtadvanceddocking/DockManager.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUndoStack>

#include <qtadvanceddocking/DockWidget.h>

namespace {

QStringList Titles(const QList<QAction *> &actions) {
  QStringList titles;
  for (QAction *action : actions)
    titles << (action->menu() ? action->menu()->title() : action->text());
  return titles;
}

} // namespace

TEST_F(MainWindowTest, TheFormHoldsEveryActionMenuAndToolBar) {
  Start();
  ZuiMainWndForm &f = *window->GetForm();
  EXPECT_EQ(window->objectName(), QStringLiteral("ZuiMainWnd"));
  // The title names the (still unnamed) program.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("unnamed - Zephrel"));
  EXPECT_EQ(window->iconSize(), QSize(20, 20));

  EXPECT_EQ(Titles(f.menuBar->actions()),
            (QStringList{"&File", "&Edit", "E&xecute", "&Visualization", "&Procedures", "&Operators", "&Suggestions",
                         "&Assistants", "&Window", "&Help"}));
  int empty = 0;
  for (QMenu *menu : window->findChildren<QMenu *>())
    if (menu->objectName().startsWith(QLatin1String("menu")) && menu->actions().isEmpty())
      ++empty;
  // 25 menus are empty after set-up; the action handler fills six of them
  // (colored, draw, contour style, line width, paint, position precision)
  // and six more from the library's values (shape, look-up table and the
  // red, green, blue and gray colours), the operator menus two (Control
  // and Develop).
  EXPECT_EQ(empty, 25 - 6 - 6 - 2);
  EXPECT_EQ(f.menuAssistants->actions().size(), 1);
  EXPECT_FALSE(f.actiondummy->isEnabled());

  // The main window's own bars; docked graphics windows bring theirs.
  QList<QToolBar *> bars = window->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(bars.size(), 4);
  for (QToolBar *bar : bars)
    EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
  EXPECT_TRUE(f.toolBarFile->actions().last()->isSeparator());
  EXPECT_TRUE(f.toolBarEdit->actions().first()->isSeparator());
  EXPECT_EQ(f.toolBarTools->windowTitle(), QStringLiteral("Inspection Tools"));

  EXPECT_EQ(f.actionSave->text(), QStringLiteral("&Save "));
  EXPECT_EQ(f.actionCheckForUpdates->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+H, C")));
  EXPECT_EQ(f.actionHelp->shortcutContext(), Qt::WidgetShortcut);
  EXPECT_EQ(f.actionRun->shortcutContext(), Qt::ApplicationShortcut);
  EXPECT_EQ(f.actionFullScreen->shortcutContext(), Qt::WindowShortcut);
  EXPECT_TRUE(f.actionCanvasGridToggle->isCheckable());
  EXPECT_TRUE(f.actionApplyImmediate->isChecked());
  EXPECT_FALSE(f.actionStopDebugging->isEnabled());
  EXPECT_EQ(f.menuLegacy->title(), QStringLiteral("&Legacy"));
  EXPECT_TRUE(f.actionSingleStepUpdateWin2->property("separator").toBool());

  // The undo group's actions stand where the form's were.
  EXPECT_EQ(f.actionUndo->objectName(), QStringLiteral("actionUndo"));
  EXPECT_TRUE(f.menuEdit->actions().contains(f.actionUndo));
  EXPECT_TRUE(f.toolBarEdit->actions().contains(f.actionRedo));
  EXPECT_EQ(window->GetUndoStack()->undoLimit(), 5000);
}

TEST_F(MainWindowTest, CommandsNotBuiltYetAreDisabledAndSaySo) {
  Start();
  ZuiMainWndForm &f = *window->GetForm();
  for (QAction *action : {f.actionAttachToProcess, f.actionCloseAllProcedures, f.actionAbout, f.actionZoom}) {
    EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_TRUE(IsMarkedNotAvailableYet(action));
    EXPECT_TRUE(action->toolTip().endsWith(QLatin1String("(not available yet)")))
        << action->toolTip().toStdString();
  }
  // A command that works keeps its own tool tip.
  EXPECT_TRUE(f.actionRun->isEnabled());
  EXPECT_EQ(f.actionRun->toolTip(), QStringLiteral("Run (F5)"));
  for (QAction *action : {f.actionOpenProgram, f.actionOpenProcedure, f.actionNewProgram, f.actionSaveProgramAs, f.actionQuit, f.actionGraphics, f.actionProgram, f.actionVariable, f.actionCanvas,
                          f.actionRestoreWithCanvas, f.actionCascadeFloatingWindows})
    EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
}

TEST_F(MainWindowTest, TheActionHandlerIsTheInstanceOnlyOnceWiredAndFillsTheVisualizationMenus) {
  auto *handler = new ZuiProgActionHandler();
  EXPECT_EQ(ZuiProgActionHandler::Instance(), nullptr);
  ZuiWindowManager::ResetRunState();
  window = new ZuiMainWnd(handler);
  Flush();
  EXPECT_EQ(ZuiProgActionHandler::Instance(), handler);
  ZuiMainWndForm &f = *window->GetForm();
  EXPECT_EQ(Titles(f.menuLineWidth->actions()),
            (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20", "25", "30", "35", "40", "45",
                         "50"}));
  int checked = 0;
  for (QAction *entry : f.menuPosPrec->actions())
    checked += entry->isChecked();
  EXPECT_EQ(f.menuPosPrec->actions().size(), 6);
  EXPECT_EQ(checked, 1);
  EXPECT_TRUE(f.menuPosPrec->actions().first()->isChecked());
  EXPECT_TRUE(f.actionDisplayStep->isChecked());
  EXPECT_EQ(f.actionImageDisplayStep->data().toInt(), 4);

  int reloads = 0;
  QObject::connect(handler, &ZuiProgActionHandler::ReloadAll, [&reloads] { ++reloads; });
  f.actionReloadAll->trigger();
  EXPECT_EQ(reloads, 1);

  Close();
  EXPECT_EQ(ZuiProgActionHandler::Instance(), nullptr);
}

TEST(ZuiDockingConfig, FlagsFollowTheFloatingWindowsBehaviour) {
  using M = ads::CDockManager;
  const M::ConfigFlags start = M::DefaultOpaqueConfig;
  for (int behaviour : {0, 1, 2}) {
    const M::ConfigFlags flags = DockingFlagsFor(start, behaviour);
    EXPECT_FALSE(flags.testFlag(M::XmlCompressionEnabled));
    EXPECT_TRUE(flags.testFlag(M::AllTabsHaveCloseButton));
    EXPECT_TRUE(flags.testFlag(M::FocusHighlighting));
    EXPECT_TRUE(flags.testFlag(M::DockAreaHasUndockButton));
    EXPECT_EQ(flags.testFlag(M::FloatingContainerForceNativeTitleBar), behaviour == 1) << behaviour;
    EXPECT_EQ(flags.testFlag(M::FloatingContainerForceQWidgetTitleBar), behaviour != 1) << behaviour;
  }
}

TEST(ZuiDockingConfig, GraphicsWindowsAndCanvasesTabOnlyWithTheirOwnKind) {
  auto dock = [](int kind) {
    auto *d = new ads::CDockWidget(QStringLiteral("d"));
    d->setWidget(new ZuiPlaceholderWnd(kind, QStringLiteral("w")));
    return d;
  };
  using namespace Zui::WindowManager;
  ads::CDockWidget *g1 = dock(GraphicsWnd), *g2 = dock(GraphicsWnd), *c = dock(Canvas), *t1 = dock(ProgWnd),
                   *t2 = dock(VarWnd);
  struct Case {
    QList<ads::CDockWidget *> source, target;
    bool allowed;
  } cases[] = {
      {{g1}, {g2}, true},       {{g1}, {t1}, false},      {{t1}, {g1}, false},  {{c}, {c}, true},
      {{c}, {t1}, false},       {{t1}, {t2}, true},       {{g1, t1}, {t2}, true}, {{g1, t1}, {g2}, false},
      {{g1}, {}, true},         {{c}, {}, true},          {{t1}, {}, false},    {{}, {g1}, true},
      {{}, {c}, true},          {{}, {t1}, false},
  };
  for (const Case &k : cases)
    EXPECT_EQ(IsTabbingAllowed(k.source, k.target), k.allowed)
        << k.source.size() << " onto " << k.target.size();
  for (ads::CDockWidget *d : {g1, g2, c, t1, t2})
    delete d;
}

TEST_F(MainWindowTest, ADraggedToolWindowIsNotOfferedTheTabAreaOfGraphicsWindows) {
  Start();
  ZuiSubWindow *prog = SubWindowsOf(Zui::WindowManager::ProgWnd).first();
  ZuiSubWindow *graphics = SubWindowsOf(Zui::WindowManager::GraphicsWnd).first();
  ZuiSubWindow *var = SubWindowsOf(Zui::WindowManager::VarWnd).first();
  ZuiTabbingRuleGuard guard;
  guard.Restrict(window->DockManager(), {prog});
  EXPECT_FALSE(graphics->dockAreaWidget()->allowedAreas().testFlag(ads::CenterDockWidgetArea));
  EXPECT_TRUE(var->dockAreaWidget()->allowedAreas().testFlag(ads::CenterDockWidgetArea));
  EXPECT_TRUE(graphics->dockAreaWidget()->allowedAreas().testFlag(ads::LeftDockWidgetArea));
  guard.Release();
  EXPECT_TRUE(graphics->dockAreaWidget()->allowedAreas().testFlag(ads::CenterDockWidgetArea));
  guard.Restrict(window->DockManager(), {graphics});
  EXPECT_FALSE(var->dockAreaWidget()->allowedAreas().testFlag(ads::CenterDockWidgetArea));
  guard.Release();
}
