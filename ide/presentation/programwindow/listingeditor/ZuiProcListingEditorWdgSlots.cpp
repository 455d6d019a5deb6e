// Small reactions of the listing around typing: a double-clicked word of a
// string constant takes its quotes, Enter can run the program to the line
// just written, the icon column stays within the text's scroll range, and
// Ctrl+wheel zooms the font of every listing.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZuiExecMngr.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/linecolumns/ZuiProcLineListViews.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>

void ZuiProcListingEditorWdg::ConnectSmallSlots() {
  connect(form->ProcLines, &QPlainTextEdit::selectionChanged, this,
          &ZuiProcListingEditorWdg::SelectionChanged);
  connect(this, &ZuiProcListingEditorWdg::DoExecuteTextBlock, this,
          &ZuiProcListingEditorWdg::ExecuteTextBlockSlot, Qt::QueuedConnection);
  connect(form->ProcIconLines->verticalScrollBar(), &QScrollBar::valueChanged, this,
          &ZuiProcListingEditorWdg::CheckIconListScrollBar);
  SubscribeCalls();
}

void ZuiProcListingEditorWdg::SelectionChanged() {
  if (IsLocked())
    return;
  ZuiTextEdit *edit = form->ProcLines;
  const QTextCursor selection = edit->textCursor();
  const int start = selection.selectionStart();
  const int end = selection.selectionEnd();
  ZuiEditorTextBlock *block = sourceCode->GetBlockAtPos(start);
  if (!block || block != sourceCode->GetBlockAtPos(end) || !edit->IsInDoubleClick() ||
      !block->GetProcLine())
    return;
  const int from = start - block->GetPos();
  const int to = end - block->GetPos();
  if (from <= 0 || to >= block->GetLength())
    return;
  const QString text = GetBlockText(block);
  if (to >= text.size() || text[from - 1] != QLatin1Char('\'') || text[to] != QLatin1Char('\''))
    return;
  QTextCursor widened(edit->document());
  widened.setPosition(start - 1);
  widened.setPosition(end + 1, QTextCursor::KeepAnchor);
  edit->setTextCursor(widened);
}

void ZuiProcListingEditorWdg::ExecuteTextBlockSlot(int index) {
  if (IsEditorBugInterruption()) {
    emit DoExecuteTextBlock(index);
    return;
  }
  const auto &blocks = sourceCode->GetBlocks();
  if (IsLocked() || index < 0 || index >= static_cast<int>(blocks.size()) || !procCall.Get() ||
      pasting)
    return;
  // Block statements are never run this way: Enter behind "for" only opens
  // the block.
  ZenProcLine *line = blocks[static_cast<size_t>(index)]->GetProcLine();
  if (!line || !line->CanExecute(false) || line->IsBlockOp())
    return;
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
    execution->RunToLine(procedure, procCall.Get(), line->GetLineIndex(true), nullptr, true, true);
}

void ZuiProcListingEditorWdg::CheckIconListScrollBar(int value) {
  QScrollBar *icons = form->ProcIconLines->verticalScrollBar();
  const int textMaximum = form->ProcLines->verticalScrollBar()->maximum();
  // The column has one row more than the text: it must not scroll further.
  if (value != 0 && value == icons->maximum() && textMaximum > 0 && textMaximum < icons->maximum())
    icons->setValue(textMaximum - 1);
}

void ZuiProcListingEditorWdg::ZoomListingFont(int steps) {
  QFont font = form->ProcLines->font();
  const int size = font.pointSize() + steps;
  font.setPointSize(size > 1 ? size : 2);
  // One font for all listings: the setting's subscribers follow it, and
  // without the setting every editor takes it here.
  if (ZuiSettingMngr *registry = ZuiSettingMngr::Existing())
    if (registry->GetSetting(QStringLiteral("ProcListingFont"), false)) {
      ZuiSettingsStore store;
      WriteSettingValue(store, QStringLiteral("ProcListingFont"), font, true);
    }
  for (QWidget *widget : QApplication::allWidgets())
    if (auto *listing = qobject_cast<ZuiProcListingEditorWdg *>(widget))
      listing->SetListingFont(font);
}
