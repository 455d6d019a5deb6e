// A program calls a procedure that it reaches only through an import line:
// the procedure is written to its own file first, found in the imported
// directory, read on demand and run.

#include "../../execution/exec_inst_fixture.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenVarType.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class ImportRun : public exec_test::ExecInstTest {
protected:
  void SetUp() override {
    ExecInstTest::SetUp();
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    char pattern[] = "/tmp/zeph-import-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    std::filesystem::create_directory(dir + "/lib");
  }
  void TearDown() override {
    ExecInstTest::TearDown();
    if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
      manager->ReleaseAll();
    delete ZenExternProcMngr::DetachInstance();
    std::filesystem::remove_all(dir);
  }

  /// Writes lib/add_one.zphp: Y := X + 1.
  void WriteAddOne() {
    std::unique_ptr<ZenProcedure> proc(
        new ZenProcedure(dir + "/lib/add_one.zphp", "", true));
    proc->GetInterface()->SetParam(
        2, 0, new ZenParamDescr(2, "X", ZenVarType(1, 0), "", ""));
    proc->GetInterface()->SetParam(
        3, 0, new ZenParamDescr(3, "Y", ZenVarType(1, 0), "", ""));
    ASSERT_NE(proc->AddLineFromText("Y := X + 1", 0), nullptr);
    ZenExternProcSaver saver(proc.get(), true, false);
    ASSERT_EQ(saver.Write(), 0);
  }

  std::string dir;
};

TEST_F(ImportRun, ImportedProcedureIsReadAndRun) {
  WriteAddOne();
  ASSERT_NE(mainProc->AddLineFromText("import '" + dir + "/lib'", 0), nullptr);
  ZenProcLine *call = mainProc->AddLineFromText("add_one (41, R)", 0);
  ASSERT_NE(call, nullptr);
  mainProc->GetBody()->LinkControlFlow(false, true);
  ASSERT_TRUE(call->IsValid()) << call->GetErrorText();
  ASSERT_NE(call->GetCalledProcedure(), nullptr);
  EXPECT_EQ(call->GetCalledProcedure()->GetFilePath(),
            dir + "/lib/add_one.zphp");

  Start();
  RunAndWait(8);
  EXPECT_EQ(inst->GetStopMode(), 9);
  for (const ZenException &error : log->exceptions)
    ADD_FAILURE() << error.GetCode() << ": " << error.GetText();
  ZenTuple result;
  ZenVariableInst *var = mainProc->FindVariableInst("R", 0);
  ASSERT_NE(var, nullptr);
  var->GetTuple(result);
  ASSERT_EQ(result.Length(), 1);
  EXPECT_EQ(result[0].GetL(), 42);
}

TEST_F(ImportRun, WithoutTheImportTheCallStaysUnresolved) {
  WriteAddOne();
  ZenProcLine *call = mainProc->AddLineFromText("add_one (41, R)", 0);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->GetCalledProcedure(), nullptr);
}

} // namespace
