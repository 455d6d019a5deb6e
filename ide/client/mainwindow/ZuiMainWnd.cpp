#include "client/mainwindow/ZuiMainWnd.h"

#include "client/mainwindow/ZuiNotAvailableYet.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "client/mainwindow/ZuiMainWndRuntime.h"
#include "client/actionhandler/ZuiProgActionHandler.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "windows/ZuiWndSettingsBase.h"
#include "gui/ZuiConvert.h"
#include "execution/ZenEngine.h"
#include "execution/ZuiExecMngr.h"
#include "client/actionhandler/ZuiProgramFiles.h"
#include "client/actionhandler/ZuiProgramTelemetry.h"

#include "gui/ZuiGlobal.h"
#include "gui/ZuiMainWndLink.h"
#include "gui/ZuiSyncToGuiHelper.h"
#include "infra/ZbException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "infra/shortcuts/ZuiShortcutMngr.h"
#include "programproperties/ZuiPropertyWnd.h"
#include "widgets/ZuiMessageBox.h"
#include "telemetry/TelemetryEvents.h"
#include "themes/ZuiTheme.h"
#include "themes/ZuiThemeManager.h"
#include "windows/ZuiCanvas.h"
#include "windows/ZuiPlaceholderWnd.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowManager.h"
#include "windows/ZuiWndGeometryCache.h"

#include <qtadvanceddocking/DockAreaWidget.h>
#include <qtadvanceddocking/DockManager.h>

#include <atomic>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoGroup>
#include <QUndoStack>

Q_DECLARE_METATYPE(ZenProcedure *)

namespace {

// Read by program threads (dev_get_window) while the GUI thread sets it.
std::atomic<ZuiMainWnd *> TheMainWnd{nullptr};

const QString GeometryKey = QStringLiteral("MainWndGeometry");
const QString StateKey = QStringLiteral("MainWndState10");

int RegisterMainWndSettings() {
  return ZuiSettingMngr::QueueRegistration([] { ZuiMainWnd::WndSettings registration(nullptr); });
}
const int MainWndSettingsQueued = RegisterMainWndSettings();

QByteArray ReadBytes(const QString &key) {
  ZuiSettingsStore store;
  QByteArray bytes;
  ReadSettingByteArray(store, key, bytes);
  return bytes;
}

ads::DockWidgetArea AreaOf(ZuiWindowHost::Location location) {
  switch (location) {
  case ZuiWindowHost::Location_OnLeft: return ads::LeftDockWidgetArea;
  case ZuiWindowHost::Location_OnTop: return ads::TopDockWidgetArea;
  case ZuiWindowHost::Location_OnRight: return ads::RightDockWidgetArea;
  default: return ads::BottomDockWidgetArea;
  }
}

} // namespace

// Window settings ------------------------------------------------------------------

ZuiMainWnd::WndSettings::WndSettings(ZuiMainWnd *window)
    : ZuiWndSettings<ZuiMainWnd>(QStringLiteral("MainWnd"), window, true) {
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  registry->AddSetting(GetGroup(), GeometryKey, QByteArray());
  registry->AddSetting(GetGroup(), StateKey, QVariant());
  registry->AddSetting(GetGroup(), QStringLiteral("MainWndToolBarStateNormal"), QVariant());
  registry->AddSetting(GetGroup(), QStringLiteral("MainWndToolBarStateFullScreen"), QVariant());
  AddSetting(registry->AddSettingSubscribed(registry->AddGroupByName(QStringLiteral("UserInterface/Layout")),
                                            QStringLiteral("FullPathTitle"), this, &WndSettings::OnFullPathTitle,
                                            true),
             true, false, false);
  AddSetting(registry->AddSettingSubscribed(registry->AddGroupByName(QStringLiteral("InternalDebug")),
                                            QStringLiteral("DbgDispWdgHierarchyTime"), this,
                                            &WndSettings::OnHierarchyTime, -1),
             true, false, false);
}

