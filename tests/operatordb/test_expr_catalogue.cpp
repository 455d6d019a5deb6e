// The built-in vocabulary of expressions: what is registered, in which
// slots, and how names are found and classified.
#include "expr_test_util.h"

#include "operatordb/ZenExprFuncMngr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

using namespace expr_test;

namespace {

template <class T> int CountOf(const ZenExprFuncMngr::FunctionMap &functions) {
  int n = 0;
  for (const auto &entry : functions)
    if (typeid(*entry.second) == typeid(T))
      ++n;
  return n;
}

} // namespace

TEST(ExprCatalogue, RegistryCountsByClass) {
  const auto &functions = Mngr().GetFunctions();
  EXPECT_EQ(functions.size(), 146u);
  EXPECT_EQ(CountOf<ZenUnaryOperationDescr>(functions), 74);
  EXPECT_EQ(CountOf<ZenBinaryTupleOperationDescr>(functions), 62);
  EXPECT_EQ(CountOf<ZenGetDictObjectOperationDescr>(functions), 1);
  EXPECT_EQ(CountOf<ZenIsEqualOperationDescr>(functions), 1);
  EXPECT_EQ(CountOf<ZenIsNotEqualOperationDescr>(functions), 1);
  EXPECT_EQ(CountOf<ZenTernaryOperationDescr>(functions), 6);
  EXPECT_EQ(CountOf<ZenGenSequenceOperationDescr>(functions), 1);
  EXPECT_EQ(Mngr().GetMethods().size(), 6u);
  EXPECT_EQ(Mngr().GetIntConstantCount(), 10u);
  EXPECT_EQ(Mngr().GetNamedConstantCount(), 18u);

  int operators = 0, flagged = 0;
  for (const auto &entry : functions) {
    operators += entry.second->displayText.empty() ? 0 : 1;
    flagged += entry.second->completionFlag ? 1 : 0;
  }
  EXPECT_EQ(operators, 36);
  // 110 functions less the three "__" helpers, plus == and !=.
  EXPECT_EQ(flagged, 109);
}

TEST(ExprCatalogue, OperatorSlotsInOrder) {
  const char *const expected[] = {
      "not", "bnot", "neg", "length", "select", "str_bit_select", "or", "xor", "and",
      "bor", "bxor", "band", "string", "equal", "not_equal", "greater", "less",
      "greater_equal", "less_equal", "equal_elem", "not_equal_elem", "greater_elem",
      "less_elem", "greater_equal_elem", "less_equal_elem", "regexp_test_op", "add",
      "sub", "mult", "div", "mod", "concat", "select_range", "substr", "gen_sequence",
      "gen_sequ1"};
  static_assert(sizeof expected / sizeof *expected == ZenExprFuncMngr::SlotCount, "36 slots");
  for (int slot = 0; slot < ZenExprFuncMngr::SlotCount; ++slot) {
    ZenIntOperationDescr *descr = Mngr().GetOperatorSlot(slot);
    ASSERT_NE(descr, nullptr) << slot;
    EXPECT_EQ(descr->name, expected[slot]);
    // The slot points into the function table, which owns it.
    EXPECT_EQ(Mngr().FindFunction(descr->name), descr);
    EXPECT_FALSE(descr->displayText.empty()) << descr->name;
  }
  EXPECT_EQ(Mngr().GetOperatorSlot(-1), nullptr);
  EXPECT_EQ(Mngr().GetOperatorSlot(ZenExprFuncMngr::SlotCount), nullptr);
  EXPECT_EQ(Mngr().opGenSequ1->libraryOperatorName, "gen_sequence");
  EXPECT_EQ(Mngr().opLength->displayText, "| |");
  EXPECT_EQ(Mngr().opOr->symbol, "||");
  EXPECT_EQ(Mngr().opBor->symbol, "|");
  EXPECT_TRUE(Mngr().opNeg->hasSymbol);
  EXPECT_FALSE(Mngr().opLength->hasSymbol);
}

TEST(ExprCatalogue, LibraryNamesThatDiffer) {
  const std::map<std::string, std::string> differing = {
      {"regexp_test_op", "regexp_test"}, {"firstn", "first_n"},
      {"lastn", "last_n"},               {"subset", "select"},
      {"gen_tuple_const", "gen_const"},  {"str_firstn", "str_first_n"},
      {"str_lastn", "str_last_n"},       {"gen_sequ1", "gen_sequence"},
      {"__get_dict_tuple", "get_dict_tuple"},
      {"__test_equal_dict_item", "test_equal_dict_item"},
      {"__get_dict_object", "get_dict_object"},
      {"equal", "=="},                   {"not_equal", "!="}};
  int differ = 0;
  for (const auto &entry : Mngr().GetFunctions()) {
    auto found = differing.find(entry.first);
    if (found != differing.end()) {
      EXPECT_EQ(entry.second->libraryOperatorName, found->second);
    }
    differ += entry.second->libraryOperatorName != entry.first ? 1 : 0;
  }
  EXPECT_EQ(differ, 13);
  // select and subset share the library function.
  auto *select = static_cast<ZenBinaryTupleOperationDescr *>(Mngr().FindFunction("select"));
  auto *subset = static_cast<ZenBinaryTupleOperationDescr *>(Mngr().FindFunction("subset"));
  EXPECT_EQ(select->function, subset->function);
  for (const char *alias : {"first_n", "last_n", "str_first_n", "str_last_n", "gen_const"})
    EXPECT_EQ(Mngr().FindFunction(alias), nullptr) << alias;
}

