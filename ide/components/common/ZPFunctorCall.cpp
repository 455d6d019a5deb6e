#include "common/ZPFunctorCall.h"

namespace ZPCommonGUI {

FunctorCallEventBase::~FunctorCallEventBase() = default;

bool FunctorCallExecutor::eventFilter(QObject *watched, QEvent *event) {
  if (watched != QCoreApplication::instance())
    return false;
  auto *call = dynamic_cast<FunctorCallEventBase *>(event);
  if (!call)
    return false;
  call->Call();
  return true;
}

FunctorCallExecutor *InstallFunctorCallExecutor(QCoreApplication *application) {
  auto *executor = new FunctorCallExecutor(application);
  application->installEventFilter(executor);
  return executor;
}

} // namespace ZPCommonGUI
