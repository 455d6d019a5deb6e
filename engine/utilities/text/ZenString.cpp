//===- ZenString.cpp - Operations on engine strings -----------------------===//

#include "utilities/text/ZenString.h"

#include "utilities/ZbScratchBuffer.h"

#include "zarvik/ztext.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)); }

/// Lead byte of a UTF-8 sequence -> number of following bytes, or -1.
int Utf8Followers(unsigned char c) {
  if (c < 0x80)
    return 0;
  if ((c & 0xE0) == 0xC0)
    return 1;
  if ((c & 0xF0) == 0xE0)
    return 2;
  if ((c & 0xF8) == 0xF0)
    return 3;
  return -1;
}

using TranscodeFunc = Zerror (*)(const char *, const char *, char **,
                                 int64_t *);

std::string Transcode(TranscodeFunc transcode, const std::string &text,
                      const char *codeset, int *loss) {
  if (loss)
    *loss = 0;
  if (text.empty())
    return text;
  ZbScratchBuffer converted;
  int64_t lost = 0;
  Zerror err = transcode(text.c_str(), codeset, converted.Slot(), &lost);
  if (loss)
    *loss = lost > INT_MAX ? INT_MAX : static_cast<int>(lost);
  if (err != Z_MSG_TRUE || !converted.Data())
    return text;
  return std::string(converted.Data());
}

bool LibraryUsesUtf8() { return ZGetZarlibEncoding() == Z_ENCODING_UTF8; }

} // namespace

bool StartsWith(const std::string &text, const char *prefix) {
  if (!prefix)
    return true;
  size_t n = std::strlen(prefix);
  return n <= text.size() && text.compare(0, n, prefix) == 0;
}

bool EndsWith(const std::string &text, const char *suffix) {
  if (!suffix)
    return true;
  size_t n = std::strlen(suffix);
  return n <= text.size() && text.compare(text.size() - n, n, suffix) == 0;
}

size_t CommonPrefixLength(const std::string &a, const std::string &b) {
  size_t limit = std::min(a.size(), b.size());
  size_t n = 0;
  while (n < limit && a[n] == b[n])
    ++n;
  return n;
}

size_t CommonSuffixLength(const std::string &a, const std::string &b) {
  size_t limit = std::min(a.size(), b.size());
  size_t n = 0;
  while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n])
    ++n;
  return n;
}

bool IsAscii(const char *text) {
  if (!text)
    return true;
  for (; *text; ++text)
    if (static_cast<unsigned char>(*text) >= 0x80)
      return false;
  return true;
}

bool IsValidUtf8(const std::string &text) {
  size_t size = text.size();
  for (size_t i = 0; i < size;) {
    int followers = Utf8Followers(static_cast<unsigned char>(text[i]));
    if (followers < 0 || size - i - 1 < static_cast<size_t>(followers))
      return false;
    for (int k = 1; k <= followers; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        return false;
    i += followers + 1;
  }
  return true;
}

std::string RepeatString(int count, const char *text) {
  if (!text || count < 1)
    return std::string();
  return RepeatString(count, std::string(text));
}

std::string RepeatString(int count, const std::string &text) {
  std::string result;
  if (count < 1 || text.empty())
    return result;
  result.reserve(text.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    result += text;
  return result;
}

std::string ToLowerString(const std::string &text) {
  std::string result(text);
  for (char &c : result)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::string ToUpperString(const std::string &text) {
  std::string result(text);
  for (char &c : result)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

std::string TrimString(const std::string &text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsSpace(text[begin]))
    ++begin;
  while (end > begin && IsSpace(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

std::string ReplaceChar(const std::string &text, char c,
                        const std::string &replacement) {
  size_t hits = 0;
  for (char x : text)
    hits += x == c;
  if (!hits)
    return text;
  std::string result;
  result.reserve(text.size() - hits + hits * replacement.size());
  for (char x : text) {
    if (x == c)
      result += replacement;
    else
      result += x;
  }
  return result;
}

std::string ReplaceAll(const std::string &text, const std::string &search,
                       const std::string &replacement) {
  if (search.empty() || search.size() > text.size())
    return text;
  size_t hits = 0;
  for (size_t pos = text.find(search); pos != std::string::npos;
       pos = text.find(search, pos + search.size()))
    ++hits;
  if (!hits)
    return text;
  std::string result;
  result.reserve(text.size() - hits * search.size() +
                 hits * replacement.size());
  size_t from = 0;
  for (size_t pos = text.find(search); pos != std::string::npos;
       pos = text.find(search, from)) {
    result.append(text, from, pos - from);
    result += replacement;
    from = pos + search.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}

std::list<std::string> SplitString(const std::string &text, char separator,
                                   unsigned flags) {
  std::list<std::string> pieces;
  bool keepEmpty = flags & ZenSplitKeepEmpty;
  bool trim = flags & ZenSplitTrim;
  size_t from = 0;
  while (true) {
    size_t pos = text.find(separator, from);
    size_t end = pos == std::string::npos ? text.size() : pos;
    std::string piece = text.substr(from, end - from);
    if (trim)
      piece = TrimString(piece);
    if (keepEmpty || !piece.empty())
      pieces.push_back(std::move(piece));
    if (pos == std::string::npos)
      break;
    from = pos + 1;
  }
  return pieces;
}

std::string JoinStrings(const std::list<std::string> &list,
                        const std::string &separator) {
  std::string result;
  if (list.empty())
    return result;
  size_t size = separator.size() * (list.size() - 1);
  for (const std::string &s : list)
    size += s.size();
  result.reserve(size);
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it != list.begin())
      result += separator;
    result += *it;
  }
  return result;
}

std::string ConcatStrings(const std::list<std::string> &list) {
  return JoinStrings(list, std::string());
}

std::string CodesetToUtf8(const std::string &text, const char *codeset,
                          int *loss) {
  return Transcode(ZTranscodeCodesetToUtf8, text, codeset, loss);
}

std::string Utf8ToCodeset(const std::string &text, const char *codeset,
                          int *loss) {
  return Transcode(ZTranscodeUtf8ToCodeset, text, codeset, loss);
}

std::string Local8BitToUtf8(const std::string &text, int *loss) {
  return CodesetToUtf8(text, ZGetLocal8bitCodesetRaw(), loss);
}

std::string Utf8ToLocal8Bit(const std::string &text, int *loss) {
  return Utf8ToCodeset(text, ZGetLocal8bitCodesetRaw(), loss);
}

void Local8BitToUtf8(std::string *text, int *loss) {
  if (loss)
    *loss = 0;
  if (!text->empty() && !LibraryUsesUtf8())
    *text = Local8BitToUtf8(static_cast<const std::string &>(*text), loss);
}

void Utf8ToLocal8Bit(std::string *text, int *loss) {
  if (loss)
    *loss = 0;
  if (!text->empty() && !LibraryUsesUtf8())
    *text = Utf8ToLocal8Bit(static_cast<const std::string &>(*text), loss);
}

int64_t ReadLine(std::string &line, FILE *file) {
  line.clear();
  int c = std::getc(file);
  if (c == EOF)
    return -1;
  int64_t consumed = 0;
  for (; c != EOF && c != '\n'; c = std::getc(file)) {
    ++consumed;
    if (c != '\r')
      line += static_cast<char>(c);
  }
  return consumed;
}
