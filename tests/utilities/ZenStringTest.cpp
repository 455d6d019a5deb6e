#include "utilities/text/ZenString.h"

#include "zarvik/ztext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using List = std::list<std::string>;

TEST(ZenString, PrefixSuffixAndCommonLengths) {
  EXPECT_TRUE(StartsWith("abc", ""));
  EXPECT_TRUE(StartsWith("abc", nullptr));
  EXPECT_TRUE(StartsWith("abc", "ab"));
  EXPECT_FALSE(StartsWith("ab", "abc"));
  EXPECT_TRUE(EndsWith("file.png", ".png"));
  EXPECT_FALSE(EndsWith("file.png", ".PNG"));
  EXPECT_FALSE(EndsWith("g", ".png"));
  EXPECT_TRUE(EndsWith("", nullptr));
  EXPECT_EQ(CommonPrefixLength("abc", "abd"), 2u);
  EXPECT_EQ(CommonPrefixLength("abc", "abcdef"), 3u);
  EXPECT_EQ(CommonSuffixLength("xab", "yab"), 2u);
  EXPECT_EQ(CommonSuffixLength("ab", "zzab"), 2u);
  EXPECT_EQ(CommonPrefixLength("", "abc"), 0u);
  EXPECT_EQ(CommonSuffixLength("abc", ""), 0u);
}

TEST(ZenString, BuildingText) {
  EXPECT_EQ(RepeatString(3, "ab"), "ababab");
  EXPECT_EQ(RepeatString(0, "ab"), "");
  EXPECT_EQ(RepeatString(-2, std::string("ab")), "");
  EXPECT_EQ(RepeatString(2, static_cast<const char *>(nullptr)), "");
  EXPECT_EQ(RepeatString(2, std::string("  ")), "    ");
  EXPECT_EQ(ToLowerString("AbC1_Z"), "abc1_z");
  EXPECT_EQ(ToUpperString("AbC1_z"), "ABC1_Z");
  EXPECT_EQ(TrimString(" \ta b\n"), "a b");
  EXPECT_EQ(TrimString(" \t\r\n\v\f"), "");
  EXPECT_EQ(TrimString(""), "");
}

TEST(ZenString, Replacing) {
  EXPECT_EQ(ReplaceChar("a\\b\\c", '\\', "/"), "a/b/c");
  EXPECT_EQ(ReplaceChar("a\\b\\c", '\\', ""), "abc");
  EXPECT_EQ(ReplaceChar("abc", 'x', "yy"), "abc");
  EXPECT_EQ(ReplaceChar("xx", 'x', "yy"), "yyyy");
  EXPECT_EQ(ReplaceAll("aa", "a", "aa"), "aaaa");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("ab", "abc", "x"), "ab");
  EXPECT_EQ(ReplaceAll("a.b.c", ".", "::"), "a::b::c");
  EXPECT_EQ(ReplaceAll("abab", "ab", ""), "");
}

