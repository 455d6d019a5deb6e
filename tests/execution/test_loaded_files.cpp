// The loaded-files tracker: which changes announce a new file set, and
// what the set holds.

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "execution/ZenLoadedFiles.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

/// Counts the tracker's announcements.
class Announcements : public ZbSubscriber {
public:
  explicit Announcements(ZbPublisher &publisher) {
    new ZbSubscriptionOC<Announcements, ZbChangeContext>(
        &publisher, this, &Announcements::OnChange);
  }
  ~Announcements() override { UnsubscribeAll(); }
  void OnChange(ZbChangeContext *context) {
    EXPECT_EQ(context->GetType(), ZenLoadedFiles::FilesChanged);
    ++count;
  }
  int count = 0;
};

TEST(LoadedFiles, ANewProgramIsWatchedAndItsFileListedOnce) {
  ZenEngine *engine = ZenEngine::Instance();
  ZenLoadedFiles tracker;
  Announcements heard(tracker.GetPublisher());

  ZenProgram *first = engine->CreateProgram();
  EXPECT_EQ(heard.count, 1);
  // The tracker now watches the new program: its file's rename counts.
  first->SetFileName("/loaded/files/a.zeph", false);
  first->SetFileName("/loaded/files/b.zeph", false);
  EXPECT_EQ(heard.count, 2);

  ZenProgram *second = engine->CreateProgram();
  second->SetFileName("/loaded/files/b.zeph", false);
  engine->CreateProgram(); // no file
  EXPECT_EQ(heard.count, 4);

  std::set<std::string> files = tracker.GetLoadedFiles();
  EXPECT_EQ(files.count("/loaded/files/b.zeph"), 1u);
  EXPECT_EQ(files.count("/loaded/files/a.zeph"), 0u);
  EXPECT_EQ(files.count(""), 0u); // programs without a file add nothing
}

TEST(LoadedFiles, OnlyFileSetChangesAreAnnounced) {
  ZenProgram *program = ZenEngine::Instance()->CreateProgram();
  ZenLoadedFiles tracker;
  Announcements heard(tracker.GetPublisher());
  struct Case {
    int code;
    int announced;
  } cases[] = {
      {ZenProgram::ClearFinished, 1}, {ZenProgram::FileRenamed, 1},
      {ZenProgram::LoadFinished, 1},  {ZenProgram::FileTimeStored, 1},
      {1120, 0},                      {1142, 0},
      {ZenProgram::ProcedureAdded, 0}, // no procedure in the context
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    heard.count = 0;
    program->GetPublisher().Notify(c.code);
    EXPECT_EQ(heard.count, c.announced);
  }
  // A procedure that is not open brings no file of its own.
  heard.count = 0;
  program->AddProcedure("not_open");
  EXPECT_EQ(heard.count, 0);
}

} // namespace
