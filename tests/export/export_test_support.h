// Programs for the export tests, written as line texts: each has a main
// procedure and local procedures with parameters of every kind. The same
// table feeds the golden-file tests and the compile-and-run tests.
#ifndef ZEPH_TESTS_EXPORT_EXPORT_TEST_SUPPORT_H
#define ZEPH_TESTS_EXPORT_EXPORT_TEST_SUPPORT_H

#include "../execution/program_text_fixture.h"
#include "../temp_dir_support.h"

#include "codemodel/procedures/ZenProcInterface.h"
#include "infra/ZbException.h"
#include "operatordb/ZenGenExecuteDescr.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenParamDescr.h"
#include "presentation/export/ExportConvert.h"
#include "utilities/ZbEnvironment.h"
#include "utilities/values/ZenVarType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace export_test {

/// Options of an export that carries the bodies of local and external
/// procedures, as the command line asks by default.
inline ZuiExportOptions BodiesExported() {
  ZuiExportOptions options;
  options.localProcBodies = true;
  options.externalProcBodies = true;
  options.useTemplate = true;
  return options;
}

struct ProcedureText {
  std::string name;
  /// Parameter names by group: input iconic, output iconic, input
  /// control, output control; "Name/d" is a vector of dimension d.
  std::vector<std::string> params[4];
  std::vector<std::string> lines;
};

struct ProgramText {
  std::string name;
  std::vector<std::string> main;
  std::vector<ProcedureText> procedures;
};

