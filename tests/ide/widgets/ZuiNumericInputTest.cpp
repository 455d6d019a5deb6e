// Numeric inputs: held-back spin-box signals, the real-valued slider's
// linear, logarithmic and mixed scales, and the spin-box cell editors.
#include "widgets/ZuiDoubleSlider.h"
#include "widgets/ZuiSpinBox.h"
#include "widgets/ZuiSpinBoxDelegate.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include "qtry_gtest.h"

namespace {
TEST(SpinBox, TypingHoldsBackTheSignalUntilReturnOrFocusLoss) {
  QWidget window;
  auto *box = new ZuiSpinBox(&window, false);
  auto *other = new QLineEdit(&window);
  other->move(0, 40);
  box->setValue(5);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  box->setFocus();
  QSignalSpy spy(box, qOverload<int>(&QSpinBox::valueChanged));
  box->selectAll();
  QTest::keyClicks(box, "73");
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(box->value(), 73);
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.last().at(0).toInt(), 74);
  other->setFocus();
  QTRY_COMPARE(spy.count(), 2); // focus loss always reports the value
}

TEST(SpinBox, ImmediateBoxesReportEveryKeystroke) {
  ZuiSpinBox box(nullptr, true);
  box.setValue(5);
  QSignalSpy spy(&box, qOverload<int>(&QSpinBox::valueChanged));
  box.selectAll();
  QTest::keyClicks(&box, "73");
  EXPECT_EQ(spy.count(), 2);
}

TEST(SpinBox, EditingFinishedRewritesTheTextInTheBoxFormat) {
  ZuiDoubleSpinBox box(nullptr, false);
  box.setDecimals(2);
  QLineEdit *edit = box.findChild<QLineEdit *>();
  QSignalSpy texts(edit, &QLineEdit::textChanged);
  edit->setText("1.5");
  box.interpretText();
  texts.clear();
  emit box.editingFinished();
  EXPECT_EQ(edit->text(), "1.50");
  EXPECT_EQ(texts.count(), 0);
}

TEST(DoubleSlider, LinearRangesGetDecimalSteps) {
  struct Case {
    double maximum;
    int steps;
  };
  const Case cases[] = {{1, 100}, {255, 255}, {0.5, 500}, {99.9, 999}};
  for (const Case &c : cases) {
    ZuiDoubleSlider slider;
    slider.SetRange(0, c.maximum);
    EXPECT_EQ(slider.maximum(), c.steps) << c.maximum;
    EXPECT_EQ(slider.minimum(), 0);
  }
  ZuiDoubleSlider slider;
  slider.SetRange(0, 1);
  slider.SetTickInterval(0.1);
  EXPECT_EQ(slider.tickInterval(), 10);
  slider.SetTickInterval(-1);
  EXPECT_EQ(slider.tickInterval(), 100);
  slider.setTickPosition(QSlider::TicksBelow);
  slider.SetTickInterval(0);
  EXPECT_EQ(slider.tickPosition(), QSlider::NoTicks);
  EXPECT_EQ(slider.pageStep(), 10);
}

TEST(DoubleSlider, MixedScaleWorkedExample) {
  ZuiDoubleSlider slider;
  slider.SetRangeWithLimit(2, 10000, 100);
  EXPECT_EQ(slider.maximum(), 980);
  EXPECT_EQ(slider.pageStep(), 90);
  EXPECT_EQ(slider.GetSwitchPosition(), 615);
  EXPECT_DOUBLE_EQ(slider.GetLimit(), 125);
  EXPECT_NEAR(slider.GetLogFactor(), 122.6325, 1e-3);
  EXPECT_NEAR(slider.GetLogOffset(), 9.4546, 1e-3);
  const std::pair<double, int> positions[] = {{50, 240}, {100, 490}, {125, 615},
                                              {1000, 851}, {5000, 942}, {10000, 980}};
  for (const auto &p : positions) {
    slider.setValue(p.first);
    EXPECT_EQ(slider.value(), p.second) << p.first;
  }
  QSignalSpy spy(&slider, qOverload<double>(&ZuiDoubleSlider::valueChanged));
  slider.QSlider::setValue(620);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_NEAR(spy.last().at(0).toDouble(), 126.029, 1e-3);
  slider.QSlider::setValue(980);
  EXPECT_LE(slider.GetValue(), 10000);
}

TEST(DoubleSlider, SamePositionKeepsTheExactValueSilently) {
  ZuiDoubleSlider slider;
  slider.SetRange(0, 1);
  slider.setValue(0.5);
  QSignalSpy spy(&slider, qOverload<double>(&ZuiDoubleSlider::valueChanged));
  slider.setValue(0.501); // still position 50
  EXPECT_EQ(spy.count(), 0);
  EXPECT_DOUBLE_EQ(slider.GetValue(), 0.501);
}

TEST(DoubleSlider, EmptyAndLogarithmicRangesDoNotFail) {
  ZuiDoubleSlider slider;
  slider.SetRange(3, 3);
  slider.setValue(3);
  EXPECT_EQ(slider.maximum(), 0);
  slider.SetRangeWithLimit(1, 1000, 0);
  EXPECT_EQ(slider.maximum(), 100);
  slider.setValue(1000);
  EXPECT_EQ(slider.value(), 100);
  EXPECT_NEAR(slider.GetValue(), 1000, 1e-9);
}

TEST(SpinBoxDelegate, EveryValueReachesTheModelAndBoundsComeFromTheCell) {
  QStandardItemModel model(1, 2);
  model.setData(model.index(0, 0), 150);
  model.setData(model.index(0, 0), 10, SpinBoxMinimumRole);
  model.setData(model.index(0, 0), 200, SpinBoxMaximumRole);
  model.setData(model.index(0, 1), 7);
  ZuiSpinBoxDelegate delegate;
  QWidget parent;
  QStyleOptionViewItem option;
  option.rect = QRect(3, 4, 50, 20);
  auto *editor = static_cast<QSpinBox *>(delegate.createEditor(&parent, option, model.index(0, 0)));
  delegate.setEditorData(editor, model.index(0, 0));
  EXPECT_EQ(editor->value(), 150);
  EXPECT_EQ(editor->minimum(), 10);
  EXPECT_EQ(editor->maximum(), 200);
  editor->setValue(160);
  EXPECT_EQ(model.data(model.index(0, 0)).toInt(), 160);
  delegate.updateEditorGeometry(editor, option, model.index(0, 0));
  EXPECT_EQ(editor->geometry(), option.rect);

  auto *plain = static_cast<QSpinBox *>(delegate.createEditor(&parent, option, model.index(0, 1)));
  delegate.setEditorData(plain, model.index(0, 1));
  EXPECT_EQ(plain->minimum(), 0);
  EXPECT_EQ(plain->maximum(), 99);

  ZuiDoubleSpinBoxDelegate real(-1, 1);
  auto *realEditor =
      static_cast<QDoubleSpinBox *>(real.createEditor(&parent, option, model.index(0, 1)));
  EXPECT_EQ(realEditor->decimals(), 8);
  EXPECT_DOUBLE_EQ(realEditor->minimum(), -1);
}
} // namespace
