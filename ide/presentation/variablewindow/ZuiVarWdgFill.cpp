// Filling the two panes and keeping them in step with the procedure, its
// calls and the global-variable manager.
#include "variablewindow/ZuiCtrlVarWdgItem.h"
#include "variablewindow/ZuiIconicObjectSelectDlg.h"
#include "variablewindow/ZuiIconicVarWdg.h"
#include "variablewindow/ZuiVarWdg.h"
#include "variablewindow/ZuiVarWnd.h"

#include "execution/ZuiExecMngr.h"
#include "gui/ZuiGlobal.h"
#include "widgets/ZuiContainers.h"
#include "widgets/ZuiFlowLayout.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "infra/ZbException.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>
#include <list>

namespace {

bool IsRunning() { return ZuiExecMngr::Instance() && ZuiExecMngr::Instance()->IsRunning(); }

bool IsControl(const ZenVariable *variable) {
  const int kind = variable->GetTypeDescr().kind;
  return kind == ZenVarType::KindControl || kind == ZenVarType::KindTuple || kind == ZenVarType::KindHandle;
}

bool IsIconic(const ZenVariable *variable) { return variable->GetTypeDescr().kind == ZenVarType::KindIconic; }

bool NameLess(const std::string &a, const std::string &b) {
  return QString::fromStdString(a).toLower() < QString::fromStdString(b).toLower();
}

} // namespace

std::vector<ZenVariable *> ZuiVarWdg::ProcedureVariables() const {
  std::vector<ZenVariable *> variables;
  if (!procedure)
    return variables;
  std::list<std::string> names;
  procedure->CollectVariablesContaining(std::string(), names);
  for (const std::string &name : names)
    if (ZenVariable *variable = procedure->FindVariable(name))
      variables.push_back(variable);
  return variables;
}

void ZuiVarWdg::InitialFill() {
  if (!procedure || !procedure->GetBody())
    return;
  FillPanes();
  SubscribeToSources();
  filled = true;
}

void ZuiVarWdg::FillPanes() {
  setUpdatesEnabled(false);
  FillIconicPane();
  FillCtrlPane();
  setUpdatesEnabled(true);
}

void ZuiVarWdg::ClearIconicPane() {
  const bool running = IsRunning();
  for (int i = flowLayout->count() - 1; i >= 0; --i) {
    QLayoutItem *entry = flowLayout->takeAt(i);
    QWidget *widget = entry ? entry->widget() : nullptr;
    delete entry;
    auto *tile = qobject_cast<ZuiIconicVarWdg *>(widget);
    ZenVariableInst *inst = tile ? tile->GetVariableInst() : nullptr;
    if (running && tile && inst) {
      tile->DetachFromVariable();
      tile->hide();
      tile->setParent(nullptr);
      ZuiIconicVarWdg *&slot = iconicCache[inst];
      // An older tile under the same instance is not reused: drop it.
      if (slot && slot != tile)
        delete slot;
      slot = tile;
    } else {
      delete widget;
    }
  }
}

void ZuiVarWdg::ClearCtrlPane() {
  if (IsRunning()) {
    for (int row = 0; row < tableControlVars->rowCount(); ++row) {
      auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0));
      ZenVariableInst *inst = item ? item->GetVariableInst() : nullptr;
      if (!inst)
        continue;
      tableControlVars->takeItem(row, 0);
      item->DetachFromVariable();
      ZuiCtrlVarWdgItem *&slot = ctrlCache[inst];
      if (slot && slot != item)
        delete slot;
      slot = item;
    }
  }
  tableControlVars->clearContents();
  tableControlVars->setRowCount(0);
}

void ZuiVarWdg::PurgeCaches() {
  if (!IsRunning())
    DeleteCaches();
}

void ZuiVarWdg::DeleteCaches() {
  for (auto &entry : iconicCache) {
    ZuiIconicVarWdg *tile = entry.second;
    entry.second = nullptr;
    delete tile;
  }
  iconicCache.clear();
  for (auto &entry : ctrlCache)
    delete entry.second;
  ctrlCache.clear();
}

