// The text view's extra selections: auto-highlight marks, find marks and
// the diagnosis underlines. Installing a selection lays out the line it is
// on, so in long procedures only the marks around the view are installed
// and scrolling installs the others.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace {
// Lines installed above and below the view, at least.
constexpr int MinMarginRows = 100;
} // namespace

void ZuiProcListingEditorWdg::ShowExtraSelections() {
  const int top = form->ProcLines->verticalScrollBar()->value();
  const int rows = std::max(VisibleRowCount(), MinMarginRows);
  const int first = top - rows, last = top + 2 * rows;
  QList<QTextEdit::ExtraSelection> shown;
  // Find marks after the auto-highlight: where both meet, the hit is what
  // shows. The diagnosis underlines go on top of either.
  for (const QList<QTextEdit::ExtraSelection> *list : {&markSelections, &findSelections})
    for (const QTextEdit::ExtraSelection &selection : *list) {
      const int line = selection.cursor.block().blockNumber();
      if (line >= first && line <= last)
        shown.append(selection);
    }
  selectionsClipped = shown.size() < markSelections.size() + findSelections.size();
  shownSelectionLines = {first + rows / 2, last - rows / 2};
  shown += debugSelections;
  form->ProcLines->setExtraSelections(shown);
}

void ZuiProcListingEditorWdg::FollowSelectionsOnScroll(int top) {
  // Renewed once the view nears the end of the installed lines.
  if (selectionsClipped &&
      (top < shownSelectionLines.first || top + VisibleRowCount() > shownSelectionLines.second))
    ShowExtraSelections();
}
