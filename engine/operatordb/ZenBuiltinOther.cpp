//===- ZenBuiltinOther.cpp - Three-operand, sequence, dictionary, equality ===//

#include "operatordb/ZenBuiltinTypeTables.h"
#include "operatordb/ZenExprFuncMngr.h"

#include <zarvik/zdict_ops.h>
#include <zarvik/ztuple_ops.h>

#include "utilities/ZenTuple.h"

using namespace zen_builtin_types;

namespace {

/// [b:e]: the sequence with step 1.
Zerror GenSequenceStep1(Zctuple start, Zctuple end, Zctuple *out) {
  ZenTuple step(1, static_cast<Zlong>(1));
  return T_tuple_gen_sequence(start, end, step, out);
}

} // namespace

void ZenExprFuncMngr::RegisterOtherOperations() {
  opSelectRange = new ZenTernaryOperationDescr("select_range", "select_range", false, nullptr,
                                               T_tuple_select_range, B14, "[ : ]");
  AddFunction(opSelectRange);
  opSubstr = new ZenTernaryOperationDescr("substr", "substr", false, nullptr, T_tuple_substr,
                                          B19, "{ : }");
  AddFunction(opSubstr);
  opGenSequence = new ZenGenSequenceOperationDescr("gen_sequence", "gen_sequence", false,
                                                   nullptr, T_tuple_gen_sequence, B29,
                                                   "[ : : ]");
  AddFunction(opGenSequence);
  opGenSequ1 = new ZenBinaryTupleOperationDescr("gen_sequ1", "gen_sequence", false, nullptr,
                                                GenSequenceStep1, B29, "[b:e]");
  AddFunction(opGenSequ1);

  // Helpers of the dictionary-access notation, recognised by their names.
  AddFunction(new ZenBinaryTupleOperationDescr("__get_dict_tuple", "get_dict_tuple", false,
                                               nullptr, T_get_dict_tuple, B30, nullptr));
  AddFunction(new ZenTernaryOperationDescr("__test_equal_dict_item", "test_equal_dict_item",
                                           false, nullptr, T_test_equal_dict_item, B30,
                                           nullptr));
  AddFunction(new ZenGetDictObjectOperationDescr("__get_dict_object", "get_dict_object",
                                                 false, nullptr, nullptr));

  opEqual = new ZenIsEqualOperationDescr("equal", "==", true, "==", "==");
  AddFunction(opEqual);
  opNotEqual = new ZenIsNotEqualOperationDescr("not_equal", "!=", true, "!=", "!=");
  AddFunction(opNotEqual);

  AddFunction(new ZenTernaryOperationDescr("insert", "insert", true, nullptr, T_tuple_insert,
                                           B31, nullptr));
  AddFunction(new ZenTernaryOperationDescr("replace", "replace", true, nullptr,
                                           T_tuple_replace, B31, nullptr));
  AddFunction(new ZenTernaryOperationDescr("regexp_replace", "regexp_replace", true, nullptr,
                                           T_tuple_regexp_replace, B19, nullptr));
}
