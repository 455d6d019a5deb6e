// The export copy: dictionary operations and named constants rewritten
// into plain calls, the user's procedure untouched.

#include "export_test_support.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "presentation/export/ExportLowering.h"

#include <string>
#include <vector>

namespace {

class ExportLoweringTest : public exec_test::ProgramTextTest {
protected:
  /// The texts of the copy's lines (without the listing's indentation).
  std::vector<std::string> Lowered(const std::vector<std::string> &lines) {
    Write(lines);
    mainProc->RevalidateVariables(true, 0);
    std::shared_ptr<ZenProcedure> copy = MakeExportCopy(mainProc);
    EXPECT_TRUE(copy->IsMain());
    std::vector<std::string> texts;
    for (uint64_t i = 0; i < copy->GetLineCount(); ++i) {
      std::string text = copy->GetLine(i)->GetText();
      texts.push_back(text.substr(text.find_first_not_of(' ')));
    }
    return texts;
  }
  using Texts = std::vector<std::string>;
};

TEST_F(ExportLoweringTest, LeavesLinesWithoutDictionariesAsTheyAre) {
  EXPECT_EQ(Lowered({"A := 1", "B := 2", "C := A == B", "D := [A != B, ZNULL]"}),
            (Texts{"A := 1", "B := 2", "C := A == B", "D := [A != B, ZNULL]"}));
}

TEST_F(ExportLoweringTest, ComparesAnEntryWithAValueThroughATemporaryDictionary) {
  EXPECT_EQ(Lowered({"D := dict{a: 1}", "X := D.a != 5"}),
            (Texts{"create_dict (D)", "set_dict_tuple (D, ['a'], 1)", "create_dict (__Tmp_Ctrl_Dict_Init_0)",
                   "set_dict_tuple (__Tmp_Ctrl_Dict_Init_0, ['comp'], 5)",
                   "X := not __test_equal_dict_item([D, __Tmp_Ctrl_Dict_Init_0], ['a'], 'comp')",
                   "__Tmp_Ctrl_Dict_Init_0 := ZNULL"}));
}

TEST_F(ExportLoweringTest, AnInitialiserPassedToAnOperatorUsesTemporaryZero) {
  EXPECT_EQ(Lowered({"get_dict_param (dict{k: 2}, 'keys', [], Keys)"}),
            (Texts{"create_dict (__Tmp_Ctrl_Dict_Init_0)", "set_dict_tuple (__Tmp_Ctrl_Dict_Init_0, ['k'], 2)",
                   "get_dict_param (__Tmp_Ctrl_Dict_Init_0, 'keys', [], Keys)",
                   "__Tmp_Ctrl_Dict_Init_0 := ZNULL"}));
}

TEST_F(ExportLoweringTest, AnOutputIntoAnEntryGoesThroughATemporary) {
  EXPECT_EQ(Lowered({"D := dict{}", "gen_rectangle1 (R, 0, 0, 3, 3)", "area_center (R, D.area, Row, D.col)"}),
            (Texts{"create_dict (D)", "gen_rectangle1 (R, 0, 0, 3, 3)",
                   "area_center (R, __Tmp_Ctrl_0, Row, __Tmp_Ctrl_2)", "set_dict_tuple (D, ['area'], __Tmp_Ctrl_0)",
                   "set_dict_tuple (D, ['col'], __Tmp_Ctrl_2)"}));
}

TEST_F(ExportLoweringTest, ReadsAndWritesEntriesByTheirKind) {
  EXPECT_EQ(Lowered({"D := dict{}", "gen_rectangle1 (R, 0, 0, 3, 3)", "D.o := R", "D.t := [1, 2]",
                     "D.t[0] := 5", "area_center (D.o, A, Row, Col)", "N := D.t[1] + 1"}),
            (Texts{"create_dict (D)", "gen_rectangle1 (R, 0, 0, 3, 3)", "set_dict_object (R, D, ['o'])",
                   "set_dict_tuple (D, ['t'], [1, 2])", "set_dict_tuple_at (D, ['t'], [0], 5)",
                   "area_center (__get_dict_object( D, ['o']), A, Row, Col)",
                   "N := __get_dict_tuple( D, ['t'])[1] + 1"}));
}

TEST_F(ExportLoweringTest, RebuildsTheDictionaryOfAWhileConditionBeforeEachTest) {
  EXPECT_EQ(Lowered({"I := 0", "while (I < dict{n: 3}.n)", "I := I + 1", "endwhile"}),
            (Texts{"I := 0", "create_dict (__Tmp_Ctrl_Dict_Init_0)",
                   "set_dict_tuple (__Tmp_Ctrl_Dict_Init_0, ['n'], 3)",
                   "while (I < __get_dict_tuple( __Tmp_Ctrl_Dict_Init_0, ['n']))", "I := I + 1",
                   "set_dict_tuple (__Tmp_Ctrl_Dict_Init_0, ['n'], 3)", "endwhile",
                   "__Tmp_Ctrl_Dict_Init_0 := ZNULL"}));
}

TEST_F(ExportLoweringTest, NamesLibraryConstantsThroughTheConstantFunction) {
  EXPECT_EQ(Lowered({"A := [Z_INT_MAX, 1]", "B := Z_FLOAT_NAN", "C := ZNULL"}),
            (Texts{"A := [constant('Z_INT_MAX'), 1]", "B := constant('Z_FLOAT_NAN')", "C := ZNULL"}));
}

TEST_F(ExportLoweringTest, LeavesTheUsersProcedureUnchanged) {
  const Texts lines = {"D := dict{a: 1}", "D.b := D.a", "X := D.a == D.b"};
  const Texts first = Lowered(lines);
  for (uint64_t i = 0; i < mainProc->GetLineCount(); ++i)
    EXPECT_EQ(mainProc->GetLine(i)->GetText(), lines[i]);
  std::shared_ptr<ZenProcedure> again = MakeExportCopy(mainProc);
  ASSERT_EQ(again->GetLineCount(), first.size());
  for (uint64_t i = 0; i < again->GetLineCount(); ++i) {
    std::string text = again->GetLine(i)->GetText();
    EXPECT_EQ(text.substr(text.find_first_not_of(' ')), first[i]);
  }
}

} // namespace
