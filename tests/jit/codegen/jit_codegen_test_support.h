// Helpers of the code-generator tests: procedures written as line texts,
// code generators over them, FileCheck over the printed module, and calls of
// the generated function through MCJIT.
#ifndef ZEPH_TESTS_JIT_CODEGEN_TEST_SUPPORT_H
#define ZEPH_TESTS_JIT_CODEGEN_TEST_SUPPORT_H

#include "../../temp_dir_support.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"
#include "jit/codegen/ZenJitCodeGen.h"
#include "jit/runtime/ZenJitEngineContext.h"
#include "jit/runtime/ZenJitRuntime.h"
#include "jit/runtime/ZenJitTuplePool.h"
#include "operatordb/ZenParamDescr.h"

#include <llvm/ExecutionEngine/ExecutionEngine.h>

#include <zarvik/zctuple.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace jittest {

/// FileCheck of `ir` against `patterns`; empty when every pattern matched,
/// else FileCheck's report.
inline std::string FileCheck(const std::string &ir, const std::string &patterns) {
  file_test::TempDir dir;
  file_test::WriteText(dir.File("module.ll"), ir);
  file_test::WriteText(dir.File("patterns.txt"), patterns);
  const std::string command = std::string(ZEPH_FILECHECK) + " " + dir.File("patterns.txt") +
                              " --input-file=" + dir.File("module.ll") + " 2>&1";
  std::string report;
  FILE *pipe = popen(command.c_str(), "r");
  if (!pipe)
    return "FileCheck could not be started";
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe))
    report += buffer;
  const int status = pclose(pipe);
  return status == 0 ? std::string() : (report.empty() ? "FileCheck failed" : report);
}

/// A program whose procedures are written as line texts.
class CodeGenTest : public ::testing::Test {
protected:
  void SetUp() override {
    ownMutex = ZenExecInstEditMutex::Instance() == nullptr;
    ZenExecInstEditMutex::CreateInstance();
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    program = std::make_unique<ZenProgram>();
  }
  void TearDown() override {
    gen.reset();
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
    if (ownMutex)
      delete ZenExecInstEditMutex::Instance();
  }

  /// A procedure with control inputs and outputs and the given lines.
  ZenProcedure *Procedure(const std::string &name, const std::vector<std::string> &ins,
                          const std::vector<std::string> &outs,
                          const std::vector<std::string> &lines) {
    ZenProcedure *proc = program->AddProcedure(name);
    for (size_t i = 0; i < ins.size(); ++i)
      proc->GetInterface()->SetParam(2, i, new ZenParamDescr(2, ins[i], ZenVarType(1, 0), "", ""));
    for (size_t i = 0; i < outs.size(); ++i)
      proc->GetInterface()->SetParam(3, i, new ZenParamDescr(3, outs[i], ZenVarType(1, 0), "", ""));
    for (const std::string &text : lines) {
      ZenProcLine *line = proc->AddLineFromText(text, 0);
      EXPECT_NE(nullptr, line) << text;
    }
    proc->GetBody()->LinkControlFlow(false, true);
    proc->RefreshAfterEdit(); // variable types, as after an edit
    for (uint64_t i = 0; i < proc->GetBody()->GetLineCount(); ++i) {
      ZenProcLine *line = proc->GetBody()->GetLine(i);
      EXPECT_TRUE(line->IsValid()) << line->GetText() << ": " << line->GetErrorText();
    }
    return proc;
  }

  /// Lowers the whole procedure; the generator stays for inspection.
  ZenJitCodeGen &Lower(ZenProcedure *proc, const std::string &name = "compiled") {
    gen = std::make_unique<ZenJitCodeGen>(proc, name);
    gen->LowerProcedureBody();
    return *gen;
  }

  /// The generated function, machine code made.
  template <typename Signature> Signature *Entry(const std::string &name = "compiled") {
    gen->GetEngine()->finalizeObject();
    return reinterpret_cast<Signature *>(gen->GetEngine()->getFunctionAddress(name));
  }

  bool ownMutex = false;
  std::unique_ptr<ZenProgram> program;
  std::unique_ptr<ZenJitCodeGen> gen;
};

/// A tuple as text: integers, reals with six decimals, quoted strings.
inline std::string Dump(const Zctuple *t) {
  if (!t)
    return "null";
  std::string out;
  for (Zlong i = 0; i < t->length; ++i) {
    Zcpar e = ZctGetCPar(t, i);
    out += i ? " " : "";
    if (e.type == Z_TYPE_INT)
      out += std::to_string(e.par.l);
    else if (e.type == Z_TYPE_REAL)
      out += std::to_string(e.par.d);
    else if (e.type == Z_TYPE_STRING)
      out += std::string("'") + e.par.s + "'";
    else
      out += "?";
  }
  return out;
}

// Runs the compiled procedure and returns what it hands out.
class CompiledRun : public CodeGenTest {
protected:
  using Entry2 = Zctuple *(int64_t, Zctuple *, Zctuple **);
  std::string Run(const std::vector<std::string> &lines, const ZCTUPLE &input,
                  std::string *exception = nullptr) {
    Lower(Procedure("p", {"A"}, {"B"}, lines));
    EXPECT_EQ("", gen->VerifyFunctions());
    Entry2 *entry = Entry<Entry2>();
    EXPECT_NE(nullptr, entry);
    ZenJitEngineContext ctx(nullptr);
    Zctuple *out = nullptr;
    Zctuple *ex = entry(reinterpret_cast<int64_t>(&ctx), const_cast<ZCTUPLE *>(&input), &out);
    if (exception)
      *exception = Dump(ex);
    EXPECT_TRUE(ctx.GetVarMngrs().empty()) << "the manager is popped on every way out";
    std::string result = Dump(out);
    ZenJitRtTupFree(&ctx, out);
    ZenJitRtTupFree(&ctx, ex);
    ctx.GetTuplePool()->DestroyAll();
    return result;
  }
};

} // namespace jittest

#endif
