// Characters and numbers in text: ord, chr, ords, chrt (Unicode code points
// in UTF-8), number and is_number.
#include "tuple_ops/tuple_op_kit.h"

#include <zarvik/ztuple_ops.h>

namespace zarvik::tupleops {
namespace {

// Code point of a one-character string.
Zerror Ord(Ctx& c) {
  return Each(c, [](const Zcpar& e, Builder& out) {
    if (e.type != Z_TYPE_STRING) return WrongType(0);
    std::string_view s = StrOf(e);
    uint32_t cp = 0;
    if (s.empty() || CharAt(s, 0, &cp) != s.size()) return WrongValue(0);
    out.Int(cp);
    return kOk;
  });
}

// Code points of all characters of all strings, in order.
Zerror Ords(Ctx& c) {
  Operand a(c.in[0]);
  std::vector<Zlong> codes;
  for (Zlong i = 0; i < a.n; ++i) {
    Zcpar e = a.At(i);
    if (e.type != Z_TYPE_STRING) return WrongType(0);
    std::string_view s = StrOf(e);
    for (size_t pos = 0; pos < s.size();) {
      uint32_t cp;
      pos += CharAt(s, pos, &cp);
      codes.push_back(cp);
    }
  }
  return OutInts(c, codes);
}

Zerror CodeOf(const Zcpar& e, std::string* out) {
  Zlong cp = 0;
  if (!AsIndex(e, &cp)) return WrongType(0);
  if (!IsValidCodePoint(cp)) return WrongValue(0);
  AppendUtf8(static_cast<uint32_t>(cp), out);
  return kOk;
}

// One string per code.
Zerror Chr(Ctx& c) {
  return Each(c, [](const Zcpar& e, Builder& out) {
    std::string s;
    if (Zerror err = CodeOf(e, &s); err != kOk) return err;
    out.Str(std::move(s));
    return kOk;
  });
}

// One string of all codes.
Zerror Chrt(Ctx& c) {
  Operand a(c.in[0]);
  std::string s;
  for (Zlong i = 0; i < a.n; ++i)
    if (Zerror err = CodeOf(a.At(i), &s); err != kOk) return err;
  return OutString(c, s);
}

Zerror Number(Ctx& c) {
  return Each(c, [](const Zcpar& e, Builder& out) {
    Zcpar v;
    if (e.type == Z_TYPE_STRING && ParseNumber(StrOf(e), &v))
      out.Elem(v);
    else if (e.type == Z_TYPE_HANDLE)
      return WrongType(0);
    else
      out.Elem(e);
    return kOk;
  });
}

Zerror IsNumber(Ctx& c) {
  return Each(c, [](const Zcpar& e, Builder& out) {
    Zcpar v;
    out.Int(IsNum(e) || (e.type == Z_TYPE_STRING && ParseNumber(StrOf(e), &v)) ? 1 : 0);
    return kOk;
  });
}

const bool g_registered = RegisterTupleOps(
    "String Operations",
    {
        ZT_OP(ord, Ord, "Code of a character.", "Char:string", "Code:integer"),
        ZT_OP(ords, Ords, "Codes of all characters of strings.", "T:string", "Codes:integer"),
        ZT_OP(chr, Chr, "Character of a code, one per code.", "Code:integer", "Char:string"),
        ZT_OP(chrt, Chrt, "One string made of the characters of codes.", "Codes:integer", "Chars:string"),
        ZT_OP(number, Number, "Convert strings that hold numbers into numbers.", "T:any", "Number:number"),
        ZT_OP(is_number, IsNumber, "Test whether elements are numbers or strings that hold numbers.", "T:any",
              "IsNumber:integer"),
    });

}  // namespace
}  // namespace zarvik::tupleops

using namespace zarvik::tupleops;
ZT_WRAP1(ord, Ord)
ZT_WRAP1(ords, Ords)
ZT_WRAP1(chr, Chr)
ZT_WRAP1(chrt, Chrt)
ZT_WRAP1(number, Number)
ZT_WRAP1(is_number, IsNumber)
