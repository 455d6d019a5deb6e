#include <zarvik/zarvik.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Runs one transcoding call and returns its text (length given by `bytes`
// when the target has zero bytes inside characters).
struct Converted {
  Zerror err = 0;
  std::string text;
  int64_t lost = -1;
};

using TranscodeFn = Zerror (*)(const char*, const char*, char**, int64_t*);

Converted Convert(TranscodeFn fn, const char* text, const char* codeset, size_t bytes = std::string::npos) {
  Converted c;
  char* result = nullptr;
  c.err = fn(text, codeset, &result, &c.lost);
  if (c.err == Z_MSG_TRUE) {
    c.text = bytes == std::string::npos ? std::string(result) : std::string(result, bytes);
    ZXFree(result);
  } else {
    EXPECT_EQ(result, nullptr);
  }
  return c;
}

}  // namespace

TEST(ZarvikEncoding, ProcessWideSwitchTakesOnlyKnownValues) {
  int before = ZGetZarlibEncoding();
  EXPECT_EQ(before, Z_ENCODING_UTF8);
  EXPECT_EQ(ZSetZarlibEncoding(Z_ENCODING_LOCAL8BIT), Z_MSG_TRUE);
  EXPECT_EQ(ZGetZarlibEncoding(), Z_ENCODING_LOCAL8BIT);
  for (int bad : {0, 3, -1}) EXPECT_NE(ZSetZarlibEncoding(bad), Z_MSG_TRUE);
  EXPECT_EQ(ZGetZarlibEncoding(), Z_ENCODING_LOCAL8BIT);
  ZSetZarlibEncoding(before);
}

TEST(ZarvikEncoding, LocalCodesetIsUsableForTranscoding) {
  const char* codeset = ZGetLocal8bitCodesetRaw();
  ASSERT_NE(codeset, nullptr);
  EXPECT_GT(std::strlen(codeset), 0u);
  EXPECT_EQ(codeset, ZGetLocal8bitCodesetRaw());  // one lasting text
  Converted c = Convert(ZTranscodeUtf8ToCodeset, "plain ascii", codeset);
  EXPECT_EQ(c.err, Z_MSG_TRUE);
  EXPECT_EQ(c.text, "plain ascii");
  EXPECT_EQ(c.lost, 0);
}

