//===- ZenBuiltinUnary.cpp - One-operand operators and functions --------===//

#include "operatordb/ZenBuiltinTypeTables.h"
#include "operatordb/ZenExprFuncMngr.h"

#include <zarvik/ztuple_ops.h>

using namespace zen_builtin_types;

void ZenExprFuncMngr::RegisterUnaryFunctions() {
  opNot = new ZenUnaryOperationDescr("not", "not", false, "!", T_tuple_not, U1, "not");
  AddFunction(opNot);
  opBnot = new ZenUnaryOperationDescr("bnot", "bnot", false, "~", T_tuple_bnot, U2, "bnot");
  AddFunction(opBnot);
  opNeg = new ZenUnaryOperationDescr("neg", "neg", false, "-", T_tuple_neg, U3, "-");
  AddFunction(opNeg);
  opLength = new ZenUnaryOperationDescr("length", "length", false, nullptr,
                                        T_tuple_length, U4, "| |");
  AddFunction(opLength);

  // Functions called by name: library operator name = name.
  static const struct {
    const char *name;
    ZenExprUnaryFunction function;
    const ZenExprUnaryTypes &types;
  } Functions[] = {
      {"uniq", T_tuple_uniq, U5},
      {"strlen", T_tuple_strlen, U6},
      {"type", T_tuple_type, U7},
      {"is_int", T_tuple_is_int, U7},
      {"is_real", T_tuple_is_real, U7},
      {"is_string", T_tuple_is_string, U7},
      {"is_handle", T_tuple_is_handle, U7},
      {"is_mixed", T_tuple_is_mixed, U7},
      {"type_elem", T_tuple_type_elem, U7},
      {"is_int_elem", T_tuple_is_int_elem, U7},
      {"is_real_elem", T_tuple_is_real_elem, U7},
      {"is_string_elem", T_tuple_is_string_elem, U7},
      {"is_handle_elem", T_tuple_is_handle_elem, U7},
      {"sem_type", T_tuple_sem_type, U8},
      {"sem_type_elem", T_tuple_sem_type_elem, U8},
      {"is_valid_handle", T_tuple_is_valid_handle, U9},
      {"min", T_tuple_min, U10},
      {"max", T_tuple_max, U10},
      {"sum", T_tuple_sum, U10},
      {"mean", T_tuple_mean, U11},
      {"deviation", T_tuple_deviation, U11},
      {"median", T_tuple_median, U12},
      {"sin", T_tuple_sin, U13},
      {"cos", T_tuple_cos, U13},
      {"tan", T_tuple_tan, U13},
      {"asin", T_tuple_asin, U13},
      {"acos", T_tuple_acos, U13},
      {"atan", T_tuple_atan, U13},
      {"sinh", T_tuple_sinh, U13},
      {"cosh", T_tuple_cosh, U13},
      {"tanh", T_tuple_tanh, U13},
      {"asinh", T_tuple_asinh, U13},
      {"acosh", T_tuple_acosh, U13},
      {"atanh", T_tuple_atanh, U13},
      {"exp", T_tuple_exp, U13},
      {"exp2", T_tuple_exp2, U13},
      {"exp10", T_tuple_exp10, U13},
      {"log", T_tuple_log, U13},
      {"log2", T_tuple_log2, U13},
      {"log10", T_tuple_log10, U13},
      {"tgamma", T_tuple_tgamma, U13},
      {"lgamma", T_tuple_lgamma, U13},
      {"erf", T_tuple_erf, U13},
      {"erfc", T_tuple_erfc, U13},
      {"sqrt", T_tuple_sqrt, U13},
      {"cbrt", T_tuple_cbrt, U13},
      {"deg", T_tuple_deg, U13},
      {"rad", T_tuple_rad, U13},
      {"real", T_tuple_real, U13},
      {"int", T_tuple_int, U14},
      {"round", T_tuple_round, U14},
      {"abs", T_tuple_abs, U3},
      {"fabs", T_tuple_fabs, U13},
      {"ceil", T_tuple_ceil, U13},
      {"floor", T_tuple_floor, U13},
      {"sgn", T_tuple_sgn, U14},
      {"cumul", T_tuple_cumul, U3},
      {"sort", T_tuple_sort, U15},
      {"sort_index", T_tuple_sort_index, U16},
      {"inverse", T_tuple_inverse, U5},
      {"is_number", T_tuple_is_number, U3},
      {"is_nan_elem", T_tuple_is_nan_elem, U3},
      {"number", T_tuple_number, U17},
      {"environment", T_tuple_environment, U18},
      {"ord", T_tuple_ord, U6},
      {"chr", T_tuple_chr, U19},
      {"ords", T_tuple_ords, U6},
      {"chrt", T_tuple_chrt, U19},
      {"rand", T_tuple_rand, U13},
      {"constant", T_tuple_constant, U20},
  };
  for (const auto &f : Functions)
    AddFunction(new ZenUnaryOperationDescr(f.name, f.name, true, nullptr,
                                           f.function, f.types, nullptr));
}
