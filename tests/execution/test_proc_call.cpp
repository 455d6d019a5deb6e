// Call frames: binding, pooling, the program counter and per-call state.

#include "exec_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenProcCallPool.h"
#include "infra/notify/ZbAutoRefPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace exec_test;

namespace {

struct FrameTest : ::testing::Test {
  ZenProcedure proc{ZenProcedure::KindLocal, nullptr, "p"};
  std::shared_ptr<Inst> inst = std::make_shared<Inst>();

  Line *Add(Line *line) {
    proc.GetBody()->InsertLine(line);
    return line;
  }
  void TearDown() override {
    while (!inst->stack.empty())
      inst->Pop();
  }
};

ZenTuple Ints(std::initializer_list<Zlong> values) {
  std::vector<Zlong> v(values);
  return ZenTuple(static_cast<Zlong>(v.size()), v.data());
}

TEST_F(FrameTest, BindingStartsAtTheFirstExecutableLine) {
  Line *comment = Add(new Line("comment"));
  comment->comment = true;
  Line *inactive = Add(new Line("off"));
  inactive->SetActive(false, false);
  Line *first = Add(new Line("first"));
  Add(new Line("second"));

  ZenProcCall *caller = inst->Push(&proc);
  EXPECT_EQ(caller->GetCurrentLine(), first);
  EXPECT_EQ(caller->GetCurrentLineIndex(), 2);
  EXPECT_EQ(caller->GetExecutingLine(), nullptr);
  EXPECT_EQ(caller->GetCaller(), nullptr);
  EXPECT_EQ(caller->GetPeakAllocation(), -1);
  EXPECT_EQ(caller->GetInheritedValue(0), -1);
  EXPECT_EQ(caller->GetExecInst().get(), inst.get());
  EXPECT_EQ(caller->GetDebugId().find(":p:0]") != std::string::npos, true);

  ZenProcCall *callee = inst->Push(&proc); // recursion
  EXPECT_EQ(callee->GetCaller(), caller);
  EXPECT_NE(callee->GetCallIndex(), caller->GetCallIndex());
}

TEST_F(FrameTest, BodiesWithoutExecutableLinesGiveNoCounter) {
  ZenProcCall *empty = inst->Push(&proc);
  EXPECT_EQ(empty->GetCurrentLine(), nullptr);
  EXPECT_EQ(empty->GetCurrentLineIndex(), 0);
  inst->Pop();

  Line *comment = Add(new Line("c"));
  comment->comment = true;
  Add(new Line("x"))->SetActive(false, false);
  ZenProcCall *call = inst->Push(&proc);
  EXPECT_EQ(call->GetCurrentLine(), nullptr);
  EXPECT_EQ(call->GetCurrentLineIndex(), 2); // after the last line
}

TEST_F(FrameTest, ANewProcedureHasFrameZeroFreeAndItsFirstCallTakesIt) {
  ZenProcCallPool &pool = proc.GetCallPool();
  ASSERT_EQ(pool.GetSize(), 1u);
  EXPECT_TRUE(pool.IsFree(0));
  ZenProcCall *zero = pool.GetCall(0);
  EXPECT_FALSE(zero->IsBound());
  // A parameter's variable has its instance before any call ...
  ZenVariable *param =
      proc.GetOrCreateParamVariable("In", ZenVarType(1, 0), nullptr, true);
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->GetInstCount(), 1u);
  // ... a variable made for a line's use gets it by the first call.
  ZenVariable *used =
      proc.GetOrCreateVariableForUse("Used", ZenVarType(1, 0), nullptr, true, false);
  ASSERT_NE(used, nullptr);
  Add(new Line("x"));
  ZenProcCall *first = inst->Push(&proc);
  EXPECT_EQ(first, zero);
  EXPECT_EQ(pool.GetSize(), 1u);
  EXPECT_EQ(used->GetInstCount(), 1u);
  EXPECT_NE(used->GetInstFor(first), nullptr);
  inst->Pop();
  EXPECT_TRUE(pool.IsFree(0));
  EXPECT_EQ(pool.GetSize(), 1u);
}

