//===- ZenJitTypes.h - LLVM types of compiled code by name ------*- C++ -*-===//
//
// The code generator never spells an LLVM type: it names it ("@TUPLE",
// "INT4_8", "Zerror", ...), a trailing '*' adding a pointer level. The
// process-wide table behind these names is built once, on the first lookup,
// in the process-wide LLVM context, and only read afterwards.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_JIT_CODEGEN_ZENJITTYPES_H
#define ZENGINE_JIT_CODEGEN_ZENJITTYPES_H

#include <cstdint>
#include <string>

namespace llvm {
class LLVMContext;
class Type;
} // namespace llvm

/// The one LLVM context of the process; every JIT module and type lives in it.
llvm::LLVMContext &ZenJitLlvmContext();

/// Builds the type and member tables unless that has started already.
void InitLlvmTypeTable();
/// The type registered under `name`, one pointer level per trailing '*'.
/// An unknown base name prints "Unknown type: <name> -> <base>" and throws
/// "NULL==type @ ...:211".
llvm::Type *GetLlvmType(const std::string &name);
/// Index of a named member of the tuple record, -1 for any other name.
int32_t GetLlvmMemberIndex(const std::string &member);

#endif
