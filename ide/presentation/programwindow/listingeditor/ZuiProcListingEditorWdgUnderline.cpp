// A diagnosis aid for the parser's text ranges: with the internal setting
// on, every cursor move underlines the expression, node and item that the
// line's parse result finds at the cursor and prints their ranges. The
// underlines lie over the text as extra selections next to the highlight
// marks, so the error underlines of the colouring stay untouched.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/lines/ZenProcLine.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include <QTextDocument>

#include <cstdio>

namespace {
// The editor reads the switch in its constructor; it must be known to the
// settings tree before the first listing opens.
void RegisterUnderlineSetting() {
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  registry->AddSetting(registry->AddGroupByName(QStringLiteral("InternalDebug")),
                       QStringLiteral("DbgEditorUnderlineExprNodeItem"), false);
}
const int UnderlineSettingRegistered = ZuiSettingMngr::QueueRegistration(RegisterUnderlineSetting);

constexpr int CharColumns = 1;
} // namespace

void ZuiProcListingEditorWdg::UnderlineExprNodeItem(int blockIndex, int position) {
  debugSelections.clear();
  ZuiEditorTextBlock *block = sourceCode->GetBlock(blockIndex);
  QTextDocument *document = form->ProcLines->document();
  ZenProcLine *line = block ? block->GetProcLine() : nullptr;
  ZenParseTreeOperator *parsed = line ? line->GetParseResult(true) : nullptr;
  if (document->isEmpty() || !parsed) {
    ShowExtraSelections();
    return;
  }
  const int start = block->GetPos();
  const int offset = position - start;
  ZenTextRange ranges[3];
  for (int level = 0; level < 3; ++level)
    parsed->GetRangeAt(ranges[level], offset, level, true, CharColumns);
  std::printf("CursorMoved: pos=%d->p=%d expr=[%d,%d] node=[%d,%d] item=[%d,%d]\n", position,
              offset, ranges[0].startChar, ranges[0].endChar, ranges[1].startChar,
              ranges[1].endChar, ranges[2].startChar, ranges[2].endChar);
  std::fflush(stdout);
  struct Look {
    QTextCharFormat::UnderlineStyle style;
    Qt::GlobalColor colour;
  };
  const Look looks[3] = {{QTextCharFormat::SingleUnderline, Qt::green},
                         {QTextCharFormat::SingleUnderline, Qt::red},
                         {QTextCharFormat::WaveUnderline, Qt::green}};
  const int blockEnd = start + block->GetLength();
  for (int level = 0; level < 3; ++level) {
    const ZenTextRange &range = ranges[level];
    if (range.startChar < 0)
      continue;
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(document);
    const int from = std::min(start + range.startChar, blockEnd);
    const int to = range.endChar < 0 ? blockEnd : std::min(start + range.endChar, blockEnd);
    selection.cursor.setPosition(from);
    selection.cursor.setPosition(std::max(from, to), QTextCursor::KeepAnchor);
    selection.format.setUnderlineStyle(looks[level].style);
    selection.format.setUnderlineColor(QColor(looks[level].colour));
    debugSelections.append(selection);
  }
  ShowExtraSelections();
}