/// Every program ends by writing its results into "result.tup" in the
/// working directory (with write_tuple, or as text with fwrite_string).
inline const std::vector<ProgramText> &Programs() {
  static const std::vector<ProgramText> programs = {
      {"arithmetic",
       {"* Expressions of every operator kind", "#^^ #define EXPORT_MARK 1", "#^ /* before the procedure */",
        "# (void)0;", "#$ /* after the procedure */", "#$$ /* end of the file */", "A := 7", "B := 2.5", "S := 'n='",
        "R := [A + 3 * (A - 1), A / 2, A % 4, -A, B * 2, A > 3, A == 7 and B < 1]",
        "R := [R, S + A, sqrt(16.0), abs(-3), max([1, 9, 4]), |R|, R[0]]",
        "T := ['x', 1, 2.0]", "R := [R, T]", "write_tuple (R, 'result.tup')"},
       {}},
      {"control",
       {"S := 0", "for I := 1 to 10 by 1", "if (I == 3)", "continue", "elseif (I == 8)", "break",
        "else", "S := S + I", "endif", "endfor", "W := 0", "while (W < 5)", "W := W + 2",
        "endwhile", "N := 0", "C := 0", "repeat", "N := N + 1", "if (N == 2)", "continue", "endif",
        "C := C + 10", "until (N >= 4)", "K := []", "for J := 10 to 1 by -3", "switch (J % 3)",
        "case 1:", "K := [K, J]", "break", "case 2:", "K := [K, -J]", "default:", "K := [K, 0]",
        "endswitch", "endfor", "write_tuple ([S, W, N, C, I, K], 'result.tup')"},
       {}},
      {"procedures",
       {"gen_rectangle1 (Rect, 10, 20, 29, 59)", "measure (Rect, Copy, 100, Area, Scaled)",
        "V := 5", "bump (V, V)", "twice (V, W)", "Out := 0", "twice (W, Out)",
        "write_tuple ([Area, Scaled, V, W, Out], 'result.tup')"},
       {{"measure",
         {{"Region"}, {"Copy"}, {"Factor"}, {"Area", "Scaled"}},
         {"* Input, output, iconic and control parameters",
          "area_center (Region, Area, Row, Column)", "Scaled := Area * Factor",
          "copy_obj (Region, Copy, 1, -1)", "return ()"}},
        {"bump", {{}, {}, {"In"}, {"Out"}}, {"In := In + 1", "Out := In * 10"}},
        {"twice", {{}, {}, {"X"}, {"Y"}}, {"Y := X * 2"}}}},
      {"errors",
       {"R := []", "try", "gen_rectangle1 (Rect, 10, 10, 5, 5)",
        "threshold (Rect, Bad, 'x', 10)", "R := [R, 'not reached']", "catch (E)",
        "R := [R, E[0] > 0]", "endtry", "try", "throw ([42, 'own'])", "catch (T)",
        "R := [R, T]", "endtry", "fail_inside (Code)", "R := [R, Code]",
        "write_tuple (R, 'result.tup')"},
       {{"fail_inside",
         {{}, {}, {}, {"Code"}},
         {"try", "raise_it ()", "Code := 0", "catch (Exc)", "Code := Exc", "endtry"}},
        {"raise_it", {{}, {}, {}, {}}, {"throw (7)"}}}},
      {"regions",
       {"read_image (Image, 'ramp_disk')", "threshold (Image, Bright, 128, 255)",
        "connection (Bright, Parts)", "area_center (Parts, Area, Row, Column)",
        "count_obj (Parts, Number)", "smallest_rectangle1 (Bright, R1, C1, R2, C2)",
        "write_tuple ([Number, Area, Row, Column, R1, C1, R2, C2], 'result.tup')"},
       {}},
      {"globals",
       {"global def tuple Counter", "global def object Shape", "Counter := 1",
        "gen_rectangle1 (Shape, 0, 0, 3, 3)", "add_to_counter (5)", "add_to_counter (7)",
        "grow_shape ()", "area_center (Shape, Area, Row, Col)",
        "write_tuple ([Counter, Area, Row, Col], 'result.tup')"},
       {{"add_to_counter",
         {{}, {}, {"Amount"}, {}},
         {"global tuple Counter", "global object Shape", "area_center (Shape, A, R, C)",
          "Counter := Counter + Amount + A"}},
        {"grow_shape", {{}, {}, {}, {}}, {"global object Shape", "dilation_rectangle1 (Shape, Shape, 3, 3)"}}}},
      {"parallel",
       {"par_start <T1> : twice (21, Y)", "par_start <T2> : gen_rectangle1 (Rect, 1, 2, 10, 20)",
        "par_start <T3> : twice (5, Z)", "par_join ([T1, T2, T3])", "area_center (Rect, Area, Row, Col)",
        "par_start <T4> : twice (Y, Y)", "par_join (T4)",
        "write_tuple ([Y, Z, Area, Row, Col], 'result.tup')"},
       {{"twice", {{}, {}, {"X"}, {"Y"}}, {"Y := X * 2"}}}},
      {"vectors",
       {"V := {1, 2}", "V.at(2) := 7", "W := V.at(1)", "N := V.length()", "M := {{1}, {2, 3}}",
        "X := M.at(1).at(1)", "L := M.at(1).length()", "V.insert(0, 5)", "V.remove(1)",
        "V2 := V.concat({9})", "gen_rectangle1 (R1, 0, 0, 9, 9)", "gen_rectangle1 (R2, 0, 0, 4, 4)",
        "O := {R1, R2}", "area_center (O.at(1), A, Row, Col)", "Q := O.at(0)", "area_center (Q, A0, R0, C0)",
        "sum_vector (V2, S)", "extend (M, M2)", "K := M2.length()", "K0 := M.at(0).length()",
        "K1 := M2.at(0).length()", "V.clear()", "Z := V.length()",
        "write_tuple ([W, N, X, L, V2.at(0), V2.at(3), A, A0, S, K, K0, K1, Z, M2.at(2).at(1)], 'result.tup')"},
       {{"sum_vector",
         {{}, {}, {"Vec/1"}, {"S"}},
         {"S := 0", "for I := 0 to Vec.length() - 1 by 1", "S := S + Vec.at(I)", "endfor"}},
        {"extend",
         {{}, {}, {"In/2"}, {"Out/2"}},
         {"In.at(0).insert(0, 8)", "Out := In", "Out.at(2) := {4, 5, 6}"}}}},
      {"dicts",
       {"D := dict{a: 1, b: 'two'}", "K := 'c'", "D.[K] := [3, 4]", "D.a := D.a + 10", "E := dict{}",
        "E.x := |D.[K]|", "fill_dict (E)", "write_tuple ([D.a, D.b, D.c, E.x, E.y], 'result.tup')"},
       {{"fill_dict", {{}, {}, {"Dict"}, {}}, {"Dict.y := 'set inside'"}}}},
      {"text_output",
       {"open_file ('result.tup', 'output', File)", "fwrite_string (File, ['a=', 1, ' b=', 2.5, '\\n'])",
        "for I := 1 to 3 by 1", "fwrite_string (File, [I * I, ' '])", "endfor", "close_file (File)"},
       {}},
      {"dict_entries",
       {"* Objects in dictionaries, outputs into entries, comparisons of entries",
        "gen_rectangle1 (R, 0, 0, 9, 19)", "D := dict{box: R, n: 3}", "area_center (D.box, A, Row, Col)",
        "D.copy := D.box", "area_center (D.copy, A2, Row2, Col2)", "E := dict{k: 3}", "Same := D.n == E.k",
        "Diff := D.n != 4", "area_center (R, D.area, D.row, D.col)", "D.t := [1, 2, 3]", "D.t[1] := 9",
        "M := max([D.n, |dict{a: 1, b: 2}.a|])", "Big := Z_INT_MAX > 0", "W := 0", "if (D.n == 3)", "W := 1",
        "endif", "shift_entry (D)", "D.sub := dict{k: 5}", "D.sub.k := D.sub.k + 1",
        "write_tuple ([A, Row, Col, A2, Row2, Same, Diff, D.area, D.row, D.col, D.t, M, Big, W, D.n, D.sub.k], 'result.tup')"},
       {{"shift_entry", {{}, {}, {"Dict"}, {}}, {"Dict.n := Dict.n + 100"}}}},
      {"global_vectors",
       {"global def tuple vector(1) GV", "global def object vector(1) GO", "GV := {1, 2}", "GV.at(2) := 9",
        "push (5)", "GV.insert(0, 7)", "gen_rectangle1 (R, 0, 0, 4, 4)", "GO.at(0) := R", "fill_objects ()",
        "area_center (GO.at(1), A, Row, Col)", "sum_global (S)", "copy_vector (GV, Copy)", "GV.remove(1)",
        "GV := GV.concat({100})", "reverse_into (Copy, GV)", "N := GV.length()",
        "write_tuple ([N, GV.at(0), GV.at(N - 1), S, A, Row, Copy.length(), GO.length()], 'result.tup')"},
       {{"push", {{}, {}, {"In"}, {}}, {"global tuple vector(1) GV", "GV.at(GV.length()) := In"}},
        {"fill_objects", {{}, {}, {}, {}}, {"global object vector(1) GO", "gen_circle (C, 10, 10, 3)", "GO.at(1) := C"}},
        {"sum_global",
         {{}, {}, {}, {"Sum"}},
         {"global tuple vector(1) GV", "Sum := 0", "for I := 0 to GV.length() - 1 by 1", "Sum := Sum + GV.at(I)",
          "endfor"}},
        {"copy_vector", {{}, {}, {"In/1"}, {"Out/1"}}, {"Out := In"}},
        {"reverse_into",
         {{}, {}, {"In/1"}, {"Out/1"}},
         {"Out := {}", "for I := In.length() - 1 to 0 by -1", "Out.at(Out.length()) := In.at(I)", "endfor"}}}},
      {"error_codes",
       {"dev_set_check ('~give_error')", "dev_error_var (Err, 1)", "gen_rectangle1 (R, 0, 0, 5, 5)", "C1 := Err",
        "threshold (R, Bad, 'x', 10)", "C2 := Err", "dev_error_var (Err, 0)", "threshold (R, Bad2, 'y', 10)",
        "dev_set_check ('give_error')", "area_center (R, A, Row, Col)", "write_tuple ([C1, C2, A], 'result.tup')"},
       {}},
      {"cleared_objects",
       {"global def object G", "gen_rectangle1 (R, 0, 0, 3, 3)", "dev_clear_obj (R)", "count_obj (R, N1)",
        "gen_circle (G, 5, 5, 2)", "dev_clear_obj (G)", "count_obj (G, N2)", "gen_circle (R, 5, 5, 2)",
        "area_center (R, A, Row, Col)", "write_tuple ([N1, N2, A], 'result.tup')"},
       {}},
  };
  return programs;
}