TEST_F(FrameTest, RecursionGivesEachCallItsOwnFrameAndVariables) {
  Add(new Line("x"));
  ZenVariable *count =
      proc.GetOrCreateVariableForUse("Count", ZenVarType(1, 0), nullptr, true, false);
  ASSERT_NE(count, nullptr);
  ZenProcCall *outer = inst->Push(&proc);
  ZenProcCall *inner = inst->Push(&proc);
  ZenProcCall *innermost = inst->Push(&proc);
  EXPECT_EQ(outer->GetCallIndex(), 0u);
  EXPECT_EQ(inner->GetCallIndex(), 1u);
  EXPECT_EQ(innermost->GetCallIndex(), 2u);
  ASSERT_EQ(count->GetInstCount(), 3u);
  count->GetInstFor(outer)->SetValue(Ints({1}));
  count->GetInstFor(inner)->SetValue(Ints({2}));
  EXPECT_EQ(count->GetInstFor(outer)->GetValue().GetTuple().ToString(), "[1]");
  EXPECT_EQ(count->GetInstFor(inner)->GetValue().GetTuple().ToString(), "[2]");

  inst->Pop(); // innermost returns; its frame is reused by the next call
  EXPECT_TRUE(proc.GetCallPool().IsFree(2));
  EXPECT_FALSE(innermost->IsBound());
  EXPECT_EQ(inst->Push(&proc), innermost);
  inst->Pop();
  inst->Pop();
  inst->Pop();
  EXPECT_EQ(proc.GetCallPool().GetFreeCount(), 3u);
  // The lowest free id is taken first.
  EXPECT_EQ(inst->Push(&proc), outer);
}

TEST_F(FrameTest, IdlePoolShrinksBackToSixtyFourFrames) {
  Add(new Line("x"));
  ZenVariable *v =
      proc.GetOrCreateVariableForUse("V", ZenVarType(1, 0), nullptr, true, false);
  for (int depth = 0; depth < 70; ++depth)
    inst->Push(&proc);
  ZenProcCallPool &pool = proc.GetCallPool();
  EXPECT_EQ(pool.GetSize(), 70u);
  EXPECT_EQ(v->GetInstCount(), 70u);
  ZenProcCallAutoRefPtr last(pool.GetCall(69));
  ZenProcCallAutoRefPtr kept(pool.GetCall(63));
  while (!inst->stack.empty())
    inst->Pop();
  EXPECT_EQ(pool.GetSize(), 64u);
  EXPECT_EQ(pool.GetFreeCount(), 64u);
  EXPECT_TRUE(last.IsNull()); // deleted frames clear their watchers
  EXPECT_TRUE(kept.IsValid());
  EXPECT_EQ(v->GetInstCount(), 64u);
}

TEST_F(FrameTest, BindingNeedsASharedInstance) {
  Inst unowned;
  EXPECT_THROW(proc.AcquireCall(&unowned), std::bad_weak_ptr);
  ZenProcCall *call = inst->Push(&proc);
  inst->Pop();
  EXPECT_THROW(proc.AcquireCall(&unowned), std::bad_weak_ptr);
  EXPECT_TRUE(proc.GetCallPool().IsFree(call->GetCallIndex()));
  EXPECT_FALSE(call->IsBound());
}

