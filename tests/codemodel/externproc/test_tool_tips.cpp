// Tool tips of operations and the notes of procedures: where a procedure
// comes from and why it may not run.

#include "paths_test_support.h"

#include "codemodel/docu/ZenToolTips.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/operations/ZenProcLineImportOp.h"
#include "codemodel/lines/operations/ZenProcLineOperation.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "operatordb/ZenInternalOps.h"
#include "operatordb/ZenOperatorDescr.h"

#include <memory>

using namespace paths_test;

namespace {

const std::string Rule =
    "&mdash;&mdash;&mdash;&mdash;&mdash;&mdash;&mdash;&mdash;&mdash;&mdash;"
    "&mdash;&mdash;&mdash;&mdash;";
const std::string ImportOnly = "\nAttention: This procedure is available for "
                               "execution only via import statements. ";
const std::string OffAfterImport = "\nAttention: This procedure was deactivated "
                                   "and therefore currently not available for "
                                   "execution.";
const std::string Off = "\nAttention: This procedure was deactivated and is "
                        "therefore currently not available for execution.";
const std::string Unreachable = "\nAttention: The file was opened explicitly "
                                "and is currently not reachable via a "
                                "procedure path.";

TEST(OperatorToolTip, NameBetweenTagsOrAWarningBlock) {
  EXPECT_EQ(ZEN_TAG_FOR_OP_PROPOSAL, "ZEN_TAG_FOR_OP_PROPOSAL");
  bool warned = true;
  EXPECT_EQ(ZenOperatorToolTip(nullptr, &warned), "");
  EXPECT_FALSE(warned);

  ZenOperatorDescr named("blur_image", nullptr, nullptr, nullptr, nullptr);
  std::string summary = named.GetToolTipHtml();
  EXPECT_EQ(ZenOperatorToolTip(&named, &warned),
            summary + ZEN_TAG_FOR_OP_PROPOSAL + "blur_image" +
                ZEN_TAG_FOR_OP_PROPOSAL);
  EXPECT_FALSE(warned);

  named.SetWarning("obsolete");
  std::string tip = ZenOperatorToolTip(&named, &warned);
  EXPECT_TRUE(warned);
  EXPECT_EQ(tip, summary + "<b>" + Rule + " Warning " + Rule + "</b>\nobsolete");
  EXPECT_EQ(tip.find(ZEN_TAG_FOR_OP_PROPOSAL), std::string::npos);

  ZenOperatorDescr unnamed(nullptr, false);
  EXPECT_EQ(ZenOperatorToolTip(&unnamed, nullptr), unnamed.GetToolTipHtml());
}

class ProcedureNotes : public ManagerTest {
protected:
  void TearDown() override {
    program.reset();
    ManagerTest::TearDown();
  }
  std::unique_ptr<ZenProgram> program{new ZenProgram()};
};

TEST_F(ProcedureNotes, SayWhereAProcedureComesFromAndWhyItMayNotRun) {
  tree.Proc("user/found.zphp");
  tree.Proc("imp/imported.zphp");
  Manager().SetSearchPaths({tree.Path("user")}, {});
  ZenProcedure *found =
      Manager().FindInSearchPaths(tree.Path("user/found.zphp"), "");
  ASSERT_NE(found, nullptr);
  program->SetFileName(tree.Path("prog.zeph"), false); // imports are relative
  ZenProcedure *local = program->AddProcedure("local");
  ZenProcLine *line = ZenProcLineOperation::Create(
      ZenOperationId(ZenOperationId::KindInternalOperation,
                     ZenInternalOp::Import),
      "import", nullptr);
  line->SetParamText(2, 0, "imp", false, false, false);
  local->GetBody()->InsertLine(line, 0);
  ZenProcedure *imported =
      local->FindImportedProcedure("imported", 0, false, true);
  ASSERT_NE(imported, nullptr);
  ZenProcedure opened(tree.Path("a&b.zphp"), "", true);
  opened.SetOpen(true);
  ZenProcedure closed(tree.Path("closed.zphp"), "", true);
  closed.SetActivated(false);

  EXPECT_EQ(ZenProcedureToolTipNotes(nullptr), "");
  EXPECT_EQ(ZenProcedureToolTipNotes(program->GetMainProcedure()), "");
  EXPECT_EQ(ZenProcedureToolTipNotes(local), "");
  EXPECT_EQ(ZenProcedureToolTipNotes(found),
            "<hr>" + tree.Path("user/found.zphp"));
  EXPECT_EQ(ZenProcedureToolTipNotes(imported),
            "<hr>" + tree.Path("imp/imported.zphp") + ImportOnly);
  imported->SetActivated(false);
  EXPECT_EQ(ZenProcedureToolTipNotes(imported),
            "<hr>" + tree.Path("imp/imported.zphp") + ImportOnly +
                OffAfterImport);
  EXPECT_EQ(ZenProcedureToolTipNotes(&opened),
            "<hr>" + tree.Path("a&amp;b.zphp") + Unreachable);
  EXPECT_EQ(ZenProcedureToolTipNotes(&closed),
            "<hr>" + tree.Path("closed.zphp") + Off);

  // A procedure's tool tip carries its notes.
  ASSERT_NE(closed.GetInterface(), nullptr);
  std::string tip = ZenOperatorToolTip(closed.GetInterface(), nullptr);
  std::string notes = ZenProcedureToolTipNotes(&closed);
  ASSERT_GE(tip.size(), notes.size());
  EXPECT_EQ(tip.substr(tip.size() - notes.size()), notes);
  EXPECT_NE(tip.find(ZEN_TAG_FOR_OP_PROPOSAL + "closed" + ZEN_TAG_FOR_OP_PROPOSAL),
            std::string::npos);
}

TEST_F(ProcedureNotes, NameTheLibraryOfALibraryProcedure) {
  auto *library = new ZenProcLibrary(tree.File("tools.zppl", ""), true);
  ZenProcedure *tool = library->AddProcedure("tool");
  std::string notes = ZenProcedureToolTipNotes(tool);
  std::string head = "<hr>Library: " + tree.Path("tools.zppl");
  EXPECT_EQ(notes.substr(0, head.size()), head);
}

} // namespace
