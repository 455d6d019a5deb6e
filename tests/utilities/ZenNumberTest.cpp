#include "utilities/text/ZenNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <langinfo.h>
#include <locale.h>

namespace {

/// Keeps the process-wide display precision of one test from the others.
class ZenNumber : public testing::Test {
protected:
  void TearDown() override { SetDoubleValuePrecision(m_saved); }
  int32_t m_saved = GetDoubleValuePrecision();
};

int FormatToBuffer(char *buffer, size_t size, const char *format, ...) {
  va_list args;
  va_start(args, format);
  int n = VFormatToBuffer(buffer, size, format, args);
  va_end(args);
  return n;
}

/// A locale whose decimal separator is a comma, or null when none is installed.
locale_t NewDecimalCommaLocale(const char **name) {
  for (const char *candidate :
       {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
        "nl_NL.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8", "ru_RU.UTF-8"}) {
    locale_t loc = newlocale(LC_ALL_MASK, candidate, locale_t(0));
    if (!loc)
      continue;
    if (std::string(nl_langinfo_l(RADIXCHAR, loc)) == ",") {
      *name = candidate;
      return loc;
    }
    freelocale(loc);
  }
  return locale_t(0);
}

} // namespace

TEST_F(ZenNumber, IntegerTexts) {
  EXPECT_EQ(Int64ToString(std::numeric_limits<int64_t>::min()),
            "-9223372036854775808");
  EXPECT_EQ(Int64ToString(std::numeric_limits<int64_t>::max()),
            "9223372036854775807");
  EXPECT_EQ(Int64ToString(0), "0");
  EXPECT_EQ(Int64ToString(-42), "-42");
  EXPECT_EQ(IntToString(std::numeric_limits<int32_t>::min()), "-2147483648");
  EXPECT_EQ(UIntToString(4294967295u), "4294967295");
  EXPECT_EQ(ULongToString(4294967295u), "4294967295");
  EXPECT_EQ(Hex64ToString(0), "0");
  EXPECT_EQ(Hex64ToString(255), "FF");
  EXPECT_EQ(Hex64ToString(0xABCDEF0123456789ull), "ABCDEF0123456789");
  EXPECT_EQ(Hex64ToString(~0ull), "FFFFFFFFFFFFFFFF");
}

TEST_F(ZenNumber, DoubleTextsFollowPrecisionAndFlags) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    int32_t precision;
    double value;
    unsigned flags;
    const char *text;
  } cases[] = {
      {6, 3.0, 0, "3"},
      {6, 3.0, ZenDoubleAsReal, "3.0"},
      {6, -3.0, ZenDoubleAsReal, "-3.0"},
      {2, 0.1, ZenDoubleDefaultFmt, "0.1"},
      {17, 1.0 / 3, ZenDoubleDefaultFmt, "0.333333"},
      {2, 123.456, 0, "1.2e+02"},
      {2, 123.456, ZenDoubleAsReal, "1.2e+02"},
      {6, 1234567.0, ZenDoubleAsReal, "1.23457e+06"},
      {12, 1.0 / 3, 0, "0.333333333333"},
      {6, 1e20, ZenDoubleAsReal, "1e+20"},
      {6, 0.5, ZenDoubleAsReal, "0.5"},
      {17, 0.1, 0, "0.10000000000000001"},
      {1, 36.0, 0, "4e+01"},
      {6, inf, ZenDoubleAsReal, "inf"},
      {6, -inf, 0, "-inf"},
      {6, 100000.0, ZenDoubleAsReal | ZenDoubleDefaultFmt, "100000.0"},
  };
  for (const Case &c : cases) {
    SetDoubleValuePrecision(c.precision);
    EXPECT_EQ(DoubleToString(c.value, c.flags), c.text)
        << "value " << c.value << " precision " << c.precision << " flags "
        << c.flags;
  }
  SetDoubleValuePrecision(12);
  EXPECT_EQ(GetDoubleValuePrecision(), 12);
}

TEST_F(ZenNumber, FormatStringOfAnyLength) {
  EXPECT_EQ(FormatString("%s", ""), "");
  EXPECT_EQ(FormatString("%d-%s", 7, "x"), "7-x");
  for (size_t length : {999u, 1000u, 1001u, 65536u}) {
    std::string text(length, 'q');
    text[length - 1] = 'E';
    EXPECT_EQ(FormatString("%s", text.c_str()), text) << length;
    EXPECT_EQ(FormatString("<%s>%d", text.c_str(), 5), "<" + text + ">5");
  }
}

TEST_F(ZenNumber, FormatStringReadsI64Modifier) {
  // Through variables: the compiler's format check knows only standard forms.
  const char *decimal = "%I64d|%I64u";
  const char *hex = "%I64X %08I64x %-6I64d| %%I64d";
  const char *positional = "%2$s %1$I64d";
  EXPECT_EQ(FormatString(decimal, static_cast<long long>(INT64_MIN),
                         static_cast<unsigned long long>(UINT64_MAX)),
            "-9223372036854775808|18446744073709551615");
  EXPECT_EQ(FormatString(hex, 255ll, 255ll, 42ll), "FF 000000ff 42    | %I64d");
  EXPECT_EQ(FormatString(positional, 5ll, "n"), "n 5");
}

TEST_F(ZenNumber, VFormatToBufferReportsTruncation) {
  char buffer[8];
  EXPECT_EQ(FormatToBuffer(buffer, sizeof(buffer), "%s", "1234567"), 7);
  EXPECT_STREQ(buffer, "1234567");
  EXPECT_EQ(FormatToBuffer(buffer, sizeof(buffer), "%s", "12345678"), -1);
  EXPECT_STREQ(buffer, "1234567");
  EXPECT_EQ(FormatToBuffer(buffer, 1, "%d", 5), -1);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(FormatToBuffer(buffer, 0, "%d", 5), -1);
  const char *i64 = "%I64d";
  EXPECT_EQ(FormatToBuffer(buffer, sizeof(buffer), i64, -123456ll), 7);
  EXPECT_STREQ(buffer, "-123456");
}

TEST_F(ZenNumber, PointSeparatorUnderDecimalCommaLocale) {
  const char *name = nullptr;
  locale_t comma = NewDecimalCommaLocale(&name);
  if (!comma)
    GTEST_SKIP() << "no locale with a decimal comma is installed";

  // A locale of the whole process, as the GUI sets it...
  std::string saved = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, name), nullptr);
  char probe[16];
  std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
  EXPECT_STREQ(probe, "0,5") << "the locale is not in effect";
  EXPECT_EQ(DoubleToString(0.5), "0.5");
  EXPECT_EQ(DoubleToString(3.0, ZenDoubleAsReal), "3.0");
  EXPECT_EQ(FormatString("%.2f|%g", 1.5, 2.25), "1.50|2.25");
  char buffer[16];
  EXPECT_EQ(FormatToBuffer(buffer, sizeof(buffer), "%.1f", 0.5), 3);
  EXPECT_STREQ(buffer, "0.5");
  std::setlocale(LC_ALL, saved.c_str());

  // ...and one of the calling thread only, which stays in place afterwards.
  locale_t before = uselocale(comma);
  EXPECT_EQ(DoubleToString(0.25), "0.25");
  EXPECT_EQ(FormatString("%.1f", 2.5), "2.5");
  EXPECT_EQ(uselocale(locale_t(0)), comma);
  uselocale(before);
  freelocale(comma);
}
