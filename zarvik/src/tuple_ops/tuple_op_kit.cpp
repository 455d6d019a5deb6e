// Shared machinery of the tuple operators.
#include "tuple_ops/tuple_op_kit.h"

#include "core/tuple_record.h"

#include <zarvik/zhandle.h>
#include <zarvik/zproc.h>
#include <zarvik/ztuple.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <new>

namespace zarvik::tupleops {
namespace {

// The result record of one run; released unless handed over.
struct Result {
  explicit Result(Zproc_handle ph) : ph(ph) { tuple::ResetRecord(&rec); }
  ~Result() { tuple::Clear(ph, &rec); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  Zproc_handle ph;
  Zctuple rec;
};

Zerror Guarded(CoreFn fn, Ctx& ctx) {
  try {
    return fn(ctx);
  } catch (const std::bad_alloc&) {
    return Z_ERR_NO_MEMORY;
  } catch (...) {
    return Z_MSG_FAIL;
  }
}

}  // namespace

Zerror RunOperator(OpCall& call, CoreFn fn) {
  Result result(call.proc());
  Ctx ctx;
  ctx.ph = call.proc();
  const int n = call.NumInCtrl();
  for (int i = 0; i < n && i < 3; ++i) ctx.in[i] = &call.InCtrl(i);
  ctx.out = &result.rec;
  Zerror err = Guarded(fn, ctx);
  if (err != kOk) return err;
  MoveTupleRecord(call.OutCtrl(0), &result.rec);
  return kOk;
}

Zerror RunTupleMode(const char* op_name, CoreFn fn, std::initializer_list<const Zctuple*> in, Zctuple* out) {
  Zproc_handle ph = ZTSProcHandle();
  Zerror err = Z_ERR_WRONG_OPERATOR;
  if (out) {
    Result result(ph);
    Ctx ctx;
    ctx.ph = ph;
    int i = 0;
    for (const Zctuple* t : in) ctx.in[i++] = t;
    ctx.out = &result.rec;
    err = Guarded(fn, ctx);
    if (err == kOk) {
      F_destroy_tuple(out);
      MoveTupleRecord(out, &result.rec);
      return kOk;
    }
  }
  ZSetExtendedErrorOperator(ph, op_name, err, ZErrText(err));
  return err;
}

// ---- Registration ----

namespace {

struct ParsedParam {
  std::string name, sem;
};

std::vector<ParsedParam> ParseParams(const char* list) {
  std::vector<ParsedParam> out;
  std::string_view s(list ? list : "");
  while (!s.empty()) {
    size_t comma = s.find(',');
    std::string_view item = s.substr(0, comma);
    size_t colon = item.find(':');
    ParsedParam p;
    p.name = std::string(item.substr(0, colon));
    p.sem = colon == std::string_view::npos ? "any" : std::string(item.substr(colon + 1));
    out.push_back(std::move(p));
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  return out;
}

const char* DefaultTypeOf(const std::string& sem) {
  if (sem == "number" || sem == "real") return "real";
  if (sem == "integer" || sem == "index") return "integer";
  if (sem == "handle") return "handle";
  return "string";
}

// Texts of the parameters live as long as the table: never freed.
const char* Keep(std::string s) {
  static auto* texts = new std::deque<std::string>;
  texts->push_back(std::move(s));
  return texts->back().c_str();
}

}  // namespace

bool RegisterTupleOps(const char* sub_chapter, std::initializer_list<TupleOpDef> defs) {
  for (const TupleOpDef& d : defs) {
    OperatorSpec spec;
    spec.name = d.name;
    spec.chapter = "Tuple";
    spec.sub_chapter = sub_chapter;
    spec.short_description = d.short_description;
    spec.module = "foundation";
    spec.function = d.function;
    auto ins = ParseParams(d.inputs);
    int k = 0;
    for (const auto& p : ins) {
      ++k;
      spec.params.push_back({ParamClass::InputControl, Keep(p.name), Keep(p.sem), DefaultTypeOf(p.sem), "", "",
                             Keep("Input " + std::to_string(k) + " of the operation."), false, ""});
    }
    for (const auto& p : ParseParams(d.output))
      spec.params.push_back({ParamClass::OutputControl, Keep(p.name), Keep(p.sem), DefaultTypeOf(p.sem), "", "",
                             "Result of the operation.", false, ""});
    OperatorRegistrar reg(std::move(spec));
  }
  return true;
}

// ---- Reading ----

Operand::Operand(const Zctuple* tp) : t(tp), n(tuple::Length(tp)), type(Z_TYPE_MIXED), vals(nullptr) {
  if (n > 0 && tuple::IsUniformType(t->type)) {
    type = t->type;
    vals = t->capacity > 0 ? static_cast<const Zpar*>(t->elem) : &t->val;
  }
}

bool Operand::AllNumeric() const {
  if (vals) return type == Z_TYPE_INT || type == Z_TYPE_REAL;
  for (Zlong i = 0; i < n; ++i)
    if (!IsNum(At(i))) return false;
  return true;
}

Zerror Broadcast(Zlong n1, Zlong n2, Zlong* n, int second) {
  if (n1 == 0 || n2 == 0) {
    *n = 0;
    return kOk;
  }
  if (n1 == n2 || n2 == 1) {
    *n = n1;
    return kOk;
  }
  if (n1 == 1) {
    *n = n2;
    return kOk;
  }
  return WrongCount(second);
}

bool AsIndex(const Zcpar& e, Zlong* v) {
  if (e.type == Z_TYPE_INT) {
    *v = e.par.l;
    return true;
  }
  if (e.type == Z_TYPE_REAL && std::isfinite(e.par.d) && std::trunc(e.par.d) == e.par.d &&
      std::fabs(e.par.d) < 9.2e18) {
    *v = static_cast<Zlong>(e.par.d);
    return true;
  }
  return false;
}

Zerror OneIndex(const Ctx& ctx, int i, Zlong* v) {
  Operand op(ctx.in[i]);
  if (op.n != 1) return WrongCount(i);
  return AsIndex(op.At(0), v) ? kOk : WrongType(i);
}

Zerror OneString(const Ctx& ctx, int i, std::string_view* s) {
  Operand op(ctx.in[i]);
  if (op.n != 1) return WrongCount(i);
  Zcpar e = op.At(0);
  if (e.type != Z_TYPE_STRING) return WrongType(i);
  *s = StrOf(e);
  return kOk;
}

// ---- Results ----

Zerror OutArray(Ctx& ctx, int type, Zlong n, Zpar** slots) {
  if (n == 1) {
    tuple::Clear(ctx.ph, ctx.out);
    ctx.out->type = type;
    ctx.out->length = 1;
    ctx.out->storage = 1;
    *slots = &ctx.out->val;
    return kOk;
  }
  if (n <= 0) return kOk;
  // Room without default values: every slot is written by the caller, and
  // numbers own nothing, so a failure half-way releases cleanly.
  tuple::Clear(ctx.ph, ctx.out);
  Zerror err = ZctReallocElem(ctx.ph, ctx.out, n, type, Z_ALLOC_TUPLE);
  if (err != kOk) return err;
  ctx.out->length = n;
  *slots = static_cast<Zpar*>(ctx.out->elem);
  return kOk;
}

Zerror OutInt(Ctx& ctx, Zlong v) { return ZctCopyElemL(ctx.ph, ctx.out, &v, 1, Z_ALLOC_TUPLE); }
Zerror OutReal(Ctx& ctx, double v) { return ZctCopyElemD(ctx.ph, ctx.out, &v, 1, Z_ALLOC_TUPLE); }
Zerror OutString(Ctx& ctx, std::string_view s) {
  std::string copy(s);
  char* p = copy.data();
  return ZctCopyElemS(ctx.ph, ctx.out, &p, 1, Z_ALLOC_TUPLE);
}
Zerror OutInts(Ctx& ctx, const std::vector<Zlong>& v) {
  if (v.empty()) return kOk;
  return ZctCopyElemL(ctx.ph, ctx.out, v.data(), static_cast<Zlong>(v.size()), Z_ALLOC_TUPLE);
}

void Builder::Str(std::string s) {
  owned_.push_back(std::move(s));
  StrRef(owned_.back().c_str());
}

void Builder::StrRef(const char* s) {
  Zcpar e{};
  e.par.s = const_cast<char*>(s);
  e.type = Z_TYPE_STRING;
  recs_.push_back(e);
}

Zerror Builder::Finish(Ctx& ctx) {
  const Zlong n = static_cast<Zlong>(recs_.size());
  if (n == 0) return kOk;
  int type = recs_[0].type;
  for (const Zcpar& e : recs_)
    if (e.type != type) {
      type = Z_TYPE_MIXED;
      break;
    }
  if (!tuple::IsUniformType(type)) return ZctCopyElemCPar(ctx.ph, ctx.out, recs_.data(), n, Z_ALLOC_TUPLE);
  std::vector<Zpar> vals(recs_.size());
  for (size_t i = 0; i < recs_.size(); ++i) vals[i] = recs_[i].par;
  switch (type) {
    case Z_TYPE_INT: return ZctCopyElemL(ctx.ph, ctx.out, &vals[0].l, n, Z_ALLOC_TUPLE);
    case Z_TYPE_REAL: return ZctCopyElemD(ctx.ph, ctx.out, &vals[0].d, n, Z_ALLOC_TUPLE);
    case Z_TYPE_STRING: return ZctCopyElemS(ctx.ph, ctx.out, &vals[0].s, n, Z_ALLOC_TUPLE);
    default: return ZctCopyElemH(ctx.ph, ctx.out, &vals[0].h, n, Z_ALLOC_TUPLE);
  }
}

Zerror OutRange(Ctx& ctx, const Zctuple* t, Zlong from, Zlong count) {
  if (count <= 0) return kOk;
  tuple::Source src = tuple::Source::Of(t);
  if (src.lead_undef) {  // one undefined inline element
    return tuple::Splice(ctx.ph, ctx.out, 0, 0, tuple::Source::Undefined(count));
  }
  if (src.par)
    src.par += from;
  else
    src.cpar += from;
  src.values = count;
  return tuple::Splice(ctx.ph, ctx.out, 0, tuple::Length(ctx.out), src);
}

// ---- Comparing ----

int CompareIntReal(Zlong i, double d) {
  if (std::isnan(d)) return 2;
  if (d >= 9223372036854775808.0) return -1;
  if (d < -9223372036854775808.0) return 1;
  double t = std::trunc(d);
  Zlong ti = static_cast<Zlong>(t);
  if (i < ti) return -1;
  if (i > ti) return 1;
  if (d > t) return -1;
  if (d < t) return 1;
  return 0;
}

int CompareNum(const Zcpar& a, const Zcpar& b) {
  if (a.type == Z_TYPE_INT && b.type == Z_TYPE_INT) return a.par.l < b.par.l ? -1 : a.par.l > b.par.l ? 1 : 0;
  if (a.type == Z_TYPE_INT) return CompareIntReal(a.par.l, b.par.d);
  if (b.type == Z_TYPE_INT) {
    int c = CompareIntReal(b.par.l, a.par.d);
    return c == 2 ? 2 : -c;
  }
  if (a.par.d < b.par.d) return -1;
  if (a.par.d > b.par.d) return 1;
  if (a.par.d == b.par.d) return 0;
  return 2;
}

namespace {
int ClassOf(const Zcpar& e) {
  switch (e.type) {
    case Z_TYPE_INT:
    case Z_TYPE_REAL: return 0;
    case Z_TYPE_STRING: return 1;
    case Z_TYPE_HANDLE: return 2;
    default: return 3;
  }
}
}  // namespace

int Order(const Zcpar& a, const Zcpar& b) {
  int ca = ClassOf(a), cb = ClassOf(b);
  if (ca != cb) return ca < cb ? -1 : 1;
  switch (ca) {
    case 0: {
      int c = CompareNum(a, b);
      if (c != 2) return c;
      bool na = a.type == Z_TYPE_REAL && std::isnan(a.par.d), nb = b.type == Z_TYPE_REAL && std::isnan(b.par.d);
      return na == nb ? 0 : na ? 1 : -1;
    }
    case 1: {
      int c = std::strcmp(StrOf(a), StrOf(b));
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case 2: {
      Zhandle ia = ZHandleToLong(nullptr, a.par.h), ib = ZHandleToLong(nullptr, b.par.h);
      return ia < ib ? -1 : ia > ib ? 1 : 0;
    }
    default: return 0;
  }
}

bool ElemEqual(const Zcpar& a, const Zcpar& b) {
  if (IsNum(a) && IsNum(b)) return CompareNum(a, b) == 0;
  if (a.type != b.type) return false;
  switch (a.type) {
    case Z_TYPE_STRING: return std::strcmp(StrOf(a), StrOf(b)) == 0;
    case Z_TYPE_HANDLE: return a.par.h == b.par.h;
    default: return true;
  }
}

// ---- Text ----

void AppendNumberText(const Zcpar& e, std::string* out) {
  char buf[64];
  if (e.type == Z_TYPE_INT) {
    auto r = std::to_chars(buf, buf + sizeof buf, e.par.l);
    out->append(buf, r.ptr);
    return;
  }
  double d = e.par.d;
  if (std::isnan(d)) {
    out->append("nan");
    return;
  }
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general);
  std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
  out->append(text);
  if (text.find_first_of(".eni") == std::string_view::npos) out->append(".0");
}

std::string NumberText(const Zcpar& e) {
  std::string s;
  AppendNumberText(e, &s);
  return s;
}

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

bool ParseNumber(std::string_view s, Zcpar* out) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  if (s.empty()) return false;
  bool neg = false;
  std::string_view body = s;
  if (body.front() == '+' || body.front() == '-') {
    neg = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body.empty() || body.front() == '+' || body.front() == '-') return false;
  Zcpar v{};
  if (body == "inf" || body == "nan") {
    v.type = Z_TYPE_REAL;
    v.par.d = body == "inf" ? HUGE_VAL : std::nan("");
    if (neg) v.par.d = -v.par.d;
    *out = v;
    return true;
  }
  if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
    uint64_t u = 0;
    auto r = std::from_chars(body.data() + 2, body.data() + body.size(), u, 16);
    if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return false;
    if (u > (neg ? 9223372036854775808ull : 9223372036854775807ull)) return false;
    v.type = Z_TYPE_INT;
    v.par.l = neg ? static_cast<Zlong>(0 - u) : static_cast<Zlong>(u);
    *out = v;
    return true;
  }
  if (body.find_first_not_of("0123456789") == std::string_view::npos) {
    Zlong l = 0;
    auto r = std::from_chars(s.data() + (s.front() == '+' ? 1 : 0), s.data() + s.size(), l);
    if (r.ec == std::errc() && r.ptr == s.data() + s.size()) {
      v.type = Z_TYPE_INT;
      v.par.l = l;
      *out = v;
      return true;
    }
    // Too large for an integer: read as a real below.
  }
  if (!(body.front() == '.' || (body.front() >= '0' && body.front() <= '9'))) return false;
  double d = 0;
  auto r = std::from_chars(body.data(), body.data() + body.size(), d, std::chars_format::general);
  if (r.ptr != body.data() + body.size()) return false;
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow and underflow: the C library gives the nearest value
    // (infinity or a tiny/zero value) in the "C" locale.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string text(body);
    d = strtod_l(text.c_str(), nullptr, c_locale);
  } else if (r.ec != std::errc()) {
    return false;
  }
  v.type = Z_TYPE_REAL;
  v.par.d = neg ? -d : d;
  *out = v;
  return true;
}

size_t CharAt(std::string_view s, size_t pos, uint32_t* cp) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  size_t len;
  uint32_t v;
  if (b0 < 0x80) {
    len = 1;
    v = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    v = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    v = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    v = b0 & 0x07;
  } else {
    if (cp) *cp = b0;
    return 1;
  }
  if (pos + len > s.size()) {
    if (cp) *cp = b0;
    return 1;
  }
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[pos + k]);
    if ((b & 0xC0) != 0x80) {
      if (cp) *cp = b0;
      return 1;
    }
    v = (v << 6) | (b & 0x3F);
  }
  if (cp) *cp = v;
  return len;
}

std::vector<size_t> CharStarts(std::string_view s) {
  std::vector<size_t> starts;
  starts.reserve(s.size() + 1);
  for (size_t pos = 0; pos < s.size(); pos += CharAt(s, pos)) starts.push_back(pos);
  starts.push_back(s.size());
  return starts;
}

void AppendUtf8(uint32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsValidCodePoint(Zlong cp) { return cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

}  // namespace zarvik::tupleops
