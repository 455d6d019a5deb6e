// The engine tuple: lifecycle, editing with its error codes, comparison,
// negation and the type queries.
#include "utilities/ZenTuple.h"

#include "infra/ZbException.h"
#include "infra/ZenException.h"

#include <zarvik/zerror.h>
#include <zarvik/zhandle.h>
#include <zarvik/zmemory.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

ZenTuple T(const char* text) {
  ZenTuple t;
  t.ParseText(text);
  return t;
}

std::string S(const ZenTuple& t) { return t.ToString(); }

// Runs `f` and returns the code of the ZbException it raises (0: none).
int CodeOf(const std::function<void()>& f, std::string* message = nullptr) {
  try {
    f();
  } catch (const ZbException& e) {
    if (message) *message = e.GetMessage();
    return e.GetCode();
  }
  return 0;
}

struct ZenTupleAllocFailure : ::testing::Test {
  void TearDown() override { ZMemFailNextAllocations(0); }
};

TEST(ZenTupleLayout, IsTheRecord) {
  ZenTuple one(1, Zlong{5});
  EXPECT_EQ(static_cast<void*>(&one), static_cast<void*>(static_cast<Zctuple*>(&one)));
  EXPECT_EQ(one.elem, static_cast<void*>(&one));
}

TEST(ZenTupleLifecycle, MovesAndTransfersRepointInlineElements) {
  ZenTuple a("x");
  ZenTuple b(std::move(a));
  EXPECT_EQ(b.elem, static_cast<void*>(&b));
  EXPECT_EQ(a.length, 0);

  ZenTuple dst(T("[1,2,3]"));
  ZenTuple::Transfer(dst, b, true);
  EXPECT_EQ(S(dst), "['x']");
  EXPECT_EQ(dst.elem, static_cast<void*>(&dst));
  EXPECT_EQ(b.length, 0);

  ZenTuple src(T("[4,5]"));
  ZenTuple::Transfer(dst, src, false);
  EXPECT_EQ(S(dst), "[4,5]");
  EXPECT_EQ(S(src), "[4,5]");
  EXPECT_NE(dst.elem, src.elem);

  Zctuple words = dst.Release();
  EXPECT_EQ(dst.length, 0);
  ZenTuple adopted;
  adopted.Adopt(words);
  EXPECT_EQ(S(adopted), "[4,5]");
  EXPECT_EQ(words.length, 0);
}

TEST_F(ZenTupleAllocFailure, CopyFailureRaises21012) {
  ZenTuple src(T("['a','b']"));
  std::string message;
  ZMemFailNextAllocations(1);
  EXPECT_EQ(CodeOf([&] { ZenTuple copy(src); }, &message), 21012);
  EXPECT_EQ(message, "ZenTuple::CopyTuple( const Ztuple&, Ztuple&) err=" + std::to_string(Z_ERR_NO_MEMORY));
}

TEST_F(ZenTupleAllocFailure, FailedEditsRaiseAndKeepTheValue) {
  struct Case {
    const char* name;
    const char* argument;
    std::function<void(ZenTuple&, const ZenTuple&)> edit;
    const char* message;
  };
  const std::string err = std::to_string(Z_ERR_NO_MEMORY);
  Case cases[] = {
      {"resize", "[]", [](ZenTuple& t, const ZenTuple&) { t.Resize(50); }, "ZenTuple::Resize(Zlong) err="},
      {"insert", "['p','q']", [](ZenTuple& t, const ZenTuple& a) { t.Insert(1, a); },
       "ZenTuple::Insert(Zlong,const ZenTuple&)="},
      {"insert undef", "[]", [](ZenTuple& t, const ZenTuple&) { t.InsertUndef(0, 40); },
       "ZenTuple::InsertUndef(Zlong,size_t)="},
      {"append", "['p','q']", [](ZenTuple& t, const ZenTuple& a) { t.Append(a); },
       "ZenTuple::Append(const ZenTuple&) err="},
      {"replace", "['p','q','r']", [](ZenTuple& t, const ZenTuple& a) { t.ReplaceElement(1, a); },
       "ZenTuple::ReplaceElement(Zlong,const ZenTuple&) err="},
      {"copy keep size", "['p']", [](ZenTuple& t, const ZenTuple& a) { t.CopyKeepSize(a); },
       "ZenTuple::CopyKeepSize(const ZenTuple&,bool,bool) err="},
      {"assign", "['p','q','r','s']", [](ZenTuple& t, const ZenTuple& a) { t = a; },
       "ZenTuple::operator=(const ZenTuple&) err="},
      {"set from text", "[]", [](ZenTuple& t, const ZenTuple&) { t.SetFromText(0, "5"); },
       "ZenTuple::SetFromText(Zlong,const char*,const char*) err="},
  };
  for (Case& c : cases) {
    ZenTuple t(T("['a','b','c']"));
    const ZenTuple argument(T(c.argument));
    std::string message;
    int code = CodeOf(
        [&] {
          ZMemFailNextAllocations(100);
          c.edit(t, argument);
        },
        &message);
    ZMemFailNextAllocations(0);
    EXPECT_EQ(code, 21012) << c.name;
    EXPECT_EQ(message, c.message + err) << c.name;
    EXPECT_EQ(S(t), "['a','b','c']") << c.name;
  }
}