TEST(ExprCatalogue, LookupsAreExact) {
  EXPECT_NE(Mngr().FindFunction("sin"), nullptr);
  for (const char *miss : {"Sin", "SIN", "", "sin ", "si"})
    EXPECT_EQ(Mngr().FindFunction(miss), nullptr) << miss;
  EXPECT_EQ(Mngr().FindMethod("At"), nullptr);
  int64_t value = 0;
  EXPECT_TRUE(Mngr().FindIntConstant("Z_TYPE_ANY", &value));
  EXPECT_EQ(value, 31);
  EXPECT_TRUE(Mngr().FindIntConstant("Z_MSG_FAIL", &value));
  EXPECT_EQ(value, 5);
  EXPECT_TRUE(Mngr().FindIntConstant("Z_MSG_TRUE", nullptr));
  EXPECT_FALSE(Mngr().FindIntConstant("z_msg_true", &value));
  EXPECT_FALSE(Mngr().FindIntConstant(nullptr, &value));
  EXPECT_TRUE(Mngr().IsNamedConstant("ZNULL"));
  EXPECT_TRUE(Mngr().IsNamedConstant("Z_FLOAT_NAN"));
  EXPECT_FALSE(Mngr().IsNamedConstant("Z_TYPE_ANY"));
}

TEST(ExprCatalogue, ScannerClassifiesNames) {
  using C = ZenExprFuncMngr;
  struct Case {
    const char *name;
    C::IdentifierClass expected;
  } cases[] = {
      {"sin", C::IdentFunction},        {"firstn", C::IdentFunction},
      {"insert", C::IdentFunction},     {"__get_dict_tuple", C::IdentFunction},
      // Operators have a display text, so they are no function names.
      {"length", C::IdentPlain},        {"concat", C::IdentPlain},
      {"select", C::IdentPlain},        {"string", C::IdentPlain},
      {"xor", C::IdentPlain},           {"gen_sequence", C::IdentPlain},
      {"equal", C::IdentPlain},         {"select_range", C::IdentPlain},
      {"first_n", C::IdentPlain},       {"Sin", C::IdentPlain},
      {"Z_TYPE_INT", C::IdentIntConstant},
      {"Z_FLOAT_NAN", C::IdentNamedConstant}, {"ZNULL", C::IdentNamedConstant},
      {"my_var", C::IdentPlain},
  };
  for (const Case &c : cases) {
    ZenIntOperationDescr *descr = nullptr;
    int64_t value = -7;
    EXPECT_EQ(Mngr().ClassifyIdentifier(c.name, &descr, &value), c.expected) << c.name;
    ZenIntOperationDescr *expected =
        c.expected == C::IdentFunction ? Mngr().FindFunction(c.name) : nullptr;
    EXPECT_EQ(descr, expected) << c.name;
  }
  int64_t value = 0;
  EXPECT_EQ(Mngr().ClassifyIdentifier("Z_TYPE_HANDLE", nullptr, &value), C::IdentIntConstant);
  EXPECT_EQ(value, 16);
}

TEST(ExprCatalogue, CompletionLists) {
  ZenExprFuncMngr::FunctionMap prefix, inner;
  size_t n = Mngr().FindCompletions("in", true, &prefix, &inner);
  EXPECT_EQ(n, prefix.size() + inner.size());
  EXPECT_EQ(prefix.count("int"), 1u);
  EXPECT_EQ(prefix.count("insert"), 1u);
  EXPECT_EQ(prefix.count("sin"), 0u);
  EXPECT_EQ(inner.count("sin"), 1u);
  EXPECT_EQ(inner.count("int"), 0u);

  // Without a prefix map every match is an inner match.
  ZenExprFuncMngr::FunctionMap only;
  Mngr().FindCompletions("in", true, nullptr, &only);
  EXPECT_EQ(only.count("int"), 1u);
  EXPECT_EQ(only.count("sin"), 1u);

  // Entries already in the maps count.
  EXPECT_EQ(Mngr().FindCompletions("zzz_none", true, &prefix, &inner), n);

  ZenExprFuncMngr::FunctionMap all;
  EXPECT_EQ(Mngr().FindCompletions("", true, &all, nullptr), 109u);
  EXPECT_EQ(all.count("equal"), 1u);
  EXPECT_EQ(all.count("not_equal"), 1u);
  EXPECT_EQ(all.count("subset"), 1u);
  for (const char *hidden : {"select", "add", "concat", "gen_sequ1", "__get_dict_object",
                             "__get_dict_tuple", "__test_equal_dict_item"})
    EXPECT_EQ(all.count(hidden), 0u) << hidden;
  ZenExprFuncMngr::FunctionMap unfiltered;
  EXPECT_EQ(Mngr().FindCompletions("", false, &unfiltered, nullptr), 146u);
}

