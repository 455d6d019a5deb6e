// Strings: formatting (string), lengths, searches, cutting (str_first_n,
// str_last_n, substr, str_bit_select), split, join and environment.
// Positions and lengths count UTF-8 characters.
#include "tuple_ops/tuple_op_kit.h"

#include <zarvik/ztuple_ops.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace zarvik::tupleops {
namespace {

constexpr int kMaxFieldWidth = 10000;

// ---- string (formatting) ----

struct FormatSpec {
  std::string flags;
  int width = -1, precision = -1;
  char conv = 0;  // 0: by the element's type
};

bool ParseFormat(std::string_view f, FormatSpec* spec) {
  size_t i = 0;
  while (i < f.size() && std::string_view("-+ #0").find(f[i]) != std::string_view::npos) spec->flags += f[i++];
  auto number = [&](int* v) {
    if (i >= f.size() || f[i] < '0' || f[i] > '9') return false;
    *v = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
      *v = *v * 10 + (f[i++] - '0');
      if (*v > kMaxFieldWidth) return false;
    }
    return true;
  };
  if (i < f.size() && f[i] >= '0' && f[i] <= '9' && !number(&spec->width)) return false;
  if (i < f.size() && f[i] == '.') {
    ++i;
    spec->precision = 0;
    if (i < f.size() && f[i] >= '0' && f[i] <= '9' && !number(&spec->precision)) return false;
  }
  if (i < f.size()) {
    spec->conv = f[i++];
    if (std::string_view("dixXofFeEgGs").find(spec->conv) == std::string_view::npos) return false;
  }
  return i == f.size();
}

// printf in the "C" locale, whatever locale the process runs in.
template <class T>
std::string CFormat(const std::string& fmt, T value) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  locale_t old = uselocale(c_locale);
  int len = std::snprintf(nullptr, 0, fmt.c_str(), value);
  std::string out(static_cast<size_t>(std::max(len, 0)), '\0');
  if (len > 0) std::snprintf(out.data(), out.size() + 1, fmt.c_str(), value);
  uselocale(old);
  return out;
}

// Width and precision of %s count characters.
std::string PadText(std::string_view text, const FormatSpec& spec) {
  std::vector<size_t> starts = CharStarts(text);
  size_t chars = starts.size() - 1;
  if (spec.precision >= 0 && static_cast<size_t>(spec.precision) < chars) {
    text = text.substr(0, starts[spec.precision]);
    chars = static_cast<size_t>(spec.precision);
  }
  std::string out(text);
  if (spec.width > 0 && chars < static_cast<size_t>(spec.width)) {
    std::string pad(static_cast<size_t>(spec.width) - chars, ' ');
    out = spec.flags.find('-') != std::string::npos ? out + pad : pad + out;
  }
  return out;
}

Zerror FormatOne(const Zcpar& v, std::string_view format, Builder& out) {
  FormatSpec spec;
  if (!ParseFormat(format, &spec)) return WrongValue(1);
  if (v.type != Z_TYPE_INT && v.type != Z_TYPE_REAL && v.type != Z_TYPE_STRING) return WrongType(0);
  char conv = spec.conv;
  if (conv == 0) {
    if (format.empty()) {
      if (v.type == Z_TYPE_STRING)
        out.StrRef(StrOf(v));
      else
        out.Str(NumberText(v));
      return kOk;
    }
    conv = v.type == Z_TYPE_INT ? 'd' : v.type == Z_TYPE_REAL ? 'f' : 's';
  }
  // '#' is defined only for the octal, hexadecimal and real conversions.
  if (spec.flags.find('#') != std::string::npos && std::string_view("xXofFeEgG").find(conv) == std::string_view::npos)
    return WrongValue(1);
  if (conv == 's') {
    out.Str(PadText(v.type == Z_TYPE_STRING ? std::string_view(StrOf(v)) : std::string_view(NumberText(v)), spec));
    return kOk;
  }
  if (v.type == Z_TYPE_STRING) return WrongType(0);
  std::string fmt = "%" + spec.flags;
  if (spec.width >= 0) fmt += std::to_string(spec.width);
  if (spec.precision >= 0) fmt += "." + std::to_string(spec.precision);
  if (conv == 'd' || conv == 'i' || conv == 'x' || conv == 'X' || conv == 'o') {
    long long l;
    if (v.type == Z_TYPE_INT) {
      l = v.par.l;
    } else {
      double t = std::trunc(v.par.d);
      if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) return WrongValue(0);
      l = static_cast<long long>(t);
    }
    fmt += "ll";
    fmt += conv;
    if (conv == 'd' || conv == 'i')
      out.Str(CFormat(fmt, l));
    else
      out.Str(CFormat(fmt, static_cast<unsigned long long>(l)));
    return kOk;
  }
  fmt += conv;
  out.Str(CFormat(fmt, AsReal(v)));
  return kOk;
}

