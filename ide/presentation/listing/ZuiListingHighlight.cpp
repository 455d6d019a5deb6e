#include "listing/ZuiListingHighlight.h"

namespace {
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
bool IsBracketOrQuote(QChar c) { return QStringLiteral("()[]{}'").contains(c); }
} // namespace

int SkipStringLiteral(const QString &text, int column, bool forward) {
  const QChar quote = QLatin1Char('\'');
  const QChar escape = QLatin1Char('\\');
  if (forward) {
    for (int i = column + 1; i < text.size(); ++i) {
      if (text[i] == escape)
        ++i;
      else if (text[i] == quote)
        return i;
    }
    return -1;
  }
  for (int i = column - 1; i >= 0; --i) {
    if (text[i] != quote)
      continue;
    if (i == 0 || text[i - 1] != escape)
      return i;
    --i; // an escaped quote goes with its backslash
  }
  return -1;
}

bool FindStringLiteralAt(const QString &text, int column, int &start, int &end) {
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('\''))
      continue;
    const int close = SkipStringLiteral(text, i, true);
    if (column >= i && (close < 0 || column <= close)) {
      start = i;
      end = close;
      return true;
    }
    if (close < 0)
      return false;
    i = close;
  }
  return false;
}

int FindMatchingBracket(const QString &text, int column, int from, int to) {
  if (column < 0 || column >= text.size())
    return -1;
  if (from < 0)
    from = 0;
  if (to < 0 || to >= text.size())
    to = static_cast<int>(text.size()) - 1;
  static const QString opening = QStringLiteral("([{");
  static const QString closing = QStringLiteral(")]}");
  const QChar own = text[column];
  int kind = opening.indexOf(own);
  const bool forward = kind >= 0;
  if (!forward)
    kind = closing.indexOf(own);
  if (kind < 0)
    return -1;
  const QChar partner = forward ? closing[kind] : opening[kind];
  const int step = forward ? 1 : -1;
  int depth = 1;
  for (int i = column + step; i >= from && i <= to; i += step) {
    const QChar c = text[i];
    if (c == QLatin1Char('\'')) {
      i = SkipStringLiteral(text, i, forward);
      if (i < 0)
        return -1;
    } else if (c == own) {
      ++depth;
    } else if (c == partner && --depth == 0) {
      return i;
    }
  }
  return -1;
}

QString HighlightWordAt(const QString &text, int column, int &start, bool &bracket) {
  bracket = false;
  for (int at : {column, column - 1}) {
    if (at < 0 || at >= text.size())
      continue;
    const QChar c = text[at];
    if (IsWordChar(c)) {
      int begin = at, finish = at + 1;
      while (begin > 0 && IsWordChar(text[begin - 1]))
        --begin;
      while (finish < text.size() && IsWordChar(text[finish]))
        ++finish;
      start = begin;
      return text.mid(begin, finish - begin);
    }
    if (IsBracketOrQuote(c)) {
      bracket = true;
      start = at;
      return QString(c);
    }
  }
  return QString();
}
