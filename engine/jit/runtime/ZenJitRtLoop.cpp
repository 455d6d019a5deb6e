//===- ZenJitRtLoop.cpp - for, repeat and case helpers of compiled code ---===//

#include "jit/runtime/ZenJitRuntime.h"

#include "jit/runtime/ZenJitRtElement.h"

namespace {

// a > b for two numbers; integers as integers, otherwise in doubles (NaN: no).
bool Greater(const Zcpar &a, const Zcpar &b) {
  if (a.type == Z_TYPE_INT && b.type == Z_TYPE_INT)
    return a.par.l > b.par.l;
  return ZenJitRtAsReal(a) > ZenJitRtAsReal(b);
}

bool Less(const Zcpar &a, const Zcpar &b) {
  if (a.type == Z_TYPE_INT && b.type == Z_TYPE_INT)
    return a.par.l < b.par.l;
  return ZenJitRtAsReal(a) < ZenJitRtAsReal(b);
}

// Type test of the two compared operands: 2 or the error number.
int CheckOperands(const Zcpar &a, const Zcpar &b) {
  if (!ZenJitRtIsNumber(a.type))
    return 1201;
  if (!ZenJitRtIsNumber(b.type))
    return a.type == Z_TYPE_INT ? 1203 : 1202;
  return Z_MSG_TRUE;
}

} // namespace

Zerror ZenJitRtCopyForLoopStart(Zctuple *variable, Zctuple *start) {
  if (start->length != 1)
    return 1401;
  const Zcpar value = ZenJitRtFirst(start);
  if (!ZenJitRtIsNumber(value.type))
    return 1201;
  if (variable->length != 1)
    return 1402;
  if (value.type == Z_TYPE_INT)
    ZenJitRtSetFirstL(variable, value.par.l);
  else
    ZenJitRtSetFirstD(variable, value.par.d);
  return Z_MSG_TRUE;
}

int ZenJitRtIsLarger(Zctuple *a, Zctuple *b) {
  if (a->length != 1)
    return 1401;
  if (b->length != 1)
    return 1402;
  const Zcpar x = ZenJitRtFirst(a), y = ZenJitRtFirst(b);
  if (int err = CheckOperands(x, y); err != Z_MSG_TRUE)
    return err;
  return Greater(x, y) ? ZenJitRtYes : ZenJitRtNo;
}

int ZenJitRtIsLargerStep(Zctuple *variable, Zctuple *end, Zctuple *step) {
  if (variable->length != 1)
    return 1401;
  if (end->length != 1 || step->length != 1)
    return 1402;
  const Zcpar s = ZenJitRtFirst(step);
  const bool positive = (s.type == Z_TYPE_INT && s.par.l > 0) ||
                        (s.type == Z_TYPE_REAL && s.par.d > 0.0);
  const Zcpar x = ZenJitRtFirst(variable), y = ZenJitRtFirst(end);
  if (int err = CheckOperands(x, y); err != Z_MSG_TRUE)
    return err;
  const bool passed = positive ? Greater(x, y) : Less(x, y);
  return passed ? ZenJitRtYes : ZenJitRtNo;
}

Zerror ZenJitRtAddInline(Zctuple *variable, Zctuple *step) {
  if (variable->length != 1)
    return 1401;
  if (step->length != 1)
    return 1403;
  const Zcpar x = ZenJitRtFirst(variable), s = ZenJitRtFirst(step);
  if (x.type == Z_TYPE_INT) {
    if (s.type == Z_TYPE_INT)
      ZenJitRtSetFirstL(variable, static_cast<Zlong>(static_cast<uint64_t>(x.par.l) +
                                                     static_cast<uint64_t>(s.par.l)));
    else if (s.type == Z_TYPE_REAL)
      ZenJitRtSetFirstD(variable, static_cast<double>(x.par.l) + s.par.d);
    else
      return 1203;
    return Z_MSG_TRUE;
  }
  if (x.type == Z_TYPE_REAL) {
    if (!ZenJitRtIsNumber(s.type))
      return 1203;
    ZenJitRtSetFirstD(variable, x.par.d + ZenJitRtAsReal(s));
    return Z_MSG_TRUE;
  }
  return 1201;
}

int ZenJitRtIsZero(Zctuple *tuple) {
  if (tuple->length != 1)
    return 1401;
  const Zcpar x = ZenJitRtFirst(tuple);
  if (x.type != Z_TYPE_INT)
    return 1201;
  return x.par.l == 0 ? Z_MSG_TRUE : Z_MSG_FALSE;
}

int ZenJitRtIsCase(Zctuple *a, Zctuple *b) {
  const Zcpar x = ZenJitRtFirst(a), y = ZenJitRtFirst(b);
  return x.par.l == y.par.l ? 1 : 0;
}
