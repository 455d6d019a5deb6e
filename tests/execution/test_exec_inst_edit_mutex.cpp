// The program-edit mutex: registered threads, nesting and temporary release.

#include "execution/ZenExecInstEditMutex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <atomic>

namespace {

using namespace std::chrono_literals;

class EditMutexTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZenExecInstEditMutex::CreateInstance();
    mutex = ZenExecInstEditMutex::Instance();
    ASSERT_NE(mutex, nullptr);
  }
  void TearDown() override {
    delete mutex;
    EXPECT_EQ(ZenExecInstEditMutex::Instance(), nullptr);
  }
  ZenExecInstEditMutex *mutex = nullptr;
};

/// A registered thread that edits: takes the lock, reports it, holds it until
/// told to let go.
class Editor {
public:
  explicit Editor(ZenExecInstEditMutex *mutex) {
    thread = std::thread([this, mutex] {
      mutex->RegisterThread();
      {
        ZenExecInstEditMutex::LockGuard guard = mutex->Lock();
        acquired.set_value(guard.HoldsLock());
        release.get_future().wait();
      }
      mutex->UnregisterThread();
    });
    acquiredFuture = acquired.get_future();
  }
  ~Editor() {
    Release();
    thread.join();
  }
  /// Whether the editor got the lock within `wait`.
  bool AcquiredWithin(std::chrono::milliseconds wait) {
    return acquiredFuture.wait_for(wait) == std::future_status::ready;
  }
  void Release() {
    if (!released) {
      released = true;
      release.set_value();
    }
  }

private:
  std::promise<bool> acquired;
  std::future<bool> acquiredFuture;
  std::promise<void> release;
  bool released = false;
  std::thread thread;
};

TEST_F(EditMutexTest, CreatingRegistersTheCreatorAndIsDoneOnce) {
  EXPECT_TRUE(mutex->IsThreadRegistered());
  ZenExecInstEditMutex::CreateInstance();
  EXPECT_EQ(ZenExecInstEditMutex::Instance(), mutex);
}

TEST_F(EditMutexTest, UnregisteredThreadPassesWithoutWaiting) {
  ZenExecInstEditMutex::LockGuard held = mutex->Lock();
  ASSERT_TRUE(held.HoldsLock());
  auto other = std::async(std::launch::async, [this] {
    ZenExecInstEditMutex::LockGuard guard = mutex->Lock();
    ZenExecInstEditMutex::RelockGuard relock = mutex->TemporarilyUnlock();
    return guard.HoldsLock() || relock.HoldsLock() || mutex->IsThreadRegistered();
  });
  ASSERT_EQ(other.wait_for(5s), std::future_status::ready);
  EXPECT_FALSE(other.get());
}

TEST_F(EditMutexTest, NestedLockKeepsTheOuterHold) {
  ZenExecInstEditMutex::LockGuard outer = mutex->Lock();
  ASSERT_TRUE(outer.HoldsLock());
  {
    ZenExecInstEditMutex::LockGuard inner = mutex->Lock();
    EXPECT_FALSE(inner.HoldsLock());
  }
  Editor editor(mutex);
  EXPECT_FALSE(editor.AcquiredWithin(50ms));
  mutex->Unlock(outer);
  EXPECT_FALSE(outer.HoldsLock());
  EXPECT_TRUE(editor.AcquiredWithin(5s));
}

