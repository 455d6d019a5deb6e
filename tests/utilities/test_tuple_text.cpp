// Tuples as display text and back: the literal form, element texts, typed
// and untyped element parsing, nested lists and round trips.
#include "utilities/ZenTuple.h"

#include "utilities/text/ZenNumber.h"

#include <zarvik/zhandle.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

const Zhandle_type kTestKind = {"test_kind", nullptr};

ZenTuple Parse(const char* text) {
  ZenTuple t;
  t.ParseText(text);
  return t;
}

std::string Text(const ZenTuple& t) { return t.ToString(); }

std::string Types(const ZenTuple& t) {
  std::string out;
  for (Zlong i = 0; i < t.length; ++i) out += std::to_string(t.ElemType(i)) + " ";
  return out;
}

TEST(TupleParseText, LiteralForms) {
  struct Case {
    const char* text;
    const char* shown;
    const char* types;
  } cases[] = {
      {"[1,2.5,'a b']", "[1,2.5,'a b']", "1 2 4 "},
      {"'x'", "['x']", "4 "},
      {"42", "[42]", "1 "},
      {"[]", "[]", ""},
      {"[ 1 , 'p' ]", "[1,'p']", "1 4 "},
      {"[1,2", "['[1,2']", "4 "},
      {"x", "['x']", "4 "},
      {"", "[*]", "0 "},
      {"['a,b','c']", "['a,b','c']", "4 4 "},
  };
  for (const Case& c : cases) {
    ZenTuple t = Parse(c.text);
    EXPECT_EQ(Text(t), c.shown) << c.text;
    EXPECT_EQ(Types(t), c.types) << c.text;
  }
  EXPECT_EQ(Parse("[1,2]").type, Z_TYPE_INT) << "a list of one type is a uniform tuple";
  EXPECT_EQ(Parse("['a','b']").type, Z_TYPE_STRING);
  EXPECT_EQ(Parse("[[1],[2.5]]").type, Z_TYPE_MIXED);
  ZenTuple t = Parse("[1,2]");
  t.ParseText(nullptr);
  EXPECT_EQ(t.length, 0);
}

TEST(TupleParseText, NestedListsKeepTheirPlace) {
  EXPECT_EQ(Text(Parse("[[1,2],3]")), "[1,2,3]");
  EXPECT_EQ(Text(Parse("[1,[2,3],4]")), "[1,2,3,4]");
  EXPECT_EQ(Text(Parse("[[],3]")), "[3]");
  EXPECT_EQ(Text(Parse("[0,[],[]]")), "[0]");
  EXPECT_EQ(Text(Parse("[[5]]")), "[5]");
}

TEST(TupleSetFromText, TypedConversions) {
  struct Case {
    const char* text;
    const char* type;
    const char* shown;
  } cases[] = {
      {"3000000000", "integer", "[2147483647]"},
      {"-3000000000", "integer", "[-2147483648]"},
      {"  12abc", "integer", "[12]"},
      {"x", "integer", "[0]"},
      {"2.5xyz", "real", "[2.5]"},
      {"1e3", "double", "[1000]"},
      {"12", "string", "['12']"},
      {"'a\\tb'", "string", "['a\tb']"},
      {"'h'", "handle", "['h']"},
      {"12", "no_such_type", "[12]"},
      {"12", "", "[12]"},
  };
  for (const Case& c : cases) {
    ZenTuple t(1, Zlong{0});
    t.SetFromText(0, c.text, c.type);
    EXPECT_EQ(Text(t), c.shown) << c.text << " as " << c.type;
  }
}

TEST(TupleSetFromText, UntypedNumbersListsAndStrings) {
  struct Case {
    const char* text;
    const char* shown;
    int type;
  } cases[] = {
      {"12", "[12]", Z_TYPE_INT},
      {"3000000000", "[3000000000]", Z_TYPE_INT},
      {"99999999999999999999", "[9223372036854775807]", Z_TYPE_INT},
      {"-99999999999999999999", "[-9223372036854775808]", Z_TYPE_INT},
      {"1e3", "[1000]", Z_TYPE_REAL},
      {"-0.25", "[-0.25]", Z_TYPE_REAL},
      {"12x", "['12x']", Z_TYPE_STRING},
      {"12 ", "['12 ']", Z_TYPE_STRING},
      {"'it\\'s'", "['it\\'s']", Z_TYPE_STRING},
  };
  for (const Case& c : cases) {
    ZenTuple t(1, Zlong{0});
    t.SetFromText(0, c.text);
    EXPECT_EQ(Text(t), c.shown) << c.text;
    EXPECT_EQ(t.ElemType(0), c.type) << c.text;
  }
  ZenTuple t(1, Zlong{0});
  t.SetFromText(0, "");
  EXPECT_EQ(t.ElemType(0), Z_TYPE_UNDEF);
}

TEST(TupleSetFromText, ListTextReplacesTheElement) {
  ZenTuple t = Parse("[1,2,3]");
  t.SetFromText(1, "[]");
  EXPECT_EQ(Text(t), "[1,3]");
  t = Parse("[1,2,3]");
  t.SetFromText(1, "[7,8]");
  EXPECT_EQ(Text(t), "[1,7,8,3]");
  t.SetFromText(0, "['s']");
  EXPECT_EQ(Text(t), "['s',7,8,3]");
}

