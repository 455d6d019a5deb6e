// Containers used from several threads: opposite-direction copies and
// snapshots taken while a writer goes on.

#include "value_test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace value_test;

namespace {

constexpr auto Deadline = std::chrono::seconds(20);

// Runs both loops at once; false when they did not finish in time (a
// deadlock), in which case the process cannot continue safely anyway.
bool RunTogether(const std::function<void()> &one, const std::function<void()> &two) {
  auto a = std::async(std::launch::async, one);
  auto b = std::async(std::launch::async, two);
  bool done = a.wait_for(Deadline) == std::future_status::ready &&
              b.wait_for(Deadline) == std::future_status::ready;
  if (!done) {
    ADD_FAILURE() << "two-container operations deadlocked";
    std::quick_exit(1);
  }
  return done;
}

TEST(ValueThreads, OppositeDirectionCopiesDoNotDeadlock) {
  ZenValueContainer a = IntValue({1}), b = IntValue({2});
  constexpr int Rounds = 20000;
  auto run = [](ZenValueContainer &to, ZenValueContainer &from, Zlong mark) {
    return [&to, &from, mark] {
      for (int i = 0; i < Rounds; ++i) {
        to.Assign(from);
        {
          ZenValueContainerLocker locker(&to);
          locker.GetTupleForWrite().SetI(0, mark);
        }
        (void)to.IsEqual(from);
        to.SetElements(Ints({1}), from);
      }
    };
  };
  EXPECT_TRUE(RunTogether(run(a, b, 10), run(b, a, 20)));
  EXPECT_EQ(a.GetTuple().ElemType(0), Z_TYPE_INT);
}

TEST(ValueThreads, SnapshotsStayConsistentWhileWritten) {
  ZenValueContainer shared = TupleVector({Ints({0, 0}), Ints({0, 0})});
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  auto writer = [&] {
    for (Zlong n = 1; n < 5000; ++n) {
      ZenValueContainerLocker locker(&shared);
      shared.MakeUnique();
      auto &elements = locker.GetVectorForWrite();
      for (ZenValueContainer &element : elements) {
        ZenValueContainerLocker elementLocker(&element);
        ZenTuple &t = elementLocker.GetTupleForWrite();
        t.SetI(0, n);
        t.SetI(1, n);
      }
    }
    stop = true;
  };
  auto reader = [&] {
    while (!stop) {
      ZenValueContainer snapshot(shared);
      const auto &elements = snapshot.GetVector();
      Zlong first = elements[0].GetTuple().GetL(0);
      for (const ZenValueContainer &element : elements) {
        const ZenTuple &t = element.GetTuple();
        if (t.GetL(0) != first || t.GetL(1) != first)
          ++torn;
      }
      std::string text;
      snapshot.ToString(text, ZenValueTextFormat());
    }
  };
  RunTogether(writer, reader);
  EXPECT_EQ(torn, 0);
}

} // namespace