/// Loads program texts into a fixture's program and runs it.
class ExportProgramTest : public exec_test::ProgramTextTest {
protected:
  void Load(const ProgramText &text) {
    std::vector<std::pair<ZenProcedure *, const ProcedureText *>> made;
    for (const ProcedureText &procedure : text.procedures) {
      ZenProcedure *proc = program->AddProcedure(procedure.name);
      for (int g = 0; g < 4; ++g)
        for (size_t i = 0; i < procedure.params[g].size(); ++i) {
          // "Name/d" is a vector parameter of dimension d.
          std::string name = procedure.params[g][i];
          int dimension = 0;
          size_t slash = name.find('/');
          if (slash != std::string::npos) {
            dimension = std::stoi(name.substr(slash + 1));
            name = name.substr(0, slash);
          }
          proc->GetInterface()->SetParam(
              g, i,
              new ZenParamDescr(g, name,
                                ZenVarType(g < 2 ? ZenVarType::KindIconic : ZenVarType::KindControl, dimension),
                                "", ""));
        }
      made.push_back({proc, &procedure});
    }
    // Bodies after all signatures, so calls between procedures resolve.
    for (auto &entry : made)
      Write(entry.first, entry.second->lines);
    Write(text.main);
    // As after loading or editing: the variables get their types.
    for (auto &entry : made)
      entry.first->RevalidateVariables(true, 0);
    mainProc->RevalidateVariables(true, 0);
  }

