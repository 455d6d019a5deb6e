#include "parser/ZenGrammar.hpp"
#include "parser/ZenNameClassifier.h"
#include "parser/ZenScanner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

namespace {

// A catalogue of its own: a few names of each kind.
class FakeNames : public ZenNameClassifier {
public:
  Kind Classify(const std::string &name,
                ZenIntOperationDescr **function) const override {
    if (name == "sin" || name == "max") {
      *function = reinterpret_cast<ZenIntOperationDescr *>(
          const_cast<char *>(name == "sin" ? &sinTag : &maxTag));
      return Function;
    }
    if (name == "Z_MSG_TRUE")
      return IntegerConstant;
    if (name == "ZNULL" || name == "Z_INT_MAX")
      return LimitConstant;
    return Identifier;
  }
  static const char sinTag;
  static const char maxTag;
};
const char FakeNames::sinTag = 's';
const char FakeNames::maxTag = 'm';

const FakeNames kNames;

struct Expected {
  int kind;
  std::string text;
  int startByte, startChar, endByte, endChar;
};

std::vector<ZenScannedToken> Scan(const std::string &text,
                                  ZenScanMode mode = ZenScanExpression,
                                  std::string *comment = nullptr) {
  return ZenScanText(text, mode, kNames, comment);
}

std::vector<int> Kinds(const std::string &text) {
  std::vector<int> kinds;
  for (const ZenScannedToken &t : Scan(text))
    kinds.push_back(t.kind);
  return kinds;
}

void ExpectTokens(const std::string &text, const std::vector<Expected> &expected) {
  std::vector<ZenScannedToken> tokens = Scan(text);
  ASSERT_EQ(tokens.size(), expected.size() + 1) << text;
  EXPECT_EQ(tokens[0].kind, ZTOK_START_EXPRESSION);
  for (size_t i = 0; i < expected.size(); ++i) {
    const ZenScannedToken &t = tokens[i + 1];
    const Expected &e = expected[i];
    EXPECT_EQ(t.kind, e.kind) << text << " token " << i;
    EXPECT_EQ(t.text, e.text) << text << " token " << i;
    EXPECT_EQ(t.location.start.byte, e.startByte) << text << " token " << i;
    EXPECT_EQ(t.location.start.chr, e.startChar) << text << " token " << i;
    EXPECT_EQ(t.location.end.byte, e.endByte) << text << " token " << i;
    EXPECT_EQ(t.location.end.chr, e.endChar) << text << " token " << i;
  }
}

TEST(Scanner, StartTokenSelectsTheModeAndStandsAtTheOrigin) {
  std::vector<ZenScannedToken> expr = Scan("", ZenScanExpression);
  std::vector<ZenScannedToken> line = Scan("", ZenScanLine);
  ASSERT_EQ(expr.size(), 2u);
  EXPECT_EQ(expr[0].kind, ZTOK_START_EXPRESSION);
  EXPECT_EQ(line[0].kind, ZTOK_START_LINE);
  EXPECT_EQ(expr[1].kind, ZTOK_END);
  EXPECT_EQ(expr[1].location.start, (ZenParsePoint{0, 0}));
  EXPECT_EQ(expr[1].location.end, (ZenParsePoint{0, 0}));
}

TEST(Scanner, AssignmentPositionsAndEndKeepsTheLastLocation) {
  ExpectTokens("x := 3", {{ZTOK_IDENTIFIER, "x", 0, 0, 1, 1},
                          {ZTOK_ASSIGN, "", 2, 2, 4, 4},
                          {ZTOK_INTEGER_NUMBER, "3", 5, 5, 6, 6},
                          {ZTOK_END, "", 5, 5, 6, 6}});
}

TEST(Scanner, Utf8CountsBytesAndCharacters) {
  ExpectTokens("'\xC3\xA9' + a", {{ZTOK_STRING_LITERAL, "'\xC3\xA9'", 0, 0, 4, 3},
                                  {'+', "", 5, 4, 6, 5},
                                  {ZTOK_IDENTIFIER, "a", 7, 6, 8, 7},
                                  {ZTOK_END, "", 7, 6, 8, 7}});
  // A non-ASCII letter ends a name and is one token of one character.
  ExpectTokens("a\xE2\x82\xAC" "b", {{ZTOK_IDENTIFIER, "a", 0, 0, 1, 1},
                                     {ZTOK_NON_ASCII_CHAR, "", 1, 1, 4, 2},
                                     {ZTOK_IDENTIFIER, "b", 4, 2, 5, 3},
                                     {ZTOK_END, "", 4, 2, 5, 3}});
  // A four-byte character, a stray continuation byte, a truncated sequence.
  ExpectTokens("\xF0\x9F\x98\x80\x80\xC3", {{ZTOK_NON_ASCII_CHAR, "", 0, 0, 4, 1},
                                            {ZTOK_INVALID_CHAR, "", 4, 1, 5, 2},
                                            {ZTOK_INVALID_CHAR, "", 5, 2, 6, 3},
                                            {ZTOK_END, "", 5, 2, 6, 3}});
}

TEST(Scanner, NumbersFollowTheLongestMatch) {
  struct Case {
    const char *text;
    std::vector<std::pair<int, std::string>> tokens;
  } cases[] = {
      {"08", {{ZTOK_INTEGER_NUMBER, "0"}, {ZTOK_INTEGER_NUMBER, "8"}}},
      {"0X1F", {{ZTOK_INTEGER_NUMBER, "0"}, {ZTOK_IDENTIFIER, "X1F"}}},
      {"0x1F", {{ZTOK_INTEGER_NUMBER, "0x1F"}}},
      {"017", {{ZTOK_INTEGER_NUMBER, "017"}}},
      {"1.", {{ZTOK_REAL_NUMBER, "1."}}},
      {".5", {{ZTOK_REAL_NUMBER, ".5"}}},
      {"2.5e-3", {{ZTOK_REAL_NUMBER, "2.5e-3"}}},
      {"3E4", {{ZTOK_REAL_NUMBER, "3E4"}}},
      {"1e", {{ZTOK_INTEGER_NUMBER, "1"}, {ZTOK_IDENTIFIER, "e"}}},
      {"-9223372036854775808", {{'-', ""}, {ZTOK_INT64_MIN_MAGNITUDE, "9223372036854775808"}}},
      {"0x8000000000000000", {{ZTOK_INT64_MIN_MAGNITUDE, "0x8000000000000000"}}},
      {"01000000000000000000000", {{ZTOK_INT64_MIN_MAGNITUDE, "01000000000000000000000"}}},
      {"001000000000000000000000", {{ZTOK_INTEGER_NUMBER, "001000000000000000000000"}}},
      {"9223372036854775807", {{ZTOK_INTEGER_NUMBER, "9223372036854775807"}}},
  };
  for (const Case &c : cases) {
    std::vector<ZenScannedToken> tokens = Scan(c.text);
    ASSERT_EQ(tokens.size(), c.tokens.size() + 2) << c.text;
    for (size_t i = 0; i < c.tokens.size(); ++i) {
      EXPECT_EQ(tokens[i + 1].kind, c.tokens[i].first) << c.text << " " << i;
      EXPECT_EQ(tokens[i + 1].text, c.tokens[i].second) << c.text << " " << i;
    }
  }
}

TEST(Scanner, KeywordsOperatorsAndPunctuation) {
  std::map<std::string, int> single = {
      {"true", ZTOK_TRUE}, {"false", ZTOK_FALSE}, {"or", ZTOK_OR},
      {"xor", ZTOK_XOR}, {"and", ZTOK_AND}, {"not", ZTOK_NOT},
      {"bor", ZTOK_BOR}, {"bxor", ZTOK_BXOR}, {"band", ZTOK_BAND},
      {"bnot", ZTOK_BNOT}, {"==", ZTOK_EQUAL}, {"!=", ZTOK_NOT_EQUAL},
      {"<=", ZTOK_LESS_EQUAL}, {">=", ZTOK_GREATER_EQUAL},
      {"[=]", ZTOK_ELEM_EQUAL}, {"[==]", ZTOK_ELEM_EQUAL2},
      {"[#]", ZTOK_ELEM_NOT_EQUAL}, {"[!=]", ZTOK_ELEM_NOT_EQUAL2},
      {"[<]", ZTOK_ELEM_LESS}, {"[>]", ZTOK_ELEM_GREATER},
      {"[<=]", ZTOK_ELEM_LESS_EQUAL}, {"[>=]", ZTOK_ELEM_GREATER_EQUAL},
      {"=~", ZTOK_REGEXP_MATCH}, {"$", ZTOK_DOLLAR}, {":=", ZTOK_ASSIGN},
      {".", ZTOK_DOT}, {"for", ZTOK_FOR}, {"dict", ZTOK_DICT},
      {"global", ZTOK_DECLARATION_KEYWORD}, {"import", ZTOK_DECLARATION_KEYWORD},
      {"case", ZTOK_CASE}, {"default", ZTOK_DEFAULT},
      {"#^", ZTOK_EXPORT_DEF_MARKER}, {"#^^", ZTOK_EXPORT_DEF_MARKER},
      {"#$", ZTOK_EXPORT_DEF_MARKER}, {"#$$", ZTOK_EXPORT_DEF_MARKER},
      {"format", ZTOK_IDENTIFIER}, {"True", ZTOK_IDENTIFIER},
      {"FOR", ZTOK_IDENTIFIER}, {"par_start", ZTOK_IDENTIFIER},
      {"to", ZTOK_IDENTIFIER}, {"__use_internal_index__", ZTOK_IDENTIFIER},
      {"Z_MSG_TRUE", ZTOK_INTEGER_NUMBER}, {"ZNULL", ZTOK_LIMIT_CONSTANT},
      {"sin", ZTOK_FUNCTION_NAME},
  };
  for (const auto &entry : single) {
    std::vector<int> kinds = Kinds(entry.first);
    ASSERT_EQ(kinds.size(), 3u) << entry.first;
    EXPECT_EQ(kinds[1], entry.second) << entry.first;
  }
  for (char c : std::string("#%()*+,-/:<=>[]{}|")) {
    std::vector<int> kinds = Kinds(std::string(1, c));
    ASSERT_EQ(kinds.size(), 3u) << c;
    EXPECT_EQ(kinds[1], c);
  }
  for (char c : std::string("!\"&;?@`\\^~\r\x7F\x01")) {
    std::vector<int> kinds = Kinds(std::string(1, c));
    ASSERT_EQ(kinds.size(), 3u) << int(c);
    EXPECT_EQ(kinds[1], ZTOK_INVALID_CHAR) << int(c);
  }
}

TEST(Scanner, TextValuesAndFunctionEntries) {
  std::vector<ZenScannedToken> tokens = Scan("sin(x) case");
  ASSERT_EQ(tokens.size(), 7u);
  EXPECT_EQ(tokens[1].kind, ZTOK_FUNCTION_NAME);
  EXPECT_EQ(tokens[1].text, "");
  EXPECT_EQ(tokens[1].function,
            reinterpret_cast<const ZenIntOperationDescr *>(&FakeNames::sinTag));
  EXPECT_EQ(tokens[3].text, "x");
  EXPECT_EQ(tokens[5].kind, ZTOK_CASE);
  EXPECT_EQ(tokens[5].text, "case");
}

TEST(Scanner, StringsAndUnterminatedStrings) {
  ExpectTokens("'ab\\q'", {{ZTOK_UNTERMINATED_STRING, "'ab", 0, 0, 3, 3},
                           {ZTOK_INVALID_CHAR, "", 3, 3, 4, 4},
                           {ZTOK_IDENTIFIER, "q", 4, 4, 5, 5},
                           {ZTOK_UNTERMINATED_STRING, "'", 5, 5, 6, 6},
                           {ZTOK_END, "", 5, 5, 6, 6}});
  ExpectTokens("'it''s'", {{ZTOK_STRING_LITERAL, "'it'", 0, 0, 4, 4},
                           {ZTOK_STRING_LITERAL, "'s'", 4, 4, 7, 7},
                           {ZTOK_END, "", 4, 4, 7, 7}});
  std::vector<ZenScannedToken> escapes = Scan("'a\\n\\t\\'\\\\\\x4F\\101\\\n\r'");
  ASSERT_EQ(escapes.size(), 3u);
  EXPECT_EQ(escapes[1].kind, ZTOK_STRING_LITERAL);
  EXPECT_EQ(escapes[1].text, "'a\\n\\t\\'\\\\\\x4F\\101\\\n\r'");
}

TEST(Scanner, ContinuationsWhitespaceAndComments) {
  ExpectTokens("a \\  \n b", {{ZTOK_IDENTIFIER, "a", 0, 0, 1, 1},
                              {ZTOK_IDENTIFIER, "b", 7, 7, 8, 8},
                              {ZTOK_END, "", 7, 7, 8, 8}});
  EXPECT_EQ(Kinds("a \\ b"),
            (std::vector<int>{ZTOK_START_EXPRESSION, ZTOK_IDENTIFIER,
                              ZTOK_INVALID_CHAR, ZTOK_IDENTIFIER, ZTOK_END}));
  std::string comment;
  std::vector<ZenScannedToken> tokens =
      Scan("f(x) // note", ZenScanLine, &comment);
  EXPECT_EQ(comment, "// note");
  EXPECT_EQ(tokens.back().kind, ZTOK_END);
  EXPECT_EQ(tokens.back().location.end.byte, 12); // the comment was last
  Scan("a // one\nb // two", ZenScanLine, &comment);
  EXPECT_EQ(comment, "// two");
  Scan("a", ZenScanLine, &comment);
  EXPECT_EQ(comment, "");
}

TEST(Scanner, EndRepeatsAndTheTextStopsAtNul) {
  std::string text("ab\0cd", 5);
  std::vector<ZenScannedToken> tokens = Scan(text);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[1].text, "ab");
  // A text after a text: nothing of the first carries over.
  std::vector<ZenScannedToken> next = Scan("  z");
  ASSERT_EQ(next.size(), 3u);
  EXPECT_EQ(next[1].text, "z");
  EXPECT_EQ(next[1].location.start.byte, 2);
}

TEST(Scanner, OutOfMemoryRaisesInsteadOfEndingTheProcess) {
  ZenScannerFailAllocationsAfter(0);
  EXPECT_THROW(Scan("a + b"), std::bad_alloc);
  ZenScannerFailAllocationsAfter(-1);
  EXPECT_EQ(Scan("a + b").size(), 5u);
}

TEST(Scanner, ParallelScansAgreeWithSerialOnes) {
  const std::string text = "x := max(a[1], 'z\xC3\xA9') // c";
  std::vector<ZenScannedToken> serial = Scan(text, ZenScanLine);
  std::vector<std::thread> threads;
  std::atomic<int> mismatches{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        std::vector<ZenScannedToken> mine = Scan(text, ZenScanLine);
        if (mine.size() != serial.size())
          ++mismatches;
        else
          for (size_t k = 0; k < mine.size(); ++k)
            if (mine[k].kind != serial[k].kind || mine[k].text != serial[k].text ||
                !(mine[k].location.end == serial[k].location.end))
              ++mismatches;
      }
    });
  for (std::thread &t : threads)
    t.join();
  EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
