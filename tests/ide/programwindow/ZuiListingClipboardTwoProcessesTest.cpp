// Lines copied from a listing reach the listing of a second process through
// the system clipboard. Needs a display the two processes share (ctest runs
// it under Xvfb with the xcb platform); skipped on the offscreen platform.

#include "clipboard_peer_support.h"
#include "exec_gui_support.h"

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "listing/ZuiTextEdit.h"

#include <QGuiApplication>
#include <QTextBlock>

namespace {

class ListingClipboardTwoProcesses : public exec_gui_test::ProgramFixture {};

TEST_F(ListingClipboardTwoProcesses, SeveralLinesCopiedHereArePastedThere) {
  if (QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "the clipboard is shared between processes only on a display";
  Write({"A := 1", "B := 2", "* note", "C := 3", "D := 4"});
  ZuiProcListingEditorWdg editor(mainProc, nullptr);
  QTextDocument *document = editor.GetForm()->ProcLines->document();
  QTextCursor cursor(document);
  cursor.setPosition(document->findBlockByNumber(1).position());
  cursor.setPosition(document->findBlockByNumber(4).position(), QTextCursor::KeepAnchor);
  editor.GetForm()->ProcLines->setTextCursor(cursor);
  editor.CopySlot();

  const clipboard_peer::Result peer = clipboard_peer::Run(ZEPH_LISTING_CLIPBOARD_PEER);
  ASSERT_TRUE(peer.finished);
  EXPECT_EQ(peer.exitCode, 0) << peer.err.toStdString();
  const QStringList &out = peer.out;
  EXPECT_EQ(out, QStringList({"line B := 2", "line * note", "line C := 3",
                              "listing B := 2|* note|C := 3|Z := 0"}));
}

} // namespace
