// Engine handles and the handle references that values hold.

#include "execution/ZenEngineHandleBase.h"
#include "execution/ZenEngineHandleRef.h"
#include "infra/ZbException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

/// Counts how often its last reference let go.
class CountingHandle : public ZenEngineHandleBase {
public:
  explicit CountingHandle(Zlong id) : ZenEngineHandleBase(id) {}
  ~CountingHandle() override { DetachAllReferences(); }
  void OnLastReferenceReleased() override { ++released; }
  int released = 0;
};

ZenTuple Ints(std::initializer_list<Zlong> values) {
  std::vector<Zlong> v(values);
  return ZenTuple(static_cast<Zlong>(v.size()), v.data());
}

std::string Text(const ZenTuple &t) { return t.ToString(); }

using HandleList = ZenEngineHandleRef::HandleList;

TEST(EngineHandleRef, EmptyReferenceReadsAsGone) {
  ZenEngineHandleRef ref;
  EXPECT_EQ(ref.Count(), 0);
  EXPECT_FALSE(ref.IsValid());
  EXPECT_EQ(Text(ref.GetTuple()), "[-1]");
  HandleList list;
  ref.CollectHandles(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(ref.FindHandle(-1), nullptr);
}

TEST(EngineHandleRef, SingleHandleRegistersAndCopiesRegisterToo) {
  CountingHandle thread(4711);
  auto first = std::make_unique<ZenEngineHandleRef>();
  first->SetHandle(&thread);
  EXPECT_EQ(first->Count(), 1);
  EXPECT_TRUE(first->IsValid());
  EXPECT_EQ(Text(first->GetTuple()), "[4711]");
  EXPECT_EQ(thread.GetReferenceCount(), 1);
  EXPECT_EQ(first->FindHandle(4711), &thread);

  auto copy = std::make_unique<ZenEngineHandleRef>(*first);
  EXPECT_EQ(thread.GetReferenceCount(), 2);
  first->Clear();
  EXPECT_EQ(thread.released, 0);
  EXPECT_TRUE(thread.IsReferenced());
  copy.reset();
  EXPECT_EQ(thread.released, 1);
  EXPECT_FALSE(thread.IsReferenced());
}

TEST(EngineHandleRef, HandleGoingAwayLeavesMinusOne) {
  ZenEngineHandleRef single, multi;
  {
    CountingHandle thread(12);
    single.SetHandle(&thread);
    multi.Assign(Ints({7, 12, 9}), HandleList{nullptr, &thread, nullptr});
    EXPECT_EQ(thread.GetReferenceCount(), 2);
  }
  EXPECT_FALSE(single.IsValid());
  EXPECT_EQ(Text(single.GetTuple()), "[-1]");
  EXPECT_EQ(Text(multi.GetTuple()), "[7,-1,9]");
  HandleList list;
  multi.CollectHandles(list);
  EXPECT_EQ(list, (HandleList{nullptr, nullptr, nullptr}));
}

TEST(EngineHandleRef, ResizeKeepsTheSingleHandleInSlotZero) {
  CountingHandle thread(5);
  ZenEngineHandleRef ref;
  ref.SetHandle(&thread);
  ref.Resize(3);
  EXPECT_EQ(ref.Count(), 3);
  EXPECT_EQ(ref.GetTuple().GetL(0), 5);
  HandleList list;
  ref.CollectHandles(list);
  EXPECT_EQ(list, (HandleList{&thread, nullptr, nullptr}));
  EXPECT_EQ(thread.GetReferenceCount(), 1);
  EXPECT_EQ(thread.released, 0);
  ref.Resize(0);
  EXPECT_EQ(ref.Count(), 0);
  EXPECT_EQ(thread.released, 1);
}

TEST(EngineHandleRef, WritingOverTheHandleDropsIt) {
  CountingHandle thread(5);
  ZenEngineHandleRef ref;
  ref.SetHandle(&thread);
  ref.SetElements(Ints({0}), Ints({42}));
  EXPECT_EQ(Text(ref.GetTuple()), "[42]");
  EXPECT_EQ(thread.GetReferenceCount(), 0);
  EXPECT_EQ(thread.released, 1);
}

TEST(EngineHandleRef, IndexedWritesSkipNegativesAndRepeatOneValue) {
  ZenEngineHandleRef ref;
  ref.SetTuple(Ints({1, 2}));
  ref.SetElements(Ints({3, -1, 0}), Ints({8}));
  EXPECT_EQ(Text(ref.GetTuple()), "[8,2,*,8]");
  ref.SetElements(Ints({-4}), Ints({1}));
  EXPECT_EQ(ref.Count(), 4);
}

TEST(EngineHandleRef, OneValueWithHandleServesEveryIndex) {
  CountingHandle thread(77);
  ZenEngineHandleRef ref;
  ref.SetTuple(Ints({1, 2, 3}));
  ref.SetElements(Ints({0, 2}), Ints({77}), HandleList{&thread});
  HandleList list;
  ref.CollectHandles(list);
  EXPECT_EQ(list, (HandleList{&thread, nullptr, &thread}));
  EXPECT_EQ(Text(ref.GetTuple()), "[77,2,77]");
  // Both places hold the handle: dropping one keeps it referenced.
  ref.SetElements(Ints({0}), Ints({0}));
  EXPECT_EQ(thread.released, 0);
  EXPECT_TRUE(thread.IsReferenced());
  ref.SetElements(Ints({2}), Ints({0}));
  EXPECT_EQ(thread.released, 1);
}

TEST(EngineHandleRef, RetargetingToTheSameHandleKeepsItReferenced) {
  CountingHandle thread(3);
  ZenEngineHandleRef ref;
  ref.SetHandle(&thread);
  ref.SetElements(Ints({0}), Ints({3}), HandleList{&thread});
  ref.SetHandle(&thread);
  EXPECT_EQ(thread.released, 0);
  EXPECT_EQ(ref.Count(), 1);
  EXPECT_EQ(thread.GetReferenceCount(), 1);
}

TEST(EngineHandleRef, AssignOfOneHandleMakesASingleReference) {
  CountingHandle thread(9);
  ZenEngineHandleRef ref;
  ZenTuple tuple = Ints({9});
  ref.Assign(std::move(tuple), HandleList{&thread});
  EXPECT_EQ(tuple.Length(), 0);
  EXPECT_EQ(&ref.GetTuple(), thread.GetTuple());
  EXPECT_EQ(thread.GetId(), 9);
}

TEST(EngineHandleRef, IdIsMinusOneUnlessOneInteger) {
  struct TwoElementHandle : ZenEngineHandleBase {
    TwoElementHandle() : ZenEngineHandleBase(1) { valueTuple = Ints({1, 2}); }
  } handle;
  EXPECT_EQ(handle.GetId(), -1);
  CountingHandle other(-1);
  EXPECT_TRUE(handle.IsSameHandle(&other));
}

// A value that is changed on one thread while its handle goes away on
// another: neither side may wait for the other forever.
TEST(EngineHandleRef, DetachWhileValuesChangeDoesNotDeadlock) {
  for (int round = 0; round < 50; ++round) {
    auto thread = std::make_unique<CountingHandle>(100 + round);
    ZenEngineHandleRef ref;
    ref.SetHandle(thread.get());
    std::atomic<bool> stop{false};
    std::thread writer([&] {
      while (!stop) {
        ref.SetElements(Ints({1}), Ints({5}), HandleList{nullptr});
        ref.Resize(1);
        ZenEngineHandleRef copy(ref);
      }
    });
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    thread.reset();
    stop = true;
    writer.join();
    HandleList list;
    ref.CollectHandles(list);
    for (ZenEngineHandleBase *h : list)
      EXPECT_EQ(h, nullptr);
  }
}

} // namespace
