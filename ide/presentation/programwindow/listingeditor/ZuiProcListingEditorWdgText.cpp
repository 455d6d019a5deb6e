// Typing into the listing: every change of the document reaches the
// source-code model, which turns it into program-line edits; the editor
// adds what follows from a change (indentation, block ends) and groups a
// key press with everything it causes into one undo step.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "listing/ZuiListingBlocks.h"
#include "listing/ZuiListingSetting.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "undo/ZuiCommand.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>
#include <QCursor>

namespace {
const QString ClassName = QStringLiteral("ZuiProcListingEditorWdg");

bool IsOnlyHash(const QString &trimmed) {
  return trimmed == QLatin1String("#") || trimmed == QLatin1String("*#") ||
         trimmed == QLatin1String("* #");
}

// The routed standard keys act on program lines, not on the text.
bool IsRoutedKey(QKeyEvent *event) {
  for (QKeySequence::StandardKey key : {QKeySequence::Undo, QKeySequence::Redo,
                                        QKeySequence::Copy, QKeySequence::Cut,
                                        QKeySequence::Paste})
    if (event->matches(key))
      return true;
  return false;
}
} // namespace

void ZuiProcListingEditorWdg::ConnectEditing() {
  QTextDocument *document = form->ProcLines->document();
  // The program's undo stack is the one that counts; the document's own
  // would only duplicate it.
  document->setUndoRedoEnabled(false);
  connect(document, &QTextDocument::contentsChange, this, &ZuiProcListingEditorWdg::TextChanged);
  connect(this, &ZuiProcListingEditorWdg::TriggerIndentAsync, this,
          &ZuiProcListingEditorWdg::SetToPreferredIndentSlot, Qt::QueuedConnection);
  connect(this, &ZuiProcListingEditorWdg::TriggerInsertBlockEndAsync, this,
          &ZuiProcListingEditorWdg::InsertBlockEndSlot, Qt::QueuedConnection);
  connect(form->ProcLines, &QPlainTextEdit::cursorPositionChanged, this,
          &ZuiProcListingEditorWdg::CursorMoved);
  form->ProcLines->installEventFilter(this);
  form->ProcLines->viewport()->installEventFilter(this);
  ConnectSmallSlots();
}

int ZuiProcListingEditorWdg::GetUndoTag2() const {
  return form->ProcLines->textCursor().position();
}

bool ZuiProcListingEditorWdg::IsEditorBugInterruption() {
  if (inTextChange && diagnosticSize > 0)
    traceRing.Append(
        QStringLiteral("ZuiProcListingEditorWdg::IsEditorBugInterruption detected an interruption!"));
  return inTextChange;
}

ZenProcLine *ZuiProcListingEditorWdg::ProgramLineAt(int position, int *offset) const {
  ZuiEditorTextBlock *block = sourceCode->GetBlockAtPos(position);
  if (!block || !block->GetProcLine())
    return nullptr;
  if (offset)
    *offset = position - block->GetPos();
  return block->GetProcLine();
}

bool ZuiProcListingEditorWdg::IsBlockEndMissing(ZenProcLine *line) const {
  return ::IsBlockEndMissing(line);
}

bool ZuiProcListingEditorWdg::MarkLineForHighlight(ZenProcLine *line) {
  // Exactly the block of this line: a neighbour's text must not be taken.
  ZuiEditorTextBlock *block = sourceCode->GetBlock(sourceCode->FindBlockOfProcLine(line));
  if (!block)
    return false;
  MarkBlockForHighlight(block);
  return true;
}

// Text changes ------------------------------------------------------------------

