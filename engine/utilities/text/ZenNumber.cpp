//===- ZenNumber.cpp - Number texts and formatted strings -----------------===//

#include "utilities/text/ZenNumber.h"

#include "utilities/ZbEnvironment.h"
#include "utilities/ZbScratchBuffer.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Written by the settings layer, read by any thread.
std::atomic<int32_t> s_doublePrecision{6};

/// Switches the calling thread to the "C" numeric conventions while alive;
/// the process locale, which the GUI sets from the user, stays as it is.
class CLocaleScope {
public:
  CLocaleScope() : m_previous(uselocale(GetCLocale())) {}
  ~CLocaleScope() { uselocale(m_previous); }
  CLocaleScope(const CLocaleScope &) = delete;
  CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
  locale_t m_previous;
};

/// Rewrites the length modifier "I64" of engine formats to the standard
/// "ll". The C library would read "I" as a flag and "64" as a field width.
/// Returns `format` itself when there is nothing to rewrite.
const char *RewriteI64(const char *format, std::string &storage) {
  if (!std::strstr(format, "I64"))
    return format;
  storage.clear();
  storage.reserve(std::strlen(format));
  for (const char *p = format; *p;) {
    if (*p != '%') {
      storage += *p++;
      continue;
    }
    storage += *p++;
    if (*p == '%') {
      storage += *p++;
      continue;
    }
    // Flags, argument position, width and precision come before the length.
    while (*p && std::strchr("-+ #0'123456789.*$", *p))
      storage += *p++;
    if (std::strncmp(p, "I64", 3) == 0) {
      storage += "ll";
      p += 3;
    }
  }
  return storage.c_str();
}

template <typename T> std::string IntegerText(T value, int base = 10) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, base);
  return std::string(buffer, result.ptr);
}

std::string FormatReal(const char *format, double value, int precision) {
  char buffer[100];
  int n;
  {
    CLocaleScope scope;
    n = precision < 0 ? std::snprintf(buffer, sizeof(buffer), format, value)
                      : std::snprintf(buffer, sizeof(buffer), format,
                                      precision, value);
  }
  if (n < 0)
    return std::string();
  if (static_cast<size_t>(n) < sizeof(buffer))
    return std::string(buffer, static_cast<size_t>(n));
  // Only precisions far beyond the settings' 17 digits get here.
  return precision < 0 ? FormatString(format, value)
                       : FormatString(format, precision, value);
}

} // namespace

std::string Int64ToString(int64_t value) { return IntegerText(value); }
std::string IntToString(int32_t value) { return IntegerText(value); }
std::string UIntToString(uint32_t value) { return IntegerText(value); }
std::string ULongToString(uint32_t value) { return IntegerText(value); }

std::string Hex64ToString(uint64_t value) {
  std::string text = IntegerText(value, 16);
  for (char &c : text)
    if (c >= 'a' && c <= 'f')
      c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string DoubleToString(double value, unsigned flags) {
  std::string text = (flags & ZenDoubleDefaultFmt)
                         ? FormatReal("%lg", value, -1)
                         : FormatReal("%.*lg", value, s_doublePrecision.load());
  if ((flags & ZenDoubleAsReal) && text.find_first_of(".e") == std::string::npos)
    text = FormatReal("%.1lf", value, -1);
  return text;
}

int32_t GetDoubleValuePrecision() { return s_doublePrecision.load(); }

void SetDoubleValuePrecision(int32_t precision) {
  s_doublePrecision.store(precision);
}

int VFormatToBuffer(char *buffer, size_t size, const char *format,
                    va_list args) {
  if (!buffer || size == 0)
    return -1;
  std::string storage;
  const char *fmt = RewriteI64(format, storage);
  buffer[0] = '\0';
  int n;
  {
    CLocaleScope scope;
    n = std::vsnprintf(buffer, size, fmt, args);
  }
  buffer[size - 1] = '\0';
  if (n < 0)
    return -1;
  return static_cast<size_t>(n) < size ? n : -1;
}

std::string FormatString(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = VFormatString(format, args);
  va_end(args);
  return text;
}

std::string VFormatString(const char *format, va_list args) {
  std::string storage;
  const char *fmt = RewriteI64(format, storage);
  CLocaleScope scope;

  char stack[1000];
  stack[0] = '\0';
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(stack, sizeof(stack), fmt, copy);
  va_end(copy);
  if (n < 0) {
    // An error of the C library (invalid text, result beyond INT_MAX): a
    // bigger buffer would not help, so keep what was written.
    stack[sizeof(stack) - 1] = '\0';
    return std::string(stack);
  }
  if (static_cast<size_t>(n) < sizeof(stack))
    return std::string(stack, static_cast<size_t>(n));

  // The C library reports the full length of a text that did not fit, so
  // the second attempt has the exact size.
  ZbScratchBuffer heap;
  for (size_t size = static_cast<size_t>(n) + 1;;) {
    char *buffer = heap.Resize(size + 1);
    buffer[0] = '\0';
    va_copy(copy, args);
    n = std::vsnprintf(buffer, size, fmt, copy);
    va_end(copy);
    if (n < 0)
      return std::string(buffer, strnlen(buffer, size));
    if (static_cast<size_t>(n) < size)
      return std::string(buffer, static_cast<size_t>(n));
    size = static_cast<size_t>(n) + 1;
  }
}
