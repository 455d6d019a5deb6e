// Procedures run interpreted and compiled ("jit_enabled") give the same
// outputs and the same errors.

#include "jit_run_fixture.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "operatordb/ZenGenExecuteDescr.h"
#include "operatordb/ZenOperatorDB.h"

#include <zarvik/ztuple.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using jit_test::Outcome;
using JitCorpus = jit_test::JitRunTest;

TEST_F(JitCorpus, CompiledAndInterpretedRunsAgree) {
  struct Case {
    const char *name;
    std::vector<std::string> body;
    const char *input;
    std::vector<std::vector<std::string>> helpers;
  };
  const Case cases[] = {
      {"for sum", {"S := 0", "for I := 1 to In by 1", "S := S + I", "endfor", "Out := S"}, "1000", {}},
      {"while", {"I := 0", "Out := []", "while (I < In)", "Out := [Out, I * I]", "I := I + 1", "endwhile"}, "5", {}},
      {"repeat", {"I := In", "repeat", "I := I - 3", "until (I < 0)", "Out := I"}, "10", {}},
      {"branches", {"if (In > 5)", "Out := 'big'", "elseif (In > 2)", "Out := 'mid'", "else", "Out := 'low'", "endif"}, "3", {}},
      {"switch", {"Out := []", "for I := 0 to 4 by 1", "switch (I)", "case 1:", "Out := [Out, 'a']", "case 2:", "Out := [Out, 'b']", "break", "default:", "Out := [Out, I]", "endswitch", "endfor"}, "0", {}},
      {"throw caught", {"try", "throw ([In, 'x'])", "catch (E)", "Out := E", "endtry"}, "4", {}},
      {"call", {"h0 (In, T)", "Out := T * 2"}, "20", {{"Out := In + 1"}}},
      {"call in loop", {"Out := 0", "for I := 1 to In by 1", "h0 (I, T)", "Out := Out + T", "endfor"}, "10", {{"Out := In * In"}}},
      {"callee throw caught", {"try", "h0 (In, T)", "catch (E)", "Out := E", "endtry"}, "7", {{"throw ([In])"}}},
      {"throw uncaught", {"Out := 1", "throw ([In])", "Out := 2"}, "5", {}},
      {"callee throw uncaught", {"Out := 1", "h0 (In, T)", "Out := T"}, "5", {{"Out := 0", "throw ([In])"}}},
      {"throw caught and thrown again", {"try", "throw ([In])", "catch (E)", "Out := E", "endtry", "throw (Out)"}, "5", {}},
      {"recursion", {"if (In <= 0)", "Out := 0", "return ()", "endif", "p (In - 1, T)", "Out := T + In"}, "10", {}},
      {"dictionary initialiser", {"K := 'b'", "D := dict{a: In, [K]: [In, 2]}", "Out := [D.a, D.[K], D.['a']]"}, "5", {}},
      {"dictionary copy in initialiser", {"E := dict{x: In * 3}", "D := dict{y: E.x, z: 'text'}", "Out := [D.y, D.z]"}, "4", {}},
      {"dictionary entries", {"create_dict (D)", "D.n := 0", "for I := 1 to In by 1", "D.n := D.n + I", "endfor", "Out := D.n"}, "10", {}},
      {"dictionary missing key", {"create_dict (D)", "Out := D.missing"}, "0", {}},
      {"vector", {"V := {0}", "I := 0", "while (I <= In)", "V.at(I) := I * I", "I := I + 1", "endwhile", "Out := [V.length(), V.at(2)]"}, "4", {}},
      {"vector of vectors", {"V := {{1, 2}, {3}}", "V.at(1).at(1) := In", "Out := [V.at(0).at(1), V.at(1).at(1)]"}, "9", {}},
      {"image operators", {"gen_image_const (Image, 'byte', 16, 8)", "get_image_size (Image, W, H)", "Out := [W * H, In]"}, "1", {}},
      {"object in a dictionary", {"gen_image_const (Image, 'byte', 4, 2)", "D := dict{img: Image, n: In}", "get_image_size (D.img, W, H)", "Out := [W, H, D.n]"}, "3", {}},
      {"dictionary items compared", {"gen_image_const (Image, 'byte', 4, 2)", "D := dict{img: Image, n: In}", "Out := [D.n == In, D.n != In, In == D.n, D.img == Image, D.img != D.img]"}, "3", {}},
      {"tuple error", {"V := [1, 2]", "Out := V + [1, 2, 3]"}, "0", {}},
      {"tuple error caught", {"V := [1, 2]", "try", "Out := V + [1, 2, 3]", "catch (E)", "Out := [E[0], E[1], E[2], E[3], E[4], E[5], E[7]]", "endtry"}, "0", {}},
      {"operator input error", {"V := [1, 2]", "tuple_concat (V, V + [1, 2, 3], Out)"}, "0", {}},
      {"condition error", {"V := [1, 2]", "if (V + [1, 2, 3] > 0)", "Out := 1", "endif"}, "0", {}},
      {"callee tuple error", {"h0 (In, T)", "Out := T"}, "2", {{"Out := [In, In] + [1, 2, 3]"}}},
      {"for on an internal index", {"Out := []", "for I := 1 to In by 1 __use_internal_index__", "Out := [Out, I]", "I := 10", "endfor", "Out := [Out, I]"}, "5", {}},
      {"for on an internal index, real and descending", {"Out := []", "for I := In to 0.5 by -0.75 __use_internal_index__", "Out := [Out, I]", "I := I - 100", "endfor", "Out := [Out, I]"}, "3", {}},
      {"nested for on an internal index with break", {"Out := []", "for I := 1 to In by 1 __use_internal_index__", "for J := I to In by 1 __use_internal_index__", "if (J > 3)", "break", "endif", "Out := [Out, I * 10 + J]", "J := 0", "endfor", "endfor"}, "4", {}},
      {"for on an internal index fails in the body", {"Out := 0", "V := [1, 2]", "for I := 1 to In by 1 __use_internal_index__", "Out := Out + I", "if (I == 2)", "Out := V + [1, 2, 3]", "endif", "endfor"}, "4", {}},
      {"check mode switched in the procedure", {"dev_set_check ('~give_error')", "V := [1, 2]", "Out := 1", "Out := V + [1, 2, 3]", "dev_set_check ('give_error')", "Out := [Out, 2]"}, "0", {}},
      {"check mode switched on again", {"dev_set_check ('~give_error')", "dev_set_check ('give_error')", "V := [1, 2]", "Out := V + [1, 2, 3]"}, "0", {}},
      {"insert", {"T := [1, 2, 3]", "insert (T, In, 1, Out)"}, "9", {}},
      {"exception data", {"try", "throw ([In, 'why'])", "catch (E)", "dev_get_exception_data (E, ['error_code', 'procedure'], Out)", "endtry"}, "4", {}},
      {"exception data of a failed operation", {"V := [1, 2]", "try", "Out := V + [1, 2, 3]", "catch (E)", "dev_get_exception_data (E, 'error_code', Out)", "endtry"}, "0", {}},
      {"update switches", {"dev_update_pc ('off')", "dev_update_time ('on')", "Out := In"}, "3", {}},
      {"break continue", {"Out := 0", "for I := 1 to 100 by 1", "if (I % 3 == 0)", "continue", "endif", "if (I > In)", "break", "endif", "Out := Out + I", "endfor"}, "10", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Outcome interpreted = Run(c.body, c.input, false, c.helpers);
    Outcome compiled = Run(c.body, c.input, true, c.helpers);
    EXPECT_FALSE(interpreted.compiled);
    EXPECT_TRUE(compiled.compiled) << compiled.whyNot;
    EXPECT_EQ(interpreted.output, compiled.output);
    EXPECT_EQ(interpreted.errors, compiled.errors);
    const std::string name = c.name;
    if (name.find("error") != std::string::npos && name.find("caught") == std::string::npos) {
      EXPECT_NE(interpreted.errors.find("22000/"), std::string::npos) << interpreted.errors;
    }
  }
}

// With give_error off the interpreter skips the rest of a line whose
// expression fails and resets its outputs; conditions and loop headers
// still raise, also out of a compiled callee.
TEST_F(JitCorpus, GiveErrorOffSwallowsAsInterpreted) {
  struct Case {
    const char *name;
    std::vector<std::string> body;
    bool raised;
  };
  const Case cases[] = {
      {"assignment skipped", {"Out := 5", "V := [1, 2]", "Out := V + [1, 2, 3]", "Out := [Out, 7]"}, false},
      {"output reset", {"Out := 5", "V := [1, 2]", "Out := V + [1, 2, 3]"}, false},
      {"in a loop", {"Out := []", "for I := 1 to 3 by 1", "W := [1, 2]", "T := W + [1, 2, 3]", "Out := [Out, I, |T|]", "endfor"}, false},
      {"inside try", {"Out := 1", "try", "W := [1, 2]", "Out := W + [1, 2, 3]", "Out := [Out, 2]", "catch (E)", "Out := 'caught'", "endtry"}, false},
      {"operator input", {"V := [1, 2]", "tuple_concat (V, V + [1, 2, 3], Out)", "Out := [Out, 3]"}, false},
      {"missing dictionary key", {"create_dict (D)", "Out := 4", "Out := D.missing", "Out := [Out, 1]"}, false},
      {"condition still raises", {"V := [1, 2]", "Out := 0", "if (V + [1, 2, 3] > 0)", "Out := 1", "endif"}, true},
      {"throw caught", {"Out := 0", "try", "throw ([5])", "catch (E)", "Out := E", "endtry"}, false},
      {"loop header still raises", {"Out := 0", "V := [1, 2]", "for I := 1 to V + [1, 2, 3] by 1", "Out := I", "endfor"}, true},
  };
  mainPrefix = {"dev_set_check ('~give_error')"};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Outcome interpreted = Run(c.body, "0", false);
    Outcome compiled = Run(c.body, "0", true);
    EXPECT_TRUE(compiled.compiled) << compiled.whyNot;
    EXPECT_EQ(interpreted.output, compiled.output);
    EXPECT_EQ(interpreted.errors, compiled.errors);
    EXPECT_EQ(c.raised, !interpreted.errors.empty()) << interpreted.errors;
  }
}

