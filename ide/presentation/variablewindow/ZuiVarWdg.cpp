// Construction, binding to a call, value refreshes, views and marks of the
// variable widget.
#include "variablewindow/ZuiVarWdg.h"

#include "variablewindow/ZuiCtrlVarWdgItem.h"
#include "variablewindow/ZuiIconicVarWdg.h"
#include "variablewindow/ZuiVarValueTexts.h"
#include "variablewindow/ZuiVarWnd.h"

#include "execution/ZuiExecMngr.h"
#include "gui/ZuiGlobal.h"
#include "gui/ZuiMainWndLink.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "themes/ZuiThemeManager.h"
#include "widgets/ZuiContainers.h"
#include "widgets/ZuiFlowLayout.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenVarBreakpoint.h"
#include "infra/ZbException.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace {
const char *const kHighlightKey = "VarWndHighlightModifiedVariablesEnabled";
} // namespace

ZuiVarWdg::ZuiVarWdg(ZenProcedure *procedure, ZenProcCall *call, ZuiVarWnd *window,
                     ZuiIconicObjectSelectDlg *selectDlg, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), procedure(procedure), call(call), window(window), selectDlg(selectDlg) {
  sortOrder = window ? window->GetSortOrder() : ByOccurrence;
  hide();
  SetupUi();
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    SetFonts(ReadSettingFont(store, QStringLiteral("MainFont")), ReadSettingFont(store, QStringLiteral("ValueEditFont")));
  }
  mode = window ? window->GetVarMode() : ModeAll;
  globalView = window && window->IsGlobalView();
  varModeSelect->setCurrentIndex(mode);

  tableControlVars->setColumnCount(1);
  tableControlVars->horizontalHeader()->hide();
  tableControlVars->setMouseTracking(true);

  iconicArea = new ZuiWidget(this);
  iconicArea->setObjectName(QStringLiteral("IconicArea"));
  iconicArea->setContextMenuPolicy(Qt::CustomContextMenu);
  iconicArea->setFocusPolicy(Qt::WheelFocus);
  connect(iconicArea, &ZuiWidget::mousePressSignal, this, &ZuiVarWdg::IconWidMousePress);
  connect(iconicArea, &QWidget::customContextMenuRequested, this, &ZuiVarWdg::IconWidContextMenu);
  areaIconicVars->setWidget(iconicArea);
  areaIconicVars->setWidgetResizable(true);
  areaIconicVars->setFocusPolicy(Qt::WheelFocus);
  flowLayout = new ZuiFlowLayout(iconicArea, 0, -1);
  flowLayout->SetOrientation(2);
  flowLayout->setContentsMargins(4, 4, 4, 4);
  flowLayout->setSpacing(4);

  connect(splitter, &ZuiSplitter::splitterOrientationChanged, this, &ZuiVarWdg::SplitterOrientationChangedSlot);
  connect(splitter, &QSplitter::splitterMoved, this, [this](int, int) { SplitterMovedSlot(); });
  connect(varModeSelect, &QTabWidget::currentChanged, this, &ZuiVarWdg::UpdateVarMode);
  connect(tableControlVars, &QTableWidget::currentItemChanged, this,
          [this](QTableWidgetItem *current, QTableWidgetItem *) { CurrentItemChangedSlot(current); });
  connect(tableControlVars, &QTableWidget::itemClicked, this, &ZuiVarWdg::CurrentItemChangedSlot);
  connect(tableControlVars, &QTableWidget::itemEntered, this, &ZuiVarWdg::ItemEnteredSlot);
  tableControlVars->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tableControlVars->verticalHeader(), &QWidget::customContextMenuRequested, this,
          &ZuiVarWdg::ControlContextMenu);
  connect(tableControlVars, &QWidget::customContextMenuRequested, this, &ZuiVarWdg::ControlContextMenu);

  copyAction = new QAction(tr("Copy"), this);
  copyAction->setShortcut(QKeySequence::Copy);
  copyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copyAction, &QAction::triggered, this, &ZuiVarWdg::CtrlVarCopySlot);
  addAction(copyAction);
  findAction = new QAction(tr("Find Variable"), this);
  findAction->setShortcut(QKeySequence::Find);

  tableControlVars->installEventFilter(this);
  tableControlVars->verticalHeader()->installEventFilter(this);
  tableControlVars->verticalHeader()->setAttribute(Qt::WA_Hover);
  areaIconicVars->installEventFilter(this);

  connect(this, &ZuiVarWdg::SortOrderChanged, this, &ZuiVarWdg::SetSortOrderSlot, Qt::QueuedConnection);
  connect(this, &ZuiVarWdg::DoAutoShowHideVars, this, &ZuiVarWdg::AutoShowHideVarsSlot);
  connect(this, &ZuiVarWdg::DoHandleVarsRemoved, this, &ZuiVarWdg::HandleVarsRemovedSlot);
  connect(this, &ZuiVarWdg::DoHandleVarTypeChange, this, &ZuiVarWdg::HandleVarTypeChangeSlot);
  connect(this, &ZuiVarWdg::DoSortIconicVars, this, &ZuiVarWdg::SortIconicVarsSlot);
  connect(this, &ZuiVarWdg::DoSortCtrlVars, this, &ZuiVarWdg::SortCtrlVarsSlot);

  SetLocked(procedure && procedure->IsLocked());
  if (globalView)
    varModeSelect->setCurrentIndex(GlobalTab);
  setAcceptDrops(true);
  InitialFill();
}

