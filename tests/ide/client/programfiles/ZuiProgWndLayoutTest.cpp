// The program window's listing takes the window's whole width while the
// profiler is off: no empty column beside the program lines.

#include "program_files_fixture.h"

#include <QFrame>
#include <QListView>

using namespace program_files_test;

namespace {

TEST_F(ProgramFilesTest, TheListingFillsTheProgramWindowWhileTheProfilerIsOff) {
  handler->OpenProgramSlot(Example);
  ZuiProgWnd *view = ProgramWindow();
  ASSERT_NE(view, nullptr);
  view->resize(800, 500);
  view->show();
  QCoreApplication::processEvents();
  ZuiProcListingEditorWdg *editor = view->GetListingEditor();
  ASSERT_NE(editor, nullptr);
  auto *frame = editor->findChild<QFrame *>(QStringLiteral("FrameListing"));
  auto *text = editor->findChild<QWidget *>(QStringLiteral("ProcLines"));
  auto *icons = editor->findChild<QWidget *>(QStringLiteral("ProcIconLines"));
  auto *profiler = editor->findChild<QWidget *>(QStringLiteral("ProcProfilerLines"));
  ASSERT_TRUE(frame && text && icons && profiler);
  EXPECT_FALSE(profiler->isVisible());
  // Only the icon column and the two separating lines are beside the text.
  EXPECT_GE(text->width(), frame->contentsRect().width() - icons->width() - 4)
      << text->width() << " of " << frame->contentsRect().width();
}

} // namespace