void ZuiMainWnd::WndSettings::OnFullPathTitle(ZuiSettingChangeContext *context) {
  if (!context || !context->GetStore())
    return;
  if (context->GetType() == -96)
    fullPathTitle = ReadSettingBool(*context->GetStore(), QStringLiteral("FullPathTitle"));
  else if (context->GetType() == -94)
    WriteSettingValue(*context->GetStore(), QStringLiteral("FullPathTitle"), fullPathTitle, false);
}

void ZuiMainWnd::WndSettings::OnHierarchyTime(ZuiSettingChangeContext *context) {
  if (!context || !context->GetStore())
    return;
  if (context->GetType() == -96)
    hierarchyTime = ReadSettingInt(*context->GetStore(), QStringLiteral("DbgDispWdgHierarchyTime"));
  else if (context->GetType() == -94)
    WriteSettingValue(*context->GetStore(), QStringLiteral("DbgDispWdgHierarchyTime"), hierarchyTime, false);
}

// Construction ------------------------------------------------------------------------

ZuiMainWnd *ZuiMainWnd::Instance() { return TheMainWnd.load(); }

ZuiMainWnd::ZuiMainWnd(ZuiProgActionHandler *handler, QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), m_handler(handler) {
  (void)MainWndSettingsQueued;
  // Checked first: nothing process-wide may point at a window that is not
  // going to exist.
  if (!handler)
    throw ZbException("client/ZuiMainWnd", __LINE__, 20030, std::string("creation of prog action handler failed"));
  m_settings = std::make_unique<WndSettings>(this);
  TrackTelemetryEvent(0, "Zephrel", Telemetry::Start);
  const QByteArray state = ReadBytes(StateKey);
  const QByteArray geometry = ReadBytes(GeometryKey);
  InitTheme(QString());
  setWindowIcon(ZuiThemeManager::GetApplicationIcon());
  TheMainWnd = this;
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setProperty("do_not_close_wnd_on_esc", true);

  m_form.Setup(this);
  m_dockManager = new ads::CDockManager(this);
  m_dockManager->setObjectName(QStringLiteral("ZephMainWindow"));

  m_form.actionOpenProgram->setToolTip(tr("Open Program (Ctrl+O)"));
  m_form.actionNewProgram->setToolTip(tr("New Program (Ctrl+N)"));
  m_form.actionSave->setToolTip(tr("Save (Ctrl+S)"));
  m_form.actionCut->setToolTip(tr("Cut the marked commands from the program (Ctrl+X)"));
  m_form.actionCopy->setToolTip(tr("Copy the selected commands (Ctrl+C)"));
  m_form.actionPaste->setToolTip(tr("Paste (Ctrl+V)"));
  m_form.actionUndo->setToolTip(tr("Undo (Ctrl+Z)"));
  m_form.actionRedo->setToolTip(tr("Redo (Ctrl+Y)"));
  setAcceptDrops(true);

  SetUpUndo();
  ZuiMainWndLink::Set(this, {[this] { return m_undoStack; }, nullptr});
  if (!GetSyncToGuiConnector())
    CreateSyncToGuiConnector();
  if (!WndGeometryCache::Instance())
    WndGeometryCache::Create();
  m_statusBar = ZuiStatusBar::CreateInstance(this);
  setStatusBar(m_statusBar);
  m_settings->RestoreSettings(nullptr);
  {
    ZuiSettingsStore store;
    PublishSettingChange(store, QStringLiteral("MainFont"), nullptr);
  }
  m_disabled.SetActionDisabled(1, m_form.actionSave, false);
  m_disabled.SetActionDisabled(1, m_form.actionSaveProcedureAs, false);
  m_disabled.SetActionDisabled(1, m_form.actionDeleteCurrentProc, false);
  m_disabled.SetActionDisabled(1, m_form.actionShowApplicationThreads, false);
  m_disabled.SetActionDisabled(2, m_form.actionStopDebugging, false);

  m_handler->SetupActions(this, &m_form, m_disabled);
  WireWindowCommands();
  BuildOperatorMenus();
  m_form.actionCascadeFloatingWindows->setVisible(true);
  m_form.actionFullScreen->setVisible(true);
  m_disabled.SetWidgetDisabled(1, m_form.menuCanvas, false);
  for (QAction *action : {m_form.actionDelete, m_form.actionNextWindow, m_form.actionPrevWindow})
    addAction(action);

  m_feedbackButton = new QToolButton(this);
  m_feedbackButton->setAutoRaise(true);
  m_feedbackButton->setIcon(QIcon::fromTheme(QStringLiteral("send_feedback_korvane")));
  m_feedbackButton->setToolTip(tr("Submit Feedback"));
  menuBar()->setCornerWidget(m_feedbackButton, Qt::TopRightCorner);
  MarkNotAvailableYet(m_disabled, m_feedbackButton);
  MarkUnbuiltCommands();
  SetUpRuntimeServices();
  SetUpDropHandler();
  SetUpToolOpeners();
  RegisterStandInKinds();

  show();
  ProcessPendingEvents(false);
  ZuiWindowManager *manager = ZuiWindowManager::Instance();
  connect(manager, &ZuiWindowManager::ActiveWidgetChanged, this, &ZuiMainWnd::OnActiveWidgetChanged);
  {
    ZuiSettingsStore store;
    m_debugWindowMode = ReadSettingBool(store, QStringLiteral("DebugWindowMode"));
  }
  ZuiWindowManager::SetHost(this);
  manager->SetTrackFocus(false);
  manager->OpenWindows();
  manager->SetTrackFocus(true);
  if (geometry.isEmpty())
    showMaximized();
  else
    restoreGeometry(geometry);
  if (!state.isEmpty())
    restoreState(state, 0);

  if (ZuiSettingMngr::Existing())
    ZuiShortcutMngr::Instance()->RegisterWindow(this);
  QPalette p = palette();
  for (QPalette::ColorGroup group : {QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(group, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
  }
  setPalette(p);
  for (QToolBar *bar : {m_form.toolBarFile, m_form.toolBarEdit, m_form.toolBarExecute, m_form.toolBarTools})
    for (QAction *action : bar->actions())
      if (QWidget *button = bar->widgetForAction(action))
        if (!action->isSeparator())
          button->setObjectName(QStringLiteral("ZuiMainWnd_ToolButton_") + action->objectName());
  if (!m_progWindows.isEmpty() && m_progWindows.first())
    ActivateWidget(m_progWindows.first());
  UpdateTitle();
  SetUpRunState();
}

ZuiMainWnd::~ZuiMainWnd() {
  // The collection thread emits through this window: it ends first.
  m_operatorCollector.Stop();
  // The canvas goes with the dock manager, after this window's members.
  if (m_canvas)
    m_canvas->disconnect(this);
  TearDownRuntimeServices();
  ZuiWindowManager::SetHost(nullptr);
  ZuiMainWndLink::Set(nullptr);
  m_handler.reset();
  m_settings.reset();
  m_statusBar = nullptr;
  delete m_undoStack;
  delete m_undoGroup;
  ZuiMainWnd *self = this;
  TheMainWnd.compare_exchange_strong(self, nullptr);
}

void ZuiMainWnd::SetUpUndo() {
  m_undoGroup = new QUndoGroup();
  QAction *undo = m_undoGroup->createUndoAction(this, m_form.actionUndo->text());
  QAction *redo = m_undoGroup->createRedoAction(this, m_form.actionRedo->text());
  for (auto pair : {std::make_pair(m_form.actionUndo, undo), std::make_pair(m_form.actionRedo, redo)}) {
    QAction *old = pair.first;
    QAction *fresh = pair.second;
    fresh->setObjectName(old->objectName());
    fresh->setIcon(old->icon());
    fresh->setToolTip(old->toolTip());
    fresh->setShortcut(old->shortcut());
    fresh->setShortcutContext(old->shortcutContext());
    m_form.menuEdit->insertAction(old, fresh);
    m_form.toolBarEdit->insertAction(old, fresh);
    m_form.menuEdit->removeAction(old);
    m_form.toolBarEdit->removeAction(old);
    delete old;
  }
  m_form.actionUndo = undo;
  m_form.actionRedo = redo;
  m_undoStack = new QUndoStack(m_undoGroup);
  m_undoStack->setUndoLimit(5000);
  m_undoGroup->setActiveStack(m_undoStack);
}

void ZuiMainWnd::WireWindowCommands() {
  ZuiMainWndForm &f = m_form;
  connect(f.actionQuit, &QAction::triggered, this, &QWidget::close);
  m_disabled.SetWidgetDisabled(1, f.menuWindowSize, false);
  connect(f.actionGraphics, &QAction::triggered, this, &ZuiMainWnd::GraphicsWndSlot);
  connect(f.actionProperties, &QAction::triggered, this, &ZuiMainWnd::PropertiesSlot);
  connect(f.actionCallStack, &QAction::triggered, this, &ZuiMainWnd::CallStackWndSlot);
  connect(f.menuWindow, &QMenu::aboutToShow, this, &ZuiMainWnd::BuildWindowListMenu);
  connect(f.actionNextWindow, &QAction::triggered, this, &ZuiMainWnd::NextWindowSlot);
  connect(f.actionPrevWindow, &QAction::triggered, this, &ZuiMainWnd::PreviousWindowSlot);
  connect(f.menuWindow, &QMenu::triggered, this, &ZuiMainWnd::WindowMenuTrigger);
  connect(f.actionClearGraphicsWindow, &QAction::triggered, this, &ZuiMainWnd::ClearActiveGraphicsWnd);
  connect(f.actionCloseWindow, &QAction::triggered, this, [this] {
    // The enclosing sub window goes, or the window itself without one.
    if (ZuiGraphicsWnd *active = GetActiveGraphicsWnd())
      CloseGraphicsWndByHandle(active->GetWindowHandle());
  });
  connect(f.actionProgram, &QAction::triggered, this, &ZuiMainWnd::ProgWndSlot);
  connect(f.actionVariable, &QAction::triggered, this, &ZuiMainWnd::VarWndSlot);
  // The output console exists once: its kind hands back the open one.
  connect(f.actionEventLog, &QAction::triggered, this, [this] {
    ActivateWidget(DockNewWindow(Zui::WindowManager::EventLogWdg, QString(), 0, Location_OnBottom));
  });
  connect(f.actionOperator, &QAction::triggered, this, [this] { ActivateWidget(OperatorWndSlot()); });
  connect(f.menuOperators, &QMenu::triggered, this, &ZuiMainWnd::OperatorSelectedSlot);
  connect(f.actionCanvas, &QAction::triggered, this, &ZuiMainWnd::CanvasSlot);
  connect(f.actionCanvasGridToggle, &QAction::triggered, this, &ZuiMainWnd::ShowCanvasGridSlot);
  connect(f.actionToolbarToggle, &QAction::triggered, this, &ZuiMainWnd::ShowCanvasGWToolbarSlot);
  connect(f.actionWindowFrameToggle, &QAction::triggered, this, &ZuiMainWnd::ShowCanvasGWWindowFrameSlot);
  connect(f.actionAutoCenterWindowsToggle, &QAction::triggered, this, &ZuiMainWnd::SetCanvasAutocenterWindows);
  connect(f.actionFitAllGraphicsWindowsInView, &QAction::triggered, this,
          &ZuiMainWnd::FitAllGraphicsWindowsInViewSlot);
  connect(f.actionAutoZoomOut, &QAction::triggered, this, &ZuiMainWnd::AutoZoomOutSlot);
  connect(f.actionAutoZoomIn, &QAction::triggered, this, &ZuiMainWnd::AutoZoomInSlot);
  {
    ZuiSettingsStore store;
    f.actionCanvasGridToggle->setChecked(ReadSettingBool(store, QStringLiteral("CanvasGrid")));
    f.actionToolbarToggle->setChecked(ReadSettingBool(store, QStringLiteral("CanvasGraphicsWindowToolbar")));
    f.actionWindowFrameToggle->setChecked(ReadSettingBool(store, QStringLiteral("CanvasWindowFrame")));
    f.actionAutoCenterWindowsToggle->setChecked(ReadSettingBool(store, QStringLiteral("CanvasAutoCenterWindows")));
    f.actionAutoZoomOut->setChecked(ReadSettingBool(store, QStringLiteral("CanvasAutoZoomOut")));
    f.actionAutoZoomIn->setChecked(ReadSettingBool(store, QStringLiteral("CanvasAutoZoomIn")));
  }
  auto restoreLayout = [](bool useDocking) {
    ZuiWindowManager *manager = ZuiWindowManager::Instance();
    manager->SetTrackFocus(false);
    manager->ResetLayout(useDocking);
    manager->SetTrackFocus(true);
  };
  connect(f.actionRestoreWithCanvas, &QAction::triggered, this, [restoreLayout] { restoreLayout(false); });
  connect(f.actionRestoreWithDockedGraphicsWindow, &QAction::triggered, this, [restoreLayout] { restoreLayout(true); });
  connect(f.actionCascadeFloatingWindows, &QAction::triggered, this, [] {
    ZuiWindowManager *manager = ZuiWindowManager::Instance();
    manager->SetTrackFocus(false);
    manager->CascadeFloatingWindows();
    manager->SetTrackFocus(true);
  });
  int behaviour = 0;
  {
    ZuiSettingsStore store;
    behaviour = ReadSettingInt(store, QStringLiteral("FloatingWindowsBehaviour"));
  }
  if (behaviour == 1) {
    connect(f.actionBringMainToFront, &QAction::triggered, this, [this] {
      ZuiWindowManager::RaiseTopLevel(this);
      activateWindow();
    });
    connect(f.actionBringOthersToFront, &QAction::triggered, this, [] { ZuiWindowManager::RaiseFloatingWindows(); });
  }
}

void ZuiMainWnd::MarkUnbuiltCommands() {
  // What works in this build; every other command waits for its window or
  // its work and says so.
  static const char *const working[] = {
      "actionQuit", "actionGraphics", "actionProgram", "actionVariable", "actionCanvas",
      "actionCanvasGridToggle", "actionToolbarToggle", "actionWindowFrameToggle", "actionAutoCenterWindowsToggle",
      "actionFitAllGraphicsWindowsInView", "actionAutoZoomOut", "actionAutoZoomIn", "actionRestoreWithCanvas",
      "actionRestoreWithDockedGraphicsWindow", "actionCascadeFloatingWindows", "actionBringMainToFront",
      "actionBringOthersToFront", "actionUndo", "actionRedo", "actionReloadAll", "actiondummy",
      "actionStopDebugging", "actionClearGraphicsWindow", "actionCloseWindow",
      "actionNextWindow", "actionPrevWindow", "actionProperties"};
  QSet<QString> keep;
  for (const char *name : working)
    keep.insert(QLatin1String(name));
  if (ZuiWindowManager::IsWindowKindRegistered(Zui::WindowManager::EventLogWdg))
    keep.insert(QStringLiteral("actionEventLog"));
  if (ZuiWindowManager::IsWindowKindRegistered(Zui::WindowManager::OperatorWnd))
    keep.insert(QStringLiteral("actionOperator"));
  if (ZuiWindowManager::IsWindowKindRegistered(Zui::WindowManager::ExecWnd))
    keep.insert(QStringLiteral("actionCallStack"));
  keep.unite(m_handler->WiredActions());
  for (QAction *action : findChildren<QAction *>()) {
    if (action->objectName().startsWith(QLatin1String("action")) && !keep.contains(action->objectName()))
      MarkNotAvailableYet(m_disabled, action);
  }
}

void ZuiMainWnd::RegisterStandInKinds() {
  using namespace Zui::WindowManager;
  auto standIn = [](int kind, const QString &title) {
    if (!ZuiWindowManager::IsWindowKindRegistered(kind))
      ZuiWindowManager::RegisterWindowKind(kind, [kind, title](const QString &, const QVariant &) -> QObject * {
        return new ZuiPlaceholderWnd(kind, title);
      });
  };
  standIn(ProgWnd, tr("Program"));
  standIn(VarWnd, tr("Variables"));
  RegisterGraphicsWndKind();
  ConnectInteractionRecording();
  ZuiWindowManager::RegisterWindowKind(Canvas, [](const QString &, const QVariant &argument) -> QObject * {
    return ZuiCanvas::Instance(argument.isValid() ? argument.toInt() : 0);
  });
}

// Window host -------------------------------------------------------------------------------

void ZuiMainWnd::AddDockWidget(ZuiSubWindow *dock, Location location, ZuiSubWindow *relativeTo) {
  if (!dock)
    return;
  // A docked window moves by leaving the layout first, so that the area it
  // leaves behind is removed by the dock manager, not left without a tab.
  if (dock->dockManager())
    m_dockManager->removeDockWidget(dock);
  ads::CDockAreaWidget *area =
      relativeTo && relativeTo != dock && !relativeTo->isClosed() ? relativeTo->dockAreaWidget() : nullptr;
  m_dockManager->addDockWidget(AreaOf(location), dock, area);
}

void ZuiMainWnd::ActivateWidget(QWidget *widget) {
  if (!widget)
    return;
  ZuiWindowManager::Instance()->RaiseWindow(widget);
  m_lastActiveWidget = widget;
}

QWidget *ZuiMainWnd::DockNewWindow(int kind, const QString &name, int placement, Location location) {
  QWidget *window = ZuiWindowManager::Instance()->OpenWindow(kind, QVariant(), 2, name);
  ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(window);
  if (sub && placement == 0) {
    if (!sub->dockManager())
      AddDockWidget(sub, location, nullptr);
    sub->toggleView(true);
  }
  return window;
}

QWidget *ZuiMainWnd::OpenProgWnd(const QString &name, int placement) {
  QWidget *window = DockNewWindow(Zui::WindowManager::ProgWnd, name, placement, Location_OnRight);
  if (window && !m_progWindows.contains(window))
    m_progWindows.append(window);
  return window;
}

QWidget *ZuiMainWnd::OpenVarWnd(const QString &name, int placement) {
  return DockNewWindow(Zui::WindowManager::VarWnd, name, placement, Location_OnBottom);
}

QWidget *ZuiMainWnd::OpenCanvas(const QString &name, int placement) {
  QWidget *canvas = DockNewWindow(Zui::WindowManager::Canvas, name, placement, Location_OnLeft);
  ApplyCanvasOptions();
  return canvas;
}

void ZuiMainWnd::SetCanvas(ZuiCanvas *canvas) {
  if (m_canvas == canvas)
    return;
  m_canvas = canvas;
  if (!canvas)
    return;
  m_disabled.SetActionDisabled(1, m_form.actionCanvas, false);
  m_disabled.SetWidgetDisabled(1, m_form.menuCanvas, true);
  connect(canvas, &QObject::destroyed, this, [this] {
    m_disabled.SetActionDisabled(1, m_form.actionCanvas, true);
    m_disabled.SetWidgetDisabled(1, m_form.menuCanvas, false);
    m_canvas = nullptr;
  });
  QAction *separator1 = new QAction(canvas);
  separator1->setSeparator(true);
  QAction *separator2 = new QAction(canvas);
  separator2->setSeparator(true);
  canvas->SetContextMenuActions({m_form.actionFitAllGraphicsWindowsInView, separator1, m_form.actionAutoZoomOut,
                                 m_form.actionAutoZoomIn, m_form.actionAutoCenterWindowsToggle, separator2,
                                 m_form.actionToolbarToggle, m_form.actionWindowFrameToggle,
                                 m_form.actionCanvasGridToggle});
}

void ZuiMainWnd::ApplyCanvasOptions() {
  if (!m_canvas)
    return;
  m_canvas->SetGridVisible(m_form.actionCanvasGridToggle->isChecked());
  m_canvas->ShowWindowFrames(m_form.actionWindowFrameToggle->isChecked());
  m_canvas->ShowWindowToolbars(m_form.actionToolbarToggle->isChecked());
  m_canvas->SetAutoCenterWindows(m_form.actionAutoCenterWindowsToggle->isChecked());
  m_canvas->SetAutoZoomOut(m_form.actionAutoZoomOut->isChecked());
  m_canvas->SetAutoZoomIn(m_form.actionAutoZoomIn->isChecked());
}

namespace {
void UpdateProcedureIcons(QMenu *menu) {
  for (QAction *action : menu->actions()) {
    if (action->menu())
      UpdateProcedureIcons(action->menu());
    if (action->data().canConvert<ZenProcedure *>())
      if (ZenProcedure *procedure = action->data().value<ZenProcedure *>())
        action->setIcon(ZuiThemeManager::GetProcedureIcon(*procedure, false, 0));
  }
}
} // namespace

void ZuiMainWnd::UpdateProcDecoIcons() { UpdateProcedureIcons(m_form.menuEditProcBody); }

QList<QWidget *> ZuiMainWnd::GetGraphicsWindows() const {
  QList<QWidget *> result;
  for (const QPointer<QWidget> &window : m_graphicsWindows)
    if (window)
      result.append(window);
  return result;
}

// Window commands -------------------------------------------------------------------------------

void ZuiMainWnd::PropertiesSlot() {
  // A program without main procedure has no properties to show; the
  // exception must not leave the slot.
  try {
    ZuiPropertyWnd::ShowForCurrentProgram();
  } catch (ZbException &exception) {
    ZuiMessageBox::ShowException(this, exception);
  }
}

void ZuiMainWnd::GraphicsWndSlot() {
  QWidget *window = OpenGraphicsWnd(QString(), 0);
  if (ZuiGraphicsWnd *graphics = qobject_cast<ZuiGraphicsWnd *>(window))
    graphics->SetResizeMode(1);
  ActivateWidget(window);
}

void ZuiMainWnd::ProgWndSlot() { ActivateWidget(OpenProgWnd(QString(), 0)); }

void ZuiMainWnd::VarWndSlot() { ActivateWidget(OpenVarWnd(QString(), 0)); }

void ZuiMainWnd::CanvasSlot() { ActivateWidget(OpenCanvas(QString(), 0)); }

void ZuiMainWnd::ShowCanvasGridSlot(bool on) {
  if (m_canvas)
    m_canvas->SetGridVisible(on);
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("CanvasGrid"), on, false);
}

void ZuiMainWnd::ShowCanvasGWToolbarSlot(bool on) {
  if (m_canvas)
    m_canvas->ShowWindowToolbars(on);
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("CanvasGraphicsWindowToolbar"), on, false);
}