Zerror StringOp(Ctx& c) {
  return Pairwise(c, [](const Zcpar& v, const Zcpar& f, Builder& out) {
    if (f.type != Z_TYPE_STRING) return WrongType(1);
    return FormatOne(v, StrOf(f), out);
  });
}

// ---- lengths and searches ----

Zlong CharCount(std::string_view s) {
  Zlong n = 0;
  for (size_t pos = 0; pos < s.size(); pos += CharAt(s, pos)) ++n;
  return n;
}

Zerror Strlen(Ctx& c) {
  return Each(c, [](const Zcpar& s, Builder& out) {
    if (s.type != Z_TYPE_STRING) return WrongType(0);
    out.Int(CharCount(StrOf(s)));
    return kOk;
  });
}

// Searches where both inputs are strings; f(text, sought) gives a position.
template <class F>
Zerror Search(Ctx& c, F f) {
  return Pairwise(c, [f](const Zcpar& s, const Zcpar& t, Builder& out) {
    if (s.type != Z_TYPE_STRING) return WrongType(0);
    if (t.type != Z_TYPE_STRING) return WrongType(1);
    out.Int(f(std::string_view(StrOf(s)), std::string_view(StrOf(t))));
    return kOk;
  });
}

// Character index of the first (or last) character of `s` that is one of
// the characters of `set`; -1 when none is.
Zlong FindCharOf(std::string_view s, std::string_view set, bool last) {
  std::vector<uint32_t> wanted;
  for (size_t pos = 0; pos < set.size();) {
    uint32_t cp;
    pos += CharAt(set, pos, &cp);
    wanted.push_back(cp);
  }
  Zlong found = -1, index = 0;
  for (size_t pos = 0; pos < s.size(); ++index) {
    uint32_t cp;
    pos += CharAt(s, pos, &cp);
    if (std::find(wanted.begin(), wanted.end(), cp) != wanted.end()) {
      found = index;
      if (!last) break;
    }
  }
  return found;
}

Zlong ByteToChar(std::string_view s, size_t byte) { return CharCount(s.substr(0, byte)); }

Zerror Strchr(Ctx& c) { return Search(c, [](auto s, auto t) { return FindCharOf(s, t, false); }); }
Zerror Strrchr(Ctx& c) { return Search(c, [](auto s, auto t) { return FindCharOf(s, t, true); }); }
Zerror Strstr(Ctx& c) {
  return Search(c, [](std::string_view s, std::string_view t) -> Zlong {
    size_t pos = s.find(t);
    return pos == std::string_view::npos ? -1 : ByteToChar(s, pos);
  });
}
Zerror Strrstr(Ctx& c) {
  return Search(c, [](std::string_view s, std::string_view t) -> Zlong {
    size_t pos = s.rfind(t);
    return pos == std::string_view::npos ? -1 : ByteToChar(s, pos);
  });
}

// ---- cutting ----

