// Bringing program lines into view: the text and its two columns scroll
// together, by text lines.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "programwindow/linecolumns/ZuiProcLineIconModel.h"
#include "programwindow/linecolumns/ZuiProcLineListViews.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"

#include <QFontMetrics>
#include <QScrollBar>

int ZuiProcListingEditorWdg::VisibleRowCount() const {
  return std::max(1, form->ProcLines->viewport()->height() / std::max(1, GetRowHeight(0)));
}

void ZuiProcListingEditorWdg::ScrollRowIntoView(int row, int hint) {
  QScrollBar *bar = form->ProcLines->verticalScrollBar();
  const int visible = VisibleRowCount();
  const int top = bar->value();
  int target = top;
  switch (hint) {
  case HintTop:
    target = row;
    break;
  case HintBottom:
    target = row - visible + 1;
    break;
  case HintCentre:
    target = row - visible / 2;
    break;
  default:
    if (row < top)
      target = row;
    else if (row >= top + visible)
      target = row - visible + 1;
    break;
  }
  bar->setValue(std::max(0, target));
}

void ZuiProcListingEditorWdg::EnsureLinesVisible(int firstLine, int count, bool preferEnd,
                                                 bool force) {
  if ((displaySuppressed && !force) || IsLocked() || count < 1)
    return;
  int lines = 0;
  const int start = sourceCode->GetFirstLineOfBlock(firstLine, lines);
  if (start < 0)
    return;
  const int total = sourceCode->GetTextLineCount();
  const int top = form->ProcLines->verticalScrollBar()->value();
  const int bottom = top + VisibleRowCount() - 1;
  int lastLines = 0;
  const int lastStart = sourceCode->GetFirstLineOfBlock(firstLine + count - 1, lastLines);
  const int end = std::min(std::max(lastStart >= 0 ? lastStart + lastLines - 1 : start, start),
                           total);
  if (top <= start && end <= bottom)
    return;
  if (count == 1) {
    ScrollRowIntoView(start, HintCentre);
    return;
  }
  // One line of margin on either side when there is room.
  const int from = start > 0 ? start - 1 : start;
  const int to = end < total ? end + 1 : end;
  if (to - from > bottom - top) {
    ScrollRowIntoView(preferEnd ? to : from, preferEnd ? HintBottom : HintTop);
  } else {
    ScrollRowIntoView(from, HintEnsureVisible);
    ScrollRowIntoView(to, HintEnsureVisible);
  }
}

void ZuiProcListingEditorWdg::EnsureCurrentLineVisible(bool force) {
  if (progCounterLine >= 0)
    EnsureLinesVisible(progCounterLine, 1, true, force);
}

void ZuiProcListingEditorWdg::UpdateIconColumnWidth() {
  ZuiProcLineIconListView *view = form->ProcIconLines;
  const int width = QFontMetrics(view->font()).horizontalAdvance(QString::number(GetLineCount()));
  view->setFixedWidth(std::max(width, 40));
}

void ZuiProcListingEditorWdg::CoupleScrollBars() {
  QScrollBar *text = form->ProcLines->verticalScrollBar();
  QScrollBar *icons = form->ProcIconLines->verticalScrollBar();
  QScrollBar *profiler = form->ProcProfilerLines->verticalScrollBar();
  connect(text, &QScrollBar::sliderMoved, this, &ZuiProcListingEditorWdg::SyncScrollBarsSlot);
  // Wheel, keys and programmatic scrolls of the text move no slider.
  connect(text, &QScrollBar::valueChanged, this, [this, icons, profiler](int value) {
    FollowSelectionsOnScroll(value);
    if (IsLocked())
      return;
    icons->setValue(value);
    profiler->setValue(value);
  });
  connect(text, &QScrollBar::rangeChanged, this, &ZuiProcListingEditorWdg::ProgScrollBarRangeChanged);
  for (QScrollBar *column : {icons, profiler})
    connect(column, &QScrollBar::valueChanged, this,
            &ZuiProcListingEditorWdg::IconScrollBarValueChanged);
  connect(icons, &QScrollBar::rangeChanged, this, &ZuiProcListingEditorWdg::IconScrollBarRangeChanged);
}

void ZuiProcListingEditorWdg::RepaintColumns() {
  form->ProcIconLines->viewport()->update();
  form->ProcProfilerLines->viewport()->update();
}

void ZuiProcListingEditorWdg::SyncScrollBarsSlot() {
  if (IsLocked())
    return;
  QScrollBar *text = form->ProcLines->verticalScrollBar();
  QScrollBar *icons = form->ProcIconLines->verticalScrollBar();
  QScrollBar *profiler = form->ProcProfilerLines->verticalScrollBar();
  text->setRange(icons->minimum(), std::max(icons->maximum(), text->maximum()));
  profiler->setRange(icons->minimum(), icons->maximum());
  icons->setValue(text->value());
  profiler->setValue(text->value());
  RepaintColumns();
}

void ZuiProcListingEditorWdg::IconScrollBarValueChanged(int value) {
  if (IsLocked())
    return;
  QScrollBar *text = form->ProcLines->verticalScrollBar();
  if (value != text->value())
    text->setValue(value);
  RepaintColumns();
}

void ZuiProcListingEditorWdg::IconScrollBarRangeChanged(int min, int max) {
  if (IsLocked())
    return;
  QScrollBar *text = form->ProcLines->verticalScrollBar();
  // The text's own layout may reach further than the column's rows; never
  // cut the text short of its last line.
  if (max > text->maximum() || min != text->minimum())
    text->setRange(min, std::max(max, text->maximum()));
  form->ProcProfilerLines->verticalScrollBar()->setRange(min, max);
}

void ZuiProcListingEditorWdg::ProgScrollBarRangeChanged(int min, int max) {
  if (IsLocked())
    return;
  QScrollBar *text = form->ProcLines->verticalScrollBar();
  QScrollBar *icons = form->ProcIconLines->verticalScrollBar();
  QScrollBar *profiler = form->ProcProfilerLines->verticalScrollBar();
  if (max < icons->maximum()) {
    text->setRange(min, icons->maximum());
    text->setValue(icons->value());
    return;
  }
  icons->setRange(min, max);
  icons->setValue(text->value());
  profiler->setRange(min, max);
  profiler->setValue(text->value());
}