TEST_F(FrameTest, QueriesAnswerSafelyOnceTheInstanceIsGone) {
  Add(new Line("x"));
  ZenProcCall *call = inst->Push(&proc);
  EXPECT_TRUE(call->IsExecInstActive());
  EXPECT_TRUE(call->IsFinished()); // the counter is not the executing line
  call->SetExecutingLine(call->GetCurrentLine());
  EXPECT_FALSE(call->IsFinished());
  std::weak_ptr<Inst> weak = inst;
  std::vector<ZenProcCall *> stack = inst->stack;
  inst->stack.clear();
  inst.reset();
  ASSERT_TRUE(weak.expired());
  EXPECT_EQ(call->GetExecInst(), nullptr);
  EXPECT_FALSE(call->IsExecInstActive());
  EXPECT_FALSE(call->IsExecInstExecuting());
  EXPECT_FALSE(call->IsOnExecInstThread());
  EXPECT_FALSE(call->IsSubThreadRoot());
  EXPECT_FALSE(call->IsStopOverridden());
  EXPECT_TRUE(call->IsFinished());
  call->SetCurrentLine(nullptr, true, true); // nothing happens
  call->EndCall();
  EXPECT_TRUE(proc.GetCallPool().IsFree(call->GetCallIndex()));
  inst = std::make_shared<Inst>();
}

TEST_F(FrameTest, IsFinishedFollowsStopModesAndTheCounter) {
  Line *a = Add(new Line("a"));
  Line *b = Add(new Line("b"));
  ZenProcCall *call = inst->Push(&proc);
  call->SetExecutingLine(a);
  EXPECT_FALSE(call->IsFinished());
  for (int mode : {11, 12, 13}) {
    inst->stopMode = mode;
    EXPECT_TRUE(call->IsFinished()) << mode;
  }
  inst->stopMode = 12;
  EXPECT_FALSE(call->IsExecInstActive());
  inst->stopMode = 0;
  call->SetCurrentLine(b, false, true); // moved from outside
  EXPECT_TRUE(call->IsFinished());
  inst->runMode = ZenExecInst::RunSingleLine;
  EXPECT_FALSE(call->IsFinished());
}

TEST_F(FrameTest, CounterMovesDirectlyOrBackToItsAnchor) {
  Line *a = Add(new Line("a"));
  Line *invalid = Add(new Line("bad"));
  invalid->SetFlags(ZenProcLine::SyntaxError, true, false);
  Line *c = Add(new Line("c"));
  Line *d = Add(new Line("d"));
  ZenProcCall *call = inst->Push(&proc);
  EXPECT_EQ(call->GetCurrentLine(), a);

  call->SetCurrentLine(invalid, false, true); // skips the invalid line
  EXPECT_EQ(call->GetCurrentLine(), c);
  EXPECT_EQ(call->GetCounterAnchor(), c);
  call->SetCurrentLineIndex(3, true);
  EXPECT_EQ(call->GetCurrentLine(), d);
  EXPECT_EQ(call->GetExecutingLine(), c);
  EXPECT_EQ(call->GetCounterAnchor(), d);
  call->SetCurrentLineIndex(1, true); // executed line: nearest valid before
  EXPECT_EQ(call->GetCurrentLine(), c);
  EXPECT_EQ(call->GetExecutingLine(), a);

  // Not direct: the line argument is ignored and the anchor wins.
  call->SetCurrentLine(d, false, true);
  call->SetCurrentLineIndex(0, false);
  EXPECT_EQ(call->GetCurrentLine(), a);
  call->SetCurrentLine(d, false, true);
  call->SetCurrentLine(a, false, false);
  EXPECT_EQ(call->GetCurrentLine(), d);
  call->SetCurrentLine(nullptr, false, true);
  EXPECT_EQ(call->GetCurrentLineIndex(), 4);
}

TEST_F(FrameTest, CounterNotifiesAndStopsAtStoppingLines) {
  Add(new Line("a"));
  Line *stop = Add(new Line("stop"));
  stop->stops = true;
  CallRecorder recorder(proc.GetCallPublisher());
  ZenProcCall *call = inst->Push(&proc);
  call->SetCurrentLine(stop, true, true);
  // Without force the instance's flag decides; this thread is its own.
  EXPECT_TRUE(recorder.kinds.empty());
  EXPECT_EQ(inst->stopRequests, (std::vector<int>{11}));
  inst->updatePc = true;
  call->SetCurrentLineIndex(0, false);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1120}));
  call->SetStopAfterLine(true);
  call->SetCurrentLineIndex(0, false);
  EXPECT_EQ(inst->stopRequests.size(), 2u);
  inst->Pop();
  EXPECT_EQ(recorder.kinds.back(), 1121); // ending is always announced
  EXPECT_EQ(recorder.calls.back(), call);
  EXPECT_FALSE(call->GetStopAfterLine()); // detaching cleared it
}

