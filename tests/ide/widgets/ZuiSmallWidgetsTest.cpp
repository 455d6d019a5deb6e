// Line edits with marks and focus reports, value editors' signal order,
// eliding and growing labels, status icons, check boxes in menus, flow
// layouts, widget groups, turning splitters and proxy scroll bars.
#include "qt_gtest_print.h"
#include "themes/ZuiThemeManager.h"
#include "widgets/ZuiContainers.h"
#include "widgets/ZuiFlowLayout.h"
#include "widgets/ZuiLabel.h"
#include "widgets/ZuiLineEdit.h"
#include "widgets/ZuiStatusIcons.h"
#include "widgets/ZuiWdgGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include "qtry_gtest.h"

namespace {
TEST(LineEdit, MarksGoWithAnyEditAndArrowsGoToTheParent) {
  ZuiLineEdit edit;
  edit.setText("a+b*c");
  edit.AddMarkedRange(2, 4);
  edit.AddMarkedRange(0, 0);
  EXPECT_EQ(edit.GetMarkedRanges().size(), 2);
  EXPECT_EQ(edit.layoutDirection(), Qt::LeftToRight);
  QTest::keyClick(&edit, Qt::Key_X);
  EXPECT_TRUE(edit.GetMarkedRanges().isEmpty());
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QCoreApplication::sendEvent(&edit, &up);
  EXPECT_FALSE(up.isAccepted());
}

TEST(LineEdit, EnteringByTabSelectsAndFocusIsReported) {
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *first = new ZuiLineEdit;
  auto *second = new ZuiLineEdit;
  layout->addWidget(first);
  layout->addWidget(second);
  second->setText("threshold");
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy spy(second, &ZuiLineEdit::activated);
  first->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(first, Qt::Key_Tab);
  QTRY_COMPARE(second->selectedText(), QString("threshold"));
  ASSERT_GE(spy.count(), 1);
  EXPECT_TRUE(spy.first().at(0).toBool());
  QTest::qWait(20); // every queued selection has run
  second->deselect();
  first->setFocus(Qt::OtherFocusReason);
  second->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  EXPECT_FALSE(second->hasSelectedText());
}

TEST(ValueLineEdit, EditReturnAndLeavingReportInOrder) {
  ZuiValueLineEdit value(Zen::ParInputControl);
  QStringList order;
  QObject::connect(&value, &ZuiValueLineEdit::TextEdited, [&](QString text, ZuiValueLineEdit *) {
    order << "edited:" + text;
  });
  QObject::connect(&value, &ZuiValueLineEdit::EditingFinished,
                   [&](QString text, bool changed, ZuiValueLineEdit *) {
                     order << QString("finished:%1:%2").arg(text).arg(changed);
                   });
  QObject::connect(&value, &ZuiValueLineEdit::ReturnPressed, [&] { order << "return"; });
  QObject::connect(&value, &ZuiValueLineEdit::CursorDown, [&] { order << "down"; });
  QTest::keyClicks(value.LineEdit(), "12");
  QTest::keyClick(value.LineEdit(), Qt::Key_Return);
  EXPECT_EQ(order, QStringList({"edited:1", "edited:12", "finished:12:1", "return"}));
  order.clear();
  value.SetText("99");
  value.FinishedEditing();
  EXPECT_EQ(order, QStringList({"finished:99:0"}));
  order.clear();
  QTest::keyClick(value.LineEdit(), Qt::Key_Down);
  EXPECT_EQ(order, QStringList({"down"}));
}

TEST(Label, ElidesToItsWidthAndDrawsProgress) {
  ZuiLabel label;
  label.show(); // hidden widgets get no resize events
  label.resize(60, 20);
  label.SetText("a rather long status text that does not fit");
  EXPECT_TRUE(label.text().endsWith(QChar(0x2026)));
  EXPECT_EQ(label.GetFullText(), "a rather long status text that does not fit");
  label.resize(2000, 20);
  EXPECT_EQ(label.text(), label.GetFullText());

  ZuiLabel bar;
  bar.resize(100, 20);
  auto leftColour = [&bar] { return bar.grab().toImage().pixelColor(5, 10); };
  const QColor plain = leftColour();
  bar.SetRange(0, 100);
  bar.SetValue(50, true);
  EXPECT_EQ(leftColour(), QColor(180, 180, 255));
  EXPECT_EQ(bar.grab().toImage().pixelColor(90, 10), plain);
  bar.SetValue(0, true);
  EXPECT_EQ(leftColour(), plain);
}

TEST(Label, GrowModeKeepsItsWidthBeforeShrinking) {
  ZuiLabel label;
  label.SetGrowMode(true);
  label.SetText("a longer status text");
  label.resize(label.sizeHint());
  const int wide = label.width();
  label.SetText("short");
  EXPECT_GE(label.minimumWidth(), wide);
  label.DecreaseWidth();
  EXPECT_EQ(label.minimumWidth(), 10);
  label.SetShrinkDelay(-1);
  label.SetText("x");
  EXPECT_EQ(label.minimumWidth(), label.width());
}

TEST(StatusIcons, StatesAndTheSecondView) {
  ZuiThemeManager::Instance()->UpdateStatusMovie("light");
  ZuiStatusViewIcon icon;
  ZuiStatusViewIconProxy proxy(&icon);
  EXPECT_EQ(proxy.sizeHint(), QSize(16, 16));
  icon.SetState(ZuiStatusViewIcon::Running);
  EXPECT_EQ(icon.GetMovie()->state(), QMovie::Running);
  icon.SetState(ZuiStatusViewIcon::Stopping);
  EXPECT_EQ(icon.GetIconLabel()->movie(), nullptr);
  EXPECT_EQ(proxy.GetLabel()->movie(), icon.GetMovie());
  icon.SetState(ZuiStatusViewIcon::Idle);
  EXPECT_EQ(icon.GetMovie()->state(), QMovie::NotRunning);
}

TEST(WidgetAction, CheckBoxAndActionStayInStepWithoutDoubleTriggers) {
  QMenu menu;
  QAction action("Canvas", &menu);
  action.setCheckable(true);
  action.setObjectName("ShowCanvas");
  ZuiWidgetAction entry(&menu, &action);
  QSignalSpy triggered(&action, &QAction::triggered);
  entry.GetCheckBox()->click();
  EXPECT_EQ(triggered.count(), 1);
  EXPECT_TRUE(action.isChecked());
  EXPECT_EQ(entry.GetCheckBox()->objectName(), "ShowCanvas");
  action.trigger();
  EXPECT_EQ(triggered.count(), 2);
  EXPECT_FALSE(entry.GetCheckBox()->isChecked());
}

TEST(FlowLayout, RowsWrapAndHiddenWidgetsTakeNoSpace) {
  QWidget host;
  auto *flow = new ZuiFlowLayout(&host, 0, 6);
  flow->SetOrientation(Qt::Vertical); // rows, left to right
  QList<QWidget *> tiles;
  for (int i = 0; i < 4; ++i) {
    auto *tile = new QWidget;
    tile->setFixedSize(100, 40);
    flow->addWidget(tile);
    tiles << tile;
  }
  tiles[3]->hide();
  flow->setGeometry(QRect(0, 0, 250, 200));
  EXPECT_EQ(tiles[0]->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(tiles[1]->geometry().topLeft(), QPoint(106, 0));
  EXPECT_EQ(tiles[2]->geometry().topLeft(), QPoint(0, 46));
  EXPECT_EQ(flow->heightForWidth(80), 40 + 6 + 40 + 6 + 40); // one per row, no empty first row
}

TEST(WdgGroup, ToggleShowsHidesAndFollowsTheButtonText) {
  QWidget container;
  auto *buttonBox = new QWidget(&container);
  auto *toggle = new QPushButton(buttonBox);
  auto *row = new QWidget(&container);
  ZuiWdgGroup group;
  group.AddWidget(row);
  group.Init(&container, toggle, false, true);
  EXPECT_EQ(toggle->text(), "+");
  EXPECT_TRUE(row->isHidden());
  toggle->click();
  EXPECT_EQ(toggle->text(), "-");
  EXPECT_FALSE(row->isHidden());
  toggle->setText("anything");
  toggle->click();
  EXPECT_TRUE(row->isHidden());
  ZuiWdgGroup empty;
  QSignalSpy enabled(&empty, &ZuiWdgGroup::EnabledChanged);
  empty.SetEnabled(false);
  EXPECT_EQ(enabled.count(), 0);
}

TEST(Splitter, DoubleClickedHandlesTurnTheSplitter) {
  ZuiSplitter splitter;
  splitter.addWidget(new QWidget);
  splitter.addWidget(new QWidget);
  QSignalSpy spy(&splitter, &ZuiSplitter::splitterOrientationChanged);
  auto *handle = qobject_cast<ZuiSplitterHandle *>(splitter.handle(1));
  ASSERT_NE(handle, nullptr);
  emit handle->DoubleClicked();
  EXPECT_EQ(splitter.orientation(), Qt::Vertical);
  emit handle->DoubleClicked();
  EXPECT_EQ(splitter.orientation(), Qt::Horizontal);
  EXPECT_EQ(spy.count(), 2);
}

TEST(ProxyScrollBar, DrivesTheVisibleScrollBarBothWays) {
  QWidget host;
  auto *target = new QScrollBar(Qt::Vertical, &host);
  auto *proxy = new ZuiHiddenProxyScrollBar(Qt::Vertical, target, &host);
  host.show();
  proxy->setRange(0, 10);
  EXPECT_FALSE(target->isHidden());
  proxy->setValue(4);
  EXPECT_EQ(target->value(), 4);
  target->setValue(7);
  EXPECT_EQ(proxy->value(), 7);
  proxy->setRange(0, 0);
  EXPECT_TRUE(target->isHidden());
  EXPECT_EQ(proxy->sizeHint().height(), 0);
}
} // namespace
