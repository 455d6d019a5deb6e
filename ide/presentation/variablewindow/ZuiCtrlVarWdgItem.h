//===- ZuiCtrlVarWdgItem.h - One row of the control table -------*- C++ -*-===//
//
// The value cell of a control variable. It follows its variable's value
// channel; a change published on the execution thread never waits for the
// GUI: the item only records that it needs an update and asks its widget
// for a queued refresh, which reads the value on the GUI thread. That keeps
// the execution thread free of the GUI (no deadlock when a widget is torn
// down while a program runs) and folds a burst of changes into one redraw.
// The modified mark shows a change since the last run command: the
// engine's own changed flag is kept for watched variables only and is
// never reset by a step.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_VARIABLEWINDOW_ZUICTRLVARWDGITEM_H
#define ZEPH_IDE_VARIABLEWINDOW_ZUICTRLVARWDGITEM_H

#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenProcCall.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"

#include <QTableWidgetItem>

#include <atomic>

class ZbChangeContext;
class ZenVariableInst;
class ZuiVarWdg;

class ZuiCtrlVarWdgItem : public QTableWidgetItem, public ZbSubscriber {
public:
  ZuiCtrlVarWdgItem(ZenVariable *variable, ZenProcCall *call, ZuiVarWdg *owner);
  ~ZuiCtrlVarWdgItem() override;

  ZbPublisher &GetPublisher() { return publisher; }
  ZenVariable *GetVariable() const { return variable.Get(); }
  ZuiVarWdg *GetOwner() const { return owner; }
  /// The item's call while its execution instance is still active.
  ZenProcCall *GetActiveCall() const;
  /// The variable's instance for that call (derived, never stored).
  ZenVariableInst *GetVariableInst() const;

  void AttachToVariable();
  void DetachFromVariable();
  void SetProcCall(ZenProcCall *call, bool widgetCallChanged);
  /// Cell text and modified mark; with `onlyIfPending` only when a change
  /// is recorded or the modified mark is shown.
  void UpdateValueText(bool onlyIfPending);
  void UpdateToolTip();

  void SetModifiedMark();
  void ClearModifiedMark();
  bool HasModifiedMark() const { return modifiedMark.load(); }
  void SetFoundMark();
  void ClearFoundMark();
  bool HasFoundMark() const { return foundMark.load(); }
  bool NeedsUpdate() const { return needsUpdate.load(); }
  /// Whether the value changed since the last run command (or edit).
  bool ChangedInRun() const { return changedInRun.load(); }
  void ForgetChange() { changedInRun.store(false); }
  void MarkNeedsUpdate() { needsUpdate.store(true); }

  /// Handler of the variable's value channel; runs on the publishing thread.
  void OnVariableChange(ZbChangeContext *context);

private:
  QTableWidgetItem *HeaderItem() const;

  ZbPublisher publisher;
  ZbAutoRefPtr<ZenVariable> variable;
  ZuiVarWdg *owner;
  // Written by the publishing thread's handler, read by the GUI thread.
  std::atomic<bool> needsUpdate{false};
  std::atomic<bool> modifiedMark{false};
  std::atomic<bool> foundMark{false};
  std::atomic<bool> changedInRun{false};
  ZbAutoRefPtr<ZenProcCall> call;
};

#endif
