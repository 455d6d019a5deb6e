#include "programwindow/linecolumns/ZuiProcLineIconDelegate.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenLineBreakpoint.h"
#include "gui/ZuiProgLineToolTip.h"
#include "programwindow/linecolumns/ZuiProcLineIconModel.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "themes/ZuiTheme.h"
#include "themes/ZuiThemeManager.h"

#include <QPainter>

namespace {
enum Pixmap : int {
  Bookmark = 3,
  InsertCursor = 4,
  ProgCounter = 8,
  OverriddenLine = 10,
  CompatibilityHint = 11,
};
constexpr int StopStatementKind = 6;
constexpr int ThemeColorLineNumber = 9;

} // namespace

QPixmap ZuiProcLineIconDelegate::Marker(int key) {
  try {
    return ZuiThemeManager::GetMarkerPixmap(key);
  } catch (const std::exception &) {
    return QPixmap();
  }
}

ZuiProcLineIconDelegate::ZuiProcLineIconDelegate(ZenExecInst *instance,
                                                 ZuiProcListingEditorWdg *editor)
    : QItemDelegate(editor), editor(editor), instance(instance) {
  setClipping(false);
}

ZuiProcLineIconDelegate::BreakpointState
ZuiProcLineIconDelegate::GetBreakpointState(const ZenProcLine *line) {
  const ZenLineBreakpoint *breakpoint = line ? line->GetBreakpoint() : nullptr;
  if (!breakpoint)
    return NoBreakpoint;
  if (!breakpoint->IsEnabled())
    return Disabled;
  return line->CanExecute(false) ? Enabled : EnabledInaccessible;
}

QSize ZuiProcLineIconDelegate::sizeHint(const QStyleOptionViewItem &,
                                        const QModelIndex &index) const {
  const int width = Marker(Enabled).width() + Marker(ProgCounter).width() + 3;
  return QSize(width, editor ? editor->GetRowHeight(index.row()) : 16);
}

void ZuiProcLineIconDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const {
  const auto *model = qobject_cast<const ZuiProcLineIconModel *>(index.model());
  if (!model)
    return;
  const QRect r = option.rect;
  const int s = static_cast<int>(0.85 * std::min(r.width(), r.height()));
  QRect t = r;
  const int leading = option.fontMetrics.leading();
  if (leading > 0)
    t.setTop(t.top() + leading);
  painter->save();
  if ((option.state & QStyle::State_Selected) && option.showDecorationSelected)
    painter->fillRect(r, option.palette.highlight());
  const int row = index.row();
  int first = -1, last = -1;
  ZenProcLine *line = model->GetProcLine(row, first, last);
  const int lineIndex = line ? line->GetLineIndex(true) : -1;
  if (line && row == first) {
    painter->setPen(GetThemeColor(ThemeColorLineNumber));
    painter->drawText(t.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignBottom,
                      QString::number(lineIndex + 1));
    // A stop statement that the running instance steps over.
    ZenProcCall *shownCall = model->GetProcCall();
    std::shared_ptr<ZenExecInst> owner = shownCall ? shownCall->GetExecInst() : nullptr;
    ZenExecInst *running = owner ? owner.get() : instance;
    if (line->GetLineKind() == StopStatementKind && running && running->GetStopOverride())
      painter->drawPixmap(QRect(t.x() + 1, t.y(), s, s), Marker(OverriddenLine));
    if (line->GetBookmark())
      painter->drawPixmap(QRect(t.x(), t.y() + 1, s, s), Marker(Bookmark));
    const BreakpointState state = GetBreakpointState(line);
    if (state != NoBreakpoint)
      painter->drawPixmap(QRect(t.x() + 5, t.y(), s, s), Marker(state));
  }
  ZenProcCall *call = model->GetProcCall();
  if (call && model->IsProgCounterShown()) {
    const int current = model->GetProgCounter();
    const bool here = line ? (row == first && lineIndex == current) : current < 0;
    if (here)
      painter->drawPixmap(QRect(t.x() + 5, t.y(), s, s), Marker(ProgCounter));
  }
  if (showInsertCursor) {
    const int half = s / 2, quarter = s / 4;
    const int left = r.right() - half + 1;
    const int insert = model->GetInsertCursor();
    bool draw = true;
    int top = r.y() - quarter;
    if (line && row == first && lineIndex == insert)
      top = r.y() - quarter;
    else if (line && row == last && lineIndex + 1 == insert)
      top = r.y() + r.height() - quarter;
    else
      draw = !line && model->GetProcedure() &&
             insert == static_cast<int>(model->GetProcedure()->GetLineCount());
    if (draw)
      painter->drawPixmap(QRect(left, top, half, half), Marker(InsertCursor));
  }
  QString hint;
  if (line && row == first && GetForLoopCompatibilityHint(line, hint, false))
    painter->drawPixmap(QRect(t.right() - s + 1, r.y() + t.height() - s, s, s),
                        Marker(CompatibilityHint));
  painter->restore();
}
