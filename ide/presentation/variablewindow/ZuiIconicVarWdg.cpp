#include "variablewindow/ZuiIconicVarWdg.h"

#include "variablewindow/ZuiVarDisplay.h"
#include "variablewindow/ZuiVarWdg.h"

#include "execution/ZuiExecMngr.h"
#include "graphics/ZuiZarvikIconWdg.h"
#include "gui/ZuiGlobal.h"
#include "themes/ZuiTheme.h"
#include "themes/ZuiThemeManager.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "utilities/values/ZenValueContainer.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const int kMetaTypes = [] {
  qRegisterMetaType<ZenZobject>("ZenZobject");
  return 0;
}();
} // namespace

ZuiIconicVarWdg::ZuiIconicVarWdg(ZenVariable *variable, ZenProcCall *call, ZuiVarWdg *owner, QWidget *parent)
    : QFrame(parent), variable(variable), owner(owner), call(call) {
  (void)kMetaTypes;
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, &ZuiIconicVarWdg::ShowContextMenu);
  connect(this, &ZuiIconicVarWdg::DoInsertCode, this, &ZuiIconicVarWdg::InsertCodeSlot, Qt::QueuedConnection);
  connect(this, &ZuiIconicVarWdg::DoDisplayObject, this, &ZuiIconicVarWdg::DisplayObjectSlot,
          Qt::QueuedConnection);
  connect(this, &ZuiIconicVarWdg::DoDisplayObject2, this, &ZuiIconicVarWdg::DisplayObject2Slot,
          Qt::QueuedConnection);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  BuildTile();
  AttachToVariable();
}

ZuiIconicVarWdg::~ZuiIconicVarWdg() {
  // The handler reads the members below: end it before they go.
  UnsubscribeAll();
  if (owner)
    owner->RemoveTileReferences(this);
}

void ZuiIconicVarWdg::BuildTile() {
  ZenVariable *target = variable.Get();
  if (!target)
    return;
  setObjectName(QStringLiteral("ZuiIconicVarWdg"));
  name = QString::fromStdString(target->GetName());
  iconView = new ZuiZarvikIconWdg(target, GetVariableInst(), this);
  connect(iconView, &ZuiZarvikIconWdg::IconicVarUpdated, owner, &ZuiVarWdg::ClearObjectSelectDialog);
  layout()->addWidget(iconView);
  auto *row = new QWidget(this);
  auto *rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setSpacing(0);
  nameLabel = new QLabel(name, this);
  nameLabel->setObjectName(QStringLiteral("NameLabel"));
  kindLabel = new QLabel(row);
  rowLayout->addWidget(kindLabel);
  rowLayout->addWidget(nameLabel);
  UpdateKindPixmap();
  rowLayout->addStretch();
  layout()->addWidget(row);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

ZenVariableInst *ZuiIconicVarWdg::GetVariableInst() const {
  ZenVariable *target = variable.Get();
  if (!target || target->GetTypeDescr().kind != ZenVarType::KindIconic)
    return nullptr;
  return target->GetInstFor(call.Get());
}

void ZuiIconicVarWdg::AttachToVariable() {
  if (ZenVariable *target = variable.Get())
    new ZbSubscriptionOC<ZuiIconicVarWdg, ZbChangeContext>(&target->GetChangePublisher(), this,
                                                           &ZuiIconicVarWdg::OnVariableChange);
}

void ZuiIconicVarWdg::DetachFromVariable() {
  if (ZenVariable *target = variable.Get())
    UnsubscribeFrom(&target->GetChangePublisher());
}

void ZuiIconicVarWdg::SetProcCall(ZenProcCall *newCall, bool widgetCallChanged) {
  const bool onlyIfPending = call.Get() == newCall && !widgetCallChanged;
  call = newCall;
  UpdateIcon(onlyIfPending);
}

void ZuiIconicVarWdg::SetSelected(bool selected) { setFrameShadow(selected ? QFrame::Sunken : QFrame::Raised); }

bool ZuiIconicVarWdg::IsSelected() const { return frameShadow() == QFrame::Sunken; }

void ZuiIconicVarWdg::SetFoundMark() {
  if (!foundMark.exchange(true))
    UpdateBackground();
}

void ZuiIconicVarWdg::ClearFoundMark() {
  if (foundMark.exchange(false))
    UpdateBackground();
}

void ZuiIconicVarWdg::SetModifiedMark() {
  if (!modifiedMark.exchange(true))
    UpdateBackground();
}

void ZuiIconicVarWdg::ClearModifiedMark() {
  if (modifiedMark.exchange(false))
    UpdateBackground();
}

void ZuiIconicVarWdg::UpdateBackground() {
  const bool found = foundMark.load();
  if (!found && !modifiedMark.load()) {
    setAutoFillBackground(false);
    setPalette(QPalette());
    return;
  }
  QPalette colours = palette();
  colours.setColor(backgroundRole(), GetDefaultThemeColor(found ? 36 : 17));
  setPalette(colours);
  setAutoFillBackground(true);
}

void ZuiIconicVarWdg::UpdateIcon(bool onlyIfPending) {
  if (onlyIfPending && !needsUpdate.load() && !modifiedMark.load())
    return;
  ZenVariableInst *inst = GetVariableInst();
  if (inst) {
    if (inst->IsDefined() && changedInRun.load() && ZuiVarWdg::HighlightModified())
      SetModifiedMark();
    else
      ClearModifiedMark();
  }
  if (onlyIfPending && !needsUpdate.load())
    return;
  if (iconView)
    iconView->UpdateIconicVar(variable.Get(), inst);
  UpdateKindPixmap();
  needsUpdate.store(false);
}

void ZuiIconicVarWdg::UpdateKindPixmap() {
  ZenVariable *target = variable.Get();
  if (!kindLabel || !target)
    return;
  const QPixmap pixmap = ZuiThemeManager::GetVariableMarkPixmap(*target, true);
  kindLabel->setPixmap(pixmap);
  kindLabel->setFixedWidth(pixmap.width());
  if (iconView && nameLabel)
    nameLabel->setFixedWidth(std::max(0, iconView->width() - kindLabel->sizeHint().width()));
}

const QImage *ZuiIconicVarWdg::IconImage() const { return iconView ? &iconView->GetImage() : nullptr; }

bool ZuiIconicVarWdg::IsOwnerCurrent() const { return owner && owner->IsShownInWindow() && !isHidden(); }

void ZuiIconicVarWdg::OnVariableChange(ZbChangeContext *context) {
  if (!context)
    return;
  const bool gui = IsGuiThread();
  const int kind = context->GetType();
  if (!IsOwnerCurrent() && kind != ZenVariable::InstValueChanged) {
    needsUpdate.store(true);
    return;
  }
  switch (kind) {
  case ZenVariable::BreakpointChanged:
  case ZenVariable::GlobalLinkChanged:
    needsUpdate.store(true);
    if (gui)
      UpdateIcon(false);
    else
      owner->RequestPendingRefresh();
    return;
  case ZenVariable::VariableRemoved:
    if (gui) {
      variable = nullptr;
      owner->ClearObjectSelectDialog(name);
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
      ZenProcCall *own = call.Get();
      if (!own || own->GetCallIndex() != inst->GetIndex())
        return;
    }
    ZuiExecMngr *execution = ZuiExecMngr::Instance();
    if (!execution || inst->GetVariable()->GetTypeDescr().kind != ZenVarType::KindIconic)
      return;
    changedInRun.store(true);
    needsUpdate.store(true);
    // The graphics windows show the new value whether or not the tile does.
    execution->DisplayChangedIconicVar(inst);
    if (!IsOwnerCurrent())
      return;
    if (!execution->GetUpdateVars() && execution->IsRunning())
      return;
    if (gui)
      UpdateIcon(false);
    else
      owner->RequestPendingRefresh();
    return;
  }
  default:
    return;
  }
}

