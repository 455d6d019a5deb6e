//===- ZenJitTextError.h - Failure text of the code generator ---*- C++ -*-===//
//
// The code generator gives up on a procedure by throwing a text; the
// compiler catches it and leaves the procedure to the interpreter. what()
// is the text exactly as thrown.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_JIT_CODEGEN_ZENJITTEXTERROR_H
#define ZENGINE_JIT_CODEGEN_ZENJITTEXTERROR_H

#include <stdexcept>
#include <string>

class ZenJitTextError : public std::runtime_error {
public:
  explicit ZenJitTextError(const std::string &text)
      : std::runtime_error(text) {}
};

/// Internal-error text of a missing value: "NULL==<what> @ <position>".
[[noreturn]] inline void ThrowJitNull(const char *what, int sourceLine) {
  throw ZenJitTextError(std::string("NULL==") + what +
                        " @ ../../source/devtools/zengine/parser/ZenJitCodeGen:" +
                        std::to_string(sourceLine));
}

#endif
