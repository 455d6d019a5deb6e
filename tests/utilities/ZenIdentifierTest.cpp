#include "utilities/text/ZenIdentifier.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(ZenIdentifier, CheckTable) {
  struct Case {
    std::string name;
    int32_t code;
  } cases[] = {
      {"", ZenIdentifierEmpty},
      {"2abc", ZenIdentifierLeadingDigit},
      {"9-x", ZenIdentifierLeadingDigit},
      {"a-b", ZenIdentifierBadChar},
      {"a b", ZenIdentifierBadChar},
      {"gr\xc3\xbc\xc3\x9f", ZenIdentifierBadChar},
      {std::string("a\0b", 3), ZenIdentifierBadChar},
      {"_x", ZenIdentifierValid},
      {"Image_2", ZenIdentifierValid},
      {"if", ZenIdentifierReserved},
      {"If", ZenIdentifierValid},
      {"Z_MSG_TRUE", ZenIdentifierReserved},
      {"endswitch", ZenIdentifierReserved},
      {"par_start", ZenIdentifierReserved},
      {"sqrt", ZenIdentifierReserved},
      {"sqrt2", ZenIdentifierValid},
  };
  for (const Case &c : cases)
    EXPECT_EQ(CheckIdentifier(c.name), c.code) << testing::PrintToString(c.name);
}

TEST(ZenIdentifier, ReservedWordTable) {
  const char *const *words = GetReservedWords();
  std::set<std::string> distinct;
  size_t count = 0;
  for (; words[count]; ++count) {
    distinct.insert(words[count]);
    EXPECT_EQ(CheckIdentifier(words[count]), ZenIdentifierReserved)
        << words[count];
  }
  EXPECT_EQ(count, 165u);
  EXPECT_EQ(distinct.size(), count);
  EXPECT_STREQ(words[0], "Z_INT_MIN");
  EXPECT_STREQ(words[count - 1], "endswitch");
}

TEST(ZenIdentifier, MakeIdentifierTable) {
  struct Case {
    std::string text;
    bool hex, keepCase;
    const char *identifier;
  } cases[] = {
      {"Hello World!", false, false, "hello_world"},
      {"Hello World!", false, true, "Hello_World"},
      {"a--b", false, false, "a_b"},
      {"--a", false, false, "a"},
      {"-", false, false, ""},
      {"a__b", false, false, "a_b"},
      {"a\xc3\xa9 b", true, false, "aC3A9_b"},
      {"\xc3\xa9 b", true, false, "C3A9b"},
      {"a\xc3\xa9 b", false, false, "a_b"},
      {"\xe2\x82\xac", true, true, "E282AC"},
      // A lead byte without its followers is an ordinary other character.
      {"x\xc3y", true, false, "x_y"},
      {"x\xffy", true, false, "x_y"},
      // A lone follower byte is a sequence of length one.
      {"x\xa9", true, false, "xA9"},
      {"Chapter 1.2", true, false, "chapter_1_2"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MakeIdentifier(c.text, c.hex, c.keepCase), c.identifier)
        << testing::PrintToString(c.text) << " hex " << c.hex;
}

TEST(ZenIdentifier, MakeCamelCaseNameTable) {
  struct Case {
    std::string text;
    bool keepNonAscii;
    const char *name;
  } cases[] = {
      {"file_name.png", false, "FileNamePng"},
      {"my image-file 2", false, "MyImageFile2"},
      {"3d model", false, "3dModel"},
      {"", false, ""},
      {"__", false, ""},
      {"ABC def", false, "AbcDef"},
      {"caf\xc3\xa9 x", false, "CafX"},
      {"caf\xc3\xa9 x", true, "Caf\xc3\xa9X"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MakeCamelCaseName(c.text, c.keepNonAscii), c.name)
        << testing::PrintToString(c.text);
}

TEST(ZenIdentifier, EscapeXml) {
  EXPECT_EQ(EscapeXml("a<b & \"c\""), "a&lt;b &amp; &quot;c&quot;");
  EXPECT_EQ(EscapeXml("&lt;"), "&amp;lt;");
  EXPECT_EQ(EscapeXml("it's > 2"), "it's &gt; 2");
  EXPECT_EQ(EscapeXml(""), "");
}