void ZuiIconicVarWdg::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
    return;
  owner->SelectIconicVarWdg(this);
  ZenVariableInst *inst = GetVariableInst();
  if (inst && inst->IsDefined())
    owner->SetObjectForObjectSelectDialog(inst);
}

bool ZuiIconicVarWdg::FindFirstObject(const ZenValueContainer &value, ZenZobject &object, QString *path) {
  const ZenVarType type = value.GetTypeDescr();
  if (type.kind != ZenVarType::KindIconic)
    return false;
  if (type.dimension == 0) {
    value.GetIconic(object);
    return true;
  }
  const ZenValueContainer::ElementVector &elements = value.GetVector();
  for (size_t i = 0; i < elements.size(); ++i) {
    if (FindFirstObject(elements[i], object, path)) {
      if (path)
        path->prepend(QStringLiteral(".at(%1)").arg(i));
      return true;
    }
  }
  return false;
}

void ZuiIconicVarWdg::mouseDoubleClickEvent(QMouseEvent *event) {
  ZenVariable *target = variable.Get();
  if (event->modifiers() & Qt::ControlModifier) {
    const ZenVarType declared = target ? target->GetTypeDescr() : ZenVarType();
    if (declared.kind == ZenVarType::KindIconic && declared.dimension == 0)
      InsertCodeSlot(name);
    return;
  }
  ZenVariableInst *inst = GetVariableInst();
  if (!inst || !inst->IsDefined())
    return;
  const ZenLocalValueContainer value(inst->GetValue());
  ZenZobject object;
  QString path;
  if (!FindFirstObject(value, object, &path) || object.IsNull() || object.IsEmpty())
    return;
  ZuiVarDisplay::DisplayInGraphicsWnd(object, name + path, 0);
}

void ZuiIconicVarWdg::enterEvent(QEvent *event) {
  UpdateToolTip();
  QFrame::enterEvent(event);
  const QPoint global = QCursor::pos();
  QCoreApplication::postEvent(this, new QHelpEvent(QEvent::ToolTip, mapFromGlobal(global), global));
}

void ZuiIconicVarWdg::DisplayObjectSlot(const ZenZobject &obj, const QString &title) {
  ZuiVarDisplay::DisplayInGraphicsWnd(obj, title, 0);
}

void ZuiIconicVarWdg::DisplayObject2Slot(const ZenZobject &obj, const QString &, int, int, const QString &title) {
  ZuiVarDisplay::DisplayInGraphicsWnd(obj, title, 0);
}

void ZuiIconicVarWdg::InsertCodeSlot(const QString &iconicName) { ZuiVarDisplay::InsertDevDisplay(iconicName); }
