//===- ZenZarvikErrors.h - Raising vision-library errors --------*- C++ -*-===//
//
// A library call that returns anything but 2 where success was expected is
// raised through ThrowZarvikError: the exception carries the engine's code,
// the library's error number as its extended code and the library's text.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENZARVIKERRORS_H
#define ZENGINE_UTILITIES_ZENZARVIKERRORS_H

/// Engine code of a failed library operator call.
constexpr int ZEN_ZARVIK_OPERATOR_ERROR = 21012;

/// Throws a ZenException with `code`, the extended code `libraryError` and
/// the message "ZARVIK error: " followed by the library's text of it.
[[noreturn]] void ThrowZarvikError(const char *file, int line, int code,
                                   int libraryError);

#endif
