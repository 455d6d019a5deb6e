//===- ZPLambdaConnect.h - Lambdas on signals and guarded transitions -*- C++ -*-===//
//
// Connecting an old-style (string) signal to a lambda, owned by a context
// object; and transitions of Qt's state machine that are taken only when a
// guard agrees, including automatic ones re-evaluated after each entry.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_COMMON_ZPLAMBDACONNECT_H
#define ZEPH_IDE_COMMON_ZPLAMBDACONNECT_H

#include <QSignalTransition>
#include <QState>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace ZPCommonGUI {

class LambdaWrapper : public QObject {
  Q_OBJECT
public:
  LambdaWrapper(std::function<void()> f, QObject *parent) : QObject(parent), m_f(std::move(f)) {}

public slots:
  void Call() { m_f(); }

private:
  std::function<void()> m_f;
};

/// The signal's arguments are dropped; the wrapper dies with `context`.
template <class F>
QMetaObject::Connection ConnectLambda(const QObject *sender, const char *signal, QObject *context,
                                      F f) {
  auto *wrapper = new LambdaWrapper(std::function<void()>(std::move(f)), context);
  return QObject::connect(sender, signal, wrapper, SLOT(Call()), Qt::AutoConnection);
}

class GuardedSignalTransition : public QSignalTransition {
  Q_OBJECT
public:
  using Guard = std::function<bool(QEvent *)>;
  /// A transition on its own AutoTransition signal.
  explicit GuardedSignalTransition(Guard guard);
  GuardedSignalTransition(const QObject *sender, const char *signal, Guard guard);

signals:
  void AutoTransition();

protected:
  bool eventTest(QEvent *event) override;

private:
  Guard m_guard;
};

template <class Guard, class Action>
QSignalTransition *GuardedTransition(QState *source, const QObject *sender, const char *signal,
                                     QState *target, Guard guard, Action action) {
  auto *transition = new GuardedSignalTransition(sender, signal, std::move(guard));
  source->addTransition(transition);
  transition->setTargetState(target);
  ConnectLambda(transition, SIGNAL(triggered()), transition, std::move(action));
  return transition;
}

template <class Guard, class Action>
void GuardedTransitions(QState *source,
                        const std::vector<std::pair<const QObject *, const char *>> &senderSignals,
                        QState *target, Guard guard, Action action) {
  for (const auto &entry : senderSignals)
    GuardedTransition(source, entry.first, entry.second, target, guard, action);
}

/// Entering `source` re-evaluates the guard in the next pass of the event
/// loop; the machine moves on when it agrees.
template <class Guard, class Action>
QSignalTransition *GuardedAutoTransition(QState *source, QState *target, Guard guard,
                                         Action action) {
  auto *transition = new GuardedSignalTransition(std::move(guard));
  source->addTransition(transition);
  transition->setTargetState(target);
  ConnectLambda(source, SIGNAL(entered()), transition, [transition] {
    QTimer::singleShot(0, transition, [transition] { emit transition->AutoTransition(); });
  });
  ConnectLambda(transition, SIGNAL(triggered()), transition, std::move(action));
  return transition;
}

} // namespace ZPCommonGUI

#endif
