// Bit operations on integers: bnot, band, bor, bxor, lsh, rsh. Shifts are
// defined for every count: 64 or more shifts everything out, a negative
// count shifts the other way.
#include "tuple_ops/numeric_kernels.h"

#include <zarvik/ztuple_ops.h>

namespace zarvik::tupleops {
namespace {

Zlong ShiftLeft(Zlong a, Zlong n);

Zlong ShiftRight(Zlong a, Zlong n) {
  if (n < 0) return n == INT64_MIN ? 0 : ShiftLeft(a, -n);
  if (n >= 64) return a < 0 ? -1 : 0;
  return a >> n;  // arithmetic shift (defined for negative values since C++20, and by GCC)
}

Zlong ShiftLeft(Zlong a, Zlong n) {
  if (n < 0) return n == INT64_MIN ? (a < 0 ? -1 : 0) : ShiftRight(a, -n);
  if (n >= 64) return 0;
  return static_cast<Zlong>(static_cast<uint64_t>(a) << n);
}

template <Zlong (*F)(Zlong, Zlong)>
struct IntFn2 {
  static constexpr int kIntOut = Z_TYPE_INT;
  static constexpr bool kReals = false;
  static bool Int(Zlong a, Zlong b, Zlong* r) {
    *r = F(a, b);
    return true;
  }
  static double Real(double, double) { return 0; }
  static constexpr auto Other = NotNumbers;
};

Zlong BitAnd(Zlong a, Zlong b) { return a & b; }
Zlong BitOr(Zlong a, Zlong b) { return a | b; }
Zlong BitXor(Zlong a, Zlong b) { return a ^ b; }

struct BnotOp {
  static constexpr int kIntOut = Z_TYPE_INT, kRealOut = Z_TYPE_INT;
  static constexpr bool kReals = false;
  static bool FromInt(Zlong x, Zpar* r) {
    r->l = ~x;
    return true;
  }
  static bool FromReal(double, Zpar*) { return false; }
};

Zerror Band(Ctx& c) { return Binary<IntFn2<BitAnd>>(c); }
Zerror Bor(Ctx& c) { return Binary<IntFn2<BitOr>>(c); }
Zerror Bxor(Ctx& c) { return Binary<IntFn2<BitXor>>(c); }
Zerror Lsh(Ctx& c) { return Binary<IntFn2<ShiftLeft>>(c); }
Zerror Rsh(Ctx& c) { return Binary<IntFn2<ShiftRight>>(c); }
Zerror Bnot(Ctx& c) { return Unary<BnotOp>(c); }

const bool g_registered = RegisterTupleOps(
    "Bit Operations",
    {
        ZT_OP(band, Band, "Bitwise AND of two tuples.", "T1:integer,T2:integer", "BAnd:integer"),
        ZT_OP(bor, Bor, "Bitwise OR of two tuples.", "T1:integer,T2:integer", "BOr:integer"),
        ZT_OP(bxor, Bxor, "Bitwise exclusive OR of two tuples.", "T1:integer,T2:integer", "BXor:integer"),
        ZT_OP(lsh, Lsh, "Shift a tuple bitwise to the left.", "T:integer,Shift:integer", "Lsh:integer"),
        ZT_OP(rsh, Rsh, "Shift a tuple bitwise to the right.", "T:integer,Shift:integer", "Rsh:integer"),
        ZT_OP(bnot, Bnot, "Bitwise complement of a tuple.", "T:integer", "BNot:integer"),
    });

}  // namespace
}  // namespace zarvik::tupleops

using namespace zarvik::tupleops;
ZT_WRAP2(band, Band)
ZT_WRAP2(bor, Bor)
ZT_WRAP2(bxor, Bxor)
ZT_WRAP2(lsh, Lsh)
ZT_WRAP2(rsh, Rsh)
ZT_WRAP1(bnot, Bnot)
