//===- ZuiApplication.h - The application object -------------------*- C++ -*-===//
//
// An exception thrown by an event handler, slot or posted call never
// unwinds through Qt: it is caught at delivery, announced, and kept as the
// last exception. The application also runs functions posted to the GUI
// thread (FunctorCallEvent).
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_MAIN_ZUIAPPLICATION_H
#define ZUI_MAIN_ZUIAPPLICATION_H

#include "infra/ZbException.h"

#include <QApplication>
#include <QEvent>

#include <typeinfo>

namespace ZPCommonGUI {

class FunctorCallEventBase : public QEvent {
public:
  explicit FunctorCallEventBase(int type) : QEvent(static_cast<QEvent::Type>(type)) {}
  virtual void Execute() = 0;
};

/// Carries a function to the GUI thread; post it to the application object.
template <class F> class FunctorCallEvent : public FunctorCallEventBase {
public:
  explicit FunctorCallEvent(F function) : FunctorCallEventBase(TypeNumber()), m_function(std::move(function)) {}
  void Execute() override { m_function(); }

private:
  static int TypeNumber() {
    const int hash = static_cast<int>(typeid(F).hash_code() & 0xffff);
    return hash <= 1000 ? hash + 1000 : hash;
  }
  F m_function;
};

/// Runs the functor events delivered to the application object.
class FunctorCallExecutor : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override;
};

/// Posts `function` to run later on the GUI thread.
template <class F> void PostToGuiThread(F function) {
  QCoreApplication::postEvent(QCoreApplication::instance(), new FunctorCallEvent<F>(std::move(function)));
}

} // namespace ZPCommonGUI

class ZuiApplication : public QApplication {
  Q_OBJECT
  Q_PROPERTY(ZbException *LastZbException READ LastZbException)
public:
  ZuiApplication(int &argc, char **argv);
  ~ZuiApplication() override;

  bool notify(QObject *receiver, QEvent *event) override;
  /// Tells the user about a caught exception (box or console).
  static void AnnounceException(const QString &text);

  Q_INVOKABLE void ClearLastZbException();
  Q_INVOKABLE void EnableAnnounceException(bool enable) { m_announce = enable; }
  ZbException *LastZbException() { return &m_lastException; }

private:
  ZbException m_lastException;
  bool m_announce = true;
};

Q_DECLARE_METATYPE(ZbException *)

#endif
