// The type rules as value containers and their data objects apply them.

#include "value_test_util.h"

#include <gtest/gtest.h>

using namespace value_test;

namespace {

struct FactoryCase {
  ZenVarType requested;
  ZenVarType made;
  bool vector;
};

TEST(ValueTypes, FactoryPicksTheClassForTheType) {
  const FactoryCase cases[] = {
      {{1, 0}, {2, 0}, false},     {{1, 2}, {2, 2}, true},
      {{0, -97}, {0, -97}, true},  {{3, -97}, {3, -97}, true},
      {{0, 0}, {0, -1}, false},    {{5, 0}, {0, -1}, false},
      {{5, 1}, {0, -1}, false},    {{2, -1}, {0, -1}, false},
      {{3, 0}, {3, 0}, false},     {{4, 3}, {4, 3}, true},
  };
  for (const FactoryCase &c : cases) {
    ZenValueContainer value(c.requested);
    SCOPED_TRACE(testing::Message() << c.requested.kind << "," << c.requested.dimension);
    EXPECT_EQ(value.GetTypeDescr(), c.made);
    EXPECT_EQ(dynamic_cast<const ZenValueContainer::VectorDataObject *>(
                  &value.GetDataObject()) != nullptr,
              c.vector);
    EXPECT_TRUE(value.assigned);
  }
}

TEST(ValueTypes, NewIconicValueHoldsAnEmptyObject) {
  ZenValueContainer value(ZenVarType(4, 0));
  EXPECT_EQ(value.GetDataObject().Length(), 0);
  EXPECT_TRUE(value.GetDataObject().IsDefinedAs(ZenVarType(4, 0)));
}

struct MatchCase {
  ZenVarType value;
  ZenVarType requested;
  bool matches;
};

TEST(ValueTypes, DataObjectsMatchByKindAndDimension) {
  const MatchCase cases[] = {
      {{2, 0}, {1, 0}, true},   {{2, 0}, {2, 0}, true},   {{2, 0}, {2, -1}, true},
      {{2, 0}, {0, 0}, true},   {{2, 0}, {0, -1}, true},  {{2, 0}, {3, 0}, false},
      {{2, 0}, {2, 1}, false},  {{2, 0}, {2, -97}, false}, {{3, 0}, {1, 0}, true},
      {{3, 0}, {2, 0}, false},  {{0, -1}, {0, -1}, true}, {{0, -1}, {0, 0}, false},
      {{0, -1}, {1, 0}, false}, {{2, 1}, {1, 1}, true},   {{2, 1}, {2, -97}, true},
      {{2, 1}, {2, -1}, true},  {{2, 1}, {0, -1}, true},  {{2, 1}, {2, 2}, false},
      {{2, 1}, {2, 0}, false},  {{2, 1}, {3, 1}, false},
      // An empty vector without element kind and depth fits every request.
      {{0, -97}, {2, 0}, true}, {{0, -97}, {4, 0}, true}, {{0, -97}, {3, 2}, true},
  };
  for (const MatchCase &c : cases) {
    ZenValueContainer value(c.value);
    SCOPED_TRACE(testing::Message() << "{" << c.value.kind << "," << c.value.dimension
                                    << "} as {" << c.requested.kind << ","
                                    << c.requested.dimension << "}");
    EXPECT_EQ(value.GetDataObject().Matches(c.requested), c.matches);
  }
}

TEST(ValueTypes, EmptyAnyVectorMatchesOnlyByTheBaseRuleOnceFilled) {
  ZenValueContainer value(ZenVarType(0, -97));
  value.GetVectorForWrite().emplace_back();
  EXPECT_FALSE(value.GetDataObject().Matches(ZenVarType(2, 0)));
  EXPECT_TRUE(value.GetDataObject().Matches(ZenVarType(0, -1)));
}

TEST(ValueTypes, CheckKindGivesLibraryStatus) {
  struct Case {
    ZenVarType expected;
    int32_t kind;
    int status;
  } cases[] = {
      {{1, 0}, 4, 2460}, {{1, 0}, 0, 2460}, {{1, 0}, 3, 2},  {{4, 0}, 2, 2461},
      {{2, 0}, 3, 2},    {{0, -1}, 4, 2},   {{-1, -1}, 2, 2460},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ZenValueContainer::CheckKind(c.expected, c.kind), c.status)
        << c.expected.kind << " with " << c.kind;
}

TEST(ValueTypes, PlainRequestNeverKeepsAVector) {
  // The empty {0, -97} vector matches {2, 0} but is no tuple value.
  ZenValueContainer value(ZenVarType(0, -97));
  value.SetTuple(Ints({1}));
  EXPECT_EQ(value.GetTypeDescr(), ZenVarType(2, 0));
  EXPECT_EQ(TupleText(value), "[1]");
}

TEST(ValueTypes, SetTypeRetypesAFittingVectorInPlace) {
  ZenValueContainer value(ZenVarType(0, -97));
  value.SetType(ZenVarType(2, 2));
  EXPECT_EQ(value.GetTypeDescr(), ZenVarType(2, 2));
  value.SetType(ZenVarType(3, 1)); // does not fit: replaced
  EXPECT_EQ(value.GetTypeDescr(), ZenVarType(3, 1));
}

TEST(ValueTypes, EmptySameTypeCopyKeepsTheExactType) {
  ZenValueContainer source(ZenVarType(2, 2));
  source.GetVectorForWrite().emplace_back(TupleVector({Ints({1}), Ints({2})}));
  ZenValueContainer copy(source, true);
  EXPECT_EQ(copy.GetTypeDescr(), ZenVarType(2, 2));
  EXPECT_EQ(copy.GetDataObject().Length(), 0);
  EXPECT_EQ(source.GetDataObject().Length(), 1);
}

} // namespace
