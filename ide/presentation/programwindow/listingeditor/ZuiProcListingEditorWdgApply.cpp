// Ctrl+Return in the listing executes the line at the text cursor once, in
// the shown call, without moving the program counter; a double click hands
// the line to whoever edits lines.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "codemodel/exprtree/ZenTextRange.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenProcCall.h"
#include "execution/ZuiExecMngr.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "listing/ZuiEditorTextBlock.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "utilities/ZenParseTreeError.h"
#include "widgets/ZuiMessageBox.h"

#include <QAction>

namespace {

/// Lines that make sense on their own: no block parts, jumps, calls or
/// thread joins, nothing inactive or non-executable.
bool RunsAlone(const ZenProcLine *line) {
  return line->IsExecutable() && !line->IsBlockOp() && !line->IsJumpOp() && !line->IsProcedureCall() &&
         line->GetOperatorName() != "par_join" && line->IsActive();
}

} // namespace

void ZuiProcListingEditorWdg::InstallApplyLineShortcut() {
  auto *apply = new QAction(this);
  apply->setObjectName(QStringLiteral("actionApplyLineAtCursor"));
  apply->setShortcuts({QKeySequence(Qt::CTRL + Qt::Key_Return), QKeySequence(Qt::CTRL + Qt::Key_Enter)});
  apply->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(apply, &QAction::triggered, this, &ZuiProcListingEditorWdg::ApplyLineAtCursor);
  form->ProcLines->addAction(apply);
  connect(form->ProcLines, &ZuiTextEdit::DoubleClicked, this, &ZuiProcListingEditorWdg::DoubleClicked);
}

ZuiProcListingEditorWdg::LineEditor &ZuiProcListingEditorWdg::DoubleClickHandler() {
  static LineEditor handler;
  return handler;
}

ZuiProcListingEditorWdg::WatchHandler &ZuiProcListingEditorWdg::AddWatchHandler() {
  static WatchHandler handler;
  return handler;
}

void ZuiProcListingEditorWdg::DoubleClicked() {
  const int index = sourceCode->GetBlockIndexAtPos(form->ProcLines->textCursor().position());
  if (index < 0 || index >= static_cast<int>(sourceCode->GetBlocks().size()) || !DoubleClickHandler())
    return;
  if (ZenProcLine *line = sourceCode->GetBlocks()[static_cast<size_t>(index)]->GetProcLine())
    DoubleClickHandler()(line, procCall.Get());
}

void ZuiProcListingEditorWdg::ApplyLineAtCursor() {
  applyLineIndex = sourceCode->GetBlockIndexAtPos(form->ProcLines->textCursor().position());
  ApplyTextBlockSlot();
}

void ZuiProcListingEditorWdg::ApplyTextBlockSlot() {
  if (applyLineIndex < 0 || applyLineIndex >= static_cast<int>(sourceCode->GetBlocks().size()))
    return;
  ZenProcCall *call = procCall.Get();
  if (!call || !procedure)
    return;
  ZuiEditorTextBlock *block = sourceCode->GetBlocks()[static_cast<size_t>(applyLineIndex)].get();
  ZenProcLine *line = block ? block->GetProcLine() : nullptr;
  if (!line)
    return;
  if (const ZenParseTreeErrorList *errors = line->GetParseErrors(); errors && !errors->errors.empty())
    return;
  if (!RunsAlone(line))
    return;
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution || procedure->IsLocked() || procedure->HasLoadError())
    return;
  // A running program stops first; the manager calls this slot again then.
  if (execution->RequestStop(true, this, "1ApplyTextBlockSlot()"))
    return;
  ZuiExecMngr::DirectExecutionScope direct(execution);
  execution->LineRunStarted(call);
  try {
    const int result = direct.ExecuteLine(call, line);
    if (result != 0 && result != 2 && result != ZenProcCall::StepInterrupted)
      throw ZenException(__FILE__, __LINE__, line->GetLineKind() == 0 ? 21000 : 21002, result);
  } catch (ZbException &error) {
    ZuiMessageBox::ShowException(this, error);
    const int code = static_cast<int>(error.GetExtCode());
    int group = -1, index = 0;
    if (dynamic_cast<ZenException *>(&error)) {
      if (code >= 1201 && code <= 1220)
        group = 2, index = code - 1201;
      else if (code >= 1301 && code <= 1320)
        group = 2, index = code - 1301;
      else if (code >= 1401 && code <= 1420)
        group = 2, index = code - 1401;
      else if (code >= 1501 && code <= 1509)
        group = 0, index = code - 1501;
    }
    SelectErrorPart(line, group, index);
  }
  execution->LineRunEnded(call, line);
}

void ZuiProcListingEditorWdg::SelectErrorPart(ZenProcLine *line, int group, int index) {
  if (!line || !procedure || procedure->IsLocked())
    return;
  ZuiEditorTextBlock *block = sourceCode->GetBlockOfProcLine(line);
  if (!block)
    return;
  int from = block->GetPos();
  int length = block->GetLength();
  ZenParseTreeOperator *parsed = line->GetParseResult(false);
  if (group >= 0 && group <= 3 && index >= 0 && parsed) {
    int64_t counts[4] = {0, 0, 0, 0};
    line->GetParamCounts(counts);
    int k = index;
    for (int g = 0; g < group; ++g)
      k += static_cast<int>(counts[g]);
    if (k >= parsed->GetParamCount())
      return;
    ZenTextPoint start, end;
    parsed->GetParamStart(start, k);
    parsed->GetParamEnd(end, k);
    int s = start.charColumn, e = end.charColumn;
    if (e < s)
      e = length;
    from = block->GetPos() + s;
    length = e - s;
  }
  QTextCursor cursor = form->ProcLines->textCursor();
  cursor.setPosition(from + length);
  cursor.setPosition(from, QTextCursor::KeepAnchor);
  form->ProcLines->setTextCursor(cursor);
}
