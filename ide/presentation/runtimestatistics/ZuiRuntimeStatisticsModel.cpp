#include "runtimestatistics/ZuiRuntimeStatisticsModel.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <cfloat>
#include <list>
#include <map>

namespace {

const char *const headers[] = {"Operator", "Calling Point", "Calls", "Total", "Average", "Minimum", "Maximum", "Last"};

// The counters of one line as a row of its own.
ZuiRuntimeStatisticsEntry LineEntry(ZenProcedure *proc, ZenProcLine *line) {
  ZuiRuntimeStatisticsEntry entry;
  entry.name = line->GetOperatorName();
  entry.procedure = proc;
  entry.line = line;
  entry.calls = line->GetExecutionCount();
  const ZenProcLine::ProfileStats &exec = line->GetTotalTime();
  const ZenProcLine::ProfileStats &op = line->GetOperatorTime();
  entry.exec.total = exec.sum;
  entry.op.total = op.sum;
  if (entry.calls != 0) {
    entry.exec.average = exec.sum / entry.calls;
    entry.op.average = op.sum / entry.calls;
    entry.exec.minimum = exec.min;
    entry.op.minimum = op.min;
  }
  entry.exec.maximum = exec.max;
  entry.exec.last = exec.last;
  entry.op.maximum = op.max;
  entry.op.last = op.last;
  return entry;
}

void AddInto(ZuiRuntimeStatisticsEntry &sum, const ZuiRuntimeStatisticsEntry &line) {
  sum.calls += line.calls;
  for (auto [into, from] : {std::make_pair(&sum.exec, &line.exec), std::make_pair(&sum.op, &line.op)}) {
    into->total += from->total;
    into->last = from->last; // the last line added wins, even one that never ran
    into->average = sum.calls != 0 ? into->total / sum.calls : 0;
    if (line.calls != 0)
      into->minimum = std::min(into->minimum, from->minimum);
    into->maximum = std::max(into->maximum, from->maximum);
  }
}

} // namespace

ZuiRuntimeStatisticsModel::ZuiRuntimeStatisticsModel(QObject *parent, QTableView *tableView, ZenProgram *program,
                                                     ZenProcedure *filter, const Options &options)
    : QAbstractTableModel(parent), tableView(tableView), perOperator(options.perOperator),
      execTimes(options.execTimes), unit(options.unit) {
  Build(program, filter, options);
}

void ZuiRuntimeStatisticsModel::Build(ZenProgram *program, ZenProcedure *filter, const Options &options) {
  if (!program)
    return;
  ZenProcedure *mainProc = program->GetMainProcedure();
  std::list<ZenProcedure *> procedures;
  program->CollectUsedProcedures(procedures, 255);
  procedures.push_front(mainProc);
  std::map<std::string, ZuiRuntimeStatisticsEntry> perName;
  for (ZenProcedure *proc : procedures) {
    if (!options.allProcedures && filter && proc != filter)
      continue;
    if (!proc || !proc->GetBody() || proc->IsLocked())
      continue;
    ZenProcBody *body = proc->GetBody();
    for (uint64_t i = 0; i < body->GetLineCount(); ++i) {
      ZenProcLine *line = body->GetLine(i);
      if (!line || !line->IsValid() || !line->IsExecutable())
        continue;
      if (!options.showDeactivated && !line->IsProfilingEnabled())
        continue;
      if (!(line->GetLineKind() == 1 ? options.showProcedures : options.showOperators))
        continue;
      ZuiRuntimeStatisticsEntry entry = LineEntry(proc, line);
      if (!perOperator) {
        if (entry.calls > 0 || options.showUncalled)
          entries.push_back(entry);
        continue;
      }
      auto found = perName.find(entry.name);
      if (found == perName.end()) {
        ZuiRuntimeStatisticsEntry sum;
        sum.name = entry.name;
        sum.exec.minimum = entry.calls != 0 ? entry.exec.minimum : DBL_MAX;
        sum.op.minimum = entry.calls != 0 ? entry.op.minimum : DBL_MAX;
        sum.exec.maximum = entry.exec.maximum;
        sum.op.maximum = entry.op.maximum;
        found = perName.emplace(entry.name, sum).first;
      }
      AddInto(found->second, entry);
    }
  }
  for (auto &[name, sum] : perName) {
    if (sum.calls <= 0 && !options.showUncalled)
      continue;
    // A name whose lines never ran has no minimum.
    if (sum.exec.minimum == DBL_MAX)
      sum.exec.minimum = 0;
    if (sum.op.minimum == DBL_MAX)
      sum.op.minimum = 0;
    entries.push_back(sum);
  }
  if (!options.allProcedures && filter && filter != mainProc)
    return;
  ZenProcedure::RunTimeStatistics stats = mainProc->GetRunTimeStatistics();
  ZuiRuntimeStatisticsEntry mainRow;
  mainRow.name = mainProc->GetName();
  mainRow.calls = stats.runCount;
  if (options.showProcedures && (mainRow.calls > 0 || options.showUncalled)) {
    ZuiRuntimeStatisticsEntry::Times times;
    times.total = stats.totalTime;
    if (mainRow.calls != 0) {
      times.average = stats.totalTime / mainRow.calls;
      times.minimum = stats.minDuration;
    }
    times.maximum = stats.maxDuration;
    times.last = stats.lastDuration;
    mainRow.exec = times;
    mainRow.op = times;
    entries.push_back(mainRow);
  }
  execReferenceTime = opReferenceTime = stats.totalTime;
}