void ZuiVarWdg::FillIconicPane() {
  DeselectAllIconicVarWdgs();
  ClearIconicPane();
  if (IsGlobalView()) {
    std::list<ZenVariable *> globals;
    if (ZenGlobalVarMngr *manager = ZenGlobalVarMngr::Instance())
      manager->CollectIconicGlobals(globals);
    for (ZenVariable *variable : globals)
      AddIconicVar(variable);
    return;
  }
  std::vector<ZenVariable *> variables = ProcedureVariables();
  if (sortOrder == ByName)
    std::sort(variables.begin(), variables.end(),
              [](ZenVariable *a, ZenVariable *b) { return NameLess(a->GetName(), b->GetName()); });
  for (ZenVariable *variable : variables)
    if (IsIconic(variable))
      AddIconicVar(variable);
}

void ZuiVarWdg::FillCtrlPane() {
  ClearCtrlPane();
  int row = 0;
  if (IsGlobalView()) {
    std::list<ZenVariable *> globals;
    if (ZenGlobalVarMngr *manager = ZenGlobalVarMngr::Instance())
      manager->CollectControlGlobals(globals);
    for (ZenVariable *variable : globals)
      AddCtrlVar(variable, row++);
  } else {
    std::vector<ZenVariable *> variables = ProcedureVariables();
    if (sortOrder == ByName)
      std::sort(variables.begin(), variables.end(),
                [](ZenVariable *a, ZenVariable *b) { return NameLess(a->GetName(), b->GetName()); });
    for (ZenVariable *variable : variables)
      if (IsControl(variable))
        AddCtrlVar(variable, row++);
  }
  tableControlVars->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  tableControlVars->resizeRowsToContents();
}

void ZuiVarWdg::AddIconicVar(ZenVariable *variable) {
  if (!variable || IconicVarWdgOf(variable))
    return;
  ZuiIconicVarWdg *tile = nullptr;
  ZenVariableInst *inst = variable->GetInstFor(call.Get());
  auto cached = inst ? iconicCache.find(inst) : iconicCache.end();
  if (cached != iconicCache.end()) {
    tile = cached->second;
    iconicCache.erase(cached);
    // An instance address can be reused by another variable once a call
    // ends: only a tile of this very variable is taken back.
    if (tile && tile->GetVariable() != variable) {
      delete tile;
      tile = nullptr;
    }
  }
  if (tile) {
    tile->setParent(iconicArea);
    tile->AttachToVariable();
  } else {
    tile = new ZuiIconicVarWdg(variable, call.Get(), this, iconicArea);
  }
  flowLayout->addWidget(tile);
  if (!IsGlobalView() && !iconicUserMap.contains(tile->GetName()))
    iconicUserMap.insert(tile->GetName(), 0);
  tile->setVisible(true);
}

ZuiCtrlVarWdgItem *ZuiVarWdg::CtrlItemOfVariable(ZenVariable *variable) const {
  for (int row = tableControlVars->rowCount() - 1; row >= 0; --row) {
    auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0));
    if (item && item->GetVariable() == variable)
      return item;
  }
  return nullptr;
}

void ZuiVarWdg::AddCtrlVar(ZenVariable *variable, int row) {
  if (!variable || CtrlItemOfVariable(variable))
    return;
  if (row < 0)
    row = tableControlVars->rowCount();
  if (row >= tableControlVars->rowCount())
    tableControlVars->setRowCount(row + 1);
  else if (tableControlVars->item(row, 0))
    tableControlVars->insertRow(row);
  ZuiCtrlVarWdgItem *item = nullptr;
  ZenVariableInst *inst = variable->GetInstFor(call.Get());
  auto cached = inst ? ctrlCache.find(inst) : ctrlCache.end();
  if (cached != ctrlCache.end()) {
    item = cached->second;
    ctrlCache.erase(cached);
    if (item && item->GetVariable() != variable) {
      delete item;
      item = nullptr;
    }
  }
  const bool created = !item;
  if (item)
    item->AttachToVariable();
  else
    item = new ZuiCtrlVarWdgItem(variable, call.Get(), this);
  tableControlVars->setItem(row, 0, item);
  auto *header = new QTableWidgetItem(QString::fromStdString(variable->GetName()));
  UpdateRowIcon(variable, header);
  tableControlVars->setVerticalHeaderItem(row, header);
  const QString name = QString::fromStdString(variable->GetName());
  if (!IsGlobalView() && !ctrlUserMap.contains(name))
    ctrlUserMap.insert(name, 0);
  if (created)
    item->UpdateValueText(false);
}

