#include "execwindow/ZuiCallStackModel.h"

#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "execwindow/ZuiEngineProxy.h"
#include "execwindow/ZuiRuntimeIcons.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "themes/ZuiThemeManager.h"

#include <QFont>
#include <QIcon>
#include <QSize>

ZuiCallStackModel::ZuiCallStackModel(QObject *parent) : QAbstractTableModel(parent) {}

void ZuiCallStackModel::SetEngineData(ZenExecInstMain *inst, ZuiEngineProxy *newProxy) {
  beginResetModel();
  ReadMainFont();
  execInst = inst;
  if (newProxy) {
    proxy = newProxy;
    connect(proxy, &ZuiEngineProxy::BeginCallStackDataUpdate, this,
            &ZuiCallStackModel::BeginCallStackDataUpdateSlot);
    connect(proxy, &ZuiEngineProxy::CallStackDataUpdated, this, &ZuiCallStackModel::CallStackDataUpdatedSlot);
  }
  endResetModel();
}

int ZuiCallStackModel::rowCount(const QModelIndex &) const { return proxy ? proxy->GetCallStackCount() : 0; }

int ZuiCallStackModel::columnCount(const QModelIndex &) const { return 3; }

QVariant ZuiCallStackModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || !execInst)
    return QVariant();
  auto record = ZuiEngineProxy::LockProcCallData(proxy, index.row());
  int column = index.column();
  switch (role) {
  case Qt::DisplayRole:
    if (!record)
      return column == 0 ? QVariant() : QVariant(QString());
    if (column == 1)
      return QString::fromUtf8(record->text.c_str());
    if (column == 2)
      return record->line + 1;
    return QVariant();
  case Qt::ToolTipRole:
    return record ? QString::fromUtf8(record->toolTip.c_str()) : QString();
  case Qt::DecorationRole:
    if (column == 0)
      return record && record->shown ? ZuiRuntimeIcons::Get("arrow_right_korvane") : QIcon();
    if (column == 1)
      return record ? ZuiThemeManager::GetProcDecoIcon(record->procKind, record->procProtection, record->procState,
                                                       record->iconVariant, record->procImported)
                          .pixmap(20)
                    : QPixmap();
    return QVariant();
  case Qt::SizeHintRole:
    return column == 0 ? QVariant(QSize(26, 16)) : QVariant();
  case Qt::FontRole: {
    QFont font = mainFont;
    // The shown frame stands out: bold when the user chose it, italic when
    // it is shown because it is the current one.
    if (record && record->shown) {
      if (record->explicitlyShown)
        font.setBold(!font.bold());
      else
        font.setItalic(!font.italic());
    }
    return font;
  }
  default:
    return QVariant();
  }
}

QVariant ZuiCallStackModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QVariant();
  switch (section) {
  case 0:
    return QStringLiteral(" ");
  case 1:
    return tr("Procedure");
  case 2:
    return tr("Line");
  default:
    return QVariant();
  }
}

void ZuiCallStackModel::BeginCallStackDataUpdateSlot() { beginResetModel(); }

void ZuiCallStackModel::CallStackDataUpdatedSlot() {
  ReadMainFont();
  endResetModel();
}

void ZuiCallStackModel::ReadMainFont() {
  ZuiSettingsStore store;
  mainFont = ReadSettingFont(store, QStringLiteral("MainFont"));
}

void ZuiCallStackModel::SelectProcCallSlot(const QModelIndex &index) {
  if (!index.isValid() || !execInst)
    return;
  ZenProcCall *frame = nullptr;
  execInst->VisitSubThreads([&](const std::vector<ZenExecInstSub *> &) {
    ZenExecInst *active = execInst->GetActiveThread();
    frame = active->GetCall(static_cast<int>(active->GetCallDepth()) - 1 - index.row());
  });
  // The engine call takes its own locks; none of ours may be held.
  if (frame)
    frame->ActivateInExecInst(1);
}
