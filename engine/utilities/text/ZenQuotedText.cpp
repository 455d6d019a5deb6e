//===- ZenQuotedText.cpp - Quoted text with escapes and list tokens -------===//

#include "utilities/text/ZenQuotedText.h"

#include "utilities/ZbScratchBuffer.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <cwchar>

namespace {

const char kDigits[] = "0123456789ABCDEF";

/// Escape letter of a control byte or the backslash, or 0.
char EscapeLetter(unsigned char c) {
  switch (c) {
  case 7:
    return 'a';
  case 8:
    return 'b';
  case 9:
    return 't';
  case 10:
    return 'n';
  case 11:
    return 'v';
  case 12:
    return 'f';
  case 13:
    return 'r';
  case '\\':
    return '\\';
  default:
    return 0;
  }
}

/// Byte of an escape letter, or -1.
int EscapedByte(char letter) {
  switch (letter) {
  case 'a':
    return 7;
  case 'b':
    return 8;
  case 't':
    return 9;
  case 'n':
    return 10;
  case 'v':
    return 11;
  case 'f':
    return 12;
  case 'r':
    return 13;
  case '\\':
    return '\\';
  default:
    return -1;
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

char *WriteOctal(char *out, unsigned char c) {
  *out++ = '\\';
  *out++ = kDigits[(c >> 6) & 7];
  *out++ = kDigits[(c >> 3) & 7];
  *out++ = kDigits[c & 7];
  return out;
}

/// Length of the multi-byte character at `p` (first byte >= 0x80) within
/// `available` bytes, or 0 when none begins there.
size_t MultiByteLength(const char *p, size_t available, bool utf8) {
  if (utf8) {
    unsigned char c = static_cast<unsigned char>(*p);
    size_t length = (c & 0xE0) == 0xC0   ? 2
                    : (c & 0xF0) == 0xE0 ? 3
                    : (c & 0xF8) == 0xF0 ? 4
                                         : 0;
    if (length == 0 || length > available)
      return 0;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(p[k]) & 0xC0) != 0x80)
        return 0;
    return length;
  }
  std::mbstate_t state{};
  size_t limit = std::min(available, static_cast<size_t>(MB_CUR_MAX));
  size_t length = std::mbrtowc(nullptr, p, limit, &state);
  // (size_t)-1 and -2: invalid or incomplete; 0: the zero character.
  return length == 0 || length > limit ? 0 : length;
}

} // namespace

std::string EscapeString(const char *text, unsigned flags, char quote,
                         int length) {
  if (!text)
    return std::string();
  size_t size = length < 1 ? std::strlen(text)
                           : strnlen(text, static_cast<size_t>(length));
  ZbScratchBuffer buffer(4 * size + 3);
  char *out = buffer.Data();
  bool full = flags & ZenEscapeFull;
  if (quote)
    *out++ = quote;
  for (size_t i = 0; i < size;) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      if (flags & ZenEscapeAsciiOnly) {
        out = WriteOctal(out, c);
        ++i;
        continue;
      }
      if (size_t n = MultiByteLength(text + i, size - i, flags & ZenEscapeUtf8)) {
        std::memcpy(out, text + i, n);
        out += n;
        i += n;
        continue;
      }
    }
    ++i;
    if (full) {
      if (char letter = EscapeLetter(c)) {
        *out++ = '\\';
        *out++ = letter;
      } else if (quote && c == static_cast<unsigned char>(quote)) {
        *out++ = '\\';
        *out++ = quote;
      } else if (std::isprint(c) || c == 0x80) {
        *out++ = static_cast<char>(c);
      } else {
        out = WriteOctal(out, c);
      }
    } else {
      if (quote && c == static_cast<unsigned char>(quote))
        *out++ = '\\';
      *out++ = static_cast<char>(c);
    }
  }
  if (quote)
    *out++ = quote;
  return std::string(buffer.Data(), out);
}

std::string UnescapeString(const char *text, bool full, char quote) {
  if (!text)
    return std::string();
  bool quoted = quote && *text == quote;
  const char *p = quoted ? text + 1 : text;
  ZbScratchBuffer buffer(std::strlen(p) + 1);
  char *out = buffer.Data();
  while (*p) {
    if (*p != '\\' || !p[1]) {
      *out++ = *p++;
      continue;
    }
    char x = p[1];
    if (!full) {
      // Only the quote is unescaped; any other pair is copied as it stands.
      if (quote && x == quote) {
        *out++ = quote;
      } else {
        *out++ = '\\';
        *out++ = x;
      }
      p += 2;
      continue;
    }
    p += 2;
    int byte;
    if (IsOctal(x)) {
      int maxDigits = x <= '3' ? 3 : 2;
      byte = x - '0';
      for (int digits = 1; digits < maxDigits && IsOctal(*p); ++digits)
        byte = byte * 8 + (*p++ - '0');
    } else if ((byte = EscapedByte(x)) >= 0) {
    } else if (x == 'x') {
      byte = 0;
      for (int digits = 0; digits < 2 && HexValue(*p) >= 0; ++digits)
        byte = byte * 16 + HexValue(*p++);
    } else if (quote && x == quote) {
      byte = static_cast<unsigned char>(quote);
    } else {
      *out++ = '\\';
      *out++ = x;
      continue;
    }
    if (byte == 0)
      break; // the result ends at its first zero byte
    *out++ = static_cast<char>(byte);
  }
  std::string result(buffer.Data(), out);
  if (quoted && !result.empty() && result.back() == quote)
    result.pop_back();
  return result;
}

std::list<std::string> SplitTokens(const std::string &text, char separator,
                                   char quote) {
  std::list<std::string> tokens;
  bool inToken = false;
  size_t first = 0, last = 0;
  bool escape = false, inQuote = false, inBracket = false;
  int braceDepth = 0;
  auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };

  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    unsigned char u = static_cast<unsigned char>(c);
    if (!inToken) {
      if (isSpace(u) || c == separator)
        continue;
      inToken = true;
      first = last = i;
      inQuote = quote && c == quote;
      inBracket = c == '[';
      escape = c == '\\';
      braceDepth = c == '{' ? 1 : 0;
      continue;
    }
    if (escape) {
      escape = false;
      last = i;
    } else if (c == '\\') {
      escape = true;
    } else if (inQuote) {
      if (c == quote) {
        inQuote = false;
        last = i;
      }
    } else if (inBracket) {
      if (c == ']') {
        inBracket = false;
        last = i;
      }
    } else if (c == '{') {
      ++braceDepth;
    } else if (braceDepth > 0) {
      if (c == '}' && --braceDepth == 0)
        last = i;
    } else if (c == separator) {
      tokens.push_back(text.substr(first, last - first + 1));
      inToken = false;
    } else if (!isSpace(u) || u >= 0x80) {
      last = i;
    }
  }
  if (inToken)
    tokens.push_back(text.substr(first, last - first + 1));
  return tokens;
}
