//===- ZenJitRuntimeTable.h - Names compiled code calls ---------*- C++ -*-===//
//
// The interface between generated code and the engine: every name the code
// generator emits a call of, with its signature in JIT type names and the
// engine (or library) function it is bound to. Every module declares the
// whole table. Also the three maps that turn operation names into the codes
// of the arithmetic fast paths.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_JIT_RUNTIME_ZENJITRUNTIMETABLE_H
#define ZENGINE_JIT_RUNTIME_ZENJITRUNTIMETABLE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ZenJitRuntimeEntry {
  const char *name;
  /// Null for the entry the code generator builds in IR.
  void *address;
  const char *returns;
  /// Type names; "..." last makes the function variadic.
  std::vector<const char *> args;
};

/// The main table in declaration order (94 entries).
const std::vector<ZenJitRuntimeEntry> &ZenJitRuntimeFunctions();
/// The operators bound under their own names (4 entries).
const std::vector<ZenJitRuntimeEntry> &ZenJitOperatorFunctions();
/// Name of the entry that is built in IR, not bound.
constexpr const char *ZenJitIsNotZeroName = "@c__is_not_zero";

using ZenJitOpCodeMap = std::map<std::string, int32_t>;
/// Filled once, on first use; read-only afterwards.
const ZenJitOpCodeMap &UnaryTupleOpCodes();
const ZenJitOpCodeMap &BinaryTupleOpCodes();
const ZenJitOpCodeMap &CompareTupleOpCodes();

#endif
