#include "listing/ZuiProcSourceCode.h"

#include "listing/IQuerySourceCode.h"
#include "listing/ISourceCodeEditorState.h"
#include "undo/ZuiCommand.h"
#include "undo/ZuiCommandGuiLink.h"
#include "undo/ZuiLineCommands.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenLineBreakpoint.h"
#include "infra/ZbException.h"
#include "settings/ZuiSettingsAccess.h"

#include <algorithm>
#include <cstdio>

int CountTextLines(const QString &text) { return text.count('\n') + 1; }

QString TrimTrailingSpace(const QString &text) {
  int end = text.size();
  while (end > 0 && text[end - 1] != '\n' && text[end - 1].isSpace())
    --end;
  return text.left(end);
}

namespace {
bool EndsWithBackslash(const QString &text) { return TrimTrailingSpace(text).endsWith('\\'); }
} // namespace

ZuiProcSourceCode::ZuiProcSourceCode(ZenProcedure *procedure, IQuerySourceCode *query,
                                     ISourceCodeEditorState *editor)
    : m_procedure(procedure), m_query(query), m_editor(editor) {
  m_syncTimer.setSingleShot(true);
  m_syncTimer.setInterval(250);
  connect(&m_syncTimer, &QTimer::timeout, this, [this] { DelayedSyncSlot(); });
}

ZuiProcSourceCode::~ZuiProcSourceCode() = default;

std::unique_ptr<ZuiEditorTextBlock> ZuiProcSourceCode::NewBlock(int position, int length,
                                                                int firstLine,
                                                                int lineCount) const {
  return std::make_unique<ZuiEditorTextBlock>(position, length, firstLine, lineCount, true,
                                              nullptr);
}

QString ZuiProcSourceCode::GetText(int position, int length) const {
  return m_query->GetText(position, length);
}

// Queries ---------------------------------------------------------------------

ZuiEditorTextBlock *ZuiProcSourceCode::GetBlock(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_blocks.size() ? m_blocks[index].get()
                                                                     : nullptr;
}

int ZuiProcSourceCode::GetBlockIndexAtPos(int position) const {
  if (!m_mayHoldRemoved) {
    // Back to back, so the ends rise with the index: a binary search.
    auto found = std::lower_bound(
        m_blocks.begin(), m_blocks.end(), position,
        [](const std::unique_ptr<ZuiEditorTextBlock> &block, int at) {
          return block->GetEndPos() < at;
        });
    return found == m_blocks.end() ? -1 : static_cast<int>(found - m_blocks.begin());
  }
  for (size_t i = 0; i < m_blocks.size(); ++i)
    if (!m_blocks[i]->IsRemoved() && m_blocks[i]->GetEndPos() >= position)
      return static_cast<int>(i);
  return -1;
}

ZuiEditorTextBlock *ZuiProcSourceCode::GetBlockAtPos(int position) const {
  return GetBlock(GetBlockIndexAtPos(position));
}

ZuiEditorTextBlock *ZuiProcSourceCode::GetBlockAtTextLine(int textLine) const {
  int n = std::min(textLine, static_cast<int>(m_blocks.size()) - 1);
  if (n < 0 || textLine >= m_blocks[n]->GetEndLine())
    return nullptr;
  while (textLine < m_blocks[n]->GetFirstLine())
    if (--n < 0)
      return nullptr;
  return m_blocks[n].get();
}

ZenProcLine *ZuiProcSourceCode::GetProcLineAtTextLine(int textLine, int &firstLine,
                                                      int &lastLine) const {
  ZuiEditorTextBlock *block = GetBlockAtTextLine(textLine);
  firstLine = block ? block->GetFirstLine() : -1;
  lastLine = block ? block->GetLastLine() : -1;
  return block ? block->GetProcLine() : nullptr;
}

ZuiEditorTextBlock *ZuiProcSourceCode::GetBlockOfProcLine(ZenProcLine *line) const {
  if (!line)
    return nullptr;
  int count = static_cast<int>(m_blocks.size());
  int start = std::min(static_cast<int>(line->GetLineIndex(true)), count - 1);
  for (int i = start; i >= 0; --i)
    if (m_blocks[i]->GetProcLine() == line)
      return m_blocks[i].get();
  for (int i = std::max(start + 1, 0); i < count; ++i)
    if (m_blocks[i]->GetProcLine() == line)
      return m_blocks[i].get();
  return GetBlock(start);
}

int ZuiProcSourceCode::FindBlockOfProcLine(ZenProcLine *line) const {
  if (!line)
    return -1;
  // Outward from where the line stands in the body: usually a hit at once.
  const int count = static_cast<int>(m_blocks.size());
  const int guess = std::min(static_cast<int>(line->GetLineIndex(false)), count - 1);
  for (int i = std::max(guess, 0), j = guess - 1; i < count || j >= 0; ++i, --j) {
    if (i < count && m_blocks[i]->GetProcLine() == line)
      return i;
    if (j >= 0 && m_blocks[j]->GetProcLine() == line)
      return j;
  }
  return -1;
}

