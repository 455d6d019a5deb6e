// Work put off while a call of the procedure executes, and its flush.

#include "proc_mgmt_test_support.h"

#include "../../execution/exec_test_support.h"
#include "codemodel/procedures/ZenPendingRefresh.h"
#include "execution/ZenProcCallPool.h"
#include "infra/ZbException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace proc_mgmt_test;
using Names = std::vector<std::string>;

namespace {

/// An instance whose busy flag and own thread another thread may read.
class ThreadInst : public exec_test::Inst {
public:
  bool IsExecuting() const override { return busy.load(); }
  bool IsOnOwnThread() const override {
    return std::this_thread::get_id() == owner.load();
  }
  std::atomic<bool> busy{false};
  std::atomic<std::thread::id> owner{std::this_thread::get_id()};
};

/// A one-shot signal from one thread to another.
class Signal {
public:
  void Raise() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_raised = true;
    m_condition.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_condition.wait(lock, [this] { return m_raised; });
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_condition;
  bool m_raised = false;
};

void Flush() { ZenFlushPendingRefresh(ZenPendingRefreshSet::Instance()); }

/// Two variables, the second of which no line uses any more.
void KeepOneDropOne(ProcFixture &f) {
  f.Use("kept", 0, 0);
  ZenVariable *gone = f.Use("gone", 1, 0);
  gone->RemoveUse(f.lines[1]);
}

} // namespace

TEST(ProcMgmtPendingSet, EntersOnceAndLeavesOnlyByFlush) {
  ProcFixture f(0), other(0);
  ZenProcedure::AddToPendingRefresh(nullptr);
  EXPECT_FALSE(ZenProcedure::IsPendingRefresh(nullptr));
  EXPECT_FALSE(ZenProcedure::IsPendingRefresh(other.proc.get()));
  ZenProcedure::AddToPendingRefresh(f.proc.get());
  ZenProcedure::AddToPendingRefresh(f.proc.get());
  std::set<ZenProcedure *> taken = ZenPendingRefreshSet::Instance()->TakeAll();
  EXPECT_EQ(taken.count(f.proc.get()), 1u);
  EXPECT_FALSE(ZenProcedure::IsPendingRefresh(f.proc.get()));
  Flush(); // an empty set: nothing to do
}

TEST(ProcMgmtPendingSet, ProcedureAddedDuringFlushWaitsForTheNext) {
  ProcFixture first(1), second(1);
  // The flush's closing type change of the first brings the second in.
  struct Adder : ZbSubscriber {
    Adder(ZbPublisher &publisher, ZenProcedure *next) : next(next) {
      new ZbSubscriptionOC<Adder, ZbChangeContext>(&publisher, this,
                                                   &Adder::OnChange);
    }
    void OnChange(ZbChangeContext *context) {
      if (context->GetType() == ZenProcedure::VariableTypesChanged)
        ZenProcedure::AddToPendingRefresh(next);
    }
    ZenProcedure *next;
  } adder(first.proc->GetProcPublisher(), second.proc.get());
  ZenProcedure::AddToPendingRefresh(first.proc.get());
  Flush();
  EXPECT_FALSE(ZenProcedure::IsPendingRefresh(first.proc.get()));
  EXPECT_TRUE(ZenProcedure::IsPendingRefresh(second.proc.get()));
  Flush();
  EXPECT_FALSE(ZenProcedure::IsPendingRefresh(second.proc.get()));
}

TEST(ProcMgmtPendingSet, FailedRefreshLeavesTheRestForTheNextFlush) {
  ProcFixture a(1), b(1);
  ZenProcedure *first = std::min(a.proc.get(), b.proc.get());
  ZenProcedure *second = std::max(a.proc.get(), b.proc.get());
  struct Thrower : ZbSubscriber {
    explicit Thrower(ZbPublisher &publisher) {
      new ZbSubscriptionOC<Thrower, ZbChangeContext>(&publisher, this,
                                                     &Thrower::OnChange);
    }
    void OnChange(ZbChangeContext *context) {
      if (active && context->GetType() == ZenProcedure::VariableTypesChanged)
        throw ZbException(__FILE__, __LINE__, 20019, "subscriber failed");
    }
    bool active = true;
  } thrower(first->GetProcPublisher());
  ZenProcedure::AddToPendingRefresh(second);
  ZenProcedure::AddToPendingRefresh(first);
  EXPECT_THROW(Flush(), ZbException);
  EXPECT_FALSE(ZenProcedure::IsPendingRefresh(first));
  EXPECT_TRUE(ZenProcedure::IsPendingRefresh(second));
  thrower.active = false;
  Flush();
  EXPECT_FALSE(ZenProcedure::IsPendingRefresh(second));
}