void ZuiVarWdg::SubscribeToSources() {
  ZenGlobalVarMngr *globals = ZenGlobalVarMngr::Instance();
  if (IsGlobalView()) {
    if (procedure) {
      UnsubscribeFrom(&procedure->GetProcPublisher());
      UnsubscribeFrom(&procedure->GetCallPublisher());
    }
    if (globals && !globals->GetPublisher().IsSubscribedOwner(this))
      new ZbSubscriptionOC<ZuiVarWdg, ZbChangeContext>(&globals->GetPublisher(), this, &ZuiVarWdg::UpdateGlobalVar);
    return;
  }
  if (globals)
    UnsubscribeFrom(&globals->GetPublisher());
  if (!procedure)
    return;
  if (!procedure->GetProcPublisher().IsSubscribedOwner(this))
    new ZbSubscriptionOC<ZuiVarWdg, ZbChangeContext>(&procedure->GetProcPublisher(), this,
                                                     &ZuiVarWdg::UpdateProcedure);
  if (!procedure->GetCallPublisher().IsSubscribedOwner(this))
    new ZbSubscriptionOC<ZuiVarWdg, ZbChangeContext>(&procedure->GetCallPublisher(), this,
                                                     &ZuiVarWdg::UpdateProcCall);
}

void ZuiVarWdg::QueueOnGui(void (ZuiVarWdg::*method)()) {
  QMetaObject::invokeMethod(this, method, Qt::QueuedConnection);
}

void ZuiVarWdg::UpdateProcedure(ZbChangeContext *context) {
  if (!context)
    throw ZbException(__FILE__, __LINE__, 20019, "context in ZuiVarWdg::UpdateProcedure");
  // Pane work is widget work: from another thread it is queued, and the
  // variables are looked up again when it runs.
  const bool gui = IsGuiThread();
  switch (context->GetType()) {
  case ZenProcedure::VariableAdded:
    if (!gui) {
      QueueOnGui(&ZuiVarWdg::HandleVarTypeChangeSlot);
    } else if (auto *typed = dynamic_cast<ZbObjChangeContext<ZenVariable> *>(context)) {
      AddVariable(typed->GetObject());
    }
    break;
  case 1071:
    QueueOnGui(&ZuiVarWdg::FillPanesOrInitial);
    break;
  case ZenProcedure::ModificationChanged:
    if (window)
      QMetaObject::invokeMethod(window, [w = window, self = this] {
        if (w->ActiveVarWdg() == self)
          w->UpdateCaption(nullptr);
      }, Qt::QueuedConnection);
    break;
  case 1087:
    QMetaObject::invokeMethod(this, [this] { SetLocked(procedure->IsLocked()); }, Qt::QueuedConnection);
    break;
  case ZenProcedure::VariablesRemoved: HandleVarsRemovedSlot(); break;
  case ZenProcedure::VariableTypesChanged: HandleVarTypeChangeSlot(); break;
  case ZenProcedure::IconicVariablesReordered:
    if (sortOrder == ByOccurrence)
      SortIconicVarsSlot();
    break;
  case ZenProcedure::ControlVariablesReordered:
    if (sortOrder == ByOccurrence)
      SortCtrlVarsSlot();
    break;
  default: break;
  }
}

void ZuiVarWdg::FillPanesOrInitial() {
  if (filled)
    FillPanes();
  else
    InitialFill();
}

void ZuiVarWdg::AddVariable(ZenVariable *variable) {
  if (!variable)
    return;
  const bool skip = IsGlobalView() && !variable->GetReference();
  if (IsControl(variable)) {
    if (!skip)
      AddCtrlVar(variable, -1);
    SortCtrlVarsSlot();
  } else if (IsIconic(variable)) {
    if (!skip)
      AddIconicVar(variable);
    SortIconicVarsSlot();
  }
}