ZuiVarWdg::~ZuiVarWdg() {
  // Notifications must not reach a half-destroyed widget: end them first.
  UnsubscribeAll();
  // Cached tiles and items belong to no widget tree: they go now, running
  // program or not.
  DeleteCaches();
  selectedTiles.clear();
  ctrlUserMap.clear();
  iconicUserMap.clear();
  // Rows and tiles ask this widget for refreshes from the publishing
  // thread: their subscriptions end (waiting for handlers under way, which
  // never wait for the GUI) before the widget goes.
  for (int row = 0; row < tableControlVars->rowCount(); ++row)
    if (auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0)))
      item->UnsubscribeAll();
  for (int i = flowLayout->count() - 1; i >= 0; --i)
    if (auto *tile = qobject_cast<ZuiIconicVarWdg *>(flowLayout->itemAt(i)->widget()))
      tile->UnsubscribeAll();
  const QList<ZuiIconicVarWdg *> tiles = iconicArea->findChildren<ZuiIconicVarWdg *>();
  for (ZuiIconicVarWdg *tile : tiles)
    delete tile;
}

void ZuiVarWdg::SetupUi() {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ZuiVarWdg"));
  resize(532, 473);
  vboxLayout = new QVBoxLayout(this);
  vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
  vboxLayout->setSpacing(0);
  vboxLayout->setContentsMargins(4, 4, 4, 4);
  noPasswordLabel = new QLabel(tr("This procedure is locked."), this);
  noPasswordLabel->setObjectName(QStringLiteral("NoPasswordLabel"));
  noPasswordLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  noPasswordLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  vboxLayout->addWidget(noPasswordLabel);
  splitter = new ZuiSplitter(this);
  splitter->setObjectName(QStringLiteral("Splitter"));
  splitter->setOrientation(Qt::Vertical);
  iconicGroupBox = new QGroupBox(tr("Iconic Variables"), splitter);
  iconicGroupBox->setObjectName(QStringLiteral("IconicGroupBox"));
  iconicGroupBox->setFlat(true);
  auto *iconicLayout = new QVBoxLayout(iconicGroupBox);
  iconicLayout->setSpacing(0);
  iconicLayout->setContentsMargins(0, 0, 0, 0);
  areaIconicVars = new QScrollArea(iconicGroupBox);
  areaIconicVars->setObjectName(QStringLiteral("AreaIconicVars"));
  areaIconicVars->setBaseSize(0, 50);
  iconicLayout->addWidget(areaIconicVars);
  controlGroupBox = new QGroupBox(tr("Control Variables"), splitter);
  controlGroupBox->setObjectName(QStringLiteral("ControlGroupBox"));
  controlGroupBox->setFlat(true);
  auto *controlLayout = new QVBoxLayout(controlGroupBox);
  controlLayout->setSpacing(0);
  controlLayout->setContentsMargins(0, 0, 0, 0);
  tableControlVars = new QTableWidget(controlGroupBox);
  tableControlVars->setObjectName(QStringLiteral("TableControlVars"));
  tableControlVars->setContextMenuPolicy(Qt::CustomContextMenu);
  tableControlVars->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tableControlVars->setAlternatingRowColors(true);
  tableControlVars->setShowGrid(false);
  tableControlVars->setWordWrap(false);
  controlLayout->addWidget(tableControlVars);
  splitter->setStretchFactor(1, 1);
  vboxLayout->addWidget(splitter);
  varModeSelect = new QTabWidget(this);
  varModeSelect->setObjectName(QStringLiteral("VarModeSelect"));
  varModeSelect->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  varModeSelect->setTabPosition(QTabWidget::South);
  varModeSelect->setTabShape(QTabWidget::Rounded);
  struct Tab {
    const char *page, *text, *tip;
  };
  const Tab tabs[] = {
      {"CtrlAllTab", QT_TR_NOOP("All"), QT_TR_NOOP("Show all variables of the current program.")},
      {"CtrlAutoTab", QT_TR_NOOP("Auto"),
       QT_TR_NOOP("Show input and output variables of previous and current program line.")},
      {"CtrlUserTab", QT_TR_NOOP("User"), QT_TR_NOOP("Define your own view of variables.")},
      {"CtrlGlobalTab", QT_TR_NOOP("Global"), QT_TR_NOOP("Show all global variables of the program.")},
  };
  for (const Tab &tab : tabs) {
    auto *page = new QWidget();
    page->setObjectName(QLatin1String(tab.page));
    const int index = varModeSelect->addTab(page, tr(tab.text));
    varModeSelect->setTabToolTip(index, tr(tab.tip));
  }
  varModeSelect->setCurrentIndex(0);
  vboxLayout->addWidget(varModeSelect);
}