void ZuiProcListingEditorWdg::TextChanged(int position, int removed, int added) {
  traceRing.Append(QStringLiteral("ZuiProcListingEditorWdg::TextChanged: edit_pos: %1, "
                                  "removed: %2, added: %3")
                       .arg(position)
                       .arg(removed)
                       .arg(added));
  ZuiEditorTraceGuard trace(traceRing, ClassName, QStringLiteral("TextChanged"));
  QScopedValueRollback<bool> changing(inTextChange, true);
  if (selfEdit || programmaticChange || IsLocked())
    return;
  const QString lastChar = added > 0 ? GetText(position + added - 1, 1) : QString();
  QTextDocument *document = form->ProcLines->document();
  const auto &blocks = sourceCode->GetBlocks();
  if (mitigation || diagnosticSize > 0) {
    const int oldSize = blocks.empty() ? 1 : blocks.back()->GetEndPos() + 1;
    const int newSize = document->characterCount();
    if (added + oldSize - removed != newSize)
      ReportInconsistency(tr("Inconsistent text change encountered") + QLatin1Char(' ') +
                          QStringLiteral("(old size = %1, pos = %2, added = %3, removed = %4, "
                                         "new size = %5")
                              .arg(oldSize)
                              .arg(position)
                              .arg(added)
                              .arg(removed)
                              .arg(newSize));
  }
  const bool enter = added == 1 && lastChar == QLatin1String("\n") &&
                     (lastKey == Qt::Key_Return || lastKey == Qt::Key_Enter);
  posAfterEdit = form->ProcLines->textCursor().position();
  if (forwardingKey && !pendingMacro)
    OpenKeyMacro();
  const int index = sourceCode->GetEditBlockIndex(position);
  sourceCode->ApplyTextChange(position, removed, added);
  InvalidateAutoHighlight();

  if (added > 0 && index < static_cast<int>(blocks.size())) {
    ZenProcLine *line = blocks[index]->GetProcLine();
    if (enter) {
      emit TriggerIndentAsync(true);
    } else if (line) {
      if (line->IsBlockOp() && !line->IsBlockBegin()) {
        const QString text = QString::fromStdString(line->GetText());
        const QString name = QString::fromStdString(line->GetOperatorName());
        const int keyword = text.indexOf(name);
        const int end = position + added - removed - blocks[index]->GetPos();
        if (keyword >= 0 && keyword < end && keyword + name.size() >= end) {
          // The indentation looks for the block partner of the new keyword.
          linksStale = true;
          emit TriggerIndentAsync(false);
        }
      } else if (lastChar == QLatin1String("#")) {
        const QString text = QString::fromStdString(line->GetText());
        if (text.trimmed() == QLatin1String("#") && text.size() > 1)
          emit TriggerIndentAsync(false);
      }
    }
    if (enter) {
      RelinkBlocks();
      line = blocks[index]->GetProcLine();
      if (::IsBlockEndMissing(line))
        emit TriggerInsertBlockEndAsync(line);
      const bool execAtEnter = ListingSettingOr("ExecAtEnterOperator", false).toBool();
      const bool shiftOnly = lastModifiers == Qt::ShiftModifier;
      if (execAtEnter == !shiftOnly)
        emit DoExecuteTextBlock(index);
    }
  }
  lastKey = 0;
}

// Keys --------------------------------------------------------------------------

bool ZuiProcListingEditorWdg::eventFilter(QObject *watched, QEvent *event) {
  const bool inText = watched == form->ProcLines;
  if (inText && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (IsEditorBugInterruption()) {
      traceRing.Append(QStringLiteral("ZuiProcListingEditorWdg::eventFilter blocked key %1 "
                                      "event (%2 / '%3')")
                           .arg(event->type() == QEvent::KeyPress ? QStringLiteral("press")
                                                                  : QStringLiteral("release"))
                           .arg(key->key())
                           .arg(key->text()));
      QCoreApplication::postEvent(watched,
                                  new QKeyEvent(key->type(), key->key(), key->modifiers(),
                                                key->text(), key->isAutoRepeat(),
                                                static_cast<ushort>(key->count())));
      return true;
    }
    if (event->type() == QEvent::KeyPress && !forwardingKey)
      return HandleEditKey(key);
    if (event->type() == QEvent::KeyRelease && !forwardingKey)
      KeyReleased(key);
    return false;
  }
  if (event->type() == QEvent::Wheel && (inText || watched == form->ProcLines->viewport())) {
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (wheel->modifiers() != Qt::ControlModifier)
      return false;
    QPoint delta = wheel->pixelDelta();
    if (delta.isNull())
      delta = QPoint(qRound(wheel->angleDelta().x() / 120.0), qRound(wheel->angleDelta().y() / 120.0));
    if (delta.y() != 0)
      ZoomListingFont(delta.y());
    return true;
  }
  if (event->type() == QEvent::ToolTip && (inText || watched == form->ProcLines->viewport())) {
    auto *help = static_cast<QHelpEvent *>(event);
    const bool always = ListingSettingOr("ProgWndAlwaysToolTip", true).toBool();
    form->ProcLines->setToolTip(always ? ToolTipAt(help->globalPos()) : QString());
    return false;
  }
  return QWidget::eventFilter(watched, event);
}

