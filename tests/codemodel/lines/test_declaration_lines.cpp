// Declaration lines: export_def, global and import.

#include "../procedures/variable_test_util.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/operations/ZenProcLineExportDefOp.h"
#include "codemodel/lines/operations/ZenProcLineGlobalOp.h"
#include "codemodel/lines/operations/ZenProcLineImportOp.h"
#include "codemodel/lines/operations/ZenProcLineOperation.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"
#include "operatordb/ZenInternalOps.h"
#include "utilities/text/ZenString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

using namespace var_test;

namespace {

template <class T> T *MakeDecl(int index, const char *name) {
  ZenProcLine *line = ZenProcLineOperation::Create(
      ZenOperationId(ZenOperationId::KindInternalOperation, index), name,
      nullptr);
  auto *typed = dynamic_cast<T *>(line);
  EXPECT_NE(typed, nullptr) << name;
  return typed;
}

ZenProcLineGlobalOp *MakeGlobal(const std::string &text) {
  auto *line = MakeDecl<ZenProcLineGlobalOp>(ZenInternalOp::Global, "global");
  line->SetParamText(2, 0, text, false, false, false);
  return line;
}

ZenProcLineImportOp *MakeImport(const std::string &text) {
  auto *line = MakeDecl<ZenProcLineImportOp>(ZenInternalOp::Import, "import");
  line->SetParamText(2, 0, text, false, false, false);
  return line;
}

std::vector<int64_t> ErrorCodes(const ZenProcLine &line) {
  std::vector<int64_t> codes;
  for (ZenParseTreeError *error : line.GetParam(2, 0)->GetErrors().errors)
    codes.push_back(error->code);
  return codes;
}

std::string Text(ZenProcLine &line) {
  std::string out;
  line.BuildText(out, false);
  return out;
}

ZenGlobalVarMngr &Globals() { return *ZenGlobalVarMngr::Instance(); }

} // namespace

// export_def --------------------------------------------------------------

TEST(ExportDefLine, PositionWordsAndMarkers) {
  std::unique_ptr<ZenProcLineExportDefOp> line(
      MakeDecl<ZenProcLineExportDefOp>(ZenInternalOp::ExportDef, "export_def"));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetLineKind(), 8);
  EXPECT_EQ(line->GetDisplayClass(), 3);
  EXPECT_TRUE(line->IsDeclaration());
  EXPECT_FALSE(line->IsExecutable());
  line->SetParamText(2, 1, "  int x;  ", false, false, false);
  struct Case {
    const char *typed;
    const char *stored;
    int position;
    const char *rendered;
  } cases[] = {
      {"#$", "'after_procedure'", 3, "#$   int x;  "},
      {"#^^", "'at_file_begin'", 0, "#^^   int x;  "},
      {"#", "'in_place'", 2, "#   int x;  "},
      {" 'in_place' ", " 'in_place' ", 2, "#   int x;  "},
      {"in_place", "in_place", 2, "#   int x;  "},
      {"'In_place'", "'In_place'", -1, "##   int x;  "},
      {"'", "'", -1, "##   int x;  "},
      {"##", "##", -1, "##   int x;  "},
      {"at_file_end", "at_file_end", 4, "#$$   int x;  "},
  };
  for (const Case &c : cases) {
    line->SetParamText(2, 0, c.typed, false, false, false);
    EXPECT_EQ(line->GetDeclarationText(), c.stored) << c.typed;
    EXPECT_EQ(line->GetPosition(), c.position) << c.typed;
    EXPECT_EQ(Text(*line), c.rendered) << c.typed;
  }
  EXPECT_EQ(line->GetExportText(), "  int x;  ");
  EXPECT_THROW(line->SetParamText(nullptr, "#", false, false, false),
               ZbException);
}

TEST(ExportDefLine, InactiveRendersWithPrefixAndCopiesUndeclared) {
  Proc proc("p");
  auto *line =
      MakeDecl<ZenProcLineExportDefOp>(ZenInternalOp::ExportDef, "export_def");
  line->SetParamText(2, 0, "#^", false, false, false);
  line->SetParamText(2, 1, "x", false, false, false);
  proc->GetBody()->InsertLine(line, 0);
  line->SetActive(false, false);
  EXPECT_EQ(Text(*line), "* #^ x");
  std::unique_ptr<ZenProcLine> copy(line->Clone());
  EXPECT_FALSE(static_cast<ZenProcLineDeclareOp *>(copy.get())->IsDeclared());
  EXPECT_EQ(static_cast<ZenProcLineExportDefOp *>(copy.get())->GetPosition(), 1);
}

// global ------------------------------------------------------------------