TEST(TupleToString, ElisionAndSeparators) {
  ZenTuple five = Parse("[1,2,3,4,5]");
  std::string out;
  five.ToString(out, 3);
  EXPECT_EQ(out, "[1,2,3,...]");
  five.ToString(out, 0);
  EXPECT_EQ(out, "[1,2,3,4,5]");
  five.ToString(out, 5);
  EXPECT_EQ(out, "[1,2,3,4,5]");
  five.ToString(out, 9);
  EXPECT_EQ(out, "[1,2,3,4,5]");
  five.ToString(out, 2, 1, nullptr, nullptr, nullptr);
  EXPECT_EQ(out, "12...");
  five.ToString(out, 0, 1, "<", "; ", ">");
  EXPECT_EQ(out, "<1; 2; 3; 4; 5>");
  ZenTuple().ToString(out);
  EXPECT_EQ(out, "[]");
}

TEST(TupleToString, ElementTexts) {
  ZenTuple t = Parse("['it\\'s',2.5,7]");
  t.InsertUndef(3, 1);
  t.SetH(4, nullptr);
  t.SetS(5, "tab\there");
  std::string out;
  t.ElementToString(out, 0);
  EXPECT_EQ(out, "'it\\'s'");
  t.ElementToString(out, 0, 1, 0);
  EXPECT_EQ(out, "it's");
  t.ElementToString(out, 0, 1, '\'', false, 2);
  EXPECT_EQ(out, "'it'");
  t.ElementToString(out, 3);
  EXPECT_EQ(out, "*");
  t.ElementToString(out, 4);
  EXPECT_EQ(out, "ZNULL");
  t.ElementToString(out, 5, 3);
  EXPECT_EQ(out, "'tab\\there'");
  t.ElementToString(out, 2, 4);
  EXPECT_EQ(out, "7");
  ZenTuple reals = Parse("[2.0,0.1234567]");
  reals.ElementToString(out, 0, ZenTuple::TextRealAsReal);
  EXPECT_EQ(out, "2.0");
  reals.ElementToString(out, 1, 0);
  EXPECT_EQ(out, "0.123457");
  reals.ElementToString(out, 0, ZenTuple::TextRealDefault);
  EXPECT_EQ(out, "2");
  ZenTuple utf8("\xC3\xA4");
  utf8.ElementToString(out, 0, ZenTuple::TextAsciiOnly);
  EXPECT_EQ(out, "'\\303\\244'");
}

TEST(TupleToString, Handles) {
  Zphandle plain = nullptr;
  ASSERT_EQ(ZHandleCreate(&kTestKind, nullptr, &plain), Z_MSG_TRUE);
  Zphandle dict = nullptr;
  ASSERT_EQ(ZDictCreate(&dict), Z_MSG_TRUE);
  ZenTuple t;
  t.SetH(0, plain);
  t.SetH(1, dict);
  const std::string hex = Hex64ToString(reinterpret_cast<uintptr_t>(plain));
  std::string out;
  t.ElementToString(out, 0);
  EXPECT_EQ(out, "Z" + hex);
  t.ElementToString(out, 0, 1, '\'', true);
  EXPECT_EQ(out, "Z" + hex + " (test_kind)");
  EXPECT_EQ(ZHandleRefCount(plain), 2) << "the type query released its reference";

  t.ElementToString(out, 1);
  EXPECT_EQ(out.front(), '{') << out;
  EXPECT_LE(out.size(), 100u);
  t.ElementToString(out, 1, ZenTuple::TextDictAsHandle | 1, '\'', true);
  EXPECT_EQ(out, "Z" + Hex64ToString(reinterpret_cast<uintptr_t>(dict)) + " (dict)");
  ZHandleClear(nullptr, plain);
  ZHandleClear(nullptr, dict);
}

TEST(TupleText, RoundTrips) {
  const int32_t precision = GetDoubleValuePrecision();
  SetDoubleValuePrecision(17);
  ZenTuple original;
  original.SetI(0, std::numeric_limits<Zlong>::min());
  original.SetD(1, 0.1);
  original.SetS(2, "quote ' back \\ tab \t nl \n comma , bracket ]");
  original.SetD(3, -1e-300);
  original.SetS(4, "");
  original.SetD(5, 3.0);
  original.SetS(6, "\xC3\xA4");
  original.SetI(7, 42);
  std::string text;
  original.ToString(text, 0, ZenTuple::TextUtf8 | ZenTuple::TextEscapes | ZenTuple::TextRealAsReal);
  ZenTuple back = Parse(text.c_str());
  SetDoubleValuePrecision(precision);
  EXPECT_TRUE(back == original) << text << " -> " << Text(back);
}

TEST(TupleText, RealsUseCConventionsInAnyLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  ZenTuple t = Parse("[2.5,1e-3]");
  EXPECT_EQ(Text(t), "[2.5,0.001]");
  EXPECT_EQ(Types(t), "2 2 ");
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!switched)
    std::printf("note: no comma-decimal locale installed; checked in the C locale only\n");
}

} // namespace
