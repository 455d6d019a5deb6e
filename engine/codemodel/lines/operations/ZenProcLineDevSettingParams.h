//===- ZenProcLineDevSettingParams.h - Inputs of the dev_ lines -*- C++ -*-===//
//
// The dev_ operation lines read their control inputs, report bad values and
// label the errors of their inputs alike. An error raised while input k is
// read or checked carries the library's wrong-value number of that input
// (1300 + k) as extended code, by one of two rules: only when the error had
// none yet, or unless it already names a library error (1001 to 10000).
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEDEVSETTINGPARAMS_H
#define ZENGINE_CODEMODEL_ZENPROCLINEDEVSETTINGPARAMS_H

#include "infra/ZbException.h"

#include <zarvik/zctuple.hpp>

class ZenProcCall;
class ZenProcLine;
class ZenTuple;

namespace ZenDevLineParams {

enum class ExtCodeRule {
  IfNone,      ///< set only on an error without extended code
  KeepLibrary, ///< keep a library error number, overwrite anything else
};

/// Gives `error` the extended code `extCode` by `rule`.
void LabelError(ZbException &error, int extCode, ExtCodeRule rule);

/// Runs `body`; an engine error leaving it is labelled and raised again
/// with its own dynamic type.
template <class Body>
auto WithExtCode(int extCode, ExtCodeRule rule, Body &&body) -> decltype(body()) {
  try {
    return body();
  } catch (ZbException &error) {
    LabelError(error, extCode, rule);
    throw;
  }
}

// Messages about input control parameter `param` (counted from 1).
/// 21062 with 1400 + param.
[[noreturn]] void ThrowNotOneValue(int param, const char *name);
/// 21063 with 1200 + param.
[[noreturn]] void ThrowWrongType(int param, const char *name);
/// 21064 with 1300 + param.
[[noreturn]] void ThrowInvalidValue(int param, const char *name);
/// The library's own error 21012 with `libraryError`.
[[noreturn]] void ThrowLibraryError(int libraryError);

/// The type of element `index`: the tuple's type, or the element's own in
/// a mixed tuple (Z_TYPE_INT, Z_TYPE_REAL, Z_TYPE_STRING, Z_TYPE_HANDLE).
inline int ValueType(const ZCTUPLE &tuple, Zlong index) {
  return tuple.ElemType(index);
}

/// Stores `result` through output control parameter 1 of `line` with its
/// semantic type and notification; 21072 when it has no expression.
void StoreFirstControlOutput(ZenProcLine &line, ZenProcCall *call,
                             const ZenTuple &result);

} // namespace ZenDevLineParams

#endif
