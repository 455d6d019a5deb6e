#include "infra/threads/ZbTaskExecutor.h"

#include "infra/notify/ZbBoundMethod.h"
#include "infra/ZbEscapedException.h"
#include "infra/ZenException.h"

using Lock = std::lock_guard<std::recursive_mutex>;

ZbTaskExecutor::ExecutorThread::ExecutorThread(ZbTaskExecutor *executor, Queue *queue)
    : ZbThread(ZbBindMethod(this, &ExecutorThread::Run)), m_executor(executor), m_queue(queue) {}

ZbTaskExecutor::ExecutorThread::~ExecutorThread() { Join(); }

unsigned ZbTaskExecutor::ExecutorThread::Run() {
  while (m_keepRunning) {
    Item item = m_queue->Pop();
    Task *task = std::get_if<Task>(&item);
    if (!task) {
      m_keepRunning = false;
      continue;
    }
    m_executor->m_activeTasks.fetch_add(1);
    try {
      (*task)();
    } catch (...) {
      // The worker stays for the next task.
      ZbReportEscapedException(std::current_exception(), "task");
    }
    m_executor->m_activeTasks.fetch_sub(1);
  }
  return 0;
}

ZbTaskExecutor::ZbTaskExecutor(int maxWorkers, int initialWorkers) : m_maxWorkers(maxWorkers) {
  Lock lock(m_workersLock);
  for (int i = 0; i < initialWorkers; ++i)
    AddWorker();
}

ZbTaskExecutor::~ZbTaskExecutor() {
  std::size_t count;
  {
    Lock lock(m_workersLock);
    count = m_workers.size();
  }
  // Behind every task posted so far: the workers finish those first.
  for (std::size_t i = 0; i < count; ++i)
    m_queue.Push(Item(Stop));
  m_workers.clear();
}

void ZbTaskExecutor::AddWorker() {
  auto worker = std::make_unique<ExecutorThread>(this, &m_queue);
  if (worker->Start())
    m_workers.push_back(std::move(worker));
}

void ZbTaskExecutor::Post(Task task) {
  {
    Lock lock(m_workersLock);
    int count = static_cast<int>(m_workers.size());
    if (m_activeTasks.load() + 1 >= count && count < m_maxWorkers)
      AddWorker();
    if (m_workers.empty())
      throw ZenException(__FILE__, __LINE__, 21051, std::string("Thread creation failed"));
  }
  m_queue.Push(Item(std::move(task)));
}

int ZbTaskExecutor::CountWorkers() const {
  Lock lock(m_workersLock);
  return static_cast<int>(m_workers.size());
}
