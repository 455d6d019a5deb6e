//===- ZPFunctorCall.h - Functors run on the GUI thread ---------*- C++ -*-===//
//
// Any thread may post a functor to the application object; the executor,
// an event filter on the application, runs it on the GUI thread. All events
// of one functor type share one event type, so the replacing post can drop
// the pending one and coalesce bursts (progress updates). A failing functor
// never reaches the event loop.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_COMMON_ZPFUNCTORCALL_H
#define ZEPH_IDE_COMMON_ZPFUNCTORCALL_H

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>

namespace ZPCommonGUI {

class FunctorCallEventBase : public QEvent {
public:
  explicit FunctorCallEventBase(int type) : QEvent(static_cast<QEvent::Type>(type)) {}
  ~FunctorCallEventBase() override;
  virtual void Call() = 0;
};

/// One event type per functor type, in Qt's user range 1000 to 65535.
template <class F> int FunctorCallEventType() {
  const auto p = reinterpret_cast<uintptr_t>(typeid(F).name());
  const auto h = static_cast<uint32_t>(p ^ (p >> 31));
  const int t = static_cast<int>(h & 0xFFFFu);
  return t <= 1000 ? t + 1000 : t;
}

template <class F> class FunctorCallEvent : public FunctorCallEventBase {
public:
  explicit FunctorCallEvent(F f) : FunctorCallEventBase(FunctorCallEventType<F>()), m_f(std::move(f)) {}
  void Call() override {
    try {
      m_f();
    } catch (...) {
      // Posted work has no one to report to.
    }
  }

private:
  F m_f;
};

/// The application's event filter that runs posted functors.
class FunctorCallExecutor : public QObject {
  Q_OBJECT
public:
  explicit FunctorCallExecutor(QObject *parent) : QObject(parent) {}
  bool eventFilter(QObject *watched, QEvent *event) override;
};

/// Creates the executor as a child of the application and installs it.
FunctorCallExecutor *InstallFunctorCallExecutor(QCoreApplication *application);

template <class F> void PostFunctorCall(F f) {
  QCoreApplication::postEvent(QCoreApplication::instance(), new FunctorCallEvent<F>(std::move(f)),
                              Qt::NormalEventPriority);
}

/// Drops every pending event of the same functor type, then posts.
template <class F> void PostFunctorCallReplacing(F f) {
  auto *event = new FunctorCallEvent<F>(std::move(f));
  QCoreApplication::removePostedEvents(QCoreApplication::instance(), event->type());
  QCoreApplication::postEvent(QCoreApplication::instance(), event, Qt::NormalEventPriority);
}

/// The state one waiting call shares with its posted event.
struct SharedVars {
  std::mutex Mutex;
  std::condition_variable StartedCondition;
  std::condition_variable FinishedCondition;
  bool Started = false;
  bool Cancelled = false;
  bool Finished = false;
};

/// Runs `f` on the GUI thread and waits for it. `timeoutMs` (-1: no limit)
/// bounds only the wait for the start: false means `f` did not and will not
/// run; a call that started is always awaited. -1 only from other threads.
template <class F> bool SyncToGUIThreadWaitFor(F &&f, long timeoutMs) {
  auto shared = std::make_shared<SharedVars>();
  PostFunctorCall([shared, f = std::forward<F>(f)]() mutable {
    {
      std::lock_guard<std::mutex> lock(shared->Mutex);
      if (shared->Cancelled)
        return;
      shared->Started = true;
    }
    shared->StartedCondition.notify_all();
    struct FinishGuard {
      SharedVars &vars;
      ~FinishGuard() {
        {
          std::lock_guard<std::mutex> lock(vars.Mutex);
          vars.Finished = true;
        }
        vars.FinishedCondition.notify_all();
      }
    } guard{*shared};
    try {
      f();
    } catch (...) {
    }
  });
  std::unique_lock<std::mutex> lock(shared->Mutex);
  if (timeoutMs != -1) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (!shared->StartedCondition.wait_until(lock, deadline, [&] { return shared->Started; })) {
      shared->Cancelled = true;
      return false;
    }
  }
  shared->FinishedCondition.wait(lock, [&] { return shared->Finished; });
  return true;
}

} // namespace ZPCommonGUI

#endif
