//===- ZenLegacyFormCodeset.cpp - Local code set of line-oriented files ---===//

#include "codemodel/files/ZenLegacyFormCodeset.h"

#include "utilities/text/ZenString.h"

#include "zarvik/ztext.h"

namespace {
const char *const Latin1 = "ISO-8859-1";
} // namespace

const char *ZenLegacyLocalCodeset() {
  return ZGetZarlibEncoding() == Z_ENCODING_UTF8 ? "UTF-8" : Latin1;
}

std::string ZenLegacyUtf8ToLocal(const std::string &text) {
  if (ZGetZarlibEncoding() == Z_ENCODING_UTF8 || IsAscii(text.c_str()))
    return text;
  return Utf8ToCodeset(text, Latin1);
}

std::string ZenLegacyLocalToUtf8(const std::string &text) {
  if (IsAscii(text.c_str()))
    return text;
  if (ZGetZarlibEncoding() == Z_ENCODING_UTF8 && IsValidUtf8(text))
    return text;
  return CodesetToUtf8(text, Latin1);
}
