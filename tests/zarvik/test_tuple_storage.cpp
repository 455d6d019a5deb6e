#include "tuple_test_util.h"

#include <functional>

using ztest::Dump;
using ztest::ExpectWellFormed;
using ztest::Tuple;

namespace {

const Zproc_handle kNoProc = nullptr;

TEST(TupleStorage, GrowsFromInlineToArrayAndBack) {
  Tuple x;
  ASSERT_EQ(F_set_d(x.get(), 1.5, 0), Z_MSG_TRUE);
  EXPECT_EQ(x.t.capacity, 0);
  EXPECT_EQ(x.t.elem, static_cast<void*>(x.get()));
  EXPECT_EQ(x.t.type, Z_TYPE_REAL);
  EXPECT_EQ(x.t.val.d, 1.5);

  for (Zlong i = 1; i < 100; ++i) ASSERT_EQ(F_set_d(x.get(), 1.5 + i, i), Z_MSG_TRUE);
  EXPECT_EQ(x.t.length, 100);
  EXPECT_EQ(x.t.type, Z_TYPE_REAL);
  ExpectWellFormed(x.get());
  for (Zlong i = 0; i < 100; ++i) EXPECT_EQ(F_get_d(x.get(), i), 1.5 + i);

  ASSERT_EQ(ZctResizeElem(kNoProc, x.get(), 1, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(x.t.capacity, 0);
  EXPECT_EQ(x.t.elem, static_cast<void*>(x.get()));
  EXPECT_EQ(Dump(x.get()), "d1.5");
  ASSERT_EQ(ZctResizeElem(kNoProc, x.get(), 0, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(x.t.length, 0);
  ExpectWellFormed(x.get());
  // And grows again from the empty form.
  ASSERT_EQ(F_set_s(x.get(), "a", 0), Z_MSG_TRUE);
  ASSERT_EQ(F_set_s(x.get(), "b", 1), Z_MSG_TRUE);
  EXPECT_EQ(Dump(x.get()), "s'a' s'b'");
  EXPECT_EQ(x.t.type, Z_TYPE_STRING);
}

TEST(TupleStorage, AppendingIsAmortised) {
  Tuple x;
  int moves = 0;
  const void* last = nullptr;
  for (Zlong i = 0; i < 100000; ++i) {
    ASSERT_EQ(F_set_i(x.get(), i, i), Z_MSG_TRUE);
    if (x.t.elem != last) ++moves;
    last = x.t.elem;
  }
  EXPECT_LT(moves, 40);
  EXPECT_EQ(F_get_i(x.get(), 99999), 99999);
}

TEST(TupleStorage, OtherTypeConvertsToMixedKeepingTypes) {
  struct Case {
    std::function<void(Zctuple*)> fill;
    std::function<Zerror(Zctuple*)> set;
    const char* expected;
  };
  auto ints = [](Zctuple* t) { ZctCopyElemL(kNoProc, t, ztest::Iota(3).data(), 3, Z_ALLOC_TUPLE); };
  auto one_int = [](Zctuple* t) { F_init_i(t, 7); };
  const Case cases[] = {
      {ints, [](Zctuple* t) { return F_set_d(t, 2.5, 1); }, "i0 d2.5 i2"},
      {ints, [](Zctuple* t) { return F_set_s(t, "x", 3); }, "i0 i1 i2 s'x'"},
      {ints, [](Zctuple* t) { return ZctSetUndef(kNoProc, t, 0, Z_ALLOC_TUPLE); }, "u i1 i2"},
      {ints, [](Zctuple* t) { return F_set_h(t, nullptr, 2); }, "i0 i1 h0"},
      {ints, [](Zctuple* t) { return ZctConvert2Mixed(kNoProc, t, Z_ALLOC_TUPLE); }, "i0 i1 i2"},
      {one_int, [](Zctuple* t) { return ZctConvert2Mixed(kNoProc, t, Z_ALLOC_TUPLE); }, "i7"},
      {one_int, [](Zctuple* t) { return F_set_d(t, 1.0, 1); }, "i7 d1"},
  };
  for (const Case& c : cases) {
    Tuple x;
    c.fill(x.get());
    ASSERT_EQ(c.set(x.get()), Z_MSG_TRUE) << c.expected;
    EXPECT_EQ(x.t.type, Z_TYPE_MIXED) << c.expected;
    EXPECT_EQ(Dump(x.get()), c.expected);
  }
}

TEST(TupleStorage, ReplacingAllElementsWithOneTypeStaysUniform) {
  Tuple x;
  ZctCopyElemL(kNoProc, x.get(), ztest::Iota(4).data(), 4, Z_ALLOC_TUPLE);
  ASSERT_EQ(F_set_i(x.get(), 9, 1), Z_MSG_TRUE);
  EXPECT_EQ(x.t.type, Z_TYPE_INT);
  const double reals[] = {0.5, 1.5};
  ASSERT_EQ(ZctCopyElemD(kNoProc, x.get(), reals, 2, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(x.t.type, Z_TYPE_REAL);
  EXPECT_EQ(Dump(x.get()), "d0.5 d1.5");
}

TEST(TupleStorage, SetCParGrowsWithUndefinedGaps) {
  Tuple x;
  Zcpar v{};
  v.par.l = 5;
  v.type = Z_TYPE_INT;
  ASSERT_EQ(ZctSetCPar(kNoProc, x.get(), 3, &v, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(Dump(x.get()), "u u u i5");
  EXPECT_EQ(x.t.type, Z_TYPE_MIXED);
  EXPECT_EQ(ZctSetCPar(kNoProc, x.get(), -1, &v, Z_ALLOC_TUPLE), Z_ERR_INDEX_RANGE);
  // Appending one value of the tuple's own type keeps a uniform tuple.
  Tuple y;
  ASSERT_EQ(ZctSetCPar(kNoProc, y.get(), 0, &v, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  ASSERT_EQ(ZctSetCPar(kNoProc, y.get(), 1, &v, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(y.t.type, Z_TYPE_INT);
  EXPECT_EQ(Dump(y.get()), "i5 i5");
}

TEST(TupleStorage, InsertAndRemoveRanges) {
  Tuple x;
  ZctCopyElemL(kNoProc, x.get(), ztest::Iota(4).data(), 4, Z_ALLOC_TUPLE);
  const Zlong more[] = {10, 11};
  ASSERT_EQ(ZctInsertRangeL(kNoProc, x.get(), more, 2, 1, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(Dump(x.get()), "i0 i10 i11 i1 i2 i3");
  EXPECT_EQ(x.t.type, Z_TYPE_INT);
  char* texts[] = {const_cast<char*>("a"), nullptr};
  ASSERT_EQ(ZctInsertRangeS(kNoProc, x.get(), texts, 2, 6, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(Dump(x.get()), "i0 i10 i11 i1 i2 i3 s'a' s''");
  ASSERT_EQ(ZctInsertUndef(kNoProc, x.get(), 1, 0, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  ASSERT_EQ(ZctRemove(kNoProc, x.get(), 2, 3), Z_MSG_TRUE);
  EXPECT_EQ(Dump(x.get()), "u i0 i2 i3 s'a' s''");
  // A tuple inserted into itself.
  ASSERT_EQ(ZctInsertRange(kNoProc, x.get(), x.get(), 1, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(Dump(x.get()), "u u i0 i2 i3 s'a' s'' i0 i2 i3 s'a' s''");
  ASSERT_EQ(ZctRemove(kNoProc, x.get(), 0, 11), Z_MSG_TRUE);
  EXPECT_EQ(Dump(x.get()), "s''");
  ExpectWellFormed(x.get());
  EXPECT_EQ(x.t.type, Z_TYPE_STRING);
}

TEST(TupleStorage, RangeErrorsChangeNothing) {
  Tuple x;
  ZctCopyElemL(kNoProc, x.get(), ztest::Iota(3).data(), 3, Z_ALLOC_TUPLE);
  const Zlong v[] = {1};
  struct Case {
    const char* what;
    std::function<Zerror()> call;
    Zerror expected;
  };
  const Case cases[] = {
      {"remove past end", [&] { return ZctRemove(kNoProc, x.get(), 2, 2); }, Z_ERR_INDEX_RANGE},
      {"remove negative index", [&] { return ZctRemove(kNoProc, x.get(), -1, 1); }, Z_ERR_INDEX_RANGE},
      {"remove negative count", [&] { return ZctRemove(kNoProc, x.get(), 0, -1); }, Z_ERR_WRONG_VALUE_BASE + 4},
      {"insert past end", [&] { return ZctInsertRangeL(kNoProc, x.get(), v, 1, 4, Z_ALLOC_TUPLE); },
       Z_ERR_INDEX_RANGE},
      {"insert negative count", [&] { return ZctInsertRangeL(kNoProc, x.get(), v, -1, 0, Z_ALLOC_TUPLE); },
       Z_ERR_WRONG_VALUE_BASE + 4},
      {"undef negative count", [&] { return ZctInsertUndef(kNoProc, x.get(), -2, 0, Z_ALLOC_TUPLE); },
       Z_ERR_WRONG_VALUE_BASE + 3},
      {"resize negative", [&] { return ZctResizeElem(kNoProc, x.get(), -1, Z_ALLOC_TUPLE); },
       Z_ERR_WRONG_VALUE_BASE + 3},
      {"set beyond length", [&] { return F_set_i(x.get(), 1, 4); }, Z_ERR_INDEX_RANGE},
      {"create negative", [&] { return ZctCreateElem(kNoProc, x.get(), -1, Z_ALLOC_TUPLE, 1); },
       Z_ERR_WRONG_VALUE_BASE + 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), c.expected) << c.what;
    EXPECT_EQ(Dump(x.get()), "i0 i1 i2") << c.what;
  }
}

TEST(TupleStorage, CreateElemGivesDefaultsAndReusesRecords) {
  Tuple x;
  ASSERT_EQ(F_create_tuple_type(x.get(), 3, Z_TYPE_STRING), Z_MSG_TRUE);
  EXPECT_EQ(Dump(x.get()), "s'' s'' s''");
  EXPECT_EQ(ZctGetS(x.get(), 1, 0), s_default);
  ASSERT_EQ(F_set_s(x.get(), "own", 1), Z_MSG_TRUE);
  // Recreating releases what the record held (the leak checker watches).
  ASSERT_EQ(ZctCreateElem(kNoProc, x.get(), 4, Z_ALLOC_TUPLE, Z_TYPE_MIXED), Z_MSG_TRUE);
  EXPECT_EQ(Dump(x.get()), "u u u u");
  EXPECT_EQ(x.t.capacity, 4);
  ASSERT_EQ(ZctCreateElem(kNoProc, x.get(), 1, Z_ALLOC_TUPLE, Z_TYPE_REAL), Z_MSG_TRUE);
  EXPECT_EQ(Dump(x.get()), "d0");
  EXPECT_EQ(x.t.capacity, 0);
  ASSERT_EQ(F_create_tuple_type(x.get(), 0, Z_TYPE_INT), Z_MSG_TRUE);
  EXPECT_EQ(x.t.length, 0);
  EXPECT_EQ(F_destroy_tuple(x.get()), Z_MSG_TRUE);
  EXPECT_EQ(x.t.length, 0);
  EXPECT_EQ(x.t.storage, 0);
  EXPECT_EQ(x.t.elem, static_cast<void*>(x.get()));
}

TEST(TupleStorage, ReallocElemMakesRoomWithoutChangingLength) {
  Tuple x;
  F_init_i(x.get(), 4);
  ASSERT_EQ(ZctReallocElem(kNoProc, x.get(), 10, Z_TYPE_INT, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(x.t.length, 1);
  EXPECT_GE(x.t.capacity, 10);
  EXPECT_EQ(x.t.type, Z_TYPE_INT);
  EXPECT_EQ(ZctGetL(x.get(), 0, 0), 4);
  // Room for another type makes the tuple mixed.
  ASSERT_EQ(ZctReallocElem(kNoProc, x.get(), 3, Z_TYPE_STRING, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(x.t.type, Z_TYPE_MIXED);
  EXPECT_EQ(Dump(x.get()), "i4");
  // An empty tuple simply takes the type.
  Tuple y;
  ASSERT_EQ(ZctReallocElem(kNoProc, y.get(), 5, Z_TYPE_REAL, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(y.t.type, Z_TYPE_REAL);
  EXPECT_EQ(y.t.length, 0);
}

TEST(TupleStorage, StringsAreOwnedCopies) {
  char text[] = "first";
  Tuple x;
  ASSERT_EQ(F_set_s(x.get(), text, 0), Z_MSG_TRUE);
  ASSERT_EQ(F_set_s(x.get(), text, 1), Z_MSG_TRUE);
  text[0] = 'F';
  EXPECT_EQ(Dump(x.get()), "s'first' s'first'");
  EXPECT_NE(ZctGetS(x.get(), 0, 0), ZctGetS(x.get(), 1, 0));
  Tuple copy;
  ASSERT_EQ(ZctCopyElem(kNoProc, copy.get(), x.get(), Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_NE(ZctGetS(copy.get(), 0, 0), ZctGetS(x.get(), 0, 0));
  // Overwriting and removing free the old copies (checked by the leak checker).
  ASSERT_EQ(F_set_s(x.get(), "second", 0), Z_MSG_TRUE);
  ASSERT_EQ(ZctRemove(kNoProc, x.get(), 1, 1), Z_MSG_TRUE);
  EXPECT_EQ(Dump(x.get()), "s'second'");
  EXPECT_EQ(Dump(copy.get()), "s'first' s'first'");
}

TEST(TupleStorage, TracedStorageIsRecordedUntilReleased) {
  const int64_t before = ZMemCheckLiveBlocks();
  ZTraceMemory = 1;
  {
    Tuple x;
    char* texts[] = {const_cast<char*>("a"), const_cast<char*>("b"), const_cast<char*>("c")};
    ASSERT_EQ(ZctCopyElemS(kNoProc, x.get(), texts, 3, Z_ALLOC_TUPLE), Z_MSG_TRUE);
    EXPECT_EQ(ZMemCheckLiveBlocks(), before + 4);  // the slot array and three strings
    ZctRemove(kNoProc, x.get(), 0, 1);
    EXPECT_EQ(ZMemCheckLiveBlocks(), before + 3);
  }
  ZTraceMemory = 0;
  EXPECT_EQ(ZMemCheckLiveBlocks(), before);
}

TEST(TupleStorage, HandleReferencesFollowTheElements) {
  int destroyed = 0;
  Zphandle h = ztest::NewCounted(&destroyed);
  {
    Tuple x;
    ASSERT_EQ(F_set_h(x.get(), h, 0), Z_MSG_TRUE);
    EXPECT_EQ(ZHandleRefCount(h), 2);
    ASSERT_EQ(ZctInsertRangeH(kNoProc, x.get(), &h, 1, 1, Z_ALLOC_TUPLE), Z_MSG_TRUE);
    EXPECT_EQ(ZHandleRefCount(h), 3);
    ASSERT_EQ(F_set_d(x.get(), 1.0, 2), Z_MSG_TRUE);  // to mixed: references move, none taken
    EXPECT_EQ(ZHandleRefCount(h), 3);
    Tuple copy;
    ASSERT_EQ(ZctCopyElem(kNoProc, copy.get(), x.get(), Z_ALLOC_TUPLE), Z_MSG_TRUE);
    EXPECT_EQ(ZHandleRefCount(h), 5);
    ASSERT_EQ(ZctRemove(kNoProc, copy.get(), 0, 1), Z_MSG_TRUE);
    EXPECT_EQ(ZHandleRefCount(h), 4);
    ASSERT_EQ(F_set_i(x.get(), 0, 0), Z_MSG_TRUE);  // overwriting releases
    EXPECT_EQ(ZHandleRefCount(h), 3);
    ASSERT_EQ(F_destroy_tuple(copy.get()), Z_MSG_TRUE);
    EXPECT_EQ(ZHandleRefCount(h), 2);
  }
  EXPECT_EQ(ZHandleRefCount(h), 1);
  EXPECT_EQ(destroyed, 0);
  ZHandleClear(kNoProc, h);
  EXPECT_EQ(destroyed, 1);
}

// Every operation, failing at each of its allocations in turn, either
// succeeds or leaves the tuple exactly as it was.
TEST(TupleStorage, AllocationFailureLeavesTupleUnchanged) {
  char* strs[] = {const_cast<char*>("p"), const_cast<char*>("q"), const_cast<char*>("r")};
  auto strings = [&](Zctuple* t) { ZctCopyElemS(kNoProc, t, strs, 3, Z_ALLOC_TUPLE); };
  auto ints = [](Zctuple* t) { ZctCopyElemL(kNoProc, t, ztest::Iota(2).data(), 2, Z_ALLOC_TUPLE); };
  auto one = [](Zctuple* t) { F_init_s(t, "one"); };
  Zctuple idx, vals;
  std::memset(&idx, 0, sizeof idx);
  std::memset(&vals, 0, sizeof vals);
  idx.elem = &idx;
  vals.elem = &vals;
  const Zlong at[] = {0, 5};
  ZctCopyElemL(kNoProc, &idx, at, 2, Z_ALLOC_TUPLE);
  F_init_s(&vals, "v");
  struct Case {
    const char* what;
    std::function<void(Zctuple*)> fill;
    std::function<Zerror(Zctuple*)> op;
  };
  const Case cases[] = {
      {"append string", strings, [](Zctuple* t) { return F_set_s(t, "s", 3); }},
      {"replace string", strings, [](Zctuple* t) { return F_set_s(t, "s", 1); }},
      {"real into ints", ints, [](Zctuple* t) { return F_set_d(t, 0.5, 0); }},
      {"grow inline", one, [](Zctuple* t) { return F_set_s(t, "two", 1); }},
      {"replace inline", one, [](Zctuple* t) { return F_init_s(t, "uno"); }},
      {"copy strings", ints, [&](Zctuple* t) { return ZctCopyElemS(kNoProc, t, strs, 3, Z_ALLOC_TUPLE); }},
      {"insert strings", strings,
       [&](Zctuple* t) { return ZctInsertRangeS(kNoProc, t, strs, 3, 1, Z_ALLOC_TUPLE); }},
      {"insert strings in place", [&](Zctuple* t) { strings(t); ZctReallocElem(kNoProc, t, 8, 4, 4); },
       [&](Zctuple* t) { return ZctInsertRangeS(kNoProc, t, strs, 3, 1, Z_ALLOC_TUPLE); }},
      {"resize", ints, [](Zctuple* t) { return ZctResizeElem(kNoProc, t, 6, Z_ALLOC_TUPLE); }},
      {"create", strings, [](Zctuple* t) { return ZctCreateElem(kNoProc, t, 5, Z_ALLOC_TUPLE, 2); }},
      {"convert", strings, [](Zctuple* t) { return ZctConvert2Mixed(kNoProc, t, Z_ALLOC_TUPLE); }},
      {"replace at indices", strings, [&](Zctuple* t) { return ZReplaceElements(kNoProc, t, &idx, &vals); }},
  };
  for (const Case& c : cases) {
    bool failed_once = false;
    for (int skip = 0; skip < 8; ++skip) {
      Tuple x;
      c.fill(x.get());
      const std::string before = Dump(x.get());
      Zctuple raw = x.t;
      ZMemFailAllocationsAfter(skip, 1);
      Zerror err = c.op(x.get());
      ZMemFailNextAllocations(0);
      if (err == Z_MSG_TRUE) continue;
      failed_once = true;
      EXPECT_EQ(err, Z_ERR_NO_MEMORY) << c.what << " skip " << skip;
      EXPECT_EQ(Dump(x.get()), before) << c.what << " skip " << skip;
      EXPECT_EQ(std::memcmp(&raw, &x.t, sizeof raw), 0) << c.what << " skip " << skip;
    }
    EXPECT_TRUE(failed_once) << c.what;
  }
  F_destroy_tuple(&idx);
  F_destroy_tuple(&vals);
}

}  // namespace
