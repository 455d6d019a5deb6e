#include "variablewindow/ZuiCtrlVarWdgItem.h"

#include "variablewindow/ZuiVarValueTexts.h"
#include "variablewindow/ZuiVarWdg.h"

#include "execution/ZuiExecMngr.h"
#include "gui/ZuiGlobal.h"
#include "themes/ZuiTheme.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <QTableWidget>

ZuiCtrlVarWdgItem::ZuiCtrlVarWdgItem(ZenVariable *variable, ZenProcCall *call, ZuiVarWdg *owner)
    : variable(variable), owner(owner), call(call) {
  setFlags(flags() & ~Qt::ItemIsEditable);
  AttachToVariable();
}

ZuiCtrlVarWdgItem::~ZuiCtrlVarWdgItem() {
  // The handler reads the members below: end it before they go.
  UnsubscribeAll();
}

ZenProcCall *ZuiCtrlVarWdgItem::GetActiveCall() const {
  ZenProcCall *target = call.Get();
  return target && target->IsExecInstActive() ? target : nullptr;
}

ZenVariableInst *ZuiCtrlVarWdgItem::GetVariableInst() const {
  ZenVariable *target = variable.Get();
  return target ? target->GetInstFor(GetActiveCall()) : nullptr;
}

void ZuiCtrlVarWdgItem::AttachToVariable() {
  if (ZenVariable *target = variable.Get())
    new ZbSubscriptionOC<ZuiCtrlVarWdgItem, ZbChangeContext>(&target->GetChangePublisher(), this,
                                                             &ZuiCtrlVarWdgItem::OnVariableChange);
}

void ZuiCtrlVarWdgItem::DetachFromVariable() {
  if (ZenVariable *target = variable.Get())
    UnsubscribeFrom(&target->GetChangePublisher());
}

void ZuiCtrlVarWdgItem::SetProcCall(ZenProcCall *newCall, bool widgetCallChanged) {
  const bool onlyIfPending = call.Get() == newCall && !widgetCallChanged;
  call = newCall;
  UpdateValueText(onlyIfPending);
}

QTableWidgetItem *ZuiCtrlVarWdgItem::HeaderItem() const {
  QTableWidget *table = tableWidget();
  const int row = table ? table->row(this) : -1;
  return row >= 0 ? table->verticalHeaderItem(row) : nullptr;
}

void ZuiCtrlVarWdgItem::UpdateValueText(bool onlyIfPending) {
  if (onlyIfPending && !needsUpdate.load() && !modifiedMark.load())
    return;
  ZenVariable *target = variable.Get();
  if (!target)
    return;
  ZenVariableInst *inst = GetVariableInst();
  const QString text = ZuiVarValueTexts::CellText(target, inst);
  if (text != this->text())
    setText(text);
  if (inst && inst->IsDefined() && changedInRun.load() && ZuiVarWdg::HighlightModified())
    SetModifiedMark();
  else
    ClearModifiedMark();
  needsUpdate.store(false);
}

void ZuiCtrlVarWdgItem::UpdateToolTip() {
  ZenVariable *target = variable.Get();
  if (!ZuiVarValueTexts::IsControlVariable(target))
    return;
  const QString tip = ZuiVarValueTexts::ToolTipText(target, GetVariableInst());
  setToolTip(tip);
  if (QTableWidgetItem *header = HeaderItem())
    header->setToolTip(tip);
}

void ZuiCtrlVarWdgItem::SetModifiedMark() {
  QTableWidgetItem *header = HeaderItem();
  if (!header || modifiedMark.load())
    return;
  modifiedMark.store(true);
  header->setBackground(QBrush(GetDefaultThemeColor(17)));
}

void ZuiCtrlVarWdgItem::ClearModifiedMark() {
  QTableWidgetItem *header = HeaderItem();
  if (!header || !modifiedMark.load())
    return;
  modifiedMark.store(false);
  header->setBackground(QBrush());
}

void ZuiCtrlVarWdgItem::SetFoundMark() {
  if (foundMark.exchange(true))
    return;
  setBackground(QBrush(GetDefaultThemeColor(36)));
}

void ZuiCtrlVarWdgItem::ClearFoundMark() {
  if (foundMark.exchange(false))
    setBackground(QBrush());
}

void ZuiCtrlVarWdgItem::OnVariableChange(ZbChangeContext *context) {
  if (!context)
    return;
  const bool gui = IsGuiThread();
  if (!owner->IsShownInWindow() && context->GetType() != ZenVariable::InstValueChanged) {
    needsUpdate.store(true);
    return;
  }
  switch (context->GetType()) {
  case ZenVariable::VariableRemoved:
    // The widget's removal pass drops the row; until then it shows nothing.
    if (gui)
      variable = nullptr;
    else
      owner->RequestPendingRefresh();
    return;
  case ZenVariable::BreakpointChanged:
  case ZenVariable::GlobalLinkChanged:
    needsUpdate.store(true);
    if (gui) {
      owner->UpdateRowIcon(variable.Get(), HeaderItem());
      UpdateValueText(false);
    } else {
      owner->RequestPendingRefresh();
    }
    return;
  case ZenVariable::InstValueChanged: {
    auto *typed = dynamic_cast<ZbObjChangeContext<ZenVariableInst> *>(context);
    ZenVariableInst *inst = typed ? typed->GetObject() : nullptr;
    if (!inst || !inst->GetVariable())
      return;
    if (!inst->GetVariable()->GetReference()) {
      // A local variable's change counts only for the item's own call.
      ZenProcCall *own = call.Get();
      if (!own || own->GetCallIndex() != inst->GetIndex())
        return;
    }
    changedInRun.store(true);
    needsUpdate.store(true);
    ZuiExecMngr *execution = ZuiExecMngr::Instance();
    if (!execution || !owner->IsShownInWindow())
      return;
    if (!execution->GetUpdateVars() && execution->IsExecuting())
      return;
    if (gui)
      UpdateValueText(false);
    else
      owner->RequestPendingRefresh();
    return;
  }
  default:
    return;
  }
}