// Characters [from, to] of s, clipped to the string.
std::string CharRange(std::string_view s, Zlong from, Zlong to) {
  std::vector<size_t> starts = CharStarts(s);
  const Zlong len = static_cast<Zlong>(starts.size()) - 1;
  from = std::max<Zlong>(from, 0);
  to = std::min<Zlong>(to, len - 1);
  if (from > to) return std::string();
  return std::string(s.substr(starts[from], starts[to + 1] - starts[from]));
}

template <bool kFirst>
Zerror StrCut(Ctx& c) {
  return Pairwise(c, [](const Zcpar& s, const Zcpar& i, Builder& out) {
    if (s.type != Z_TYPE_STRING) return WrongType(0);
    Zlong n = 0;
    if (!AsIndex(i, &n)) return WrongType(1);
    out.Str(kFirst ? CharRange(StrOf(s), 0, n) : CharRange(StrOf(s), n, INT64_MAX - 1));
    return kOk;
  });
}

Zerror StrFirstN(Ctx& c) { return StrCut<true>(c); }
Zerror StrLastN(Ctx& c) { return StrCut<false>(c); }

Zerror Substr(Ctx& c) {
  Operand s(c.in[0]), from(c.in[1]), to(c.in[2]);
  if (s.n == 0 || from.n == 0 || to.n == 0) return kOk;
  const Zlong n = std::max({s.n, from.n, to.n});
  if (from.n != 1 && from.n != n) return WrongCount(1);
  if (to.n != 1 && to.n != n) return WrongCount(2);
  if (s.n != 1 && s.n != n) return WrongCount(from.n == n ? 1 : 2);
  Builder out;
  for (Zlong i = 0; i < n; ++i) {
    Zcpar e = s.At(s.n > 1 ? i : 0);
    Zlong a = 0, b = 0;
    if (e.type != Z_TYPE_STRING) return WrongType(0);
    if (!AsIndex(from.At(from.n > 1 ? i : 0), &a)) return WrongType(1);
    if (!AsIndex(to.At(to.n > 1 ? i : 0), &b)) return WrongType(2);
    out.Str(CharRange(StrOf(e), a, b));
  }
  return out.Finish(c);
}

Zerror StrBitSelect(Ctx& c) {
  return Pairwise(c, [](const Zcpar& t, const Zcpar& i, Builder& out) {
    Zlong k = 0;
    if (!AsIndex(i, &k)) return WrongType(1);
    if (t.type == Z_TYPE_INT) {
      if (k < 0 || k > 63) return WrongValue(1);
      out.Int(static_cast<Zlong>((static_cast<uint64_t>(t.par.l) >> k) & 1));
      return kOk;
    }
    if (t.type != Z_TYPE_STRING) return WrongType(0);
    std::string_view s = StrOf(t);
    std::vector<size_t> starts = CharStarts(s);
    if (k < 0 || k >= static_cast<Zlong>(starts.size()) - 1) return WrongValue(1);
    out.Str(std::string(s.substr(starts[k], starts[k + 1] - starts[k])));
    return kOk;
  });
}

// ---- split, join, environment ----

// Pieces between separator characters; empty pieces are dropped.
Zerror Split(Ctx& c) {
  Operand s(c.in[0]), sep(c.in[1]);
  Zlong n = 0;
  if (Zerror err = Broadcast(s.n, sep.n, &n); err != kOk) return err;
  Builder out;
  for (Zlong i = 0; i < n; ++i) {
    Zcpar e = s.At(s.n > 1 ? i : 0), d = sep.At(sep.n > 1 ? i : 0);
    if (e.type != Z_TYPE_STRING) return WrongType(0);
    if (d.type != Z_TYPE_STRING) return WrongType(1);
    std::string_view text = StrOf(e), seps = StrOf(d);
    std::vector<uint32_t> set;
    for (size_t pos = 0; pos < seps.size();) {
      uint32_t cp;
      pos += CharAt(seps, pos, &cp);
      set.push_back(cp);
    }
    size_t begin = 0;
    for (size_t pos = 0; pos <= text.size();) {
      uint32_t cp = 0;
      size_t len = pos < text.size() ? CharAt(text, pos, &cp) : 0;
      bool at_sep = pos == text.size() || std::find(set.begin(), set.end(), cp) != set.end();
      if (at_sep) {
        if (pos > begin) out.Str(std::string(text.substr(begin, pos - begin)));
        if (pos == text.size()) break;
        begin = pos + len;
      }
      pos += len;
    }
  }
  return out.Finish(c);
}

