// Sorting both panes in place, finding a variable and the sort-order
// setting.
#include "variablewindow/ZuiCtrlVarWdgItem.h"
#include "variablewindow/ZuiGlobalDeclarations.h"
#include "variablewindow/ZuiIconicVarWdg.h"
#include "variablewindow/ZuiVarWdg.h"
#include "variablewindow/ZuiVarWnd.h"

#include "activeproc/ZuiActProcMngr.h"
#include "gui/ZuiGlobal.h"
#include "widgets/ZuiFlowLayout.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <map>
#include <set>

namespace {
bool NameLess(const QString &a, const QString &b) { return a.toLower() < b.toLower(); }
} // namespace

void ZuiVarWdg::ChangeSortOrder(int order, bool viaSignal) {
  if (viaSignal)
    emit SortOrderChanged(order);
  else
    SetSortOrderSlot(order);
}

void ZuiVarWdg::SetSortOrderSlot(int order) {
  if (order == sortOrder)
    return;
  sortOrder = order;
  WriteVarWndSortOrder(order);
  SortIconicVarsSlot();
  SortCtrlVarsSlot();
  UpdateVarView(true);
}

void ZuiVarWdg::SortIconicVarsSlot() {
  if (!IsGuiThread()) {
    emit DoSortIconicVars();
    return;
  }
  if (IsGlobalView())
    return;
  // Tiles are moved, never re-created or redrawn.
  std::multimap<QString, ZuiIconicVarWdg *> byName;
  while (flowLayout->count() > 0) {
    QLayoutItem *entry = flowLayout->takeAt(0);
    if (auto *tile = qobject_cast<ZuiIconicVarWdg *>(entry->widget()))
      byName.emplace(tile->GetName(), tile);
    delete entry;
  }
  DeselectAllIconicVarWdgs();
  auto append = [this](ZuiIconicVarWdg *tile) {
    flowLayout->addWidget(tile);
    if (mode == ModeUser)
      tile->setVisible(iconicUserMap.value(tile->GetName(), 0) != 0);
  };
  if (sortOrder == ByName) {
    std::vector<ZuiIconicVarWdg *> tiles;
    for (auto &entry : byName)
      tiles.push_back(entry.second);
    std::sort(tiles.begin(), tiles.end(),
              [](ZuiIconicVarWdg *a, ZuiIconicVarWdg *b) { return NameLess(a->GetName(), b->GetName()); });
    for (ZuiIconicVarWdg *tile : tiles)
      append(tile);
    byName.clear();
  } else {
    for (ZenVariable *variable : ProcedureVariables()) {
      auto found = byName.find(QString::fromStdString(variable->GetName()));
      if (found == byName.end())
        continue;
      append(found->second);
      byName.erase(found);
    }
  }
  // Tiles whose name is no longer a variable of the procedure.
  for (auto &entry : byName)
    delete entry.second;
}

void ZuiVarWdg::SortCtrlVarsSlot() {
  if (!IsGuiThread()) {
    emit DoSortCtrlVars();
    return;
  }
  if (IsGlobalView())
    return;
  std::vector<QString> names;
  for (ZenVariable *variable : ProcedureVariables())
    names.push_back(QString::fromStdString(variable->GetName()));
  struct Row {
    QTableWidgetItem *value;
    QTableWidgetItem *header;
  };
  std::map<QString, Row> rows;
  std::set<QString> selected;
  for (int row = 0; row < tableControlVars->rowCount(); ++row) {
    QTableWidgetItem *header = tableControlVars->verticalHeaderItem(row);
    if (!header)
      continue;
    const QString name = header->text();
    QTableWidgetItem *value = tableControlVars->item(row, 0);
    if (value && value->isSelected())
      selected.insert(name);
    tableControlVars->takeItem(row, 0);
    tableControlVars->takeVerticalHeaderItem(row);
    auto previous = rows.find(name);
    if (previous != rows.end()) {
      delete previous->second.value;
      delete previous->second.header;
    }
    rows[name] = {value, header};
  }
  tableControlVars->clearSelection();
  if (sortOrder == ByName)
    std::sort(names.begin(), names.end(), NameLess);
  int index = 0;
  for (const QString &name : names) {
    auto found = rows.find(name);
    if (found == rows.end())
      continue;
    if (index >= tableControlVars->rowCount())
      tableControlVars->setRowCount(index + 1);
    tableControlVars->setItem(index, 0, found->second.value);
    tableControlVars->setVerticalHeaderItem(index, found->second.header);
    if (selected.count(name))
      tableControlVars->selectRow(index);
    if (mode == ModeUser)
      tableControlVars->setRowHidden(index, ctrlUserMap.value(name, 0) == 0);
    rows.erase(found);
    ++index;
  }
  // Rows of names that are no longer variables are dropped with their items.
  for (auto &entry : rows) {
    delete entry.second.value;
    delete entry.second.header;
  }
  tableControlVars->setRowCount(index);
  tableControlVars->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  tableControlVars->resizeRowsToContents();
}

void ZuiVarWdg::FindVarSlot(QString varName) {
  using namespace Zui::WindowManager;
  if (!ZuiWindowManager::IsWindowKindRegistered(FindReplaceDlg))
    return;
  QWidget *dialog = ZuiWindowManager::Instance()->OpenWindow(FindReplaceDlg, QVariant(), 0, QString());
  if (!dialog)
    return;
  auto *type = dialog->findChild<QAbstractButton *>(QStringLiteral("TypeVariable"));
  auto *search = dialog->findChild<QComboBox *>(QStringLiteral("SearchString"));
  if (!type || !search)
    return;
  type->setChecked(true);
  search->insertItem(0, varName);
  search->setCurrentIndex(0);
  for (const char *box : {"WholeWordBox", "CaseSensitiveBox"})
    if (auto *check = dialog->findChild<QAbstractButton *>(QLatin1String(box)))
      check->setChecked(true);
}

void ZuiVarWdg::ShowGlobalSlot(QAction *action) {
  ZenProcedure *target = nullptr;
  int lineIndex = 0;
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  if (!manager || !ZuiGlobalDeclarations::Target(action, target, lineIndex))
    return;
  manager->SetActProcedure(target, 3, false);
  manager->ScrollToLines(lineIndex, 1);
  manager->SelectLines(lineIndex, true, 1);
}