void ZuiVarWdg::HandleVarsRemovedSlot() {
  if (!IsGuiThread()) {
    emit DoHandleVarsRemoved();
    return;
  }
  RemoveStaleIconicVars();
  RemoveStaleCtrlVars();
  PurgeCaches();
}

void ZuiVarWdg::RemoveStaleIconicVars() {
  if (IsGlobalView()) {
    FillIconicPane();
    return;
  }
  for (int i = flowLayout->count() - 1; i >= 0; --i) {
    auto *tile = qobject_cast<ZuiIconicVarWdg *>(flowLayout->itemAt(i)->widget());
    if (!tile)
      continue;
    ZenVariable *variable = procedure ? procedure->FindVariable(tile->GetName().toStdString()) : nullptr;
    if (variable && IsIconic(variable))
      continue;
    ClearObjectSelectDialog(tile->GetName());
    selectedTiles.removeAll(tile);
    tile->SetSelected(false);
    delete flowLayout->takeAt(i);
    delete tile;
  }
}

void ZuiVarWdg::RemoveStaleCtrlVars() {
  if (IsGlobalView()) {
    FillCtrlPane();
    return;
  }
  for (int row = tableControlVars->rowCount() - 1; row >= 0; --row) {
    auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0));
    QTableWidgetItem *header = tableControlVars->verticalHeaderItem(row);
    if (item && header && procedure) {
      ZenVariable *variable = procedure->FindVariable(header->text().toStdString());
      if (variable && IsControl(variable))
        continue;
    }
    tableControlVars->removeRow(row);
  }
}

void ZuiVarWdg::HandleVarTypeChangeSlot() {
  if (!IsGuiThread()) {
    emit DoHandleVarTypeChange();
    return;
  }
  for (ZenVariable *variable : ProcedureVariables()) {
    if (IsGlobalView() && !variable->GetReference())
      continue;
    if (IsControl(variable))
      AddCtrlVar(variable, -1);
    else if (IsIconic(variable))
      AddIconicVar(variable);
  }
  RemoveStaleIconicVars();
  RemoveStaleCtrlVars();
  SortIconicVarsSlot();
  SortCtrlVarsSlot();
  tableControlVars->resizeRowsToContents();
  PurgeCaches();
}

void ZuiVarWdg::UpdateProcCall(ZbChangeContext *context) {
  if (!context)
    throw ZbException(__FILE__, __LINE__, 20019, "proc call update context in proc listing");
  auto *typed = dynamic_cast<ZbObjChangeContext<ZenProcCall> *>(context);
  ZenProcCall *changed = typed ? typed->GetObject() : nullptr;
  if (!changed || changed != call.Get())
    return;
  if (context->GetType() == ZenProcCall::CallEnded || !changed->IsExecInstActive()) {
    // The weak pointer is the GUI's: it lets go on the GUI thread.
    QMetaObject::invokeMethod(this, [this, changed] {
      if (call.Get() == changed)
        call = nullptr;
    }, Qt::QueuedConnection);
    return;
  }
  if (context->GetType() == ZenProcCall::CounterSet && IsAutoMode() && !IsGlobalView())
    QMetaObject::invokeMethod(this, [this] { RequestAutoShowHide(); }, Qt::QueuedConnection);
}

void ZuiVarWdg::UpdateGlobalVar(ZbChangeContext *context) {
  if (!context)
    throw ZbException(__FILE__, __LINE__, 20019, "context in ZuiVarWdg::UpdateGlobalVar");
  if (!IsGlobalView()) {
    std::fputs("error: UpdateGlobalVar called but not in global var mode\n", stderr);
    return;
  }
  const int kind = context->GetType();
  if (kind != ZenVariable::GlobalLinkChanged && kind != ZenVariable::GlobalDeclared &&
      kind != ZenVariable::GlobalUndeclared)
    return;
  QMetaObject::invokeMethod(this, [this] {
    FillPanes();
    PurgeCaches();
  }, Qt::QueuedConnection);
}
