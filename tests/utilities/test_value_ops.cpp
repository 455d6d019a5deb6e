// Compound operations: indexed assignment, handle results and conversions
// between tuples and vectors.

#include "value_test_util.h"

#include "execution/ZenEngineHandleBase.h"

#include <zarvik/zmemory.h>

#include <gtest/gtest.h>

using namespace value_test;

namespace {

using HandleList = ZenEngineHandleRef::HandleList;

HandleList HandlesOf(const ZenValueContainer &c) {
  HandleList list;
  static_cast<const ZenValueContainer::HandleDataObject &>(c.GetDataObject())
      .reference.CollectHandles(list);
  return list;
}

TEST(ValueSetElements, TupleTargets) {
  struct Case {
    ZenTuple target, indices, values;
    const char *result;
  } cases[] = {
      {Ints({1, 2, 3, 4}), Ints({2}), Ints({7}), "[1,2,7,4]"},
      {Ints({1, 2}), Ints({0, -1, 1}), Ints({5, 6, 7}), "[5,7]"},
      {Ints({1, 2}), Ints({1, 0, 1}), Ints({8}), "[8,8]"},
      {Ints({1, 2}), Ints({1, 1}), Ints({5, 6}), "[1,6]"},
      {Ints({1, 2}), Ints({3}), Ints({9}), "[1,2,*,9]"},
      {Ints({1, 2}), Ints({}), Ints({9}), "[1,2]"},
      {Ints({1, 2}), Ints({-1, -5}), Ints({9, 8}), "[1,2]"},
  };
  for (Case &c : cases) {
    ZenValueContainer value(ZenVarType(2, 0));
    value.SetTuple(c.target);
    ZenValueContainer snapshot(value);
    ZenValueContainer values(ZenVarType(2, 0));
    values.SetTuple(c.values);
    value.SetElements(c.indices, values);
    EXPECT_EQ(TupleText(value), c.result) << Lit(c.indices);
    EXPECT_EQ(TupleText(snapshot), Lit(c.target));
  }
}

TEST(ValueSetElements, EmptyTargetStartsWithDefaultElements) {
  ZenValueContainer value(ZenVarType(2, 0));
  value.SetElements(Ints({2}), IntValue({7}));
  const ZenTuple &t = value.GetTuple();
  ASSERT_EQ(t.Length(), 3);
  for (Zlong i = 0; i < 2; ++i) {
    EXPECT_EQ(t.ElemType(i), Z_TYPE_INT);
    EXPECT_EQ(t.GetL(i), l_default);
  }
  EXPECT_EQ(t.GetL(2), 7);
}

TEST(ValueSetElements, OtherKindsBecomeTuples) {
  ZenValueContainer iconic(ZenVarType(4, 0));
  iconic.SetElements(Ints({0}), IntValue({3}));
  EXPECT_EQ(TupleText(iconic), "[3]");
  ZenValueContainer untouched(ZenVarType(4, 0));
  untouched.SetElements(Ints({-1}), IntValue({3}));
  EXPECT_EQ(untouched.GetTypeDescr(), ZenVarType(2, 0));
  EXPECT_EQ(TupleText(untouched), "[]");
}

TEST(ValueSetElements, NonControlLocalValuesAreRefused) {
  ZenValueContainer target = IntValue({1, 2});
  ZenLocalValueContainer iconic(ZenVarType(4, 0));
  EXPECT_EQ(ExtCodeOf([&] { target.SetElements(Ints({0}), iconic); }), 2460);
  EXPECT_EQ(TupleText(target), "[1,2]");
}

TEST(ValueSetElements, RefusedValueKeepsTheOldValue) {
  // Let the library run out of memory at every point of the write in turn:
  // each attempt either completes or leaves the value as it was.
  ZenValueContainer values(ZenVarType(2, 0));
  values.SetTuple(ZenTuple(3, "text"));
  for (ZenVarType start : {ZenVarType(2, 0), ZenVarType(4, 0), ZenVarType(3, 0)}) {
    int failures = 0;
    for (int skip = 0; skip < 40; ++skip) {
      ZenValueContainer target(start);
      if (start.kind != 4)
        target.SetElements(Ints({0, 1}), IntValue({1, 2}));
      std::string before;
      target.ToString(before, ZenValueTextFormat());
      const ZenTuple indices = Ints({2, 0, 4});
      ZMemFailAllocationsAfter(skip, 1000);
      int code = CodeOf([&] { target.SetElements(indices, values); });
      ZMemFailNextAllocations(0);
      std::string after;
      target.ToString(after, ZenValueTextFormat());
      if (code != 0) {
        ++failures;
        EXPECT_EQ(code, 21012);
        EXPECT_EQ(after, before) << "kind " << start.kind << ", skip " << skip;
      } else {
        EXPECT_EQ(after, start.kind == 3 ? "['text', 2, 'text', *, 'text']"
                                         : start.kind == 4 ? "['text', '', 'text', '', 'text']"
                                                           : "['text', 2, 'text', *, 'text']")
            << "kind " << start.kind << ", skip " << skip;
      }
    }
    EXPECT_GT(failures, 0);
  }
}

TEST(ValueSetElements, HandleValueTurnsTupleIntoHandleValue) {
  ZenEngineHandleBase thread(55);
  ZenValueContainer handleValue;
  handleValue.SetHandle(&thread);
  ZenValueContainer target = IntValue({1, 2, 3});
  target.SetElements(Ints({1}), handleValue);
  EXPECT_EQ(target.GetTypeDescr(), ZenVarType(3, 0));
  EXPECT_EQ(TupleText(target), "[1,55,3]");
  EXPECT_EQ(HandlesOf(target), (HandleList{nullptr, &thread, nullptr}));
  // A plain tuple written into a handle value drops the element's handle.
  target.SetElements(Ints({1, 5}), IntValue({0}));
  EXPECT_EQ(TupleText(target), "[1,0,3,*,*,0]");
  EXPECT_EQ(HandlesOf(target)[1], nullptr);
  EXPECT_EQ(thread.GetReferenceCount(), 1); // only handleValue still holds it
}

TEST(ValueHandles, TakeTupleWithHandleRefs) {
  ZenEngineHandleBase thread(66);
  ZenLocalValueContainer input[2];
  input[0].SetTuple(Ints({66}));
  input[1].SetHandle(&thread);
  ZenLocalValueContainerArray array(input, 2);
  ZenValueContainerList inputs;
  array.CollectHandleContainers(inputs);
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0], &input[1]);

  ZenValueContainer plain;
  ZenTuple result = Ints({66, 1});
  EXPECT_FALSE(plain.TakeTupleWithHandleRefs(result, {}));
  EXPECT_EQ(result.Length(), 0);
  EXPECT_EQ(plain.GetTypeDescr(), ZenVarType(2, 0));

  ZenValueContainer value;
  result = Ints({66, 1});
  EXPECT_TRUE(value.TakeTupleWithHandleRefs(result, inputs));
  EXPECT_EQ(value.GetTypeDescr(), ZenVarType(3, 0));
  EXPECT_EQ(HandlesOf(value), (HandleList{&thread, nullptr}));
  result = Ints({2});
  EXPECT_FALSE(value.TakeTupleWithHandleRefs(result, inputs));
  EXPECT_EQ(value.GetTypeDescr(), ZenVarType(2, 0));
}