void ZuiProcListingEditorWdg::KeyReleased(QKeyEvent *event) {
  // Control pressed and released alone explains what is under the mouse,
  // whether tool tips show by themselves or not.
  if (event->key() == Qt::Key_Control && controlAlone) {
    const QString tip = ToolTipAt(QCursor::pos());
    form->ProcLines->setToolTip(tip);
    if (!tip.isEmpty())
      QToolTip::showText(QCursor::pos(), tip, form->ProcLines);
  }
  controlAlone = false;
}

bool ZuiProcListingEditorWdg::HandleEditKey(QKeyEvent *event) {
  controlAlone = event->key() == Qt::Key_Control;
  // Enter after Tab or a paste runs nothing.
  pasting = false;
  const QKeySequence sequence(static_cast<int>(event->modifiers()) | event->key());
  keyRing.Append(sequence);
  traceRing.Append(QStringLiteral("ZuiProcListingEditorWdg::KeySequence: %1")
                       .arg(sequence.toString(QKeySequence::PortableText)));
  if ((event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help) && !IsLocked())
    return RequestContextHelp();
  if (IsLocked() || form->ProcLines->isReadOnly() || IsRoutedKey(event))
    return false;
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (tab && (event->modifiers() & ~Qt::ShiftModifier) == 0) {
    pasting = true;
    if (form->ProcLines->textCursor().hasSelection()) {
      ShiftSelectedLines(event->key() == Qt::Key_Tab);
    } else if (event->key() == Qt::Key_Tab) {
      QScopedValueRollback<bool> busy(editing, true);
      auto *macro = new ZuiCommand(procedure, -1, nullptr, true);
      macro->setText(tr("Auto indentation of current program line"));
      macro->SetUndoCursorPos(form->ProcLines->textCursor().position());
      pendingMacro = macro;
      SetToPreferredIndentSlot(false);
      RunFollowUps();
      pendingMacro = nullptr;
      macro->SetRedoCursorPos(form->ProcLines->textCursor().position());
      macro->Push(nullptr);
    }
    return true;
  }
  lastKey = event->key();
  lastModifiers = static_cast<int>(event->modifiers() & ~Qt::KeypadModifier);
  // The key, the program-line edits it causes and the follow-ups those
  // ask for (indentation, block ends) are one user action: one macro.
  // The macro is opened by the first text change (OpenKeyMacro): keys that
  // only move the cursor neither stop a running program nor wait for it.
  QScopedValueRollback<bool> busy(editing, true);
  keyUndoPosition = form->ProcLines->textCursor().position();
  {
    QScopedValueRollback<bool> forwarding(forwardingKey, true);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
      // A real line break: the text field would insert a line separator,
      // which is no line of the program.
      QTextCursor at = form->ProcLines->textCursor();
      at.insertText(QStringLiteral("\n"));
      form->ProcLines->setTextCursor(at);
      form->ProcLines->ensureCursorVisible();
    } else {
      QCoreApplication::sendEvent(form->ProcLines, event);
    }
  }
  PushEditMacro();
  lastKey = 0;
  editing = false;
  CursorMoved();
  return true;
}

