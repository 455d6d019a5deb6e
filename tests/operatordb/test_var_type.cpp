// Value types: matching, compatibility, element types, names, kind check.
#include "utilities/ZbTranslate.h"
#include "utilities/values/ZenVarType.h"

#include <gtest/gtest.h>

using T = ZenVarType;

TEST(VarType, Matches) {
  struct {
    T value, requested;
    bool fits;
  } cases[] = {
      {{2, 0}, {1, 0}, true},     {{1, 0}, {3, 0}, true},
      {{2, 0}, {3, 0}, false},    {{0, -1}, {0, -1}, true},
      {{0, -1}, {2, 0}, false},   {{4, 2}, {0, -1}, true},
      {{2, 3}, {2, -97}, true},   {{2, 0}, {2, -97}, false},
      {{2, -97}, {2, -97}, true}, {{2, -97}, {2, -1}, true},
      {{2, -97}, {2, 2}, false},  {{4, 0}, {1, 0}, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.value.Matches(c.requested), c.fits)
        << c.value.kind << "," << c.value.dimension << " -> "
        << c.requested.kind << "," << c.requested.dimension;
}

TEST(VarType, CompatibleAndElementType) {
  EXPECT_TRUE(T(2, 0).IsCompatible(T(0, -1)));
  EXPECT_TRUE(T(2, -97).IsCompatible(T(2, 1)));
  EXPECT_FALSE(T(2, -97).IsCompatible(T(2, 0)));
  EXPECT_FALSE(T(-1, 0).IsCompatible(T(-1, 0)));
  EXPECT_FALSE(T(0, -1).IsCompatible(T(-1, -1)));
  EXPECT_EQ(T(4, 2).ElementType(), T(4, 1));
  EXPECT_EQ(T(2, -97).ElementType(), T(2, -1));
  EXPECT_EQ(T(2, 0).ElementType(), T(2, 0));
  EXPECT_EQ(T().kind, 0);
  EXPECT_EQ(T().dimension, -1);
}

TEST(VarType, NamesAndDescriptions) {
  EXPECT_STREQ(T(2, -1).GetName(), "tuple vector");
  EXPECT_STREQ(T(7, 0).GetName(), "undefined");
  EXPECT_STREQ(T(4, 0).GetName(), "iconic");
  EXPECT_STREQ(T(-1, 3).GetName(), "conflicting");
  EXPECT_EQ(T(4, 2).GetDescription(), "Iconic vector variable with dimension %n");
  EXPECT_EQ(T(3, 0).GetDescription(), "Control variable (handle)");

  auto translator = [](const char *text, const char *, int n,
                       const char *) -> std::string {
    std::string s = text;
    size_t at = s.find("%n");
    if (at != std::string::npos && n >= 0)
      s.replace(at, 2, std::to_string(n));
    return s;
  };
  ZbTranslatorFunc old = ZbSetTranslator(translator);
  EXPECT_EQ(T(4, 2).GetDescription(), "Iconic vector variable with dimension 2");
  ZbSetTranslator(old);
}

TEST(VarType, CheckKind) {
  struct {
    T expected;
    int kind;
    int result;
  } cases[] = {{{1, 0}, 4, 2460}, {{1, 0}, 0, 2460}, {{1, 0}, 3, 2},
               {{4, 0}, 2, 2461}, {{2, 0}, 3, 2},    {{0, -1}, 4, 2},
               {{-1, -1}, 2, 2460}};
  for (const auto &c : cases)
    EXPECT_EQ(ZenCheckValueKind(c.expected, c.kind), c.result)
        << c.expected.kind << " " << c.kind;
}