int ZuiProcSourceCode::GetFirstLineOfBlock(int index, int &lineCount) const {
  lineCount = 1;
  if (m_blocks.empty() || index < 0)
    return 0;
  if (static_cast<size_t>(index) >= m_blocks.size())
    return m_blocks.back()->GetEndLine();
  lineCount = m_blocks[index]->GetLineCount();
  return m_blocks[index]->GetFirstLine();
}

int ZuiProcSourceCode::GetTextLineCount() const {
  return m_blocks.empty() ? 0 : m_blocks.back()->GetEndLine();
}

// Text changes ----------------------------------------------------------------

void ZuiProcSourceCode::ApplyTextChange(int position, int removed, int added) {
  int index = GetEditBlockIndex(position);
  int oldCount = m_blocks[index]->GetLineCount();
  int oldNumber = static_cast<int>(m_blocks.size());
  AdjustBlocks(index, position, added, removed);
  SplitBlock(index);
  if (m_firstChangedBlock == -1 || m_firstChangedBlock > index)
    m_firstChangedBlock = index;
  DelayedSyncSlot(false, oldCount, oldNumber);
}

int ZuiProcSourceCode::GetEditBlockIndex(int position) {
  int found = GetBlockIndexAtPos(position);
  if (found >= 0)
    return found;
  int firstLine = m_blocks.empty() ? 0 : m_blocks.back()->GetEndLine();
  m_blocks.push_back(NewBlock(position, 0, firstLine, 1));
  return static_cast<int>(m_blocks.size()) - 1;
}

void ZuiProcSourceCode::ShiftBlocks(size_t from, int delta, int lineDelta) {
  for (size_t i = from; i < m_blocks.size(); ++i) {
    ZuiEditorTextBlock &block = *m_blocks[i];
    if (block.IsRemoved())
      continue;
    block.SetPos(block.GetPos() + delta);
    block.SetFirstLine(block.GetFirstLine() + lineDelta);
  }
}

void ZuiProcSourceCode::AdjustBlocks(int index, int position, int added, int removed) {
  ZuiEditorTextBlock *block = m_blocks[index].get();
  const int start = block->GetPos();
  const int firstLine = block->GetFirstLine();
  const int delta = added - removed;
  int removedEnd = position + removed;

  // Whole lines typed or pasted at the start of a line get a block of
  // their own before it.
  if (added > 0) {
    QString text = m_query->GetText(position, added);
    if (text.endsWith('\n')) {
      removedEnd = position + removed - 1;
      text.chop(1);
      if (removed == 0 && position == start && !text.trimmed().endsWith('\\')) {
        auto inserted = NewBlock(start, added - 1, firstLine, CountTextLines(text));
        int lineDelta = inserted->GetLineCount();
        m_query->MarkBlockForHighlight(inserted.get());
        m_blocks.insert(m_blocks.begin() + index, std::move(inserted));
        ShiftBlocks(static_cast<size_t>(index) + 1, delta, lineDelta);
        return;
      }
    }
  }

  // The deleted range: blocks it covers whole are marked removed.
  int lastIndex = index;
  bool wholeRemoved = false;
  bool deleted = removed > 0;
  if (deleted) {
    int end = start + block->GetLength();
    wholeRemoved = added == 0 && position == start && end < removedEnd;
    if (wholeRemoved) {
      block->SetRemoved(true);
      m_mayHoldRemoved = true;
      if (static_cast<size_t>(index) + 1 == m_blocks.size())
        return;
    }
    if (end < removedEnd) {
      for (size_t j = static_cast<size_t>(index) + 1; j < m_blocks.size(); ++j) {
        ZuiEditorTextBlock &next = *m_blocks[j];
        if (next.IsRemoved())
          continue;
        lastIndex = static_cast<int>(j);
        if (next.GetEndPos() < removedEnd) {
          next.SetRemoved(true);
          m_mayHoldRemoved = true;
          continue;
        }
        if (!wholeRemoved)
          next.SetRemoved(true);
          m_mayHoldRemoved = true;
        break;
      }
    }
  }

  ZuiEditorTextBlock *last = m_blocks[lastIndex].get();
  const int lastEnd = last->GetEndLine();
  const int lastPos = last->GetPos();
  const int lastLength = last->GetLength();
  ZuiEditorTextBlock *surviving = block;
  if (wholeRemoved && last != block) {
    last->SetPos(start);
    last->SetFirstLine(firstLine);
    surviving = last;
  }
  int lineDelta;
  if (surviving->IsRemoved()) {
    lineDelta = firstLine - lastEnd;
  } else {
    surviving->SetLength(lastPos + lastLength - start + delta);
    surviving->SetLineCount(CountTextLines(m_query->GetBlockText(surviving)));
    lineDelta = surviving->GetLineCount() - (lastEnd - firstLine);
    m_query->MarkBlockForHighlight(surviving);
  }
  ShiftBlocks(static_cast<size_t>(deleted ? lastIndex : index) + 1, delta, lineDelta);
}

