#include "programwindow/linecolumns/ZuiProcLineProfilerDelegate.h"

#include "codemodel/lines/ZenProcLine.h"
#include "programwindow/linecolumns/ZuiProcLineProfilerModel.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include <QIcon>
#include <QPainter>

ZuiProcLineProfilerDelegate::ZuiProcLineProfilerDelegate(ZenExecInst *instance,
                                                         ZuiProcListingEditorWdg *editor)
    : QItemDelegate(editor), editor(editor), instance(instance) {
  setClipping(false);
}

bool ZuiProcLineProfilerDelegate::LineTimes(const ZuiProcLineProfilerModel *model, int kind,
                                            bool executionTime, const QModelIndex &index,
                                            bool &active, double &value, double &max,
                                            double &total) {
  if (!model)
    return false;
  int first = -1, last = -1;
  ZenProcLine *line = model->GetProcLine(index.row(), first, last);
  if (!line || !line->CanExecute(false) || !line->GetProcedure() || index.row() != first)
    return false;
  model->GetLineValues(kind, executionTime, line, active, value, max, total);
  return true;
}

QSize ZuiProcLineProfilerDelegate::sizeHint(const QStyleOptionViewItem &,
                                            const QModelIndex &index) const {
  return QSize(3, editor ? editor->GetRowHeight(index.row()) : 16);
}

void ZuiProcLineProfilerDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const {
  const auto *model = qobject_cast<const ZuiProcLineProfilerModel *>(index.model());
  if (!model || !editor)
    return;
  bool active = false;
  double value = 0, max = 0, total = 0;
  if (!LineTimes(model, editor->GetProfilerDisplayMode(), !editor->IsOperatorTime(), index,
                 active, value, max, total))
    return;
  const QRect r = option.rect;
  QRect t = r;
  const int leading = option.fontMetrics.leading();
  if (leading > 0)
    t.setTop(t.top() + leading);
  painter->save();
  const bool selected = (option.state & QStyle::State_Selected) && option.showDecorationSelected;
  if (selected)
    painter->fillRect(r, option.palette.highlight());
  if (!active) {
    painter->drawPixmap(r.topLeft(),
                        QIcon::fromTheme(QStringLiteral("uncheck_gray_korvane")).pixmap(16, 16));
    painter->restore();
    return;
  }
  // A line without a figure of this kind (-1) gets no bar.
  if (max > 0 && value > 0)
    painter->fillRect(QRect(r.x() + 1, r.y() - 1, static_cast<int>((r.width() - 2) / max * value),
                            r.height() - 2),
                      Qt::gray);
  const QString text = editor->FormatProfilerValue(value, total);
  if (selected)
    painter->setPen(option.palette.color(QPalette::HighlightedText));
  painter->drawText(t.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignTop, text);
  painter->restore();
}
