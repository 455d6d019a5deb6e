#include "programwindow/linecolumns/ZuiProcLineProfilerModel.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "gui/ZuiProgLineToolTip.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "listing/ZuiProcSourceCode.h"

#include <QTimer>

namespace {
const ZenProcLine::ProfileStats &Times(const ZenProcLine &line, bool executionTime) {
  return executionTime ? line.GetTotalTime() : line.GetOperatorTime();
}

/// The minimum reads as 0 while the line has not run.
double LeastTime(const ZenProcLine &line, bool executionTime) {
  return line.GetExecutionCount() > 0 ? Times(line, executionTime).min : 0.0;
}
} // namespace

QString FormatProfilerTime(double sum, double total, bool percent, int displayKind) {
  if (percent) {
    if (sum <= 0 || total <= 0)
      return QStringLiteral("-  ");
    return QStringLiteral("%1 %2").arg(100.0 * sum / total, 0, 'f', 3).arg(QStringLiteral("%"));
  }
  if (displayKind == ZuiProcLineProfilerModel::NumCalls)
    return QString::number(sum, 'g', 6);
  if (sum <= 0)
    return QStringLiteral("-   ");
  if (sum < 1)
    return QStringLiteral("%1 %2").arg(sum * 1000, 0, 'f', 3).arg(QStringLiteral("ms"));
  return QStringLiteral("%1 %2").arg(sum, 0, 'f', 3).arg(QStringLiteral(" s"));
}

ZuiProcLineProfilerModel::ZuiProcLineProfilerModel(ZenProcedure *procedure, ZenExecInst *instance,
                                                   ZuiProcListingEditorWdg *editor)
    : QAbstractListModel(editor), procedure(procedure), editor(editor), instance(instance) {}

ZenProcedure *ZuiProcLineProfilerModel::GetProcedure() const {
  return editor ? editor->GetProcedure() : procedure;
}

int ZuiProcLineProfilerModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid())
    return 0;
  return editor ? editor->GetSourceCode()->GetTextLineCount() + 1 : 1;
}

int ZuiProcLineProfilerModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 1;
}

ZenProcLine *ZuiProcLineProfilerModel::GetProcLine(int row, int &first, int &last) const {
  first = last = -1;
  return editor ? editor->GetSourceCode()->GetProcLineAtTextLine(row, first, last) : nullptr;
}

void ZuiProcLineProfilerModel::Clear() {
  countSum = countMax = 0;
  for (Statistic *kind : {time, maximum, minimum, average, last})
    kind[0] = kind[1] = Statistic();
}

void ZuiProcLineProfilerModel::AnnounceAll() {
  emit layoutChanged();
  const int rows = rowCount();
  if (rows > 0)
    emit dataChanged(index(0, 0), index(rows - 1, 0));
}

void ZuiProcLineProfilerModel::UpdateFromProcLines() {
  Clear();
  ZenProcedure *procedure = GetProcedure();
  // Walked along the line list: indexed access walks it from the start.
  for (ZenProcLine *line = procedure ? procedure->GetLine(0) : nullptr; line; line = line->GetNext()) {
    if (!line->IsProfilingEnabled())
      continue;
    const int n = line->GetExecutionCount();
    if (n > 0) {
      countSum += n;
      countMax = std::max(countMax, n);
    }
    for (int kind = 0; kind < 2; ++kind) {
      const bool executionTime = kind == 0;
      const ZenProcLine::ProfileStats &stats = Times(*line, executionTime);
      if (n > 0 && stats.sum >= 0) {
        time[kind].Add(stats.sum);
        average[kind].Add(stats.sum / n);
      }
      if (stats.max >= 0)
        maximum[kind].Add(stats.max);
      const double least = LeastTime(*line, executionTime);
      if (least >= 0)
        minimum[kind].Add(least);
      // A last time that was not recorded (-1) would make sums negative.
      if (stats.last >= 0)
        last[kind].Add(stats.last);
    }
  }
  AnnounceAll();
}

void ZuiProcLineProfilerModel::Reset() {
  Clear();
  AnnounceAll();
}

void ZuiProcLineProfilerModel::LineInserted(int, int, int) {
  QTimer::singleShot(20, this, &ZuiProcLineProfilerModel::UpdateSlot);
}

void ZuiProcLineProfilerModel::LineRemoved(int, int, int) {
  QTimer::singleShot(20, this, &ZuiProcLineProfilerModel::UpdateSlot);
}

void ZuiProcLineProfilerModel::GetLineValues(int kind, bool executionTime, ZenProcLine *line,
                                             bool &active, double &value, double &max,
                                             double &total) const {
  active = line && line->IsProfilingEnabled();
  value = max = total = 0;
  if (!line)
    return;
  const int n = line->GetExecutionCount();
  const int k = executionTime ? 0 : 1;
  const ZenProcLine::ProfileStats &stats = Times(*line, executionTime);
  const auto take = [&](double figure, const Statistic &statistic) {
    value = figure;
    max = statistic.max;
    total = statistic.sum;
  };
  switch (kind) {
  case NumCalls:
    value = n;
    max = countMax;
    total = countSum;
    break;
  case Sum:
    take(stats.sum, time[k]);
    break;
  case Average:
    take(n > 0 ? stats.sum / n : -1, average[k]);
    break;
  case Maximum:
    take(n > 0 ? stats.max : -1, maximum[k]);
    break;
  case Minimum:
    take(n > 0 ? LeastTime(*line, executionTime) : -1, minimum[k]);
    break;
  case Last:
    take(n > 0 ? stats.last : -1, last[k]);
    break;
  default:
    value = -1;
    break;
  }
}

QVariant ZuiProcLineProfilerModel::data(const QModelIndex &modelIndex, int role) const {
  if (!modelIndex.isValid() || (GetProcedure() && GetProcedure()->IsLocked()))
    return QVariant();
  if (role == Qt::TextAlignmentRole)
    return int(Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::ToolTipRole)
    return QVariant();
  int first = -1, lastRow = -1;
  ZenProcLine *line = GetProcLine(modelIndex.row(), first, lastRow);
  return line ? QVariant(ProgLineToolTip(line, false, instance, -1)) : QVariant();
}
