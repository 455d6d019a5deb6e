#ifndef ZEPH_TESTS_CODEMODEL_DEV_LINES_TEST_SUPPORT_H
#define ZEPH_TESTS_CODEMODEL_DEV_LINES_TEST_SUPPORT_H

#include "operation_line_test_support.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenExceptionContext.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "infra/ZenException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace devlines_test {

/// Code and extended code of what `body` throws; {0, 0} when nothing.
inline std::pair<int, int> Codes(const std::function<void()> &body,
                                 std::string *message = nullptr) {
  try {
    body();
  } catch (const ZbException &error) {
    if (message)
      *message = error.GetMessage();
    return {error.GetCode(), error.GetExtCode()};
  }
  return {0, 0};
}

/// What the main instance publishes, from any thread.
class InstLog : public ZbSubscriber {
public:
  explicit InstLog(ZenExecInstMain &inst) {
    new ZbSubscriptionOC<InstLog, ZbObjChangeContext<ZenExecInst>>(
        &inst.GetChangePublisher(), this, &InstLog::OnChange);
    new ZbSubscriptionOC<InstLog, ZbChangeContext>(
        &inst.GetExceptionPublisher(), this, &InstLog::OnException);
  }
  ~InstLog() override { UnsubscribeAll(); }

  void OnChange(ZbObjChangeContext<ZenExecInst> *context) {
    std::lock_guard<std::mutex> guard(lock);
    codes.push_back(context->GetType());
    changed.notify_all();
  }
  void OnException(ZbChangeContext *context) {
    std::lock_guard<std::mutex> guard(lock);
    if (auto *report = dynamic_cast<ZenExceptionContext *>(context)) {
      uncaught.push_back(report->GetException().GetCode());
      report->SetAnswer(ZenExceptionContext::AskStop);
    }
  }
  size_t Count(int code) {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<size_t>(std::count(codes.begin(), codes.end(), code));
  }
  bool WaitFor(int code, size_t count) {
    std::unique_lock<std::mutex> guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(10), [&] {
      return static_cast<size_t>(std::count(codes.begin(), codes.end(),
                                            code)) >= count;
    });
  }

  std::mutex lock;
  std::condition_variable changed;
  std::vector<int> codes;
  std::vector<int> uncaught;
};

/// A program made from line texts and run by its main execution instance.
class RunningProgram : public ::testing::Test {
protected:
  void SetUp() override {
    ownMutex = ZenExecInstEditMutex::Instance() == nullptr;
    ZenExecInstEditMutex::CreateInstance();
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    program = std::make_unique<ZenProgram>();
    mainProc = program->GetMainProcedure();
  }
  void TearDown() override {
    log.reset();
    inst.reset();
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
    if (ownMutex)
      delete ZenExecInstEditMutex::Instance();
  }

  /// Appends a line made from `text`.
  ZenProcLine *Line(ZenProcedure *proc, const std::string &text) {
    ZenProcLine *line = proc->AddLineFromText(text, 0);
    EXPECT_NE(line, nullptr) << text;
    return line;
  }
  ZenProcLine *Line(const std::string &text) { return Line(mainProc, text); }

  /// The main instance, made once the lines are in place: blocks are
  /// linked and variables typed; with `allValid` every line must be valid.
  ZenExecInstMain &Inst(bool allValid = true) {
    if (!inst) {
      for (size_t i = 0; i < program->GetProcedureCount(); ++i) {
        ZenProcedure *proc = program->GetProcedureAt(i);
        proc->GetBody()->LinkControlFlow(false, false);
        proc->RevalidateVariables(false, 0);
        for (ZenProcLine *line = proc->GetLine(0); line && allValid;
             line = line->GetNext())
          EXPECT_EQ(line->GetFlags(), 0u)
              << line->GetText() << ": " << line->GetErrorText();
      }
      inst = program->GetExecInst(0);
      log = std::make_unique<InstLog>(*inst);
    }
    return *inst;
  }
  /// Runs the program until every thread has stopped.
  void Run() {
    ZenExecInstMain &main = Inst();
    size_t ends = log->Count(ZenExecInstMain::ChangeAllStopped);
    main.StartRun(ZenExecInst::RunContinuous, true);
    ASSERT_TRUE(log->WaitFor(ZenExecInstMain::ChangeAllStopped, ends + 1));
  }
  /// The text of a main-procedure variable's value ("<none>" without one).
  std::string Value(const std::string &name) {
    ZenProcCall *frame = Inst().GetCall(0);
    ZenVariableInst *var =
        frame ? mainProc->FindVariableInst(name, frame->GetCallIndex())
              : nullptr;
    if (!var)
      return "<none>";
    std::string text;
    var->GetValue().ToString(text, ZenValueTextFormat());
    return text;
  }

  bool ownMutex = false;
  std::unique_ptr<ZenProgram> program;
  ZenProcedure *mainProc = nullptr;
  std::shared_ptr<ZenExecInstMain> inst;
  std::unique_ptr<InstLog> log;
};

} // namespace devlines_test

#endif