bool ZuiVarWdg::HighlightModified() {
  if (!ZuiSettingMngr::Existing())
    return true;
  ZuiSettingMngr *settings = ZuiSettingMngr::Instance();
  if (!settings->GetSetting(QLatin1String(kHighlightKey), false))
    return true;
  ZuiSettingsStore store;
  return ReadSettingBool(store, QLatin1String(kHighlightKey));
}

void ZuiVarWdg::SetLocked(bool locked) {
  noPasswordLabel->setVisible(locked);
  splitter->setVisible(!locked);
}

void ZuiVarWdg::SetFonts(const QFont &mainFont, const QFont &valueFont) {
  tableControlVars->setFont(valueFont);
  tableControlVars->verticalHeader()->setFont(mainFont);
  tableControlVars->resizeRowsToContents();
  tableControlVars->adjustSize();
}

bool ZuiVarWdg::IsGlobalView() const { return window && window->IsGlobalView(); }

void ZuiVarWdg::SetModeTab(int index) { varModeSelect->setCurrentIndex(index); }

// Binding -------------------------------------------------------------------------------------

void ZuiVarWdg::SetProcCall(ZenProcCall *newCall) {
  const bool changed = call.Get() != newCall;
  call = newCall;
  for (int i = flowLayout->count() - 1; i >= 0; --i)
    if (auto *tile = qobject_cast<ZuiIconicVarWdg *>(flowLayout->itemAt(i)->widget()))
      tile->SetProcCall(newCall, changed);
  for (int row = tableControlVars->rowCount() - 1; row >= 0; --row) {
    auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0));
    if (!item)
      continue;
    item->SetProcCall(newCall, changed);
    UpdateRowIcon(item->GetVariable(), tableControlVars->verticalHeaderItem(row));
  }
  if (IsAutoMode())
    RequestAutoShowHide();
  show();
}

void ZuiVarWdg::Detach() { SetProcCall(nullptr); }

void ZuiVarWdg::Attach(ZenProcCall *newCall) { SetProcCall(newCall); }

// Refreshing ------------------------------------------------------------------------------------

