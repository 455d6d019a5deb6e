// Loops, branches, break/continue/return, try/catch/throw: the blocks they
// emit, and the values the compiled procedures compute.
#include "jit_codegen_test_support.h"

#include "jit/codegen/ZenJitTextError.h"

namespace {

using jittest::CodeGenTest;
using jittest::CompiledRun;

TEST_F(CompiledRun, ControlStatementsComputeTheInterpretersValues) {
  struct Case {
    const char *name;
    std::vector<std::string> lines;
    Zlong input;
    std::string output;
  };
  const Case cases[] = {
      {"for sum", {"S := 0", "for I := 1 to A by 1", "S := S + I", "endfor", "B := S"}, 100, "5050"},
      {"for down", {"S := 0", "for I := A to 1 by -2", "S := S + I", "endfor", "B := S"}, 9, "25"},
      {"for empty", {"S := 7", "for I := 1 to A by 1", "S := 0", "endfor", "B := S"}, 0, "7"},
      {"for var after", {"for I := 1 to A by 1", "endfor", "B := I"}, 3, "4"},
      {"nested for", {"S := 0", "for I := 1 to A by 1", "for J := 1 to I by 1", "S := S + 1", "endfor", "endfor", "B := S"}, 4, "10"},
      {"break for", {"S := 0", "for I := 1 to 100 by 1", "if (I > A)", "break", "endif", "S := S + I", "endfor", "B := S"}, 4, "10"},
      {"continue for", {"S := 0", "for I := 1 to A by 1", "if (I % 2 == 0)", "continue", "endif", "S := S + I", "endfor", "B := S"}, 6, "9"},
      {"while", {"S := 0", "I := 0", "while (I < A)", "I := I + 1", "S := S + I", "endwhile", "B := S"}, 5, "15"},
      {"repeat", {"I := 0", "repeat", "I := I + 1", "until (I >= A)", "B := I"}, 0, "1"},
      {"if else", {"if (A > 2)", "B := 'big'", "elseif (A > 1)", "B := 'mid'", "else", "B := 'small'", "endif"}, 2, "'mid'"},
      {"if else low", {"if (A > 2)", "B := 'big'", "elseif (A > 1)", "B := 'mid'", "else", "B := 'small'", "endif"}, 0, "'small'"},
      {"if only", {"B := 1", "if (A > 2)", "B := 2", "endif"}, 1, "1"},
      {"switch", {"B := []", "switch (A)", "case 1:", "B := [B, 1]", "case 2:", "B := [B, 2]", "break", "case 3:", "B := [B, 3]", "default:", "B := [B, 9]", "endswitch"}, 1, "1 2"},
      {"switch default", {"B := []", "switch (A)", "case 1:", "B := 1", "break", "default:", "B := 9", "endswitch"}, 5, "9"},
      {"switch none", {"B := 0", "switch (A + 1)", "case 1:", "B := 1", "endswitch"}, 5, "0"},
      {"break in switch in loop", {"S := 0", "for I := 1 to A by 1", "switch (I)", "case 2:", "break", "default:", "S := S + I", "endswitch", "endfor", "B := S"}, 4, "8"},
      {"return", {"B := 1", "if (A == 1)", "return ()", "endif", "B := 2"}, 1, "1"},
      {"catch", {"try", "Y := [1, 2]", "X := Y + [1, 2, 3]", "B := 0", "catch (E)", "B := E[1]", "endtry"}, 0, "1402"},
      {"throw", {"try", "throw ([7, 'x'])", "catch (E)", "B := E", "endtry"}, 0, "7 'x'"},
      {"throw through for", {"try", "for I := 1 to 5 by 1", "if (I == A)", "throw ([I])", "endif", "endfor", "catch (E)", "B := E", "endtry"}, 3, "3"},
      {"nested try", {"try", "try", "throw ([1])", "catch (E)", "throw ([E[0] + 1])", "endtry", "catch (F)", "B := F", "endtry"}, 0, "2"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    program = std::make_unique<ZenProgram>();
    EXPECT_EQ(c.output, Run(c.lines, ZCTUPLE(1, c.input)));
  }
}

TEST_F(CompiledRun, ErrorsLeaveTheProcedureWithTheirCode) {
  struct Case {
    const char *name;
    std::vector<std::string> lines;
    const char *code;
  };
  const Case cases[] = {
      {"if on a string", {"if ('a')", "endif"}, "1201"},
      {"while on two values", {"while ([1, 1])", "endwhile"}, "1401"},
      {"throw outside try", {"throw ([5])"}, "5"},
      {"error in for body", {"Y := [1, 2]", "for I := 1 to 3 by 1", "X := Y + [1, 2, 3]", "endfor"}, "1301 1402"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    program = std::make_unique<ZenProgram>();
    std::string exception;
    Run(c.lines, ZCTUPLE(1, Zlong(0)), &exception);
    EXPECT_EQ(0u, exception.find(c.code)) << exception;
  }
}

TEST_F(CodeGenTest, BlockShapes) {
  struct Case {
    const char *name;
    std::vector<std::string> lines;
    const char *patterns;
  };
  const Case cases[] = {
      {"for", {"for I := 1 to 10 by 1", "endfor"},
       "CHECK: exc_try_block:\n"
       "CHECK: @\"@c__copy_for_loop_start\"\n"
       "CHECK: for_copy_start_ok:\n"
       "CHECK: for_next:\n"
       "CHECK: @\"@c__is_larger_step\"\n"
       "CHECK: for_continue:\n"
       "CHECK: @\"@c__add_inline\"\n"
       "CHECK: for_merge:\n"
       "CHECK: for_body:\n"},
      {"if", {"if (1)", "X := 1", "endif"},
       "CHECK: call i32 @fun__IsNotZero\n"
       "CHECK: br i1 %{{.*}}, label %if_body, label %if_merge\n"
       "CHECK: if_merge:\n"
       "CHECK: if_body:\n"},
      {"return in the middle", {"return ()", "X := 1"},
       "CHECK: ret %0* null\n"
       "CHECK: dead_code:\n"
       "CHECK: ret %0* null\n"},
      {"return last", {"X := 1", "return ()"}, "CHECK-NOT: dead_code:\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    program = std::make_unique<ZenProgram>();
    Lower(Procedure("p", {}, {}, c.lines));
    EXPECT_EQ("", gen->VerifyFunctions());
    EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(), c.patterns));
  }
}

TEST_F(CodeGenTest, MismatchedBlocksAreRefused) {
  Lower(Procedure("p", {}, {}, {"X := 1"}));
  gen->GenIf(gen->FindVariableSlot("X"), false);
  gen->GenElse();
  EXPECT_THROW(gen->GenElseIfHead(), ZenJitTextError);
  EXPECT_THROW(gen->GenEndFor(), ZenJitTextError);
}

} // namespace