void ZuiMainWnd::ShowCanvasGWWindowFrameSlot(bool on) {
  if (m_canvas)
    m_canvas->ShowWindowFrames(on);
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("CanvasWindowFrame"), on, false);
}

void ZuiMainWnd::SetCanvasAutocenterWindows(bool on) {
  if (m_canvas)
    m_canvas->SetAutoCenterWindows(on);
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("CanvasAutoCenterWindows"), on, false);
}

void ZuiMainWnd::FitAllGraphicsWindowsInViewSlot() {
  if (m_canvas)
    m_canvas->FitAllWindowsInView();
}

void ZuiMainWnd::AutoZoomOutSlot(bool on) {
  if (m_canvas)
    m_canvas->SetAutoZoomOut(on);
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("CanvasAutoZoomOut"), on, false);
}

void ZuiMainWnd::AutoZoomInSlot(bool on) {
  if (m_canvas)
    m_canvas->SetAutoZoomIn(on);
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("CanvasAutoZoomIn"), on, false);
}

void ZuiMainWnd::OnActiveWidgetChanged(QWidget *widget) {
  m_lastActiveWidget = widget;
  if (m_canvas)
    m_canvas->SetCanvasFocused(widget == m_canvas);
  UpdateEditActions(widget);
}

void ZuiMainWnd::changeEvent(QEvent *event) {
  // The size grip only makes sense while the window can be resized.
  if (event->type() == QEvent::WindowStateChange && m_statusBar)
    m_statusBar->setSizeGripEnabled(!isMaximized());
  QMainWindow::changeEvent(event);
}

