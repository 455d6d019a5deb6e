//===- ZenJitRtDict.cpp - Dictionary entries from compiled code -----------===//
//
// The library's dictionary operators in their tuple form, with results in the
// compiled-code tuple form and a telling error when an entry holds the other
// kind of value than the one asked for.
//
//===----------------------------------------------------------------------===//

#include "jit/runtime/ZenJitRuntime.h"

#include "jit/runtime/ZenJitRtElement.h"

#include <zarvik/zctuple.hpp>
#include <zarvik/zdict_ops.h>
#include <zarvik/zerror.h>
#include <zarvik/zobject.h>
#include <zarvik/ztuple_ops.h>

namespace {

const ZCTUPLE &KeyIsTupleParam() {
  static const ZCTUPLE name("_key_is_tuple_elem");
  return name;
}

// Whether the entry under a one-value key holds a tuple; `status` gets the
// query's own status (not 2 for a key the dictionary does not have).
bool EntryIsTuple(const Zctuple *dict, const Zctuple *key, Zerror *status = nullptr) {
  ZCTUPLE answer;
  Zerror s = T_get_dict_param(*dict, KeyIsTupleParam(), *key, &answer);
  if (status)
    *status = s;
  if (s != Z_MSG_TRUE || answer.length != 1)
    return false;
  const Zcpar first = ZenJitRtFirst(&answer);
  return first.type == Z_TYPE_INT && first.par.l == 1;
}

// A failed read is sharpened only when the entry exists and holds the other
// kind of value; a missing entry keeps the library's own answer.
bool EntryHoldsOtherKind(const Zctuple *dict, const Zctuple *key, bool wantTuple) {
  static const ZCTUPLE exists("key_exists");
  ZCTUPLE answer;
  if (T_get_dict_param(*dict, exists, *key, &answer) != Z_MSG_TRUE || answer.length != 1 ||
      ZenJitRtFirst(&answer).par.l != 1)
    return false;
  Zerror query = Z_MSG_TRUE;
  const bool isTuple = EntryIsTuple(dict, key, &query);
  return query == Z_MSG_TRUE && isTuple != wantTuple;
}

// One side of a comparison: a dictionary entry read into locals, or the
// given operands.
struct Side {
  ZCTUPLE localTuple;
  Zkey localObject = 0;
  const Zctuple *tuple = nullptr;
  Zkey object = 0;
  ~Side() {
    if (localObject)
      clear_obj(localObject);
  }
  Zerror Resolve(const Zctuple *dict, const Zctuple *key, const Zctuple *t, Zkey o) {
    if (!dict || !key) {
      tuple = t;
      object = o;
      return Z_MSG_TRUE;
    }
    const bool isTuple = key->length != 1 || EntryIsTuple(dict, key);
    if (isTuple) {
      Zerror s = T_get_dict_tuple(*dict, *key, &localTuple);
      if (s == Z_MSG_TRUE)
        tuple = &localTuple;
      return s;
    }
    Zerror s = T_get_dict_object(&localObject, *dict, *key);
    if (s == Z_MSG_TRUE)
      object = localObject;
    return s;
  }
};

// Missing operands by position: dictionary 1301, key 1302, then the third.
Zerror CheckOperands(const void *dict, const void *key, bool third, Zerror thirdError) {
  if (!dict)
    return 1301;
  if (!key)
    return 1302;
  return third ? Z_MSG_TRUE : thirdError;
}

bool IsTrue(const ZCTUPLE &t) {
  if (t.length != 1)
    return false;
  const Zcpar first = ZenJitRtFirst(&t);
  return first.type == Z_TYPE_INT && first.par.l != 0;
}

} // namespace

Zerror ZenJitRtReadMapTuple(ZenJitEngineContext *ctx, Zctuple *dict, Zctuple *key,
                            Zctuple **slot) {
  Zerror s = CheckOperands(dict, key, slot, ZenJitRtNotHandled);
  if (s != Z_MSG_TRUE)
    return s;
  s = ZenJitRtAllocate(ctx, 1, slot);
  if (s != Z_MSG_TRUE)
    return s;
  s = T_get_dict_tuple(*dict, *key, *slot);
  if (s == 1302 && key->length == 1 && EntryHoldsOtherKind(dict, key, true))
    s = Z_ERR_CTRL_EXPECTED;
  if (s == Z_MSG_TRUE)
    return s;
  ZenJitRtTupFree(ctx, *slot);
  *slot = nullptr;
  return s;
}

