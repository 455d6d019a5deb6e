#include "gui/ZuiSyncToGuiHelper.h"

#include "execution/ZenExecInstEditMutex.h"
#include "gui/ZuiGlobal.h"

#include <atomic>
#include <exception>
#include <set>

namespace {
std::atomic<ZuiSyncToGuiHelperConnector *> g_connector{nullptr};
std::atomic<int> g_loopFinished{0};
constexpr double SliceSeconds = 0.05;
constexpr int InternalError = 20011;

ZenExecInstEditMutex::RelockGuard ReleaseEditMutex() {
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  return mutex ? mutex->TemporarilyUnlock() : ZenExecInstEditMutex::RelockGuard();
}

// Signals the done condition on every way out of the GUI-thread half.
struct SignalOnExit {
  ZbWaitCondition &done;
  ~SignalOnExit() { done.Signal(); }
};

// Helpers whose caller still waits. A queued call whose caller gave up
// (the event loop had ended) may be delivered later, by some other event
// processing, after the helper is gone: it must find the helper here.
std::recursive_mutex g_waitingLock;
std::set<const ZuiSyncToGuiHelper *> g_waiting;

struct WaitingRegistration {
  const ZuiSyncToGuiHelper *helper;
  explicit WaitingRegistration(const ZuiSyncToGuiHelper *h) : helper(h) {
    std::lock_guard<std::recursive_mutex> lock(g_waitingLock);
    g_waiting.insert(helper);
  }
  ~WaitingRegistration() {
    std::lock_guard<std::recursive_mutex> lock(g_waitingLock);
    g_waiting.erase(helper);
  }
};
} // namespace

ZuiSyncToGuiHelper::ZuiSyncToGuiHelper() { m_done.SetState(true); }

ZuiSyncToGuiHelper::~ZuiSyncToGuiHelper() = default;

void ZuiSyncToGuiHelper::ResetException() { m_exception.reset(); }

bool ZuiSyncToGuiHelper::WaitForPass() {
  while (!m_done.TimedWait(SliceSeconds))
    if (IsGuiEventLoopFinished())
      return false;
  return true;
}

void ZuiSyncToGuiHelper::Execute() {
  ResetException();
  if (IsGuiThreadFor(this)) {
    DoAction();
    return;
  }
  ZuiSyncToGuiHelperConnector *connector = g_connector.load();
  if (!connector)
    return;
  // Declared first so it is destroyed last: the sync lock goes before the
  // edit mutex is taken again, and no thread waits for the sync lock while
  // it holds the edit mutex.
  ZenExecInstEditMutex::RelockGuard relock = ReleaseEditMutex();
  std::lock_guard<std::recursive_mutex> sync(GetSyncToGuiLock());
  WaitingRegistration waiting(this);

  m_done.SetState(true);
  emit connector->DoActionInGuiThread(this);
  bool delivered = WaitForPass();

  m_flush = true;
  m_done.SetState(true);
  if (delivered) {
    emit connector->DoActionInGuiThread(this);
    delivered = WaitForPass();
  }
  m_flush = false;
  if (!delivered && !m_exception) {
    // The GUI thread no longer serves events; a call still queued finds
    // this helper unregistered and does nothing.
    throw ZbException(__FILE__, __LINE__, InternalError, "GUI not available");
  }
  if (m_exception)
    m_exception->Throw();
}

void ZuiSyncToGuiHelper::RunAction() {
  SignalOnExit signal{m_done};
  if (m_flush)
    return;
  try {
    DoAction();
  } catch (const ZbException &error) {
    m_exception.reset(error.Clone());
  } catch (const std::exception &error) {
    m_exception = std::make_unique<ZbException>(__FILE__, __LINE__, InternalError,
                                                std::string(error.what()));
  } catch (...) {
    m_exception = std::make_unique<ZbException>(__FILE__, __LINE__, InternalError,
                                                std::string("unknown exception"));
  }
}

void ZuiSyncToGuiWithContextHelper::Execute(void *context) {
  ZenExecInstEditMutex::RelockGuard relock = ReleaseEditMutex();
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_context = context;
  ZuiSyncToGuiHelper::Execute();
}

ZuiSyncToGuiHelperConnector::ZuiSyncToGuiHelperConnector() {
  qRegisterMetaType<ZuiSyncToGuiHelper *>("ZuiSyncToGuiHelper*");
  connect(this, &ZuiSyncToGuiHelperConnector::DoActionInGuiThread, this,
          &ZuiSyncToGuiHelperConnector::CallActionSlot, Qt::AutoConnection);
}

void ZuiSyncToGuiHelperConnector::CallActionSlot(ZuiSyncToGuiHelper *helper) {
  std::lock_guard<std::recursive_mutex> lock(g_waitingLock);
  if (helper && g_waiting.count(helper))
    helper->RunAction();
}

void CreateSyncToGuiConnector() {
  if (!g_connector.load())
    g_connector.store(new ZuiSyncToGuiHelperConnector);
}

ZuiSyncToGuiHelperConnector *GetSyncToGuiConnector() { return g_connector.load(); }

bool IsGuiThreadFor(const ZuiSyncToGuiHelper *) { return IsGuiThread(); }

std::recursive_mutex &GetSyncToGuiLock() {
  static std::recursive_mutex lock;
  return lock;
}

bool IsGuiEventLoopFinished() { return g_loopFinished.load() != 0; }

void SetGuiEventLoopFinished() { g_loopFinished.store(1); }