TEST_F(FrameTest, LineEditsMoveTheCounterOfRunningCalls) {
  Line *a = Add(new Line("a"));
  Line *b = Add(new Line("b"));
  Line *c = Add(new Line("c"));
  ZenProcCall *call = inst->Push(&proc);
  call->SetCurrentLine(b, false, true);
  inst->executionState = 4;
  proc.NotifyLineChanged(c, true); // after the counter
  EXPECT_EQ(call->GetCurrentLine(), b);
  EXPECT_TRUE(inst->stopRequests.empty());
  proc.NotifyLineChanged(a, true);
  EXPECT_EQ(call->GetCurrentLine(), a);
  EXPECT_EQ(inst->stopMode, 11);
}

TEST_F(FrameTest, RemovingTheCounterLineSkipsElseParts) {
  Line *ifLine = Add(new Line("if", true));
  Line *body = Add(new Line("body"));
  Line *elseLine = Add(new Line("else", true));
  Add(new Line("other"));
  Line *endif = Add(new Line("endif", true));
  Pair(ifLine, elseLine);
  Pair(elseLine, endif);
  ZenProcCall *call = inst->Push(&proc);
  call->SetCurrentLine(body, false, true);
  proc.NotifyLineRemoved(body, true);
  EXPECT_EQ(call->GetCurrentLine(), endif);
  call->OnLineRemoved(ifLine, true); // not the counter
  EXPECT_EQ(call->GetCurrentLine(), endif);
}

TEST_F(FrameTest, CatchLineOfTheInnermostEnclosingTry) {
  // 0 try, 1 try, 2 x, 3 catch, 4 y, 5 endtry, 6 z, 7 catch, 8 endtry, 9..12
  Line *outerTry = Add(new Line("try", true));
  Line *innerTry = Add(new Line("try", true));
  Line *x = Add(new Line("x"));
  Line *innerCatch = Add(new Line("catch", true));
  Line *y = Add(new Line("y"));
  Add(new Line("endtry", true));
  Line *z = Add(new Line("z"));
  Line *outerCatch = Add(new Line("catch", true));
  Add(new Line("endtry", true));
  for (int i = 0; i < 4; ++i)
    Add(new Line("pad"));
  Line *tail = Add(new Line("tail"));
  Pair(outerTry, outerCatch);
  Pair(innerTry, innerCatch);
  ZenProcCall *call = inst->Push(&proc);
  struct Case {
    Line *counter;
    ZenProcLine *expected;
  } cases[] = {{x, innerCatch}, {y, outerCatch}, {z, outerCatch},
               {outerTry, nullptr}, {tail, nullptr}};
  for (const Case &c : cases) {
    call->SetCurrentLine(c.counter, false, true);
    EXPECT_EQ(call->FindCatchLine(), c.expected) << c.counter->GetLineIndex();
  }
  // The same answers with the walks' directions chosen differently.
  for (int i = 0; i < 4; ++i) {
    ZenProcLine *last = proc.GetBody()->GetLastLine();
    proc.GetBody()->RemoveLine(last);
    delete last;
  }
  for (const Case &c : cases) {
    if (c.counter == tail)
      continue;
    call->SetCurrentLine(c.counter, false, true);
    EXPECT_EQ(call->FindCatchLine(), c.expected) << c.counter->GetLineIndex();
  }
}