  /// Exports the loaded program into `file` (language from its extension).
  void Export(const std::string &file, int language) {
    ZuiExportOptions options = export_test::BodiesExported();
    options.exportFileName = file;
    options.exportLanguage = language;
    try {
      ExportProgram(program.get(), options);
    } catch (const ZbException &e) {
      ADD_FAILURE() << "export failed: " << e.GetCode() << " " << e.GetMessage();
    }
  }

  /// Runs the loaded program to its end in `directory`.
  void RunIn(const std::string &directory) {
    char *old = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(directory.c_str()), 0);
    // Relative file names of operators resolve against the library's own
    // current directory.
    SetLibraryCurrentDir(directory.c_str());
    Start();
    RunAndWait(8);
    EXPECT_EQ(inst->GetStopMode(), 9) << "the run did not reach the end";
    for (const ZenException &error : log->exceptions)
      ADD_FAILURE() << error.GetCode() << ": " << error.GetText();
    SetLibraryCurrentDir(old);
    ASSERT_EQ(chdir(old), 0);
    free(old);
  }
};

/// The environment's window operators, with the parameters the environment
/// registers them with (the environment itself is not part of these tests).
inline void RegisterWindowOperators() {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  using In = ZenCtrlInParamDef;
  using Out = ZenCtrlOutParamDef;
  const In openIn[] = {{"Row", "integer", "rectangle.origin.y", "0", nullptr},
                       {"Column", "integer", "rectangle.origin.x", "0", nullptr},
                       {"Width", "integer", "rectangle.extent.x", "512", nullptr},
                       {"Height", "integer", "rectangle.extent.y", "512", nullptr},
                       {"Background", "string", "string", "black", nullptr},
                       {}};
  const In windowIn[] = {{"WindowHandle", "handle", "window", nullptr, nullptr}, {}};
  const Out windowOut[] = {{"WindowHandle", "handle", "window"}, {}};
  const In colorIn[] = {{"ColorName", "string", "string", "white", nullptr}, {}};
  const In drawIn[] = {{"DrawMode", "string", "string", "fill", nullptr}, {}};
  const In toolIn[] = {{"Tool", "string", "string", nullptr, nullptr}, {}};
  const char *const objectIn[] = {"Object", nullptr};
  struct Row {
    const char *name;
    const char *const *iconicIn;
    const In *in;
    const Out *out;
  };
  const Row rows[] = {{"dev_open_window", nullptr, openIn, windowOut}, {"dev_close_window", nullptr, nullptr, nullptr},
                      {"dev_set_window", nullptr, windowIn, nullptr},  {"dev_get_window", nullptr, nullptr, windowOut},
                      {"dev_display", objectIn, nullptr, nullptr},     {"dev_set_color", nullptr, colorIn, nullptr},
                      {"dev_set_draw", nullptr, drawIn, nullptr},      {"dev_clear_window", nullptr, nullptr, nullptr},
                      {"dev_open_tool", nullptr, toolIn, nullptr}};
  for (const Row &row : rows)
    if (!db->FindOperation(row.name).IsValid())
      db->AddInternalOperator(new ZenGenFuncOperator(row.name, nullptr, row.iconicIn, nullptr, row.in, row.out));
}

} // namespace export_test

#endif
