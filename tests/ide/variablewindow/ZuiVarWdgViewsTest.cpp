// The views of a variable widget: sort orders that move rows without
// rebuilding them, the User tab fed by dropped names and the watch command,
// the Auto view of the last and the current line, and the Global view.

#include "var_window_fixture.h"

#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QHeaderView>
#include <QTabWidget>

namespace {

QStringList VisibleRows(ZuiVarWdg *widget) {
  QStringList names;
  QTableWidget *table = widget->ControlTable();
  for (int row = 0; row < table->rowCount(); ++row)
    if (!table->isRowHidden(row) && table->verticalHeaderItem(row))
      names << table->verticalHeaderItem(row)->text();
  return names;
}

QString StoredSortOrder() {
  ZuiSettingsStore store;
  return ReadSettingString(store, QStringLiteral("VarWndSortOrder"));
}

TEST_F(VarWindowTest, SortingByNameMovesTheSameRowsAndKeepsTheSelection) {
  Write({"b := 1", "A := 2", "a2 := 3", "a10 := 4"});
  Open();
  ZuiVarWdg *widget = Widget();
  EXPECT_EQ(VisibleRows(widget), QStringList({"b", "A", "a2", "a10"}));
  ZuiCtrlVarWdgItem *a2 = widget->FindCtrlVarItem("a2");
  widget->ControlTable()->selectRow(2);
  widget->SetSortOrderSlot(ZuiVarWdg::ByName);
  EXPECT_EQ(VisibleRows(widget), QStringList({"A", "a10", "a2", "b"}));
  EXPECT_EQ(widget->FindCtrlVarItem("a2"), a2);
  EXPECT_TRUE(a2->isSelected());
  EXPECT_EQ(StoredSortOrder(), "by_name");
  widget->SetSortOrderSlot(ZuiVarWdg::ByOccurrence);
  EXPECT_EQ(VisibleRows(widget), QStringList({"b", "A", "a2", "a10"}));
  EXPECT_EQ(StoredSortOrder(), "by_occurrence");
  EXPECT_EQ(VarWndSortOrderFromName("anything"), 1);
  EXPECT_EQ(VarWndSortOrderName(7), "undef");
}

TEST_F(VarWindowTest, TheUserTabShowsWatchedVariablesOnlyAndIsNotRemembered) {
  Write({"A := 1", "B := 2", "C := 3"});
  Open();
  ZuiVarWdg *widget = Widget();
  EXPECT_FALSE(widget->AddToUserTab("A", program->AddProcedure("elsewhere")));
  EXPECT_FALSE(widget->AddToUserTab("Nothing", mainProc));
  widget->AddWatch("B", mainProc);
  EXPECT_EQ(widget->ModeTabs()->currentIndex(), ZuiVarWdg::ModeUser);
  EXPECT_EQ(VisibleRows(widget), QStringList({"B"}));
  EXPECT_EQ(window->GetVarMode(), ZuiVarWdg::ModeAll);
  widget->ModeTabs()->setCurrentIndex(ZuiVarWdg::ModeAll);
  EXPECT_EQ(VisibleRows(widget), QStringList({"A", "B", "C"}));
}

TEST_F(VarWindowTest, TheAutoViewShowsTheVariablesOfTheLastAndTheCurrentLine) {
  Write({"A := 1", "B := A + 1", "C := 3", "D := C"});
  Open();
  Widget()->ModeTabs()->setCurrentIndex(ZuiVarWdg::ModeAuto);
  EXPECT_EQ(window->GetVarMode(), ZuiVarWdg::ModeAuto);
  Step(1);
  // Executed: A := 1; current: B := A + 1.
  EXPECT_EQ(VisibleRows(Widget()), QStringList({"A", "B"}));
  Step(1);
  EXPECT_EQ(VisibleRows(Widget()), QStringList({"A", "B", "C"}));
}

TEST_F(VarWindowTest, TheGlobalViewListsTheGlobalVariablesOfTheProgram) {
  Write({"global tuple G", "G := 5", "L := 1"});
  Open();
  Step(2);
  Widget()->ModeTabs()->setCurrentIndex(ZuiVarWdg::GlobalTab);
  EXPECT_TRUE(window->IsGlobalView());
  EXPECT_EQ(VisibleRows(Widget()), QStringList({"G"}));
  EXPECT_EQ(Cell("G"), "5");
  Widget()->ModeTabs()->setCurrentIndex(ZuiVarWdg::ModeAll);
  EXPECT_FALSE(window->IsGlobalView());
  EXPECT_EQ(VisibleRows(Widget()), QStringList({"G", "L"}));
}

} // namespace