Zerror Join(Ctx& c) {
  std::string_view sep;
  Operand d(c.in[1]);
  if (d.n > 1) return WrongCount(1);
  if (d.n == 1) {
    Zcpar e = d.At(0);
    if (e.type != Z_TYPE_STRING) return WrongType(1);
    sep = StrOf(e);
  }
  Operand s(c.in[0]);
  std::string text;
  for (Zlong i = 0; i < s.n; ++i) {
    Zcpar e = s.At(i);
    if (i) text += sep;
    if (e.type == Z_TYPE_STRING)
      text += StrOf(e);
    else if (IsNum(e))
      AppendNumberText(e, &text);
    else
      return WrongType(0);
  }
  return OutString(c, text);
}

Zerror Environment(Ctx& c) {
  return Each(c, [](const Zcpar& name, Builder& out) {
    if (name.type != Z_TYPE_STRING) return WrongType(0);
    const char* value = std::getenv(StrOf(name));
    out.Str(value ? value : "");
    return kOk;
  });
}

const bool g_registered = RegisterTupleOps(
    "String Operations",
    {
        ZT_OP(string, StringOp, "Convert numbers and strings to strings with a format.", "T:any,Format:string",
              "String:string"),
        ZT_OP(strlen, Strlen, "Length of strings in characters.", "T:string", "Length:integer"),
        ZT_OP(strchr, Strchr, "Position of the first of some characters in strings.", "String:string,ToFind:string",
              "Position:integer"),
        ZT_OP(strrchr, Strrchr, "Position of the last of some characters in strings.",
              "String:string,ToFind:string", "Position:integer"),
        ZT_OP(strstr, Strstr, "Position of the first occurrence of a string in strings.",
              "String:string,ToFind:string", "Position:integer"),
        ZT_OP(strrstr, Strrstr, "Position of the last occurrence of a string in strings.",
              "String:string,ToFind:string", "Position:integer"),
        ZT_OP(str_first_n, StrFirstN, "Characters of strings up to a position.", "String:string,Position:integer",
              "Substring:string"),
        ZT_OP(str_last_n, StrLastN, "Characters of strings from a position on.",
              "String:string,Position:integer", "Substring:string"),
        ZT_OP(substr, Substr, "Characters of strings between two positions.",
              "String:string,Position1:integer,Position2:integer", "Substring:string"),
        ZT_OP(str_bit_select, StrBitSelect, "Character of a string or bit of an integer at a position.",
              "T:any,Index:integer", "Selected:any"),
        ZT_OP(split, Split, "Split strings at separator characters.", "String:string,Separator:string",
              "Substrings:string"),
        ZT_OP(join, Join, "Join strings with a separator.", "Strings:string,Separator:string", "Joined:string"),
        ZT_OP(environment, Environment, "Values of environment variables.", "Names:string", "Values:string"),
    });

}  // namespace
}  // namespace zarvik::tupleops

using namespace zarvik::tupleops;
ZT_WRAP2(string, StringOp)
ZT_WRAP1(strlen, Strlen)
ZT_WRAP2(strchr, Strchr)
ZT_WRAP2(strrchr, Strrchr)
ZT_WRAP2(strstr, Strstr)
ZT_WRAP2(strrstr, Strrstr)
ZT_WRAP2(str_first_n, StrFirstN)
ZT_WRAP2(str_last_n, StrLastN)
ZT_WRAP3(substr, Substr)
ZT_WRAP2(str_bit_select, StrBitSelect)
ZT_WRAP2(split, Split)
ZT_WRAP2(join, Join)
ZT_WRAP1(environment, Environment)
