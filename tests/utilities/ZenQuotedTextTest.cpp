#include "utilities/text/ZenQuotedText.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using List = std::list<std::string>;

TEST(ZenQuotedText, EscapeTable) {
  struct Case {
    std::string text;
    unsigned flags;
    char quote;
    int length;
    std::string escaped;
  } cases[] = {
      {"it's", ZenEscapeFull, '\'', 0, "'it\\'s'"},
      {"it's", 0, '\'', 0, "'it\\'s'"},
      {"\t\x01\x7f\\", ZenEscapeFull, 0, 0, "\\t\\001\\177\\\\"},
      {"\t\x01\x7f\\", 0, 0, 0, "\t\x01\x7f\\"},
      {"\a\b\n\v\f\r", ZenEscapeFull, '"', 0, "\"\\a\\b\\n\\v\\f\\r\""},
      {"say \"hi\"", ZenEscapeFull, '"', 0, "\"say \\\"hi\\\"\""},
      {"\xc3\xa9", ZenEscapeFull | ZenEscapeAsciiOnly, '"', 0,
       "\"\\303\\251\""},
      {"\xc3\xa9", ZenEscapeUtf8 | ZenEscapeFull, '"', 0, "\"\xc3\xa9\""},
      {"\xe2\x82\xac!", ZenEscapeUtf8 | ZenEscapeFull | ZenEscapeAsciiOnly, 0,
       0, "\\342\\202\\254!"},
      // Broken UTF-8 is spelled out byte by byte; 0x80 stays as it is.
      {"\xc3(", ZenEscapeUtf8 | ZenEscapeFull, 0, 0, "\\303("},
      {"\x80", ZenEscapeUtf8 | ZenEscapeFull, 0, 0, "\x80"},
      {"abcdef", ZenEscapeFull, '\'', 3, "'abc'"},
      {std::string("ab\0cd", 5), ZenEscapeFull, '\'', 5, "'ab'"},
      {"", ZenEscapeFull, '\'', 0, "''"},
      {"", ZenEscapeFull, 0, 0, ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(EscapeString(c.text.c_str(), c.flags, c.quote, c.length),
              c.escaped)
        << testing::PrintToString(c.text) << " flags " << c.flags;
  EXPECT_EQ(EscapeString(nullptr, ZenEscapeFull, '\''), "");
}

TEST(ZenQuotedText, UnescapeTable) {
  struct Case {
    const char *text;
    bool full;
    char quote;
    std::string unescaped;
  } cases[] = {
      {"'a\\nb'", true, '\'', "a\nb"},
      {"\\101", true, '\'', "A"},
      {"\\777", true, '\'', "?7"}, // octal 77, then the digit 7
      {"\\4x", true, '\'', "\x04x"},
      {"\\x41", true, '\'', "A"},
      {"\\x4g", true, '\'', "\x04g"},
      {"a\\xZb", true, '\'', "a"},
      {"a\\0b", true, '\'', "a"},
      {"\\a\\b\\f\\n\\r\\t\\v\\\\", true, '"', "\a\b\f\n\r\t\v\\"},
      {"\\q\\", true, '\'', "\\q\\"},
      {"'it\\'s'", true, '\'', "it's"},
      {"'it\\'s'", false, '\'', "it's"},
      {"a\\nb", false, '\'', "a\\nb"},
      {"a\\\\'", false, '\'', "a\\\\'"},
      {"'abc", true, '\'', "abc"},
      {"'ab'c", true, '\'', "ab'c"},
      {"''", true, '\'', ""},
      {"'", true, '\'', ""},
      {"\"x\"", true, '\'', "\"x\""},
      {"", true, 0, ""},
      {"a\\'b", true, 0, "a\\'b"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(UnescapeString(c.text, c.full, c.quote), c.unescaped)
        << c.text << " full " << c.full;
  EXPECT_EQ(UnescapeString(nullptr, true, '\''), "");
}

TEST(ZenQuotedText, FullEscapeRoundTrips) {
  std::string all;
  for (int c = 1; c < 256; ++c)
    all += static_cast<char>(c);
  const std::string texts[] = {
      all, "it's \"quoted\"", "\\\\", "trailing\\", "caf\xc3\xa9 \xe2\x82\xac",
      "\x01" "23", // an octal escape before digits must not swallow them
      "",
  };
  for (const std::string &text : texts)
    for (char quote : {'\'', '"'})
      for (unsigned flags : {ZenEscapeFull | ZenEscapeUtf8,
                             ZenEscapeFull | ZenEscapeAsciiOnly}) {
        std::string escaped = EscapeString(text.c_str(), flags, quote);
        EXPECT_EQ(UnescapeString(escaped.c_str(), true, quote), text)
            << testing::PrintToString(escaped);
        if (flags & ZenEscapeAsciiOnly) {
          for (char c : escaped)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80);
        }
      }
}

TEST(ZenQuotedText, SplitTokensTable) {
  struct Case {
    std::string text;
    char separator, quote;
    List tokens;
  } cases[] = {
      {"'a,b', [1,2], {x,{y}}, c\\,d", ',', '\'',
       {"'a,b'", "[1,2]", "{x,{y}}", "c\\,d"}},
      {" , ,  ,", ',', '\'', {}},
      {"", ',', '\'', {}},
      {"a,,b", ',', '\'', {"a", "b"}},
      {"  a b  ,c", ',', '\'', {"a b", "c"}},
      {"'abc", ',', '\'', {"'"}},
      {"'ab\\'c", ',', '\'', {"'ab\\'"}},
      {"'it\\'s', x", ',', '\'', {"'it\\'s'", "x"}},
      // Quotes and brackets open regions only at a token's start.
      {"a'b,c'", ',', '\'', {"a'b", "c'"}},
      {"a[1,2]", ',', '\'', {"a[1", "2]"}},
      {"[1,[2,3],4]", ',', '\'', {"[1,[2,3]", "4]"}},
      {"f{a,b}g,h", ',', '\'', {"f{a,b}g", "h"}},
      {"{open, x", ',', '\'', {"{"}},
      {"a/b c/'d/e'", '/', 0, {"a", "b c", "'d", "e'"}},
      {"\\,x", ',', '\'', {"\\,x"}},
      {"caf\xc3\xa9 ,x", ',', '\'', {"caf\xc3\xa9", "x"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(SplitTokens(c.text, c.separator, c.quote), c.tokens)
        << testing::PrintToString(c.text);
}

TEST(ZenQuotedText, EscapedListElementsSplitBack) {
  const std::string values[] = {"a,b", "it's", "[x", "{y", "c\\d", " pad "};
  std::string list;
  for (const std::string &value : values) {
    if (!list.empty())
      list += ", ";
    list += EscapeString(value.c_str(), ZenEscapeFull | ZenEscapeUtf8, '\'');
  }
  List tokens = SplitTokens(list, ',', '\'');
  ASSERT_EQ(tokens.size(), std::size(values));
  auto token = tokens.begin();
  for (const std::string &value : values)
    EXPECT_EQ(UnescapeString((token++)->c_str(), true, '\''), value);
}
