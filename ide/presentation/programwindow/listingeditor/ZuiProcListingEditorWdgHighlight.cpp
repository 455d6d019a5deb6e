// Auto-highlight of the listing: as the cursor moves, the other occurrences
// of the word under it (or of the selected text), the keywords of the block
// statement it stands on, or the partner of a bracket or quote are marked.
// The marks lie over the colouring as extra selections, so they never
// change the document; a text change drops them.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/control/ZenProcLineControlOp.h"
#include "listing/ZuiListingHighlight.h"
#include "listing/ZuiListingSetting.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "telemetry/ZuiSettingKeys.h"
#include "themes/ZuiTheme.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {
constexpr int MaxMarks = 1000;

bool Enabled(const char *key) { return ListingSettingOr(key, true).toBool(); }
} // namespace

void ZuiProcListingEditorWdg::UpdateAutoHighlight() {
  const bool cursorOn = Enabled("ProgWndAutoHighlightCursorEnabled");
  const bool selectionOn = Enabled("ProgWndAutoHighlightSelectionEnabled");
  const bool syntaxOn = Enabled("ProgWndAutoHighlightSyntaxEnabled");
  const bool bracketOn = Enabled("ProgWndAutoHighlightBracketsEnabled");
  if (!cursorOn && !selectionOn && !syntaxOn && !bracketOn) {
    ClearAutoHighlight();
    return;
  }
  const QTextCursor cursor = form->ProcLines->textCursor();
  HighlightRequest request;
  bool atLineStart = false;
  request.word = GetHighlightWord(cursor, request.selection, atLineStart, request.bracket,
                                  request.position);
  if ((request.selection && !selectionOn) || (request.bracket && !bracketOn))
    request.word.clear();
  request.syntax = syntaxOn && !request.selection && !request.bracket && atLineStart;
  request.cursor = cursorOn;
  if (request.word.isEmpty())
    request.selection = request.bracket = request.syntax = false;
  SetAutoHighlight(request);
}

QString ZuiProcListingEditorWdg::GetHighlightWord(const QTextCursor &cursor, bool &selection,
                                                  bool &atLineStart, bool &bracket,
                                                  int &position) const {
  selection = bracket = atLineStart = false;
  position = cursor.position();
  if (cursor.hasSelection()) {
    QString text = cursor.selectedText();
    // A selection across lines, or a long one, is not searched.
    if (text.size() >= MaxMarks)
      return QString();
    for (const QChar end : {QChar(0x2029), QChar(0x2028), QChar('\n'), QChar('\r')}) {
      const int at = text.indexOf(end);
      if (at >= 0 && at < text.size() - 1)
        return QString();
    }
    if (!text.isEmpty() && (text.back() == QChar(0x2029) || text.back() == QChar('\n')))
      text.chop(1);
    selection = true;
    position = cursor.selectionStart();
    return text;
  }
  const QTextBlock line = cursor.block();
  int start = 0;
  const QString word = HighlightWordAt(line.text(), cursor.positionInBlock(), start, bracket);
  if (word.isEmpty())
    return word;
  position = line.position() + start;
  int first = 0;
  while (first < line.text().size() && line.text()[first].isSpace())
    ++first;
  atLineStart = !bracket && first == start;
  return word;
}