TEST(ValueConvert, TupleToVectorChunks) {
  struct Case {
    int64_t chunk;
    std::string text;
  } cases[] = {
      {2, "{ [1, 2], [3, 4], [5] }"},
      {5, "{ [1, 2, 3, 4, 5] }"},
      {9, "{ [1, 2, 3, 4, 5] }"},
      {1, "{ [1], [2], [3], [4], [5] }"},
  };
  ZenValueContainer source = IntValue({1, 2, 3, 4, 5});
  for (const Case &c : cases) {
    ZenValueContainer out = IntValue({0});
    source.ConvertToVector(c.chunk, out);
    std::string text;
    EXPECT_EQ(out.ToString(text, ZenValueTextFormat()), c.text);
    EXPECT_EQ(out.GetTypeDescr(), ZenVarType(2, 1));
  }
  ZenValueContainer empty(ZenVarType(2, 0)), out;
  empty.ConvertToVector(3, out);
  EXPECT_EQ(out.GetTypeDescr(), ZenVarType(2, 1));
  EXPECT_EQ(out.GetVector().size(), 0u);
}

TEST(ValueConvert, BadChunkLengthAndNonControlValuesRaise) {
  ZenValueContainer out = TupleVector({Ints({4})});
  // A chunk length below 1 is a wrong parameter value, never a code 0.
  EXPECT_EQ(CodeOf([&] { IntValue({1}).ConvertToVector(0, out); }), 21064);
  // Not a control value: 21900 whatever the target holds.
  ZenValueContainer iconic(ZenVarType(4, 0));
  EXPECT_EQ(CodeOf([&] { iconic.ConvertToVector(1, out); }), 21900);
  ZenValueContainer fresh;
  EXPECT_EQ(CodeOf([&] { iconic.ConvertToVector(1, fresh); }), 21900);
  std::string text;
  EXPECT_EQ(out.ToString(text, ZenValueTextFormat()), "{ [4] }");
}

