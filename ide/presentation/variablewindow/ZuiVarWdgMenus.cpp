// The context menus of the iconic area and of the control table, the tile
// selection, the User-tab edits, typed values, and the item slots (tool
// tips, status echo, Copy).
#include "variablewindow/ZuiCtrlVarWdgItem.h"
#include "variablewindow/ZuiGlobalDeclarations.h"
#include "variablewindow/ZuiIconicVarWdg.h"
#include "variablewindow/ZuiVarValueTexts.h"
#include "variablewindow/ZuiVarWdg.h"
#include "variablewindow/ZuiVarWnd.h"

#include "execution/ZuiExecMngr.h"
#include "gui/ZuiConvert.h"
#include "widgets/ZuiContainers.h"
#include "widgets/ZuiFlowLayout.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenVarBreakpoint.h"
#include "utilities/ZenTuple.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QTableWidget>

namespace {

enum Command {
  UpdateVariables = -3,
  SortByName = -5,
  SortByOccurrence = -6,
  AddToUser = -7,
  RemoveFromUser = -8,
  ClearVariable = -14,
  DeclaredIn = -15,
  FindVariable = -16,
  SetBreakpoint = -19,
  ClearBreakpoint = -20,
  ActivateBreakpoint = -21,
  DeactivateBreakpoint = -22,
};

using Action = ZuiVarWdg::ZuiVarWdgAction;

Action *Add(QMenu &menu, int code, const QString &text, const char *icon = nullptr) {
  auto *action = icon ? new Action(code, QIcon::fromTheme(QLatin1String(icon)), text, &menu)
                      : new Action(code, text, &menu);
  menu.addAction(action);
  return action;
}

void AddSortAndUpdate(QMenu &menu, bool sortedByName, bool global) {
  if (!global) {
    Action *byName = Add(menu, SortByName, ZuiVarWdg::tr("Sort by Name"));
    byName->setCheckable(true);
    byName->setChecked(sortedByName);
    Action *byOccurrence = Add(menu, SortByOccurrence, ZuiVarWdg::tr("Sort by Occurrence"));
    byOccurrence->setCheckable(true);
    byOccurrence->setChecked(!sortedByName);
    menu.addSeparator();
  }
  Action *update = Add(menu, UpdateVariables, ZuiVarWdg::tr("Update Variables"));
  update->setCheckable(true);
  update->setChecked(ZuiExecMngr::Instance() && ZuiExecMngr::Instance()->GetUpdateVars());
}

} // namespace

void ZuiVarWdg::RunMenuAt(QMenu &menu, const QPoint &globalPos) {
  QPoint place = globalPos;
  if (QScreen *screen = QGuiApplication::screenAt(globalPos)) {
    const QRect area = screen->geometry();
    const QSize size = menu.sizeHint();
    if (place.y() + size.height() > area.bottom())
      place.setY(area.bottom() - size.height());
    if (place.x() + size.width() > area.right())
      place.setX(area.right() - size.width());
  }
  menu.move(place);
  menu.exec();
}

void ZuiVarWdg::IconWidMousePress(QMouseEvent *) { SelectIconicVarWdg(nullptr); }

void ZuiVarWdg::IconWidContextMenu(QPoint pos) {
  QMenu menu(iconicArea);
  connect(&menu, &QMenu::triggered, this, &ZuiVarWdg::IconWidContextMenuTriggered);
  const bool global = IsGlobalView();
  if (IsUserMode() && !global) {
    auto *add = new QMenu(tr("Add Variable"), &menu);
    for (int i = 0; i < flowLayout->count(); ++i)
      if (ZuiIconicVarWdg *tile = IconicVarWdgAt(i); tile && tile->isHidden())
        add->addAction(new Action(i, tile->GetName(), add));
    if (!add->isEmpty()) {
      menu.addMenu(add);
      menu.addSeparator();
    }
  }
  AddSortAndUpdate(menu, IsSortedByName(), global);
  RunMenuAt(menu, iconicArea->mapToGlobal(pos));
}

void ZuiVarWdg::IconWidContextMenuTriggered(QAction *action) {
  auto *entry = dynamic_cast<Action *>(action);
  if (!entry)
    return;
  switch (entry->code) {
  case SortByName:
  case SortByOccurrence: ChangeSortOrder(entry->code == SortByName ? 0 : 1, true); break;
  case UpdateVariables:
    if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
      execution->SetUpdateVars(action->isChecked());
    break;
  default:
    if (entry->code >= 0)
      if (ZuiIconicVarWdg *tile = IconicVarWdgAt(entry->code)) {
        const bool show = tile->isHidden();
        tile->setVisible(show);
        iconicUserMap[tile->GetName()] = show ? 1 : 0;
      }
    break;
  }
}

