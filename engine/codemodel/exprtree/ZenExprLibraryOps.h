//===- ZenExprLibraryOps.h - Library operators called by nodes --*- C++ -*-===//
//
// The constant, dict-access and dict-initialiser nodes call a few vision
// library operators directly in tuple mode. These wrappers pass the tuples
// and turn every result other than 2 into ZenException 21012 carrying the
// library's error number.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENEXPRLIBRARYOPS_H
#define ZENGINE_CODEMODEL_ZENEXPRLIBRARYOPS_H

#include "utilities/ZenTuple.h"

#include <cstdint>

class ZenZobject;

namespace ZenExprLibrary {

/// The value of the library constant named by `name`.
void TupleConstant(const ZenTuple &name, ZenTuple &out);
/// Number of matches of `pattern` in `text`.
int64_t RegexpTestCount(const ZenTuple &text, const ZenTuple &pattern);

/// A one-element tuple holding the handle of a new, empty dictionary.
void CreateDict(ZenTuple &dict);
void SetDictTuple(const ZenTuple &dict, const ZenTuple &key,
                  const ZenTuple &value);
void SetDictObject(const ZenZobject &object, const ZenTuple &dict,
                   const ZenTuple &key);
void SetDictTupleAt(const ZenTuple &dict, const ZenTuple &key,
                    const ZenTuple &indices, const ZenTuple &values);
void GetDictTuple(const ZenTuple &dict, const ZenTuple &key, ZenTuple &out);
/// `out` takes over the object the library hands out.
void GetDictObject(ZenZobject &out, const ZenTuple &dict, const ZenTuple &key);
void GetDictParam(const ZenTuple &dict, const ZenTuple &paramName,
                  const ZenTuple &key, ZenTuple &out);

} // namespace ZenExprLibrary

#endif
