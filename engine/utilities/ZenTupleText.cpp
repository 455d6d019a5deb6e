//===- ZenTupleText.cpp - Tuples to display text and back -----------------===//
//
// Numbers are written and read with the "C" conventions whatever the
// process locale, so a text made here reads back the same everywhere.
//
//===----------------------------------------------------------------------===//

#include "utilities/ZenTuple.h"

#include "infra/ZenException.h"
#include "utilities/ZbEnvironment.h"
#include "utilities/text/ZenIdentifier.h"
#include "utilities/text/ZenNumber.h"
#include "utilities/text/ZenQuotedText.h"

#include <zarvik/zhandle.h>
#include <zarvik/ztuple_ops.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <list>
#include <utility>

namespace {

constexpr int kZarvikOperatorError = 21012;

void CheckLibrary(Zerror err, const char *format) {
  if (err != Z_MSG_TRUE)
    throw ZenException(__FILE__, __LINE__, kZarvikOperatorError, format, err);
}

const char *const kSetFromTextFailure =
    "ZenTuple::SetFromText(Zlong,const char*,const char*) err=%d";

void AppendHandleText(std::string &out, Zphandle handle, unsigned flags,
                      bool showHandleType) {
  if (!handle) {
    out += "ZNULL";
    return;
  }
  Zdict dict = ZHandleToDict(handle);
  if (dict && !(flags & ZenTuple::TextDictAsHandle)) {
    char buffer[101] = {};
    Zdict_string_options options{};
    options.version = 2;
    options.reserved_words = GetReservedWords();
    options.real_precision = GetDoubleValuePrecision();
    int64_t n = ZDictToString(dict, buffer, 100, 0, &options);
    if (n < 0)
      n = 0;
    out.append(buffer, static_cast<size_t>(n > 100 ? 100 : n));
    return;
  }
  out += 'Z';
  out += Hex64ToString(reinterpret_cast<uintptr_t>(handle));
  if (showHandleType) {
    Zcpar element{};
    element.par.h = handle;
    element.type = Z_TYPE_HANDLE;
    ZenTuple one(&element); // holds its own reference while it lives
    ZenTuple semType;
    T_tuple_sem_type(one, &semType);
    const char *name = semType.length > 0 ? ZctGetS(&semType, 0, 0) : nullptr;
    out += " (";
    out += name ? name : "";
    out += ')';
  }
}

void AppendElementText(std::string &out, const ZenTuple &tuple, Zlong index,
                       unsigned flags, char quote, bool showHandleType,
                       int maxLength) {
  const Zcpar e = tuple.ElemCPar(index);
  switch (e.type) {
  case Z_TYPE_INT:
    out += Int64ToString(e.par.l);
    break;
  case Z_TYPE_REAL:
    out += DoubleToString(e.par.d, flags);
    break;
  case Z_TYPE_STRING:
    out += EscapeString(e.par.s ? e.par.s : "", flags, quote, maxLength);
    break;
  case Z_TYPE_HANDLE:
    AppendHandleText(out, e.par.h, flags, showHandleType);
    break;
  default:
    out += '*';
  }
}

// The whole text as a base-10 64-bit integer (saturating).
bool ParseInt64(const char *text, Zlong &value) {
  char *end = nullptr;
  errno = 0;
  long long v = strtoll_l(text, &end, 10, GetCLocale());
  if (end == text || *end != '\0')
    return false;
  value = static_cast<Zlong>(v);
  return true;
}

// The whole text as a real number.
bool ParseReal(const char *text, double &value) {
  char *end = nullptr;
  double v = strtod_l(text, &end, GetCLocale());
  if (end == text || *end != '\0')
    return false;
  value = v;
  return true;
}

bool IsListText(const char *text, size_t size) {
  return size > 1 && text[0] == '[' && text[size - 1] == ']';
}

// Leading blanks, sign and digits up to the first other character,
// saturated to 32 bits.
Zlong ParseInt32Prefix(const char *text) {
  long long v = strtoll_l(text, nullptr, 10, GetCLocale());
  if (v > INT32_MAX)
    return INT32_MAX;
  if (v < INT32_MIN)
    return INT32_MIN;
  return static_cast<Zlong>(v);
}

} // namespace

