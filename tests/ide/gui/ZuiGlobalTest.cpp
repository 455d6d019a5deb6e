// Text helpers, item-view copying, combo and tree helpers, guarded event
// processing, settings setters and the flag reader of library tuples.
#include "gui/ZuiGlobal.h"
#include "infra/settings/ZuiMemorySettings.h"
#include "infra/ZenException.h"
#include "utilities/ZenTuple.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
TEST(GuiText, TruncateAndNoBreakHtml) {
  EXPECT_EQ(TruncateText("abcdefg", 5), "abcde...");
  EXPECT_EQ(TruncateText("abcde", 5), "abcde");
  EXPECT_EQ(TruncateText(QString(10001, 'x'), -1).length(), 10003);
  EXPECT_EQ(StdStringTruncate("abcdefg", 5), "abcde...");

  QString text = "a|b\tc\nd";
  EXPECT_EQ(ToNoBreakHtml(text), "<html><body><nobr>a&#x01c0;b&nbsp;c<br>d</nobr></body></html>");
  EXPECT_EQ(text, "a&#x01c0;b&nbsp;c<br>d");
}

TEST(GuiWidgets, SelectOrAddComboText) {
  QComboBox combo;
  combo.addItems({"one", "two"});
  bool absent = false;
  EXPECT_EQ(SelectOrAddComboText(&combo, "two", 0, &absent), 1);
  EXPECT_FALSE(absent);
  // Case matters, and an index beyond the count appends.
  EXPECT_EQ(SelectOrAddComboText(&combo, "TWO", 7, &absent), 2);
  EXPECT_TRUE(absent);
  EXPECT_EQ(SelectOrAddComboText(&combo, "zero", 0, nullptr), 0);
  EXPECT_EQ(combo.currentText(), "zero");
  EXPECT_EQ(combo.count(), 4);
}

TEST(GuiWidgets, CopySelectionKeepsModelOrderAndEscapesHtml) {
  QStandardItemModel model(3, 2);
  model.setItem(0, 1, new QStandardItem("b<&>"));
  model.setItem(2, 0, new QStandardItem("c\nd"));
  model.setItem(1, 1, new QStandardItem("1   2"));
  model.item(1, 1)->setData(true, TwoValueCellRole);
  QTableView view;
  view.setModel(&model);
  auto *selection = view.selectionModel();
  selection->select(model.index(2, 0), QItemSelectionModel::Select);
  selection->select(model.index(0, 1), QItemSelectionModel::Select);
  CopyItemViewSelectionToClipboard(&view);
  const QMimeData *mime = QApplication::clipboard()->mimeData();
  EXPECT_EQ(mime->text(), "b<&>\nc d");
  EXPECT_EQ(mime->html(),
            "<table>\n<tr>\n<td>b&lt;&amp;&gt;</td></tr>\n<tr>\n<td>c<br>d</td></tr>\n</table>");

  selection->clearSelection();
  selection->select(model.index(1, 1), QItemSelectionModel::Select);
  CopyItemViewSelectionToClipboard(&view);
  EXPECT_EQ(QApplication::clipboard()->mimeData()->text(), "1\t2");
}

TEST(GuiEvents, ProcessPendingEventsDoesNotNest) {
  int nestedDepth = 0, maxDepth = 0;
  QTimer::singleShot(0, [&] {
    ++nestedDepth;
    maxDepth = std::max(maxDepth, nestedDepth);
    EXPECT_TRUE(IsProcessingPendingEvents());
    ProcessPendingEvents(true); // returns at once
    --nestedDepth;
  });
  ProcessPendingEvents(true);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_FALSE(IsProcessingPendingEvents());
}

TEST(GuiSettings, TypedSettersWriteWithNotification) {
  ZuiMemorySettings settings;
  SetBoolSettingNotify(settings, "ExpUserShowLowError", false);
  SetIntSetting(settings, "OriginOfCoordinates", 2, false);
  EXPECT_FALSE(settings.Read("ExpUserShowLowError", true).toBool());
  EXPECT_TRUE(settings.LastWriteNotified("ExpUserShowLowError"));
  EXPECT_EQ(settings.Read("OriginOfCoordinates", 0).toInt(), 2);
  EXPECT_FALSE(settings.LastWriteNotified("OriginOfCoordinates"));
  settings.Write("Dirs", QStringList{"a", "b"}, false);
  QStringList dirs;
  GetSettingList(settings, "Dirs", dirs);
  EXPECT_EQ(dirs, QStringList({"a", "b"}));
}

TEST(GuiTuples, FlagElementsAndTheirErrors) {
  struct Case {
    ZenTuple tuple;
    bool expected;
  };
  Case cases[] = {{ZenTuple(1, Zlong(3)), true}, {ZenTuple(1, Zlong(0)), false},
                  {ZenTuple("enable"), true},    {ZenTuple("off"), false}};
  for (const Case &c : cases)
    EXPECT_EQ(TupleElementToBool(c.tuple, 0, 0), c.expected);

  auto codes = [](const ZenTuple &tuple, int parameter) {
    try {
      TupleElementToBool(tuple, parameter, 0);
    } catch (const ZbException &error) {
      return std::make_pair(error.GetCode(), error.GetExtCode());
    }
    return std::make_pair(0, 0);
  };
  EXPECT_EQ(codes(ZenTuple("On"), 1), std::make_pair(21064, 1302));
  EXPECT_EQ(codes(ZenTuple(1, 2.5), 0), std::make_pair(21063, 1201));
  EXPECT_EQ(codes(ZenTuple(), 0), std::make_pair(21062, 1401));
}
} // namespace
