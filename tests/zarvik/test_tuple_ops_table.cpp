// The tuple operators as operators of the table: their information, the
// operator-call path, the output protocol of the T_tuple_* forms, and the
// type queries (which need handles).
#include "tuple_ops_test_util.h"

#include "core/operator_registry.h"

#include <zarvik/zdict_ops.h>

using namespace ztops;

namespace {

const char* const kUnary[] = {
    "not", "bnot", "neg", "length", "uniq", "strlen", "type", "is_int", "is_real", "is_string", "is_handle",
    "is_mixed", "type_elem", "is_int_elem", "is_real_elem", "is_string_elem", "is_handle_elem", "sem_type",
    "sem_type_elem", "is_valid_handle", "min", "max", "sum", "mean", "deviation", "median", "sin", "cos", "tan",
    "asin", "acos", "atan", "sinh", "cosh", "tanh", "asinh", "acosh", "atanh", "exp", "exp2", "exp10", "log",
    "log2", "log10", "tgamma", "lgamma", "erf", "erfc", "sqrt", "cbrt", "deg", "rad", "real", "int", "round",
    "abs", "fabs", "ceil", "floor", "sgn", "cumul", "sort", "sort_index", "inverse", "is_number", "is_nan_elem",
    "number", "environment", "ord", "chr", "ords", "chrt", "rand", "constant"};
const char* const kBinary[] = {
    "select", "str_bit_select", "or", "xor", "and", "bor", "bxor", "band", "string", "greater", "less",
    "greater_equal", "less_equal", "equal_elem", "not_equal_elem", "greater_elem", "less_elem",
    "greater_equal_elem", "less_equal_elem", "add", "sub", "mult", "div", "mod", "concat", "first_n", "last_n",
    "remove", "find", "find_first", "find_last", "gen_const", "lsh", "rsh", "strchr", "strrchr", "strstr",
    "strrstr", "str_first_n", "str_last_n", "split", "join", "regexp_match", "regexp_select", "regexp_test",
    "atan2", "pow", "ldexp", "min2", "max2", "fmod", "hypot", "select_rank", "select_mask", "union",
    "intersection", "difference", "symmdiff", "equal", "not_equal"};
const char* const kTernary[] = {"select_range", "substr", "insert", "replace", "regexp_replace", "gen_sequence"};

void ExpectOperator(const std::string& name, int inputs) {
  SCOPED_TRACE(name);
  int index = zarvik::OperatorIndex(name.c_str());
  ASSERT_GE(index, 0);
  const zarvik::OperatorSpec* spec = zarvik::OperatorByIndex(index);
  ASSERT_NE(spec, nullptr);
  EXPECT_GT(std::strlen(spec->short_description), 0u);
  EXPECT_EQ(zarvik::ParamCount(*spec, zarvik::ParamClass::InputControl), inputs);
  EXPECT_EQ(zarvik::ParamCount(*spec, zarvik::ParamClass::OutputControl), 1);
  EXPECT_EQ(zarvik::ParamCount(*spec, zarvik::ParamClass::InputObject), 0);
  for (int k = 0; k < inputs; ++k)
    EXPECT_GT(std::strlen(zarvik::ParamOfClass(*spec, zarvik::ParamClass::InputControl, k)->name), 0u);
}

TEST(TupleOpsTable, EveryOperatorIsRegisteredWithItsParameters) {
  for (const char* n : kUnary) ExpectOperator(std::string("tuple_") + n, 1);
  for (const char* n : kBinary) ExpectOperator(std::string("tuple_") + n, 2);
  for (const char* n : kTernary) ExpectOperator(std::string("tuple_") + n, 3);
  EXPECT_EQ(ZFindProcNumber("tuple_=="), -1);
}

TEST(TupleOpsTable, OperatorCallPathMatchesTupleMode) {
  Tup a{1, 2}, b{10};
  std::vector<Zctuple> outs;
  ASSERT_EQ(zarvik::CallOperatorByName("tuple_add", {}, nullptr, {&a.get(), &b.get()}, &outs), Z_MSG_TRUE);
  ASSERT_EQ(outs.size(), 1u);
  EXPECT_EQ(Text(outs[0]), "[11, 12]");
  F_destroy_tuple(&outs[0]);

  Tup zero{0};
  EXPECT_EQ(zarvik::CallOperatorByName("tuple_div", {}, nullptr, {&a.get(), &zero.get()}, &outs), 1302);
  EXPECT_EQ(outs[0].capacity, Z_CAPACITY_NOT_PRODUCED);
}

TEST(TupleOpsTable, FailureLeavesTheOutputAndRecordsTheOperator) {
  Tup out{7, 8};
  EXPECT_EQ(T_tuple_div(Tup{1}.get(), Tup{0}.get(), out.out()), 1302);
  EXPECT_EQ(Text(out.get()), "[7, 8]");
  Tup name, code, message;
  ASSERT_EQ(T_get_extended_error_info(name.out(), code.out(), message.out()), Z_MSG_TRUE);
  EXPECT_EQ(Text(name.get()), "['tuple_div']");
  EXPECT_EQ(Text(code.get()), "[1302]");
  // Success replaces the old contents; one element is held inline.
  ASSERT_EQ(T_tuple_add(Tup{1}.get(), Tup{2}.get(), out.out()), Z_MSG_TRUE);
  EXPECT_EQ(Text(out.get()), "[3]");
  EXPECT_EQ(out.get().capacity, 0);
  EXPECT_EQ(out.get().elem, static_cast<const void*>(&out.get()));
  EXPECT_EQ(T_tuple_add(Tup{1}.get(), Tup{2}.get(), nullptr), Z_ERR_WRONG_OPERATOR);
}

TEST(TupleOpsTable, OutputMayBeAnInput) {
  Tup t{1, 2, 3};
  ASSERT_EQ(T_tuple_add(t.get(), Tup{10}.get(), t.out()), Z_MSG_TRUE);
  EXPECT_EQ(Text(t.get()), "[11, 12, 13]");
  ASSERT_EQ(T_tuple_concat(t.get(), t.get(), t.out()), Z_MSG_TRUE);
  EXPECT_EQ(Text(t.get()), "[11, 12, 13, 11, 12, 13]");
}

TEST(TupleOpsTable, OperandsAreOnlyRead) {
  Tup a{"x", "y"}, b{1};
  std::string before = Text(a.get());
  for (int i = 0; i < 3; ++i) {
    Tup out;
    ASSERT_EQ(T_tuple_add(a.get(), b.get(), out.out()), Z_MSG_TRUE);
    EXPECT_EQ(Text(out.get()), "['x1', 'y1']");
  }
  EXPECT_EQ(Text(a.get()), before);
}

TEST(TupleOpsTable, TypeQueries) {
  CheckTable({
      {"type int", Op(T_tuple_type, {1, 2}), "[1]"},
      {"type mixed", Op(T_tuple_type, {1, "a"}), "[8]"},
      {"type empty", Op(T_tuple_type, {}), "[0]"},
      {"is_int", Op(T_tuple_is_int, {1}), "[1]"},
      {"is_real", Op(T_tuple_is_real, {1}), "[0]"},
      {"is_string", Op(T_tuple_is_string, {"a", "b"}), "[1]"},
      {"is_mixed", Op(T_tuple_is_mixed, {1, 2.5}), "[1]"},
      {"type_elem", Op(T_tuple_type_elem, {1, "a", 2.5}), "[1, 4, 2]"},
      {"is_int_elem", Op(T_tuple_is_int_elem, {1, "a"}), "[1, 0]"},
      {"is_real_elem", Op(T_tuple_is_real_elem, {1, 2.5}), "[0, 1]"},
      {"is_string_elem", Op(T_tuple_is_string_elem, {1, "a"}), "[0, 1]"},
      {"is_nan_elem", Op(T_tuple_is_nan_elem, {1, kNan, 2.5}), "[0, 1, 0]"},
      {"is_nan_elem of a string", Op(T_tuple_is_nan_elem, {"a"}), "E1201"},
      {"length", Op(T_tuple_length, {1, 2, 3}), "[3]"},
      {"length empty", Op(T_tuple_length, {}), "[0]"},
      {"sem_type_elem", Op(T_tuple_sem_type_elem, {1, 2.5, "a"}), "['integer', 'real', 'string']"},
      {"sem_type mixed", Op(T_tuple_sem_type, {1, "a"}), "['mixed']"},
      {"sem_type empty", Op(T_tuple_sem_type, {}), "['']"},
  });
}

TEST(TupleOpsTable, HandlesHaveTheirKindAsSemanticType) {
  Tup dict;
  ASSERT_EQ(T_create_dict(dict.out()), Z_MSG_TRUE);
  Zphandle h = ZctGetH(&dict.get(), 0, 0);
  CheckTable({
      {"sem_type", Op(T_tuple_sem_type, {h}), "['dict']"},
      {"sem_type_elem", Op(T_tuple_sem_type_elem, {h, Zphandle{nullptr}, 1}), "['dict', 'handle', 'integer']"},
      {"is_handle", Op(T_tuple_is_handle, {h}), "[1]"},
      {"is_handle_elem", Op(T_tuple_is_handle_elem, {h, 1}), "[1, 0]"},
      {"is_valid_handle", Op(T_tuple_is_valid_handle, {h, Zphandle{nullptr}, 1}), "[1, 0, 0]"},
      {"equal same handle", Op(T_tuple_equal, {h}, {h}), "[1]"},
      {"find a handle", Op(T_tuple_find, {1, h}, {h}), "[1]"},
      {"handle in arithmetic", Op(T_tuple_sub, {h}, {1}), "E1201"},
  });
  // The results hold references of their own.
  int64_t refs = ZHandleRefCount(h);
  {
    Tup copy;
    ASSERT_EQ(T_tuple_concat(dict.get(), Tup{1}.get(), copy.out()), Z_MSG_TRUE);
    EXPECT_EQ(ZHandleRefCount(h), refs + 1);
  }
  EXPECT_EQ(ZHandleRefCount(h), refs);
}

}  // namespace
