#include "runtimestatistics/ZuiRunEndWatcher.h"

#include "execution/ZenExecInstMain.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbSubscriptionOC.h"

ZuiRunEndWatcher::ZuiRunEndWatcher(QObject *parent) : QObject(parent) {}

ZuiRunEndWatcher::~ZuiRunEndWatcher() {
  // Waits for a notice being delivered on an engine thread.
  UnsubscribeAll();
}

void ZuiRunEndWatcher::Watch(ZenExecInstMain *inst) {
  UnsubscribeAll();
  if (inst)
    new ZbSubscriptionOC<ZuiRunEndWatcher, ZbChangeContext>(&inst->GetChangePublisher(), this,
                                                            &ZuiRunEndWatcher::OnChange);
}

void ZuiRunEndWatcher::OnChange(ZbChangeContext *context) {
  if (context && context->GetType() == ZenExecInstMain::ChangeAllStopped)
    QMetaObject::invokeMethod(this, &ZuiRunEndWatcher::RunEnded, Qt::QueuedConnection);
}
