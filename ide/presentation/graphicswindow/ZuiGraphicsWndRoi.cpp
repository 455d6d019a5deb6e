// The draw-ROI button of a graphics window: its menu lists the registered
// ROI collections, and the collection chosen becomes the one edited in the
// window (its name goes into the title; the window follows its changes and
// lets go of it when it is destroyed).

#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/ZuiGraphicsWndForm.h"

#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "roi/ZuiRoiCollection.h"
#include "roi/ZuiRoiMngr.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

namespace {
QString Tr(const char *text) { return QCoreApplication::translate("ZuiGraphicsWnd", text); }

QIcon RoiIcon(const char *name) {
  const QString n = QString::fromLatin1(name);
  return QIcon::fromTheme(n, QIcon(QStringLiteral(":/images/light/") + n + ".svg"));
}
} // namespace

QMenu *ZuiGraphicsWnd::GetDrawRoiMenu() const { return mDrawRoiToolButton->menu(); }

void ZuiGraphicsWnd::UpdateDrawRoiAction() {
  QAction *action = mUi->at("actionDrawRoi");
  if (mRoiTool) {
    const QString name = QString::fromUtf8(mRoiTool->GetName().c_str());
    action->setText(name);
    action->setToolTip(Tr("Edit the ROI: %1").arg(name) + " (r)");
    action->setIcon(RoiIcon("roi_edit_korvane"));
  } else {
    action->setText(QString());
    action->setToolTip(Tr("Create a new ROI") + " (r)");
    action->setIcon(RoiIcon("roi_create_korvane"));
  }
  action->setChecked(mRoiTool != nullptr);
}

void ZuiGraphicsWnd::ShowDrawRoiMenuSlot() {
  QMenu *menu = GetDrawRoiMenu();
  menu->clear();
  QAction *drawNew = menu->addAction(Tr("Draw New ROI"));
  drawNew->setCheckable(true);
  drawNew->setChecked(!mRoiTool);
  for (ZuiRoiCollection *collection : ZuiRoiMngr::Instance()->Collections()) {
    QAction *item =
        menu->addAction(Tr("Edit ") + QString::fromUtf8(collection->GetName().c_str()));
    item->setData(QVariant::fromValue(collection));
    item->setCheckable(true);
    item->setChecked(collection == mRoiTool);
  }
}

void ZuiGraphicsWnd::TriggeredDrawRoiMenuSlot(QAction *action) {
  if (!action || action == mUi->at("actionDrawRoi")) {
    // The button itself: switching the tool off lets go of the collection.
    if (!action || !action->isChecked())
      AttachRoiCollection(nullptr);
    else
      UpdateDrawRoiAction();
    return;
  }
  // A new ROI needs the ROI window, which draws it; until one is attached
  // the button stays as it is.
  AttachRoiCollection(action->data().value<ZuiRoiCollection *>());
}

void ZuiGraphicsWnd::AttachRoiCollection(ZuiRoiCollection *collection) {
  if (collection == mRoiTool) {
    UpdateDrawRoiAction();
    return;
  }
  if (mRoiTool)
    mRoiSubscriber.UnsubscribeFrom(&mRoiTool->GetPublisher());
  mRoiTool = collection;
  if (mRoiTool)
    new ZbSubscriptionOC<ZuiGraphicsWnd, ZbChangeContext>(
        &mRoiTool->GetPublisher(), this, &ZuiGraphicsWnd::OnRoiCollectionChange, &mRoiSubscriber);
  UpdateDrawRoiAction();
  UpdateWindowTitle();
  Redraw();
}

void ZuiGraphicsWnd::OnRoiCollectionChange(ZbChangeContext *context) {
  switch (context->GetType()) {
  case 1005:
  case 1008:
    return;
  case -100:
    // The collection is going away.
    mRoiSubscriber.UnsubscribeFrom(&mRoiTool->GetPublisher());
    mRoiTool = nullptr;
    UpdateDrawRoiAction();
    UpdateWindowTitle();
    break;
  default:
    break;
  }
  Redraw();
}