void ZuiProcListingEditorWdg::CursorMoved() {
  // In the middle of an edit the blocks are not yet where the text is;
  // the edit calls again when it is done.
  if (selfEdit || editing || inTextChange || programmaticChange || IsLocked() || !procedure ||
      !procedure->GetBody())
    return;
  const int position = form->ProcLines->textCursor().position();
  const int index = sourceCode->GetBlockIndexAtPos(position);
  int insert = 0;
  if (ZuiEditorTextBlock *block = sourceCode->GetBlock(index)) {
    insert = position == block->GetPos() ? index : index + 1;
    if (underlineExprNodeItem)
      UnderlineExprNodeItem(index, position);
  }
  // New lines from elsewhere go before the cursor's line when the cursor
  // stands at its start, else behind it.
  ZuiEditorTextBlock *behind = sourceCode->GetBlock(insert - 1);
  if (insert > 0 && (!behind || !behind->GetProcLine()))
    return;
  insertCursorLine = insert;
  procedure->SetInsertLine(insert > 0 ? behind->GetProcLine() : nullptr);
  UpdateAutoHighlight();
}

void ZuiProcListingEditorWdg::OpenKeyMacro() {
  auto *macro = new ZuiCommand(procedure, -1, nullptr, true);
  macro->setText(tr("Selected text edited"));
  macro->SetUndoCursorPos(keyUndoPosition);
  pendingMacro = macro;
}

void ZuiProcListingEditorWdg::PushEditMacro() {
  ZuiCommand *macro = pendingMacro;
  if (!macro)
    return;
  RunFollowUps();
  pendingMacro = nullptr;
  macro->SetRedoCursorPos(form->ProcLines->textCursor().position());
  macro->Push(nullptr);
}

void ZuiProcListingEditorWdg::RelinkBlocks() {
  // Block ends and indentation look at the links between block parts,
  // which an open macro renews only when it is pushed.
  if (pendingMacro && procedure && procedure->GetBody())
    procedure->LinkControlFlow(false, false);
}

void ZuiProcListingEditorWdg::RunFollowUps() {
  if (linksStale)
    RelinkBlocks();
  linksStale = false;
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// Block ends --------------------------------------------------------------------

void ZuiProcListingEditorWdg::InsertBlockEndSlot(ZenProcLine *line) {
  traceRing.Append(QStringLiteral("ZuiProcListingEditorWdg::InsertBlockEndSlot SignalsBlocked?=%1")
                       .arg(form->ProcLines->document()->signalsBlocked() ? 1 : 0));
  ZuiEditorTraceGuard trace(traceRing, ClassName, QStringLiteral("InsertBlockEndSlot"));
  if (IsEditorBugInterruption()) {
    emit TriggerInsertBlockEndAsync(line);
    return;
  }
  // The line may have gone with an edit in between: only a line of this
  // listing is looked at.
  if (IsLocked() || !line || !MarkLineForHighlight(line))
    return;
  QTextCursor edit = form->ProcLines->textCursor();
  const int anchor = edit.position();
  QString text = BlockEndText(line);
  if (text.isEmpty())
    return;
  if (ZenProcLine *next = line->GetNext())
    if (!next->IsComment())
      text += QLatin1Char('\n');
  edit.insertText(text);
  IndentLines(anchor, edit.position());
  if (!text.endsWith(QLatin1Char('(')))
    edit.setPosition(anchor);
  form->ProcLines->setTextCursor(edit);
}

// Indentation -------------------------------------------------------------------

int ZuiProcListingEditorWdg::PreferredIndent(int position) {
  if (IsLocked())
    return 0;
  ZuiEditorTextBlock *block = sourceCode->GetBlockAtPos(position);
  if (!block)
    return 0;
  ZenProcLine *line = block->GetProcLine();
  const int unit = static_cast<int>(QString::fromStdString(ZenProcLine::GetIndentUnit()).size());
  if (line && line->IsBlockOp()) {
    if (ZenProcLine *previous = line->PrevBlockPart()) {
      if (ZuiEditorTextBlock *partBlock = sourceCode->GetBlockOfProcLine(previous)) {
        bool starred = false;
        const int width = LeadingIndentWidth(GetBlockText(partBlock), false, &starred);
        return starred ? width - 2 : width;
      }
    }
  }
  if (line && line->GetOperatorName() == "export_def")
    return 0;
  if (line && IsOnlyHash(QString::fromStdString(line->GetText()).trimmed()))
    return 0;

  QTextCursor cursor(form->ProcLines->document());
  cursor.setPosition(position);
  cursor.movePosition(QTextCursor::StartOfBlock);
  if (cursor.position() == 0)
    return 0;
  const int textLineStart = cursor.position();
  int result = 0;
  ZenProcLine *previousLine = nullptr;
  while (cursor.movePosition(QTextCursor::PreviousBlock)) {
    ZuiEditorTextBlock *candidate = sourceCode->GetBlockAtPos(cursor.position());
    previousLine = candidate ? candidate->GetProcLine() : nullptr;
    const QString text = candidate ? GetBlockText(candidate) : QString();
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && !text.startsWith(QLatin1Char('*')) &&
        !text.startsWith(QLatin1Char('#'))) {
      result = LeadingIndentWidth(text, previousLine && previousLine->IsComment());
      break;
    }
    if (candidate && candidate->GetPos() < cursor.position())
      cursor.setPosition(candidate->GetPos());
  }
  if (previousLine && previousLine->IsBlockOp() && !previousLine->IsBlockEnd())
    return result + unit;
  if (previousLine != line || !line)
    return result;
  // A later text line of the same program line: a continuation.
  const QString full = GetBlockText(block);
  const int column = textLineStart - block->GetPos() - 1;
  if (!full.left(std::max(column, 0)).trimmed().endsWith(QLatin1Char('\\')))
    return result;
  return ContinuationIndent(full, column);
}

