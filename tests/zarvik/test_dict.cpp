#include "dict_internal.h"
#include "tuple_test_util.h"

#include <string>

using zarvik::Dict;
using zarvik::DictKey;
using ztest::Dump;
using ztest::Tuple;

namespace {

Dict* NewDict(Zphandle* h) {
  EXPECT_EQ(ZDictCreate(h), Z_MSG_TRUE);
  EXPECT_STREQ(ZHandleType(*h)->name, "dict");
  return zarvik::FromZdict(ZHandleToDict(*h));
}

std::string Text(Dict* d, int64_t limit = 100, int precision = 0, const char* const* reserved = nullptr) {
  Zdict_string_options options{2, 0, reserved, precision, 0};
  char buffer[256];
  std::memset(buffer, 'Z', sizeof buffer);
  int64_t n = ZDictToString(zarvik::ToZdict(d), buffer, limit, 0, &options);
  EXPECT_EQ(buffer[n], '\0');
  return std::string(buffer, static_cast<size_t>(n));
}

TEST(Dict, SetGetRemoveInKeyOrder) {
  Zphandle h = nullptr;
  Dict* d = NewDict(&h);
  ASSERT_NE(d, nullptr);
  Tuple v;
  F_init_i(v.get(), 5);
  ASSERT_EQ(d->SetTuple(DictKey::Str("b"), v.t), Z_MSG_TRUE);
  F_set_s(v.get(), "x", 1);
  ASSERT_EQ(d->SetTuple(DictKey::Int(3), v.t), Z_MSG_TRUE);
  ASSERT_EQ(d->SetTuple(DictKey::Str("a"), v.t), Z_MSG_TRUE);
  F_set_s(v.get(), "changed", 1);  // the dictionary holds its own copies

  Tuple out;
  ASSERT_EQ(d->GetTuple(DictKey::Int(3), out.get()), Z_MSG_TRUE);
  EXPECT_EQ(Dump(out.get()), "i5 s'x'");
  EXPECT_EQ(d->GetTuple(DictKey::Str("3"), out.get()), Z_ERR_NOT_FOUND);
  EXPECT_EQ(Dump(out.get()), "i5 s'x'");

  ASSERT_EQ(d->SetTuple(DictKey::Str("b"), v.t), Z_MSG_TRUE);  // overwrite keeps the place
  std::vector<DictKey> keys = d->Keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], DictKey::Str("b"));
  EXPECT_EQ(keys[1], DictKey::Int(3));
  EXPECT_EQ(keys[2], DictKey::Str("a"));
  EXPECT_TRUE(d->Remove(DictKey::Int(3)));
  EXPECT_FALSE(d->Remove(DictKey::Int(3)));
  EXPECT_EQ(d->Size(), 2u);
  EXPECT_EQ(d->KindOf(DictKey::Str("a")), Dict::Kind::kTuple);
  ZHandleClear(nullptr, h);
}

TEST(Dict, CopyIsDeepAndHandlesKeepTheirReferences) {
  int destroyed = 0;
  Zphandle counted = ztest::NewCounted(&destroyed);
  Zphandle h = nullptr;
  Dict* d = NewDict(&h);
  Tuple v;
  F_set_h(v.get(), counted, 0);
  F_set_s(v.get(), "s", 1);
  ASSERT_EQ(d->SetTuple(DictKey::Str("h"), v.t), Z_MSG_TRUE);
  F_destroy_tuple(v.get());
  EXPECT_EQ(ZHandleRefCount(counted), 2);

  std::unique_ptr<Dict> copy;
  ASSERT_EQ(d->Copy(&copy), Z_MSG_TRUE);
  EXPECT_EQ(ZHandleRefCount(counted), 3);
  F_init_i(v.get(), 1);
  d->SetTuple(DictKey::Str("h"), v.t);  // the original changes, the copy does not
  EXPECT_EQ(ZHandleRefCount(counted), 2);
  Tuple out;
  ASSERT_EQ(copy->GetTuple(DictKey::Str("h"), out.get()), Z_MSG_TRUE);
  EXPECT_EQ(Dump(out.get()), "h s's'");
  F_destroy_tuple(out.get());

  // The copy as a handle of its own; clearing it releases its values.
  Zphandle copy_handle = nullptr;
  ASSERT_EQ(zarvik::WrapDict(std::move(copy), &copy_handle), Z_MSG_TRUE);
  EXPECT_NE(ZHandleToDict(copy_handle), nullptr);
  ZHandleClear(nullptr, copy_handle);
  EXPECT_EQ(ZHandleRefCount(counted), 1);
  ZHandleClear(nullptr, h);
  ZHandleClear(nullptr, counted);
  EXPECT_EQ(destroyed, 1);
}