TEST(ZarvikTranscode, CharactersOutsideTheTargetAreReplacedAndCounted) {
  // a, e-acute (in Latin-1), euro sign and a smiley (not in Latin-1), b.
  Converted latin1 = Convert(ZTranscodeUtf8ToCodeset, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b", "ISO-8859-1");
  ASSERT_EQ(latin1.err, Z_MSG_TRUE);
  EXPECT_EQ(latin1.text, "a\xE9??b");
  EXPECT_EQ(latin1.lost, 2);

  Converted back = Convert(ZTranscodeCodesetToUtf8, latin1.text.c_str(), "ISO-8859-1");
  ASSERT_EQ(back.err, Z_MSG_TRUE);
  EXPECT_EQ(back.text, "a\xC3\xA9??b");
  EXPECT_EQ(back.lost, 0);
}

TEST(ZarvikTranscode, ReplacementIsWrittenInTheTargetCodeset) {
  Converted ucs2 = Convert(ZTranscodeUtf8ToCodeset, "a\xF0\x9F\x98\x80", "UCS-2LE", 4);
  ASSERT_EQ(ucs2.err, Z_MSG_TRUE);
  EXPECT_EQ(ucs2.text, std::string("a\0?\0", 4));
  EXPECT_EQ(ucs2.lost, 1);
}

TEST(ZarvikTranscode, BytesInvalidInTheSourceCodesetAreCounted) {
  Converted c = Convert(ZTranscodeCodesetToUtf8, "x\xE9y", "ASCII");
  ASSERT_EQ(c.err, Z_MSG_TRUE);
  EXPECT_EQ(c.text, "x?y");
  EXPECT_EQ(c.lost, 1);
  // A two-byte character cut by the end of the text.
  Converted cut = Convert(ZTranscodeCodesetToUtf8, "ab\x82", "SHIFT_JIS");
  ASSERT_EQ(cut.err, Z_MSG_TRUE);
  EXPECT_EQ(cut.text, "ab?");
  EXPECT_EQ(cut.lost, 1);
}

// Multi-byte characters spread over the pieces the converter is fed.
TEST(ZarvikTranscode, LongTextsConvertWhole) {
  std::string sjis, utf8;
  for (int i = 0; i < 1000; ++i) {
    sjis += "a\x82\xA0";  // 'a' and hiragana A
    utf8 += "a\xE3\x81\x82";
  }
  Converted c = Convert(ZTranscodeCodesetToUtf8, sjis.c_str(), "SHIFT_JIS");
  ASSERT_EQ(c.err, Z_MSG_TRUE);
  EXPECT_EQ(c.text, utf8);
  EXPECT_EQ(c.lost, 0);
  Converted back = Convert(ZTranscodeUtf8ToCodeset, utf8.c_str(), "SHIFT_JIS");
  ASSERT_EQ(back.err, Z_MSG_TRUE);
  EXPECT_EQ(back.text, sjis);
  EXPECT_EQ(back.lost, 0);
}

TEST(ZarvikTranscode, InvalidUtf8IsAnError) {
  const char* invalid[] = {
      "\xC3",              // cut short
      "ab\x80",            // stray continuation byte
      "\xC0\xAF",          // overlong '/'
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xFF",
  };
  for (const char* text : invalid) {
    Converted c = Convert(ZTranscodeUtf8ToCodeset, text, "ISO-8859-1");
    EXPECT_EQ(c.err, Z_ERR_ENCODING) << text;
    EXPECT_EQ(c.lost, -1);  // outputs left alone
  }
}

TEST(ZarvikTranscode, RefusesUnknownCodesetsAndMissingArguments) {
  EXPECT_EQ(Convert(ZTranscodeUtf8ToCodeset, "a", "NO-SUCH-CODESET").err, Z_ERR_ENCODING);
  EXPECT_EQ(Convert(ZTranscodeCodesetToUtf8, "a", "NO-SUCH-CODESET").err, Z_ERR_ENCODING);
  EXPECT_NE(Convert(ZTranscodeUtf8ToCodeset, nullptr, "ISO-8859-1").err, Z_MSG_TRUE);
  EXPECT_NE(ZTranscodeUtf8ToCodeset("a", "ISO-8859-1", nullptr, nullptr), Z_MSG_TRUE);
}

TEST(ZarvikTranscode, EmptyTextStaysEmpty) {
  Converted c = Convert(ZTranscodeUtf8ToCodeset, "", "ISO-8859-1");
  EXPECT_EQ(c.err, Z_MSG_TRUE);
  EXPECT_EQ(c.text, "");
  EXPECT_EQ(c.lost, 0);
}

TEST(ZarvikTranscode, SystemFormIsAnOwnedCopyOfTheUtf8Bytes) {
  using SystemFn = Zerror (*)(const char*, char**, int*);
  const SystemFn functions[] = {ZTranscodeUtf8ToSystem, ZTranscodeUtf8ToSystemLongPath, ZTranscodeSystemToUtf8};
  const char* text = "/tmp/gr\xC3\xBC\xC3\x9F" "e.txt";
  for (SystemFn fn : functions) {
    char* result = nullptr;
    int allocated = 0;
    ASSERT_EQ(fn(text, &result, &allocated), Z_MSG_TRUE);
    EXPECT_EQ(allocated, 1);
    EXPECT_NE(result, text);
    EXPECT_STREQ(result, text);
    ZXFree(result);
    EXPECT_NE(fn(nullptr, &result, &allocated), Z_MSG_TRUE);
  }
}

// Every lost character restarts the converter; a long text of them must
// still convert in time linear in its length.
TEST(ZarvikTranscode, LongTextOfLostCharactersIsCountedCompletely) {
  std::string text;
  for (int i = 0; i < 50000; ++i) text += "\xE6\xBC\xA2";  // a CJK ideograph
  Converted c = Convert(ZTranscodeUtf8ToCodeset, text.c_str(), "ISO-8859-1");
  ASSERT_EQ(c.err, Z_MSG_TRUE);
  EXPECT_EQ(c.lost, 50000);
  EXPECT_EQ(c.text, std::string(50000, '?'));
}
