// Lines and the procedure they call go from this process to a second one
// through the system clipboard. Needs a display that the two processes
// share (ctest runs it under Xvfb with the xcb platform); on the offscreen
// platform the clipboard stays inside one process and the test is skipped.
#include "client/program_model_fixture.h"
#include "clipboard_peer_support.h"
#include "qt_gtest_print.h"

#include "clipboard/ZuiClipboard.h"

#include <QGuiApplication>

namespace {

using client_test::ProgramModelTest;

class ClipboardTwoProcesses : public ProgramModelTest {};

TEST_F(ClipboardTwoProcesses, SecondProcessPastesLinesAndProcedures) {
  if (QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "the clipboard is shared between processes only on a display";
  ZenProcedure *called = program->AddProcedure("proc_a");
  Write(called, {"Y := 5", "Y := Y + 1"});
  Write({"A := 1", "proc_a ()", "B := 2"});
  mainProc->GetLine(2)->SetActive(false, false);
  ZuiClipboard::Instance()->Copy({Line(0), Line(1), Line(2)}, {});

  // The clipboard is served from this process's event loop meanwhile.
  const clipboard_peer::Result peer = clipboard_peer::Run(ZEPH_CLIPBOARD_PEER);
  ASSERT_TRUE(peer.finished);
  EXPECT_EQ(peer.exitCode, 0) << peer.err.toStdString();
  const QStringList &out = peer.out;
  EXPECT_EQ(out, QStringList({"version 101", "line A := 1", "line proc_a ()",
                              "line * B := 2 (inactive)", "procedure proc_a: Y := 5|Y := Y + 1",
                              "pasted A := 1|proc_a_COPY_1 ()|* B := 2|",
                              "program main: ", "program proc_a: Z := 0",
                              "program proc_a_COPY_1: Y := 5|Y := Y + 1", "undo steps 1"}));
}

} // namespace
