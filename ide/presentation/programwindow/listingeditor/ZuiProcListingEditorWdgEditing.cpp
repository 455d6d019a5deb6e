// The listing editor's editing operations: selection to program lines and
// back, the clipboard, the insert cursor, breakpoints and the program
// counter. Text changes made here are ordinary document changes; turning
// them into program-line changes is the text-change handling's work.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "clipboard/ZuiClipboard.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenLineBreakpoint.h"
#include "execution/ZuiExecMngr.h"
#include "programwindow/listingeditor/ZuiListingEditKeys.h"
#include "programwindow/linecolumns/ZuiProcLineIconDelegate.h"
#include "programwindow/linecolumns/ZuiProcLineIconModel.h"
#include "programwindow/linecolumns/ZuiProcLineListViews.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"

#include <QFontMetrics>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

namespace {
/// Records entry and exit of an operation in the editor's trace ring.
class OperationTrace {
public:
  OperationTrace(const ZuiEditorTraceRing &ring, const char *name)
      : ring(const_cast<ZuiEditorTraceRing &>(ring)), name(QLatin1String(name)) {
    this->ring.Append(QStringLiteral("ZuiProcListingEditorWdg::") + this->name);
  }
  ~OperationTrace() { ring.Append(QStringLiteral("ZuiProcListingEditorWdg::(Out)") + name); }

private:
  ZuiEditorTraceRing &ring;
  QString name;
};

QString WithLineFeeds(QString text) {
  text.replace(QChar(0x2029), QLatin1Char('\n'));
  text.replace(QChar(0x2028), QLatin1Char('\n'));
  return text;
}

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
} // namespace

bool ZuiProcListingEditorWdg::LineSpan(int index, int &start, int &end) const {
  int count = 0;
  const int first = sourceCode->GetFirstLineOfBlock(index, count);
  if (first < 0 || count < 1)
    return false;
  QTextDocument *document = form->ProcLines->document();
  const QTextBlock head = document->findBlockByNumber(first);
  const QTextBlock tail = document->findBlockByNumber(first + count - 1);
  if (!head.isValid() || !tail.isValid())
    return false;
  start = head.position();
  end = tail.position() + tail.length() - 1;
  return true;
}

bool ZuiProcListingEditorWdg::GetSelectionBlockRange(const QTextCursor &textCursor, int &first,
                                                     int &last) const {
  if (!textCursor.hasSelection()) {
    first = last = sourceCode->GetBlockIndexAtPos(textCursor.position());
    return false;
  }
  const int start = textCursor.selectionStart();
  const int end = textCursor.selectionEnd();
  first = sourceCode->GetBlockIndexAtPos(start);
  // A selection that ends at the start of a line leaves that line out.
  last = sourceCode->GetBlockIndexAtPos(end > start ? end - 1 : end);
  return true;
}

int ZuiProcListingEditorWdg::GetSelectedLineCount() const {
  if (IsLocked())
    return 0;
  int first = -1, last = -1;
  if (!GetSelectionBlockRange(form->ProcLines->textCursor(), first, last))
    return 0;
  return last - first + 1;
}

ZenProcLine *ZuiProcListingEditorWdg::GetSingleSelectedLine() const {
  if (IsLocked())
    return nullptr;
  int first = -1, last = -1;
  if (!GetSelectionBlockRange(form->ProcLines->textCursor(), first, last) || first != last ||
      first < 0)
    return nullptr;
  return first < GetLineCount() ? procedure->GetLine(static_cast<uint64_t>(first)) : nullptr;
}

int ZuiProcListingEditorWdg::GetSelectedLines(std::vector<ZenProcLine *> &lines) const {
  if (IsLocked() || sourceCode->GetBlocks().empty())
    return 0;
  int first = -1, last = -1;
  const int lineCount = GetLineCount();
  if (GetSelectionBlockRange(form->ProcLines->textCursor(), first, last)) {
    if (first < 0 || last < 0)
      return 0;
    if (last >= lineCount)
      --last;
    int added = 0;
    for (int i = first; i <= last; ++i, ++added)
      lines.push_back(i < lineCount ? procedure->GetLine(static_cast<uint64_t>(i)) : nullptr);
    return added;
  }
  if (first < 0 || first >= lineCount)
    return 0;
  if (ZenProcLine *line = procedure->GetLine(static_cast<uint64_t>(first))) {
    lines.push_back(line);
    return 1;
  }
  return 0;
}

