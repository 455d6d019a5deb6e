// Dictionary operators and their tuple-mode wrappers.
#include "ops_test_support.h"

#include "dict_internal.h"

#include <zarvik/zdict_ops.h>

using namespace zt;

namespace {

class DictOps : public ::testing::Test {
 protected:
  void SetUp() override {
    dict_ = std::move(Ok("create_dict", {}, {}).ctrl[0]);
  }
  void Set(const Tuple& key, const Tuple& value) { Ok("set_dict_tuple", {}, {&dict_, &key, &value}); }
  Result Get(const Tuple& key) { return Call("get_dict_tuple", {}, {&dict_, &key}); }
  Tuple dict_;
};

TEST_F(DictOps, StoredTuplesComeBackUnchanged) {
  struct Case {
    Tuple key;
    Tuple value;
  };
  Tuple mixed{Zlong(1)};
  mixed.Append(2.5);
  mixed.Append(std::string("three"));
  std::vector<Case> cases;
  cases.push_back({Tuple("ints"), Tuple{Zlong(1), Zlong(-2), Zlong(3)}});
  cases.push_back({Tuple{Zlong(7)}, Tuple{0.5}});
  cases.push_back({Tuple("text"), Tuple::Strings({"a", "", "ü"})});
  cases.push_back({Tuple("mixed"), std::move(mixed)});
  cases.push_back({Tuple("empty"), Tuple()});
  for (const Case& c : cases) Set(c.key, c.value);
  for (const Case& c : cases) {
    Result r = Get(c.key);
    ASSERT_EQ(r.err, Z_MSG_TRUE);
    ASSERT_EQ(r.ctrl[0].Length(), c.value.Length());
    for (Zlong i = 0; i < c.value.Length(); ++i) {
      EXPECT_EQ(r.ctrl[0].Type(i), c.value.Type(i));
      if (c.value.Type(i) == Z_TYPE_STRING)
        EXPECT_EQ(r.ctrl[0].S(i), c.value.S(i));
      else
        EXPECT_EQ(r.ctrl[0].D(i), c.value.D(i));
    }
  }
}

TEST_F(DictOps, StoredValueIsACopy) {
  Tuple key("k"), value{Zlong(1), Zlong(2)};
  Set(key, value);
  value.Append(Zlong(3));
  EXPECT_EQ(Get(key).ctrl[0].Length(), 2);
  Set(key, Tuple("replaced"));
  EXPECT_EQ(Get(key).ctrl[0].S(), "replaced");
}

TEST_F(DictOps, KeysThatCannotBeUsed) {
  Tuple key("k"), real_key{1.5}, two_keys = Tuple::Strings({"a", "b"}), missing("missing");
  Set(key, Tuple{Zlong(1)});
  EXPECT_EQ(Get(missing).err, 1302);
  EXPECT_EQ(Get(real_key).err, 1202);
  EXPECT_EQ(Get(two_keys).err, 1402);
  EXPECT_EQ(Call("get_dict_object", {}, {&dict_, &key}).err, 1302);  // holds a tuple
  Tuple not_a_dict{Zlong(5)};
  EXPECT_EQ(Call("get_dict_tuple", {}, {&not_a_dict, &key}).err, 1201);
  Key image = ImageFromMat(cv::Mat(2, 2, CV_8UC1));
  Result item = Ok("serialize_object", {image.get()}, {});
  EXPECT_EQ(Call("get_dict_tuple", {}, {&item.ctrl[0], &key}).err, Z_ERR_WRONG_HANDLE_TYPE);
}

TEST_F(DictOps, ObjectsAreStoredByReference) {
  Key image = ImageFromMat(cv::Mat(3, 4, CV_8UC1, cv::Scalar(9)));
  Tuple key("img");
  Ok("set_dict_object", {image.get()}, {&dict_, &key});
  image = Key();  // the dictionary keeps the object alive
  Result got = Ok("get_dict_object", {}, {&dict_, &key});
  EXPECT_EQ(ChannelToMat(got.obj[0].get()).at<uint8_t>(2, 3), 9);
  EXPECT_EQ(Get(key).err, 1302);  // holds an object
}

TEST_F(DictOps, ParametersDescribeTheKeys) {
  Set(Tuple("b"), Tuple{Zlong(1)});
  Set(Tuple{Zlong(4)}, Tuple{Zlong(1)});
  Key image = ImageFromMat(cv::Mat(1, 1, CV_8UC1));
  Tuple obj_key("a");
  Ok("set_dict_object", {image.get()}, {&dict_, &obj_key});

  Tuple keys("keys"), none;
  Result all = Ok("get_dict_param", {}, {&dict_, &keys, &none});
  ASSERT_EQ(all.ctrl[0].Length(), 3);
  EXPECT_EQ(all.ctrl[0].S(0), "b");  // order of first insertion
  EXPECT_EQ(all.ctrl[0].I(1), 4);
  EXPECT_EQ(all.ctrl[0].S(2), "a");

  Tuple asked = Tuple::Strings({"b", "a", "zz"});
  Tuple exists("key_exists"), type("key_data_type"), is_tuple("_key_is_tuple_elem");
  EXPECT_EQ(Ok("get_dict_param", {}, {&dict_, &exists, &asked}).ctrl[0].Reals(), (std::vector<double>{1, 1, 0}));
  EXPECT_EQ(Ok("get_dict_param", {}, {&dict_, &type, &asked}).ctrl[0].Strings(),
            (std::vector<std::string>{"tuple", "object", "none"}));
  EXPECT_EQ(Ok("get_dict_param", {}, {&dict_, &is_tuple, &asked}).ctrl[0].Reals(), (std::vector<double>{1, 0, 0}));
  Tuple bogus("bogus");
  EXPECT_EQ(Call("get_dict_param", {}, {&dict_, &bogus, &asked}).err, 1302);
}

TEST_F(DictOps, RemoveAndCopy) {
  Tuple a("a"), b("b");
  Set(a, Tuple{Zlong(1)});
  Set(b, Tuple{Zlong(2)});
  Tuple none;
  Result copy = Ok("copy_dict", {}, {&dict_, &none, &none});
  Tuple both = Tuple::Strings({"a", "nothing"});
  Ok("remove_dict_key", {}, {&dict_, &both});
  EXPECT_EQ(Get(a).err, 1302);
  EXPECT_EQ(Ok("get_dict_tuple", {}, {&copy.ctrl[0], &a}).ctrl[0].I(), 1);  // the copy is independent
  Ok("set_dict_tuple", {}, {&copy.ctrl[0], &b, &a});
  EXPECT_EQ(Get(b).ctrl[0].I(), 2);
}

TEST_F(DictOps, SetTupleAtReplacesAndGrows) {
  Tuple key("k");
  Set(key, Tuple{Zlong(10), Zlong(20), Zlong(30)});
  Tuple idx{Zlong(0), Zlong(2)}, val{Zlong(-1)};
  Ok("set_dict_tuple_at", {}, {&dict_, &key, &idx, &val});
  EXPECT_EQ(Get(key).ctrl[0].Reals(), (std::vector<double>{-1, 20, -1}));
  Tuple beyond{Zlong(4)}, text("x");
  Ok("set_dict_tuple_at", {}, {&dict_, &key, &beyond, &text});
  Result grown = Get(key);
  EXPECT_EQ(grown.ctrl[0].Length(), 5);
  EXPECT_EQ(grown.ctrl[0].S(4), "x");
  Tuple negative{Zlong(-1)}, missing("missing"), two_vals{Zlong(1), Zlong(2), Zlong(3)};
  EXPECT_EQ(Call("set_dict_tuple_at", {}, {&dict_, &key, &negative, &val}).err, 1303);
  EXPECT_EQ(Call("set_dict_tuple_at", {}, {&dict_, &missing, &idx, &val}).err, 1302);
  EXPECT_EQ(Call("set_dict_tuple_at", {}, {&dict_, &key, &idx, &two_vals}).err, 1404);
}

TEST_F(DictOps, TestEqualDictItem) {
  Result other = Ok("create_dict", {}, {});
  Tuple a("a"), b("b"), c("c");
  Set(a, Tuple{Zlong(5), Zlong(6)});
  Set(b, Tuple{5.0, 6.0});
  Set(c, Tuple{Zlong(5)});
  Tuple five{Zlong(5)};
  Ok("set_dict_tuple", {}, {&other.ctrl[0], &a, &five});
  Tuple same = Tuple::Handle(dict_.H()), pair = Tuple::Handle(dict_.H());
  F_set_h(pair.get(), other.ctrl[0].H(), 1);
  EXPECT_EQ(Ok("test_equal_dict_item", {}, {&same, &a, &b}).ctrl[0].I(), 1);  // numbers by value
  EXPECT_EQ(Ok("test_equal_dict_item", {}, {&same, &a, &c}).ctrl[0].I(), 0);
  EXPECT_EQ(Ok("test_equal_dict_item", {}, {&pair, &c, &a}).ctrl[0].I(), 1);
  Tuple missing("zz");
  EXPECT_EQ(Call("test_equal_dict_item", {}, {&same, &a, &missing}).err, 1303);
}

TEST(DictTupleMode, WrappersWriteOutputsOnlyOnSuccess) {
  Tuple dict;
  ASSERT_EQ(T_create_dict(dict.get()), Z_MSG_TRUE);
  Tuple key("k"), value{Zlong(42)};
  ASSERT_EQ(T_set_dict_tuple(*dict.get(), *key.get(), *value.get()), Z_MSG_TRUE);
  Tuple out("old");
  ASSERT_EQ(T_get_dict_tuple(*dict.get(), *key.get(), out.get()), Z_MSG_TRUE);
  EXPECT_EQ(out.I(), 42);
  Tuple missing("missing"), kept("kept");
  EXPECT_EQ(T_get_dict_tuple(*dict.get(), *missing.get(), kept.get()), 1302);
  EXPECT_EQ(kept.S(), "kept");
  Tuple idx{Zlong(1)};
  ASSERT_EQ(T_set_dict_tuple_at(*dict.get(), *key.get(), *idx.get(), *value.get()), Z_MSG_TRUE);
  Tuple keys("keys"), none, answer;
  ASSERT_EQ(T_get_dict_param(*dict.get(), *keys.get(), *none.get(), answer.get()), Z_MSG_TRUE);
  EXPECT_EQ(answer.S(), "k");
  Key image = ImageFromMat(cv::Mat(1, 1, CV_8UC1));
  Tuple okey("o");
  ASSERT_EQ(T_set_dict_object(image.get(), *dict.get(), *okey.get()), Z_MSG_TRUE);
  Key got;
  ASSERT_EQ(T_get_dict_object(got.slot(), *dict.get(), *okey.get()), Z_MSG_TRUE);
  EXPECT_NE(got.get(), Z_NO_OBJECT);
  Tuple both = Tuple::Handle(dict.H()), eq;
  ASSERT_EQ(T_test_equal_dict_item(*both.get(), *okey.get(), *okey.get(), eq.get()), Z_MSG_TRUE);
  EXPECT_EQ(eq.I(), 1);
}

}  // namespace
