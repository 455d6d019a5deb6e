// Ordering and selecting: sort, sort_index, inverse, select_rank, median,
// select, select_range, select_mask, first_n, last_n, remove, find,
// find_first, find_last, concat, insert, replace.
#include "tuple_ops/tuple_op_kit.h"

#include <zarvik/ztuple_ops.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zarvik::tupleops {
namespace {

// Reals in the library's order: NaN after every number.
inline bool RealLess(double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

// Indices of the elements in stable sorted order.
std::vector<Zlong> SortedIndices(const Operand& a) {
  std::vector<Zlong> idx(static_cast<size_t>(a.n));
  std::iota(idx.begin(), idx.end(), 0);
  if (a.Uniform(Z_TYPE_INT)) {
    std::stable_sort(idx.begin(), idx.end(), [&](Zlong i, Zlong j) { return a.vals[i].l < a.vals[j].l; });
  } else if (a.Uniform(Z_TYPE_REAL)) {
    std::stable_sort(idx.begin(), idx.end(), [&](Zlong i, Zlong j) { return RealLess(a.vals[i].d, a.vals[j].d); });
  } else {
    std::stable_sort(idx.begin(), idx.end(), [&](Zlong i, Zlong j) { return Order(a.At(i), a.At(j)) < 0; });
  }
  return idx;
}

Zerror Sort(Ctx& c) {
  Operand a(c.in[0]);
  if (a.n == 0) return kOk;
  if (a.Uniform(Z_TYPE_INT) || a.Uniform(Z_TYPE_REAL)) {
    Zpar* o = nullptr;
    if (Zerror err = OutArray(c, a.type, a.n, &o); err != kOk) return err;
    std::copy(a.vals, a.vals + a.n, o);
    if (a.type == Z_TYPE_INT)
      std::sort(o, o + a.n, [](const Zpar& x, const Zpar& y) { return x.l < y.l; });
    else
      std::stable_sort(o, o + a.n, [](const Zpar& x, const Zpar& y) { return RealLess(x.d, y.d); });
    return kOk;
  }
  Builder out;
  out.Reserve(static_cast<size_t>(a.n));
  for (Zlong i : SortedIndices(a)) out.Elem(a.At(i));
  return out.Finish(c);
}

Zerror SortIndex(Ctx& c) { return OutInts(c, SortedIndices(Operand(c.in[0]))); }

Zerror Inverse(Ctx& c) {
  Operand a(c.in[0]);
  Builder out;
  out.Reserve(static_cast<size_t>(a.n));
  for (Zlong i = a.n - 1; i >= 0; --i) out.Elem(a.At(i));
  return out.Finish(c);
}

// The element of rank k in the library's order.
Zerror RankElement(const Operand& a, Zlong k, Zcpar* e) {
  std::vector<Zcpar> recs(static_cast<size_t>(a.n));
  for (Zlong i = 0; i < a.n; ++i) recs[i] = a.At(i);
  std::nth_element(recs.begin(), recs.begin() + k, recs.end(),
                   [](const Zcpar& x, const Zcpar& y) { return Order(x, y) < 0; });
  *e = recs[k];
  return kOk;
}

Zerror SelectRank(Ctx& c) {
  Operand a(c.in[0]);
  Zlong k = 0;
  if (Zerror err = OneIndex(c, 1, &k); err != kOk) return err;
  if (k < 0 || k >= a.n) return WrongValue(1);
  Zcpar e;
  RankElement(a, k, &e);
  Builder out;
  out.Elem(e);
  return out.Finish(c);
}

// The element of rank n/2: the upper middle one for an even count.
Zerror Median(Ctx& c) {
  Operand a(c.in[0]);
  if (a.n == 0) return WrongCount(0);
  if (!a.AllNumeric()) return WrongType(0);
  Zcpar e;
  RankElement(a, a.n / 2, &e);
  Builder out;
  out.Elem(e);
  return out.Finish(c);
}

Zerror Select(Ctx& c) {
  Operand a(c.in[0]), idx(c.in[1]);
  Builder out;
  out.Reserve(static_cast<size_t>(idx.n));
  for (Zlong k = 0; k < idx.n; ++k) {
    Zlong i = 0;
    if (!AsIndex(idx.At(k), &i)) return WrongType(1);
    if (i < 0 || i >= a.n) return WrongValue(1);
    out.Elem(a.At(i));
  }
  return out.Finish(c);
}

Zerror SelectRange(Ctx& c) {
  Operand a(c.in[0]);
  Zlong left = 0, right = 0;
  if (Zerror err = OneIndex(c, 1, &left); err != kOk) return err;
  if (Zerror err = OneIndex(c, 2, &right); err != kOk) return err;
  if (left < 0 || left > a.n) return WrongValue(1);
  if (right < left - 1 || right >= a.n) return WrongValue(2);
  return OutRange(c, a.t, left, right - left + 1);
}

Zerror SelectMask(Ctx& c) {
  Operand a(c.in[0]), mask(c.in[1]);
  if (mask.n != a.n) return WrongCount(1);
  Builder out;
  for (Zlong i = 0; i < a.n; ++i) {
    Zcpar m = mask.At(i);
    if (m.type != Z_TYPE_INT) return WrongType(1);
    if (m.par.l != 0) out.Elem(a.At(i));
  }
  return out.Finish(c);
}

Zerror FirstN(Ctx& c) {
  Operand a(c.in[0]);
  Zlong i = 0;
  if (Zerror err = OneIndex(c, 1, &i); err != kOk) return err;
  Zlong count = i < 0 ? 0 : std::min(a.n, i + 1);
  return OutRange(c, a.t, 0, count);
}

Zerror LastN(Ctx& c) {
  Operand a(c.in[0]);
  Zlong i = 0;
  if (Zerror err = OneIndex(c, 1, &i); err != kOk) return err;
  Zlong from = std::clamp<Zlong>(i, 0, a.n);
  return OutRange(c, a.t, from, a.n - from);
}

Zerror Remove(Ctx& c) {
  Operand a(c.in[0]), idx(c.in[1]);
  std::vector<bool> drop(static_cast<size_t>(a.n), false);
  for (Zlong k = 0; k < idx.n; ++k) {
    Zlong i = 0;
    if (!AsIndex(idx.At(k), &i)) return WrongType(1);
    if (i >= 0 && i < a.n) drop[i] = true;
  }
  Builder out;
  for (Zlong i = 0; i < a.n; ++i)
    if (!drop[i]) out.Elem(a.At(i));
  return out.Finish(c);
}

// Start indices of `s` as a run of elements inside `a`.
std::vector<Zlong> Occurrences(const Operand& a, const Operand& s, bool first_only, bool last_only) {
  std::vector<Zlong> found;
  if (s.n == 0 || s.n > a.n) return found;
  auto at = [&](Zlong i) {
    for (Zlong k = 0; k < s.n; ++k)
      if (!ElemEqual(a.At(i + k), s.At(k))) return false;
    return true;
  };
  if (last_only) {
    for (Zlong i = a.n - s.n; i >= 0; --i)
      if (at(i)) return {i};
    return found;
  }
  for (Zlong i = 0; i + s.n <= a.n; ++i) {
    if (at(i)) {
      found.push_back(i);
      if (first_only) break;
    }
  }
  return found;
}

template <bool kFirst, bool kLast>
Zerror FindOp(Ctx& c) {
  std::vector<Zlong> found = Occurrences(Operand(c.in[0]), Operand(c.in[1]), kFirst, kLast);
  if (found.empty()) return OutInt(c, -1);
  return OutInts(c, found);
}

Zerror Find(Ctx& c) { return FindOp<false, false>(c); }
Zerror FindFirst(Ctx& c) { return FindOp<true, false>(c); }
Zerror FindLast(Ctx& c) { return FindOp<false, true>(c); }

Zerror Concat(Ctx& c) {
  if (Zerror err = OutRange(c, c.in[0], 0, tuple::Length(c.in[0])); err != kOk) return err;
  const Zlong n = tuple::Length(c.in[1]);
  if (n == 0) return kOk;
  return tuple::Splice(c.ph, c.out, tuple::Length(c.out), 0, tuple::Source::Of(c.in[1]));
}

Zerror Insert(Ctx& c) {
  Operand a(c.in[0]);
  Zlong at = 0;
  if (Zerror err = OneIndex(c, 1, &at); err != kOk) return err;
  if (at < 0 || at > a.n) return WrongValue(1);
  if (Zerror err = OutRange(c, a.t, 0, a.n); err != kOk) return err;
  if (tuple::Length(c.in[2]) == 0) return kOk;
  return tuple::Splice(c.ph, c.out, at, 0, tuple::Source::Of(c.in[2]));
}

Zerror Replace(Ctx& c) {
  if (Zerror err = OutRange(c, c.in[0], 0, tuple::Length(c.in[0])); err != kOk) return err;
  Zerror err = ZReplaceElements(c.ph, c.out, c.in[1], c.in[2]);
  return err == Z_ERR_INDEX_RANGE ? WrongValue(1) : err;
}

const bool g_registered = RegisterTupleOps(
    "Element Order and Selection",
    {
        ZT_OP(sort, Sort, "Sort the elements of a tuple in ascending order.", "Tuple:any", "Sorted:any"),
        ZT_OP(sort_index, SortIndex, "Indices of the elements of a tuple in ascending order.", "Tuple:any",
              "Indices:integer"),
        ZT_OP(inverse, Inverse, "Reverse the order of the elements of a tuple.", "Tuple:any", "Inverted:any"),
        ZT_OP(select_rank, SelectRank, "Element of a given rank of a tuple.", "Tuple:any,RankIndex:integer",
              "Selected:any"),
        ZT_OP(median, Median, "Median of the elements of a tuple.", "Tuple:number", "Median:number"),
        ZT_OP(select, Select, "Select elements of a tuple by index.", "Tuple:any,Index:integer", "Selected:any"),
        ZT_OP(select_range, SelectRange, "Select a range of elements of a tuple.",
              "Tuple:any,Leftindex:integer,Rightindex:integer", "Selected:any"),
        ZT_OP(select_mask, SelectMask, "Select the elements of a tuple whose mask value is not 0.",
              "Tuple:any,Mask:integer", "Selected:any"),
        ZT_OP(first_n, FirstN, "Select the elements of a tuple up to an index.", "Tuple:any,Index:integer",
              "Selected:any"),
        ZT_OP(last_n, LastN, "Select the elements of a tuple from an index on.", "Tuple:any,Index:integer",
              "Selected:any"),
        ZT_OP(remove, Remove, "Remove elements of a tuple by index.", "Tuple:any,Index:integer", "Reduced:any"),
        ZT_OP(find, Find, "Indices of all occurrences of a tuple within another.",
              "Tuple:any,ToFind:any", "Index:integer"),
        ZT_OP(find_first, FindFirst, "Index of the first occurrence of a tuple within another.",
              "Tuple:any,ToFind:any", "Index:integer"),
        ZT_OP(find_last, FindLast, "Index of the last occurrence of a tuple within another.",
              "Tuple:any,ToFind:any", "Index:integer"),
        ZT_OP(concat, Concat, "Concatenate two tuples.", "T1:any,T2:any", "Concat:any"),
        ZT_OP(insert, Insert, "Insert elements into a tuple at an index.", "Tuple:any,Index:integer,InsertTuple:any",
              "Extended:any"),
        ZT_OP(replace, Replace, "Replace elements of a tuple at indices.",
              "Tuple:any,Index:integer,ReplaceTuple:any", "Replaced:any"),
    });

}  // namespace
}  // namespace zarvik::tupleops

using namespace zarvik::tupleops;
ZT_WRAP1(sort, Sort)
ZT_WRAP1(sort_index, SortIndex)
ZT_WRAP1(inverse, Inverse)
ZT_WRAP2(select_rank, SelectRank)
ZT_WRAP1(median, Median)
ZT_WRAP2(select, Select)
ZT_WRAP3(select_range, SelectRange)
ZT_WRAP2(select_mask, SelectMask)
ZT_WRAP2(first_n, FirstN)
ZT_WRAP2(last_n, LastN)
ZT_WRAP2(remove, Remove)
ZT_WRAP2(find, Find)
ZT_WRAP2(find_first, FindFirst)
ZT_WRAP2(find_last, FindLast)
ZT_WRAP2(concat, Concat)
ZT_WRAP3(insert, Insert)
ZT_WRAP3(replace, Replace)