// A throw nobody catches is reported at the throw line of the procedure that
// threw, with that line's text (hidden in a locked procedure), whatever
// give_error says and whether the thrower ran compiled or interpreted.
TEST_F(JitCorpus, AnUncaughtThrowNamesItsLine) {
  struct Case {
    int protection;
    bool giveError;
    const char *shown;
  };
  const Case cases[] = {{0, true, "throw ([In])"},
                        {0, false, "throw ([In])"},
                        {2, true, "--protected--"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.protection);
    SCOPED_TRACE(c.giveError);
    mainPrefix.clear();
    if (!c.giveError)
      mainPrefix.push_back("dev_set_check ('~give_error')");
    std::string errors[2];
    for (bool jit : {false, true}) {
      Build({"Out := 1", "throw ([In])", "Out := 2"}, "5", jit);
      proc->SetProtectionState(c.protection, false);
      Outcome run = RunBuilt();
      EXPECT_EQ(jit, run.compiled) << run.whyNot;
      EXPECT_EQ("[-1]", run.output);
      errors[jit] = run.errors;
    }
    EXPECT_EQ(std::string("21001/0/2/") + c.shown + "/p ", errors[0]);
    EXPECT_EQ(errors[0], errors[1]);
  }
}

// The seventh element of a caught error (call depth) is -1 in compiled code,
// as the exception tuples of compiled code always give it; the other
// elements match the interpreter's.
TEST_F(JitCorpus, CaughtErrorOfCompiledCodeHasNoCallDepth) {
  const std::vector<std::string> body = {
      "try", "W := [1, 2]", "Out := W + [1, 2, 3]", "catch (E)", "Out := E[6]", "endtry"};
  Outcome compiled = Run(body, "0", true);
  EXPECT_TRUE(compiled.compiled) << compiled.whyNot;
  EXPECT_EQ("[-1]", compiled.output);
}

