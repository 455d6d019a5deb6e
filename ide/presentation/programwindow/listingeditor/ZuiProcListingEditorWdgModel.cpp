// Program lines that change without the listing (undo and redo, the
// operator window, renames): their text is put into, taken out of or
// replaced in the document in place, so the cursor and the rest of the
// text stay where they are. The document's signals are blocked meanwhile:
// these are not user edits.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

namespace {
class DocumentSignalsBlocked {
public:
  explicit DocumentSignalsBlocked(QTextDocument *document)
      : document(document), was(document->blockSignals(true)) {}
  ~DocumentSignalsBlocked() { document->blockSignals(was); }

private:
  QTextDocument *document;
  bool was;
};
} // namespace

bool ZuiProcListingEditorWdg::InsertLineText(ZenProcLine *line) {
  if (!line || IsLocked())
    return true;
  auto &blocks = sourceCode->GetBlocks();
  const int index = static_cast<int>(line->GetLineIndex(true));
  const int count = static_cast<int>(blocks.size());
  // A table that is not one line behind the body cannot take the line.
  if (count + 1 != static_cast<int>(procedure->GetLineCount()) || index < 0 || index > count)
    return false;
  const QString text = QString::fromStdString(line->GetText());
  QTextDocument *document = form->ProcLines->document();
  QScopedValueRollback<bool> own(selfEdit, true);
  DocumentSignalsBlocked blocked(document);
  ClearCursorLineFormat();
  int position = 0, firstLine = 0, extra = 0;
  if (index > 0) {
    const ZuiEditorTextBlock &previous = *blocks[index - 1];
    position = previous.GetEndPos();
    firstLine = previous.GetEndLine();
    if (index == count) {
      // Behind the former last line: it gets the line end it had not.
      QTextCursor at(document);
      at.setPosition(position);
      at.insertText(QStringLiteral("\n"));
      extra = 1;
    }
    ++position;
  }
  const QString inserted = index < count ? text + QLatin1Char('\n') : text;
  QTextCursor at(document);
  at.setPosition(position);
  at.insertText(inserted);
  const int lines = CountTextLines(text);
  blocks.insert(blocks.begin() + index, std::make_unique<ZuiEditorTextBlock>(
                                            position, text.size(), firstLine, lines, false, line));
  sourceCode->ShiftBlocks(static_cast<size_t>(index) + 1, inserted.size() + extra, lines);
  RememberCursorBlock();
  MarkBlockForHighlight(blocks[index].get());
  emit DoHighlightTextBlocks();
  return true;
}

bool ZuiProcListingEditorWdg::RemoveLineText(ZenProcLine *line) {
  if (!line || IsLocked())
    return true;
  auto &blocks = sourceCode->GetBlocks();
  const int index = sourceCode->FindBlockOfProcLine(line);
  const int count = static_cast<int>(blocks.size());
  if (index < 0 || count != static_cast<int>(procedure->GetLineCount()) + 1)
    return false;
  const ZuiEditorTextBlock &block = *blocks[index];
  int start = block.GetPos();
  int length = block.GetLength();
  const int lines = block.GetLineCount();
  // One line end goes with the line: the one behind it, or for the last
  // line the one before it.
  if (count > 1) {
    if (index < count - 1)
      ++length;
    else {
      --start;
      ++length;
    }
  }
  QTextDocument *document = form->ProcLines->document();
  QScopedValueRollback<bool> own(selfEdit, true);
  DocumentSignalsBlocked blocked(document);
  ClearCursorLineFormat();
  QTextCursor range(document);
  range.setPosition(start);
  range.setPosition(start + length, QTextCursor::KeepAnchor);
  range.removeSelectedText();
  blocks.erase(blocks.begin() + index);
  sourceCode->ShiftBlocks(static_cast<size_t>(index), -length, -lines);
  RememberCursorBlock();
  return true;
}

void ZuiProcListingEditorWdg::ReplaceLineText(ZenProcLine *line, bool moveCursor) {
  const int index = sourceCode->FindBlockOfProcLine(line);
  ZuiEditorTextBlock *block = sourceCode->GetBlock(index);
  if (!block || IsLocked())
    return;
  const QString oldText = GetBlockText(block);
  const QString newText = QString::fromStdString(line->GetText());
  if (oldText == newText) {
    MarkBlockForHighlight(block);
    emit DoHighlightTextBlocks();
    return;
  }
  // The cursor keeps its distance from the end of the line when the end
  // stayed the same (a change of the parameters left of a comment).
  QTextCursor cursor = form->ProcLines->textCursor();
  const int offsetInLine = cursor.position() - block->GetPos();
  int offset = 0;
  if (offsetInLine >= 0 && offsetInLine < block->GetLength() &&
      newText.endsWith(oldText.mid(offsetInLine)))
    offset = std::min<int>(newText.size(),
                           std::max(0, offsetInLine + newText.size() - block->GetLength()));
  QTextDocument *document = form->ProcLines->document();
  {
    QScopedValueRollback<bool> own(selfEdit, true);
    DocumentSignalsBlocked blocked(document);
    ClearCursorLineFormat();
    QTextCursor range(document);
    range.setPosition(block->GetPos());
    range.setPosition(block->GetEndPos(), QTextCursor::KeepAnchor);
    range.insertText(newText);
    const int lines = CountTextLines(newText);
    const int delta = newText.size() - block->GetLength();
    const int lineDelta = lines - block->GetLineCount();
    block->SetLength(newText.size());
    block->SetLineCount(lines);
    block->SetProcLine(line);
    sourceCode->ShiftBlocks(static_cast<size_t>(index) + 1, delta, lineDelta);
    if (moveCursor) {
      cursor.setPosition(block->GetPos() + offset);
      form->ProcLines->setTextCursor(cursor);
    }
    RememberCursorBlock();
  }
  MarkBlockForHighlight(block);
  emit DoHighlightTextBlocks();
}
