#include "infra/ZbErrorCodeText.h"
#include "infra/ZbException.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// Passes a format the compiler does not check, as engine formats with the
// "I64" length modifier are.
void SetMessageUnchecked(ZbException &e, const char *format, ...) {
  va_list args;
  va_start(args, format);
  e.SetMessageV(format, args);
  va_end(args);
}

/// Switches the process to a locale with a decimal comma; false when none
/// is installed.
bool SwitchToDecimalCommaLocale() {
  for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8",
                           "fr_FR.utf8", "nl_NL.UTF-8", "it_IT.UTF-8"}) {
    if (!std::setlocale(LC_ALL, name))
      continue;
    if (std::localeconv()->decimal_point[0] == ',')
      return true;
  }
  return false;
}

TEST(ZbExceptionReport, ComposesTypeCodeTextAndMessage) {
  struct Case {
    int code;
    int extCode;
    const char *message;
    const char *expected;
  };
  const Case cases[] = {
      {20030, 0, "no room",
       "Zb Exception\n    Memory allocation failed (error code: 20030)\n    no room\n"},
      {20030, 3, "no room",
       "Zb Exception\n    Memory allocation failed (error code: 20030/3)\n    no room\n"},
      {20015, -7, "", "Zb Exception\n    Invalid value(s) (error code: 20015/-7)\n"},
      {0, 0, "", "Zb Exception\n    ok (error code: 0)\n"},
      {20026, 0, "", "Zb Exception\n    Unknown error (error code: 20026)\n"},
      {-5, 0, "", "Zb Exception\n    Unknown error (error code: -5)\n"},
      {20010, 0, "ends\n", "Zb Exception\n    Unspecified error (error code: 20010)\n    ends\n"},
      {20010, 0, "one\ntwo",
       "Zb Exception\n    Unspecified error (error code: 20010)\n    one\ntwo\n"},
  };
  for (const Case &c : cases) {
    ZbException e(__FILE__, __LINE__, c.code, c.extCode, std::string(c.message));
    EXPECT_EQ(e.GetText(), c.expected) << c.code << "/" << c.extCode;
  }
}

TEST(ZbExceptionReport, FormattedMessageIsCutAt1999Characters) {
  std::string longText(5000, 'x');
  ZbException e(__FILE__, __LINE__, 20010, "%s!", longText.c_str());
  std::string message;
  e.GetMessage(message, false);
  EXPECT_EQ(message, std::string(1999, 'x'));

  ZbException f(__FILE__, __LINE__, 20010, "%d%%", 42);
  f.GetMessage(message, false);
  EXPECT_EQ(message, "42%");
}

TEST(ZbExceptionReport, FormattedMessageIgnoresUserLocale) {
  std::string saved = std::setlocale(LC_ALL, nullptr);
  bool switched = SwitchToDecimalCommaLocale();
  ZbException e(__FILE__, __LINE__, 20010, "%.2f", 1.5);
  std::string message = e.GetMessage();
  e.SetMessage("%g|%.1f", 2.25, 0.5);
  std::string second = e.GetMessage();
  std::setlocale(LC_ALL, saved.c_str());
  if (!switched)
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(message, "1.50");
  EXPECT_EQ(second, "2.25|0.5");
}

TEST(ZbExceptionReport, FormattedMessageReadsI64Modifier) {
  ZbException e(__FILE__, __LINE__, 20010, 0);
  SetMessageUnchecked(e, "%I64d/%I64X/%d", static_cast<long long>(INT64_MIN),
                      static_cast<unsigned long long>(0xABCDEF012345ull), 7);
  EXPECT_EQ(e.GetMessage(), "-9223372036854775808/ABCDEF012345/7");
}

TEST(ZbExceptionReport, StringMessagesAreNotFormats) {
  ZbException e(__FILE__, __LINE__, 20010, std::string("100% %s %n"));
  e.SetError(20011, std::string("50% %d"));
  EXPECT_EQ(e.GetMessage(), "50% %d");
  EXPECT_EQ(e.GetCode(), 20011);
}

