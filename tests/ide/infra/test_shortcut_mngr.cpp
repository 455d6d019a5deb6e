// The shortcut manager: its table, registration and the handling of key
// sequences in watched windows.
#include "infra/shortcuts/ZuiShortcutMngr.h"
#include "settings_test_support.h"

#include <QAction>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include "../qtry_gtest.h"

namespace {

/// A window named like a table entry, with named actions.
std::unique_ptr<QWidget> MakeWindow(const char *name, std::initializer_list<const char *> actions) {
  auto window = std::make_unique<QWidget>();
  window->setObjectName(QLatin1String(name));
  for (const char *actionName : actions) {
    auto *action = new QAction(window.get());
    action->setObjectName(QLatin1String(actionName));
    window->addAction(action);
  }
  return window;
}

QAction *ActionOf(QWidget *window, const char *name) {
  return window->findChild<QAction *>(QLatin1String(name));
}

/// Sends the shortcut-override event of one key, as Qt does before a key
/// press; true when the manager took it.
bool Override(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::ShortcutOverride, key, modifiers);
  event.ignore();
  QCoreApplication::sendEvent(window, &event);
  return event.isAccepted();
}

class ShortcutMngr : public ::testing::Test {
protected:
  ZuiShortcutMngr &Manager() { return *ZuiShortcutMngr::Instance(); }
  void TearDown() override {
    Manager().ResetKeySequPrefix();
    QCoreApplication::processEvents();
  }
};

TEST_F(ShortcutMngr, TableHoldsEveryWindowWithItsTwoStrokeRepeats) {
  const ShortcutWndMap &table = Manager().GetDefaultTable();
  EXPECT_EQ(15, table.size());
  int names = 0, texts = 0;
  for (auto it = table.begin(); it != table.end(); ++it) {
    if (it.key() == "ZuiGrayHistoDlg" || it.key() == "ZuiFeatureHistoDlg" ||
        it.key() == "ZuiLineProfileDlg" || it.key() == "ZuiVarFunctionInspectWdg")
      continue; // the copies of the plot entry
    auto count = [&](const ShortcutWndEntry &entry) {
      for (const QStringList &list : entry.actions) { ++names; texts += list.size(); }
      for (const QStringList &list : entry.buttons) { ++names; texts += list.size(); }
    };
    count(it.value());
    for (const ShortcutWndEntry &child : it.value().children)
      count(child);
  }
  EXPECT_EQ(223, names);
  EXPECT_EQ(352, texts);
  EXPECT_EQ((QStringList{"Ctrl+Shift+G,Q", "Ctrl+Shift+G,Ctrl+Shift+Q"}),
            table["ZuiMainWnd"].actions["actionCloseWindow"]);
  EXPECT_EQ((QStringList{"Ctrl+,"}), table["ZuiProgWnd"].actions["actionSetProgCounter"]);
  EXPECT_EQ(16, table["ZuiLineProfileDlg"].actions.size());
  EXPECT_TRUE(table["ZuiLineProfileDlg"].triggerSingleKeys);
}