void ZuiVarWdg::ControlContextMenu(QPoint pos) {
  QMenu menu(this);
  connect(&menu, &QMenu::triggered, this, &ZuiVarWdg::ControlContextMenuTriggered);
  int row = tableControlVars->currentRow();
  auto *atPos = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->itemAt(pos));
  if (atPos && atPos->row() >= 0 && !atPos->isSelected()) {
    tableControlVars->selectRow(atPos->row());
    row = atPos->row();
  }
  const bool global = IsGlobalView();
  const bool userMode = IsUserMode() && !global;
  QTableWidgetItem *current = row >= 0 ? tableControlVars->item(row, 0) : nullptr;
  const bool onSelection = current && !tableControlVars->isRowHidden(row) && current->isSelected();
  if (onSelection) {
    const QList<ZuiCtrlVarWdgItem *> selected = SelectedCtrlItems();
    bool anyDefined = false, allHaveBreakpoints = true, allActive = true;
    for (ZuiCtrlVarWdgItem *item : selected) {
      ZenVariableInst *inst = item->GetVariableInst();
      anyDefined = anyDefined || (inst && inst->IsDefined());
      if (ZenVariable *variable = item->GetVariable()) {
        if (!variable->GetBreakpoint())
          allHaveBreakpoints = allActive = false;
        else if (!variable->GetBreakpoint()->IsActive())
          allActive = false;
      }
    }
    if (anyDefined) {
      menu.addAction(copyAction);
      Add(menu, ClearVariable, tr("Clear Variable"))->setEnabled(!IsRemoteDebuggingActive());
    }
    menu.addSeparator();
    if (selected.size() == 1 && selected.first()->GetVariable()) {
      ZenVariable *variable = selected.first()->GetVariable();
      const QString name = QString::fromStdString(variable->GetName());
      if (variable->GetBreakpoint()) {
        Add(menu, ClearBreakpoint, tr("Clear Breakpoint on %1").arg(name), "clear_breakpoint_korvane");
        if (variable->GetBreakpointState() == -1)
          Add(menu, ActivateBreakpoint, tr("Activate Breakpoint on %1").arg(name), "breakpoint_deactivate_korvane");
        else
          Add(menu, DeactivateBreakpoint, tr("Deactivate Breakpoint on %1").arg(name),
              "breakpoint_deactivate_korvane");
      } else {
        Add(menu, SetBreakpoint, tr("Set Breakpoint on %1").arg(name), "breakpoint_korvane");
      }
      menu.addSeparator();
    } else if (selected.size() > 1) {
      if (allHaveBreakpoints) {
        Add(menu, ClearBreakpoint, tr("Clear Breakpoints on Selection"), "clear_breakpoint_korvane");
        if (allActive)
          Add(menu, DeactivateBreakpoint, tr("Deactivate Breakpoints on Selection"), "breakpoint_deactivate_korvane");
        else
          Add(menu, ActivateBreakpoint, tr("Activate Breakpoints on Selection"), "breakpoint_deactivate_korvane");
      } else {
        Add(menu, SetBreakpoint, tr("Set Breakpoints on Selection"), "breakpoint_korvane");
      }
      menu.addSeparator();
    }
  }
  ControlContextMenuAddGlobalVarActions(menu, atPos);
  if (userMode) {
    auto *add = new QMenu(tr("Add Variable"), &menu);
    for (int r = 0; r < tableControlVars->rowCount(); ++r)
      if (tableControlVars->isRowHidden(r) && tableControlVars->verticalHeaderItem(r))
        add->addAction(new Action(r, tableControlVars->verticalHeaderItem(r)->text(), add));
    if (!add->isEmpty())
      menu.addMenu(add);
  }
  if (onSelection) {
    if (userMode)
      Add(menu, RemoveFromUser, tr("Remove from User Tab"));
    else
      Add(menu, AddToUser, tr("Add to User Tab"));
    Add(menu, FindVariable, tr("Find Variable"), "find_korvane");
    menu.addSeparator();
  } else if (userMode) {
    menu.addSeparator();
  }
  AddSortAndUpdate(menu, IsSortedByName(), global);
  RunMenuAt(menu, QCursor::pos());
}

