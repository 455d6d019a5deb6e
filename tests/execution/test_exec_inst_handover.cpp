// Lines of window operators travel to the user interface in an execution
// context: it may carry the operator out, or raise its error.

#include "exec_inst_fixture.h"

#include "execution/ZenExecutionContext.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenOperatorDescr.h"

using namespace exec_test;

namespace {

/// Plays the user interface on the execution channel.
class Interface : public ZbSubscriber {
public:
  explicit Interface(ZenExecInstMain &inst) {
    new ZbSubscriptionOC<Interface, ZbChangeContext>(
        &inst.GetExecutionPublisher(), this, &Interface::OnContext);
  }
  void OnContext(ZbChangeContext *change) {
    auto *context = dynamic_cast<ZenExecutionContext *>(change);
    if (!context)
      return;
    std::lock_guard<std::mutex> guard(lock);
    kinds.push_back(context->GetKind());
    if (context->GetKind() != ZenExecutionContext::BeforeLine)
      return;
    if (carryOut)
      context->SetResult(0);
    if (fail)
      context->SetException(ZbException(__FILE__, __LINE__, 21012, "window lost"));
  }
  std::vector<int> Kinds() {
    std::lock_guard<std::mutex> guard(lock);
    return kinds;
  }

  std::mutex lock;
  std::vector<int> kinds;
  bool carryOut = false;
  bool fail = false;
};

class HandOverTest : public ExecInstTest {
protected:
  void SetUp() override {
    ExecInstTest::SetUp();
    ZenOperationId id = ZenOperatorDB::Instance()->FindOperation("wait_seconds");
    descr = ZenOperatorDB::Instance()->GetOperatorDescr(id);
    ASSERT_NE(descr, nullptr);
    savedClass = descr->GetWindowClass();
    descr->SetWindowClass(1);
    auto *line = new Line(id, "wait_seconds");
    line->onExecute = [this](ZenProcCall *) {
      Record("own");
      return 0;
    };
    mainProc->GetBody()->InsertLine(line);
    Add("after");
  }
  void TearDown() override {
    ui.reset();
    if (descr)
      descr->SetWindowClass(savedClass);
    ExecInstTest::TearDown();
  }

  ZenOperatorDescr *descr = nullptr;
  int savedClass = 0;
  std::unique_ptr<Interface> ui;
};

TEST_F(HandOverTest, TheInterfaceCarriesTheOperatorOutOrLeavesItToTheLine) {
  struct Case {
    bool carryOut;
    std::vector<std::string> ran;
  } cases[] = {{true, {"after"}}, {false, {"own", "after"}}};
  Start();
  ui = std::make_unique<Interface>(*inst);
  for (const Case &c : cases) {
    inst->Reset();
    executed.clear();
    ui->carryOut = c.carryOut;
    RunAndWait(ZenExecInst::RunContinuous);
    EXPECT_EQ(Executed(), c.ran) << c.carryOut;
    EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopEnd);
  }
  EXPECT_EQ(ui->Kinds(), (std::vector<int>{1005, 1006, 1005, 1006}));
}

TEST_F(HandOverTest, AnErrorOnTheInterfaceSideIsRaisedOnTheLine) {
  Start();
  ui = std::make_unique<Interface>(*inst);
  ui->fail = true;
  RunAndWait(ZenExecInst::RunContinuous);
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopException);
  ASSERT_EQ(log->exceptions.size(), 1u);
  EXPECT_EQ(log->exceptions[0].GetCode(), 21012);
  EXPECT_EQ(log->exceptions[0].procedureName, "main");
  EXPECT_TRUE(Executed().empty());
}

} // namespace
