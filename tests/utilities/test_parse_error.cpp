// Parse-error records: registration in lists, shifted copies, texts and
// the classes of codes.
#include "utilities/ZenParseTreeError.h"

#include "infra/ZenErrorCodeText.h"
#include "operatordb/ZenExprFuncMngr.h"
#include "operatordb/ZenExprOpDescr.h"

#include <gtest/gtest.h>

namespace {

const int32_t kPos[4] = {3, 4, 9, 11};
const int32_t kNone[4] = {-1, -1, -1, -1};

TEST(ParseError, ConstructorsRegisterInOrder) {
  ZenParseTreeErrorList list(true);
  auto *a = new ZenParseTreeError(&list, 21104, kPos, 1, "bad");
  auto *b = new ZenParseTreeError(&list, "free text", kNone, 2);
  auto *c = new ZenParseTreeError(&list, nullptr, kNone, 0);
  ASSERT_EQ(list.errors.size(), 3u);
  EXPECT_EQ(list.errors.front(), a);
  EXPECT_EQ(list.errors.back(), c);
  EXPECT_EQ(a->code, 21104);
  EXPECT_EQ(a->begin[0], 3);
  EXPECT_EQ(a->begin[1], 4);
  EXPECT_EQ(a->end[0], 9);
  EXPECT_EQ(a->end[1], 11);
  EXPECT_EQ(a->level, 1);
  EXPECT_EQ(a->function, nullptr);
  EXPECT_EQ(a->list, &list);
  EXPECT_EQ(b->code, -1);
  EXPECT_EQ(b->message, "free text");
  EXPECT_EQ(c->message, "");
  ZenParseTreeError unlisted(nullptr, 21000, kPos, 0, "");
  EXPECT_EQ(unlisted.list, nullptr);
}

TEST(ParseError, DestroyingLeavesTheList) {
  ZenParseTreeErrorList list(false);
  auto *e = new ZenParseTreeError(&list, 21104, kPos, 1, "x");
  ZenParseTreeError keep(&list, 21102, kPos, 2, "y");
  list.errors.push_back(e); // registered twice
  ASSERT_EQ(list.errors.size(), 3u);
  delete e;
  ASSERT_EQ(list.errors.size(), 1u);
  EXPECT_EQ(list.errors.front(), &keep);
}

TEST(ParseError, OwningListDeletesAndPlainListForgets) {
  ZenParseTreeErrorList plain(false);
  ZenParseTreeError onStack(&plain, 21104, kPos, 1, "x");
  plain.Clear();
  EXPECT_TRUE(plain.errors.empty());
  {
    ZenParseTreeErrorList owning(true);
    new ZenParseTreeError(&owning, 21104, kPos, 1, "x");
    new ZenParseTreeError(&owning, 21102, kPos, 2, "y");
  } // both deleted here; a leak checker would notice otherwise
  SUCCEED();
}

TEST(ParseError, CloneShiftedMovesKnownPositions) {
  ZenParseTreeErrorList source(true), target(true);
  const int32_t offset[2] = {10, 20};
  auto *e = new ZenParseTreeError(&source, 21109, kPos, 1, "typed");
  ZenParseTreeError *copy = e->CloneShifted(&target, offset);
  EXPECT_EQ(copy->list, &target);
  EXPECT_EQ(target.errors.front(), copy);
  EXPECT_EQ(source.errors.size(), 1u);
  EXPECT_EQ(copy->begin[0], 13);
  EXPECT_EQ(copy->begin[1], 24);
  EXPECT_EQ(copy->end[0], 19);
  EXPECT_EQ(copy->end[1], 31);
  EXPECT_EQ(copy->code, 21109);
  EXPECT_EQ(copy->level, 1);
  EXPECT_EQ(copy->message, "typed");

  const int32_t halfKnown[4] = {-1, 5, 7, 8};
  auto *partial = new ZenParseTreeError(&source, 21104, halfKnown, 0, "");
  ZenParseTreeError *shifted = partial->CloneShifted(&target, offset);
  EXPECT_EQ(shifted->begin[0], -1);
  EXPECT_EQ(shifted->begin[1], -1);
  EXPECT_EQ(shifted->end[0], 17);
  EXPECT_EQ(shifted->end[1], 28);
}

TEST(ParseError, Texts) {
  ZenParseTreeError messageOnly(nullptr, -1, kPos, 0, "just this");
  EXPECT_EQ(messageOnly.GetText(true), "just this");
  EXPECT_EQ(messageOnly.GetText(false), "just this");
  ZenParseTreeError nothing(nullptr, -1, kPos, 0, "");
  EXPECT_EQ(nothing.GetText(true), "");
  ZenParseTreeError silentCode(nullptr, 21202, kPos, 0, "message");
  EXPECT_EQ(silentCode.GetText(true), "message");
  ZenParseTreeError coded(nullptr, 21104, kPos, 1, "near ')'");
  EXPECT_EQ(coded.GetText(true), ZenErrorCodeText(21104) + " - near ')'");
  EXPECT_EQ(coded.GetText(false), "near ')'");
  ZenParseTreeError libraryCode(nullptr, 1201, kPos, 1, "m");
  EXPECT_EQ(libraryCode.GetText(true), "m"); // only engine codes add a text
}

TEST(ParseError, CodeClasses) {
  struct Case {
    int64_t code;
    bool variableType, expressionType, variableName;
  } cases[] = {{21070, false, false, true}, {21071, false, false, true},
               {21072, false, false, true}, {21083, false, false, true},
               {21108, false, true, false}, {21109, true, false, false},
               {21093, true, false, false}, {21207, false, true, false},
               {21064, false, true, false}, {21119, true, false, false},
               {21000, false, false, false}, {-1, false, false, false}};
  for (const Case &c : cases) {
    ZenParseTreeError e(nullptr, c.code, kPos, 0, "");
    EXPECT_EQ(e.IsVariableTypeError(), c.variableType) << c.code;
    EXPECT_EQ(e.IsExpressionTypeError(), c.expressionType) << c.code;
    EXPECT_EQ(e.IsVariableNameError(), c.variableName) << c.code;
  }
}

} // namespace

TEST(ParseError, TextNamesTheFunction) {
  const ZenIntOperationDescr *sin = ZenExprFuncMngr::Instance()->FindFunction("sin");
  ASSERT_NE(sin, nullptr);
  ZenParseTreeError error(nullptr, -1, sin, kPos, 1, "wrong number of arguments");
  EXPECT_EQ(error.GetText(true), "function <sin> - wrong number of arguments");
}
