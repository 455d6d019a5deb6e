// Auto-highlight of the listing: as the cursor moves, the other occurrences
// of the word under it (or of the selected text), the keywords of the block
// statement it stands on, or the partner of a bracket or quote are marked.
// The marks lie over the colouring as extra selections, so they never
// change the document; a text change drops them.

#include "programwindow/ZuiProcListingEditorWdg.h"

#include "codemodel/lines/ZenProcLine.h"
#include "listing/ZuiListingHighlight.h"
#include "listing/ZuiListingSetting.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/ZuiProcListingEditorWdgForm.h"
#include "telemetry/ZuiSettingKeys.h"
#include "themes/ZuiTheme.h"

#include <QRegularExpression>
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
  ClearAutoHighlight();
  marksRequest = request;
  marksValid = true;
  if (request.word.trimmed().isEmpty())
    return;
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
    FindOccurrences(QRegularExpression(QRegularExpression::escape(request.word)), position, marks);
  } else {
    bool searchWords = request.cursor;
    if (request.syntax) {
      const size_t before = marks.size();
      MarkBlockKeywords(position, marks);
      if (marks.size() - before >= 2)
        searchWords = false;
    }
    if (searchWords)
      FindOccurrences(QRegularExpression(QStringLiteral("\\b") +
                                         QRegularExpression::escape(request.word) +
                                         QStringLiteral("\\b")),
                      position, marks);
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
  autoSelections = std::move(selections);
  InstallExtraSelections();
}

void ZuiProcListingEditorWdg::FindOccurrences(const QRegularExpression &pattern, int skip,
                                              std::vector<ZuiHighlightMark> &marks) const {
  QTextDocument *document = form->ProcLines->document();
  QTextCursor found(document);
  while (static_cast<int>(marks.size()) < MaxMarks) {
    found = document->find(pattern, found, QTextDocument::FindCaseSensitively);
    if (found.isNull())
      break;
    if (found.selectionStart() != skip)
      marks.push_back({found.selectionStart(), found.selectionEnd() - found.selectionStart(), 0});
  }
}

void ZuiProcListingEditorWdg::MarkBlockKeywords(int position,
                                                std::vector<ZuiHighlightMark> &marks) {
  ZuiEditorTextBlock *block = sourceCode->GetBlockAtPos(position);
  ZenProcLine *line = block ? block->GetProcLine() : nullptr;
  if (!line || !line->IsActive() || !line->IsValid() || !line->IsBlockOp())
    return;
  ZenProcLine *part = line;
  while (ZenProcLine *previous = part->PrevBlockPart())
    part = previous;
  for (int guard = 0; part && guard < MaxMarks; part = part->NextBlockPart(), ++guard) {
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

void ZuiProcListingEditorWdg::ClearAutoHighlight() {
  const bool shown = !autoSelections.isEmpty();
  autoSelections.clear();
  if (shown)
    InstallExtraSelections();
  highlightMarks.clear();
  marksValid = false;
  marksRequest = HighlightRequest();
}