ZenProcLine *ZuiProcListingEditorWdg::LineAtPosition(int position, int *column) const {
  if (IsLocked())
    return nullptr;
  const int index = sourceCode->GetBlockIndexAtPos(position);
  int start = 0, end = 0;
  if (index < 0 || index >= GetLineCount() || !LineSpan(index, start, end))
    return nullptr;
  if (column)
    *column = position - start;
  return procedure->GetLine(static_cast<uint64_t>(index));
}

ZenProcLine *ZuiProcListingEditorWdg::GetLineAtCursor(int *column) const {
  return LineAtPosition(form->ProcLines->textCursor().position(), column);
}

ZenProcLine *ZuiProcListingEditorWdg::GetLineAtPoint(const QPoint &point, int *column) const {
  ZuiTextEdit *edit = form->ProcLines;
  QPoint at = edit->viewport()->mapFrom(this, point);
  at.setX(std::max(0, at.x()));
  at.setY(std::max(0, at.y()));
  return LineAtPosition(edit->cursorForPosition(at).position(), column);
}

QString ZuiProcListingEditorWdg::GetVariableNameAt(const QPoint &globalPoint) const {
  if (IsLocked())
    return QString();
  ZuiTextEdit *edit = form->ProcLines;
  const QPoint at = edit->viewport()->mapFromGlobal(globalPoint);
  if (!edit->viewport()->rect().contains(at))
    return QString();
  const QTextCursor textCursor = edit->cursorForPosition(at);
  if (textCursor.atBlockEnd())
    return QString();
  const int index = sourceCode->GetBlockIndexAtPos(textCursor.position());
  if (index < 0 || index >= GetLineCount())
    return QString();
  // The identifier under the point names a variable when the procedure
  // knows a variable of that name.
  const QString text = textCursor.block().text();
  int begin = textCursor.positionInBlock();
  int finish = begin;
  if (finish >= text.size() || !IsNameChar(text[finish]))
    return QString();
  while (begin > 0 && IsNameChar(text[begin - 1]))
    --begin;
  while (finish < text.size() && IsNameChar(text[finish]))
    ++finish;
  const QString name = text.mid(begin, finish - begin);
  if (name.isEmpty() || name[0].isDigit())
    return QString();
  return procedure->FindVariable(name.toStdString()) ? name : QString();
}

QString ZuiProcListingEditorWdg::GetSelectedText() const {
  return IsLocked() ? QString() : form->ProcLines->textCursor().selectedText();
}

int ZuiProcListingEditorWdg::GetCursorColumn() const {
  return form->ProcLines->textCursor().positionInBlock();
}

int ZuiProcListingEditorWdg::GetSelectionStartColumn() const {
  if (IsLocked())
    return 0;
  QTextCursor copy = form->ProcLines->textCursor();
  copy.setPosition(copy.selectionStart());
  return copy.positionInBlock();
}

int ZuiProcListingEditorWdg::GetSelectionEndColumn() const {
  if (IsLocked())
    return 0;
  QTextCursor copy = form->ProcLines->textCursor();
  copy.setPosition(copy.selectionEnd());
  return copy.positionInBlock();
}

bool ZuiProcListingEditorWdg::SelectLines(int firstLine, int count) {
  if (IsLocked() || count < 1)
    return false;
  int firstStart = 0, firstEnd = 0, lastStart = 0, lastEnd = 0;
  if (!LineSpan(firstLine, firstStart, firstEnd) ||
      !LineSpan(firstLine + count - 1, lastStart, lastEnd))
    return false;
  QTextCursor copy = form->ProcLines->textCursor();
  copy.setPosition(lastEnd);
  copy.setPosition(firstStart, QTextCursor::KeepAnchor);
  SetTextCursor(copy);
  return true;
}