TEST(ValueConvert, HandlesToVectorKeepTheirEngineHandles) {
  ZenEngineHandleBase thread(20);
  ZenValueContainer handles;
  handles.SetHandleTuple(Ints({10, 20, 30}), HandleList{nullptr, &thread, nullptr});
  ZenValueContainer out;
  handles.ConvertToVector(1, out);
  ASSERT_EQ(out.GetVector().size(), 3u);
  EXPECT_EQ(out.GetTypeDescr(), ZenVarType(3, 1));
  EXPECT_EQ(HandlesOf(out.GetVector()[1]), (HandleList{&thread}));
  EXPECT_EQ(HandlesOf(out.GetVector()[0]), (HandleList{nullptr}));
  EXPECT_EQ(TupleText(out.GetVector()[2]), "[30]");

  handles.ConvertToVector(2, out);
  ASSERT_EQ(out.GetVector().size(), 2u);
  EXPECT_EQ(HandlesOf(out.GetVector()[0]), (HandleList{nullptr, &thread}));
  EXPECT_EQ(TupleText(out.GetVector()[1]), "[30]");
}

TEST(ValueConvert, VectorToTuple) {
  ZenValueContainer depth2 = VectorOf(
      ZenVarType(2, 2), {TupleVector({Ints({1, 2}), Ints({3})}), TupleVector({Ints({}), Ints({4})})});
  ZenValueContainer out;
  depth2.ConvertVectorToTuple(out);
  EXPECT_EQ(TupleText(out), "[1,2,3,4]");

  ZenValueContainer(ZenVarType(2, 1)).ConvertVectorToTuple(out);
  EXPECT_EQ(TupleText(out), "[]");
  IntValue({5}).ConvertVectorToTuple(out);
  EXPECT_EQ(TupleText(out), "[]");
  ZenValueContainer(ZenVarType(4, 1)).ConvertVectorToTuple(out);
  EXPECT_EQ(out.GetTypeDescr(), ZenVarType(2, 0));

  ZenValueContainer iconic(ZenVarType(4, 1));
  iconic.EnsureVectorLength(1);
  out.SetTuple(Ints({8}));
  EXPECT_EQ(ExtCodeOf([&] { iconic.ConvertVectorToTuple(out); }), 2460);
  EXPECT_EQ(TupleText(out), "[8]");
}

TEST(ValueConvert, VectorOfHandlesGivesHandleTuple) {
  ZenEngineHandleBase thread(7);
  ZenValueContainer handle;
  handle.SetHandle(&thread);
  ZenValueContainer vector = VectorOf(ZenVarType(0, 1), {IntValue({1, 2}), handle});
  ZenValueContainer out;
  vector.ConvertVectorToTuple(out);
  EXPECT_EQ(out.GetTypeDescr(), ZenVarType(3, 0));
  EXPECT_EQ(TupleText(out), "[1,2,7]");
  EXPECT_EQ(HandlesOf(out), (HandleList{nullptr, nullptr, &thread}));

  // An empty handle value reads as [-1]; the handles stay aligned with it.
  ZenValueContainer withEmpty =
      VectorOf(ZenVarType(3, 1), {ZenValueContainer(ZenVarType(3, 0)), handle});
  withEmpty.ConvertVectorToTuple(out);
  EXPECT_EQ(TupleText(out), "[-1,7]");
  EXPECT_EQ(HandlesOf(out), (HandleList{nullptr, &thread}));
}

TEST(ValueConvert, RoundTripBetweenTupleAndVector) {
  ZenValueContainer source = IntValue({1, 2, 3, 4, 5, 6, 7});
  ZenValueContainer vector, back;
  source.ConvertToVector(3, vector);
  vector.ConvertVectorToTuple(back);
  EXPECT_TRUE(back.IsEqual(source));
}

} // namespace