void ZuiProcListingEditorWdg::SetAutoHighlight(const HighlightRequest &request) {
  if (marksValid && request == marksRequest)
    return;
  // The old marks go with the installation of the new ones: installing
  // extra selections costs the layout of every line they touch.
  highlightMarks.clear();
  marksRequest = request;
  marksValid = true;
  if (request.word.trimmed().isEmpty()) {
    if (!markSelections.isEmpty()) {
      markSelections.clear();
      ShowExtraSelections();
    }
    return;
  }
  std::vector<ZuiHighlightMark> marks;
  QTextDocument *document = form->ProcLines->document();
  const int position = request.position;
  if (request.bracket) {
    ZuiEditorTextBlock *block = sourceCode->GetBlockAtPos(position);
    if (!block)
      return;
    const int base = block->GetPos();
    const QString text = GetBlockText(block);
    const int column = position - base;
    int start = -1, end = -1;
    int partner = -1;
    bool quoted = FindStringLiteralAt(text, column, start, end);
    if (quoted && (column == start || column == end)) {
      if (end < 0) {
        marks.push_back({position, 1, 3});
      } else {
        marks.push_back({base + start, 1, 2});
        marks.push_back({base + end, 1, 2});
      }
    } else {
      partner = quoted ? FindMatchingBracket(text, column, start, end < 0 ? -1 : end)
                       : FindMatchingBracket(text, column);
      if (partner < 0) {
        if (request.word != QLatin1String("'"))
          marks.push_back({position, 1, 3});
      } else {
        marks.push_back({base + partner, 1, 2});
        marks.push_back({position, 1, 2});
      }
    }
  } else if (request.selection) {
    FindOccurrences(request.word, false, position, marks);
  } else {
    bool searchWords = request.cursor;
    if (request.syntax) {
      const size_t before = marks.size();
      MarkBlockKeywords(position, marks);
      if (marks.size() - before >= 2)
        searchWords = false;
    }
    if (searchWords)
      FindOccurrences(request.word, true, position, marks);
  }
  std::sort(marks.begin(), marks.end(), [](const ZuiHighlightMark &a, const ZuiHighlightMark &b) {
    return a.position < b.position;
  });
  const QColor background = GetThemeColor(ListingColorBackgroundAutoHighlight);
  QList<QTextEdit::ExtraSelection> selections;
  for (const ZuiHighlightMark &mark : marks) {
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(document);
    selection.cursor.setPosition(mark.position);
    selection.cursor.setPosition(mark.position + mark.length, QTextCursor::KeepAnchor);
    switch (mark.kind) {
    case 0:
      selection.format.setBackground(background);
      break;
    case 1:
      selection.format.setFontWeight(QFont::Bold);
      selection.format.setBackground(background);
      break;
    case 2:
      selection.format.setFontWeight(QFont::Bold);
      selection.format.setForeground(GetThemeColor(ListingColorCommentOp));
      selection.format.setBackground(background);
      break;
    case 3:
      selection.format.setBackground(GetThemeColor(ListingColorBackground));
      break;
    default:
      continue;
    }
    selections.append(selection);
  }
  highlightMarks = std::move(marks);
  markSelections = selections;
  ShowExtraSelections();
}

namespace {
// A word character as a regular expression's "\b" sees it.
bool IsWordChar(QChar c) {
  const ushort u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}
} // namespace

void ZuiProcListingEditorWdg::FindOccurrences(const QString &word, bool wholeWords, int skip,
                                              std::vector<ZuiHighlightMark> &marks) const {
  // One pass over the plain text: searching block by block costs a copy of
  // every line's text per key, too slow for long procedures. Positions in
  // the plain text are document positions (one character per line end).
  if (word.isEmpty())
    return;
  const QString text = form->ProcLines->document()->toPlainText();
  const int length = word.size();
  int at = text.indexOf(word);
  while (at >= 0 && static_cast<int>(marks.size()) < MaxMarks) {
    const bool whole = (at == 0 || !IsWordChar(text[at - 1])) &&
                       (at + length >= text.size() || !IsWordChar(text[at + length]));
    if (wholeWords && !whole) {
      at = text.indexOf(word, at + 1);
      continue;
    }
    if (at != skip)
      marks.push_back({at, length, 0});
    at = text.indexOf(word, at + length);
  }
}

void ZuiProcListingEditorWdg::MarkBlockKeywords(int position,
                                                std::vector<ZuiHighlightMark> &marks) {
  ZuiEditorTextBlock *block = sourceCode->GetBlockAtPos(position);
  auto *line = block ? dynamic_cast<ZenProcLineControlOp *>(block->GetProcLine()) : nullptr;
  if (!line || !line->IsActive() || !line->IsValid())
    return;
  // The statement's own parts, or for break and continue those of the
  // loop they leave; both with the jump lines attached to that loop.
  std::vector<ZenProcLineControlOp *> parts;
  line->CollectBlockLines(parts);
  for (ZenProcLineControlOp *part : parts) {
    if (static_cast<int>(marks.size()) >= MaxMarks)
      break;
    ZuiEditorTextBlock *partBlock = sourceCode->GetBlock(sourceCode->FindBlockOfProcLine(part));
    if (!partBlock)
      continue;
    const QString text = GetBlockText(partBlock);
    int start = 0;
    while (start < text.size() && text[start].isSpace())
      ++start;
    int end = start;
    while (end < text.size() && text[end].isLetter())
      ++end;
    if (end > start)
      marks.push_back({partBlock->GetPos() + start, end - start, 1});
  }
}

void ZuiProcListingEditorWdg::InvalidateAutoHighlight() {
  // Installing an empty list here and the new marks a moment later would
  // lay out every marked line twice per key.
  highlightMarks.clear();
  marksValid = false;
  if (highlightRenewQueued)
    return;
  highlightRenewQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        highlightRenewQueued = false;
        if (!marksValid)
          UpdateAutoHighlight();
      },
      Qt::QueuedConnection);
}

void ZuiProcListingEditorWdg::ClearAutoHighlight() {
  if (!markSelections.isEmpty()) {
    markSelections.clear();
    ShowExtraSelections();
  }
  highlightMarks.clear();
  marksValid = false;
  marksRequest = HighlightRequest();
}
