// dev_set_check, dev_clear_obj, the tuple/vector conversions and insert:
// what they change, their notations and their errors.

#include "dev_lines_test_support.h"

#include "codemodel/lines/operations/ZenProcLineCheckMode.h"
#include "codemodel/lines/operations/ZenProcLineConvert.h"
#include "codemodel/lines/operations/ZenProcLineInsert.h"
#include "utilities/ZenZobject.h"

#include <memory>
#include <typeinfo>

using namespace devlines_test;

namespace {

/// Lines made from texts and executed one by one on the main frame.
class MiscLines : public RunningProgram {
protected:
  /// Executes `line`; the codes of what it throws, {0, 0} when nothing.
  std::pair<int, int> Exec(ZenProcLine *line) {
    ZenProcCall *frame = Inst(false).GetCall(0);
    EXPECT_NE(frame, nullptr);
    return Codes([&] { line->Execute(frame); });
  }
};

// dev_set_check -----------------------------------------------------------------

TEST_F(MiscLines, SetCheckSwitchesGiveErrorAndPublishesChanges) {
  struct Case {
    const char *text;
    int flag; // the flag afterwards; -1: the line fails
    int code;
    int extCode;
  } cases[] = {
      {"dev_set_check ('~give_error')", 0, 0, 0},
      {"dev_set_check ('~give_error')", 0, 0, 0}, // unchanged: not published
      {"dev_set_check ('give_error')", 1, 0, 0},
      {"dev_set_check (0)", 0, 0, 0},
      {"dev_set_check (1)", 1, 0, 0},
      {"dev_set_check ('Give_Error')", -1, 21064, 1301},
      {"dev_set_check (1.0)", -1, 21063, 1201},
      {"dev_set_check ([])", -1, 21062, 1401},
      {"dev_set_check (['give_error', 'give_error'])", -1, 21062, 1401},
      {"dev_set_check (NeverSet)", -1, 0, 1301},
  };
  std::vector<ZenProcLine *> lines;
  for (const Case &c : cases)
    lines.push_back(Line(c.text));
  ZenExecInstMain &main = Inst(false);
  ASSERT_EQ(typeid(*lines[0]), typeid(ZenProcLineDevSetCheckOp));
  main.SetGiveError(true);
  for (size_t i = 0; i < lines.size(); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.text);
    const bool before = main.GetGiveError();
    const size_t published = log->Count(ZenExecInst::ChangeGiveError);
    std::pair<int, int> codes = Exec(lines[i]);
    if (c.flag < 0) {
      if (c.code) {
        EXPECT_EQ(codes.first, c.code);
      }
      EXPECT_EQ(codes.second, c.extCode);
      EXPECT_EQ(main.GetGiveError(), before);
    } else {
      EXPECT_EQ(codes, std::make_pair(0, 0));
      EXPECT_EQ(main.GetGiveError(), c.flag == 1);
    }
    EXPECT_EQ(log->Count(ZenExecInst::ChangeGiveError),
              published + (main.GetGiveError() != before ? 1 : 0));
  }
}

TEST_F(MiscLines, SetCheckMessageNamesTheParameter) {
  ZenProcLine *line = Line("dev_set_check ('on')");
  std::string message;
  ZenProcCall *frame = Inst(false).GetCall(0);
  EXPECT_EQ(Codes([&] { line->Execute(frame); }, &message).first, 21064);
  EXPECT_NE(message.find("'Mode'"), std::string::npos) << message;
}

// dev_clear_obj -----------------------------------------------------------------

TEST_F(MiscLines, ClearObjEmptiesTheVariableInPlace) {
  Line("gen_rectangle1 (Region, 0, 0, 10, 10)");
  Line("count_obj (Region, Before)");
  ZenProcLine *clear = Line("dev_clear_obj (Region)");
  Line("count_obj (Region, After)");
  ASSERT_EQ(typeid(*clear), typeid(ZenProcLineDevClearObjOp));
  Run();
  EXPECT_EQ(Value("Before"), "1");
  EXPECT_EQ(Value("After"), "0");
  ZenVariableInst *var =
      mainProc->FindVariableInst("Region", Inst().GetCall(0)->GetCallIndex());
  ASSERT_NE(var, nullptr);
  ZenZobject object;
  ASSERT_TRUE(var->GetValue().GetIconic(object));
  EXPECT_TRUE(object.HasKey()); // the empty object, not no object
  EXPECT_TRUE(var->IsDefined());
}

