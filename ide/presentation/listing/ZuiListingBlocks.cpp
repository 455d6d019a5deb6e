#include "listing/ZuiListingBlocks.h"

#include <algorithm>
#include <vector>

#include "codemodel/lines/ZenProcLine.h"
#include "operatordb/ZenOperatorDB.h"

#include <QStringList>

int LeadingIndentWidth(const QString &text, bool keepStar, bool *starred) {
  bool star = false;
  int i = 0;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\n'))
      break;
    if (c.isSpace())
      continue;
    if (!keepStar && !star && c == QLatin1Char('*')) {
      star = true;
      continue;
    }
    break;
  }
  if (starred)
    *starred = star;
  return i;
}

int ContinuationIndent(const QString &full, int column) {
  column = std::min(std::max(column, 0), static_cast<int>(full.size()));
  auto skipBlanks = [&](int at) {
    while (at < column && full[at] == QLatin1Char(' '))
      ++at;
    return at;
  };
  // Brackets inside string constants do not count.
  std::vector<int> open;
  bool quoted = false;
  for (int i = 0; i < column; ++i) {
    const QChar c = full[i];
    if (quoted) {
      if (c == QLatin1Char('\\'))
        ++i;
      else if (c == QLatin1Char('\''))
        quoted = false;
    } else if (c == QLatin1Char('\'')) {
      quoted = true;
    } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
      open.push_back(i);
    } else if ((c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) &&
               !open.empty()) {
      open.pop_back();
    }
  }
  int target = -1;
  if (!open.empty()) {
    target = open.back() + 1;
    const int item = skipBlanks(target);
    if (item < column && full[item] != QLatin1Char('\\') && full[item] != QLatin1Char('\n'))
      target = item;
  } else {
    const int assign = full.indexOf(QLatin1String(":="));
    if (assign >= 0 && assign < column)
      target = skipBlanks(assign + 2);
  }
  if (target < 0)
    return LeadingIndentWidth(full, true);
  return target - (full.lastIndexOf(QLatin1Char('\n'), target - 1) + 1);
}

ZenProcLine *FindBlockEndLine(ZenProcLine *line) {
  // A broken chain of parts must not loop: a body holds no more parts
  // than lines, so the walk is bounded by following `next` links only.
  for (ZenProcLine *part = line ? line->NextBlockPart() : nullptr; part;
       part = part->NextBlockPart()) {
    if (part->IsBlockEnd())
      return part;
    if (part == line)
      break;
  }
  return nullptr;
}

namespace {
int IndentOf(ZenProcLine *line) {
  return LeadingIndentWidth(QString::fromStdString(line->GetText()), false);
}
} // namespace

bool IsBlockEndMissing(ZenProcLine *line) {
  if (!line || !line->IsControlOp() || !line->IsBlockBegin() || !line->IsBlockOp())
    return false;
  ZenProcLine *end = FindBlockEndLine(line);
  if (!end)
    return true;
  if (IndentOf(line) == IndentOf(end))
    return false;
  // The end found may belong to an outer statement of the same kind that
  // lost its own end to this one.
  const int32_t index = line->GetOperationId().GetIndex();
  for (ZenProcLine *later = line->GetNext(); later; later = later->GetNext())
    if (later->IsControlOp() && later->GetOperationId().GetKind() == line->GetOperationId().GetKind() &&
        later->GetOperationId().GetIndex() == index && later->IsBlockOp() &&
        !FindBlockEndLine(later))
      return true;
  return false;
}

QString BlockEndText(ZenProcLine *line) {
  ZenOperatorDB *database = ZenOperatorDB::Instance();
  if (!line || !database || !line->IsControlOp())
    return QString();
  QString text;
  const QStringList parts =
      QString::fromStdString(database->GetBlockCompletion(line->GetOperationId())).split(QLatin1Char('+'), Qt::SkipEmptyParts);
  for (const QString &part : parts)
    text += QLatin1Char('\n') + part;
  return text;
}