Zerror ZenJitRtReadMapIconic(ZenJitEngineContext *, Zctuple *dict, Zctuple *key,
                             Zkey *slot) {
  Zerror s = CheckOperands(dict, key, slot, ZenJitRtNotHandled);
  if (s != Z_MSG_TRUE)
    return s;
  s = T_get_dict_object(slot, *dict, *key);
  if (s == 1302 && (key->length != 1 || EntryHoldsOtherKind(dict, key, false)))
    s = Z_ERR_ICONIC_EXPECTED;
  return s;
}

Zerror ZenJitRtWriteMapTuple(ZenJitEngineContext *, Zctuple *dict, Zctuple *key,
                             Zctuple *value) {
  Zerror s = CheckOperands(dict, key, value, 1303);
  return s != Z_MSG_TRUE ? s : T_set_dict_tuple(*dict, *key, *value);
}

Zerror ZenJitRtWriteMapIconic(ZenJitEngineContext *, Zctuple *dict, Zctuple *key,
                              Zkey value) {
  Zerror s = CheckOperands(dict, key, value != 0, 1303);
  return s != Z_MSG_TRUE ? s : T_set_dict_object(value, *dict, *key);
}

Zerror ZenJitRtCopyMapEntry(ZenJitEngineContext *, Zctuple *sourceDict,
                            Zctuple *sourceKey, Zctuple *targetDict,
                            Zctuple *targetKey) {
  if (!sourceDict || !targetDict)
    return 1301;
  if (!sourceKey || !targetKey)
    return 1302;
  bool isTuple = true;
  if (sourceKey->length == 1) {
    Zerror query = Z_MSG_TRUE;
    isTuple = EntryIsTuple(sourceDict, sourceKey, &query);
    if (query != Z_MSG_TRUE)
      return query;
  }
  if (isTuple) {
    ZCTUPLE local;
    Zerror s = T_get_dict_tuple(*sourceDict, *sourceKey, &local);
    if (s != Z_MSG_TRUE)
      return s;
    return T_set_dict_tuple(*targetDict, *targetKey, local);
  }
  Zkey local = 0;
  Zerror s = T_get_dict_object(&local, *sourceDict, *sourceKey);
  if (s != Z_MSG_TRUE)
    return s;
  s = T_set_dict_object(local, *targetDict, *targetKey);
  clear_obj(local);
  return s;
}

Zerror ZenJitRtMapAssignAt(Zctuple *dict, Zctuple *key, Zctuple *index,
                           Zctuple *value) {
  if (!dict || !key)
    return 1301;
  if (!index)
    return 1302;
  if (!value)
    return 1303;
  return T_set_dict_tuple_at(*dict, *key, *index, *value);
}

Zerror ZenJitRtCallCompareOp(ZenJitEngineContext *ctx, int32_t code,
                             Zctuple *leftDict, Zctuple *leftKey, Zctuple *leftTuple,
                             Zkey leftObject, Zctuple *rightDict, Zctuple *rightKey,
                             Zctuple *rightTuple, Zkey rightObject, Zctuple **slot) {
  Side left, right;
  Zerror s = left.Resolve(leftDict, leftKey, leftTuple, leftObject);
  if (s != Z_MSG_TRUE)
    return s;
  s = right.Resolve(rightDict, rightKey, rightTuple, rightObject);
  if (s != Z_MSG_TRUE)
    return s;
  bool equal = false;
  ZCTUPLE answer;
  if (!left.tuple) {
    if (left.object && right.object) {
      T_test_equal_obj(left.object, right.object, &answer);
      equal = IsTrue(answer);
    }
  } else if (right.tuple) {
    T_tuple_equal(*left.tuple, *right.tuple, &answer);
    equal = IsTrue(answer);
  }
  s = ZenJitRtAllocate(ctx, 1, slot);
  if (s != Z_MSG_TRUE)
    return s;
  ZenJitRtSetFirstL(*slot, (code == 0) == equal ? 1 : 0);
  return Z_MSG_TRUE;
}
