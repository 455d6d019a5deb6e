// Vector values: lazy clones, equality, leaves, element growth.

#include "value_test_util.h"

#include <gtest/gtest.h>

using namespace value_test;

namespace {

using VectorDataObject = ZenValueContainer::VectorDataObject;

TEST(ValueVector, CloneSharesElementsUntilOneIsWritten) {
  ZenValueContainer source = TupleVector({Ints({1}), Ints({2})});
  ZenValueContainer copy(source);
  source.MakeUnique(); // the vector is cloned, the elements are shared
  const auto &a = source.GetVector();
  const auto &b = copy.GetVector();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(&a[0].GetDataObject(), &b[0].GetDataObject());
  EXPECT_EQ(RefCount(a[0]), 2);

  source.GetVectorForWrite()[0].SetTuple(Ints({9}));
  EXPECT_EQ(TupleText(copy.GetVector()[0]), "[1]");
  EXPECT_EQ(TupleText(source.GetVector()[0]), "[9]");
  EXPECT_EQ(&a[1].GetDataObject(), &b[1].GetDataObject());
}

TEST(ValueVector, Equality) {
  EXPECT_TRUE(ZenValueContainer(ZenVarType(2, 1)).IsEqual(ZenValueContainer(ZenVarType(4, 3))));
  ZenValueContainer a = TupleVector({Ints({1}), Ints({2, 3})});
  ZenValueContainer b = TupleVector({Ints({1}), Ints({2, 3})});
  EXPECT_TRUE(a.IsEqual(b));
  b.GetVectorForWrite()[1].assigned = false;
  EXPECT_FALSE(a.IsEqual(b));
  ZenValueContainer undefined = VectorOf(ZenVarType(0, 1), {ZenValueContainer()});
  EXPECT_FALSE(undefined.IsEqual(undefined));
  EXPECT_FALSE(a.IsEqual(IntValue({1, 2, 3})));
}

TEST(ValueVector, AssignElementsSharesAndKeepsType) {
  ZenValueContainer target = TupleVector({Ints({5}), Ints({6}), Ints({7})});
  ZenValueContainer source = TupleVector({Ints({1})});
  auto &mine = const_cast<VectorDataObject &>(
      static_cast<const VectorDataObject &>(target.GetDataObject()));
  auto &theirs = static_cast<const VectorDataObject &>(source.GetDataObject());
  mine.kind = 4;
  EXPECT_EQ(mine.AssignElements(&theirs), &mine);
  ASSERT_EQ(mine.Length(), 1);
  EXPECT_EQ(&mine.elements[0].GetDataObject(), &theirs.elements[0].GetDataObject());
  EXPECT_EQ(mine.kind, 4);
  EXPECT_EQ(mine.AssignElements(nullptr), &mine);
}

TEST(ValueVector, CollectLeavesDepthFirst) {
  struct Case {
    const char *name;
    ZenValueContainer value;
    size_t leaves;
    int64_t count;
  } cases[] = {
      {"flat", TupleVector({Ints({1, 2}), Ints({3})}), 2, 3},
      {"nested",
       VectorOf(ZenVarType(2, 2), {TupleVector({Ints({1})}), TupleVector({Ints({2, 3})})}), 2,
       3},
      {"plain", IntValue({1, 2}), 1, 2},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(c.name);
    ZenLeafList leaves;
    EXPECT_EQ(ZenValueContainer::CollectLeaves(c.value, leaves, true), c.count);
    EXPECT_EQ(leaves.size(), c.leaves);
  }
  ZenValueContainer iconic(ZenVarType(4, 0));
  iconic.SetIconic(MakeContour());
  ZenValueContainer withIconic = VectorOf(ZenVarType(0, 1), {IntValue({1}), iconic});
  ZenLeafList leaves;
  EXPECT_EQ(ZenValueContainer::CollectLeaves(withIconic, leaves, false), 2);
  EXPECT_EQ(&leaves.back().GetDataObject(), &iconic.GetDataObject());
}

TEST(ValueVector, EnsureVectorLengthGrowsWithElementType) {
  ZenValueContainer tuples = TupleVector({Ints({1})});
  ZenValueContainer snapshot(tuples);
  tuples.EnsureVectorLength(3);
  ASSERT_EQ(tuples.GetVector().size(), 3u);
  EXPECT_EQ(tuples.GetVector()[2].GetTypeDescr(), ZenVarType(2, 0));
  EXPECT_EQ(TupleText(tuples.GetVector()[2]), "[]");
  EXPECT_EQ(snapshot.GetVector().size(), 1u);
  tuples.EnsureVectorLength(0);
  EXPECT_EQ(tuples.GetVector().size(), 3u);

  ZenValueContainer iconic(ZenVarType(4, 2));
  iconic.EnsureVectorLength(1);
  EXPECT_EQ(iconic.GetVector()[0].GetTypeDescr(), ZenVarType(4, 1));

  ZenValueContainer plain = IntValue({1});
  EXPECT_EQ(CodeOf([&] { plain.EnsureVectorLength(1); }), 21900);
  EXPECT_EQ(TupleText(plain), "[1]");
  ZenValueContainer open(ZenVarType(2, -97));
  EXPECT_EQ(CodeOf([&] { open.EnsureVectorLength(1); }), 21900);
}

} // namespace