// A loop on an internal index runs its full count, whatever the body writes
// into the loop variable; the variable ends one step past the end.
TEST_F(JitCorpus, InternalIndexLoopIgnoresWritesToItsVariable) {
  const std::vector<std::string> body = {
      "Out := []", "for I := 1 to In by 1 __use_internal_index__", "Out := [Out, I]", "I := 10",
      "endfor", "Out := [Out, I]"};
  Outcome compiled = Run(body, "3", true);
  EXPECT_TRUE(compiled.compiled) << compiled.whyNot;
  EXPECT_EQ("", compiled.errors);
  EXPECT_EQ("[1,2,3,4]", compiled.output);
}

// `V := {}` alone leaves V without a type: the lines that use V are invalid
// ("Variable of undefined type used"), are passed over without an error as
// every invalid line is, and keep the procedure interpreted.
TEST_F(JitCorpus, AVariableOfUndefinedTypeMakesItsLinesInvalid) {
  const std::vector<std::string> body = {"Out := 5", "V := {}", "Out := V.length()"};
  for (bool jit : {false, true}) {
    SCOPED_TRACE(jit);
    Outcome run = Run(body, "0", jit);
    EXPECT_EQ("[5]", run.output);
    EXPECT_EQ("", run.errors);
    EXPECT_FALSE(run.compiled);
    for (uint64_t line : {1, 2})
      EXPECT_TRUE(proc->GetBody()->GetLine(line)->GetFlags() & ZenProcLine::UndefinedVariableType);
  }
}

