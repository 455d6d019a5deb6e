#include "devops/ZuiLowLevelErrorCallback.h"

#include "devops/ZuiGuiFunctorEvents.h"
#include "gui/ZuiGlobal.h"
#include "gui/ZuiLowErrorGuard.h"
#include "utilities/events/ZenEventLogger.h"
#include "utilities/library/ZenZarvik.h"
#include "utilities/ZenTuple.h"
#include "widgets/ZuiMessageBox.h"

#include <zarvik/zerror.h>

#include <QApplication>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

namespace {
const QEvent::Type QuestionEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

std::mutex &HookLock() {
  static std::mutex lock;
  return lock;
}
std::function<void()> &StopRequest() {
  static std::function<void()> request;
  return request;
}
std::function<bool(const QString &)> &Answerer() {
  static std::function<bool(const QString &)> answerer;
  return answerer;
}

/// One call's waiting protocol, shared by the caller and the posted event.
struct Wait {
  std::mutex lock;
  std::condition_variable changed;
  bool started = false;
  bool abandoned = false;
  bool done = false;
};

void AskOnGuiThread(const std::string &message) {
  const QString text = QString::fromStdString(message);
  std::function<bool(const QString &)> answerer;
  std::function<void()> stop;
  {
    std::lock_guard<std::mutex> guard(HookLock());
    answerer = Answerer();
    stop = StopRequest();
  }
  const bool goOn =
      answerer ? answerer(text) : ZuiMessageBox::AskContinueAfterLowLevelError(nullptr, text) != QMessageBox::No;
  if (!goOn && stop)
    stop();
}

void Ask(const std::string &message) {
  if (IsGuiThread()) {
    // The GUI thread cannot start a question while it waits for it.
    PostReplacingFunctorEvent(QuestionEventType, [message] { AskOnGuiThread(message); });
    return;
  }
  auto wait = std::make_shared<Wait>();
  const bool posted = PostFunctorEvent(QuestionEventType, [wait, message] {
    {
      std::lock_guard<std::mutex> guard(wait->lock);
      if (wait->abandoned)
        return;
      wait->started = true;
    }
    try {
      AskOnGuiThread(message);
    } catch (...) {
    }
    std::lock_guard<std::mutex> guard(wait->lock);
    wait->done = true;
    wait->changed.notify_all();
  });
  if (!posted)
    return;
  std::unique_lock<std::mutex> guard(wait->lock);
  if (!wait->changed.wait_for(guard, std::chrono::milliseconds(1000), [&] { return wait->started; })) {
    wait->abandoned = true;
    guard.unlock();
    PostReplacingFunctorEvent(QuestionEventType, [message] { AskOnGuiThread(message); });
    return;
  }
  wait->changed.wait(guard, [&] { return wait->done; });
}
} // namespace

void LowLevelCallback(const char *message) {
  // The library's texts are UTF-8 already.
  const std::string text = message ? message : "";
  if (GetShowLowErrors()) {
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
      Ask(text);
    else
      std::fputs(text.c_str(), stderr);
  }
  ZenEventLogger::Instance()->Post(ZenEventLogEntry(
      -35, QObject::tr("ZARVIK Low Level Error").toStdString(), text, true, false));
}

void InstallLowLevelErrorCallback() {
  CreateGuiFunctorReceiver();
  ZSetLowLevelErrorCallbackProc(&LowLevelCallback);
  ZenZarvik::SetSystem(ZenTuple("do_low_error"), ZenTuple("false"));
}

void RemoveLowLevelErrorCallback() { ZSetLowLevelErrorCallbackProc(nullptr); }

void SetLowLevelErrorStopRequest(std::function<void()> request) {
  std::lock_guard<std::mutex> guard(HookLock());
  StopRequest() = std::move(request);
}

void SetLowLevelErrorAnswerer(std::function<bool(const QString &)> answerer) {
  std::lock_guard<std::mutex> guard(HookLock());
  Answerer() = std::move(answerer);
}