int ZuiRuntimeStatisticsModel::rowCount(const QModelIndex &) const { return static_cast<int>(entries.size()); }

int ZuiRuntimeStatisticsModel::columnCount(const QModelIndex &) const { return perOperator ? 7 : 8; }

QString ZuiRuntimeStatisticsModel::CellText(const ZuiRuntimeStatisticsEntry &entry, int logical) const {
  switch (logical) {
  case 0:
    return QString::fromUtf8(entry.name.c_str());
  case 1:
    if (!entry.procedure || !entry.line)
      return QString();
    return QStringLiteral("%1, %2").arg(QString::fromUtf8(entry.procedure->GetName().c_str())).arg(entry.line->GetLineIndex() + 1);
  case 2:
    return QString::number(entry.calls);
  default:
    return logical >= 3 && logical <= 7 ? FormatTime(Shown(entry).Figure(logical - 3)) : QString();
  }
}

QVariant ZuiRuntimeStatisticsModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount())
    return QVariant();
  const ZuiRuntimeStatisticsEntry &entry = entries[static_cast<size_t>(index.row())];
  int logical = LogicalColumn(index.column());
  switch (role) {
  case Qt::ForegroundRole:
    return QColor(entry.line && !entry.line->IsProfilingEnabled() ? Qt::lightGray : Qt::black);
  case Qt::TextAlignmentRole:
    return logical == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
  case Qt::DisplayRole:
  case Qt::EditRole:
    if (logical < 0 || logical > 7 || (logical == 1 && (!entry.procedure || !entry.line)))
      return QVariant();
    return CellText(entry, logical);
  case NumberWithUnitRole:
    return logical >= 3 && logical <= 7;
  default:
    return QVariant();
  }
}

QVariant ZuiRuntimeStatisticsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role == Qt::DisplayRole)
      return section + 1;
    if (role == Qt::TextAlignmentRole)
      return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
  }
  int logical = LogicalColumn(section);
  bool inRange = logical >= 0 && logical <= 7;
  if (role == Qt::DisplayRole)
    return inRange ? QVariant(tr(headers[logical])) : QVariant();
  if (role == Qt::SizeHintRole) {
    if (!tableView)
      return QVariant();
    if (!inRange)
      return QSize(-1, -1);
    QFont font = tableView->horizontalHeader()->font();
    font.setBold(true);
    return QFontMetrics(font).size(Qt::TextSingleLine, tr(headers[logical])) + QSize(8, 8);
  }
  return QVariant();
}

