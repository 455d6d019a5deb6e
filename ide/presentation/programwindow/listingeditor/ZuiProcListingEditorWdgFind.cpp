// Find results in the listing: each hit is an extra selection in a softened
// highlight colour, so that the hits stand out without looking like the
// user's own selection. The find marks and the auto-highlight marks are
// kept apart and installed together: a cursor move that renews the one
// kind leaves the other in place.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include <QPalette>

#include <algorithm>

QColor ZuiProcListingEditorWdg::FindMarkColor(const QColor &highlight) {
  int hue = 0, saturation = 0, value = 0, alpha = 0;
  highlight.getHsv(&hue, &saturation, &value, &alpha);
  // A strong colour loses a fixed amount of saturation, a weak one half of
  // it; both are brightened so the text on them stays readable.
  if (saturation > 150) {
    saturation -= 128;
    value = 255;
  } else {
    value = saturation > 128 ? 255 : 240;
    saturation /= 2;
  }
  return QColor::fromHsv(hue, saturation, value, 255);
}

void ZuiProcListingEditorWdg::HighlightFindResults(const std::vector<FindResult> &results) {
  if (IsLocked())
    return;
  const QPalette colours = palette();
  const QColor background = FindMarkColor(colours.color(QPalette::Highlight));
  const QColor foreground = colours.color(QPalette::HighlightedText);
  QTextDocument *document = form->ProcLines->document();
  QList<QTextEdit::ExtraSelection> selections;
  for (const FindResult &result : results) {
    int start = 0, end = 0;
    if (!LineSpan(result.line, start, end))
      continue;
    // A result that reaches past its line (the text changed since the
    // search) is cut at the line's end instead of marking the next line.
    const int from = std::clamp(start + result.offset, start, end);
    const int to = result.length < 0 ? end : std::clamp(from + result.length, from, end);
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(document);
    selection.cursor.setPosition(from);
    selection.cursor.setPosition(to, QTextCursor::KeepAnchor);
    selection.format.setBackground(background);
    selection.format.setForeground(foreground);
    selections.append(selection);
  }
  findSelections = std::move(selections);
  ShowExtraSelections();
}
