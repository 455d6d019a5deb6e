// Cost of one Notify on a publisher with 0, 1, 10 and 1000 subscribers, and
// of a task's round trip through the task executor.
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "infra/threads/ZbTaskExecutor.h"
#include "infra/threads/ZbWaitCondition.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct Listener : ZbSubscriber {
  void Handle(ZbChangeContext *context) { sum += context->GetType(); }
  long sum = 0;
};

void SubscribeAll(ZbPublisher &publisher, std::vector<std::unique_ptr<Listener>> &listeners,
                  int count) {
  for (int i = 0; i < count; ++i) {
    listeners.push_back(std::make_unique<Listener>());
    new ZbSubscriptionOC<Listener, ZbChangeContext>(&publisher, listeners.back().get(),
                                                    &Listener::Handle);
  }
}

// A fresh context per notification, as publishing code does.
void BM_NotifyContext(benchmark::State &state) {
  ZbPublisher publisher;
  std::vector<std::unique_ptr<Listener>> listeners;
  SubscribeAll(publisher, listeners, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (publisher.CanNotify())
      publisher.Notify(new ZbChangeContext(1));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NotifyContext)->Arg(0)->Arg(1)->Arg(10)->Arg(1000);

// Each subscription builds its own context.
void BM_NotifyKind(benchmark::State &state) {
  ZbPublisher publisher;
  std::vector<std::unique_ptr<Listener>> listeners;
  SubscribeAll(publisher, listeners, static_cast<int>(state.range(0)));
  for (auto _ : state)
    publisher.Notify(1);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NotifyKind)->Arg(0)->Arg(1)->Arg(10)->Arg(1000);

// Post a task and wait until it has run on a worker.
void BM_ExecutorRoundTrip(benchmark::State &state) {
  ZbTaskExecutor executor(1, 1);
  ZbWaitCondition done;
  for (auto _ : state) {
    done.SetState(true);
    executor.Post([&done] { done.Signal(); });
    done.Wait();
  }
}
BENCHMARK(BM_ExecutorRoundTrip)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