int g_copies = 0;
int g_releases = 0;
Zkey CopyHook(Zkey key) {
  ++g_copies;
  return key + 1000;
}
void ReleaseHook(Zkey) { ++g_releases; }

TEST(Dict, ObjectKeysGoThroughTheHooks) {
  // The object store installs its own hooks; put them back afterwards.
  Zkey (*saved_copy)(Zkey) = nullptr;
  void (*saved_release)(Zkey) = nullptr;
  ZGetObjectKeyHooks(&saved_copy, &saved_release);
  ZSetObjectKeyHooks(CopyHook, ReleaseHook);
  g_copies = g_releases = 0;
  {
    Dict d;
    ASSERT_EQ(d.SetObject(DictKey::Str("img"), 7), Z_MSG_TRUE);
    Zkey stored = 0;
    ASSERT_TRUE(d.GetObject(DictKey::Str("img"), &stored));
    EXPECT_EQ(stored, 1007);
    Tuple out;
    EXPECT_EQ(d.GetTuple(DictKey::Str("img"), out.get()), Z_ERR_NOT_FOUND);
    std::unique_ptr<Dict> copy;
    ASSERT_EQ(d.Copy(&copy), Z_MSG_TRUE);
    EXPECT_EQ(g_copies, 2);
    Tuple v;
    F_init_i(v.get(), 1);
    d.SetTuple(DictKey::Str("img"), v.t);  // replacing the object releases it
    EXPECT_EQ(g_releases, 1);
  }
  EXPECT_EQ(g_releases, 2);
  ZSetObjectKeyHooks(saved_copy, saved_release);
}

TEST(Dict, TextForm) {
  Zphandle h = nullptr;
  Dict* d = NewDict(&h);
  Tuple v;
  F_init_i(v.get(), 5);
  d->SetTuple(DictKey::Str("Key1"), v.t);
  F_init_s(v.get(), "abc");
  d->SetTuple(DictKey::Str("name"), v.t);
  F_init_i(v.get(), 1);
  F_set_d(v.get(), 2.5, 1);
  d->SetTuple(DictKey::Int(3), v.t);
  const char* const reserved[] = {"name", nullptr};
  EXPECT_EQ(Text(d, 100, 0, reserved), "{Key1: 5, 'name': 'abc', 3: [1, 2.5]}");
  EXPECT_EQ(Text(d), "{Key1: 5, name: 'abc', 3: [1, 2.5]}");

  Zdict dict = ZHandleToDict(h);
  Tuple w;
  F_init_d(w.get(), 1.0 / 3.0);
  F_set_s(w.get(), "it's", 1);
  F_set_h(w.get(), h, 2);  // the dictionary inside itself shows as its kind
  ZctSetUndef(nullptr, w.get(), 3, Z_ALLOC_TUPLE);
  Dict other;
  other.SetTuple(DictKey::Str("my key"), w.t);
  F_destroy_tuple(w.get());
  other.SetTuple(DictKey::Str("e"), w.t);
  other.SetObject(DictKey::Int(-1), 9);
  EXPECT_EQ(Text(&other, 100, 3), "{'my key': [0.333, 'it\\'s', <dict>, *], e: [], -1: <object>}");
  F_init_d(w.get(), 2.0);
  other.SetTuple(DictKey::Str("e"), w.t);
  EXPECT_EQ(Text(&other, 100, 3), "{'my key': [0.333, 'it\\'s', <dict>, *], e: 2.0, -1: <object>}");
  EXPECT_EQ(Text(&other, 12), "{'my key'...");
  EXPECT_EQ(Text(&other, 2), "{'");
  EXPECT_EQ(Text(&other, 0), "");
  EXPECT_EQ(ZDictToString(dict, nullptr, 10, 0, nullptr), 0);
  EXPECT_EQ(ZHandleToDict(nullptr), nullptr);
  int destroyed = 0;
  Zphandle counted = ztest::NewCounted(&destroyed);
  EXPECT_EQ(ZHandleToDict(counted), nullptr);
  ZHandleClear(nullptr, counted);
  other.Remove(DictKey::Str("my key"));  // drops the reference to h
  ZHandleClear(nullptr, h);
}

}  // namespace
