//===- ZenBuiltinBinary.cpp - Two-operand tuple operators and functions --===//

#include "operatordb/ZenBuiltinTypeTables.h"
#include "operatordb/ZenExprFuncMngr.h"

#include <zarvik/ztuple_ops.h>

using namespace zen_builtin_types;

namespace {

struct BinaryEntry {
  const char *name;
  const char *libraryName;
  ZenExprBinaryFunction function;
  const ZenExprBinaryTypes &types;
  const char *symbol;
  const char *displayText;
};

ZenBinaryOperationDescr *Make(const BinaryEntry &e, bool completionFlag) {
  return new ZenBinaryTupleOperationDescr(e.name, e.libraryName, completionFlag,
                                          e.symbol, e.function, e.types,
                                          e.displayText);
}

} // namespace

void ZenExprFuncMngr::RegisterBinaryFunctions() {
  // Operators, each stored in its slot; none is proposed by completion.
  const struct {
    ZenBinaryOperationDescr *ZenExprFuncMngr::*slot;
    BinaryEntry entry;
  } Operators[] = {
      {&ZenExprFuncMngr::opSelect, {"select", "select", T_tuple_select, B1, nullptr, "[ ]"}},
      {&ZenExprFuncMngr::opStrBitSelect, {"str_bit_select", "str_bit_select", T_tuple_str_bit_select, B2, nullptr, "{ }"}},
      {&ZenExprFuncMngr::opOr, {"or", "or", T_tuple_or, B3, "||", "or"}},
      {&ZenExprFuncMngr::opXor, {"xor", "xor", T_tuple_xor, B3, nullptr, "xor"}},
      {&ZenExprFuncMngr::opAnd, {"and", "and", T_tuple_and, B3, "&&", "and"}},
      {&ZenExprFuncMngr::opBor, {"bor", "bor", T_tuple_bor, B4, "|", "bor"}},
      {&ZenExprFuncMngr::opBxor, {"bxor", "bxor", T_tuple_bxor, B4, "^", "bxor"}},
      {&ZenExprFuncMngr::opBand, {"band", "band", T_tuple_band, B4, "&", "band"}},
      {&ZenExprFuncMngr::opString, {"string", "string", T_tuple_string, B5, nullptr, "$"}},
      {&ZenExprFuncMngr::opGreater, {"greater", "greater", T_tuple_greater, B6, ">", ">"}},
      {&ZenExprFuncMngr::opLess, {"less", "less", T_tuple_less, B6, "<", "<"}},
      {&ZenExprFuncMngr::opGreaterEqual, {"greater_equal", "greater_equal", T_tuple_greater_equal, B6, ">=", ">="}},
      {&ZenExprFuncMngr::opLessEqual, {"less_equal", "less_equal", T_tuple_less_equal, B6, "<=", "<="}},
      {&ZenExprFuncMngr::opRegexpTest, {"regexp_test_op", "regexp_test", T_tuple_regexp_test, B7, nullptr, "=~"}},
      {&ZenExprFuncMngr::opEqualElem, {"equal_elem", "equal_elem", T_tuple_equal_elem, B8, nullptr, "[==]"}},
      {&ZenExprFuncMngr::opNotEqualElem, {"not_equal_elem", "not_equal_elem", T_tuple_not_equal_elem, B8, nullptr, "[!=]"}},
      {&ZenExprFuncMngr::opGreaterElem, {"greater_elem", "greater_elem", T_tuple_greater_elem, B9, nullptr, "[>]"}},
      {&ZenExprFuncMngr::opLessElem, {"less_elem", "less_elem", T_tuple_less_elem, B9, nullptr, "[<]"}},
      {&ZenExprFuncMngr::opGreaterEqualElem, {"greater_equal_elem", "greater_equal_elem", T_tuple_greater_equal_elem, B9, nullptr, "[>=]"}},
      {&ZenExprFuncMngr::opLessEqualElem, {"less_equal_elem", "less_equal_elem", T_tuple_less_equal_elem, B9, nullptr, "[<=]"}},
      {&ZenExprFuncMngr::opAdd, {"add", "add", T_tuple_add, B10, "+", "+"}},
      {&ZenExprFuncMngr::opSub, {"sub", "sub", T_tuple_sub, B11, "-", "-"}},
      {&ZenExprFuncMngr::opMult, {"mult", "mult", T_tuple_mult, B11, "*", "*"}},
      {&ZenExprFuncMngr::opDiv, {"div", "div", T_tuple_div, B11, "/", "/"}},
      {&ZenExprFuncMngr::opMod, {"mod", "mod", T_tuple_mod, B12, "%", "%"}},
      {&ZenExprFuncMngr::opConcat, {"concat", "concat", T_tuple_concat, B13, nullptr, ","}},
  };
  for (const auto &op : Operators) {
    ZenBinaryOperationDescr *descr = Make(op.entry, false);
    this->*op.slot = descr;
    AddFunction(descr);
  }

  // Functions called by name.
  const BinaryEntry Functions[] = {
      {"firstn", "first_n", T_tuple_first_n, B14, nullptr, nullptr},
      {"lastn", "last_n", T_tuple_last_n, B14, nullptr, nullptr},
      {"subset", "select", T_tuple_select, B15, nullptr, nullptr},
      {"remove", "remove", T_tuple_remove, B15, nullptr, nullptr},
      {"find", "find", T_tuple_find, B16, nullptr, nullptr},
      {"find_first", "find_first", T_tuple_find_first, B16, nullptr, nullptr},
      {"find_last", "find_last", T_tuple_find_last, B16, nullptr, nullptr},
      {"gen_tuple_const", "gen_const", T_tuple_gen_const, B17, nullptr, nullptr},
      {"lsh", "lsh", T_tuple_lsh, B4, nullptr, nullptr},
      {"rsh", "rsh", T_tuple_rsh, B4, nullptr, nullptr},
      {"strchr", "strchr", T_tuple_strchr, B18, nullptr, nullptr},
      {"strrchr", "strrchr", T_tuple_strrchr, B18, nullptr, nullptr},
      {"strstr", "strstr", T_tuple_strstr, B18, nullptr, nullptr},
      {"strrstr", "strrstr", T_tuple_strrstr, B18, nullptr, nullptr},
      {"str_firstn", "str_first_n", T_tuple_str_first_n, B19, nullptr, nullptr},
      {"str_lastn", "str_last_n", T_tuple_str_last_n, B19, nullptr, nullptr},
      {"split", "split", T_tuple_split, B20, nullptr, nullptr},
      {"join", "join", T_tuple_join, B20, nullptr, nullptr},
      {"regexp_match", "regexp_match", T_tuple_regexp_match, B20, nullptr, nullptr},
      {"regexp_select", "regexp_select", T_tuple_regexp_select, B21, nullptr, nullptr},
      {"regexp_test", "regexp_test", T_tuple_regexp_test, B7, nullptr, nullptr},
      {"atan2", "atan2", T_tuple_atan2, B22, nullptr, nullptr},
      {"pow", "pow", T_tuple_pow, B11, nullptr, nullptr},
      {"ldexp", "ldexp", T_tuple_ldexp, B23, nullptr, nullptr},
      {"min2", "min2", T_tuple_min2, B24, nullptr, nullptr},
      {"max2", "max2", T_tuple_max2, B24, nullptr, nullptr},
      {"fmod", "fmod", T_tuple_fmod, B23, nullptr, nullptr},
      {"hypot", "hypot", T_tuple_hypot, B11, nullptr, nullptr},
      {"select_rank", "select_rank", T_tuple_select_rank, B25, nullptr, nullptr},
      {"select_mask", "select_mask", T_tuple_select_mask, B26, nullptr, nullptr},
      {"union", "union", T_tuple_union, B27, nullptr, nullptr},
      {"intersection", "intersection", T_tuple_intersection, B27, nullptr, nullptr},
      {"difference", "difference", T_tuple_difference, B28, nullptr, nullptr},
      {"symmdiff", "symmdiff", T_tuple_symmdiff, B27, nullptr, nullptr},
  };
  for (const BinaryEntry &entry : Functions)
    AddFunction(Make(entry, true));
}
