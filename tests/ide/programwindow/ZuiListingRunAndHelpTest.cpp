// Enter in the listing runs the program to the line just written (not into
// a block statement, not after a paste); F1 names the help page of the line
// at the cursor, and a page named by the program stays among the pages.

#include "exec_gui_support.h"
#include "temp_dir_support.h"

#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/lines/ZenProcLine.h"
#include "execution/ZenProcCall.h"
#include "execution/ZuiExecMngr.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include <QFile>
#include <QSignalSpy>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exec_gui_test::WaitUntil;

class ListingRunTest : public exec_gui_test::ProgramFixture {
protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    manager = std::make_unique<ZuiExecMngr>(nullptr);
  }
  void TearDown() override {
    editor.reset();
    if (manager && manager->IsRunning())
      manager->StopExecution(true, true);
    manager.reset();
    ProgramFixture::TearDown();
  }
  void Open() {
    manager->SetExecInst(MainInst().get());
    program->ResetExec();
    editor = std::make_unique<ZuiProcListingEditorWdg>(mainProc, nullptr);
    editor->SetProcCall(inst->GetInnermostCall());
    ASSERT_NE(editor->GetProcCall(), nullptr);
  }
  int Position() {
    ZenProcCall *call = inst->GetInnermostCall();
    return call ? call->GetCurrentLineIndex() : -1;
  }
  /// Asks as Enter does (queued) and lets the event loop run a while.
  void Execute(int block) {
    emit editor->DoExecuteTextBlock(block);
    WaitUntil([] { return false; }, 100);
  }

  /// The interface operators are not among the library's operators here:
  /// local procedures of their names and signatures stand in for them.
  void LoadInterfaceProcedures() {
    QString file = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zephrel file_version=\"1.2\">\n"
        "<procedure name=\"main\"><interface/><body/></procedure>\n");
    for (const char *name :
         {"open_framegrabber", "open_io_device", "query_io_interface", "control_io_interface"})
      file += QStringLiteral("<procedure name=\"%1\"><interface><ic>"
                             "<par name=\"Name\" base_type=\"ctrl\" dimension=\"0\"/>"
                             "<par name=\"Mode\" base_type=\"ctrl\" dimension=\"0\"/>"
                             "</ic></interface><body><l>return ()</l></body></procedure>\n")
                  .arg(QLatin1String(name));
    file += QStringLiteral("</zephrel>\n");
    const std::string path = dir.File("interfaces.zeph");
    QFile out(QString::fromStdString(path));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file.toUtf8());
    out.close();
    ZenProgLoader loader(path, program.get(), 1);
    ASSERT_EQ(loader.ReadProgram(true), 0);
    mainProc = program->GetMainProcedure();
  }

  file_test::TempDir dir;
  std::unique_ptr<ZuiExecMngr> manager;
  std::unique_ptr<ZuiProcListingEditorWdg> editor;
};

TEST_F(ListingRunTest, EnterRunsToTheLineButNeverIntoABlockOrAfterAPaste) {
  Write({"A := 1", "B := 2", "for I := 1 to 3 by 1", "C := I", "endfor", "D := 4", "E := 5"});
  Open();
  ASSERT_EQ(Position(), 0);
  Execute(2); // the for line only opens its block
  editor->SetPasting(true);
  Execute(5);
  editor->SetPasting(false);
  Execute(-1);
  Execute(17);
  EXPECT_EQ(Position(), 0);
  EXPECT_EQ(Value("A"), -1);

  QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
  emit editor->DoExecuteTextBlock(5);
  ASSERT_TRUE(WaitUntil([&] { return stopped.count() > 0; }));
  // The program ran up to and through the line, the loop included, and
  // stands behind it.
  EXPECT_EQ(Value("B"), 2);
  EXPECT_EQ(Value("C"), 3);
  EXPECT_EQ(Value("D"), 4);
  EXPECT_EQ(Value("E"), -1);
  EXPECT_EQ(Position(), 6);
}

TEST_F(ListingRunTest, HelpNamesTheInterfacePageAndKeepsHostileNamesOut) {
  LoadInterfaceProcedures();
  struct Case {
    const char *line;
    ZuiProcListingEditorWdg::HelpRequest::Kind kind;
    const char *text;
  };
  using Kind = ZuiProcListingEditorWdg::HelpRequest::Kind;
  const Case cases[] = {
      {"open_framegrabber ('File', 1)", Kind::Page, "acquisition/zAcqFile"},
      {"open_io_device ('Serial-2', 0)", Kind::Page, "io/zioSerial-2"},
      {"query_io_interface ('Net_IO', 0)", Kind::Page, "io/zioNet_IO"},
      // Unquoted: the operator's own page (here: the stand-in procedure).
      {"open_framegrabber (Name, 1)", Kind::Procedure, ""},
      // Names that would leave the interface pages are no page names.
      {"open_framegrabber ('../../../etc/passwd', 1)", Kind::Procedure, ""},
      {"open_io_device ('..\\\\x', 0)", Kind::Procedure, ""},
      {"control_io_interface ('/abs', 0)", Kind::Procedure, ""},
      {"control_io_interface ('a/../../b', 0)", Kind::Procedure, ""},
      {"open_framegrabber ('', 1)", Kind::Procedure, ""},
      {"threshold (Image, Region, 1, 2)", Kind::Operator, "threshold"},
  };
  for (const Case &c : cases) {
    ZenProcLine *line = mainProc->AddLineFromText(c.line, 0);
    ASSERT_NE(line, nullptr) << c.line;
    const ZuiProcListingEditorWdg::HelpRequest request = ZuiProcListingEditorWdg::HelpFor(line);
    EXPECT_EQ(request.kind, c.kind) << c.line;
    EXPECT_EQ(request.text.toStdString(), c.text) << c.line;
  }
}

TEST_F(ListingRunTest, F1AsksForTheHelpOfTheLineAtTheCursor) {
  LoadInterfaceProcedures();
  Write({"A := 1", "open_framegrabber ('GigE', 1)"});
  Open();
  std::vector<ZuiProcListingEditorWdg::HelpRequest> asked;
  ZuiProcListingEditorWdg::ContextHelpHandler() =
      [&](const ZuiProcListingEditorWdg::HelpRequest &request) { asked.push_back(request); };
  QTextCursor at(editor->GetForm()->ProcLines->document()->findBlockByNumber(1));
  at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
  editor->GetForm()->ProcLines->setTextCursor(at);
  EXPECT_TRUE(editor->RequestContextHelp());
  ZuiProcListingEditorWdg::ContextHelpHandler() = nullptr;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, ZuiProcListingEditorWdg::HelpRequest::Page);
  EXPECT_EQ(asked[0].text, QStringLiteral("acquisition/zAcqGigE"));
}

} // namespace
