// The library's colour set, the choice of a free colour and the combo boxes
// filled from it.
#include "graphics/ZuiColorSet.h"
#include "graphics/ZuiComboBox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
bool HasColoredEntry(const ZuiColorSet &set) {
  for (const std::string &name : set.names)
    if (name.rfind("colored ", 0) == 0)
      return true;
  return false;
}

TEST(ColorSet, NamedColoursCarryTheLibrarysValues) {
  const ZuiColorSet plain = BuildColorSet(false);
  EXPECT_FALSE(HasColoredEntry(plain));
  ASSERT_TRUE(plain.colors.count("red"));
  EXPECT_EQ(plain.colors.at("red"), QColor(255, 0, 0));
  const ZuiColorSet withColored = BuildColorSet(true);
  std::vector<std::string> first(withColored.names.begin(), std::next(withColored.names.begin(), 3));
  EXPECT_EQ(first, (std::vector<std::string>{"colored 3", "colored 6", "colored 12"}));
  EXPECT_EQ(withColored.colors.at("colored 6"), QColor(Qt::white));
}

TEST(ColorSet, PickUnusedColorNameFallsBackToBlue) {
  ZuiColorSet set;
  set.names = {"red", "green"};
  set.colors = {{"red", QColor(255, 0, 0)}, {"green", QColor(0, 255, 0)}};
  EXPECT_EQ(PickUnusedColorName(set, {}, {}, "green"), "green");
  EXPECT_EQ(PickUnusedColorName(set, {"green"}, {}, "green"), "red");
  EXPECT_EQ(PickUnusedColorName(set, {"green"}, {QColor(255, 0, 0)}, "green"), "blue");
}

TEST(ComboBox, FillersAppendAfterExistingEntries) {
  ZuiComboBox combo;
  combo.addItem("first");
  FillColorComboBox(&combo, true);
  EXPECT_EQ(combo.itemText(0), "first");
  EXPECT_EQ(combo.itemText(1), "colored 3");
  FillDrawModeComboBox(&combo);
  EXPECT_EQ(combo.itemText(combo.count() - 1), "margin");
}

TEST(ComboBox, EntryDataSwitchesEditability) {
  ZuiComboBox combo;
  combo.addItem("fixed");
  combo.addItem("free", 1);
  combo.addItem("locked", 2);
  combo.setCurrentIndex(1);
  EXPECT_FALSE(combo.isEditable()); // switching is off
  combo.SetSwitchEditableByData(true);
  combo.setCurrentIndex(2);
  EXPECT_FALSE(combo.isEditable());
  combo.setCurrentIndex(0);
  EXPECT_TRUE(combo.isEditable()); // the remembered state
  combo.setCurrentIndex(1);
  EXPECT_TRUE(combo.isEditable());
}

TEST(ComboBox, LeavingActivatesTheCurrentEntryWhenAsked) {
  ZuiComboBox combo;
  combo.addItems({"a", "b"});
  combo.setCurrentIndex(1);
  QSignalSpy lost(&combo, &ZuiComboBox::FocusLost);
  QSignalSpy activated(&combo, QOverload<int>::of(&QComboBox::activated));
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(&combo, &out);
  EXPECT_EQ(lost.count(), 1);
  EXPECT_EQ(activated.count(), 0);
  combo.SetActivateOnFocusOut(true);
  QCoreApplication::sendEvent(&combo, &out);
  ASSERT_EQ(activated.count(), 1);
  EXPECT_EQ(activated.takeFirst().at(0).toInt(), 1);
}

TEST(ComboBox, ValueComboBoxKeepsItsParameter) {
  ZuiValueComboBox combo(2, 7);
  EXPECT_EQ(combo.GetParamGroup(), 2);
  EXPECT_EQ(combo.GetParamIndex(), 7);
  combo.setLineEdit(new QLineEdit);
  combo.SetEditFocus(true); // a plain line edit is left alone
}
} // namespace