void ZuiProcSourceCode::SplitBlock(int index) {
  size_t i = static_cast<size_t>(index);
  while (i < m_blocks.size() && m_blocks[i]->IsRemoved())
    ++i;
  if (i >= m_blocks.size())
    return;
  ZuiEditorTextBlock *block = m_blocks[i].get();
  const int origin = block->GetPos();
  const QString text = m_query->GetBlockText(block);

  ZuiEditorTextBlock *current = block;
  size_t currentIndex = i;
  int pieceStart = 0;
  int lines = 1;
  bool split = false;
  for (int f = text.indexOf('\n'); f >= 0; f = text.indexOf('\n', f + 1)) {
    if (EndsWithBackslash(text.mid(pieceStart, f - pieceStart))) {
      ++lines;
      continue;
    }
    current->SetLength(f - pieceStart);
    current->SetLineCount(lines);
    auto next = NewBlock(origin + f + 1, -1, m_query->GetBlockNumber(origin + f + 1), -1);
    m_query->MarkBlockForHighlight(next.get());
    current = next.get();
    m_blocks.insert(m_blocks.begin() + static_cast<long>(++currentIndex), std::move(next));
    pieceStart = f + 1;
    lines = 1;
    split = true;
  }
  if (split) {
    current->SetLength(text.size() - pieceStart);
    current->SetLineCount(lines);
  }
  ZenProcLine *line = block->GetProcLine();
  if (!line ||
      m_query->GetBlockText(block).toStdString() != line->GetText())
    block->SetDirty(true);

  // A last line ending in a backslash takes the next line in.
  if (EndsWithBackslash(m_query->GetBlockText(current))) {
    for (size_t j = currentIndex + 1; j < m_blocks.size(); ++j) {
      ZuiEditorTextBlock &next = *m_blocks[j];
      if (next.IsRemoved())
        continue;
      current->SetLength(next.GetEndPos() - current->GetPos());
      current->SetLineCount(current->GetLineCount() + next.GetLineCount());
      next.SetRemoved(true);
      m_mayHoldRemoved = true;
      break;
    }
  }
}

// Synchronisation -------------------------------------------------------------

void ZuiProcSourceCode::DelayedSyncSlot(bool delayed, int blockLineCount, int oldBlockNum) {
  if (ZuiCommandGuiLink::IsRunning()) {
    if (!m_waitingForStop) {
      // A tag of -1 is a tag too: the flag, not the value, says we wait.
      m_waitingForStop = true;
      m_savedCursorTag = m_editor->GetUndoTag1();
      Q_EMIT ExecutionRunningStateChanged(false);
    }
    ZuiCommandGuiLink::StopExecution();
    m_syncTimer.start();
    return;
  }
  m_syncTimer.stop();
  if (m_waitingForStop) {
    m_waitingForStop = false;
    m_editor->SetUndoTag1(m_savedCursorTag);
    m_savedCursorTag = -1;
    Q_EMIT ExecutionRunningStateChanged(true);
  }
  int first = std::max(0, m_firstChangedBlock);
  SyncBlocks(first);
  ZuiEditorTextBlock *changed = GetBlock(first);
  if (delayed ||
      (static_cast<int>(m_blocks.size()) == oldBlockNum && changed &&
       ((changed->GetProcLine() && changed->GetProcLine()->IsValid()) ||
        changed->GetLineCount() != blockLineCount)))
    m_editor->ScheduleProfilerUpdate();
  m_firstChangedBlock = -1;
  if (m_checkConsistency)
    CheckConsistency();
  Q_EMIT DoHighlightTextBlocks();
}

