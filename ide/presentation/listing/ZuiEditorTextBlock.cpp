#include "listing/ZuiEditorTextBlock.h"

#include "codemodel/lines/ZenProcLine.h"

void ZuiEditorTextBlock::CopyValues(const ZuiEditorTextBlock &other) {
  m_position = other.m_position;
  m_length = other.m_length;
  m_firstLine = other.m_firstLine;
  m_lineCount = other.m_lineCount;
  m_dirty = other.m_dirty;
  m_removed = other.m_removed;
  m_line = other.m_line;
}

ZenParseTreeOperator *ZuiEditorTextBlock::GetParseResult() const {
  return m_line ? m_line->GetParseResult(true) : nullptr;
}

ZenParseTreeErrorList *ZuiEditorTextBlock::GetParseError() const {
  return m_line ? m_line->GetParseError(true) : nullptr;
}