void ZuiVarWdg::ControlContextMenuAddGlobalVarActions(QMenu &menu, ZuiCtrlVarWdgItem *varItem) {
  ZenVariable *variable = varItem ? varItem->GetVariable() : nullptr;
  if (!ZuiGlobalDeclarations::HasDeclarations(variable))
    return;
  QMenu *declared = menu.addMenu(tr("Declared in"));
  for (const ZuiGlobalDeclarations::Entry &entry : ZuiGlobalDeclarations::EntriesOf(variable)) {
    auto *action = new Action(DeclaredIn, QIcon::fromTheme(QLatin1String(entry.icon)), entry.text, declared);
    ZuiGlobalDeclarations::SetProcedure(action, entry.procedure);
    declared->addAction(action);
  }
  declared->setEnabled(!declared->isEmpty());
  menu.addSeparator();
}

void ZuiVarWdg::SetBreakpointsOfSelection(int code) {
  for (ZuiCtrlVarWdgItem *item : SelectedCtrlItems()) {
    ZenVariable *variable = item->GetVariable();
    if (!variable)
      continue;
    if (code == SetBreakpoint || code == ClearBreakpoint) {
      const bool wanted = code == SetBreakpoint;
      if ((variable->GetBreakpoint() != nullptr) != wanted)
        variable->SetBreakpoint(wanted);
    } else if (ZenVarBreakpoint *breakpoint = variable->GetBreakpoint()) {
      const bool wanted = code == ActivateBreakpoint;
      if (breakpoint->IsEnabled() != wanted)
        breakpoint->SetEnabled(wanted);
    }
  }
}

void ZuiVarWdg::ControlContextMenuTriggered(QAction *action) {
  auto *entry = dynamic_cast<Action *>(action);
  if (!entry)
    return;
  switch (entry->code) {
  case SetBreakpoint:
  case ClearBreakpoint:
  case ActivateBreakpoint:
  case DeactivateBreakpoint: SetBreakpointsOfSelection(entry->code); break;
  case DeclaredIn: ShowGlobalSlot(action); break;
  case FindVariable:
    if (auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->currentItem()); item && item->GetVariable())
      FindVarSlot(QString::fromStdString(item->GetVariable()->GetName()));
    break;
  case ClearVariable:
    for (ZuiCtrlVarWdgItem *item : SelectedCtrlItems())
      if (ZenVariableInst *inst = item->GetVariableInst())
        inst->Clear(true);
    break;
  case AddToUser:
  case RemoveFromUser:
    for (ZuiCtrlVarWdgItem *item : SelectedCtrlItems())
      if (item->GetVariable())
        ctrlUserMap[QString::fromStdString(item->GetVariable()->GetName())] = entry->code == AddToUser ? 1 : 0;
    UpdateVarView(true);
    break;
  case SortByName:
  case SortByOccurrence: ChangeSortOrder(entry->code == SortByName ? 0 : 1, true); break;
  case UpdateVariables:
    if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
      execution->SetUpdateVars(action->isChecked());
    break;
  default:
    ctrlUserMap[action->text()] = 1;
    UpdateVarView(true);
    break;
  }
}

void ZuiVarWdg::UpdateIconUserTab(QString name, bool addFlag) {
  iconicUserMap[name] = addFlag ? 1 : 0;
  UpdateVarView(true);
}

void ZuiVarWdg::UpdateIconUserTabFromSelection(bool addFlag) {
  for (ZuiIconicVarWdg *tile : selectedTiles)
    if (tile->GetVariable())
      iconicUserMap[tile->GetName()] = addFlag ? 1 : 0;
  UpdateVarView(false);
}

void ZuiVarWdg::TextEdited(QTableWidgetItem *item) {
  auto *ctrl = dynamic_cast<ZuiCtrlVarWdgItem *>(item);
  ZenVariableInst *inst = ctrl ? ctrl->GetVariableInst() : nullptr;
  if (!inst)
    return;
  ZenTuple tuple;
  inst->GetTuple(tuple);
  tuple.ParseText(item->text().toUtf8().constData());
  inst->SetValue(tuple);
}

void ZuiVarWdg::ItemEnteredSlot(QTableWidgetItem *item) {
  if (auto *ctrl = dynamic_cast<ZuiCtrlVarWdgItem *>(item))
    ctrl->UpdateToolTip();
}

void ZuiVarWdg::CurrentItemChangedSlot(QTableWidgetItem *curItem) {
  if (curItem && window)
    window->ShowStatusMessage(curItem->toolTip().simplified());
}

void ZuiVarWdg::CtrlVarCopySlot() {
  QString text;
  bool first = true;
  for (QTableWidgetItem *item : tableControlVars->selectedItems()) {
    if (!first)
      text += QLatin1Char('\n');
    first = false;
    if (auto *ctrl = dynamic_cast<ZuiCtrlVarWdgItem *>(item))
      text += ZuiVarValueTexts::CopyText(ctrl->GetVariableInst());
  }
  if (!text.isEmpty())
    QApplication::clipboard()->setText(text);
}
