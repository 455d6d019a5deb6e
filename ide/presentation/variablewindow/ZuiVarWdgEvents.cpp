// Qt events of the variable widget: showing and closing, the splitter, the
// find key, hover tool tips, dropped variable names and the hooks through
// which the tiles drive the object selection dialog.
#include "variablewindow/ZuiCtrlVarWdgItem.h"
#include "variablewindow/ZuiIconicObjectSelectDlg.h"
#include "variablewindow/ZuiIconicVarWdg.h"
#include "variablewindow/ZuiVarWdg.h"
#include "variablewindow/ZuiVarWnd.h"

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "widgets/ZuiContainers.h"

#include "codemodel/procedures/ZenProcedure.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QTableWidget>

void ZuiVarWdg::showEvent(QShowEvent *event) {
  if (!filled)
    InitialFill();
  if (IsGlobalView()) {
    varModeSelect->setCurrentIndex(GlobalTab);
  } else {
    varModeSelect->setCurrentIndex(mode);
    if (mode == ModeAuto)
      RequestAutoShowHide();
  }
  if (window)
    RestoreSplitterState(window->GetSplitterState());
  QWidget::showEvent(event);
}

void ZuiVarWdg::RestoreSplitterState(const QByteArray &state) {
  if (state.isEmpty()) {
    splitter->setOrientation(Qt::Vertical);
    splitter->setSizes({114, 114});
    return;
  }
  splitter->restoreState(state);
  if (splitter->sizes() == QList<int>{0, 0})
    splitter->setSizes({114, 114});
}

void ZuiVarWdg::closeEvent(QCloseEvent *event) { QWidget::closeEvent(event); }

bool ZuiVarWdg::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->matches(QKeySequence::Find)) {
      QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(
                                            watched == tableControlVars ? FindCtrlEvent : FindIconicEvent)));
      event->accept();
      return true;
    }
  } else if (event->type() == QEvent::HoverMove && watched == tableControlVars->verticalHeader()) {
    auto *hover = static_cast<QHoverEvent *>(event);
    const int row = tableControlVars->verticalHeader()->logicalIndexAt(hover->pos());
    if (auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0)))
      item->UpdateToolTip();
  }
  return QWidget::eventFilter(watched, event);
}

void ZuiVarWdg::customEvent(QEvent *event) {
  QString name;
  if (event->type() == static_cast<QEvent::Type>(FindCtrlEvent)) {
    auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->currentItem());
    if (item && item->GetVariable())
      name = QString::fromStdString(item->GetVariable()->GetName());
  } else if (event->type() == static_cast<QEvent::Type>(FindIconicEvent)) {
    if (!selectedTiles.isEmpty())
      name = selectedTiles.first()->GetName();
  }
  FindVarSlot(name);
}

void ZuiVarWdg::dragEnterEvent(QDragEnterEvent *event) {
  if (event->mimeData()->hasFormat(QStringLiteral("text/plain")))
    event->acceptProposedAction();
}

void ZuiVarWdg::dropEvent(QDropEvent *event) {
  ZuiProcListingEditorWdg *editor = nullptr;
  for (QObject *source = event->source(); source && !editor; source = source->parent())
    editor = qobject_cast<ZuiProcListingEditorWdg *>(source);
  if (!editor || editor->GetProcedure() != procedure) {
    event->setDropAction(Qt::IgnoreAction);
    return;
  }
  const Qt::DropAction proposed = event->proposedAction();
  if (proposed == Qt::MoveAction) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else if (proposed == Qt::CopyAction) {
    event->acceptProposedAction();
  } else {
    event->setDropAction(Qt::IgnoreAction);
    return;
  }
  AddWatch(event->mimeData()->text().toUtf8().toStdString(), procedure);
  varModeSelect->setCurrentIndex(ModeUser);
}

void ZuiVarWdg::AddWatch(const std::string &name, ZenProcedure *proc) {
  if (AddToUserTab(name, proc))
    varModeSelect->setCurrentIndex(ModeUser);
}

bool ZuiVarWdg::AddToUserTab(const std::string &name, ZenProcedure *proc) {
  if (proc != procedure || !procedure)
    return false;
  ZenVariable *variable = procedure->FindVariable(name);
  if (!variable)
    return false;
  const int kind = variable->GetTypeDescr().kind;
  const QString key = QString::fromStdString(name);
  if (kind == ZenVarType::KindIconic)
    iconicUserMap[key] = 1;
  else if (kind == ZenVarType::KindControl || kind == ZenVarType::KindTuple || kind == ZenVarType::KindHandle)
    ctrlUserMap[key] = 1;
  else
    return false;
  UpdateVarView(true);
  return true;
}

void ZuiVarWdg::ClearObjectSelectDialog(QString name) {
  if (selectDlg)
    selectDlg->ClearIfShowing(name);
}

void ZuiVarWdg::ShowObjectSelectDialog() {
  if (!selectDlg)
    return;
  selectDlg->ShowAndActivate();
  if (window)
    window->DockBeside(selectDlg);
}

void ZuiVarWdg::SetObjectForObjectSelectDialog(ZenVariableInst *varInst) {
  if (selectDlg)
    selectDlg->SetVariableInst(varInst);
}