void ZuiMainWnd::resizeEvent(QResizeEvent *event) {
  if (m_usageOverlay)
    m_usageOverlay->resize(width(), height());
  QMainWindow::resizeEvent(event);
}

int ZuiMainWnd::LoadProgramForAutomation(const QString &fileName) {
  return m_handler ? m_handler->OpenProgramWithoutAsking(fileName) : 0;
}

// Closing -----------------------------------------------------------------------------------------

void ZuiMainWnd::CloseSilently() {
  m_closeSilently = true;
  close();
}

namespace {
bool MayClose(QObject *object) {
  auto *handler = dynamic_cast<Zui::ICheckCloseWindowHandler *>(object);
  return !handler || handler->CanCloseWindow();
}
} // namespace

bool ZuiMainWnd::AskBeforeClose() {
  // Nothing modified goes without the user's word: every program the
  // engine holds, then the libraries and external procedures.
  if (m_handler) {
    ZenEngine *engine = ZenEngine::Instance();
    const size_t count = engine ? engine->GetProgramCount() : 0;
    for (unsigned i = 0; i < count; ++i)
      if (m_handler->AskSaveProgram(engine->GetProgramAt(i), QString()))
        return false;
    if (m_handler->AskSaveModifiedProcedures(QString(), QString()))
      return false;
  }
  for (ZuiSubWindow *sub : ZuiWindowManager::AllSubWindows())
    if (!sub->isClosed() && sub->GetWidget() != this && !MayClose(sub->GetWidget()))
      return false;
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (widget != this && widget->isWindow() && !widget->parentWidget() && !widget->objectName().isEmpty() &&
        !MayClose(widget))
      return false;
  return true;
}

