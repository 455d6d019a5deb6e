//===- ZuiIconicObjectSelectDlg.h - "Display Content" -----------*- C++ -*-===//
//
// The small tool window that lists the single objects of one iconic
// variable. Moving through the list overlays the current object in the
// active graphics window; a double click or Return displays it for good.
// The window follows the variable until it goes or the program runs.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_VARIABLEWINDOW_ZUIICONICOBJECTSELECTDLG_H
#define ZEPH_IDE_VARIABLEWINDOW_ZUIICONICOBJECTSELECTDLG_H

#include "variablewindow/ZuiIconicObjectSelect.h"

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

class ZuiIconicObjectSelectDlg : public QWidget, public ZuiIconicObjectSelectView {
  Q_OBJECT
public:
  ZuiIconicObjectSelectDlg();
  ~ZuiIconicObjectSelectDlg() override;

  void SetVariableInst(ZenVariableInst *inst);
  void ShowAndActivate();
  void ClearIfShowing(const QString &name);
  void ClearVariable();
  void Reset();
  QListWidget *ObjectList() const { return objectList; }
  ZuiIconicObjectSelect &Controller() { return controller; }

  void ClearObjectList() override;
  void AddObjectItem(const QString &text, const QList<int> &path, int channel) override;
  void ObjectListFilled() override;
  void ShowNoVariable() override;
  /// A stopped program: a visible dialog follows its variable again.
  void OnExecutionStopped();

public slots:
  void OverlayObject(QListWidgetItem *item);
  void DisplayObject(QListWidgetItem *item);
  void accept();
  void reject();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  bool Resolve(QListWidgetItem *item, QList<int> &path, int &channel, ZenZobject &object) const;
  void CloseSubWindow();

  QVBoxLayout *vboxLayout = nullptr;
  QListWidget *objectList = nullptr;
  ZuiIconicObjectSelect controller;
};

#endif
