#include "programwindow/ZuiProcSourceCode.h"

ZuiProcSourceCode::ZuiProcSourceCode(ZenProcedure *procedure, IQuerySourceCode *query,
                                     QObject *parent)
    : QObject(parent), procedure(procedure), query(query) {}

ZuiProcSourceCode::~ZuiProcSourceCode() = default;

void ZuiProcSourceCode::ClearBlocks() { blocks.clear(); }

ZuiEditorTextBlock *ZuiProcSourceCode::AppendBlock(const ZuiEditorTextBlock &block) {
  blocks.push_back(std::make_unique<ZuiEditorTextBlock>(block));
  return blocks.back().get();
}

ZuiEditorTextBlock *ZuiProcSourceCode::BlockOfLine(int index) const {
  return index >= 0 && index < BlockCount() ? blocks[static_cast<size_t>(index)].get() : nullptr;
}

int ZuiProcSourceCode::FirstTextLineOfLine(int index) const {
  const ZuiEditorTextBlock *block = BlockOfLine(index);
  return block ? block->firstTextLine : -1;
}

int ZuiProcSourceCode::TextLineCount() const {
  return blocks.empty() ? 0 : blocks.back()->firstTextLine + blocks.back()->textLineCount;
}

int ZuiProcSourceCode::BlockIndexAtPosition(int position) const {
  // Blocks lie in document order: the first whose end reaches the position.
  size_t low = 0, high = blocks.size();
  while (low < high) {
    const size_t mid = (low + high) / 2;
    if (blocks[mid]->start + blocks[mid]->length < position)
      low = mid + 1;
    else
      high = mid;
  }
  for (size_t i = low; i < blocks.size(); ++i)
    if (!blocks[i]->dead)
      return static_cast<int>(i);
  return -1;
}

int ZuiProcSourceCode::GetFirstLineOfBlock(int index, int &lineCount) const {
  const ZuiEditorTextBlock *block = BlockOfLine(index);
  lineCount = block ? block->textLineCount : 0;
  return block ? block->firstTextLine : -1;
}

ZenProcLine *ZuiProcSourceCode::GetProcLineAtTextLine(int textLine, int &firstLine,
                                                      int &lastLine) const {
  firstLine = lastLine = -1;
  // The last block whose first text line is at or before the text line.
  size_t low = 0, high = blocks.size();
  while (low < high) {
    const size_t mid = (low + high) / 2;
    if (blocks[mid]->firstTextLine <= textLine)
      low = mid + 1;
    else
      high = mid;
  }
  if (low == 0)
    return nullptr;
  const ZuiEditorTextBlock &block = *blocks[low - 1];
  if (block.dead || textLine >= block.firstTextLine + block.textLineCount)
    return nullptr;
  firstLine = block.firstTextLine;
  lastLine = block.firstTextLine + block.textLineCount - 1;
  return block.line;
}

bool ZuiProcSourceCode::IsConsistent(int documentLength) const {
  int position = 0, textLine = 0;
  for (const auto &block : blocks) {
    if (block->start != position || block->firstTextLine != textLine || block->textLineCount < 1)
      return false;
    position += block->length + 1;
    textLine += block->textLineCount;
  }
  return blocks.empty() ? documentLength == 0 : position - 1 == documentLength;
}

int CountTextLines(const QString &text) { return static_cast<int>(text.count(QLatin1Char('\n'))) + 1; }
