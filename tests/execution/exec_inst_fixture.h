#ifndef ZEPH_TESTS_EXECUTION_EXEC_INST_FIXTURE_H
#define ZEPH_TESTS_EXECUTION_EXEC_INST_FIXTURE_H

#include "exec_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExceptionContext.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace exec_test {

/// Collects what the main instance publishes, from any thread.
class ChangeLog : public ZbSubscriber {
public:
  explicit ChangeLog(ZenExecInstMain &inst) {
    new ZbSubscriptionOC<ChangeLog, ZbObjChangeContext<ZenExecInst>>(
        &inst.GetChangePublisher(), this, &ChangeLog::OnChange);
    new ZbSubscriptionOC<ChangeLog, ZbChangeContext>(
        &inst.GetExceptionPublisher(), this, &ChangeLog::OnException);
  }
  ~ChangeLog() override { UnsubscribeAll(); }

  void OnChange(ZbObjChangeContext<ZenExecInst> *context) {
    std::lock_guard<std::mutex> guard(lock);
    codes.push_back(context->GetType());
    changed.notify_all();
  }
  void OnException(ZbChangeContext *context) {
    auto *report = dynamic_cast<ZenExceptionContext *>(context);
    std::lock_guard<std::mutex> guard(lock);
    if (report) {
      exceptions.push_back(report->GetException());
      report->SetAnswer(answer);
    }
  }

  /// Waits until `code` was published `count` times in all.
  bool WaitFor(int code, size_t count = 1) {
    std::unique_lock<std::mutex> guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(10), [&] {
      return static_cast<size_t>(std::count(codes.begin(), codes.end(), code)) >=
             count;
    });
  }
  /// The codes among `wanted`, in publication order.
  std::vector<int> Only(std::initializer_list<int> wanted) {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<int> out;
    for (int code : codes)
      if (std::find(wanted.begin(), wanted.end(), code) != wanted.end())
        out.push_back(code);
    return out;
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock);
    codes.clear();
    exceptions.clear();
  }

  std::mutex lock;
  std::condition_variable changed;
  std::vector<int> codes;
  std::vector<ZenException> exceptions;
  int64_t answer = ZenExceptionContext::AskStop;
};

/// A program whose main procedure holds fixture lines, with its main
/// instance. Lines log their names when they execute.
class ExecInstTest : public ::testing::Test {
protected:
  void SetUp() override {
    ownMutex = ZenExecInstEditMutex::Instance() == nullptr;
    ZenExecInstEditMutex::CreateInstance();
    program = std::make_unique<ZenProgram>();
    mainProc = program->GetMainProcedure();
  }
  void TearDown() override {
    // The log goes last: a par_start thread ended late by a worker may
    // still publish until the main instance is gone.
    inst.reset();
    program.reset(); // no loop runs any more
    log.reset();
    if (ownMutex)
      delete ZenExecInstEditMutex::Instance();
  }

  Line *Add(ZenProcedure *proc, const std::string &name, bool control = false) {
    auto *line = new Line(name, control);
    line->onExecute = [this, name](ZenProcCall *) {
      Record(name);
      return 0;
    };
    proc->GetBody()->InsertLine(line);
    return line;
  }
  Line *Add(const std::string &name, bool control = false) {
    return Add(mainProc, name, control);
  }
  /// A line that calls `callee` as the procedure-call line does.
  Line *AddCall(ZenProcedure *proc, ZenProcedure *callee) {
    Line *line = Add(proc, "call " + callee->GetName());
    line->call = true;
    line->callee = callee;
    line->onExecute = [this, callee, line](ZenProcCall *frame) {
      if (frame->HasCallee()) {
        frame->SetCalleeMark(false);
        return 0;
      }
      Record(line->GetOperatorName());
      frame->SetCalleeMark(true);
      frame->GetExecInst()->PushCall(callee);
      return 0;
    };
    return line;
  }
  void Record(const std::string &name) {
    std::lock_guard<std::mutex> guard(executedLock);
    executed.push_back(name);
  }
  std::vector<std::string> Executed() {
    std::lock_guard<std::mutex> guard(executedLock);
    return executed;
  }

  /// Creates the main instance once the lines are in place.
  ZenExecInstMain &Start() {
    inst = program->GetExecInst(0);
    log = std::make_unique<ChangeLog>(*inst);
    return *inst;
  }
  /// Starts a run and waits until every thread has stopped.
  void RunAndWait(int mode) {
    size_t ends = log->Only({ZenExecInstMain::ChangeAllStopped}).size();
    inst->StartRun(mode, true);
    ASSERT_TRUE(log->WaitFor(ZenExecInstMain::ChangeAllStopped, ends + 1));
  }
  /// Where the instance stands: procedure name and line index.
  std::pair<std::string, int> Position() {
    ZenProcCall *call = inst->GetInnermostCall();
    return {call->GetProcedure()->GetName(), call->GetCurrentLineIndex()};
  }

  bool ownMutex = false;
  std::unique_ptr<ZenProgram> program;
  ZenProcedure *mainProc = nullptr;
  std::shared_ptr<ZenExecInstMain> inst;
  std::unique_ptr<ChangeLog> log;
  std::mutex executedLock;
  std::vector<std::string> executed;
};

} // namespace exec_test

#endif
