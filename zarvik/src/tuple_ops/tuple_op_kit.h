// Shared machinery of the tuple operators: reading operands, broadcasting,
// building results, the order and equality of elements, number text, UTF-8
// characters, and the two ways in (operator call and T_tuple_* wrapper).
//
// A tuple operator is one core function over a Ctx: it reads ctx.in[] and
// fills ctx.out, a reset record. On an error the runner releases whatever
// the core function had put into ctx.out, so core functions may fail at any
// point without cleaning up.
#ifndef ZARVIK_SRC_TUPLE_OPS_TUPLE_OP_KIT_H
#define ZARVIK_SRC_TUPLE_OPS_TUPLE_OP_KIT_H

#include "core/operator_registry.h"
#include "tuple_internal.h"

#include <zarvik/zerror.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zarvik::tupleops {

struct Ctx {
  Zproc_handle ph = nullptr;
  const Zctuple* in[3] = {nullptr, nullptr, nullptr};
  Zctuple* out = nullptr;
};
using CoreFn = Zerror (*)(Ctx& ctx);

inline Zerror WrongType(int i) { return Z_ERR_WRONG_TYPE_BASE + 1 + i; }
inline Zerror WrongValue(int i) { return Z_ERR_WRONG_VALUE_BASE + 1 + i; }
inline Zerror WrongCount(int i) { return Z_ERR_WRONG_COUNT_BASE + 1 + i; }
constexpr Zerror kOk = Z_MSG_TRUE;

// ---- Ways in ----

// Operator function body: runs `fn` on the call's inputs and hands the
// result to output 0.
Zerror RunOperator(OpCall& call, CoreFn fn);
template <CoreFn F>
Zerror OperatorAdapter(OpCall& call) {
  return RunOperator(call, F);
}
// T_tuple_* body: `out` is written only on success; a failure is recorded as
// the thread's extended error information under `op_name`.
Zerror RunTupleMode(const char* op_name, CoreFn fn, std::initializer_list<const Zctuple*> in, Zctuple* out);

// One operator of the table: name, short description, input names and
// semantic types ("Name:sem,Name:sem"), output ("Name:sem"), core function.
struct TupleOpDef {
  const char* name;
  const char* short_description;
  const char* inputs;
  const char* output;
  OperatorFunction function;
};
// Registers the operators of one family (sub-chapter of chapter "Tuple").
bool RegisterTupleOps(const char* sub_chapter, std::initializer_list<TupleOpDef> defs);