void ZuiProcSourceCode::SyncBlocks(int first) {
  bool guard = m_editor->GetSyncGuard();
  m_editor->SetSyncGuard(true);
  ZuiCommand *macro = m_editor->GetPendingMacro();
  bool ownMacro = macro == nullptr;
  if (ownMacro) {
    macro = new ZuiCommand(m_procedure, -1, nullptr, true);
    m_editor->SetPendingMacro(macro);
  }
  // Read once a pass: the diagnosis compares texts of unchanged blocks.
  bool diagnose =
      ZuiSettingsAccess::Current().Read(QStringLiteral("EditorBugDiagSize"), 0).toInt() > 0;
  int recorded = -1;

  for (size_t i = static_cast<size_t>(first); i < m_blocks.size();) {
    ZuiEditorTextBlock &block = *m_blocks[i];
    const int index = static_cast<int>(i);
    if (block.IsRemoved()) {
      if (ZenProcLine *line = block.GetProcLine()) {
        new ZuiCommandRemoveProcLine(macro, line);
        m_editor->LinesRemoved(index, block.GetFirstLine(), block.GetLineCount());
        block.SetProcLine(nullptr);
      }
      m_blocks.erase(m_blocks.begin() + static_cast<long>(i));
      continue;
    }
    if (block.IsDirty()) {
      block.SetDirty(false);
      ZenProcLine *old = block.GetProcLine();
      ZenProcLine *parsed = nullptr;
      try {
        parsed = ZenProcLine::CreateFromText(m_query->GetBlockText(&block).toStdString(),
                                             m_procedure, old ? old->GetLineIndex(true) : -1,
                                             false);
      } catch (const ZbException &) {
        parsed = nullptr;
      }
      if (parsed) {
        if (old && old->GetOperationId() == parsed->GetOperationId()) {
          new ZuiCommandEditProcLine(macro, parsed, old);
          delete parsed;
        } else if (old) {
          // The new line keeps the marks of the one it replaces.
          parsed->SetBookmark(old->IsBookmarked());
          parsed->SetBreakpointLike(old->GetBreakpoint());
          new ZuiCommandRemoveProcLine(macro, old);
          new ZuiCommandInsertProcLine(macro, m_procedure, index, parsed);
          block.SetProcLine(parsed);
        } else {
          new ZuiCommandInsertProcLine(macro, m_procedure, index, parsed);
          block.SetProcLine(parsed);
          m_editor->LinesInserted(index, block.GetFirstLine(), block.GetLineCount());
        }
      }
    } else if (diagnose) {
      if (index > recorded + 1) {
        QString text = m_query->GetBlockText(&block);
        ZenProcLine *line = block.GetProcLine();
        std::string lineText = line ? line->GetText() : std::string();
        if (text.toStdString() != lineText) {
          m_query->ReportInconsistency(
              QString("SYNC encountered mismatch for unchanged text block! Editor text is '%1' "
                      "but proc line %2 reports '%3'.")
                  .arg(text)
                  .arg(line ? line->GetLineIndex(true) : -1)
                  .arg(QString::fromStdString(lineText)));
          recorded = index;
        } else if (!text.isEmpty()) {
          recorded = index;
        }
      } else {
        recorded = index;
      }
    }
    ++i;
  }

  if (ownMacro) {
    macro->SetShowLine(first);
    macro->SetUndoCursorPos(m_editor->GetUndoTag1());
    macro->SetRedoCursorPos(m_editor->GetUndoTag2());
    macro->setText(m_editor->IsAutoIndenting()
                       ? tr("Auto indentation of current program line")
                       : tr("Selected text edited"));
    m_editor->SetPendingMacro(nullptr);
    macro->Push(nullptr);
  }
  // Every removed block from the first changed one on is gone now.
  m_mayHoldRemoved = false;
  m_editor->SetSyncGuard(guard);
}

int ZuiProcSourceCode::CheckConsistency() const {
  if (!m_procedure || m_procedure->IsLocked())
    return 0;
  int errors = 0;
  int position = 0;
  int line = 0;
  for (size_t i = 0; i < m_blocks.size(); ++i) {
    const ZuiEditorTextBlock &block = *m_blocks[i];
    if (block.GetPos() != position) {
      std::printf("... inconsistency in text block [%d] - start pos is %d and should be %d\n",
                  static_cast<int>(i), block.GetPos(), position);
      ++errors;
    }
    if (block.GetFirstLine() != line) {
      std::printf("... inconsistency in text block [%d] - start line is %d and should be %d\n",
                  static_cast<int>(i), block.GetFirstLine(), line);
      ++errors;
    }
    position += block.GetLength() + 1;
    line += block.GetLineCount();
  }
  if (errors) {
    std::printf("### found %d errors in text blocks:\n", errors);
    for (size_t i = 0; i < m_blocks.size(); ++i) {
      const ZuiEditorTextBlock &block = *m_blocks[i];
      ZenProcLine *procLine = block.GetProcLine();
      std::printf("%2d: line=%02d...%02d (%d) pos=%04d...%04d (%3d) - %s\n",
                  static_cast<int>(i), block.GetFirstLine(), block.GetLastLine(),
                  block.GetLineCount(), block.GetPos(), block.GetEndPos(), block.GetLength(),
                  procLine ? procLine->GetText().c_str() : "<nil>");
    }
  }
  return errors;
}
