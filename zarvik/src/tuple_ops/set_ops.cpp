// Sets: uniq, union, intersection, difference, symmdiff. Elements are the
// same when neither precedes the other in the library's order, so 1 and 1.0
// are one member, and so are all NaNs.
#include "tuple_ops/tuple_op_kit.h"

#include <zarvik/ztuple_ops.h>

#include <algorithm>

namespace zarvik::tupleops {
namespace {

bool Before(const Zcpar& x, const Zcpar& y) { return Order(x, y) < 0; }

std::vector<Zcpar> Records(const Operand& a) {
  std::vector<Zcpar> recs(static_cast<size_t>(a.n));
  for (Zlong i = 0; i < a.n; ++i) recs[i] = a.At(i);
  return recs;
}

// Sorted, without repetition (the first of equal elements stays).
std::vector<Zcpar> SortedSet(std::vector<Zcpar> recs) {
  std::stable_sort(recs.begin(), recs.end(), Before);
  recs.erase(std::unique(recs.begin(), recs.end(), [](const Zcpar& x, const Zcpar& y) { return Order(x, y) == 0; }),
             recs.end());
  return recs;
}

bool Contains(const std::vector<Zcpar>& sorted, const Zcpar& e) {
  return std::binary_search(sorted.begin(), sorted.end(), e, Before);
}

Zerror Emit(Ctx& c, const std::vector<Zcpar>& recs) {
  Builder out;
  out.Reserve(recs.size());
  for (const Zcpar& e : recs) out.Elem(e);
  return out.Finish(c);
}

Zerror Uniq(Ctx& c) {
  Operand a(c.in[0]);
  Builder out;
  for (Zlong i = 0; i < a.n; ++i) {
    Zcpar e = a.At(i);
    if (i == 0 || Order(a.At(i - 1), e) != 0) out.Elem(e);
  }
  return out.Finish(c);
}

Zerror Union(Ctx& c) {
  std::vector<Zcpar> all = Records(Operand(c.in[0])), more = Records(Operand(c.in[1]));
  all.insert(all.end(), more.begin(), more.end());
  return Emit(c, SortedSet(std::move(all)));
}

Zerror Intersection(Ctx& c) {
  std::vector<Zcpar> a = SortedSet(Records(Operand(c.in[0]))), b = SortedSet(Records(Operand(c.in[1])));
  std::vector<Zcpar> out;
  for (const Zcpar& e : a)
    if (Contains(b, e)) out.push_back(e);
  return Emit(c, out);
}

// The first tuple's elements that are not in the second, in their order.
Zerror Difference(Ctx& c) {
  std::vector<Zcpar> b = SortedSet(Records(Operand(c.in[1])));
  std::vector<Zcpar> out;
  for (const Zcpar& e : Records(Operand(c.in[0])))
    if (!Contains(b, e)) out.push_back(e);
  return Emit(c, out);
}

Zerror Symmdiff(Ctx& c) {
  std::vector<Zcpar> a = SortedSet(Records(Operand(c.in[0]))), b = SortedSet(Records(Operand(c.in[1])));
  std::vector<Zcpar> out;
  for (const Zcpar& e : a)
    if (!Contains(b, e)) out.push_back(e);
  for (const Zcpar& e : b)
    if (!Contains(a, e)) out.push_back(e);
  std::stable_sort(out.begin(), out.end(), Before);
  return Emit(c, out);
}

const bool g_registered = RegisterTupleOps(
    "Sets",
    {
        ZT_OP(uniq, Uniq, "Discard elements equal to their predecessor.", "Tuple:any", "Uniq:any"),
        ZT_OP(union, Union, "Union of two tuples as sets.", "Set1:any,Set2:any", "Union:any"),
        ZT_OP(intersection, Intersection, "Intersection of two tuples as sets.", "Set1:any,Set2:any",
              "Intersection:any"),
        ZT_OP(difference, Difference, "Elements of a tuple that are not in a second tuple.", "Set1:any,Set2:any",
              "Difference:any"),
        ZT_OP(symmdiff, Symmdiff, "Symmetric difference of two tuples as sets.", "Set1:any,Set2:any",
              "SymmDiff:any"),
    });

}  // namespace
}  // namespace zarvik::tupleops

using namespace zarvik::tupleops;
ZT_WRAP1(uniq, Uniq)
ZT_WRAP2(union, Union)
ZT_WRAP2(intersection, Intersection)
ZT_WRAP2(difference, Difference)
ZT_WRAP2(symmdiff, Symmdiff)
