// A listing editor on the main procedure of a test program, shown at a
// fixed size, with the text cursor placed by line and column.
#ifndef ZEPH_TESTS_IDE_PROGRAMWINDOW_LISTING_EDITOR_FIXTURE_H
#define ZEPH_TESTS_IDE_PROGRAMWINDOW_LISTING_EDITOR_FIXTURE_H

#include "exec_gui_support.h"

#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include <QTextBlock>
#include <QTextCursor>

#include <memory>

class ListingEditorFixture : public exec_gui_test::ProgramFixture {
protected:
  void Open() {
    editor = std::make_unique<ZuiProcListingEditorWdg>(mainProc, nullptr);
    editor->resize(600, 400);
    editor->show();
  }
  void TearDown() override {
    editor.reset();
    ProgramFixture::TearDown();
  }
  ZuiTextEdit *Text() const { return editor->GetForm()->ProcLines; }
  /// Puts the cursor at a column of a line, selecting up to `selectTo`.
  void CursorAt(int line, int column, int selectTo = -1) {
    QTextCursor at(Text()->document()->findBlockByNumber(line));
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    if (selectTo >= 0)
      at.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, selectTo - column);
    Text()->setTextCursor(at);
  }

  std::unique_ptr<ZuiProcListingEditorWdg> editor;
};

#endif
