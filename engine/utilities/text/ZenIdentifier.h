//===- ZenIdentifier.h - Names of the language and XML escaping -*- C++ -*-===//
//
// An identifier of the scripting language is a non-empty run of ASCII
// letters, digits and "_" that does not begin with a digit and is not one of
// the reserved words (compared with case). The reserved words are the
// language's constants, built-in functions and operators, internal
// operations and control-statement keywords.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENIDENTIFIER_H
#define ZENGINE_UTILITIES_ZENIDENTIFIER_H

#include <cstdint>
#include <string>

/// Results of CheckIdentifier.
enum ZenIdentifierCheck : int32_t {
  ZenIdentifierValid = 0,
  ZenIdentifierEmpty = 1,
  ZenIdentifierLeadingDigit = 2,
  ZenIdentifierBadChar = 3,
  ZenIdentifierReserved = 4,
};

/// One of ZenIdentifierCheck, the first rule that applies in that order.
int32_t CheckIdentifier(const std::string &name);
/// The reserved words, ended by a null entry; static, never freed.
const char *const *GetReservedWords();
/// Free text turned into identifier-like text: letters and digits are kept
/// (lowered unless `keepCase`), every run of other characters becomes one
/// "_", never at the start or the end. With `hexForNonAscii` multi-byte
/// characters are spelled out as upper-case hexadecimal bytes.
std::string MakeIdentifier(const std::string &text, bool hexForNonAscii,
                           bool keepCase);
/// Free text turned into a camel-case name: "my image-file 2" gives
/// "MyImageFile2". With `keepNonAscii` multi-byte characters are kept.
std::string MakeCamelCaseName(const std::string &text, bool keepNonAscii);
/// "&", the quotation mark, "<" and ">" replaced by entities.
std::string EscapeXml(const std::string &text);

#endif
