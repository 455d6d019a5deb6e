//===- ZuiDevParamCheck.h - Parameter errors of the dev_ operators -*- C++ -*-===//
//
// The shared convention: 21062 with 1400 + n for a wrong number of values,
// 21063 with 1200 + n for a wrong type; the message is translated and
// names the parameter's number and name.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_DEVOPS_ZUIDEVPARAMCHECK_H
#define ZEPH_IDE_DEVOPS_ZUIDEVPARAMCHECK_H

#include <zarvik/ztypes.h>

#include <initializer_list>
#include <string>

namespace ZuiDevParamCheck {

/// The type of element `index` (for a mixed tuple the element's own type).
int ElemType(const Zctuple &tuple, Zlong index);
bool IsNumericElem(const Zctuple &tuple, Zlong index);

/// Throws 21062 / 1400 + n unless the tuple has exactly one value.
void RequireOneValue(const Zctuple &tuple, int n, const char *name, const char *format);
/// Throws 21063 / 1200 + n.
[[noreturn]] void ThrowWrongType(int n, const char *name, const char *format);
[[noreturn]] void ThrowWrongCount(int n, const char *name, const char *format);

/// `count` inputs of one numeric value each: first every count (21062),
/// then every type (21063), in parameter order.
void RequireOneNumberEach(const Zctuple *in, int count, const char *const *names, const char *format);
/// The translated format with its "%d", "%ld" and "%s" filled in order
/// with `args` (never used as a printf format).
std::string FillFormat(const char *format, std::initializer_list<std::string> args);
/// Throws `code` / `extCode` with the filled format.
[[noreturn]] void Throw(int code, int extCode, const char *format, std::initializer_list<std::string> args);

/// Element 0 as an integer (a real is truncated).
Zlong IntegerAt(const Zctuple &tuple);

} // namespace ZuiDevParamCheck

#endif