void ZuiVarWdg::RefreshValues(bool iconicOnlyIfPending, bool) {
  for (int i = 0; i < flowLayout->count(); ++i)
    if (auto *tile = qobject_cast<ZuiIconicVarWdg *>(flowLayout->itemAt(i)->widget()))
      tile->UpdateIcon(iconicOnlyIfPending);
  for (int row = 0; row < tableControlVars->rowCount(); ++row) {
    auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0));
    if (!item)
      continue;
    item->UpdateValueText(false);
    UpdateRowIcon(item->GetVariable(), tableControlVars->verticalHeaderItem(row));
  }
}

void ZuiVarWdg::RequestPendingRefresh() {
  if (refreshQueued.exchange(true))
    return;
  QMetaObject::invokeMethod(this, "RefreshPendingSlot", Qt::QueuedConnection);
}

void ZuiVarWdg::RefreshPendingSlot() {
  refreshQueued.store(false);
  if (!IsShownInWindow())
    return;
  for (int i = 0; i < flowLayout->count(); ++i) {
    auto *tile = qobject_cast<ZuiIconicVarWdg *>(flowLayout->itemAt(i)->widget());
    if (tile && tile->NeedsUpdate() && !tile->isHidden())
      tile->UpdateIcon(true);
  }
  for (int row = 0; row < tableControlVars->rowCount(); ++row) {
    auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0));
    if (item && item->NeedsUpdate()) {
      item->UpdateValueText(true);
      UpdateRowIcon(item->GetVariable(), tableControlVars->verticalHeaderItem(row));
    }
  }
}

void ZuiVarWdg::RefreshHandleValues(bool running) {
  for (int row = 0; row < tableControlVars->rowCount(); ++row) {
    auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0));
    ZenVariableInst *inst = item ? item->GetVariableInst() : nullptr;
    if (!inst || inst->GetValue().GetTypeDescr().kind != ZenVarType::KindHandle)
      continue;
    if (running)
      item->MarkNeedsUpdate();
    else
      item->UpdateValueText(false);
  }
}

void ZuiVarWdg::ForgetChanges() {
  for (int row = 0; row < tableControlVars->rowCount(); ++row)
    if (auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0)))
      item->ForgetChange();
  for (int i = 0; i < flowLayout->count(); ++i)
    if (auto *tile = qobject_cast<ZuiIconicVarWdg *>(flowLayout->itemAt(i)->widget()))
      tile->ForgetChange();
}

void ZuiVarWdg::ClearFoundMarks() {
  for (int row = tableControlVars->rowCount() - 1; row >= 0; --row)
    if (auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0)))
      item->ClearFoundMark();
  for (int i = 0; i < flowLayout->count(); ++i)
    if (auto *tile = qobject_cast<ZuiIconicVarWdg *>(flowLayout->itemAt(i)->widget()))
      tile->ClearFoundMark();
}

void ZuiVarWdg::RedrawIcons() {
  for (int i = 0; i < flowLayout->count(); ++i)
    if (auto *tile = qobject_cast<ZuiIconicVarWdg *>(flowLayout->itemAt(i)->widget()))
      tile->UpdateBackground();
  for (int row = 0; row < tableControlVars->rowCount(); ++row)
    if (auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0)))
      UpdateRowIcon(item->GetVariable(), tableControlVars->verticalHeaderItem(row));
}

// Rows, tiles and icons ---------------------------------------------------------------------------

QTableWidgetItem *ZuiVarWdg::RowHeaderOfVariable(ZenVariable *variable) const {
  for (int row = tableControlVars->rowCount() - 1; row >= 0; --row) {
    auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0));
    if (item && item->GetVariable() == variable)
      return tableControlVars->verticalHeaderItem(row);
  }
  return nullptr;
}

void ZuiVarWdg::UpdateRowIcon(ZenVariable *variable, QTableWidgetItem *header) {
  if (!variable)
    return;
  if (!header)
    header = RowHeaderOfVariable(variable);
  if (header)
    header->setIcon(QIcon(ZuiThemeManager::GetVariableMarkPixmap(*variable, true)));
}

ZuiCtrlVarWdgItem *ZuiVarWdg::FindCtrlVarItem(const QString &name) const {
  const std::string wanted = name.toStdString();
  for (int row = tableControlVars->rowCount() - 1; row >= 0; --row) {
    auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0));
    if (item && item->GetVariable() && item->GetVariable()->GetName() == wanted)
      return item;
  }
  return nullptr;
}

