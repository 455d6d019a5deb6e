// The engine singleton: programs and their announcement, the debug client's
// state, start-up order, teardown order and the creation-failure exit.
//
// Start-up and teardown concern process-wide singletons, so those tests run
// in a fresh process of their own (death-test children re-executing this
// binary) and report through their exit code.

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/compiled/ZenJitCompiler.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenBookmarkMngr.h"
#include "execution/ZenBreakpointMngr.h"
#include "execution/ZenDebugClient.h"
#include "execution/ZenEngine.h"
#include "execution/ZenExecInstEditMutex.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "operatordb/ZenOperatorDB.h"
#include "utilities/ZbEnvironment.h"
#include "utilities/library/ZenZarvik.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

/// Records the programs announced on the engine's publisher and whether
/// the publisher announced its end.
class ProgramWatcher : public ZbSubscriber {
public:
  explicit ProgramWatcher(ZbPublisher &publisher) {
    new ZbSubscriptionOC<ProgramWatcher, ZbObjChangeContext<ZenProgram>>(
        &publisher, this, &ProgramWatcher::OnChange);
  }
  ~ProgramWatcher() override { UnsubscribeAll(); }
  void OnChange(ZbObjChangeContext<ZenProgram> *context) {
    kinds.push_back(context->GetType());
    programs.push_back(context->GetObject());
  }
  std::vector<int> kinds;
  std::vector<ZenProgram *> programs;
};

/// Ends the death-test child with the test's verdict.
[[noreturn]] void ExitWithVerdict() {
  std::fflush(nullptr);
  std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

bool AllSingletonsExist() {
  return ZenExternProcMngr::Instance() && ZenJitCompiler::Existing() &&
         ZenBreakpointMngr::Existing() && ZenBookmarkMngr::Existing() &&
         ZenExecInstEditMutex::Instance();
}

TEST(EngineSingleton, ProgramsAreAppendedAndAnnouncedToSubscribers) {
  ZenEngine *engine = ZenEngine::Instance();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(ZenEngine::Instance(), engine);
  size_t before = engine->GetProgramCount();

  // Nobody listens: the program is appended all the same.
  ZenProgram *quiet = engine->CreateProgram();
  ASSERT_EQ(engine->GetProgramCount(), before + 1);
  EXPECT_EQ(engine->GetProgramAt(static_cast<unsigned>(before)), quiet);

  ProgramWatcher watcher(engine->GetPublisher());
  ZenProgram *heard = engine->CreateProgram();
  EXPECT_EQ(watcher.kinds, std::vector<int>{ZenEngine::ProgramCreated});
  EXPECT_EQ(watcher.programs, std::vector<ZenProgram *>{heard});

  // A disabled publisher announces nothing.
  engine->GetPublisher().SetEnabled(false);
  ZenProgram *muted = engine->CreateProgram();
  engine->GetPublisher().SetEnabled(true);
  EXPECT_EQ(watcher.programs.size(), 1u);

  unsigned count = static_cast<unsigned>(engine->GetProgramCount());
  EXPECT_EQ(engine->GetProgramAt(count - 1), muted);
  EXPECT_EQ(engine->GetProgramAt(count), nullptr);
  EXPECT_EQ(engine->GetProgramAt(~0u), nullptr);
  // Programs the engine owns are complete programs.
  EXPECT_EQ(heard->GetMainProcedure()->GetKind(), ZenProcedure::KindMain);
}

TEST(EngineSingleton, DebugClientCountsAsConnectedOnlyWithASession) {
  ZenEngine *engine = ZenEngine::Instance();
  ZenDebugClient *client = engine->GetDebugClient();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->GetPort(), -1);
  EXPECT_EQ(client->GetHost(), "");
  struct Case {
    int state;
    bool connected;
  } cases[] = {{0, false}, {1, false}, {2, true}, {0, false}};
  for (const Case &c : cases) {
    ZenEngine::SetDebugClientState(c.state);
    EXPECT_EQ(client->GetConnectionState(), c.state);
    EXPECT_EQ(ZenEngine::IsDebugClientConnected(), c.connected) << c.state;
  }
}

TEST(EngineSingletonDeathTest, FailedCreationSaysWhatAndExitsWithMinusOne) {
  EXPECT_EXIT(ZenEngine::ExitOnFailedCreation("Zephrel engine"),
              ::testing::ExitedWithCode(255),
              "^err: could not create Zephrel engine\n$");
}

std::vector<std::string> g_steps;