void ZuiMainWnd::closeEvent(QCloseEvent *event) {
  if (IsRemoteDebuggingActive()) {
    if (m_handler)
      m_handler->StopDebuggingSlot();
    event->ignore();
    QTimer::singleShot(1000, this, &QWidget::close);
    return;
  }
  // A running program is stopped first; the close comes back once it has.
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
    if (execution->RequestStop(true, this, SLOT(close()))) {
      event->ignore();
      return;
    }
  {
    ZuiSettingsStore store;
    WriteSettingByteArray(store, GeometryKey, saveGeometry(), false);
    WriteSettingValue(store, StateKey, saveState(0), false);
    if (WndGeometryCache *cache = WndGeometryCache::Instance())
      cache->WriteToStore(store);
  }
  if (m_handler)
    TrackProgramTelemetry(m_handler->GetCurrentProgram(), Telemetry::Unload);
  if (!m_closeSilently && !AskBeforeClose()) {
    event->ignore();
    return;
  }
  // Graphics windows that close with the main window are no interaction
  // to record: the program was saved (or not) as it stands.
  const bool recording = m_recordInteractions;
  m_recordInteractions = false;
  if (!ZuiWindowManager::Instance()->SaveWindows()) {
    // A tool window refused (its own question was cancelled): the quit is
    // cancelled too, rather than asking again and again.
    m_recordInteractions = recording;
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
  TrackTelemetryEvent(0, "Zephrel", Telemetry::Stop);
}
