// -override_stop and -override_wait reach the execution manager's current
// main instance; a time of 0 leaves the instance's time as it was.
#include "ZuiArgumentManager.h"
#include "ZuiArguments.h"
#include "ZuiExecOverrides.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZuiExecMngr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

ZuiArguments Parse(QStringList words) {
  words.prepend(QStringLiteral("zephrel"));
  ZuiArguments args;
  args.useMessageBox = true;
  ZuiArgumentManager::ParseArguments(words, args);
  return args;
}

class ExecOverrides : public ::testing::Test {
protected:
  void SetUp() override {
    ZenExecInstEditMutex::CreateInstance();
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    program = std::make_unique<ZenProgram>();
    inst = program->GetExecInst(0);
    manager = std::make_unique<ZuiExecMngr>(nullptr);
  }
  void TearDown() override {
    manager.reset();
    inst.reset();
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
  }

  std::unique_ptr<ZenProgram> program;
  std::shared_ptr<ZenExecInstMain> inst;
  std::unique_ptr<ZuiExecMngr> manager;
};

TEST_F(ExecOverrides, NothingHappensWithoutACurrentInstance) {
  ApplyOverrideStop(Parse({"-override_stop", "2"}));
  EXPECT_FALSE(inst->GetStopOverride());
}

TEST_F(ExecOverrides, TheOptionsSetTheCurrentInstance) {
  manager->SetExecInst(inst.get());
  const ZuiArguments args = Parse({"-override_stop", "2.5", "-override_wait", "0.5"});
  ApplyOverrideStop(args);
  ApplyOverrideWait(args);
  EXPECT_TRUE(inst->GetStopOverride());
  EXPECT_DOUBLE_EQ(inst->GetStopOverrideTime(), 2.5);
  EXPECT_EQ(inst->GetWaitOverrideMode(), 1);
  EXPECT_DOUBLE_EQ(inst->GetWaitOverrideTime(), 0.5);
}

TEST_F(ExecOverrides, ATimeOfZeroKeepsTheInstancesTime) {
  manager->SetExecInst(inst.get());
  inst->SetStopOverrideTime(7);
  inst->SetWaitOverrideTime(3);
  const ZuiArguments args = Parse({"-override_stop", "0", "-override_wait", "0"});
  ApplyOverrideStop(args);
  ApplyOverrideWait(args);
  EXPECT_TRUE(inst->GetStopOverride());
  EXPECT_DOUBLE_EQ(inst->GetStopOverrideTime(), 7);
  EXPECT_EQ(inst->GetWaitOverrideMode(), 1);
  EXPECT_DOUBLE_EQ(inst->GetWaitOverrideTime(), 3);
  // Without the option nothing changes.
  inst->SetStopOverride(false);
  ApplyOverrideStop(Parse({}));
  EXPECT_FALSE(inst->GetStopOverride());
}

} // namespace