TEST(EngineSingletonDeathTest, StartUpCreatesTheMissingSingletonsInOrder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto scenario = [] {
    // A user locale with a decimal comma, where the machine has one.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    setenv("ZEPH_USER_PLUGINS", "", 1);
    ZenEngine::SetStartUpObserver(
        [](const char *step) { g_steps.push_back(step); });

    // Before start-up: the engine alone.
    ASSERT_NE(ZenEngine::Instance(), nullptr);
    EXPECT_EQ(ZenExternProcMngr::Instance(), nullptr);
    EXPECT_EQ(ZenJitCompiler::Existing(), nullptr);
    EXPECT_EQ(ZenBreakpointMngr::Existing(), nullptr);
    EXPECT_EQ(ZenExecInstEditMutex::Instance(), nullptr);
    EXPECT_EQ(GetEngineThreadId(), -1);
    EXPECT_TRUE(g_steps.empty());

    // One singleton made early is kept.
    ZenBookmarkMngr *early = ZenBookmarkMngr::Instance();
    EXPECT_EQ(ZenEngine::StartUp(), 0);
    EXPECT_EQ(g_steps, (std::vector<std::string>{
                           "operator database", "external procedure manager",
                           "global variable manager", "JIT compiler",
                           "vision library proxy", "breakpoint manager",
                           "bookmark manager", "program-edit mutex"}));
    EXPECT_TRUE(AllSingletonsExist());
    EXPECT_EQ(ZenBookmarkMngr::Existing(), early);
    EXPECT_NE(GetEngineThreadId(), -1);
    EXPECT_FALSE(IsOutsideEngineThread());
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    ExitWithVerdict();
  };
  EXPECT_EXIT(scenario(), ::testing::ExitedWithCode(0), "");
}

// Teardown probes: what still exists when the programs go, and when the
// engine's publisher announces its end.
struct TeardownProbe : ZbSubscriber {
  void OnProgramGone(ZbChangeContext *context) {
    if (context->GetType() == ZbChangeContext::PublisherDies)
      singletonsAtProgramEnd = AllSingletonsExist();
  }
  void OnEngineGone(ZbChangeContext *context) {
    if (context->GetType() != ZbChangeContext::PublisherDies)
      return;
    publisherDied = true;
    goingDown = ZenEngine::IsShuttingDown();
    debugClientGone = engine->GetDebugClient() == nullptr;
    noSingletonLeft =
        !ZenExternProcMngr::Instance() && !ZenJitCompiler::Existing() &&
        !ZenBreakpointMngr::Existing() && !ZenBookmarkMngr::Existing() &&
        !ZenExecInstEditMutex::Instance() && !ZenOperatorDB::DetachInstance() &&
        !ZenZarvik::DetachInstance();
  }
  ZenEngine *engine = nullptr;
  bool singletonsAtProgramEnd = false;
  bool publisherDied = false;
  bool goingDown = false;
  bool debugClientGone = false;
  bool noSingletonLeft = false;
};

TEST(EngineSingletonDeathTest, TeardownTakesProgramsFirstAndThePublisherLast) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto scenario = [] {
    ZenEngine::StartUp();
    ZenEngine *engine = ZenEngine::Instance();
    ZenProgram *program = engine->CreateProgram();
    EXPECT_FALSE(ZenEngine::IsShuttingDown());

    TeardownProbe probe;
    probe.engine = engine;
    new ZbSubscriptionOC<TeardownProbe, ZbChangeContext>(
        &program->GetMainProcedure()->GetLifetimePublisher(), &probe,
        &TeardownProbe::OnProgramGone);
    new ZbSubscriptionOC<TeardownProbe, ZbChangeContext>(
        &engine->GetPublisher(), &probe, &TeardownProbe::OnEngineGone);

    EXPECT_EQ(ZenEngine::DetachInstance(), engine);
    EXPECT_EQ(ZenEngine::Existing(), nullptr);
    delete engine;
    EXPECT_TRUE(probe.singletonsAtProgramEnd);
    EXPECT_TRUE(probe.publisherDied);
    EXPECT_TRUE(probe.goingDown);
    EXPECT_TRUE(probe.debugClientGone);
    EXPECT_TRUE(probe.noSingletonLeft);
    // A new engine clears the going-down state again.
    ZenEngine::CreateInstance();
    EXPECT_FALSE(ZenEngine::IsShuttingDown());
    ExitWithVerdict();
  };
  EXPECT_EXIT(scenario(), ::testing::ExitedWithCode(0), "");
}

} // namespace
