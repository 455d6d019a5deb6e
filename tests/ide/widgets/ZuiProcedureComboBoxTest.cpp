// The procedure list: grouped without a search, matches first by prefix
// with a counted header while searching, and picks mapped back to the
// combo box's own rows.
#include "qt_gtest_print.h"
#include "widgets/ZuiProcedureComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {
void AddRow(ZuiProcedureComboBox &box, const QString &text, int kind, bool enabled = true) {
  auto *items = static_cast<QStandardItemModel *>(box.model());
  auto *item = new QStandardItem(text);
  item->setData(kind, ProcedureGroupKindRole);
  item->setEnabled(enabled);
  items->appendRow(item);
}

void Fill(ZuiProcedureComboBox &box) {
  AddRow(box, "threshold_other", 2);
  AddRow(box, "", 2, false);
  AddRow(box, "Others (2)", 2, false);
  AddRow(box, "zeta_local", 0);
  AddRow(box, "get_threshold", 0);
  AddRow(box, "", 0, false);
  AddRow(box, "Local (3)", 0, false);
  AddRow(box, "Alpha_local", 0);
  AddRow(box, "main ( : : : )", 0);
  AddRow(box, "", 1, false);
  AddRow(box, "Referenced (1)", 1, false);
  AddRow(box, "thr_ref", 1);
  AddRow(box, "", 3, false);
  AddRow(box, "Found (0)", 3, false);
  AddRow(box, "write_other", 2);
}

QStringList Shown(ZuiSortFilterProxyModel *proxy) {
  QStringList rows;
  for (int row = 0; row < proxy->rowCount(); ++row)
    rows << proxy->index(row, 0).data().toString();
  return rows;
}

TEST(ProcedureComboBox, GroupedWithoutSearch) {
  ZuiProcedureComboBox box;
  Fill(box);
  box.setEditText(QString());
  box.GetProxy()->SetSearchText(QString());
  box.GetProxy()->sort(0);
  EXPECT_EQ(Shown(box.GetProxy()),
            QStringList({"main ( : : : )", "", "Local (3)", "Alpha_local", "get_threshold",
                         "zeta_local", "", "Referenced (1)", "thr_ref", "", "Others (2)",
                         "threshold_other", "write_other"}));
}

TEST(ProcedureComboBox, SearchingCountsAndPrefersPrefixes) {
  ZuiProcedureComboBox box;
  Fill(box);
  box.showPopup();
  box.lineEdit()->setText("thr");
  EXPECT_EQ(Shown(box.GetProxy()),
            QStringList({"", "Found (3)", "thr_ref", "threshold_other", "get_threshold"}));
  box.lineEdit()->setText("");
  EXPECT_EQ(Shown(box.GetProxy()).first(), "main ( : : : )");
  EXPECT_EQ(box.GetProxy()->rowCount(), 13);
  box.hidePopup();
  EXPECT_FALSE(box.isEditable());
}

TEST(ProcedureComboBox, PicksAreReportedInTheComboBoxRows) {
  ZuiProcedureComboBox box;
  Fill(box);
  box.GetProxy()->sort(0);
  QList<int> picked;
  QObject::connect(&box, &ZuiProcedureComboBox::Activated, [&](int index) { picked << index; });
  emit box.activated(3); // proxy row 3: "Alpha_local"
  ASSERT_EQ(picked.size(), 1);
  EXPECT_EQ(box.itemText(picked.first()), "Alpha_local");
  EXPECT_EQ(box.currentIndex(), picked.first());
}

TEST(ProcedureComboBox, PopupIsAtLeast400WideAndAtMost800High) {
  ZuiProcedureComboBox box;
  box.resize(120, 24);
  for (int i = 0; i < 200; ++i)
    AddRow(box, QString("proc_%1").arg(i), 0);
  box.showPopup();
  QWidget *container = box.view()->parentWidget();
  EXPECT_EQ(container->width(), 400);
  EXPECT_EQ(container->height(), 800);
  box.hidePopup();
}
} // namespace