Qt::ItemFlags ZuiRuntimeStatisticsModel::flags(const QModelIndex &index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void ZuiRuntimeStatisticsModel::sort(int column, Qt::SortOrder) {
  if (column < 0 || column > 7)
    return;
  sortColumn = column;
  using Entry = ZuiRuntimeStatisticsEntry;
  auto procName = [](const Entry &e) { return e.procedure ? e.procedure->GetName() : std::string(); };
  auto lineIndex = [](const Entry &e) { return e.line ? e.line->GetLineIndex(true) : 0; };
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
    switch (column) {
    case 0:
      return a.name < b.name;
    case 1: {
      std::string pa = procName(a), pb = procName(b);
      return pa != pb ? pa < pb : lineIndex(a) < lineIndex(b);
    }
    case 2:
      return a.calls > b.calls;
    default:
      return Shown(a).Figure(column - 3) > Shown(b).Figure(column - 3);
    }
  });
  NotifyAllChanged();
}

void ZuiRuntimeStatisticsModel::SetExecTimes(bool on) {
  execTimes = on;
  NotifyAllChanged();
}

void ZuiRuntimeStatisticsModel::SetUnit(int newUnit) {
  unit = newUnit;
  NotifyAllChanged();
}

void ZuiRuntimeStatisticsModel::NotifyAllChanged() {
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {});
}

QString ZuiRuntimeStatisticsModel::FormatTime(double seconds) const {
  double value = seconds * 1000;
  const char *suffix = "ms";
  if (unit == 1) {
    value = seconds;
    suffix = "s";
  } else if (unit == 2) {
    value = seconds / 3600;
    suffix = "h";
  } else if (unit == 3) {
    double reference = execTimes ? execReferenceTime : opReferenceTime;
    if (reference <= 0)
      return QStringLiteral("0 %");
    value = seconds * 100 / reference;
    suffix = "%";
  }
  return QStringLiteral("%1 %2").arg(value, 0, 'f', 3).arg(QLatin1String(suffix));
}

ZenProcLine *ZuiRuntimeStatisticsModel::GetRowProcLine(int row) const {
  return row >= 0 && row < rowCount() ? entries[static_cast<size_t>(row)].line : nullptr;
}

std::string ZuiRuntimeStatisticsModel::GetRowName(int row) const {
  return row >= 0 && row < rowCount() ? entries[static_cast<size_t>(row)].name : std::string();
}

void ZuiRuntimeStatisticsModel::WriteText(QString &text) const {
  const QString tab = QStringLiteral("\t");
  text += tr("Zephrel Runtime Statistics") + QLatin1Char('\n');
  text += tr("Operator") + tab;
  if (!perOperator)
    text += tr("Calling Point", "Program line, in which the operator is called") + tab + tab;
  text += tr("Calls") + tab + tr("Execution Time [ms]") + tab + tab + tab + tab + tr("Operator Time [ms]") +
          QLatin1Char('\n');
  text += tab;
  if (!perOperator)
    text += tr("Procedure") + tab + tr("Line") + tab;
  const QString figures = tr("Total") + tab + tr("Average") + tab + tr("Minimum") + tab + tr("Maximum") + tab + tr("Last");
  text += tab + figures + tab + figures + QLatin1String("\n\n");
  for (const ZuiRuntimeStatisticsEntry &entry : entries) {
    text += QString::fromUtf8(entry.name.c_str()) + tab;
    if (!perOperator) {
      if (entry.procedure)
        text += QString::fromUtf8(entry.procedure->GetName().c_str());
      text += tab;
      if (entry.line)
        text += QString::number(entry.line->GetLineIndex() + 1);
      text += tab;
    }
    text += QString::number(entry.calls);
    for (const ZuiRuntimeStatisticsEntry::Times *times : {&entry.exec, &entry.op})
      for (int which = 0; which < 5; ++which)
        text += tab + QString::number(times->Figure(which) * 1000, 'g', 6);
    text += QLatin1Char('\n');
  }
}
