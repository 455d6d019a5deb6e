#include "variablewindow/ZuiIconicObjectSelectDlg.h"

#include "variablewindow/ZuiVarDisplay.h"

#include "windows/ZuiToolMngr.h"
#include "windows/ZuiWindowHost.h"
#include "windows/ZuiWindowManager.h"

#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
const int kPathRole = Qt::UserRole;
const int kChannelRole = Qt::UserRole + 1;
} // namespace

ZuiIconicObjectSelectDlg::ZuiIconicObjectSelectDlg() : controller(this) {
  setObjectName(QStringLiteral("ZuiIconicObjectSelectDlg"));
  resize(222, 336);
  setWindowTitle(tr("Display Object"));
  vboxLayout = new QVBoxLayout(this);
  vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
  vboxLayout->setSpacing(6);
  vboxLayout->setContentsMargins(4, 4, 4, 4);
  objectList = new QListWidget(this);
  objectList->setObjectName(QStringLiteral("ObjectList"));
  objectList->setAlternatingRowColors(true);
  vboxLayout->addWidget(objectList);
  setAttribute(Qt::WA_DeleteOnClose, false);
  if (ZuiToolMngr *tools = ZuiToolMngr::Instance())
    tools->RegisterTool(this, QStringLiteral("iconic_object_select_dialog"), true, false);
  connect(objectList, &QListWidget::itemDoubleClicked, this, &ZuiIconicObjectSelectDlg::DisplayObject);
}

ZuiIconicObjectSelectDlg::~ZuiIconicObjectSelectDlg() {
  if (ZuiToolMngr *tools = ZuiToolMngr::Instance())
    tools->UnregisterTool(this, false);
}

void ZuiIconicObjectSelectDlg::SetVariableInst(ZenVariableInst *inst) {
  if (isHidden()) {
    controller.SetVariableInst(nullptr);
    return;
  }
  if (!inst || !inst->GetVariable())
    return;
  controller.SetVariableInst(inst);
  setWindowTitle(QString::fromStdString(inst->GetVariable()->GetName()));
}

void ZuiIconicObjectSelectDlg::ShowAndActivate() {
  show();
  if (ZuiWindowHost *host = ZuiWindowManager::Host())
    host->ActivateWidget(this);
}

void ZuiIconicObjectSelectDlg::ClearIfShowing(const QString &name) {
  if (isVisible() && (name.isEmpty() || windowTitle() == name))
    Reset();
}

void ZuiIconicObjectSelectDlg::ClearVariable() {
  ShowNoVariable();
  controller.SetVariableInst(nullptr);
}

void ZuiIconicObjectSelectDlg::Reset() {
  ZuiVarDisplay::DisplayInGraphicsWnd(ZenZobject(), QString(), 1);
  ClearObjectList();
  controller.Reset();
}

void ZuiIconicObjectSelectDlg::ClearObjectList() {
  disconnect(objectList, &QListWidget::currentItemChanged, this, nullptr);
  objectList->clear();
}

void ZuiIconicObjectSelectDlg::AddObjectItem(const QString &text, const QList<int> &path, int channel) {
  auto *item = new QListWidgetItem(text, objectList);
  QVariantList codes;
  for (int step : path)
    codes << step;
  item->setData(kPathRole, codes);
  item->setData(kChannelRole, channel);
}

void ZuiIconicObjectSelectDlg::ObjectListFilled() {
  connect(objectList, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem *current, QListWidgetItem *) { OverlayObject(current); });
}

void ZuiIconicObjectSelectDlg::ShowNoVariable() {
  setWindowTitle(tr("Display Content - No variable selected"));
  Reset();
}

bool ZuiIconicObjectSelectDlg::Resolve(QListWidgetItem *item, QList<int> &path, int &channel,
                                       ZenZobject &object) const {
  for (const QVariant &step : item->data(kPathRole).toList())
    path << step.toInt();
  channel = item->data(kChannelRole).toInt();
  return controller.ResolveItem(path, channel, object);
}

void ZuiIconicObjectSelectDlg::OverlayObject(QListWidgetItem *item) {
  if (!item)
    return;
  QList<int> path;
  int channel = 0;
  ZenZobject object;
  if (Resolve(item, path, channel, object) && !object.IsEmpty())
    ZuiVarDisplay::DisplayInGraphicsWnd(object, tr("Selected Iconic Object"), 1);
}

void ZuiIconicObjectSelectDlg::DisplayObject(QListWidgetItem *item) {
  if (!item)
    return;
  ZuiVarDisplay::DisplayInGraphicsWnd(ZenZobject(), QString(), 1);
  QList<int> path;
  int channel = 0;
  ZenZobject object;
  if (!Resolve(item, path, channel, object))
    return;
  QString expression = windowTitle();
  const int depth = controller.ContentVectorDim();
  for (int i = 0; i < path.size() && i < depth; ++i)
    expression += QStringLiteral(".at(%1)").arg(path[i]);
  ZuiVarDisplay::DisplayInGraphicsWnd(object, expression, 0);
}

void ZuiIconicObjectSelectDlg::CloseSubWindow() {
  if (ZuiWindowManager::GetSubWindow(this))
    ZuiWindowManager::CloseSubWindow(this, false);
  else
    hide();
}

void ZuiIconicObjectSelectDlg::accept() {
  if (!controller.HoldsContent() || !objectList->currentItem()) {
    reject();
    return;
  }
  DisplayObject(objectList->currentItem());
  controller.UnsubscribeAll();
  CloseSubWindow();
}

void ZuiIconicObjectSelectDlg::reject() {
  Reset();
  CloseSubWindow();
}

void ZuiIconicObjectSelectDlg::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape)
    reject();
  else if (event->key() == Qt::Key_Return)
    accept();
  QWidget::keyPressEvent(event);
}

void ZuiIconicObjectSelectDlg::closeEvent(QCloseEvent *event) {
  Reset();
  QWidget::closeEvent(event);
}

void ZuiIconicObjectSelectDlg::OnExecutionStopped() {
  if (ZenVariableInst *inst = controller.GetCurrentInst())
    SetVariableInst(inst);
}