void ZuiProcListingEditorWdg::SelectTextRange(int line, int offset, int length) {
  int start = 0, end = 0;
  if (IsLocked() || !LineSpan(line, start, end))
    return;
  QTextCursor copy = form->ProcLines->textCursor();
  copy.setPosition(start + offset);
  copy.setPosition(start + offset + length, QTextCursor::KeepAnchor);
  SetTextCursor(copy);
  form->ProcLines->ensureCursorVisible();
}

void ZuiProcListingEditorWdg::SelectItemSelection(const QItemSelection &selection) {
  if (!listingShown || displaySuppressed || IsLocked() || selection.isEmpty())
    return;
  const QModelIndexList indexes = selection.indexes();
  int start = 0, end = 0;
  if (indexes.isEmpty() || !LineSpan(indexes.first().row(), start, end))
    return;
  {
    QSignalBlocker blocker(form->ProcLines->document());
    displaySuppressed = true;
    ClearCursorLineFormat();
    displaySuppressed = false;
  }
  QTextCursor copy = form->ProcLines->textCursor();
  copy.setPosition(start);
  const int documentEnd = form->ProcLines->document()->characterCount() - 1;
  int previous = indexes.first().row() - 1;
  for (const QModelIndex &index : indexes) {
    if (index.row() != previous + 1 || !LineSpan(index.row(), start, end))
      break;
    // The line with its line feed.
    copy.setPosition(std::min(end + 1, documentEnd), QTextCursor::KeepAnchor);
    previous = index.row();
  }
  SetTextCursor(copy);
}

void ZuiProcListingEditorWdg::ClearSelection() {
  OperationTrace trace(traceRing, "ClearSelection");
  if (displaySuppressed || IsLocked())
    return;
  QTextCursor copy = form->ProcLines->textCursor();
  copy.clearSelection();
  SetTextCursor(copy);
}

// Clipboard -------------------------------------------------------------------------

void ZuiProcListingEditorWdg::CopySlot() {
  OperationTrace trace(traceRing, "CopySlot");
  if (IsLocked())
    return;
  std::vector<ZenProcLine *> lines;
  GetSelectedLines(lines);
  ZuiClipboard::Instance()->Copy(lines, WithLineFeeds(GetSelectedText()));
}

void ZuiProcListingEditorWdg::RemoveSelectedText() {
  QTextCursor copy = form->ProcLines->textCursor();
  if (!copy.hasSelection())
    return;
  // The removed lines and what follows from it are one undo step, which
  // puts the cursor back where it stood.
  QScopedValueRollback<bool> busy(editing, true);
  if (pendingMacro) {
    copy.removeSelectedText();
    return;
  }
  keyUndoPosition = copy.position();
  OpenKeyMacro();
  copy.removeSelectedText();
  PushEditMacro();
}

void ZuiProcListingEditorWdg::CutSlot() {
  OperationTrace trace(traceRing, "CutSlot");
  if (IsLocked())
    return;
  CopySlot();
  RemoveSelectedText();
}

void ZuiProcListingEditorWdg::DeleteSlot() {
  OperationTrace trace(traceRing, "DeleteSlot");
  if (IsLocked())
    return;
  RemoveSelectedText();
}

void ZuiProcListingEditorWdg::PasteSlot() {
  OperationTrace trace(traceRing, "PasteSlot");
  if (IsLocked())
    return;
  pasting = true;
  ZuiPasteTarget target;
  target.procedure = procedure;
  target.edit = form->ProcLines;
  target.window = window();
  target.currentLine = [this] { return insertCursorLine; };
  ZuiClipboard::Instance()->Paste(target);
  ClearLineFormats(0, cursorBlock);
}

// Insert cursor, breakpoints, program counter -----------------------------------------

void ZuiProcListingEditorWdg::SetInsertCursor(int line, bool after) {
  if (IsLocked() || !procedure)
    return;
  const int count = GetLineCount();
  if (line < 0)
    line = std::max(0, count - 1);
  else if (after && line < count - 1)
    ++line;
  insertCursorLine = line;
  if (iconModel)
    iconModel->SetInsertCursor(line);
  procedure->SetInsertPosition(line);
  programmaticChange = true;
  QTextCursor copy = form->ProcLines->textCursor();
  int start = 0, end = 0;
  if (LineSpan(line, start, end))
    copy.setPosition(start);
  else
    copy.movePosition(QTextCursor::End);
  SetTextCursor(copy);
  programmaticChange = false;
  ClearCursorLineFormat();
  if (form->ProcLines->isVisible())
    form->ProcLines->setFocus();
}