TEST(GlobalLine, ReadsTheDeclaration) {
  struct Case {
    const char *text;
    bool def;
    int kind;
    int dimension;
    const char *typeText;
    const char *name;
    std::vector<int32_t> range;
    std::vector<int64_t> errors;
    uint32_t flags;
  } cases[] = {
      {"def tuple MyVar", true, 1, 0, "tuple", "MyVar", {10, 10, -1, -1}, {}, 0},
      {"object vector(2) Regions // shared", false, 4, 2, "object dim 2",
       "Regions", {17, 17, 24, 24}, {}, 0},
      {"object vector(0) Regions", false, 4, 0, "object", "", {-1, -1, -1, -1},
       {21064}, 0x1100},
      {"integer Counter", false, 0, -1, "", "", {-1, -1, -1, -1}, {21064}, 0x1100},
      {"tuple A B", false, 1, 0, "tuple", "A", {6, 6, 7, 7}, {21207}, 0x100},
      {"   ", false, 0, -1, "", "", {-1, -1, -1, -1}, {21070}, 0x1100},
      {"tuple 1abc", false, 1, 0, "tuple", "1abc", {6, 6, -1, -1}, {}, 0x8000},
  };
  for (const Case &c : cases) {
    std::unique_ptr<ZenProcLineGlobalOp> line(MakeGlobal(c.text));
    EXPECT_EQ(line->IsDef(), c.def) << c.text;
    EXPECT_EQ(line->GetDeclaredType().kind, c.kind) << c.text;
    EXPECT_EQ(line->GetDeclaredType().dimension, c.dimension) << c.text;
    EXPECT_EQ(line->GetTypeText(), c.typeText) << c.text;
    EXPECT_EQ(line->GetDeclaredName(), c.name) << c.text;
    EXPECT_EQ(std::vector<int32_t>(line->GetNameRange(), line->GetNameRange() + 4),
              c.range)
        << c.text;
    EXPECT_EQ(ErrorCodes(*line), c.errors) << c.text;
    EXPECT_EQ(line->GetFlags() & 0xF7C0, c.flags) << c.text;
    EXPECT_EQ(Text(*line), "global " + TrimString(c.text)) << c.text;
  }
}

TEST(GlobalLine, TakesAndWithdrawsEffect) {
  ASSERT_EQ(Globals().GetGlobalCount(), 0u);
  Proc proc("p");
  ZenProcLineGlobalOp *line = MakeGlobal("tuple Counter");
  // Outside a body the declaration cannot take effect.
  EXPECT_FALSE(line->IsDeclared());
  EXPECT_EQ(line->GetLocalVariable(), nullptr);

  proc->GetBody()->InsertLine(line, 0);
  ASSERT_TRUE(line->IsDeclared());
  EXPECT_TRUE(line->IsRegistered());
  ZenVariable *counter = line->GetLocalVariable();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->GetGlobal(), Globals().FindGlobal("Counter"));
  EXPECT_TRUE(line->UsesVarAsControl(counter));
  EXPECT_FALSE(line->UsesVarAsIconic(counter));

  line->SetActive(false, false);
  EXPECT_FALSE(line->IsDeclared());
  EXPECT_EQ(Globals().FindGlobal("Counter"), nullptr);
  EXPECT_EQ(line->GetLocalVariable(), nullptr);
  line->SetActive(true, false);
  EXPECT_TRUE(line->IsRegistered());
  ASSERT_NE(Globals().FindGlobal("Counter"), nullptr);

  // Re-texting moves the registration to the new name.
  line->SetParamText(2, 0, "object Region", false, false, false);
  EXPECT_EQ(Globals().FindGlobal("Counter"), nullptr);
  ZenVariable *counterAfter = proc->FindVariable("Counter");
  if (counterAfter) {
    EXPECT_EQ(counterAfter->GetGlobal(), nullptr);
  }
  ZenVariable *global = Globals().FindGlobal("Region");
  ASSERT_NE(global, nullptr);
  ASSERT_NE(line->GetLocalVariable(), nullptr);
  EXPECT_EQ(line->GetLocalVariable()->GetName(), "Region");
  EXPECT_EQ(line->GetLocalVariable()->GetGlobal(), global);
  EXPECT_TRUE(line->UsesVarAsIconic(line->GetLocalVariable()));

  // A broken text withdraws the declaration and registers nothing.
  line->SetParamText(2, 0, "tuple A B", false, false, false);
  EXPECT_EQ(Globals().GetGlobalCount(), 0u);
  EXPECT_FALSE(line->IsDeclared());

  line->SetParamText(2, 0, "tuple Counter", false, false, false);
  EXPECT_TRUE(line->IsRegistered());
  EXPECT_EQ(line->GetFlags() & 0xF7C0, 0u);
  ASSERT_TRUE(proc->GetBody()->RemoveLine(line));
  EXPECT_FALSE(line->IsDeclared());
  EXPECT_EQ(Globals().GetGlobalCount(), 0u);
  delete line;
}