void ZenTuple::ToString(std::string &out, Zlong maxElements, unsigned flags,
                        const char *prefix, const char *separator,
                        const char *suffix, char quote,
                        bool showHandleType) const {
  const Zlong n = length;
  const Zlong shown = maxElements != 0 && n >= maxElements ? maxElements : n;
  out.clear();
  out.reserve(static_cast<size_t>(10 * (shown > 0 ? shown : 0)));
  if (prefix)
    out += prefix;
  for (Zlong i = 0; i < shown; ++i) {
    AppendElementText(out, *this, i, flags, quote, showHandleType, 0);
    if (i + 1 < n && separator)
      out += separator;
  }
  if (shown < n)
    out += "...";
  if (suffix)
    out += suffix;
}

std::string ZenTuple::ToString() const {
  std::string out;
  ToString(out);
  return out;
}

void ZenTuple::ElementToString(std::string &out, Zlong index, unsigned flags,
                               char quote, bool showHandleType,
                               int maxLength) const {
  out.clear();
  AppendElementText(out, *this, index, flags, quote, showHandleType,
                    maxLength);
}

void ZenTuple::ParseText(const char *text) {
  if (!text) {
    Resize(0);
    return;
  }
  const size_t size = std::strlen(text);
  ZenTuple parsed;
  if (!IsListText(text, size)) {
    parsed.SetFromText(0, text, nullptr);
  } else {
    // Items are appended, so a list of one type stays a uniform tuple, and an
    // item that is itself a list adds its elements in its place.
    std::list<std::string> items =
        SplitTokens(std::string(text + 1, size - 2), ',', '\'');
    for (const std::string &item : items) {
      if (IsListText(item.c_str(), item.size())) {
        ZenTuple inner;
        inner.ParseText(item.c_str());
        parsed.Append(inner);
      } else {
        parsed.SetFromText(parsed.length, item.c_str(), "");
      }
    }
  }
  *this = std::move(parsed);
}

void ZenTuple::SetFromText(Zlong index, const char *text,
                           const char *typeName) {
  if (!text || !*text) {
    CheckLibrary(ZctSetUndef(ZTSProcHandle(), this, index, Z_ALLOC_TUPLE),
                 "FF_set_undef err=%d");
    return;
  }
  if (typeName && *typeName) {
    if (std::strcmp(typeName, "integer") == 0) {
      CheckLibrary(F_set_i(this, ParseInt32Prefix(text), index),
                   kSetFromTextFailure);
      return;
    }
    if (std::strcmp(typeName, "double") == 0 ||
        std::strcmp(typeName, "real") == 0) {
      CheckLibrary(F_set_d(this, strtod_l(text, nullptr, GetCLocale()), index),
                   kSetFromTextFailure);
      return;
    }
    if (std::strcmp(typeName, "string") == 0 ||
        std::strcmp(typeName, "handle") == 0) {
      CheckLibrary(F_set_s(this, UnescapeString(text, true, '\'').c_str(), index),
                   kSetFromTextFailure);
      return;
    }
  }
  Zlong integer;
  if (ParseInt64(text, integer)) {
    CheckLibrary(F_set_i(this, integer, index), kSetFromTextFailure);
    return;
  }
  double real;
  if (ParseReal(text, real)) {
    CheckLibrary(F_set_d(this, real, index), kSetFromTextFailure);
    return;
  }
  if (IsListText(text, std::strlen(text))) {
    ZenTuple list;
    list.ParseText(text);
    ReplaceElement(index, list);
    return;
  }
  CheckLibrary(F_set_s(this, UnescapeString(text, true, '\'').c_str(), index),
               kSetFromTextFailure);
}