TEST_F(ShortcutMngr, PrefixThenKeyTriggersTheAction) {
  auto window = MakeWindow("ZasOcrTfbWnd", {"actionAddSymbolName", "actionVariations"});
  Manager().RegisterWindow(window.get());
  QSignalSpy triggered(ActionOf(window.get(), "actionAddSymbolName"), &QAction::triggered);

  EXPECT_TRUE(Override(window.get(), Qt::Key_E, Qt::ControlModifier));
  EXPECT_EQ(QKeySequence(Qt::CTRL + Qt::Key_E), Manager().GetPendingPrefix());
  QCoreApplication::processEvents();
  EXPECT_EQ(0, triggered.count()) << "the prefix alone triggers nothing";
  EXPECT_TRUE(Override(window.get(), Qt::Key_N));
  EXPECT_TRUE(Manager().GetPendingPrefix().isEmpty());
  EXPECT_EQ(0, triggered.count()) << "the action runs after the key event";
  QCoreApplication::processEvents();
  EXPECT_EQ(1, triggered.count());

  // The modifiers may be held for the second key as well.
  Override(window.get(), Qt::Key_E, Qt::ControlModifier);
  Override(window.get(), Qt::Key_N, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(2, triggered.count());
}

TEST_F(ShortcutMngr, KeyThatBreaksTheSequenceIsSwallowed) {
  auto window = MakeWindow("ZasOcrTfbWnd", {"actionAddSymbolName", "actionDelete"});
  Manager().RegisterWindow(window.get());
  QSignalSpy added(ActionOf(window.get(), "actionAddSymbolName"), &QAction::triggered);
  QSignalSpy deleted(ActionOf(window.get(), "actionDelete"), &QAction::triggered);

  Override(window.get(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(Override(window.get(), Qt::Key_X)) << "swallowed";
  EXPECT_TRUE(Manager().GetPendingPrefix().isEmpty());
  // The next key is handled afresh: N alone continues nothing.
  EXPECT_FALSE(Override(window.get(), Qt::Key_N));
  QCoreApplication::processEvents();
  EXPECT_EQ(0, added.count());
  EXPECT_EQ(0, deleted.count());
}

TEST_F(ShortcutMngr, EndToEndThroughQtsKeyDelivery) {
  auto window = MakeWindow("ZasOcrTfbWnd", {"actionAddSymbolName"});
  Manager().RegisterWindow(window.get());
  QSignalSpy triggered(ActionOf(window.get(), "actionAddSymbolName"), &QAction::triggered);
  window->show();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
  QTest::keyClick(window.get(), Qt::Key_N);
  QTRY_COMPARE(triggered.count(), 1);
}

TEST_F(ShortcutMngr, PlotSingleKeysAreTriggeredByTheManagerAlsoWithShift) {
  auto window = MakeWindow("ZuiGrayHistoDlg", {"actionDataRange"});
  Manager().RegisterWindow(window.get());
  QSignalSpy triggered(ActionOf(window.get(), "actionDataRange"), &QAction::triggered);
  EXPECT_TRUE(Override(window.get(), Qt::Key_D));
  EXPECT_TRUE(Override(window.get(), Qt::Key_D, Qt::ShiftModifier));
  QCoreApplication::processEvents();
  EXPECT_EQ(2, triggered.count());
}

TEST_F(ShortcutMngr, KeypadKeysMatchTheMainKeyboard) {
  auto window = MakeWindow("ZuiPlotWdg", {"actionZoomIn"});
  Manager().RegisterWindow(window.get());
  QSignalSpy triggered(ActionOf(window.get(), "actionZoomIn"), &QAction::triggered);
  Override(window.get(), Qt::Key_Plus, Qt::KeypadModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(1, triggered.count());
}

TEST_F(ShortcutMngr, SingleKeyOfAnOrdinaryWatchedWindowIsLeftToQt) {
  auto window = MakeWindow("ZuiVarInspectWdg", {"actionCopy"});
  Manager().RegisterWindow(window.get());
  QSignalSpy triggered(ActionOf(window.get(), "actionCopy"), &QAction::triggered);
  QKeyEvent event(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
  event.accept();
  QCoreApplication::sendEvent(window.get(), &event);
  EXPECT_FALSE(event.isAccepted()) << "ignored, so that Qt's shortcut runs";
  QCoreApplication::processEvents();
  EXPECT_EQ(0, triggered.count());
}

TEST_F(ShortcutMngr, UnwatchedWindowsGetShortcutsButNoFilter) {
  auto window = MakeWindow("ZuiMainWnd", {"actionRun", "actionCloseWindow"});
  Manager().RegisterWindow(window.get());
  EXPECT_EQ(QKeySequence(Qt::Key_F5), ActionOf(window.get(), "actionRun")->shortcut());
  EXPECT_EQ(2, ActionOf(window.get(), "actionCloseWindow")->shortcuts().size());
  EXPECT_FALSE(Manager().IsRegistered(window.get()));

  auto unknown = MakeWindow("NotInTheTable", {"actionRun"});
  Manager().RegisterWindow(unknown.get());
  EXPECT_TRUE(ActionOf(unknown.get(), "actionRun")->shortcut().isEmpty());
}

TEST_F(ShortcutMngr, ButtonsAndNamedChildrenGetTheirShortcuts) {
  auto window = MakeWindow("ZuiProgWnd", {});
  auto *button = new QToolButton(window.get());
  button->setObjectName("NewTabButton");
  Manager().RegisterWindow(window.get());
  EXPECT_EQ(QKeySequence(Qt::ALT + Qt::Key_Insert), button->shortcut());

  auto browser = MakeWindow("ZuiHelpBrowserWdg", {});
  auto *toolBar = new QWidget(browser.get());
  toolBar->setObjectName("ToolBar");
  auto *next = new QAction(toolBar);
  next->setObjectName("actionFindNext");
  toolBar->addAction(next);
  Manager().RegisterWindow(browser.get());
  EXPECT_EQ(QKeySequence(Qt::Key_Down), next->shortcut());
  EXPECT_FALSE(Manager().IsRegistered(browser.get())) << "nothing of its own to watch";
}

TEST_F(ShortcutMngr, WindowDestroyedWhileATriggerIsQueued) {
  auto window = MakeWindow("ZuiPlotWdg", {"actionReset"});
  Manager().RegisterWindow(window.get());
  Manager().RegisterWindow(window.get()); // twice: one filter, same targets
  bool ran = false;
  QObject::connect(ActionOf(window.get(), "actionReset"), &QAction::triggered, [&] { ran = true; });
  Override(window.get(), Qt::Key_R);
  window.reset();
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
}

} // namespace
