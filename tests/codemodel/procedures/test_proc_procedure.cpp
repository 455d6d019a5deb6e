#include "proc_test_support.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"

#include <gtest/gtest.h>

using namespace proc_test;

namespace {

TEST(ProcKinds, KindAndLoadStateTexts) {
  EXPECT_EQ(ZenProcedure::GetKindName(0), "Main procedure");
  EXPECT_EQ(ZenProcedure::GetKindName(2), "Library procedure");
  EXPECT_EQ(ZenProcedure::GetKindName(4), "Removed procedure");
  EXPECT_EQ(ZenProcedure::GetKindName(-2), "Undefined procedure type");
  EXPECT_EQ(ZenProcedure::GetKindName(17), "Unknown procedure type");
  EXPECT_EQ(ZenProcedure::GetLoadStateName(8), "Loaded");
  EXPECT_EQ(ZenProcedure::GetLoadStateName(-1), "Undefined load state");
  EXPECT_EQ(ZenProcedure::GetLoadStateName(10), "Unknown load state");
}

TEST(ProcNames, QualifiedNames) {
  ZenProgram program;
  program.SetFileName("/p/a.zeph", false);
  EXPECT_EQ(program.GetMainProcedure()->GetQualifiedName(), "/p/a.zeph:main");
  ZenProcedure external("/procs/find_edges.zphp", "", true);
  EXPECT_EQ(external.GetName(), "find_edges");
  EXPECT_EQ(external.GetQualifiedName(), "/procs/find_edges.zphp");
  external.MarkRemoved();
  EXPECT_EQ(external.GetQualifiedName(), "");
}

TEST(ProcNames, Orderings) {
  ZenProgram program;
  ZenProcedure *abc = program.AddProcedure("abc");
  ZenProcedure *abd = program.AddProcedure("ABD");
  ZenProcedure *upper = program.AddProcedure("ABC");
  ZenProcedure *a = program.AddProcedure("a");
  ZenProcedure *main = program.GetMainProcedure();
  EXPECT_EQ(ZenProcedure::CompareKindFirst(abc, abd), -1);
  EXPECT_EQ(ZenProcedure::CompareKindFirst(abc, upper), 1);
  EXPECT_EQ(ZenProcedure::CompareKindFirst(a, main), 1);
  EXPECT_EQ(ZenProcedure::CompareNameFirst(a, main), -1);
  EXPECT_EQ(ZenProcedure::CompareNameFirst(nullptr, a), -1);
  EXPECT_EQ(ZenProcedure::CompareNameFirst(a, a), 0);
}

TEST(ProcLifeCycle, MarkRemovedPublishesOnce) {
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "p");
  KindRecorder recorder(proc.GetProcPublisher());
  proc.MarkRemoved();
  proc.MarkRemoved();
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1073, 1075}));
  proc.SetActivated(true);
  EXPECT_EQ(recorder.kinds.size(), 2u);
}

TEST(ProcLifeCycle, DestroyedFromItsOwnDelivery) {
  // A subscriber that lets the last reference go while it is being told
  // of a change: the destructor must not wait for its own delivery.
  struct Dropper : ZbSubscriber {
    ZenProcedure *proc = nullptr;
    void OnChange(ZbChangeContext *) {
      ZenProcedure *doomed = proc;
      proc = nullptr;
      if (doomed && doomed->Release())
        delete doomed;
    }
  } dropper;
  dropper.proc = new ZenProcedure(ZenProcedure::KindLocal, nullptr, "p");
  dropper.proc->AddRef();
  new ZbSubscriptionOC<Dropper, ZbChangeContext>(
      &dropper.proc->GetProcPublisher(), &dropper, &Dropper::OnChange);
  dropper.proc->SetActivated(false);
  EXPECT_EQ(dropper.proc, nullptr);
}

TEST(ProcDescriptor, NamesStatesAndRecords) {
  ZenExternProcDescr named("/procs/find_edges.zphp", "edge_finder");
  EXPECT_EQ(named.GetProcName(), "edge_finder");
  EXPECT_EQ(named.GetLoadStateName(), "Unloaded");
  EXPECT_FALSE(named.HasLoadError());
  auto *special = reinterpret_cast<ZenProcSourceData *>(0x10);
  auto *other = reinterpret_cast<ZenProcSourceData *>(0x20);
  named.AddSourceRecord(special, 5);
  named.AddSourceRecord(other, 0);
  EXPECT_EQ(named.GetSpecialRecordCount(), 1);
  EXPECT_EQ(named.GetOtherRecordCount(), 1);
  named.RemoveSourceRecord(special, 5);
  EXPECT_EQ(named.GetSpecialRecordCount(), 0);
  EXPECT_EQ(named.GetSourceRecords().size(), 1u);
}

