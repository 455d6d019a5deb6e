#include "common/ZPLambdaConnect.h"

namespace ZPCommonGUI {

GuardedSignalTransition::GuardedSignalTransition(Guard guard) : m_guard(std::move(guard)) {
  setSenderObject(this);
  setSignal(SIGNAL(AutoTransition()));
}

GuardedSignalTransition::GuardedSignalTransition(const QObject *sender, const char *signal,
                                                 Guard guard)
    : QSignalTransition(sender, signal), m_guard(std::move(guard)) {}

bool GuardedSignalTransition::eventTest(QEvent *event) {
  return QSignalTransition::eventTest(event) && m_guard(event);
}

} // namespace ZPCommonGUI