TEST(GlobalLine, DestroyedLineWithdraws) {
  {
    Proc proc("p");
    proc->GetBody()->InsertLine(MakeGlobal("tuple Shared"), 0);
    EXPECT_NE(Globals().FindGlobal("Shared"), nullptr);
  }
  EXPECT_EQ(Globals().GetGlobalCount(), 0u);
}

TEST(GlobalLine, TypeConflictIsFlagged) {
  Proc a("a"), b("b");
  auto *tuple = MakeGlobal("tuple X");
  auto *object = MakeGlobal("object X");
  a->GetBody()->InsertLine(tuple, 0);
  b->GetBody()->InsertLine(object, 0);
  EXPECT_EQ(object->GetGlobalError(), ZenProcLineGlobalOp::TypeConflict);
  EXPECT_FALSE(object->HasNoFlag(ZenProcLine::InvalidGlobalDefinition));
  EXPECT_FALSE(tuple->HasNoFlag(ZenProcLine::InvalidGlobalDefinition));

  object->SetParamText(2, 0, "tuple X", false, false, false);
  EXPECT_EQ(object->GetGlobalError(), 0);
  EXPECT_TRUE(object->HasNoFlag(ZenProcLine::InvalidGlobalDefinition));
  EXPECT_TRUE(tuple->HasNoFlag(ZenProcLine::InvalidGlobalDefinition));
}

// import ------------------------------------------------------------------

TEST(ImportLine, ReadsThePath) {
  struct Case {
    const char *text;
    const char *path;
    std::vector<int64_t> errors;
  } cases[] = {
      {"  ", "", {21070}},
      {"\"my procs/lib\"", "my procs/lib", {}},
      {"'my procs", "", {21139}},
      {"lib // the library", "lib", {}},
      {"lib one two", "lib", {21064, 21064}},
      {"a\\b\\.\\c", "a/b/c", {}},
      {"/opt/procs", "/opt/procs", {}},
      {"100%%", "100%", {}},
      {"%ZEPH_SURELY_UNDEFINED_VAR%/x", "%ZEPH_SURELY_UNDEFINED_VAR%/x", {}},
  };
  for (const Case &c : cases) {
    std::unique_ptr<ZenProcLineImportOp> line(MakeImport(c.text));
    EXPECT_EQ(line->GetPath(), c.path) << c.text;
    EXPECT_EQ(ErrorCodes(*line), c.errors) << c.text;
    EXPECT_EQ(line->HasNoFlag(ZenProcLine::ParamSyntaxError), c.errors.empty())
        << c.text;
    EXPECT_EQ(Text(*line), "import " + TrimString(c.text)) << c.text;
  }
}

TEST(ImportLine, ExpandsEnvironmentVariables) {
  ASSERT_EQ(setenv("ZEPH_DECL_TEST_DIR", "/data/procs", 1), 0);
  EXPECT_EQ(ZenProcLineImportOp::ExpandEnvironmentVariables(
                "%ZEPH_DECL_TEST_DIR%/lib"),
            "/data/procs/lib");
  EXPECT_EQ(ZenProcLineImportOp::ExpandEnvironmentVariables("a%b"), "a%b");
  std::unique_ptr<ZenProcLineImportOp> line(MakeImport("%ZEPH_DECL_TEST_DIR%"));
  EXPECT_EQ(line->GetPath(), "/data/procs");
  unsetenv("ZEPH_DECL_TEST_DIR");
}