TEST_F(ZenTupleAllocFailure, ReplaceElementUndoesInsertionWhenTheElementCannotBeSet) {
  ZenTuple t(T("[1,2,3]"));
  ZenTuple values(T("['x',5]"));
  ZMemFailAllocationsAfter(1, 100); // the inserted rest succeeds, 'x' fails
  std::string message;
  EXPECT_EQ(CodeOf([&] { t.ReplaceElement(1, values); }, &message), 21012);
  ZMemFailNextAllocations(0);
  EXPECT_EQ(message, "FF_set_cpar err=" + std::to_string(Z_ERR_NO_MEMORY));
  EXPECT_EQ(S(t), "[1,2,3]");
}

TEST(ZenTupleAccess, AtChecksTheRange) {
  ZenTuple t(T("[1,2,3]"));
  std::string message;
  EXPECT_EQ(CodeOf([&] { t.At(-1); }, &message), 20040);
  EXPECT_EQ(message, " idx=-1 size=3");
  EXPECT_EQ(CodeOf([&] { t.ElementAt(3); }), 20040);
  EXPECT_EQ(t.At(2).GetL(), 3);
  t.At(1).TupleElementSetString("s");
  t.At(0).TupleElementSetDouble(0.5);
  EXPECT_EQ(S(t), "[0.5,'s',3]");
  EXPECT_EQ(t[1].GetString(), "s");
  EXPECT_EQ(t[2].ToText(), "3");
}

TEST(ZenTupleEdit, ReplaceElement) {
  struct Case {
    const char* values;
    Zlong index;
    const char* result;
  } cases[] = {
      {"[]", 1, "['a','c']"},
      {"['x']", 1, "['a','x','c']"},
      {"['x','y']", 1, "['a','x','y','c']"},
      {"[]", 2, "['a','b']"},
      {"['x',1]", 2, "['a','b','x',1]"},
      {"[1.5,2.5]", 0, "[1.5,2.5,'b','c']"},
  };
  for (const Case& c : cases) {
    ZenTuple t(T("['a','b','c']"));
    t.ReplaceElement(c.index, T(c.values));
    EXPECT_EQ(S(t), c.result) << c.values << " at " << c.index;
  }
  ZenTuple self(T("[1,2]"));
  self.ReplaceElement(0, self);
  EXPECT_EQ(S(self), "[1,2,2]");
}

TEST(ZenTupleEdit, CopyKeepSize) {
  struct Case {
    const char* source;
    bool takeLonger, takeShorter;
    const char* result;
  } cases[] = {
      {"[7]", false, false, "[7,2,3]"},
      {"[7,8,9,10]", false, false, "[7,8,9]"},
      {"['a','b','c','d']", false, false, "['a','b','c']"},
      {"[7,8,9,10]", true, false, "[7,8,9,10]"},
      {"[7]", false, true, "[7]"},
      {"[7,8,9]", false, false, "[7,8,9]"},
      {"[7,'x',9,10]", false, false, "[7,'x',9]"},
  };
  for (const Case& c : cases) {
    ZenTuple t(T("[1,2,3]"));
    t.CopyKeepSize(T(c.source), c.takeLonger, c.takeShorter);
    EXPECT_EQ(S(t), c.result) << c.source;
  }
}

