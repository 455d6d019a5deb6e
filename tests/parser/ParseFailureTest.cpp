// Exceptions raised while a node is built leave the entry point; the parse
// must release everything it held (the sanitizer builds check for leaks)
// and leave the parser fit for the next text.

#include "ParserTestUtil.h"

#include "parser/ZenTreeDepthBound.h"
#include "utilities/ZbTranslate.h"

#include <functional>
#include <thread>

#include <stdexcept>

namespace {

std::string ThrowingTranslator(const char *, const char *, int, const char *) {
  throw std::runtime_error("translation failed");
}

/// Installs a translator that fails for as long as it lives.
struct FailingTranslations {
  FailingTranslations() : previous(ZbSetTranslator(&ThrowingTranslator)) {}
  ~FailingTranslations() { ZbSetTranslator(previous); }
  ZbTranslatorFunc previous;
};

TEST(ParseFailure, ExceptionInAnActionLeavesTheEntryPoint) {
  // Each text reaches a translated message in a different place: inside an
  // action with a full stack, inside a factory, inside the negation.
  const char *lines[] = {
      "f (a, b, (+), c)",
      "x := [1, 2, sin(a, b)]",
      "f (-'a', {1, 2})",
      "for i := 0 to |a + (not )| by 1",
  };
  for (const char *text : lines) {
    {
      FailingTranslations failing;
      ZenParseTreeErrorList errors(true);
      ZenParseTreeOperator *line = nullptr;
      EXPECT_THROW(ZenParseLineText(text, line, &errors), std::runtime_error)
          << text;
      EXPECT_EQ(line, nullptr) << text;
    }
    ParsedLine again(text);
    EXPECT_TRUE(again.line) << text;
    EXPECT_GE(again.count, 1) << text;
  }
  {
    FailingTranslations failing;
    ZenParseTreeErrorList errors(true);
    ZenParseTree *tree = nullptr;
    EXPECT_THROW(ZenParseExpressionText("[a, -'s', b]", tree, &errors),
                 std::runtime_error);
    EXPECT_EQ(tree, nullptr);
  }
  ParsedExpr after("a + 1");
  ASSERT_TRUE(after.tree);
  EXPECT_EQ(after.count, 0);
}

TEST(ParseFailure, StackLimitInsideALine) {
  std::string deep = "f (" + std::string(200, '(') + "a" + std::string(200, ')') + ")";
  ParsedLine p(deep);
  // Too deep: one error for the whole text, and the line stays faulty.
  ASSERT_FALSE(p.errors.errors.empty());
  EXPECT_EQ(p.errors.errors.back()->code, 21104);
  EXPECT_EQ(ErrorRange(*p.errors.errors.back()),
            At(0, static_cast<int>(deep.size())));
  ASSERT_TRUE(p.line);
  EXPECT_EQ(p.line->GetName(), "");
}

TEST(ParseFailure, LongFlatLinesParse) {
  std::string sum = "x";
  for (int i = 0; i < 2000; ++i)
    sum += " + x";
  ParsedExpr p(sum);
  ASSERT_TRUE(p.tree);
  EXPECT_EQ(p.count, 0);
  std::string call = "f (a";
  for (int i = 0; i < 2000; ++i)
    call += ", a";
  ParsedLine line(call + ")");
  ASSERT_TRUE(line.line);
  EXPECT_EQ(line.line->GetParamCount(), 2001);
}

/// `head` followed by `count` copies of `step`.
std::string Chain(const std::string &head, const std::string &step, int count) {
  std::string text = head;
  text.reserve(head.size() + step.size() * count + 1);
  for (int i = 0; i < count; ++i)
    text += step;
  return text;
}

TEST(ParseFailure, ChainsDeeperThanTheTreeBoundAreRefused) {
  const int over = zengram::MaxTreeDepth + 1;
  const std::string lines[] = {
      // One megabyte of a sum, as a generated program file can hold.
      "S := " + Chain("x", "+x", 512 * 1024),
      "T := [" + Chain("a", ",a", over) + "]",
      "E := " + Chain("v", ".at(0)", over),
      "F := " + Chain("t", "[0]", over),
      "G := " + Chain("s", "{0:1}", over),
      "H := " + Chain("d", ".k", over),
  };
  for (const std::string &text : lines) {
    ParsedLine p(text);
    ASSERT_FALSE(p.errors.errors.empty()) << text.substr(0, 12);
    EXPECT_EQ(p.errors.errors.back()->code, 21104) << text.substr(0, 12);
    EXPECT_EQ(ErrorRange(*p.errors.errors.back()),
              At(0, static_cast<int>(text.size())));
    ASSERT_TRUE(p.line);
    EXPECT_EQ(p.line->GetName(), "");
  }
  // Constants fold as they are read: a long tuple constant stays flat.
  ParsedLine constant("T := [" + Chain("1", ",1", 2 * over) + "]");
  EXPECT_EQ(constant.count, 0);
  ParsedLine after("S := x + 1");
  EXPECT_EQ(after.count, 0);
}

TEST(ParseFailure, TreesAtTheBoundSurviveTheirWalksOnAWorkerThread) {
  // The deepest trees a line may hold, printed, copied and destroyed on a
  // thread with a default stack, as the interpreter's threads have.
  const int steps = zengram::MaxTreeDepth - 1;
  const std::string texts[] = {Chain("x", " + x", steps),
                               "[" + Chain("1", ", a", steps) + "]",
                               Chain("v", ".at(0)", steps)};
  for (const std::string &text : texts) {
    std::thread worker([&] {
      ParsedExpr p(text);
      ASSERT_TRUE(p.tree) << text.substr(0, 12);
      EXPECT_EQ(p.count, 0);
      std::string printed = p.tree->GetText(false);
      std::unique_ptr<ZenParseTree> copy(p.tree->Clone());
      EXPECT_TRUE(copy->GetText(false) == printed) << text.substr(0, 12);
    });
    worker.join();
  }
}

} // namespace