TEST(ProcInterface, CountsKindTextAndChapters) {
  ZenProgram program;
  ZenProcedure *local = program.AddProcedure("helper");
  ZenProcInterface *interface = local->GetInterface();
  int64_t counts[4] = {9, 9, 9, 9};
  EXPECT_EQ(interface->GetParamCounts(counts), 0);
  EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], 0);
  EXPECT_EQ(interface->GetKindName(), "Local procedure");
  EXPECT_EQ(interface->GetName(), "helper");

  local->SetChapters(" Filters / / Smoothing ", false);
  EXPECT_EQ(local->GetChapter(), "Filters / Smoothing");
  std::list<std::string> chapters;
  local->GetChapterList(chapters);
  EXPECT_EQ(chapters.size(), 2u);
  local->SetChapters("", false);
  EXPECT_EQ(local->GetChapter(), "");
}

TEST(ProcInterface, ExternalLoadFailureGivesDescriptorCode) {
  ZenProcedure external("/procs/broken.zphp", "", true);
  external.SetLoadError(true);
  external.GetExternProcDescr()->SetLoadError(
      new ZbException(__FILE__, __LINE__, 5200, 0));
  int64_t counts[4];
  EXPECT_EQ(external.GetInterface()->GetParamCounts(counts), 5200);
}

TEST(ProcSignature, ShortDescriptionNotifiesOnRequest) {
  ZenProgram program;
  ZenProcedure *proc = program.AddProcedure("helper");
  KindRecorder recorder(proc->GetProcPublisher());
  proc->SetShortDescription("quiet", false);
  EXPECT_TRUE(recorder.kinds.empty());
  proc->SetShortDescription("loud", true);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1083}));
  EXPECT_EQ(proc->GetShortDescription(), "loud");
}

TEST(ProcVariables, ParameterBindsVariableOfItsName) {
  ZenProgram program;
  ZenProcedure *proc = program.AddProcedure("helper");
  proc->SetCallFrameCount(3);
  auto *image = new ZenParamDescr(0, "Image", ZenVarType(4, 0), "", "image");
  proc->GetInterface()->SetParam(0, 0, image);
  auto *number = new ZenParamDescr(2, "Number", ZenVarType(1, 0), "", "number");
  proc->GetInterface()->SetParam(2, 0, number);

  ZenVariable *imageVar = proc->FindVariable("Image");
  ASSERT_NE(imageVar, nullptr);
  EXPECT_EQ(image->GetParamVariable(), imageVar);
  EXPECT_EQ(imageVar->GetInstCount(), 3u);
  EXPECT_EQ(proc->FindVariable("image"), nullptr);
  EXPECT_TRUE(proc->ContainsParam("Number"));
  EXPECT_EQ(proc->GetParamDescr(2, 0), number);
  EXPECT_THROW(proc->GetParamDescr(2, 1), ZbException);

  std::list<std::string> names;
  EXPECT_EQ(proc->CollectVariablesWithPrefix("Im", names), 1u);
  EXPECT_EQ(proc->CollectVariablesContaining("", names), 3u);
  EXPECT_FALSE(proc->UsesLocalIconicVariables(false));
}

TEST(ProcVariables, UseCreatesOnlyValidNames) {
  ZenProgram program;
  ZenProcedure *proc = program.GetMainProcedure();
  KindRecorder recorder(proc->GetProcPublisher());
  ZenVarType control(1, 0);
  EXPECT_EQ(proc->GetOrCreateVariableForUse("1st", control, nullptr, true, false),
            nullptr);
  EXPECT_EQ(proc->GetOrCreateVariableForUse("if", control, nullptr, true, false),
            nullptr);
  ZenVariable *made =
      proc->GetOrCreateVariableForUse("Count", control, nullptr, true, false);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetInstCount(), 0u);
  EXPECT_EQ(proc->GetOrCreateVariableForUse("Count", ZenVarType(4, 0), nullptr,
                                            true, false),
            made);
  EXPECT_EQ(proc->GetVariableCount(), 1u);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1100}));
  EXPECT_EQ(proc->FindVariableOfType("Count", ZenVarType(0, -1)), made);
  EXPECT_EQ(proc->FindVariableOfType("", ZenVarType(0, -1)), nullptr);
}

} // namespace
