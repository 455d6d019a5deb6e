//===- ZenLegacyFormCodeset.h - Local code set of line-oriented files -*- C++ -*-=//
//
// Line-oriented program files may hold their texts in the system's local
// 8-bit code set instead of UTF-8. Here that code set is UTF-8 while the
// vision library works in UTF-8, and Latin-1 otherwise; Latin-1 is also
// what bytes that are not UTF-8 are read as, since it decodes any byte.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENLEGACYFORMCODESET_H
#define ZENGINE_CODEMODEL_ZENLEGACYFORMCODESET_H

#include <string>

/// "UTF-8" or "ISO-8859-1".
const char *ZenLegacyLocalCodeset();
/// UTF-8 text in the local code set; characters it lacks become '?'.
std::string ZenLegacyUtf8ToLocal(const std::string &text);
/// Local text as UTF-8. With UTF-8 as local code set, valid text stays
/// and other bytes are read as Latin-1.
std::string ZenLegacyLocalToUtf8(const std::string &text);

#endif
