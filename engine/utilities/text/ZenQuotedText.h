//===- ZenQuotedText.h - Quoted text with escapes and list tokens -*- C++ -*-=//
//
// String values are written between quote characters with backslash escapes:
// string constants of the language between apostrophes, string constants of
// exported code between quotation marks. Lists of such values are cut into
// their elements at separators outside quotes, brackets and braces.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENQUOTEDTEXT_H
#define ZENGINE_UTILITIES_ZENQUOTEDTEXT_H

#include <list>
#include <string>

/// Flags of EscapeString.
enum ZenEscapeFlags : unsigned {
  /// Multi-byte characters follow the UTF-8 rules rather than the process
  /// locale's multibyte decoder.
  ZenEscapeUtf8 = 1,
  /// Control characters, backslashes and non-printable bytes are escaped;
  /// otherwise only the quote character is.
  ZenEscapeFull = 2,
  /// Every byte of 0x80 or above becomes an octal escape (ASCII output).
  ZenEscapeAsciiOnly = 16,
};

/// `text` escaped and, when `quote` is not 0, enclosed in `quote`. At most
/// `length` bytes are read when it is positive; a zero byte always ends the
/// text. A null text gives "".
std::string EscapeString(const char *text, unsigned flags, char quote = 0,
                         int length = 0);
/// Reads a quoted form back. With `full` every escape is read; otherwise only
/// a backslash before the quote character. An escape of value 0 ends the
/// result. A null text gives "".
std::string UnescapeString(const char *text, bool full, char quote);
/// The non-empty tokens of a list text, cut at `separator` outside quotes
/// (`quote`, 0 for none), brackets and braces, without surrounding white
/// space. A backslash keeps the next character from ending anything.
std::list<std::string> SplitTokens(const std::string &text, char separator,
                                   char quote);

#endif
