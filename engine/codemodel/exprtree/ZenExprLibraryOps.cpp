//===- ZenExprLibraryOps.cpp - Library operators called by nodes ----------===//

#include "codemodel/exprtree/ZenExprLibraryOps.h"

#include "utilities/library/ZenZarvikErrors.h"
#include "utilities/ZenZobject.h"

#include <zarvik/zdict_ops.h>
#include <zarvik/ztuple_ops.h>

namespace {
constexpr int LibraryOk = 2;

void Check(Zerror status) {
  if (status != LibraryOk)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, status);
}

// The operators take their input tuples by value: a bitwise view.
const Zctuple &In(const ZenTuple &t) { return t; }
} // namespace

namespace ZenExprLibrary {

void TupleConstant(const ZenTuple &name, ZenTuple &out) {
  Check(T_tuple_constant(In(name), &out));
}

int64_t RegexpTestCount(const ZenTuple &text, const ZenTuple &pattern) {
  ZenTuple count;
  Check(T_tuple_regexp_test(In(text), In(pattern), &count));
  return count.Length() > 0 ? count.At(0).GetL() : 0;
}

void CreateDict(ZenTuple &dict) { Check(T_create_dict(&dict)); }

void SetDictTuple(const ZenTuple &dict, const ZenTuple &key,
                  const ZenTuple &value) {
  Check(T_set_dict_tuple(In(dict), In(key), In(value)));
}

void SetDictObject(const ZenZobject &object, const ZenTuple &dict,
                   const ZenTuple &key) {
  Check(T_set_dict_object(object.GetKey(), In(dict), In(key)));
}

void SetDictTupleAt(const ZenTuple &dict, const ZenTuple &key,
                    const ZenTuple &indices, const ZenTuple &values) {
  Check(T_set_dict_tuple_at(In(dict), In(key), In(indices), In(values)));
}

void GetDictTuple(const ZenTuple &dict, const ZenTuple &key, ZenTuple &out) {
  Check(T_get_dict_tuple(In(dict), In(key), &out));
}

void GetDictObject(ZenZobject &out, const ZenTuple &dict, const ZenTuple &key) {
  Zkey object = Z_NO_OBJECT;
  Check(T_get_dict_object(&object, In(dict), In(key)));
  out.Attach(object);
}

void GetDictParam(const ZenTuple &dict, const ZenTuple &paramName,
                  const ZenTuple &key, ZenTuple &out) {
  Check(T_get_dict_param(In(dict), In(paramName), In(key), &out));
}

} // namespace ZenExprLibrary
