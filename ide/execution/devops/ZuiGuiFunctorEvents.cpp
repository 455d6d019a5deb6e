#include "devops/ZuiGuiFunctorEvents.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <mutex>

namespace {
class FunctorEvent : public QEvent {
public:
  FunctorEvent(Type type, std::function<void()> call) : QEvent(type), m_call(std::move(call)) {}
  void Run() const { m_call(); }

private:
  std::function<void()> m_call;
};

class FunctorReceiver : public QObject {
protected:
  void customEvent(QEvent *event) override {
    if (auto *functor = dynamic_cast<FunctorEvent *>(event)) {
      try {
        functor->Run();
      } catch (...) {
        // A report that fails to show must not end the event loop.
      }
    }
  }
};

std::mutex &ReceiverLock() {
  static std::mutex lock;
  return lock;
}

QPointer<FunctorReceiver> &Receiver() {
  static QPointer<FunctorReceiver> receiver;
  return receiver;
}

bool Post(QEvent::Type type, std::function<void()> call, bool replacing) {
  std::lock_guard<std::mutex> guard(ReceiverLock());
  FunctorReceiver *receiver = Receiver();
  if (!receiver)
    return false;
  if (replacing)
    QCoreApplication::removePostedEvents(receiver, type);
  QCoreApplication::postEvent(receiver, new FunctorEvent(type, std::move(call)));
  return true;
}
} // namespace

void CreateGuiFunctorReceiver() {
  std::lock_guard<std::mutex> guard(ReceiverLock());
  if (!Receiver())
    Receiver() = new FunctorReceiver;
}

bool PostFunctorEvent(QEvent::Type type, std::function<void()> call) { return Post(type, std::move(call), false); }

bool PostReplacingFunctorEvent(QEvent::Type type, std::function<void()> call) {
  return Post(type, std::move(call), true);
}
