#include "execwindow/ZuiThreadModel.h"

#include "codemodel/lines/ZenRunModeNames.h"
#include "execution/ZenExecInstMain.h"
#include "execwindow/ZuiEngineProxy.h"
#include "execwindow/ZuiRuntimeIcons.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

// The status icon with the overlays a paused or selected thread carries.
QPixmap StatusPixmap(const ZuiExecInstData &data) {
  const char *base = !data.running ? "status_icon_stopped_korvane"
                     : data.stopRequested ? "status_icon_stopping_korvane"
                                          : "status_icon_execute0_korvane";
  QPixmap pixmap = ZuiRuntimeIcons::Get(base).pixmap(16);
  if (pixmap.isNull()) {
    pixmap = QPixmap(16, 16);
    pixmap.fill(Qt::transparent);
  }
  QPainter painter(&pixmap);
  if (data.suspended)
    painter.drawPixmap(6, 5, ZuiRuntimeIcons::Get("deco_paused_korvane").pixmap(16));
  if (data.active)
    painter.drawPixmap(0, 0, ZuiRuntimeIcons::Get("selected_thread_korvane").pixmap(16));
  return pixmap;
}

QString CellText(const ZuiExecInstData &data, int column, bool isMain) {
  switch (column) {
  case ZuiThreadModel::IdColumn:
    if (data.threadId < 0)
      return QString();
    return isMain ? QStringLiteral("main (%1)").arg(data.threadId) : QString::number(data.threadId);
  case ZuiThreadModel::RefsColumn:
    return data.handleRefs < 0 ? QString() : QString::number(data.handleRefs);
  case ZuiThreadModel::StateColumn:
    return QString::fromStdString(ZenExecStateName(data.execState));
  case ZuiThreadModel::RunModeColumn:
    return QString::fromStdString(ZenRunModeName(data.runMode));
  case ZuiThreadModel::StopModeColumn:
    return QString::fromStdString(GetStopModeName(data.stopMode));
  case ZuiThreadModel::CallerColumn:
    if (data.callerProcName.empty())
      return QString();
    return QStringLiteral("%1 : %2 : %3")
        .arg(QString::fromUtf8(data.callerProcName.c_str()))
        .arg(data.callerLine + 1)
        .arg(QString::fromUtf8(data.callerOpName.c_str()));
  default:
    return QString();
  }
}

} // namespace

ZuiThreadModel::ZuiThreadModel(QObject *parent) : QAbstractTableModel(parent) {}

void ZuiThreadModel::SetEngineData(ZenExecInstMain *inst, ZuiEngineProxy *newProxy) {
  beginResetModel();
  ReadMainFont();
  execInst = inst;
  if (newProxy) {
    proxy = newProxy;
    connect(proxy, &ZuiEngineProxy::BeginExecInstDataUpdate, this, &ZuiThreadModel::BeginExecInstDataUpdateSlot);
    connect(proxy, &ZuiEngineProxy::ExecInstDataUpdated, this, &ZuiThreadModel::ExecInstDataUpdatedSlot);
  }
  endResetModel();
}

int ZuiThreadModel::rowCount(const QModelIndex &) const { return proxy ? proxy->GetExecInstCount() : 0; }

int ZuiThreadModel::columnCount(const QModelIndex &) const { return 7; }

QVariant ZuiThreadModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || !execInst)
    return QVariant();
  auto record = ZuiEngineProxy::LockExecInstData(proxy, index.row());
  if (!record)
    return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
  bool isMain = index.row() == 0;
  switch (role) {
  case Qt::DisplayRole:
    return index.column() == StatusColumn ? QVariant() : QVariant(CellText(*record, index.column(), isMain));
  case Qt::DecorationRole:
    return index.column() == StatusColumn ? QVariant(StatusPixmap(*record)) : QVariant();
  case Qt::ToolTipRole:
    return ToolTip(*record, index.column());
  case Qt::SizeHintRole:
    return index.column() == StatusColumn ? QVariant(StatusPixmap(*record).size()) : QVariant();
  case Qt::FontRole: {
    QFont font = mainFont;
    if (record->active) {
      if (record->explicitlyActive)
        font.setBold(true);
      else
        font.setItalic(true);
    }
    return font;
  }
  default:
    return QVariant();
  }
}

QVariant ZuiThreadModel::ToolTip(const ZuiExecInstData &data, int column) {
  switch (column) {
  case IdColumn:
    return tr("This is the ID of the thread.");
  case RefsColumn:
    if (data.handleRefs < 0)
      return QString();
    if (data.handleRefs == 0)
      return tr("There is no variable that refers to the thread handle of this thread.\nAs a consequence of this "
                "it is not possible to wait on this thread with par_join.\nIn addition, the thread will be "
                "destroyed as soon as it reaches its end.");
    return tr("The thread is referred via its handle by at least %n variable(s)\n", nullptr, data.handleRefs);
  case StateColumn:
    return tr("This is the current execution state of the thread.");
  case RunModeColumn:
    return tr("In that mode the thread was started at last.");
  case StopModeColumn:
    return tr("This is the reason for stopping the thread.");
  case CallerColumn:
    return tr("This is the position (procedure and program line) from where the thread was started.");
  default:
    return QVariant();
  }
}

QVariant ZuiThreadModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QVariant();
  switch (section) {
  case StatusColumn:
    return QStringLiteral(" ");
  case IdColumn:
    return tr("Thread ID");
  case RefsColumn:
    return tr("References");
  case StateColumn:
    return tr("State");
  case RunModeColumn:
    return tr("Run Mode");
  case StopModeColumn:
    return tr("Stop Mode");
  case CallerColumn:
    return tr("Caller");
  default:
    return QVariant();
  }
}

void ZuiThreadModel::BeginExecInstDataUpdateSlot() { beginResetModel(); }

void ZuiThreadModel::ExecInstDataUpdatedSlot() {
  ReadMainFont();
  endResetModel();
}

void ZuiThreadModel::ReadMainFont() {
  ZuiSettingsStore store;
  mainFont = ReadSettingFont(store, QStringLiteral("MainFont"));
}

int64_t ZuiThreadModel::ThreadIdOfRow(const QModelIndex &index) const {
  if (!index.isValid() || !execInst)
    return -1;
  auto record = ZuiEngineProxy::LockExecInstData(proxy, index.row());
  return record ? record->threadId : -1;
}

void ZuiThreadModel::SelectExecInstSlot(const QModelIndex &index) {
  int64_t id = ThreadIdOfRow(index);
  if (id != -1)
    execInst->SetActiveThread(id, ZenExecInst::NotifyAlways);
}

void ZuiThreadModel::SuspendExecInst(const QModelIndex &index, bool suspend) {
  int64_t id = ThreadIdOfRow(index);
  if (id != -1)
    execInst->SetThreadPaused(id, suspend);
}