ZuiIconicVarWdg *ZuiVarWdg::FindIconicVarWdg(const QString &name) const {
  for (int i = 0; i < flowLayout->count(); ++i) {
    auto *tile = qobject_cast<ZuiIconicVarWdg *>(flowLayout->itemAt(i)->widget());
    if (tile && tile->GetVariable() && tile->GetName() == name)
      return tile;
  }
  return nullptr;
}

ZuiIconicVarWdg *ZuiVarWdg::IconicVarWdgOf(const ZenVariable *variable) const {
  for (int i = 0; i < flowLayout->count(); ++i) {
    auto *tile = qobject_cast<ZuiIconicVarWdg *>(flowLayout->itemAt(i)->widget());
    if (tile && tile->GetVariable() == variable)
      return tile;
  }
  return nullptr;
}

ZuiIconicVarWdg *ZuiVarWdg::IconicVarWdgAt(int index) const {
  QLayoutItem *entry = index >= 0 && index < flowLayout->count() ? flowLayout->itemAt(index) : nullptr;
  return entry ? qobject_cast<ZuiIconicVarWdg *>(entry->widget()) : nullptr;
}

int ZuiVarWdg::IconicVarCount() const { return flowLayout->count(); }

QList<ZuiCtrlVarWdgItem *> ZuiVarWdg::SelectedCtrlItems() const {
  QList<ZuiCtrlVarWdgItem *> items;
  for (QTableWidgetItem *item : tableControlVars->selectedItems())
    if (auto *ctrl = dynamic_cast<ZuiCtrlVarWdgItem *>(item))
      items << ctrl;
  return items;
}

ZenVariableInst *ZuiVarWdg::CtrlVarInstAtRow(int row, bool definedOnly) const {
  auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0));
  ZenVariableInst *inst = item ? item->GetVariableInst() : nullptr;
  return inst && (!definedOnly || inst->IsDefined()) ? inst : nullptr;
}

void ZuiVarWdg::SelectIconicVarWdg(ZuiIconicVarWdg *tile) {
  DeselectAllIconicVarWdgs();
  if (tile)
    AddToIconSelection(tile);
}

void ZuiVarWdg::AddToIconSelection(ZuiIconicVarWdg *tile) {
  selectedTiles.append(tile);
  tile->SetSelected(true);
  tile->UpdateToolTip();
  if (window)
    window->ShowStatusMessage(tile->toolTip().simplified());
}

void ZuiVarWdg::DeselectAllIconicVarWdgs() {
  for (ZuiIconicVarWdg *tile : selectedTiles)
    tile->SetSelected(false);
  selectedTiles.clear();
}

void ZuiVarWdg::RemoveTileReferences(ZuiIconicVarWdg *tile) {
  selectedTiles.removeAll(tile);
  for (auto it = iconicCache.begin(); it != iconicCache.end();)
    it = it->second == tile ? iconicCache.erase(it) : std::next(it);
}

// Views ---------------------------------------------------------------------------------------------

bool ZuiVarWdg::IsInUserTab(ZenVariable *variable) {
  const QString name = QString::fromStdString(variable->GetName());
  if (iconicUserMap.value(name, 0) != 0)
    return true;
  return ctrlUserMap[name] != 0;
}

void ZuiVarWdg::UpdateVarMode(int newMode) {
  const bool wasGlobal = globalView || IsGlobalView();
  if (newMode == GlobalTab) {
    if (window)
      window->SetGlobalView(true);
    globalView = true;
  } else {
    if (wasGlobal && window)
      window->SetGlobalView(false);
    globalView = false;
    mode = newMode;
  }
  if (wasGlobal || newMode == GlobalTab) {
    FillPanes();
    SubscribeToSources();
  }
  if (mode != ModeUser && window)
    window->SetVarMode(mode);
  if (window)
    window->SetSplitterState(splitter->saveState(), false);
  UpdateVarView(true);
}