#define ZT_OP(name, fn, desc, inputs, output) \
  ::zarvik::tupleops::TupleOpDef { "tuple_" #name, desc, inputs, output, &::zarvik::tupleops::OperatorAdapter<fn> }

#define ZT_WRAP1(name, fn)                                                                    \
  extern "C" Zerror T_tuple_##name(Zctuple a, Zctuple* out) {                               \
    return ::zarvik::tupleops::RunTupleMode("tuple_" #name, fn, {&a}, out);                   \
  }
#define ZT_WRAP2(name, fn)                                                                    \
  extern "C" Zerror T_tuple_##name(Zctuple a, Zctuple b, Zctuple* out) {                    \
    return ::zarvik::tupleops::RunTupleMode("tuple_" #name, fn, {&a, &b}, out);               \
  }
#define ZT_WRAP3(name, fn)                                                                    \
  extern "C" Zerror T_tuple_##name(Zctuple a, Zctuple b, Zctuple c, Zctuple* out) {         \
    return ::zarvik::tupleops::RunTupleMode("tuple_" #name, fn, {&a, &b, &c}, out);           \
  }

// ---- Reading ----

// An input tuple with direct access to uniform slots.
struct Operand {
  explicit Operand(const Zctuple* t);
  const Zctuple* t;
  Zlong n;
  int type;           // Z_TYPE_INT/REAL/STRING/HANDLE when uniform, else Z_TYPE_MIXED
  const Zpar* vals;   // uniform slots (the inline value for one element), or null
  Zcpar At(Zlong i) const {
    if (vals) return Zcpar{vals[i], type, 0};
    return tuple::ElemAt(t, i);
  }
  bool Uniform(int ty) const { return vals && type == ty; }
  bool AllNumeric() const;  // every element integer or real (true when empty)
};

inline bool IsNum(const Zcpar& e) { return e.type == Z_TYPE_INT || e.type == Z_TYPE_REAL; }
inline double AsReal(const Zcpar& e) { return e.type == Z_TYPE_INT ? static_cast<double>(e.par.l) : e.par.d; }
inline const char* StrOf(const Zcpar& e) { return e.par.s ? e.par.s : ""; }

// Element-wise length of two operands: one element broadcasts, an empty
// operand gives an empty result, other different lengths are the second
// operand's wrong count (`second` is its 0-based parameter index).
Zerror Broadcast(Zlong n1, Zlong n2, Zlong* n, int second = 1);

// One integer: an integer element or a real with an integral value.
bool AsIndex(const Zcpar& e, Zlong* v);
// Exactly one index-like value in input i.
Zerror OneIndex(const Ctx& ctx, int i, Zlong* v);
// Exactly one string in input i.
Zerror OneString(const Ctx& ctx, int i, std::string_view* s);

// ---- Results ----

// A uniform numeric result of n elements (n > 0): slots to fill.
Zerror OutArray(Ctx& ctx, int type, Zlong n, Zpar** slots);
Zerror OutInt(Ctx& ctx, Zlong v);
Zerror OutReal(Ctx& ctx, double v);
Zerror OutString(Ctx& ctx, std::string_view s);
Zerror OutInts(Ctx& ctx, const std::vector<Zlong>& v);

// Collects elements of any type; Finish() stores them, uniform when all
// share one type. Borrowed strings and handles must outlive Finish().
class Builder {
 public:
  void Reserve(size_t n) { recs_.reserve(n); }
  void Int(Zlong v) { recs_.push_back(Zcpar{Zpar{v}, Z_TYPE_INT, 0}); }
  void Real(double v) {
    Zcpar e{};
    e.par.d = v;
    e.type = Z_TYPE_REAL;
    recs_.push_back(e);
  }
  void Str(std::string s);                  // owned
  void StrRef(const char* s);               // borrowed
  void Elem(const Zcpar& e) { recs_.push_back(e); }  // borrowed
  size_t size() const { return recs_.size(); }
  Zerror Finish(Ctx& ctx);

 private:
  std::vector<Zcpar> recs_;
  std::deque<std::string> owned_;
};

// Copies the elements [from, from + count) of `t` into ctx.out.
Zerror OutRange(Ctx& ctx, const Zctuple* t, Zlong from, Zlong count);

// Element-wise over inputs 0 and 1 with broadcasting:
// f(x, y, Builder&) -> Zerror appends the results of one pair.
template <class F>
Zerror Pairwise(Ctx& ctx, F f) {
  Operand a(ctx.in[0]), b(ctx.in[1]);
  Zlong n = 0;
  if (Zerror err = Broadcast(a.n, b.n, &n); err != kOk || n == 0) return err;
  Builder out;
  out.Reserve(static_cast<size_t>(n));
  for (Zlong i = 0; i < n; ++i)
    if (Zerror err = f(a.At(a.n > 1 ? i : 0), b.At(b.n > 1 ? i : 0), out); err != kOk) return err;
  return out.Finish(ctx);
}

// Element-wise over input 0 alone: f(x, Builder&) -> Zerror.
template <class F>
Zerror Each(Ctx& ctx, F f) {
  Operand a(ctx.in[0]);
  Builder out;
  out.Reserve(static_cast<size_t>(a.n));
  for (Zlong i = 0; i < a.n; ++i)
    if (Zerror err = f(a.At(i), out); err != kOk) return err;
  return out.Finish(ctx);
}

// ---- Comparing elements ----

// Exact comparison of an integer with a real: -1, 0, 1, or 2 (unordered).
int CompareIntReal(Zlong i, double d);
// Numeric comparison of two numbers: -1, 0, 1, or 2 when a NaN is involved.
int CompareNum(const Zcpar& a, const Zcpar& b);
// Total order for sorting and sets: numbers (NaN last) < strings (bytes) <
// handles (by id) < undefined elements. -1, 0, 1.
int Order(const Zcpar& a, const Zcpar& b);
// Equality of elements: numbers by value (1 == 1.0, NaN unequal), strings by
// bytes, handles by identity, undefined equal to undefined.
bool ElemEqual(const Zcpar& a, const Zcpar& b);

// ---- Text ----

// Numbers as text: integers in decimal; reals in the shortest form that
// reads back to the same value, %g style, with ".0" added when the text
// would otherwise read as an integer ("1.0", "0.1", "1e+20", "inf", "nan").
std::string NumberText(const Zcpar& e);
void AppendNumberText(const Zcpar& e, std::string* out);
// Parses a whole string (surrounding white space allowed) as a number:
// decimal or 0x-hexadecimal integers, reals, "inf", "-inf", "nan".
bool ParseNumber(std::string_view s, Zcpar* out);

// UTF-8: byte length of the character at s[pos] (1 for a byte that starts
// no valid sequence) and its code point (the byte itself then).
size_t CharAt(std::string_view s, size_t pos, uint32_t* cp = nullptr);
// Byte offsets of every character start, plus s.size() at the end.
std::vector<size_t> CharStarts(std::string_view s);
void AppendUtf8(uint32_t cp, std::string* out);
bool IsValidCodePoint(Zlong cp);

}  // namespace zarvik::tupleops

#endif
