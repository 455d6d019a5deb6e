// The program window's commands that move the insert cursor and the
// program counter, that move the view (go to line, go to the program
// counter, main, the procedure selector), the history's Back and Forward
// and the pin that keeps the listing from scrolling.

#include "programwindow/ZuiProgWnd.h"

#include "activeproc/ZuiActProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInst.h"
#include "programwindow/ZuiGoToLineDlg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/ZuiProgWndActions.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QToolButton>

namespace {
int AskLineByDialog(QWidget *parent, int lineCount, int initialLine) {
  ZuiGoToLineDlg dialog(lineCount, initialLine, parent);
  return dialog.exec() == QDialog::Accepted ? dialog.GetLineNumber() : 0;
}

ZuiProgWnd::LineAsker &Asker() {
  static ZuiProgWnd::LineAsker asker = AskLineByDialog;
  return asker;
}
} // namespace

void ZuiProgWnd::SetLineAsker(LineAsker asker) {
  Asker() = asker ? std::move(asker) : LineAsker(AskLineByDialog);
}

void ZuiProgWnd::SetInsertCursor(int line, bool after) {
  if (ZuiProcListingEditorWdg *editor = GetListingEditor())
    editor->SetInsertCursor(line, after);
}

void ZuiProgWnd::SetListingPinned(bool pinned) {
  mPinButton->setChecked(pinned);
  mPinButton->setIcon(QIcon::fromTheme(pinned ? QStringLiteral("prog_listing_pin_on_korvane")
                                              : QStringLiteral("prog_listing_pin_off_korvane")));
  mListingPinned = pinned;
}

void ZuiProgWnd::SetInsertCursorSlot() {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  ZenProcLine *line = GetLineInQuestion();
  if (editor && line)
    editor->SetInsertCursor(line->GetLineIndex(true), false);
}

void ZuiProgWnd::SetProgCounterSlot() {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  ZenProcLine *line = GetLineInQuestion();
  if (editor && line)
    editor->SetProgCounterToLine(line->GetLineIndex(true));
}

void ZuiProgWnd::UpdatePcSlot() {
  if (ZenExecInst *instance = GetExecInst())
    instance->SetUpdatePc(mActions->actionUpdatePc->isChecked());
}

void ZuiProgWnd::MovePcUpSlot() {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  ZenProcCall *call = GetEditorProcCall();
  if (!editor || !call || !call->GetProcedure())
    return;
  ZenProcedure *procedure = call->GetProcedure();
  const int current = call->GetCurrentLineIndex();
  const int count = static_cast<int>(procedure->GetLineCount());
  ZenProcLine *line = nullptr;
  if (current >= 0 && current < count)
    line = current > 0 ? procedure->GetLine(static_cast<uint64_t>(current - 1)) : nullptr;
  else if (count > 0)
    line = procedure->GetLine(static_cast<uint64_t>(count - 1));
  const bool allowInvalid = ZenProcLine::GetFailOnInvalidLines();
  while (line && !line->CanExecute(allowInvalid))
    line = line->GetPrev();
  if (line)
    editor->SetProgCounterToLine(line->GetLineIndex(true));
}

void ZuiProgWnd::MovePcDownSlot() {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  ZenProcCall *call = GetEditorProcCall();
  if (editor && call)
    editor->SetProgCounterToLine(call->GetCurrentLineIndex() + 1);
}

void ZuiProgWnd::GoToLineNumberSlot() {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  if (!editor || !editor->GetProcedure())
    return;
  const int count = static_cast<int>(editor->GetProcedure()->GetLineCount());
  const int n = Asker()(this, count, editor->GetCurrentLine() + 1);
  if (n < 1)
    return;
  ScrollToLines(n - 1, 1, true);
  SetInsertCursor(n - 1, false);
}

void ZuiProgWnd::GoToPcSlot() {
  ScrollToPc(true);
  ZenExecInst *instance = GetExecInst();
  ZenProcCall *call = instance ? instance->GetActiveCall() : nullptr;
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  if (call && (!manager || manager->GetActProcCall() != call))
    call->ActivateInExecInst(1);
}

void ZuiProgWnd::ShowMainSlot() {
  if (mProgram)
    DeferActivation(ShowProcCall(mProgram->GetMainProcedure(), nullptr, false, true));
}

void ZuiProgWnd::GoToProcSelectionSlot() { mCombo->showPopup(); }

void ZuiProgWnd::UpdateComboToolTipSlot(int index) {
  if (index >= 0)
    mCombo->setToolTip(mCombo->itemData(index, Qt::ToolTipRole).toString());
}

void ZuiProgWnd::StepHistory(int step) {
  const int target = mProcHistoryPos + step;
  if (mProcHistoryPos < 0 || target < 0 || target >= mProcHistory.size())
    return;
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  mProcHistory[mProcHistoryPos].scroll = editor ? editor->GetScrollPos() : 0;
  mProcHistoryPos = target;
  ProcHistoryEntry &entry = mProcHistory[mProcHistoryPos];
  entry.direction = step < 0 ? 1 : 2;
  ZuiProcListingEditorWdg *shown = ShowProcCall(entry.procedure, nullptr, false, false);
  DeferActivation(shown);
  if (shown)
    shown->SetScrollPos(entry.scroll);
  UpdateHistoryButtons();
}

void ZuiProgWnd::ProcHistoryBackSlot() { StepHistory(-1); }
void ZuiProgWnd::ProcHistoryForwardSlot() { StepHistory(1); }

void ZuiProgWnd::ListingPinSlot() {
  SetListingPinned(mPinButton->isChecked());
  DeferActivation(GetListingEditor());
}
