//===- ZenBuiltinConstants.cpp - Registration order and constants -------===//
//
// The built-in vocabulary is registered in four steps: integer constants,
// named library constants, operation descriptors, vector methods.
//
//===----------------------------------------------------------------------===//

#include "operatordb/ZenExprFuncMngr.h"

void ZenExprFuncMngr::RegisterBuiltins() {
  RegisterConstants();
  RegisterUnaryFunctions();
  RegisterBinaryFunctions();
  RegisterOtherOperations();
  RegisterMethods();
}

void ZenExprFuncMngr::RegisterConstants() {
  static const struct {
    const char *name;
    int64_t value;
  } IntConstants[] = {
      {"Z_MSG_TRUE", 2},     {"Z_MSG_FALSE", 3},   {"Z_MSG_VOID", 4},
      {"Z_MSG_FAIL", 5},     {"Z_TYPE_INT", 1},    {"Z_TYPE_REAL", 2},
      {"Z_TYPE_STRING", 4},  {"Z_TYPE_HANDLE", 16}, {"Z_TYPE_MIXED", 8},
      {"Z_TYPE_ANY", 31},
  };
  for (const auto &constant : IntConstants)
    AddIntConstant(constant.name, constant.value);

  // Their values come from the library when an expression is parsed.
  static const char *const NamedConstants[] = {
      "Z_INT_MIN",          "Z_INT_MAX",
      "Z_INT32_MIN",        "Z_INT32_MAX",
      "Z_INT64_MIN",        "Z_INT64_MAX",
      "Z_FLOAT32_MIN",      "Z_FLOAT32_MAX",
      "Z_FLOAT32_MIN_POSITIVE", "Z_FLOAT32_EPSILON",
      "Z_FLOAT64_MIN",      "Z_FLOAT64_MAX",
      "Z_FLOAT64_MIN_POSITIVE", "Z_FLOAT64_EPSILON",
      "Z_FLOAT_INFINITY",   "Z_FLOAT_NEG_INFINITY",
      "Z_FLOAT_NAN",        "ZNULL",
  };
  for (const char *name : NamedConstants)
    AddNamedConstant(name);
}
