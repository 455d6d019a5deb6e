// The program window's tool tip for iconic values: a small picture of the
// value under the mouse in a window of its own, at most one at a time,
// closed by its timer or when another tool tip is asked for.

#include "programwindow/ZuiProgWnd.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "graphics/ZuiZarvikIconWdg.h"
#include "utilities/values/ZenValueContainer.h"

#include <QTimer>
#include <QToolTip>

namespace {
constexpr int IconicToolTipMs = 10000;
} // namespace

void ZuiProgWnd::ClearIconicToolTipSlot() {
  if (!mIconicToolTip)
    return;
  if (mIconicToolTipTimer)
    mIconicToolTipTimer->stop();
  mIconicToolTip->hide();
  mIconicToolTip->deleteLater();
  mIconicToolTip = nullptr;
}

bool ZuiProgWnd::ShowIconicToolTip(ZenVariableInst *instance, const QPoint &globalPos) {
  ClearIconicToolTipSlot();
  if (!instance || !instance->IsDefined())
    return false;
  PresentIconicToolTip(new ZuiZarvikIconWdg(instance->GetVariable(), instance, this, Qt::ToolTip),
                       globalPos);
  return true;
}

bool ZuiProgWnd::ShowIconicValueToolTip(const ZenValueContainer &value, const std::string &name,
                                        const QPoint &globalPos) {
  ClearIconicToolTipSlot();
  if (value.GetTypeDescr().kind != ZenVarType::KindIconic)
    return false;
  PresentIconicToolTip(new ZuiZarvikIconWdg(value, name, this, Qt::ToolTip), globalPos);
  return true;
}

void ZuiProgWnd::PresentIconicToolTip(QWidget *view, const QPoint &globalPos) {
  QToolTip::hideText();
  view->move(globalPos);
  view->show();
  mIconicToolTip = view;
  if (!mIconicToolTipTimer) {
    mIconicToolTipTimer = new QTimer(this);
    mIconicToolTipTimer->setSingleShot(true);
    mIconicToolTipTimer->setInterval(IconicToolTipMs);
    connect(mIconicToolTipTimer, &QTimer::timeout, this, &ZuiProgWnd::ClearIconicToolTipSlot);
  }
  mIconicToolTipTimer->start();
}
