//===- ZbTaskExecutor.h - Pool of workers running posted tasks --*- C++ -*-===//
//
// Workers are created on demand, when with a new task every worker would be
// busy, up to a maximum; they live until the executor is destroyed, which
// runs the tasks already queued before it stops and joins them. Posting and
// destroying must not overlap.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBTASKEXECUTOR_H
#define ZENGINE_INFRA_ZBTASKEXECUTOR_H

#include "infra/threads/ZbConcurrentQueue.h"
#include "infra/threads/ZbThread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <variant>

class ZbTaskExecutor {
public:
  using Task = std::function<void()>;
  enum ControlEnum { Stop = 0 };
  using Item = std::variant<ControlEnum, Task>;
  using Queue = ZbConcurrentQueue<Item>;

  class ExecutorThread : public ZbThread {
  public:
    ExecutorThread(ZbTaskExecutor *executor, Queue *queue);
    ~ExecutorThread() override;

  private:
    unsigned Run();

    bool m_keepRunning = true;
    ZbTaskExecutor *m_executor;
    Queue *m_queue;
  };

  ZbTaskExecutor(int maxWorkers, int initialWorkers);
  ZbTaskExecutor(const ZbTaskExecutor &) = delete;
  ZbTaskExecutor &operator=(const ZbTaskExecutor &) = delete;
  ~ZbTaskExecutor();

  /// Queues the task, adding a worker first when needed. Raises
  /// ZenException 21051 when no worker runs and none could be started, as
  /// the task would otherwise never run.
  void Post(Task task);

  /// Workers whose thread was started.
  int CountWorkers() const;
  int GetMaxWorkers() const { return m_maxWorkers; }
  /// Tasks running at this moment; queued ones are not counted.
  int32_t GetActiveTasks() const { return m_activeTasks.load(); }

private:
  /// Called with the workers' lock held; a worker that cannot start is not
  /// kept, so a later Post tries again.
  void AddWorker();

  std::atomic<int32_t> m_activeTasks{0};
  Queue m_queue;
  int m_maxWorkers;
  std::list<std::unique_ptr<ExecutorThread>> m_workers;
  mutable std::recursive_mutex m_workersLock;
};

#endif