// The interpreter keeps the lock from step to step while nobody asks: a
// thread that waits for it must be seen, and no longer once it got it.
TEST_F(EditMutexTest, AWaitingEditorIsSeenUntilItHasTheLock) {
  ZenExecInstEditMutex::LockGuard steps = mutex->Lock();
  EXPECT_FALSE(mutex->IsWanted());
  Editor editor(mutex);
  auto until = std::chrono::steady_clock::now() + 5s;
  while (!mutex->IsWanted() && std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
  EXPECT_TRUE(mutex->IsWanted());
  EXPECT_FALSE(editor.AcquiredWithin(20ms));
  steps = ZenExecInstEditMutex::LockGuard();
  ASSERT_TRUE(editor.AcquiredWithin(5s));
  EXPECT_FALSE(mutex->IsWanted());
  editor.Release();
}

// An interpreter that lets go because an editor waits, and takes the lock
// again for its next step, must not get it back before the editor had it;
// nor may an editor that asks again overtake a waiting interpreter.
TEST_F(EditMutexTest, LettingGoForAWaiterGivesItTheNextTurn) {
  ZenExecInstEditMutex::LockGuard steps = mutex->Lock();
  std::atomic<bool> editorHadIt{false};
  std::thread editor([&] {
    mutex->RegisterThread();
    {
      ZenExecInstEditMutex::LockGuard edit = mutex->Lock();
      editorHadIt = edit.HoldsLock();
    }
    mutex->UnregisterThread();
  });
  auto until = std::chrono::steady_clock::now() + 5s;
  while (!mutex->IsWanted() && std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
  ASSERT_TRUE(mutex->IsWanted());
  steps = ZenExecInstEditMutex::LockGuard();
  steps = mutex->Lock();
  EXPECT_TRUE(steps.HoldsLock());
  EXPECT_TRUE(editorHadIt.load());
  steps = ZenExecInstEditMutex::LockGuard();
  editor.join();
}

TEST_F(EditMutexTest, TemporaryUnlockLetsAnEditInAndRelockWaitsForIt) {
  ZenExecInstEditMutex::LockGuard step = mutex->Lock();
  Editor editor(mutex);
  EXPECT_FALSE(editor.AcquiredWithin(50ms));
  {
    ZenExecInstEditMutex::RelockGuard wait = mutex->TemporarilyUnlock();
    ASSERT_TRUE(wait.HoldsLock());
    ASSERT_TRUE(editor.AcquiredWithin(5s));
    // The relock must wait until the editor lets go.
    std::atomic<bool> editorReleased{false};
    std::thread releaser([&] {
      std::this_thread::sleep_for(50ms);
      editorReleased = true;
      editor.Release();
    });
    mutex->Relock(wait);
    EXPECT_TRUE(editorReleased.load());
    releaser.join();
  }
  EXPECT_TRUE(step.HoldsLock());
}

TEST_F(EditMutexTest, TemporaryUnlockWithoutHoldTakesNothing) {
  {
    ZenExecInstEditMutex::RelockGuard wait = mutex->TemporarilyUnlock();
    EXPECT_FALSE(wait.HoldsLock());
  }
  Editor editor(mutex);
  EXPECT_TRUE(editor.AcquiredWithin(5s));
}

TEST_F(EditMutexTest, ExceptionRelocksBeforeTheOuterGuardReleases) {
  ZenExecInstEditMutex::LockGuard step = mutex->Lock();
  try {
    ZenExecInstEditMutex::RelockGuard wait = mutex->TemporarilyUnlock();
    ASSERT_TRUE(wait.HoldsLock());
    throw std::runtime_error("operator failed");
  } catch (const std::runtime_error &) {
  }
  Editor editor(mutex);
  EXPECT_FALSE(editor.AcquiredWithin(50ms));
  // A nested request still sees the hold.
  EXPECT_FALSE(mutex->Lock().HoldsLock());
  mutex->Unlock(step);
  EXPECT_TRUE(editor.AcquiredWithin(5s));
}

TEST_F(EditMutexTest, RegisteringAgainResetsTheHold) {
  ZenExecInstEditMutex::LockGuard first = mutex->Lock();
  mutex->RegisterThread();
  ZenExecInstEditMutex::LockGuard second = mutex->Lock();
  EXPECT_TRUE(second.HoldsLock());
  mutex->Unlock(second);
  mutex->Unlock(first);
  Editor editor(mutex);
  EXPECT_TRUE(editor.AcquiredWithin(5s));
}

// Each thread keeps its entry with itself; a mutex made after an earlier
// one ended (possibly at the same address) starts from its own registry.
TEST_F(EditMutexTest, NewMutexDoesNotInheritAnEndedOnesEntries) {
  std::atomic<int> stage{0};
  bool holdsWithNew = true;
  std::thread worker([&] {
    ZenExecInstEditMutex::Instance()->RegisterThread();
    bool held = ZenExecInstEditMutex::Instance()->Lock().HoldsLock();
    stage = held ? 1 : -1;
    while (stage.load() != 2)
      std::this_thread::yield();
    holdsWithNew = ZenExecInstEditMutex::Instance()->Lock().HoldsLock();
  });
  while (stage.load() == 0)
    std::this_thread::yield();
  ASSERT_EQ(stage.load(), 1);
  ZenExecInstEditMutex::LockGuard held = mutex->Lock();
  ASSERT_TRUE(held.HoldsLock());
  held = ZenExecInstEditMutex::LockGuard();
  delete mutex;
  ZenExecInstEditMutex::CreateInstance();
  mutex = ZenExecInstEditMutex::Instance();
  // The creating thread is registered again and holds nothing yet.
  ZenExecInstEditMutex::LockGuard again = mutex->Lock();
  EXPECT_TRUE(again.HoldsLock());
  mutex->Unlock(again);
  // A thread registered only with the old mutex passes through the new one.
  stage = 2;
  worker.join();
  EXPECT_FALSE(holdsWithNew);
}

TEST_F(EditMutexTest, UnregisteredThreadGetsEmptyGuards) {
  mutex->UnregisterThread();
  EXPECT_FALSE(mutex->IsThreadRegistered());
  EXPECT_FALSE(mutex->Lock().HoldsLock());
  mutex->RegisterThread();
}

} // namespace
