#include "graphicswindow/display/ZuiZarvikWdgPrivate.h"

#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "widgets/ZuiContainers.h"

#include <QMetaObject>

namespace {
const int kRepaintInterval = 16;
} // namespace

ZuiZarvikWdgPrivate::ZuiZarvikWdgPrivate(ZuiZarvikWdg *widget, ZuiGraphicsWnd *owner)
    : q(widget), mOwner(owner), mGcCopy(std::make_unique<ZuiObjGraphicsContext>()) {
  mUpdateTimer.setSingleShot(true);
  connect(&mUpdateTimer, &QTimer::timeout, this, &ZuiZarvikWdgPrivate::TriggerUpdate);
  mSinceUpdate.start();
  mInfoLabel = new ZuiInfoLabel();
}

ZuiZarvikWdgPrivate::~ZuiZarvikWdgPrivate() { delete mInfoLabel.data(); }

Zerror ZuiZarvikWdgPrivate::ContentCallback(void *context) {
  auto *self = static_cast<ZuiZarvikWdgPrivate *>(context);
  if (self && !self->mUpdateQueued.exchange(true))
    QMetaObject::invokeMethod(self, "TriggerUpdate", Qt::QueuedConnection);
  return Z_MSG_TRUE;
}

void ZuiZarvikWdgPrivate::TriggerUpdate() {
  mUpdateQueued.store(false);
  if (mSinceUpdate.elapsed() > kRepaintInterval) {
    ++mRepaints;
    q->update();
    mSinceUpdate.restart();
  } else if (!mUpdateTimer.isActive()) {
    mUpdateTimer.start(kRepaintInterval);
  }
}
