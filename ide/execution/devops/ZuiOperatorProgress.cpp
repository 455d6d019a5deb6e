#include "devops/ZuiOperatorProgress.h"

#include "client/mainwindow/ZuiStatusBar.h"
#include "devops/ZuiGuiFunctorEvents.h"
#include "infra/ZbException.h"
#include "utilities/library/ZenZarvik.h"
#include "utilities/library/ZenZarvikErrors.h"
#include "utilities/ZenTuple.h"

#include <QEvent>
#include <QObject>

#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <vector>

namespace {

std::recursive_mutex &Lock() {
  static std::recursive_mutex lock;
  return lock;
}

/// One operator whose progress the status bar shows.
struct OperatorRecord {
  uint64_t threadId = static_cast<uint64_t>(-1);
  intptr_t operatorId = 0;
};

std::set<OperatorRecord *> &Records() {
  static std::set<OperatorRecord *> records;
  return records;
}

std::vector<ZuiOperatorCallbackScope *> &Handlers() {
  static std::vector<ZuiOperatorCallbackScope *> handlers;
  return handlers;
}

bool ProgressShown = false;
bool Installed = false;

const QEvent::Type ProgressEventType = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type ResetEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

void ForwardToStatusBar(float progress, const QString &text) {
  if (progress == -10.0f) {
    PostFunctorEvent(ResetEventType, [] {
      if (ZuiStatusBar *bar = ZuiStatusBar::Instance())
        bar->ResetProgressSlot();
    });
    return;
  }
  // Only the newest update waits: the GUI thread never falls behind.
  PostReplacingFunctorEvent(ProgressEventType, [progress, text] {
    ZuiStatusBar *bar = ZuiStatusBar::Instance();
    if (!bar)
      return;
    if (progress > 0 && text.isEmpty())
      bar->UpdateProgressSlot(progress, 0.0, 1.0);
    else if (progress > 0)
      bar->UpdateProgressSlot(progress, text, 0.0, 1.0);
    else if (!text.isEmpty())
      bar->UpdateProgressSlot(text);
  });
}

OperatorRecord *Find(bool shown, intptr_t id) {
  if (shown)
    ProgressShown = true;
  const uint64_t self = CurrentProgressThreadId();
  for (OperatorRecord *record : Records())
    if (record->threadId == self || (id != 0 && record->operatorId == id))
      return record;
  return nullptr;
}

void DeleteFirstOfThread(uint64_t threadId) {
  for (OperatorRecord *record : Records())
    if (record->threadId == threadId) {
      Records().erase(record);
      delete record;
      break;
    }
  if (Records().empty()) {
    if (ProgressShown)
      ForwardToStatusBar(-10.0f, QString());
    ProgressShown = false;
  }
}

} // namespace

uint64_t CurrentProgressThreadId() { return static_cast<uint64_t>(syscall(SYS_gettid)); }

ZuiOperatorCallbackScope::ZuiOperatorCallbackScope(ZuiOperatorCallbackHandler *handler)
    : m_threadId(CurrentProgressThreadId()), m_handler(handler) {
  if (!handler)
    return;
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Handlers().push_back(this);
}

ZuiOperatorCallbackScope::~ZuiOperatorCallbackScope() {
  if (!m_handler)
    return;
  std::lock_guard<std::recursive_mutex> guard(Lock());
  std::vector<ZuiOperatorCallbackScope *> &handlers = Handlers();
  for (size_t i = handlers.size(); i-- > 0;)
    if (handlers[i] == this) {
      handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
}

int OperatorProgressCallback(intptr_t id, const char *operatorName, double value, const char *message) {
  const float progress = static_cast<float>(value);
  std::lock_guard<std::recursive_mutex> guard(Lock());
  const std::vector<ZuiOperatorCallbackScope *> &handlers = Handlers();
  for (size_t i = handlers.size(); i-- > 0;)
    if (handlers[i]->GetThreadId() == static_cast<uint64_t>(id)) {
      handlers[i]->GetHandler()->ExecuteWithValues(progress, message);
      return 0;
    }
  if (progress == -2.0f) {
    if (OperatorRecord *record = Find(false, id)) {
      record->operatorId = 0;
      DeleteFirstOfThread(record->threadId);
    }
    return 0;
  }
  const bool shown = progress >= 0 || message;
  if (!Find(shown, id)) {
    auto *record = new OperatorRecord;
    record->operatorId = id;
    record->threadId = CurrentProgressThreadId();
    Records().insert(record);
  }
  const QString name = QString::fromUtf8(operatorName ? operatorName : "");
  const QString text = message ? QObject::tr("Running operator %1 - %2").arg(name, QString::fromUtf8(message))
                               : QObject::tr("Running operator %1").arg(name);
  ForwardToStatusBar(progress, text);
  return 0;
}

void InstallOperatorProgressCallback() {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  if (Installed)
    return;
  CreateGuiFunctorReceiver();
  const ZenTuple name("add_progress_callback");
  const ZenTuple address(1, static_cast<Zlong>(reinterpret_cast<intptr_t>(&OperatorProgressCallback)));
  const int status = ZenZarvik::SetSystem(name, address);
  if (status != 2)
    ThrowZarvikError(__FILE__, __LINE__, 21012, status);
  Installed = true;
}