void ZuiProcListingEditorWdg::SetToPreferredIndentSlot(bool checkCursorPos) {
  if (IsLocked())
    return;
  traceRing.Append(
      QStringLiteral("ZuiProcListingEditorWdg::SetToPreferredIndentSlot SignalsBlocked?=%1")
          .arg(form->ProcLines->document()->signalsBlocked() ? 1 : 0));
  ZuiEditorTraceGuard trace(traceRing, ClassName, QStringLiteral("SetToPreferredIndentSlot"));
  if (IsEditorBugInterruption()) {
    emit TriggerIndentAsync(checkCursorPos);
    return;
  }
  QTextCursor cursor = form->ProcLines->textCursor();
  const int pos = cursor.position();
  const QTextBlock textLine = cursor.block();
  const int begin = textLine.position();
  const QString text = textLine.text();
  ZenProcLine *line = ProgramLineAt(pos);
  if (!line)
    return;
  bool starred = false;
  const int leading = LeadingIndentWidth(text, line->IsComment(), &starred);
  if (checkCursorPos && pos - begin > leading)
    return;
  const int preferred =
      line->IsComment() && IsOnlyHash(QString::fromStdString(line->GetText()).trimmed())
          ? 0
          : PreferredIndent(pos);
  const int current = starred ? leading - 2 : leading;
  if (current == preferred && !checkCursorPos && (!starred || text.startsWith(QLatin1Char('*'))))
    return;
  QString indent(std::max(preferred, 0), QLatin1Char(' '));
  if (starred)
    indent = preferred < 0 ? QStringLiteral("*") : QStringLiteral("* ") + indent;
  if (text.left(leading) != indent) {
    QScopedValueRollback<bool> indenting(autoIndenting, true);
    QTextCursor edit(form->ProcLines->document());
    edit.setPosition(begin);
    edit.setPosition(begin + leading, QTextCursor::KeepAnchor);
    edit.insertText(indent);
  }
  cursor = form->ProcLines->textCursor();
  const int target = checkCursorPos ? (starred ? begin : begin + indent.size())
                                    : std::max(begin, pos + indent.size() - leading);
  cursor.setPosition(target);
  form->ProcLines->setTextCursor(cursor);
}

