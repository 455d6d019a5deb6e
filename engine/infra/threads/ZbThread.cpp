#include "infra/threads/ZbThread.h"

#include "infra/ZbEscapedException.h"

#include <sys/syscall.h>
#include <unistd.h>

using Lock = std::lock_guard<std::recursive_mutex>;

ZbThread::ZbThread(Body body) : m_body(std::move(body)) {}

ZbThread::~ZbThread() { Join(); }

bool ZbThread::Start() {
  if (m_handle)
    Join();
  m_started.SetState(true);
  {
    Lock lock(m_lock);
    m_finished = false;
  }
  if (ZpThreadHandleAlloc(&m_handle) != Z_MSG_TRUE) {
    m_handle = nullptr;
    return false;
  }
  if (ZpThreadCreate(m_handle, this, &ZbThread::Entry) != Z_MSG_TRUE) {
    ZpThreadHandleFree(m_handle);
    m_handle = nullptr;
    return false;
  }
  m_started.Wait();
  Lock lock(m_lock);
  m_running = true;
  return true;
}

unsigned ZbThread::Entry(void *arg) {
  auto *self = static_cast<ZbThread *>(arg);
  {
    Lock lock(self->m_lock);
    self->m_threadId = static_cast<uint64_t>(syscall(SYS_gettid));
    self->m_started.Signal();
  }
  unsigned result = 0;
  try {
    result = self->m_body();
  } catch (...) {
    // One failing body must not end the whole process.
    ZbReportEscapedException(std::current_exception(), "thread");
  }
  Lock lock(self->m_lock);
  self->m_finished = true;
  return result;
}

bool ZbThread::IsRunning() const {
  Lock lock(m_lock);
  return m_running && !m_finished;
}

void ZbThread::Join() {
  if (!m_handle)
    return;
  ZpThreadJoin(m_handle, nullptr);
  ZpThreadClear(m_handle);
  ZpThreadHandleFree(m_handle);
  m_handle = nullptr;
  Lock lock(m_lock);
  m_running = false;
}

uint64_t ZbThread::GetThreadId() const {
  Lock lock(m_lock);
  return m_threadId;
}