// A refused mode of the environment's switches stops the run on the same
// line with the same code and extended code both ways.
TEST_F(JitCorpus, ARefusedSwitchValueStopsOnItsLine) {
  for (const char *line : {"dev_set_check ('on')", "dev_update_pc ('sometimes')",
                           "dev_update_time ('sometimes')"}) {
    SCOPED_TRACE(line);
    const std::vector<std::string> body = {line, "Out := 1"};
    Outcome interpreted = Run(body, "0", false);
    Outcome compiled = Run(body, "0", true);
    EXPECT_TRUE(compiled.compiled) << compiled.whyNot;
    EXPECT_EQ(interpreted.output, compiled.output);
    const std::string where = std::string("/1301/1/") + line + "/p ";
    EXPECT_EQ("21064" + where, interpreted.errors);
    EXPECT_EQ(interpreted.errors, compiled.errors);
  }
}

int TripleFirst(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out) {
  if (ZctGetCPar(&in[0], 0).type != Z_TYPE_INT)
    return 1201;
  ZenTuple tripled(1, 3 * ZctGetL(&in[0], 0, 0));
  out[0] = tripled.Release();
  if (out[0].capacity == 0)
    out[0].elem = &out[0]; // an inline value lives in the record
  return 2;
}

int DoNothing(ZenProcLine *, ZenProcCall *) { return 0; }

// Operators the environment implements as functions compile to a call of
// the function; exec-style operators keep their procedure interpreted.
TEST_F(JitCorpus, TheEnvironmentsFunctionOperatorsCompile) {
  static const ZenCtrlInParamDef in[] = {{"Value", "integer", "number", "1", nullptr}, {}};
  static const ZenCtrlOutParamDef out[] = {{"Tripled", "integer", "number"}, {}};
  static bool registered = [] {
    ZenOperatorDB *db = ZenOperatorDB::Instance();
    db->AddInternalOperator(
        new ZenGenFuncOperator("zzt_jit_triple", &TripleFirst, nullptr, nullptr, in, out));
    db->AddInternalOperator(
        new ZenGenExecOperator("zzt_jit_nothing", &DoNothing, nullptr, nullptr, nullptr, nullptr));
    return true;
  }();
  (void)registered;
  for (const char *input : {"7", "'x'"}) {
    SCOPED_TRACE(input);
    const std::vector<std::string> body = {"zzt_jit_triple (In + 1, T)", "Out := [T, In]"};
    Outcome interpreted = Run(body, input, false);
    Outcome compiled = Run(body, input, true);
    EXPECT_TRUE(compiled.compiled) << compiled.whyNot;
    EXPECT_EQ(interpreted.output, compiled.output);
    EXPECT_EQ(interpreted.errors, compiled.errors);
  }
  Outcome exec = Run({"zzt_jit_nothing ()", "Out := In"}, "5", true);
  EXPECT_EQ("[5]", exec.output);
  EXPECT_FALSE(exec.compiled);
  EXPECT_NE(std::string::npos, exec.whyNot.find("gen_zeph_op")) << exec.whyNot;
}

} // namespace
