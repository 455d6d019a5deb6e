#include "outputconsole/ZuiEventLogModel.h"

#include "execwindow/ZuiRuntimeIcons.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace {

const char *IconOfCategory(int category) {
  if (category >= ZenEventLogEntry::ExecInfo && category <= ZenEventLogEntry::FileInfo)
    return "information_korvane";
  if (category >= ZenEventLogEntry::ExecWarning && category <= ZenEventLogEntry::ProcLineWarning)
    return "warning_korvane";
  if (category >= ZenEventLogEntry::ExecError && category <= ZenEventLogEntry::InternalError)
    return "error_korvane";
  if (category == ZenEventLogEntry::Exception)
    return "exception_korvane";
  return nullptr;
}

// The role the table extension handler asks for a column's menu name.
constexpr int ColumnNameRole = 276;

} // namespace

void GetEventCategoryText(int category, QString &text) {
  text.clear();
  switch (category) {
  case ZenEventLogEntry::ExecInfo: text = ZuiEventLogModel::tr("Program Execution Info"); break;
  case ZenEventLogEntry::JitInfo: text = ZuiEventLogModel::tr("Just-in-Time Compiler Info"); break;
  case ZenEventLogEntry::FileInfo: text = ZuiEventLogModel::tr("File Operation Info"); break;
  case ZenEventLogEntry::ExecWarning: text = ZuiEventLogModel::tr("Program Execution Warning"); break;
  case ZenEventLogEntry::JitWarning: text = ZuiEventLogModel::tr("Just-in-Time Compiler Execution Warning"); break;
  case ZenEventLogEntry::FileWarning: text = ZuiEventLogModel::tr("File Operation Warning"); break;
  case ZenEventLogEntry::LibLowLevelError: text = ZuiEventLogModel::tr("ZARVIK Low Level Error"); break;
  case ZenEventLogEntry::ProcLineWarning: text = ZuiEventLogModel::tr("Invalid Procedure Lines"); break;
  case ZenEventLogEntry::ExecError: text = ZuiEventLogModel::tr("Program Execution Error"); break;
  case ZenEventLogEntry::LibError: text = ZuiEventLogModel::tr("ZARVIK Error"); break;
  case ZenEventLogEntry::InternalError: text = ZuiEventLogModel::tr("Internal Error"); break;
  case ZenEventLogEntry::Exception: text = ZuiEventLogModel::tr("Exception"); break;
  default: break;
  }
}

QString EventTimeText(const ZenEventLogEntry &entry) {
  auto seconds = static_cast<uint32_t>(entry.time);
  return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(QStringLiteral("hh:mm:ss"));
}

ZuiEventLogModel::ZuiEventLogModel(QObject *parent, QTableView *view) : QAbstractTableModel(parent), view(view) {}

int ZuiEventLogModel::rowCount(const QModelIndex &) const { return static_cast<int>(entries.size()); }

int ZuiEventLogModel::columnCount(const QModelIndex &) const { return 5; }

Qt::ItemFlags ZuiEventLogModel::flags(const QModelIndex &index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant ZuiEventLogModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount())
    return QVariant();
  const ZenEventLogEntry &entry = Entry(index.row());
  int column = index.column();
  if (role == Qt::TextAlignmentRole)
    return column == 0 ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    switch (column) {
    case 0: return QString::number(entry.number);
    case 2: return QString::fromUtf8(entry.title.c_str());
    case 3: return EventTimeText(entry);
    case 4: return QString::fromUtf8(entry.description.c_str());
    default: return QVariant();
    }
  }
  if (column == 1 && role == Qt::DecorationRole) {
    const char *icon = IconOfCategory(entry.category);
    return icon ? QVariant(ZuiRuntimeIcons::Get(icon)) : QVariant();
  }
  if (column == 1 && role == Qt::ToolTipRole) {
    QString text;
    GetEventCategoryText(entry.category, text);
    return text;
  }
  return QVariant();
}

QVariant ZuiEventLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal)
    return QVariant();
  static const char *const headers[] = {"No.", "", "Title", "Time", "Description"};
  if (section < 0 || section >= 5)
    return QVariant();
  if (role == Qt::DisplayRole)
    return section == 1 ? QString() : tr(headers[section]);
  if (role == ColumnNameRole)
    return section == 1 ? QVariant(tr("Category")) : QVariant();
  if (role == Qt::SizeHintRole) {
    if (section == 1)
      return QSize(23, -1);
    QFont font = view ? view->horizontalHeader()->font() : QFont();
    font.setBold(true);
    QSize size = QFontMetrics(font).size(Qt::TextSingleLine, tr(headers[section]));
    return size + QSize(8, 8);
  }
  return QVariant();
}

void ZuiEventLogModel::RemoveOldest(size_t count) {
  if (count == 0)
    return;
  beginRemoveRows(QModelIndex(), 0, static_cast<int>(count) - 1);
  entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count));
  endRemoveRows();
}

void ZuiEventLogModel::AppendEvents(const std::list<ZenEventLogEntry> &batch) {
  size_t n = batch.size();
  size_t s = entries.size();
  if (s + n > maxEntries)
    RemoveOldest(std::min(s, s + n - maxEntries));
  size_t b = std::min(maxEntries, n);
  if (b == 0)
    return;
  auto from = batch.begin();
  std::advance(from, static_cast<std::ptrdiff_t>(n - b));
  int first = rowCount();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(b) - 1);
  entries.insert(entries.end(), from, batch.end());
  endInsertRows();
}

void ZuiEventLogModel::SetMaxEntries(size_t count) {
  maxEntries = count;
  if (entries.size() > count)
    RemoveOldest(entries.size() - count);
}

void ZuiEventLogModel::Clear() { RemoveOldest(entries.size()); }