TEST(ZbExceptionReport, GetMessageFallsBackToCodeText) {
  ZbException e(__FILE__, __LINE__, 20040, 0);
  std::string out = "junk";
  e.GetMessage(out, true);
  EXPECT_EQ(out, "Index is not valid");
  e.GetMessage(out, false);
  EXPECT_EQ(out, "");
  e.SetMessage("at %d", 3);
  e.GetMessage(out, true);
  EXPECT_EQ(out, "at 3");
  e.SetCode(20041);
  EXPECT_EQ(e.GetMessage(), "");
}

TEST(ZbExceptionSharing, CopiesShareOneRecord) {
  ZbException first(__FILE__, __LINE__, 20010, std::string("old"));
  ZbException copy(first);
  copy.SetMessage(std::string("new"));
  copy.SetExtCode(9, 0);
  EXPECT_EQ(first.GetText(),
            "Zb Exception\n    Unspecified error (error code: 20010/9)\n    new\n");

  std::unique_ptr<ZbException> clone(first.Clone());
  clone->SetCode(20011);
  EXPECT_EQ(first.GetCode(), 20011);

  ZbException other(__FILE__, __LINE__, 20012, 0);
  other = first;
  EXPECT_EQ(other.GetCode(), 20011);
  other = other;
  EXPECT_EQ(other.GetCode(), 20011);
}

TEST(ZbExceptionSharing, ThrownCopyKeepsRecordAndPayload) {
  ZbException e(__FILE__, __LINE__, 20010, new ZbException::StringUserData("payload"));
  try {
    e.Throw();
  } catch (ZbException &caught) {
    caught.SetMessage(std::string("seen"));
    auto *data = dynamic_cast<ZbException::StringUserData *>(caught.GetUserData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetString(), "payload");
  }
  EXPECT_EQ(e.GetMessage(), "seen");
  e.SetUserData(nullptr);
  EXPECT_EQ(e.GetUserData(), nullptr);
}

TEST(ZbExceptionExtCode, Mode1KeepsLibraryRange) {
  struct Case {
    int held;
    int expected;
  };
  const Case cases[] = {{1001, 1001}, {10000, 10000}, {1000, 7}, {10001, 7}, {0, 7}, {-1, 7}};
  for (const Case &c : cases) {
    ZbException e(__FILE__, __LINE__, 20010, c.held);
    e.SetExtCode(7, 1);
    EXPECT_EQ(e.GetExtCode(), c.expected) << c.held;
    e.SetExtCode(8, 0);
    EXPECT_EQ(e.GetExtCode(), 8);
  }
}

TEST(ZbExceptionFactory, CreatesOnlyBaseRuntimeCodes) {
  for (int code : {20000, 20046, 20090}) {
    std::unique_ptr<ZbException> e(ZbCreateException(__FILE__, __LINE__, code));
    ASSERT_NE(e, nullptr) << code;
    EXPECT_EQ(e->GetCode(), code);
    EXPECT_EQ(e->GetExtCode(), 0);
    EXPECT_FALSE(e->IsSuccess());
  }
  for (int code : {0, 19999, 20091, 21000})
    EXPECT_EQ(ZbCreateException(__FILE__, __LINE__, code), nullptr) << code;
}

TEST(ZbErrorCodeTextTable, KnownAndUnknownCodes) {
  EXPECT_EQ(ZbErrorCodeText(0), "ok");
  EXPECT_EQ(ZbErrorCodeText(20019), "Unexpected access to NULL pointer");
  EXPECT_EQ(ZbErrorCodeText(20045), "A member with that name is already in the list");
  EXPECT_EQ(ZbErrorCodeText(20090), "Expression parser failed");
  for (int code : {20026, 20047, 20999, 21000, 1})
    EXPECT_EQ(ZbErrorCodeText(code), "Unknown error") << code;
}

} // namespace