TEST(ImportLine, ResolvesAgainstTheOrigin) {
  std::unique_ptr<ZenProcLineImportOp> line(MakeImport("x"));
  struct Case {
    const char *path;
    const char *origin;
    const char *resolved;
  } cases[] = {
      {"../lib", "C:/work/prog.zeph", "C:/lib"},
      {"procs", "C:/work/prog.zeph", "C:/work/procs"},
      {"../../lib", "C:/work/prog.zeph", "/lib"},
      {"lib", "//server/share/prog.zeph", "//server/share/lib"},
      {"lib", "/home/u/prog.zeph", "/home/u/lib"},
      {"./a/../b", "/home/u/prog.zeph", "/home/u/a/../b"},
      {"../lib", "/home/u/prog.zeph", "/home/lib"},
      {"/abs/lib", "/home/u/prog.zeph", "/abs/lib"},
      {"//srv/lib", "", "//srv/lib"},
      {"D:/lib", "", "D:/lib"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(line->ResolvePath(c.path, c.origin), c.resolved)
        << c.path << " from " << c.origin;
  EXPECT_TRUE(line->HasNoFlag(ZenProcLine::ImportPathUnresolved));

  EXPECT_EQ(line->ResolvePath("../../../lib", "C:/work/prog.zeph"), "");
  EXPECT_FALSE(line->HasNoFlag(ZenProcLine::ImportPathUnresolved));
  EXPECT_EQ(line->ResolvePath("lib", "/home/u/prog.zeph"), "/home/u/lib");
  EXPECT_TRUE(line->HasNoFlag(ZenProcLine::ImportPathUnresolved));
  EXPECT_EQ(line->ResolvePath("lib", ""), "");
  EXPECT_FALSE(line->HasNoFlag(ZenProcLine::ImportPathUnresolved));
}

TEST(ImportLine, HoldsASourceWhileInEffect) {
  ZenExternProcMngr::CreateInstance();
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  const size_t sourcesBefore = manager->GetSourceDataCount();
  ZenProgram program;
  program.SetFileName("/work/demo/prog.zeph", false);
  ZenProcedure *main = program.GetMainProcedure();
  ASSERT_EQ(main->GetFilePath(), "/work/demo/prog.zeph");

  ZenProcLineImportOp *line = MakeImport("lib");
  main->GetBody()->InsertLine(line, 0);
  EXPECT_TRUE(line->IsDeclared());
  EXPECT_EQ(line->GetResolvedPath(), "/work/demo/lib");
  ASSERT_NE(line->GetSource(), nullptr);
  EXPECT_EQ(line->GetSource()->path, "/work/demo/lib/");
  EXPECT_EQ(line->GetSourceState(), ZenProcSourceData::KindImport);
  EXPECT_EQ(manager->GetSourceDataCount(), sourcesBefore + 1);

  // Each import line holds a record of its own, also for the same path.
  ZenProcLineImportOp *twin = MakeImport("./lib");
  main->GetBody()->InsertLine(twin, 1);
  ASSERT_NE(twin->GetSource(), nullptr);
  EXPECT_NE(twin->GetSource(), line->GetSource());
  EXPECT_EQ(twin->GetSource()->path, line->GetSource()->path);
  EXPECT_EQ(manager->GetSourceDataCount(), sourcesBefore + 2);

  line->SetActive(false, false);
  EXPECT_FALSE(line->IsDeclared());
  EXPECT_EQ(line->GetSource(), nullptr);
  EXPECT_EQ(line->GetResolvedPath(), "");
  EXPECT_EQ(line->GetSourceState(), -1);
  EXPECT_EQ(manager->GetSourceDataCount(), sourcesBefore + 1);

  line->SetActive(true, false);
  ASSERT_NE(line->GetSource(), nullptr);
  EXPECT_NE(line->GetSource(), twin->GetSource());
  EXPECT_EQ(manager->GetSourceDataCount(), sourcesBefore + 2);
  line->SetParamText(2, 0, "%ZEPH_SURELY_UNDEFINED_VAR%", false, false, false);
  // Changing the text of an attached line goes through InheritSettings.
  std::unique_ptr<ZenProcLineImportOp> replacement(MakeImport("/opt/other"));
  line->InheritSettings(replacement.get());
  EXPECT_EQ(line->GetResolvedPath(), "/opt/other");
  ASSERT_NE(line->GetSource(), nullptr);
  EXPECT_EQ(line->GetSource()->path, "/opt/other/");
  EXPECT_EQ(manager->GetSourceDataCount(), sourcesBefore + 2);

  ASSERT_TRUE(main->GetBody()->RemoveLine(line));
  delete line;
  EXPECT_EQ(manager->GetSourceDataCount(), sourcesBefore + 1);
  main->GetBody()->RemoveLine(twin);
  delete twin;
  EXPECT_EQ(manager->GetSourceDataCount(), sourcesBefore);
}

TEST(ImportLine, ProgramResolvesAgainAfterItsFileMoved) {
  ZenExternProcMngr::CreateInstance();
  ZenProgram program;
  program.SetFileName("/work/demo/prog.zeph", false);
  ZenProcedure *main = program.GetMainProcedure();
  ZenProcLineImportOp *line = MakeImport("lib");
  main->GetBody()->InsertLine(line, 0);
  ASSERT_EQ(line->GetResolvedPath(), "/work/demo/lib");

  program.SetFileName("/srv/other/prog.zeph", false);
  program.ResolveImports();
  EXPECT_EQ(line->GetResolvedPath(), "/srv/other/lib");
  ASSERT_NE(line->GetSource(), nullptr);
  EXPECT_EQ(line->GetSource()->path, "/srv/other/lib/");
}

TEST(ImportLine, RelativePathWithoutProgramFileIsFlagged) {
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
  ZenProcLineImportOp *line = MakeImport("lib");
  main->GetBody()->InsertLine(line, 0);
  EXPECT_EQ(line->GetSource(), nullptr);
  EXPECT_FALSE(line->HasNoFlag(ZenProcLine::ImportPathUnresolved));
  EXPECT_EQ(ErrorCodes(*line), std::vector<int64_t>{21064});
}