void ZuiProcListingEditorWdg::AutoIndentSelection() {
  const QTextCursor selection = form->ProcLines->textCursor();
  IndentLines(selection.selectionStart(), selection.selectionEnd());
}

void ZuiProcListingEditorWdg::IndentLines(int from, int to) {
  if (IsLocked())
    return;
  QTextDocument *document = form->ProcLines->document();
  const int first = document->findBlock(from).blockNumber();
  const int last = document->findBlock(to).blockNumber();
  const bool own = pendingMacro == nullptr;
  // Called from a menu the lines change as they do under a key: in place.
  QScopedValueRollback<bool> busy(editing, true);
  ZuiCommand *macro = pendingMacro;
  if (own) {
    macro = new ZuiCommand(procedure, first, nullptr, true);
    macro->setText(tr("Change indentation of text lines."));
    macro->SetUndoCursorPos(from);
    pendingMacro = macro;
  }
  RelinkBlocks();
  const QTextCursor saved = form->ProcLines->textCursor();
  for (int number = first; number <= last; ++number) {
    const QTextBlock block = document->findBlockByNumber(number);
    if (!block.isValid())
      break;
    QTextCursor at(block);
    form->ProcLines->setTextCursor(at);
    SetToPreferredIndentSlot(false);
  }
  form->ProcLines->setTextCursor(saved);
  if (own) {
    pendingMacro = nullptr;
    macro->SetRedoCursorPos(form->ProcLines->textCursor().position());
    macro->Push(nullptr);
  }
}

void ZuiProcListingEditorWdg::ShiftSelectedLines(bool indent) {
  if (IsLocked())
    return;
  const QString unit =
      ListingSettingOr("IndentBaseString", QStringLiteral("    ")).toString();
  const int n = unit.size();
  QTextCursor selection = form->ProcLines->textCursor();
  int start = selection.selectionStart();
  const int end = selection.selectionEnd();
  const bool forward = selection.anchor() == start;
  int length = end - start;
  ZuiEditorTextBlock *startBlock = sourceCode->GetBlockAtPos(start);
  if (!startBlock)
    return;
  const int lineStart = startBlock->GetPos();
  QTextDocument *document = form->ProcLines->document();
  const int first = document->findBlock(start).blockNumber();
  int last = document->findBlock(end).blockNumber();
  if (last > first && document->findBlock(end).position() == end)
    --last;
  QScopedValueRollback<bool> busy(editing, true);
  auto *macro = new ZuiCommand(procedure, first, nullptr, true);
  macro->setText(tr("Change indentation of text lines."));
  macro->SetUndoCursorPos(start);
  pendingMacro = macro;
  for (int number = first; number <= last; ++number) {
    const QTextBlock block = document->findBlockByNumber(number);
    ZenProcLine *line = ProgramLineAt(block.position());
    if (!line || line->GetOperatorName() == "export_def")
      continue;
    QTextCursor at(block);
    if (!line->IsComment() && block.text().startsWith(QLatin1Char('*')))
      at.movePosition(QTextCursor::NextCharacter);
    if (indent) {
      at.insertText(unit);
      (number == first ? start : length) += n;
      continue;
    }
    const QString rest = block.text().mid(at.positionInBlock());
    int blanks = 0;
    while (blanks < n && blanks < rest.size() && rest[blanks] == QLatin1Char(' '))
      ++blanks;
    if (blanks == 0)
      continue;
    at.setPosition(at.position() + blanks, QTextCursor::KeepAnchor);
    at.removeSelectedText();
    (number == first ? start : length) -= blanks;
  }
  if (start < lineStart) {
    length += start - lineStart;
    start = lineStart;
  }
  RunFollowUps();
  pendingMacro = nullptr;
  macro->SetRedoCursorPos(start);
  macro->Push(nullptr);
  QTextCursor restored(document);
  restored.setPosition(forward ? start : start + length);
  restored.setPosition(forward ? start + length : start, QTextCursor::KeepAnchor);
  SetTextCursor(restored);
}
