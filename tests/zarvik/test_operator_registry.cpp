// The operator table: numbering, counts, descriptions, language, contexts.
#include "core/operator_registry.h"
#include "op_test_tuples.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using zarvik::ParamClass;

Zerror NoOp(zarvik::OpCall&) { return Z_MSG_TRUE; }

// Registered from this test program before the table freezes.
const zarvik::OperatorRegistrar reg_counts({
    "zzt_counts", "Test", "Registry", "Operator with one parameter of each class.", "test",
    {{ParamClass::InputObject, "A", "object", "object", "", "", "In object.", true, ""},
     {ParamClass::OutputObject, "B", "object", "object", "", "", "Out object.", false, ""},
     {ParamClass::OutputObject, "C", "object", "object", "", "", "Out object.", false, ""},
     {ParamClass::InputControl, "D", "integer", "integer", "1", "", "In control.", false, ""},
     {ParamClass::OutputControl, "E", "integer", "integer", "", "", "Out control.", false, ""}},
    &NoOp});
// A second registration of a name is dropped.
const zarvik::OperatorRegistrar reg_counts_again({
    "zzt_counts", "Test", "Registry", "Duplicate.", "test", {}, &NoOp});

TEST(OperatorTable, NumbersFollowNameOrderAndRoundTrip) {
  const int n = ZGVGet_NumOp();
  ASSERT_GT(n, 10);
  EXPECT_EQ(ZGVGet_NumSysOp(), n);
  for (int i = 0; i < n; ++i) {
    const char* name = ZLILogicalName(i);
    ASSERT_NE(name, nullptr);
    if (i > 0) {
      EXPECT_LT(std::strcmp(ZLILogicalName(i - 1), name), 0) << name;
    }
    EXPECT_EQ(ZFindProcNumber(name), i);
    EXPECT_EQ(get_operator_id(name), i);
  }
  EXPECT_EQ(ZLILogicalName(-1), nullptr);
  EXPECT_EQ(ZLILogicalName(n), nullptr);
  EXPECT_EQ(ZFindProcNumber("no_such_operator"), -1);
  EXPECT_EQ(ZFindProcNumber(nullptr), -1);
  // Names stay valid: the same pointer every time.
  EXPECT_EQ(ZLILogicalName(0), ZLILogicalName(0));
}

TEST(OperatorTable, EveryOperatorIsDescribedWithParametersInClassOrder) {
  for (int i = 0; i < zarvik::OperatorCount(); ++i) {
    const zarvik::OperatorSpec& op = *zarvik::OperatorByIndex(i);
    SCOPED_TRACE(op.name);
    ASSERT_NE(op.short_description, nullptr);
    EXPECT_GT(std::strlen(op.short_description), 0u);
    ASSERT_NE(op.function, nullptr);
    for (size_t k = 1; k < op.params.size(); ++k)
      EXPECT_LE(static_cast<int>(op.params[k - 1].cls), static_cast<int>(op.params[k].cls));
    EXPECT_EQ(ZOIGet_NumInpObjPar(i), zarvik::ParamCount(op, ParamClass::InputObject));
    EXPECT_EQ(ZOIGet_NumOutpObjPar(i), zarvik::ParamCount(op, ParamClass::OutputObject));
    EXPECT_EQ(ZOIGet_NumInpCtrlPar(i), zarvik::ParamCount(op, ParamClass::InputControl));
    EXPECT_EQ(ZOIGet_NumOutpCtrlPar(i), zarvik::ParamCount(op, ParamClass::OutputControl));
  }
}

TEST(OperatorTable, ParameterCountsOfKnownOperators) {
  struct Case {
    const char* name;
    int io, oo, ic, oc;
  } cases[] = {
      {"get_system", 0, 0, 1, 1},      {"set_system", 0, 0, 2, 0},
      {"reset_obj_db", 0, 0, 3, 0},    {"get_param_num", 0, 0, 1, 6},
      {"get_extended_error_info", 0, 0, 0, 3}, {"zzt_counts", 1, 2, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int op = ZFindProcNumber(c.name);
    ASSERT_GE(op, 0);
    EXPECT_EQ(ZLINumInpObjPar(op), c.io);
    EXPECT_EQ(ZLINumOutpObjPar(op), c.oo);
    EXPECT_EQ(ZLINumInpCtrlPar(op), c.ic);
    EXPECT_EQ(ZLINumOutpCtrlPar(op), c.oc);
  }
  EXPECT_EQ(ZOIGet_NumInpCtrlPar(-1), 0);
  EXPECT_EQ(ZLINumOutpCtrlPar(ZGVGet_NumOp()), 0);
}

TEST(OperatorTable, DuplicateAndLateRegistrationsAreDropped) {
  const int n = zarvik::OperatorCount();
  const zarvik::OperatorSpec* op = zarvik::OperatorByIndex(zarvik::OperatorIndex("zzt_counts"));
  ASSERT_NE(op, nullptr);
  EXPECT_STREQ(op->short_description, "Operator with one parameter of each class.");
  zarvik::OperatorRegistrar late({"zzt_late", "Test", "Registry", "Too late.", "test", {}, &NoOp});
  EXPECT_EQ(zarvik::OperatorCount(), n);
  EXPECT_EQ(ZFindProcNumber("zzt_late"), -1);
}

TEST(LibraryState, LanguageDefaultsToEnglishAndAcceptsOnlyCodes) {
  const std::string before = ZGVGet_Language();
  EXPECT_EQ(before, "en_US");
  ASSERT_EQ(ZSetLanguage("de_DE"), Z_MSG_TRUE);
  const char* german = ZGVGet_Language();
  EXPECT_STREQ(german, "de_DE");
  for (const char* bad : {"", "de", "de-DE", "DE_de", "de_DE_x"}) EXPECT_EQ(ZSetLanguage(bad), 1301) << bad;
  EXPECT_EQ(ZSetLanguage(nullptr), 1301);
  ASSERT_EQ(ZSetLanguage(before.c_str()), Z_MSG_TRUE);
  EXPECT_STREQ(german, "de_DE");  // handed-out texts stay valid
}

TEST(LibraryState, CreatingAContextInitialisesTheLibrary) {
  Zproc_handle ph = nullptr;
  ASSERT_EQ(ZCreateHProc(0, &ph), Z_MSG_TRUE);
  EXPECT_NE(ph, nullptr);
  EXPECT_EQ(IsInitZarlib(), 1);
  EXPECT_EQ(ZDeleteHProc(ph, 0, 2), Z_MSG_TRUE);
  EXPECT_NE(ZDeleteHProc(ph, 0, 2), Z_MSG_TRUE);  // not twice
  EXPECT_NE(ZDeleteHProc(ZTSProcHandle(), 0, 2), Z_MSG_TRUE);  // the thread's own is not ours to delete
}

}  // namespace