TEST_F(FrameTest, VariableChangesStopTheFrameOrGoToTheCaller) {
  std::unique_ptr<ZenVariable> global(ZenVariable::CreateGlobal("g", ZenVarType(1, 0)));
  ZenVariable local("g", nullptr);
  local.AddInst();
  local.LinkToGlobal(global.get());
  ZenVariable plain("p", nullptr);
  ZenValueContainer before, after;
  after.SetTuple(Ints({5}));

  ZenProcCall caller(nullptr, 0), locked(nullptr, 1);
  locked.SetParent(&caller, true);
  locked.RecordVariableChange(&plain, before, after);
  EXPECT_FALSE(locked.GetStopAfterLine());
  EXPECT_FALSE(caller.GetStopAfterLine());
  locked.RecordVariableChange(&local, before, after);
  EXPECT_FALSE(locked.GetStopAfterLine());
  ASSERT_TRUE(caller.GetStopAfterLine());
  std::vector<ZenProcCall::VariableChange> changes = caller.GetVariableChanges();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].variable.Get(), &local);
  EXPECT_EQ(changes[0].newValue.GetTuple().ToString(), "[5]");
  caller.ClearVariableChanges();
  EXPECT_FALSE(caller.GetStopAfterLine());
  EXPECT_TRUE(caller.GetVariableChanges().empty());

  caller.RecordVariableChange(nullptr, before, after);
  EXPECT_FALSE(caller.GetStopAfterLine());
  {
    ZenVariable gone("t", nullptr);
    caller.RecordVariableChange(&gone, before, after);
  }
  EXPECT_TRUE(caller.GetVariableChanges()[0].variable.IsNull());
}

TEST_F(FrameTest, EndedFramesPassTheirSubThreadsUpOrKillThem) {
  Add(new Line("a"));
  Line *callLine = Add(new Line("call"));
  ZenProcCall *caller = inst->Push(&proc);
  caller->SetCurrentLine(callLine, false, true);
  ZenProcCall *callee = inst->Push(&proc);
  auto handed = std::make_shared<SubInst>();
  callee->AddSubThread(handed.get(), proc.GetLine(0));
  inst->Pop(); // on the instance's thread: handed to the caller
  EXPECT_EQ(handed->owner, caller);
  EXPECT_FALSE(handed->killed);
  EXPECT_EQ(caller->GetSubThreadLine(handed.get()), callLine);

  ZenProcCall *other = inst->Push(&proc);
  auto killed = std::make_shared<SubInst>();
  other->AddSubThread(killed.get(), proc.GetLine(0));
  inst->loopRunning = true;
  inst->thread = std::thread::id(); // another thread ends it
  inst->stack.pop_back();
  other->EndCall();
  EXPECT_TRUE(killed->killed);
  EXPECT_EQ(other->GetSubThreadCount(), 0u);
  inst->thread = std::this_thread::get_id();

  // Moving the counter from outside drops threads started at or after it.
  auto later = std::make_shared<SubInst>();
  caller->AddSubThread(later.get(), callLine);
  inst->thread = std::thread::id();
  caller->SetCurrentLineIndex(0, false);
  inst->thread = std::this_thread::get_id();
  EXPECT_TRUE(later->killed);
  EXPECT_TRUE(handed->killed);
  EXPECT_EQ(caller->GetSubThreadCount(), 0u);
}

TEST_F(FrameTest, BusyElsewhereDefersTheReturnToThePool) {
  Add(new Line("a"));
  ZenProcCall *call = inst->Push(&proc);
  inst->executing = true;
  inst->thread = std::thread::id();
  inst->stack.pop_back();
  call->EndCall();
  EXPECT_TRUE(call->IsReleasePending());
  EXPECT_FALSE(call->IsBound());
  EXPECT_FALSE(proc.GetCallPool().IsFree(0));
  EXPECT_EQ(proc.GetCallPool().ProcessPendingReleases(), 1u);
  EXPECT_TRUE(proc.GetCallPool().IsFree(0));
  EXPECT_FALSE(call->IsReleasePending());
}

} // namespace
