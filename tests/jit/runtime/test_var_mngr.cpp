// Variable managers: what registered slots hold at the end of a call is
// released once, managers nest per call and are recycled.
#include "jit_runtime_test_support.h"

#include "jit/runtime/ZenJitVarMngr.h"

#include <zarvik/zobject.h>

namespace {

TEST(JitVarMngr, ReleasesWhatSlotsHoldWhenTheCallEnds) {
  jittest::Context ctx;
  ZenJitRtVarMngrInit(ctx.get());
  Zctuple *kept = nullptr, *handedOn = nullptr, *twice = nullptr;
  ZenJitRtTupAlloc(ctx.get(), 2, &kept);
  ZenJitRtTupAlloc(ctx.get(), 2, &handedOn);
  ZenJitRtTupAlloc(ctx.get(), 2, &twice);
  Zkey key = 0;
  gen_empty_obj(&key);
  ZenJitRtVarMngrAddTuple(ctx.get(), &kept);
  ZenJitRtVarMngrAddTuple(ctx.get(), &handedOn);
  ZenJitRtVarMngrAddTuple(ctx.get(), &twice);
  ZenJitRtVarMngrAddTuple(ctx.get(), &twice);
  ZenJitRtVarMngrAddObj(ctx.get(), &key);
  Zctuple *owner = handedOn; // handed to the caller: the slot is nulled
  handedOn = nullptr;

  ZenJitRtVarMngrFree(ctx.get());
  EXPECT_EQ(nullptr, kept);
  EXPECT_EQ(nullptr, twice);
  EXPECT_EQ(nullptr, handedOn);
  EXPECT_EQ(0, key);
  EXPECT_TRUE(ctx.get()->GetVarMngrs().empty());
  ZenJitRtTupFree(nullptr, owner);
}

TEST(JitVarMngr, NestedCallsFreeOnlyTheirOwn) {
  jittest::Context ctx;
  ZenJitRtVarMngrInit(ctx.get());
  Zctuple *outer = nullptr, *inner = nullptr;
  ZenJitRtTupAlloc(ctx.get(), 2, &outer);
  ZenJitRtVarMngrAddTuple(ctx.get(), &outer);
  ZenJitRtVarMngrInit(ctx.get());
  ZenJitRtTupAlloc(ctx.get(), 2, &inner);
  ZenJitRtVarMngrAddTuple(ctx.get(), &inner);
  ZenJitRtVarMngrFree(ctx.get());
  EXPECT_EQ(nullptr, inner);
  EXPECT_NE(nullptr, outer);
  ZenJitRtVarMngrFree(ctx.get());
  EXPECT_EQ(nullptr, outer);
}

TEST(JitVarMngr, ManagersAreRecycledUpTo1000) {
  std::vector<ZenJitVarMngr *> taken;
  for (int i = 0; i < 1100; ++i)
    taken.push_back(ZenJitVarMngr::Acquire(nullptr));
  EXPECT_EQ(0u, ZenJitVarMngr::GetWaitingCount());
  for (ZenJitVarMngr *m : taken)
    ZenJitVarMngr::Release(m);
  EXPECT_EQ(ZenJitVarMngr::MaxWaiting, ZenJitVarMngr::GetWaitingCount());
}

TEST(JitArgumentArray, ReadsOneWord) {
  int64_t words[] = {11, 22, 33};
  int64_t out = 0;
  EXPECT_EQ(2, ZenJitRtAccessPtrArr(words, 2, &out));
  EXPECT_EQ(33, out);
}

} // namespace