TEST(ProcMgmtPendingRefresh, EditDuringCallKeepsVariablesUntilFlush) {
  ProcFixture f(2);
  KeepOneDropOne(f);
  auto inst = std::make_shared<ThreadInst>();
  inst->Push(f.proc.get());
  inst->busy = true;

  f.proc->RefreshAfterEdit();
  EXPECT_TRUE(ZenProcedure::IsPendingRefresh(f.proc.get()));
  EXPECT_EQ(f.Names(), (Names{"kept", "gone"}));

  inst->busy = false;
  Flush();
  EXPECT_FALSE(ZenProcedure::IsPendingRefresh(f.proc.get()));
  EXPECT_EQ(f.Names(), (Names{"kept"}));
  inst->Pop();

  // Without a running call the edit completes at once.
  ZenVariable *v = f.Use("later", 1, 0);
  v->RemoveUse(f.lines[1]);
  f.proc->RefreshAfterEdit();
  EXPECT_FALSE(ZenProcedure::IsPendingRefresh(f.proc.get()));
  EXPECT_EQ(f.Names(), (Names{"kept"}));
}

// The interpreter thread runs a call; the editing thread changes the
// procedure and releases the frame; the end of the run flushes.
TEST(ProcMgmtPendingRefresh, ReleaseFromAnotherThreadWaitsForTheRunsEnd) {
  ProcFixture f(2);
  KeepOneDropOne(f);
  auto inst = std::make_shared<ThreadInst>();
  ZenProcCall *frame = nullptr;
  Signal running, edited;

  std::thread interpreter([&] {
    inst->owner = std::this_thread::get_id();
    frame = inst->Push(f.proc.get());
    inst->busy = true;
    running.Raise();
    edited.Wait();
    inst->busy = false;
    Flush();
  });

  running.Wait();
  f.proc->RefreshAfterEdit();
  inst->stack.clear();
  f.proc->ReleaseCall(frame);
  EXPECT_TRUE(frame->IsReleasePending());
  EXPECT_FALSE(frame->IsBound());
  EXPECT_TRUE(ZenProcedure::IsPendingRefresh(f.proc.get()));
  EXPECT_EQ(f.Names(), (Names{"kept", "gone"}));
  edited.Raise();
  interpreter.join();

  EXPECT_FALSE(ZenProcedure::IsPendingRefresh(f.proc.get()));
  EXPECT_FALSE(frame->IsReleasePending());
  EXPECT_TRUE(f.proc->GetCallPool().IsFree(frame->GetCallIndex()));
  EXPECT_EQ(f.Names(), (Names{"kept"}));
}

TEST(ProcMgmtPendingRefresh, AddingAndFlushingOnTwoThreadsIsSafe) {
  std::vector<std::unique_ptr<ProcFixture>> fixtures;
  for (int i = 0; i < 4; ++i)
    fixtures.emplace_back(new ProcFixture(1));
  std::atomic<bool> adding{true};
  std::thread flusher([&] {
    while (adding.load())
      Flush();
  });
  for (int round = 0; round < 2000; ++round) {
    ZenProcedure *proc = fixtures[round % fixtures.size()]->proc.get();
    ZenProcedure::AddToPendingRefresh(proc);
    ZenProcedure::IsPendingRefresh(proc);
  }
  adding = false;
  flusher.join();
  Flush();
  for (const auto &fixture : fixtures)
    EXPECT_FALSE(ZenProcedure::IsPendingRefresh(fixture->proc.get()));
}

TEST(ProcMgmtPendingRefresh, DisposedProcedureLivesUntilTheFlush) {
  auto *proc = new ZenProcedure(ZenProcedure::KindLocal, nullptr, "p");
  proc_test::KindRecorder lifetime(proc->GetLifetimePublisher());
  auto inst = std::make_shared<ThreadInst>();
  ZenProcCall *frame = inst->Push(proc);
  inst->busy = true;

  proc->Dispose();
  EXPECT_TRUE(proc->IsDisposed());
  EXPECT_EQ(proc->GetKind(), ZenProcedure::KindRemoved);
  EXPECT_TRUE(ZenProcedure::IsPendingRefresh(proc));
  inst->busy = false;
  inst->stack.clear();
  frame->DetachFromExecInst();
  EXPECT_TRUE(lifetime.kinds.empty());

  Flush();
  EXPECT_EQ(lifetime.kinds, (std::vector<int>{ZbChangeContext::PublisherDies}));

  // An idle procedure goes at once.
  auto *idle = new ZenProcedure(ZenProcedure::KindLocal, nullptr, "q");
  proc_test::KindRecorder idleLifetime(idle->GetLifetimePublisher());
  idle->Dispose();
  EXPECT_EQ(idleLifetime.kinds,
            (std::vector<int>{ZbChangeContext::PublisherDies}));
}