TEST(ExprCatalogue, Methods) {
  ZenExprFuncMngr::MethodMap prefix, inner;
  EXPECT_EQ(Mngr().FindMethodCompletions("e", &prefix, &inner), 4u); // length clear insert remove
  EXPECT_EQ(prefix.size(), 0u);
  EXPECT_EQ(inner.count("length"), 1u);
  EXPECT_EQ(inner.count("at"), 0u);

  struct Case {
    const char *name;
    int id, arity;
    bool modifies, lvalue;
    ZenVarType result;
    const char *signature;
  } cases[] = {
      {"at", 0, 1, false, true, {5, -98}, "Vector.at(Index)"},
      {"length", 4, 0, false, false, {1, 0}, "Vector.length()"},
      {"clear", 1, 0, true, true, {5, -99}, "Vector.clear()"},
      {"concat", 2, 1, false, false, {5, -99}, "Vector.concat(Vector)"},
      {"insert", 3, 2, true, true, {5, -99}, "Vector.insert(Index,Element)"},
      {"remove", 5, 1, true, true, {5, -99}, "Vector.remove(Index)"},
  };
  for (const Case &c : cases) {
    ZenObjMethodDescr *m = Mngr().FindMethod(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_TRUE(m->IsMethod());
    EXPECT_EQ(m->methodId, c.id) << c.name;
    EXPECT_EQ(m->GetArity(), c.arity) << c.name;
    EXPECT_EQ(m->modifiesReceiver, c.modifies) << c.name;
    EXPECT_EQ(m->usableAsLvalue, c.lvalue) << c.name;
    EXPECT_EQ(m->resultType, c.result) << c.name;
    EXPECT_EQ(m->GetSignature(), c.signature);
    EXPECT_EQ(m->receiverTypeName, "Vector");
    EXPECT_FALSE(m->shortDescription.empty());
    EXPECT_EQ(m->GetOperandType(-1), ZenVarType(-1, -1));
    EXPECT_EQ(m->GetOperandType(c.arity), ZenVarType(-1, -1));
    EXPECT_FALSE(m->IsIndexParam(-1));
    EXPECT_FALSE(m->IsIndexParam(c.arity));
  }
  ZenObjMethodDescr *insert = Mngr().FindMethod("insert");
  EXPECT_EQ(insert->GetOperandType(0), ZenVarType(1, 0));
  EXPECT_EQ(insert->GetOperandType(1), ZenVarType(5, -98));
  EXPECT_TRUE(insert->IsIndexParam(0));
  EXPECT_FALSE(insert->IsIndexParam(1));
  // The operator length and the method length are different entries.
  EXPECT_NE(static_cast<void *>(Mngr().FindMethod("length")),
            static_cast<void *>(Mngr().FindFunction("length")));
}

TEST(ExprCatalogue, DuplicateRegistrationKeepsTheFirst) {
  ZenIntOperationDescr *before = Mngr().FindFunction("sin");
  testing::internal::CaptureStdout();
  bool added = Mngr().AddFunction(new ZenUnaryOperationDescr(
      "sin", "cos", true, nullptr, nullptr, ZenExprUnaryTypes{}, nullptr));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(added);
  EXPECT_EQ(out, "zephrel: expression function manager: Try to add function sin "
                 "multiple times\n");
  EXPECT_EQ(Mngr().FindFunction("sin"), before);
  EXPECT_EQ(Mngr().GetFunctions().size(), 146u);

  testing::internal::CaptureStdout();
  const int32_t kinds[] = {1}, dims[] = {0};
  const bool index[] = {true};
  EXPECT_FALSE(Mngr().AddMethod(new ZenObjMethodDescr("Vector", "at", 0, "I", false, true,
                                                      kinds, dims, index, 1, 0, "x")));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "zephrel: expression function manager: Try to add method at multiple times\n");
}

TEST(ExprCatalogue, OneManagerForConcurrentFirstUse) {
  ZenExprFuncMngr::DeleteInstance();
  std::vector<ZenExprFuncMngr *> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = ZenExprFuncMngr::Instance(); });
  for (std::thread &t : threads)
    t.join();
  for (ZenExprFuncMngr *m : seen)
    EXPECT_EQ(m, seen[0]);
  EXPECT_EQ(seen[0]->GetFunctions().size(), 146u);
}
