// The example programs shipped in resources/examples load without invalid
// lines and run to their end on the main execution instance, reading their
// image from the image directory.

#include "program_text_fixture.h"

#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "utilities/ZenTuple.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string ExamplesDir = ZEPH_TEST_DATA_DIR "/../../resources/examples/";

class ExamplePrograms : public exec_test::ProgramTextTest {
protected:
  void Load(const std::string &name) {
    ZenProgLoader loader(ExamplesDir + name, program.get(), 1);
    ASSERT_EQ(loader.ReadProgram(true), 0);
    mainProc = program->GetMainProcedure();
    for (size_t p = 0; p < program->GetProcedureCount(); ++p) {
      ZenProcedure *proc = program->GetProcedureAt(p);
      for (uint64_t i = 0; i < proc->GetLineCount(); ++i)
        EXPECT_TRUE(proc->GetLine(i)->IsValid())
            << name << " " << proc->GetName() << " line " << i << ": "
            << proc->GetLine(i)->GetText() << ": " << proc->GetLine(i)->GetErrorText();
    }
  }
  void RunToEnd() {
    Start();
    RunAndWait(8);
    EXPECT_EQ(inst->GetStopMode(), 9) << "the run did not reach the end";
    for (const ZenException &error : log->exceptions)
      ADD_FAILURE() << error.GetCode() << ": " << error.GetText();
  }
  std::vector<Zlong> Longs(const std::string &name) {
    std::vector<Zlong> out;
    ZenVariableInst *var = mainProc->FindVariableInst(name, 0);
    ZenTuple value;
    if (var && var->GetTuple(value))
      for (Zlong i = 0; i < value.Length(); ++i)
        out.push_back(value[i].GetL());
    return out;
  }
};

TEST_F(ExamplePrograms, BlobAnalysisFindsAndMeasuresTheBrightBlobs) {
  Load("blob_analysis.zeph");
  RunToEnd();
  const std::vector<Zlong> count = Longs("NumBlobs");
  ASSERT_EQ(count.size(), 1u);
  EXPECT_GT(count[0], 0);
  EXPECT_EQ(Longs("Area").size(), static_cast<size_t>(count[0]));
  for (Zlong area : Longs("Area"))
    EXPECT_GE(area, 150); // select_shape kept only the large ones
}

TEST_F(ExamplePrograms, CountBlobsCallsItsProcedureForEveryThreshold) {
  Load("count_blobs.zeph");
  EXPECT_NE(program->FindProcedure("count_blobs", false, false, false), nullptr);
  RunToEnd();
  const std::vector<Zlong> counts = Longs("Counts");
  ASSERT_EQ(counts.size(), 3u);
  // The darkest threshold keeps the most pixels, so at least one blob.
  EXPECT_GT(counts[0], 0);
  EXPECT_GT(counts[2], 0);
}

// Clearing or loading over a program whose instance stopped inside a call
// leaves no frame of a deleted procedure: the instance starts again at the
// new main procedure and runs it.
TEST_F(ExamplePrograms, LoadingOrClearingRestartsTheInstanceAtTheNewMain) {
  Load("count_blobs.zeph");
  Start();
  ZenProcedure *local = program->FindProcedure("count_blobs", false, false, false);
  ASSERT_NE(local, nullptr);
  inst->RunToLine(local, nullptr, 1, false);
  ASSERT_TRUE(log->WaitFor(ZenExecInstMain::ChangeAllStopped, 1));
  ASSERT_EQ(Position().first, "count_blobs");
  ASSERT_EQ(inst->GetCallDepth(), 2u);

  Load("blob_analysis.zeph");
  ASSERT_EQ(inst->GetCallDepth(), 1u);
  EXPECT_EQ(inst->GetCall(0)->GetProcedure(), program->GetMainProcedure());
  RunAndWait(8);
  EXPECT_EQ(inst->GetStopMode(), 9);
  EXPECT_FALSE(Longs("NumBlobs").empty());

  program->Clear();
  ASSERT_EQ(inst->GetCallDepth(), 1u);
  EXPECT_EQ(inst->GetCall(0)->GetProcedure(), program->GetMainProcedure());
}

} // namespace
