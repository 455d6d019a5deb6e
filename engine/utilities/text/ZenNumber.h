//===- ZenNumber.h - Number texts and formatted strings ---------*- C++ -*-===//
//
// Numbers become text with the "C" numeric conventions whatever the user's
// locale, so a real always shows "." as its decimal separator. Formats accept
// the length modifier "I64" as a synonym of "ll" for 64-bit integers.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENNUMBER_H
#define ZENGINE_UTILITIES_ZENNUMBER_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

/// Flags of DoubleToString.
enum ZenDoubleFlags : unsigned {
  ZenDoubleAsReal = 4,     ///< a whole number still reads as real ("3.0")
  ZenDoubleDefaultFmt = 8, ///< "%lg" (6 digits) instead of the precision
};

std::string Int64ToString(int64_t value);
std::string IntToString(int32_t value);
std::string UIntToString(uint32_t value);
std::string ULongToString(uint32_t value);
/// Upper-case hexadecimal without prefix or leading zeros.
std::string Hex64ToString(uint64_t value);
/// The value with the display precision in significant digits, see
/// ZenDoubleFlags.
std::string DoubleToString(double value, unsigned flags = 0);

/// Significant digits of displayed reals; follows the user setting
/// "DoubleValuePrecision" (default 6).
int32_t GetDoubleValuePrecision();
void SetDoubleValuePrecision(int32_t precision);

/// The printf-formatted text, of any length.
std::string FormatString(const char *format, ...)
    __attribute__((format(printf, 1, 2)));
std::string VFormatString(const char *format, va_list args)
    __attribute__((format(printf, 1, 0)));
/// One bounded attempt: the number of characters written, or -1 when the
/// text did not fit or formatting failed. A non-empty buffer always ends up
/// terminated, the text cut at size - 1 characters.
int VFormatToBuffer(char *buffer, size_t size, const char *format,
                    va_list args) __attribute__((format(printf, 3, 0)));

#endif
