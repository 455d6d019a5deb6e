// Dictionaries, vectors, element assignment and the conversions: the calls
// emitted and the values the compiled procedure hands out.
#include "jit_codegen_test_support.h"

#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "jit/runtime/ZenJitEngineContext.h"
#include "utilities/ZenTuple.h"
#include "jit/runtime/ZenJitRuntime.h"
#include "jit/runtime/ZenJitTuplePool.h"

#include <zarvik/zctuple.hpp>

namespace {

using jittest::CodeGenTest;

class CompiledContainers : public CodeGenTest {
protected:
  using Entry = Zctuple *(int64_t, Zctuple *, Zctuple **);
  /// Runs lines with input A = 10 and hands back output B.
  std::string Run(const std::vector<std::string> &lines) {
    program = std::make_unique<ZenProgram>();
    Lower(Procedure("p", {"A"}, {"B"}, lines));
    EXPECT_EQ("", gen->VerifyFunctions());
    ZenJitEngineContext ctx(nullptr);
    ZCTUPLE a(1, Zlong(10));
    Zctuple *out = nullptr;
    Zctuple *ex = CodeGenTest::Entry<Entry>()(reinterpret_cast<int64_t>(&ctx), &a, &out);
    std::string text = ex ? "exception " + std::to_string(ZctGetL(ex, 0, 0)) : Text(out);
    EXPECT_TRUE(ctx.GetVarMngrs().empty());
    ZenJitRtTupFree(&ctx, out);
    ZenJitRtTupFree(&ctx, ex);
    ctx.GetTuplePool()->DestroyAll();
    return text;
  }
  static std::string Text(const Zctuple *t) {
    std::string out;
    for (Zlong i = 0; t && i < t->length; ++i) {
      Zcpar e = ZctGetCPar(t, i);
      out += i ? " " : "";
      out += e.type == Z_TYPE_INT ? std::to_string(e.par.l)
             : e.type == Z_TYPE_STRING ? std::string("'") + e.par.s + "'"
                                       : std::string("?");
    }
    return out;
  }
};

TEST_F(CompiledContainers, VectorsGiveTheInterpretersValues) {
  struct Case {
    std::vector<std::string> lines;
    std::string output;
  };
  const Case cases[] = {
      {{"V := {1, 2, A}", "B := V.at(2)"}, "10"},
      {{"V := {1, 2, A}", "B := V.length()"}, "3"},
      {{"V := {1, 2}", "V.at(3) := 7", "B := V.length()"}, "4"},
      {{"V := {1, 2}", "V.at(0) := A", "B := V.at(0)"}, "10"},
      {{"V := {1, 2}", "W := V.concat(V)", "B := W.at(3)"}, "2"},
      {{"V := {1, 2}", "B := V.at(5)"}, "exception 1301"},
      {{"convert_tuple_to_vector_1d ([1, 2, 3], 2, V)", "B := V.at(1)"}, "3"},
      {{"B := [1, 2, 3]", "B[1] := A"}, "1 10 3"},
      {{"V := {[1, 2]}", "V.at(0)[0] := A", "B := V.at(0)"}, "10 2"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines.back());
    EXPECT_EQ(c.output, Run(c.lines));
  }
}

TEST_F(CompiledContainers, DictionaryEntries) {
  struct Case {
    std::vector<std::string> lines;
    std::string output;
  };
  const Case cases[] = {
      {{"create_dict (D)", "D.k := A", "B := D.k"}, "10"},
      {{"create_dict (D)", "D.['key'] := 'v'", "B := D.['key']"}, "'v'"},
      {{"create_dict (D)", "create_dict (E)", "D.k := A", "E.k := D.k", "B := E.k"}, "10"},
      {{"create_dict (D)", "D.k := [1, 2]", "D.k[0] := A", "B := D.k"}, "10 2"},
      {{"create_dict (D)", "B := D.missing"}, "exception 1302"},
      {{"D := dict{k: A, [A]: 'ten'}", "B := [D.k, D.[A]]"}, "10 'ten'"},
      {{"E := dict{j: A}", "D := dict{k: E.j}", "B := D.k"}, "10"},
      {{"D := dict{}", "B := D.missing"}, "exception 1302"},
      {{"D := dict{k: A}", "B := [D.k == A, A != D.k, D.k == 3]"}, "1 0 0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines.back());
    EXPECT_EQ(c.output, Run(c.lines));
  }
}

TEST_F(CodeGenTest, DictEntryCopyIsOneCall) {
  Lower(Procedure("p", {}, {}, {"create_dict (D)", "create_dict (E)", "E.k := D.j"}));
  ASSERT_EQ("", gen->VerifyFunctions());
  const std::string ir = gen->PrintModule();
  EXPECT_EQ("", jittest::FileCheck(ir, R"(
CHECK: call i32 @"@c__copy_map_entry"(i64 %{{[0-9]+}}, %0* %{{[0-9]+}}, %0* %{{[0-9]+}}, %0* %{{[0-9]+}}, %0* %{{[0-9]+}})
)"));
  EXPECT_EQ(std::string::npos, ir.find("call i32 @\"@c__read_map_tuple\"")) << "no value in between";
}

TEST_F(CodeGenTest, DictInitialiserCreatesThenFillsEntryByEntry) {
  Lower(Procedure("p", {"A"}, {}, {"E := dict{}", "D := dict{k: A, j: E.x}"}));
  ASSERT_EQ("", gen->VerifyFunctions());
  // A text key is a string constant; a value read from another dictionary
  // is copied over without a value in between.
  EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(), R"(
CHECK: store %0* null, %0** %"#new_dict"
CHECK: @"@c__IF_call_zarlib_op"(i64 %{{[0-9]+}}, i32 1, i32 {{[0-9]+}}, %0** %"#new_dict")
CHECK: yes_error:
CHECK: @"@c__IF_call_zarlib_op"(i64 %{{[0-9]+}}, i32 1, i32 {{[0-9]+}}, %0** %"#new_dict
CHECK: call i32 @"@c__write_map_tuple"(i64 %{{[0-9]+}},
CHECK: yes_error
CHECK: call i32 @"@c__copy_map_entry"(
CHECK-NOT: @"@c__read_map_tuple"
CHECK: store i32 5, i32* %"@CURRENT_EXCEPTION_TYPE"
)"));
}

} // namespace

namespace {

TEST_F(CompiledContainers, GlobalsAreReadAndWrittenThrough) {
  EXPECT_EQ("11", Run({"global tuple G", "G := A", "B := G + 1"}));
  ZenGlobalVarMngr *globals = ZenGlobalVarMngr::Instance();
  ASSERT_NE(nullptr, globals);
  ZenVariableInst *g = globals->GetGlobalInst("G");
  ASSERT_NE(nullptr, g);
  ZenTuple value;
  ASSERT_TRUE(g->GetTuple(value));
  EXPECT_EQ("10", Text(&value)) << "the compiled store reached the global";
}

TEST_F(CodeGenTest, GlobalReadEmptiesTheLocalCopyBeforeRefreshing) {
  Lower(Procedure("p", {}, {"B"}, {"global tuple G", "B := G"}));
  ASSERT_EQ("", gen->VerifyFunctions());
  // A failed refresh must not leave the released tuple for the variable
  // manager to release again.
  EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(), R"(
CHECK: call i32 @"@c__get_global_var_by_name"(i8* inttoptr
CHECK: %temp_clear_tuple = load %0*, %0** %G
CHECK-NEXT: load i64, i64* %"!NAME_ZEPH_CONTEXT"
CHECK-NEXT: call i32 @"@c__tup_free"
CHECK-NEXT: store %0* null, %0** %G
CHECK: call i32 @"@c__get_global_ctrl_value"
CHECK: store i32 5, i32* %"@CURRENT_EXCEPTION_TYPE"
)"));
}

TEST_F(CompiledContainers, VectorAssignedFromItselfKeepsItsElements) {
  EXPECT_EQ("4 2", Run({"V := {1, 2}", "V := V.concat(V)", "B := [V.length(), V.at(3)]"}));
}

} // namespace
