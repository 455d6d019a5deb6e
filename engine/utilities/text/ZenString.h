//===- ZenString.h - Operations on engine strings ---------------*- C++ -*-===//
//
// Engine strings are byte strings that hold UTF-8 by convention. These free
// functions return new values and leave their inputs alone, except the
// in-place encoding conversions (which take the string by pointer) and
// ReadLine. Character classes are those of the process locale, applied to
// each byte taken as unsigned.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENSTRING_H
#define ZENGINE_UTILITIES_ZENSTRING_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <list>
#include <string>

/// Flags of SplitString.
enum ZenSplitFlags : unsigned {
  ZenSplitKeepEmpty = 1, ///< keep empty pieces and always the last run
  ZenSplitTrim = 2,      ///< trim every piece with TrimString
};

/// A null or empty prefix is a prefix of every string.
bool StartsWith(const std::string &text, const char *prefix);
/// A null or empty suffix is a suffix of every string; case counts.
bool EndsWith(const std::string &text, const char *suffix);
size_t CommonPrefixLength(const std::string &a, const std::string &b);
size_t CommonSuffixLength(const std::string &a, const std::string &b);
/// True when no byte is 0x80 or above; null is ASCII.
bool IsAscii(const char *text);
/// Checks the byte structure of UTF-8 only: overlong forms, surrogates and
/// code points above U+10FFFF pass.
bool IsValidUtf8(const std::string &text);

/// `text` repeated `count` times; a count below 1 or a null text gives "".
std::string RepeatString(int count, const char *text);
std::string RepeatString(int count, const std::string &text);
std::string ToLowerString(const std::string &text);
std::string ToUpperString(const std::string &text);
/// Drops leading and trailing white space.
std::string TrimString(const std::string &text);
/// Every `c` replaced by `replacement` (which may be empty).
std::string ReplaceChar(const std::string &text, char c,
                        const std::string &replacement);
/// Replaces from the left; replacements are never scanned again.
std::string ReplaceAll(const std::string &text, const std::string &search,
                       const std::string &replacement);
/// Pieces between separators in text order; see ZenSplitFlags.
std::list<std::string> SplitString(const std::string &text, char separator,
                                   unsigned flags = 0);
std::string JoinStrings(const std::list<std::string> &list,
                        const std::string &separator);
std::string ConcatStrings(const std::list<std::string> &list);

/// In-place conversions for texts exchanged with the vision library: they
/// convert only while the library's encoding is not UTF-8 and the text is not
/// empty. `loss` (may be null) becomes non-zero when characters had no
/// counterpart in the target code set.
void Local8BitToUtf8(std::string *text, int *loss = nullptr);
void Utf8ToLocal8Bit(std::string *text, int *loss = nullptr);
/// Copying conversions for files and environment values: always convert.
/// A failed conversion gives the input unchanged.
std::string Local8BitToUtf8(const std::string &text, int *loss = nullptr);
std::string Utf8ToLocal8Bit(const std::string &text, int *loss = nullptr);
/// The same between UTF-8 and a named code set (for example "ISO-8859-1"),
/// for output written in a code set the user chose.
std::string CodesetToUtf8(const std::string &text, const char *codeset,
                          int *loss = nullptr);
std::string Utf8ToCodeset(const std::string &text, const char *codeset,
                          int *loss = nullptr);

/// Reads one line without its line feed; carriage returns are dropped
/// anywhere. Returns the bytes consumed before the line feed (carriage
/// returns included), or -1 at the end of the file before the first byte.
/// Read errors count as the end of the file.
int64_t ReadLine(std::string &line, FILE *file);

#endif