TEST_F(MiscLines, ClearObjWithoutVariableInstanceFails) {
  ZenProcCall *frame = Inst(false).GetCall(0);
  ASSERT_NE(frame, nullptr);
  // A variable that came after the frame has no instance in it.
  ZenProcLine *clear = Line("dev_clear_obj (Late)");
  std::string message;
  EXPECT_EQ(Codes([&] { clear->Execute(frame); }, &message),
            std::make_pair(21072, 1501));
  EXPECT_NE(message.find('1'), std::string::npos) << message;
}

// convert_tuple_to_vector_1d / convert_vector_to_tuple -------------------------

TEST_F(MiscLines, ConvertsBothWays) {
  struct Case {
    const char *text;
    const char *result; // of Vec for the first kind, Tup for the second
  } cases[] = {
      {"convert_tuple_to_vector_1d ([1, 2, 3, 4, 5], 2, Vec)",
       "{ [1, 2], [3, 4], [5] }"},
      {"convert_tuple_to_vector_1d (['a', 2.5], 1, Vec)", "{ ['a'], [2.5] }"},
      {"convert_tuple_to_vector_1d ([1, 2, 3], [2, 7], Vec)", "{ [1, 2], [3] }"},
      {"convert_tuple_to_vector_1d ([], 3, Vec)", "{  }"},
      {"convert_vector_to_tuple ({[1, 2], [3]}, Tup)", "[1, 2, 3]"},
      {"convert_vector_to_tuple ({{[1], [2]}, {[3, 'x']}}, Tup)",
       "[1, 2, 3, 'x']"},
  };
  std::vector<ZenProcLine *> lines;
  for (const Case &c : cases)
    lines.push_back(Line(c.text));
  ASSERT_EQ(typeid(*lines[0]), typeid(ZenProcLineTupleToVectorOp));
  ASSERT_EQ(typeid(*lines.back()), typeid(ZenProcLineVectorToTupleOp));
  for (size_t i = 0; i < lines.size(); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Exec(lines[i]), std::make_pair(0, 0));
    const bool toVector = std::string(c.text).find("Vec") != std::string::npos;
    EXPECT_EQ(Value(toVector ? "Vec" : "Tup"), c.result);
  }
}

TEST_F(MiscLines, ConvertRefusesBadInputs) {
  struct Case {
    const char *text;
    int code; // 0: the input's own error
    int extCode;
  } cases[] = {
      {"convert_tuple_to_vector_1d ({[1]}, 1, Vec)", 21064, 1301},
      {"convert_tuple_to_vector_1d ([1, 2], 0, Vec)", 21064, 1302},
      {"convert_tuple_to_vector_1d ([1, 2], -1, Vec)", 21064, 1302},
      {"convert_tuple_to_vector_1d ([1, 2], 1.0, Vec)", 21064, 1302},
      {"convert_tuple_to_vector_1d ([1, 2], [1, 'x'], Vec)", 21064, 1302},
      {"convert_tuple_to_vector_1d ([1, 2], [], Vec)", 21064, 1302},
      {"convert_tuple_to_vector_1d ([1, 2], {[1]}, Vec)", 21064, 1302},
      {"convert_tuple_to_vector_1d (NeverSet, 1, Vec)", 0, 1301},
      {"convert_vector_to_tuple (NeverSet, Tup)", 0, 1301},
  };
  ZenProcLine *seedVec = Line("Vec := {['kept']}");
  ZenProcLine *seedTup = Line("Tup := 'kept'");
  std::vector<ZenProcLine *> lines;
  for (const Case &c : cases)
    lines.push_back(Line(c.text));
  ASSERT_EQ(Exec(seedVec), std::make_pair(0, 0));
  ASSERT_EQ(Exec(seedTup), std::make_pair(0, 0));
  for (size_t i = 0; i < lines.size(); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.text);
    ASSERT_NE(lines[i], nullptr);
    std::pair<int, int> codes = Exec(lines[i]);
    if (c.code) {
      EXPECT_EQ(codes.first, c.code);
    } else {
      EXPECT_NE(codes.first, 0);
    }
    EXPECT_EQ(codes.second, c.extCode);
    EXPECT_EQ(Value("Vec"), "{ ['kept'] }");
    EXPECT_EQ(Value("Tup"), "'kept'");
  }
}

// insert ------------------------------------------------------------------------

