//===- ZenProcLineText.cpp - Rendering and caching a line's text ----------===//

#include "codemodel/lines/ZenProcLine.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "infra/ZbList.h"
#include "utilities/text/ZenString.h"

#include <stdexcept>

namespace {
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

} // namespace

std::string ZenProcLine::BuildLinePrefix(bool withIndent) const {
  std::string prefix = m_active ? "" : "* ";
  if (withIndent) {
    std::string unit = GetIndentUnit();
    for (int i = 0; i < m_indent; ++i)
      prefix += unit;
  }
  return prefix;
}

std::string ZenProcLine::BuildTrailingComment() const {
  if (m_parseResult && !m_comment.empty())
    return " // " + m_comment;
  return std::string();
}

void ZenProcLine::BuildText(std::string &out, bool renderInputControls) {
  std::string text = BuildLinePrefix(true);
  if (m_parStart) {
    text += "par_start";
    if (m_threadParam)
      text += "<" + m_threadParam->GetStoredText() + ">";
    text += " : ";
  }
  text += m_operatorName + " (";
  if (m_operationId.GetKind() != ZenOperationId::KindNone) {
    bool first = true;
    for (int group = 0; group < 4; ++group)
      for (ZenProcLineParam *param : m_groups[group]) {
        if (!first)
          text += ", ";
        first = false;
        if (param)
          text += param->GetText(renderInputControls && group == 2);
      }
  }
  // An unresolved call shows its arguments as its parse cut them out of
  // the stored text; without a clean parse it shows none.
  text += ")" + BuildTrailingComment();
  out = text;
}

const std::string &ZenProcLine::GetText() {
  if (!m_textValid) {
    std::string text;
    BuildText(text, false);
    m_text = text;
    m_textValid = true;
    DeleteParseResult();
    m_prefixApplied = true;
    return m_text;
  }
  if (m_prefixApplied)
    return m_text;
  if (IsComment()) {
    m_prefixApplied = true;
    return m_text;
  }
  size_t first = m_text.find_first_not_of(' ');
  bool starred = first != std::string::npos && m_text[first] == '*';
  if (m_active && starred) {
    size_t count = first + 1 < m_text.size() && m_text[first + 1] == ' ' ? 2 : 1;
    m_text.erase(first, count);
    DeleteParseResult();
  } else if (!m_active && !starred) {
    m_text.insert(0, "* ");
    DeleteParseResult();
  }
  m_prefixApplied = true;
  return m_text;
}

void ZenProcLine::SetText(const std::string &text) {
  m_text = text;
  m_textValid = true;
  m_indentKnown = true;
  DeleteParseResult();
}

void ZenProcLine::DropParseResult() {
  DeleteParseResult();
  m_textValid = false;
}

ZenParseTreeOperator *ZenProcLine::GetParseResult(bool parseIfMissing) {
  if (!parseIfMissing || m_parseResult || IsComment())
    return m_parseResult;
  return ParseText();
}

void ZenProcLine::SetParseResult(ZenParseTreeOperator *result) {
  if (result == m_parseResult)
    return;
  delete m_parseResult;
  m_parseResult = result;
}

std::string ZenProcLine::JoinContinuedLines(std::string text,
                                            bool blankLineFeeds) {
  for (size_t pos = text.find('\n'); pos != std::string::npos;
       pos = text.find('\n', pos + 1)) {
    size_t back = pos;
    while (back > 0 && text[back - 1] != '\n' && IsSpace(text[back - 1]))
      --back;
    if (back > 0 && text[back - 1] == '\\')
      text[back - 1] = ' ';
    if (blankLineFeeds && pos != 0)
      text[pos] = ' ';
  }
  return text;
}

void ZenProcLine::GetTextIfValid(std::string &out) {
  if (IsValid())
    out = GetText();
  else
    out = TrimString(JoinContinuedLines(m_text, true));
}

std::string ZenProcLine::GetParamSourceText(const ZenParseTree *tree) {
  if (!tree)
    return std::string();
  const std::string &text = GetText();
  const ZenTextRange &range = tree->GetRange();
  if (range.startByte < 0 || static_cast<size_t>(range.startByte) > text.size())
    throw std::out_of_range("parameter text starts beyond the line");
  size_t start = static_cast<size_t>(range.startByte);
  if (range.endByte < range.startByte)
    return text.substr(start);
  return text.substr(start, static_cast<size_t>(range.endByte) - start);
}

void ZenProcLine::BuildVariableMask(std::string &out) {
  const std::string &text = GetText();
  out.assign(text.size(), ' ');
  // Variable positions come from the parse result of the line.
}
