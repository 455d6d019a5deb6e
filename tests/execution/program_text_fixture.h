// Programs written as line texts for the main execution instance: a fresh
// external procedure manager, lines appended and linked as a file reader
// does, and procedures with control parameters.
#ifndef ZEPH_TESTS_EXECUTION_PROGRAM_TEXT_FIXTURE_H
#define ZEPH_TESTS_EXECUTION_PROGRAM_TEXT_FIXTURE_H

#include "exec_inst_fixture.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/values/ZenVarType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exec_test {

class ProgramTextTest : public ExecInstTest {
protected:
  void SetUp() override {
    ExecInstTest::SetUp();
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
  }
  void TearDown() override {
    ExecInstTest::TearDown();
    delete ZenExternProcMngr::DetachInstance();
  }

  /// Appends one line per text; every line must come out valid.
  void Write(ZenProcedure *proc, const std::vector<std::string> &texts) {
    std::vector<ZenProcLine *> lines;
    for (const std::string &text : texts) {
      lines.push_back(proc->AddLineFromText(text, 0));
      ASSERT_NE(lines.back(), nullptr) << text;
    }
    // As a file reader does: block statements are linked once all their
    // parts are in.
    proc->GetBody()->LinkControlFlow(false, true);
    for (ZenProcLine *line : lines)
      EXPECT_TRUE(line->IsValid())
          << "'" << line->GetText() << "': " << line->GetErrorText();
  }
  void Write(const std::vector<std::string> &texts) { Write(mainProc, texts); }

  /// A procedure with control inputs `ins` and control outputs `outs`.
  ZenProcedure *AddProcedure(const std::string &name,
                             const std::vector<std::string> &ins,
                             const std::vector<std::string> &outs) {
    ZenProcedure *proc = program->AddProcedure(name);
    for (size_t i = 0; i < ins.size(); ++i)
      proc->GetInterface()->SetParam(
          2, i, new ZenParamDescr(2, ins[i], ZenVarType(1, 0), "", ""));
    for (size_t i = 0; i < outs.size(); ++i)
      proc->GetInterface()->SetParam(
          3, i, new ZenParamDescr(3, outs[i], ZenVarType(1, 0), "", ""));
    return proc;
  }
};

} // namespace exec_test

#endif