void ZuiVarWdg::UpdateVarView(bool deselectIconicVarWdgs) {
  if (deselectIconicVarWdgs)
    DeselectAllIconicVarWdgs();
  const bool global = IsGlobalView();
  if (IsAutoMode() && !global) {
    RequestAutoShowHide();
    return;
  }
  const bool filter = IsUserMode() && !global;
  for (int row = 0; row < tableControlVars->rowCount(); ++row) {
    auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0));
    const QString name = item && item->GetVariable() ? QString::fromStdString(item->GetVariable()->GetName()) : QString();
    tableControlVars->setRowHidden(row, filter && ctrlUserMap.value(name, 0) == 0);
  }
  tableControlVars->resizeRowsToContents();
  for (int i = 0; i < flowLayout->count(); ++i)
    if (auto *tile = qobject_cast<ZuiIconicVarWdg *>(flowLayout->itemAt(i)->widget()))
      tile->setVisible(!filter || iconicUserMap.value(tile->GetName(), 0) != 0);
  flowLayout->update();
}

void ZuiVarWdg::RequestAutoShowHide() {
  if (!call.Get() || !ZuiMainWndLink::MainWindow())
    return;
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (execution && (execution->GetUpdateVars() || !execution->IsExecuting()))
    AutoShowHideVarsSlot();
}

void ZuiVarWdg::ApplyAutoView() {
  if (IsAutoMode() && !IsGlobalView())
    RequestAutoShowHide();
}

void ZuiVarWdg::AutoShowHideVarsSlot() {
  ZenProcCall *target = call.Get();
  if (!target || !ZuiMainWndLink::MainWindow())
    return;
  if (!IsGuiThread()) {
    emit DoAutoShowHideVars();
    return;
  }
  if (!IsAutoMode() || IsGlobalView())
    return;
  try {
    std::set<ZenVariable *> shown;
    auto collect = [&shown](ZenProcLine *line) {
      if (!line)
        return;
      line->CollectVariables(shown, true);
    };
    collect(target->GetExecutingLine());
    const int index = target->GetCurrentLineIndex();
    if (index >= 0 && static_cast<uint64_t>(index) < procedure->GetLineCount())
      collect(procedure->GetLine(static_cast<uint64_t>(index)));
    for (int row = tableControlVars->rowCount() - 1; row >= 0; --row) {
      auto *item = dynamic_cast<ZuiCtrlVarWdgItem *>(tableControlVars->item(row, 0));
      tableControlVars->setRowHidden(row, !item || !shown.count(item->GetVariable()));
    }
    for (int i = flowLayout->count() - 1; i >= 0; --i)
      if (auto *tile = qobject_cast<ZuiIconicVarWdg *>(flowLayout->itemAt(i)->widget()))
        tile->setVisible(shown.count(tile->GetVariable()) != 0);
    flowLayout->update();
  } catch (const ZbException &) {
    // The rows and tiles handled so far keep their state.
  }
}

void ZuiVarWdg::SelectVariable(const std::vector<ZenVariable *> &variables) {
  tableControlVars->clearSelection();
  bool scrolled = false, madeVisible = false;
  for (ZenVariable *variable : variables) {
    if (!variable)
      continue;
    const bool global = IsGlobalView();
    if ((global && !variable->GetReference()) || (!global && IsUserMode() && !IsInUserTab(variable)))
      varModeSelect->setCurrentIndex(ModeAuto);
    const QString name = QString::fromStdString(variable->GetName());
    if (ZuiCtrlVarWdgItem *item = FindCtrlVarItem(name)) {
      item->SetFoundMark();
      if (!scrolled)
        tableControlVars->scrollToItem(item, QAbstractItemView::EnsureVisible);
      scrolled = true;
    } else if (ZuiIconicVarWdg *tile = FindIconicVarWdg(name)) {
      tile->SetFoundMark();
      if (!madeVisible)
        areaIconicVars->ensureWidgetVisible(tile, 50, 50);
      madeVisible = true;
    }
  }
}

void ZuiVarWdg::SplitterOrientationChangedSlot(Qt::Orientation) {
  if (window)
    window->SetSplitterState(splitter->saveState(), false);
}

void ZuiVarWdg::SplitterMovedSlot() {
  if (window)
    window->SetSplitterState(splitter->saveState(), false);
  UpdateVarView(true);
}

QString ZuiVarWdg::ValueToolTipText(ZenVariable *variable, ZenVariableInst *inst) {
  return ZuiVarValueTexts::ToolTipText(variable, inst);
}