void ZuiProcListingEditorWdg::ToggleBreakpointAtLine(int lineIndex) {
  if (IsLocked() || lineIndex < 0 || lineIndex >= GetLineCount())
    return;
  ZenProcLine *line = procedure->GetLine(static_cast<uint64_t>(lineIndex));
  while (line && !line->IsExecutable())
    line = line->GetNext();
  if (line) {
    if (ZenLineBreakpoint *breakpoint = line->GetBreakpoint()) {
      // An enabled breakpoint goes; a disabled one is enabled first.
      if (breakpoint->IsEnabled())
        line->SetBreakpoint(false);
      else
        breakpoint->SetEnabled(true);
    } else {
      line->SetBreakpoint(true);
    }
    if (iconModel)
      iconModel->RefreshLine(line->GetLineIndex(true));
  }
  if (form->ProcLines->isVisible())
    form->ProcLines->setFocus();
}

void ZuiProcListingEditorWdg::SetProgCounterToLine(int lineIndex) {
  progCounterLineToSet = lineIndex;
  SetProgCounterSlot();
  if (form->ProcLines->isVisible())
    form->ProcLines->setFocus();
}

void ZuiProcListingEditorWdg::SetProgCounterSlot() {
  ZenProcCall *call = GetProcCall();
  if (!call || IsLocked())
    return;
  // The counter never moves under a running program: stop it first, and
  // come back here when it has stopped.
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
    if (execution->IsRunning() && execution->RequestStop(true, this, SLOT(SetProgCounterSlot())))
      return;
  call->SetCurrentLineIndex(progCounterLineToSet, false);
  RefreshProgCounter();
  if (iconModel)
    iconModel->RefreshProgCounter();
}

// Columns ----------------------------------------------------------------------------

int ZuiProcListingEditorWdg::GetRowHeight(int) const {
  return lineHeight > 0 ? lineHeight : QFontMetrics(form->ProcLines->font()).lineSpacing();
}

QColor ZuiProcListingEditorWdg::GetLineColor(ZenProcLine *line) const {
  const QPalette colours = palette();
  if (line && !line->IsActive())
    return colours.color(QPalette::Disabled, QPalette::Text);
  return colours.color(QPalette::Text);
}

void ZuiProcListingEditorWdg::SetUpEditing() {
  form->ProcLines->installEventFilter(new ZuiListingEditKeys(this));
  // The program window's context menu serves the text and the icon column.
  form->ProcLines->setContextMenuPolicy(Qt::NoContextMenu);
  form->ProcIconLines->setContextMenuPolicy(Qt::NoContextMenu);
  SetUpIconColumn();
  SetUpProfilerColumn();
}

void ZuiProcListingEditorWdg::SetUpIconColumn() {
  ZuiProcLineIconListView *view = form->ProcIconLines;
  iconModel = new ZuiProcLineIconModel(procedure, nullptr, this);
  iconDelegate = new ZuiProcLineIconDelegate(nullptr, this);
  view->setModel(iconModel);
  view->setItemDelegate(iconDelegate);
  view->setUniformItemSizes(true);
  // The column shows the rows the text shows.
  connect(form->ProcLines->verticalScrollBar(), &QScrollBar::valueChanged,
          view->verticalScrollBar(), &QScrollBar::setValue);
  connect(form->ProcLines->verticalScrollBar(), &QScrollBar::rangeChanged, view,
          [view, this] { view->verticalScrollBar()->setValue(form->ProcLines->verticalScrollBar()->value()); });
  // Marks of lines change in the engine (breakpoints from the managers,
  // bookmarks from the menu): repaint the column shortly after.
  connect(iconModel, &QAbstractItemModel::layoutChanged, view->viewport(),
          QOverload<>::of(&QWidget::update));
}

int ZuiProcListingEditorWdg::GetScrollPos() const {
  return form->ProcLines->verticalScrollBar()->value();
}

void ZuiProcListingEditorWdg::SetScrollPos(int value) {
  form->ProcLines->verticalScrollBar()->setValue(value);
}
