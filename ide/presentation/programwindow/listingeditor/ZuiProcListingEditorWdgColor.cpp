// Colouring the listing's lines by kind and state, with wave underlines
// under parse errors, and the tool tips that explain a line.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenProcCall.h"
#include "utilities/values/ZenValueContainer.h"
#include "gui/ZuiGlobal.h"
#include "gui/ZuiProgLineToolTip.h"
#include "listing/ZuiListingLineColor.h"
#include "listing/ZuiListingValueText.h"
#include "listing/ZuiListingSetting.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "themes/ZuiTheme.h"
#include "utilities/ZenParseTreeError.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>

namespace {
const QString ClassName = QStringLiteral("ZuiProcListingEditorWdg");

// Comments carry no underlines unless the line itself is wrong.
constexpr uint32_t LineProblemFlags = 0x7DFFC8;
} // namespace

void ZuiProcListingEditorWdg::HighlightTextBlocksSlot() {
  if ((!highlightAll && toHighlight.empty()) || !attached || IsLocked() ||
      sourceCode->IsSyncPending())
    return;
  QTextDocument *document = form->ProcLines->document();
  traceRing.Append(
      QStringLiteral("ZuiProcListingEditorWdg::HighlightTextBlocksSlot SignalsBlocked?=%1")
          .arg(document->signalsBlocked() ? 1 : 0));
  ZuiEditorTraceGuard trace(traceRing, ClassName, QStringLiteral("HighlightTextBlocksSlot"));
  if (IsEditorBugInterruption()) {
    emit DoHighlightTextBlocks();
    return;
  }
  if (highlightAll) {
    highlightAll = false;
    toHighlight.clear();
    for (const auto &block : sourceCode->GetBlocks())
      FormatTextBlock(block.get());
    return;
  }
  auto pending = std::move(toHighlight);
  toHighlight.clear();
  for (auto &entry : pending)
    if (ZuiEditorTextBlock *block = entry.second ? entry.second->Get() : nullptr)
      FormatTextBlock(block);
}

bool ZuiProcListingEditorWdg::FormatTextBlock(ZuiEditorTextBlock *block) {
  ZenProcLine *line = block ? block->GetProcLine() : nullptr;
  if (!line || !line->GetProcedure())
    return false;
  QTextDocument *document = form->ProcLines->document();
  const int start = block->GetPos();
  const int length = block->GetLength();
  if (start < 0 || start + length >= document->characterCount())
    return false;
  QColor prefixColor;
  int prefixFlag = 0;
  QTextCharFormat format;
  format.setForeground(QBrush(GetLineColor(line, &prefixColor, &prefixFlag)));
  format.setUnderlineStyle(QTextCharFormat::NoUnderline);

  QScopedValueRollback<bool> own(selfEdit, true);
  const bool blocked = document->blockSignals(true);
  QTextCursor range(document);
  range.setPosition(start);
  range.setPosition(start + length, QTextCursor::KeepAnchor);
  range.setCharFormat(format);
  if (prefixFlag == 1) {
    const int colon = QString::fromStdString(line->GetText()).indexOf(QLatin1Char(':'));
    if (colon > 0) {
      QTextCharFormat prefix;
      prefix.setForeground(QBrush(prefixColor));
      range.setPosition(start);
      range.setPosition(start + colon + 1, QTextCursor::KeepAnchor);
      range.mergeCharFormat(prefix);
    }
  }
  ZenParseTreeErrorList *errors = line->GetParseErrors();
  const bool plainComment = line->IsComment() && line->HasNoFlag(LineProblemFlags);
  if (!plainComment && errors && !QString::fromStdString(line->GetText()).trimmed().isEmpty()) {
    QTextCharFormat wave;
    wave.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    wave.setUnderlineColor(format.foreground().color());
    for (const ZenParseTreeError *error : errors->errors) {
      const int from = std::max(0, static_cast<int>(error->begin[1]));
      const int to = error->end[1];
      if (from >= length || to > length)
        continue;
      range.setPosition(start + from);
      if (to < 0)
        range.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      else
        range.setPosition(start + std::max(from, to), QTextCursor::KeepAnchor);
      range.mergeCharFormat(wave);
    }
  }
  document->blockSignals(blocked);
  return true;
}

QColor ZuiProcListingEditorWdg::GetLineColor(ZenProcLine *line, QColor *prefixColor,
                                             int *prefixFlag) {
  if (prefixFlag)
    *prefixFlag = 0;
  // While a sub-thread's call is shown, only its own lines keep their
  // colours; its start line keeps them behind the thread prefix.
  ZenProcCall *call = procCall.Get();
  if (call && IsSubThreadCall(call)) {
    switch (call->ClassifySubThreadLine(line)) {
    case 1:
    case 3:
      return QColor(Qt::lightGray);
    case 2:
      if (prefixColor && prefixFlag) {
        *prefixColor = QColor(Qt::lightGray);
        *prefixFlag = 1;
      }
      break;
    default:
      break;
    }
  }
  return GetThemeColor(ListingColorRole(line));
}