TEST_F(MiscLines, InsertInPlaceAndCallForm) {
  struct Case {
    const char *text;
    const char *t; // the tuple variable afterwards
    const char *r; // the result variable afterwards
  } cases[] = {
      {"insert (t, 9, 1, t)", "[1, 9, 3]", "[]"},
      {"insert (t, 7, 5, t)", "[1, 9, 3, *, *, 7]", "[]"},
      {"insert (t, 0, [0, 2], t)", "[0, 9, 0, *, *, 7]", "[]"},
      {"insert (t, 'x', 1, r)", "[0, 9, 0, *, *, 7]", "[0, 'x', 0, *, *, 7]"},
      {"insert ([1, 2], [5, 6], [3, 0], r)", "[0, 9, 0, *, *, 7]", "[6, 2, *, 5]"},
  };
  ZenProcLine *seed = Line("t := [1, 2, 3]");
  std::vector<ZenProcLine *> lines;
  for (const Case &c : cases)
    lines.push_back(Line(c.text));
  ASSERT_EQ(Exec(seed), std::make_pair(0, 0));
  for (size_t i = 0; i < lines.size(); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.text);
    ASSERT_EQ(typeid(*lines[i]), typeid(ZenProcLineInsertOp));
    EXPECT_EQ(Exec(lines[i]), std::make_pair(0, 0));
    EXPECT_EQ(Value("t"), c.t);
    EXPECT_EQ(Value("r"), c.r);
  }
}

TEST_F(MiscLines, InsertFailuresLeaveTheVariable) {
  struct Case {
    const char *text;
    int code;
    int extCode;
  } cases[] = {
      {"insert (t, [5, 6], [0, 1, 2], t)", 21062, 1403},
      {"insert (t, 5, -1, t)", 0, 1303},
      {"insert (t, 5, 'a', t)", 0, 1203}, // the index reader's own code
      {"insert (t, 5, 4611686018427387904, t)", 21012, 1303},
      {"insert (t, 5, 9223372036854775807, t)", 21012, 1303},
      {"insert (t, NeverSet, 0, t)", 0, 1302},
      {"insert (NeverSet, 5, 0, r)", 0, 1301},
  };
  ZenProcLine *seed = Line("t := [1, 2, 3]");
  std::vector<ZenProcLine *> lines;
  for (const Case &c : cases)
    lines.push_back(Line(c.text));
  ASSERT_EQ(Exec(seed), std::make_pair(0, 0));
  for (size_t i = 0; i < lines.size(); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.text);
    ASSERT_NE(lines[i], nullptr);
    std::pair<int, int> codes = Exec(lines[i]);
    if (c.code) {
      EXPECT_EQ(codes.first, c.code);
    } else {
      EXPECT_NE(codes.first, 0);
    }
    EXPECT_EQ(codes.second, c.extCode);
    EXPECT_EQ(Value("t"), "[1, 2, 3]");
  }
}

TEST_F(MiscLines, InsertNotationIsCachedUntilInheritSettings) {
  auto *inPlace =
      dynamic_cast<ZenProcLineInsertOp *>(Line("insert (t, 9, 1, t)"));
  auto *call = dynamic_cast<ZenProcLineInsertOp *>(Line("insert (t, 9, 1, r)"));
  auto *listed =
      dynamic_cast<ZenProcLineInsertOp *>(Line("insert (t, 9, [0, 1], t)"));
  ASSERT_NE(inPlace, nullptr);
  ASSERT_NE(call, nullptr);
  ASSERT_NE(listed, nullptr);
  std::string text;
  inPlace->BuildText(text, false);
  EXPECT_EQ(text, "t[1] := 9");
  listed->BuildText(text, false);
  EXPECT_EQ(text, "t[0, 1] := 9");
  call->BuildText(text, false);
  EXPECT_EQ(text.find("insert"), 0u) << text;

  // A changed result text does not change the cached notation until the
  // settings are inherited again.
  std::unique_ptr<ZenProcLine> copy(inPlace->Clone());
  auto &cloned = dynamic_cast<ZenProcLineInsertOp &>(*copy);
  EXPECT_TRUE(cloned.IsAssignAtForm());
  EXPECT_FALSE(call->IsAssignAtForm());
  call->InheritSettings(inPlace);
  EXPECT_EQ(call->IsAssignAtForm(), // recomputed from the texts it has now
            call->GetParam(2, 0)->GetText() == call->GetParam(3, 0)->GetText());
}

} // namespace