TEST(ZenTupleEdit, InsertUndefAndAppend) {
  ZenTuple t(T("['a','b']"));
  t.InsertUndef(1, 2);
  ASSERT_EQ(t.length, 4);
  EXPECT_EQ(t.ElemType(1), Z_TYPE_UNDEF);
  EXPECT_EQ(t.ElemType(2), Z_TYPE_UNDEF);
  EXPECT_EQ(S(t), "['a',*,*,'b']");
  t.Append(T("[1]"));
  t.Append(ZenTuple());
  EXPECT_EQ(S(t), "['a',*,*,'b',1]");
  t.Insert(0, T("[0.5]"));
  EXPECT_EQ(S(t), "[0.5,'a',*,*,'b',1]");
}

TEST(ZenTupleCompare, Less) {
  struct Case {
    const char *a, *b;
    bool less;
  } cases[] = {
      {"[1,2]", "[1,2,0]", true},   {"[1,2,0]", "[1,2]", false}, {"[1,3]", "[1,2,0]", false},
      {"['a']", "['b']", true},     {"[]", "[]", false},         {"[1.5]", "[2.5]", true},
      {"['b']", "['ab']", false},   {"[*]", "[*,1]", true},
  };
  for (const Case& c : cases) {
    ZenTuple a, b;
    if (std::string(c.a) == "[*]") {
      a.InsertUndef(0, 1);
      b.InsertUndef(0, 1);
      b.Append(T("[1]"));
    } else {
      a = T(c.a);
      b = T(c.b);
    }
    EXPECT_EQ(a.Less(b), c.less) << c.a << " < " << c.b;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ZenTuple withNan(1, nan);
  withNan.Append(T("[1]"));
  ZenTuple other(1, nan);
  other.Append(T("[2]"));
  EXPECT_TRUE(withNan.Less(other)) << "a NaN goes on to the next element";
  // Bytes compare unsigned: a byte from 0x80 up sorts after ASCII.
  EXPECT_TRUE(ZenTuple("z").Less(ZenTuple("\xC3\xA4")));
}

TEST(ZenTupleCompare, LessRaisesOnTypesAndHandles) {
  EXPECT_EQ(CodeOf([] { T("[1]").Less(T("['a']")); }), 20080);
  Zphandle h = nullptr;
  ASSERT_EQ(ZDictCreate(&h), Z_MSG_TRUE);
  ZenTuple a, b;
  a.SetH(0, h);
  b.SetH(0, h);
  std::string message;
  EXPECT_EQ(CodeOf([&] { a.Less(b); }, &message), 22106);
  EXPECT_EQ(message, "less operation failed on tuple");
  ZHandleClear(nullptr, h);
}

TEST(ZenTupleCompare, CommonPrefixEqual) {
  EXPECT_TRUE(T("[1,2]").CommonPrefixEqual(T("[1,2,3]")));
  EXPECT_TRUE(T("[]").CommonPrefixEqual(T("[4]")));
  EXPECT_FALSE(T("[1,2]").CommonPrefixEqual(T("[1,2.0]")));
  EXPECT_FALSE(T("['a',2]").CommonPrefixEqual(T("['b',2,5]")));
}

TEST(ZenTupleNegate, NumbersInPlace) {
  ZenTuple mixed(T("[1,2.5]"));
  mixed.Negate(true);
  EXPECT_EQ(S(mixed), "[-1,-2.5]");

  ZenTuple ints(2, std::numeric_limits<Zlong>::min());
  ints.Negate(true);
  EXPECT_EQ(ints.GetL(1), std::numeric_limits<Zlong>::min());

  ZenTuple zero(1, 0.0);
  zero.Negate(true);
  EXPECT_TRUE(std::signbit(zero.GetD(0)));

  ZenTuple text(T("['a']"));
  text.Negate(false);
  EXPECT_EQ(S(text), "['a']");
  ZenTuple empty;
  empty.Negate(false);
  EXPECT_EQ(empty.length, 0);
}

TEST(ZenTupleNegate, StrictRaisesOnNonNumbers) {
  ZenTuple t(T("[1,'a',2]"));
  std::string message;
  EXPECT_EQ(CodeOf([&] { t.Negate(true); }, &message), 22106);
  EXPECT_EQ(message, "Negate operation failed on tuple element with index 1");
  EXPECT_EQ(S(t), "[-1,'a',2]");
  EXPECT_EQ(CodeOf([] { T("['a']").Negate(true); }, &message), 22106);
  EXPECT_EQ(message, "Negate operation failed on tuple");
  EXPECT_EQ(CodeOf([] { ZenTuple().Negate(true); }), 22106);
}

TEST(ZenTupleQuery, NumericAndIntegerTests) {
  EXPECT_FALSE(ZenTuple().IsAllNumeric());
  EXPECT_TRUE(ZenTuple().IsAllInt());
  EXPECT_TRUE(ZenTuple(0, ZTupleType::Real).IsAllNumeric());
  EXPECT_TRUE(T("[1,2.5]").IsAllNumeric());
  EXPECT_FALSE(T("[1,'a']").IsAllNumeric());
  EXPECT_TRUE(T("[1,'a']").IsNumeric(0));
  EXPECT_FALSE(T("[1,'a']").IsNumeric(1));
  EXPECT_FALSE(T("[1,'a']").IsNumeric(2));
  EXPECT_TRUE(T("[1,2]").IsNumeric(7)) << "a uniform numeric tuple answers for any index";
  EXPECT_FALSE(T("['a']").IsNumeric(0));
  EXPECT_TRUE(T("[1,2]").IsAllInt());
  EXPECT_FALSE(T("[1,2.0]").IsAllInt());
}

TEST(ZenTupleQuery, HandlesAndSemanticTypes) {
  Zphandle dict = nullptr;
  ASSERT_EQ(ZDictCreate(&dict), Z_MSG_TRUE);
  ZenTuple t;
  t.SetH(0, dict);
  t.SetI(1, 5);
  EXPECT_TRUE(t.IsValidHandle(0));
  EXPECT_FALSE(t.IsValidHandle(1));
  EXPECT_FALSE(t.IsValidHandle(-1));
  EXPECT_EQ(CodeOf([&] { t.IsValidHandle(2); }), 20040);
  EXPECT_FALSE(ZenTuple().IsValidHandle(-1));
  ZenTuple handles;
  handles.SetH(0, dict);
  EXPECT_TRUE(handles.IsValidHandle(-1));
  EXPECT_EQ(handles.GetSemType(), "dict");
  EXPECT_EQ(t.GetSemTypeElem(0), "dict");
  EXPECT_EQ(t.GetSemTypeElem(1), "integer");
  EXPECT_EQ(CodeOf([&] { t.GetSemTypeElem(2); }), 20040);
  ZHandleClear(nullptr, dict);
}

TEST(ZenTupleQuery, FindAndRegexpSelect) {
  ZenTuple t(T("[1,2,1,2]"));
  EXPECT_EQ(S(t.Find(T("[1,2]"))), "[0,2]");
  EXPECT_EQ(t.Find(T("[3]")).length, 0);
  EXPECT_EQ(S(T("['ab','cd','abc']").RegexpSelect(T("['^ab']"))), "['ab','abc']");
}

TEST(ZenTupleQuery, CheckUtf8) {
  struct Case {
    const char* text;
    bool valid, ascii;
  } cases[] = {
      {"abc", true, true},          {"\xC3\xA4", true, false}, {"\xFF", false, false},
      {"\xC3", false, false},       {"a\x80", false, false},   {"\xF0\x9F\x98\x80", true, false},
      {"\xE2\x82", false, false},
  };
  for (const Case& c : cases) {
    bool ascii = !c.ascii;
    EXPECT_EQ(ZenTuple(c.text).CheckUtf8(&ascii), c.valid) << c.text;
    EXPECT_EQ(ascii, c.ascii) << c.text;
  }
  ZenTuple mixed(T("[1,'ok']"));
  EXPECT_TRUE(mixed.CheckUtf8());
}

} // namespace
