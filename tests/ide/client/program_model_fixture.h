// A program written as line texts, with the engine parts that editing
// needs: the program-edit mutex (held by this thread, as by the GUI
// thread), a fresh external procedure manager and an undo stack.
#ifndef ZEPH_TESTS_IDE_CLIENT_PROGRAM_MODEL_FIXTURE_H
#define ZEPH_TESTS_IDE_CLIENT_PROGRAM_MODEL_FIXTURE_H

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace client_test {

using Texts = std::vector<std::string>;

class ProgramModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ownMutex = ZenExecInstEditMutex::Instance() == nullptr;
    ZenExecInstEditMutex::CreateInstance();
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    program = std::make_unique<ZenProgram>();
    mainProc = program->GetMainProcedure();
    stack = std::make_unique<QUndoStack>();
  }
  void TearDown() override {
    stack.reset();
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
    if (ownMutex)
      delete ZenExecInstEditMutex::Instance();
  }

public:
  /// Appends one line per text and links the blocks, as a file reader does.
  static void Write(ZenProcedure *proc, const Texts &texts) {
    for (const std::string &text : texts)
      ASSERT_NE(proc->AddLineFromText(text, 0), nullptr) << text;
    proc->GetBody()->LinkControlFlow(false, true);
  }
  void Write(const Texts &texts) { Write(mainProc, texts); }

  static Texts TextsOf(ZenProcedure *proc) {
    Texts out;
    for (uint64_t i = 0; i < proc->GetLineCount(); ++i)
      out.push_back(proc->GetLine(i)->GetText());
    return out;
  }
  Texts TextsOf() const { return TextsOf(mainProc); }
  ZenProcLine *Line(uint64_t index) const { return mainProc->GetLine(index); }

  /// A detached line parsed from `text` for position `index` of `proc`.
  static ZenProcLine *Parse(ZenProcedure *proc, const std::string &text, int index) {
    return ZenProcLine::CreateFromText(text, proc, index, false);
  }

  bool ownMutex = false;
  std::unique_ptr<ZenProgram> program;
  ZenProcedure *mainProc = nullptr;
  std::unique_ptr<QUndoStack> stack;
};

} // namespace client_test

#endif