TEST(ZenString, SplitFlagsTable) {
  struct Case {
    const char *text;
    char separator;
    unsigned flags;
    List pieces;
  } cases[] = {
      {"a,,b,", ',', 0, {"a", "b"}},
      {"a,,b,", ',', ZenSplitKeepEmpty, {"a", "", "b", ""}},
      {"", ',', 0, {}},
      {"", ',', ZenSplitKeepEmpty, {""}},
      {",", ',', 0, {}},
      {",", ',', ZenSplitKeepEmpty, {"", ""}},
      {" a , ,b", ',', ZenSplitTrim, {"a", "b"}},
      {"a, ,b,", ',', ZenSplitKeepEmpty | ZenSplitTrim, {"a", "", "b", ""}},
      {" x ; y ", ';', 0, {" x ", " y "}},
      {"one", ';', 0, {"one"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(SplitString(c.text, c.separator, c.flags), c.pieces)
        << "text '" << c.text << "' flags " << c.flags;
}

TEST(ZenString, JoinAndConcat) {
  EXPECT_EQ(JoinStrings({}, ", "), "");
  EXPECT_EQ(JoinStrings({"a"}, ", "), "a");
  EXPECT_EQ(JoinStrings({"a", "", "b"}, ", "), "a, , b");
  EXPECT_EQ(ConcatStrings({"a", "bc", ""}), "abc");
  EXPECT_EQ(ConcatStrings({}), "");
  // Split and join are inverse when empty pieces are kept.
  std::string text = ",a;;b,";
  EXPECT_EQ(JoinStrings(SplitString(text, ';', ZenSplitKeepEmpty), ";"), text);
}

TEST(ZenString, AsciiAndUtf8Checks) {
  EXPECT_TRUE(IsAscii(nullptr));
  EXPECT_TRUE(IsAscii("plain\x7f"));
  EXPECT_FALSE(IsAscii("caf\xc3\xa9"));
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"abc", true},
      {"\xc3\xa9", true},
      {"\xe2\x82\xac", true},
      {"\xf0\x9f\x98\x80", true},
      {"\xc0\x80", true},         // overlong forms pass
      {"\xed\xa0\x80", true},     // so do surrogates
      {"\xc3", false},            // cut by the end
      {"\xa9", false},            // a follower cannot start a character
      {"\xe2\x82", false},        // cut sequence
      {"\xe2\x28\xa1", false},    // wrong follower
      {"\xf8\x88\x80\x80\x80", false},
      {std::string("a\0b", 3), true},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

TEST(ZenString, NamedCodesetTranscodingReportsLoss) {
  int loss = -1;
  EXPECT_EQ(CodesetToUtf8("caf\xe9", "ISO-8859-1", &loss), "caf\xc3\xa9");
  EXPECT_EQ(loss, 0);
  EXPECT_EQ(Utf8ToCodeset("caf\xc3\xa9", "ISO-8859-1", &loss), "caf\xe9");
  EXPECT_EQ(loss, 0);
  // The euro sign has no Latin-1 counterpart.
  Utf8ToCodeset("1 \xe2\x82\xac", "ISO-8859-1", &loss);
  EXPECT_NE(loss, 0);
  loss = -1;
  EXPECT_EQ(Utf8ToCodeset("", "ISO-8859-1", &loss), "");
  EXPECT_EQ(loss, 0);
  // An unknown code set leaves the text as it was.
  EXPECT_EQ(Utf8ToCodeset("abc", "NO-SUCH-CODESET", nullptr), "abc");
}

TEST(ZenString, LocalCodesetConversions) {
  int previous = ZGetZarlibEncoding();
  int loss = -1;
  std::string text = "caf\xc3\xa9";
  // While the library speaks UTF-8 the in-place forms leave texts alone.
  ASSERT_EQ(ZSetZarlibEncoding(Z_ENCODING_UTF8), Z_MSG_TRUE);
  Local8BitToUtf8(&text, &loss);
  EXPECT_EQ(text, "caf\xc3\xa9");
  EXPECT_EQ(loss, 0);
  loss = -1;
  Utf8ToLocal8Bit(&text, &loss);
  EXPECT_EQ(text, "caf\xc3\xa9");
  EXPECT_EQ(loss, 0);

  // Otherwise they convert; ASCII is the same in every local code set.
  ASSERT_EQ(ZSetZarlibEncoding(Z_ENCODING_LOCAL8BIT), Z_MSG_TRUE);
  std::string ascii = "plain text";
  loss = -1;
  Utf8ToLocal8Bit(&ascii, &loss);
  EXPECT_EQ(ascii, "plain text");
  EXPECT_EQ(loss, 0);
  Local8BitToUtf8(&ascii, nullptr);
  EXPECT_EQ(ascii, "plain text");
  ZSetZarlibEncoding(previous);

  loss = -1;
  EXPECT_EQ(Local8BitToUtf8(std::string(), &loss), "");
  EXPECT_EQ(loss, 0);
  // The copying form converts whatever the library's encoding.
  EXPECT_EQ(Utf8ToLocal8Bit(Local8BitToUtf8(std::string("x y"))), "x y");
}

namespace {
/// An anonymous file holding `bytes`, positioned at its start.
class TempFile {
public:
  explicit TempFile(const std::string &bytes) : m_file(std::tmpfile()) {
    if (!m_file)
      return;
    std::fwrite(bytes.data(), 1, bytes.size(), m_file);
    std::rewind(m_file);
  }
  ~TempFile() {
    if (m_file)
      std::fclose(m_file);
  }
  FILE *Get() const { return m_file; }

private:
  FILE *m_file;
};
} // namespace

TEST(ZenString, ReadLineCountsConsumedBytes) {
  struct Step {
    int64_t result;
    const char *line;
  };
  struct Case {
    std::string bytes;
    std::vector<Step> steps;
  } cases[] = {
      {"ab\r\n", {{3, "ab"}, {-1, ""}}},
      {"\r\n", {{1, ""}, {-1, ""}}},
      {"", {{-1, ""}}},
      {"\nx", {{0, ""}, {1, "x"}, {-1, ""}}},
      {"a\rb\r\nlast", {{4, "ab"}, {4, "last"}, {-1, ""}}},
  };
  for (const Case &c : cases) {
    TempFile file(c.bytes);
    ASSERT_NE(file.Get(), nullptr);
    std::string line = "stale";
    for (const Step &step : c.steps) {
      EXPECT_EQ(ReadLine(line, file.Get()), step.result)
          << testing::PrintToString(c.bytes);
      EXPECT_EQ(line, step.line);
    }
  }
  // Long lines grow past any fixed step.
  TempFile file(std::string(1000, 'z') + "\n");
  std::string line;
  EXPECT_EQ(ReadLine(line, file.Get()), 1000);
  EXPECT_EQ(line, std::string(1000, 'z'));
}
