#include "variablewindow/ZuiVarWnd.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "variablewindow/ZuiIconicObjectSelectDlg.h"
#include "variablewindow/ZuiVarWdg.h"

#include "execution/ZuiExecMngr.h"
#include "gui/ZuiGlobal.h"
#include "gui/ZuiMainWndLink.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSetting.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "windows/ZuiToolMngr.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbException.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QStatusBar>

namespace {

ZuiVarWnd *theWindow = nullptr;

const char *const kSplitterKey = "VarWndSplitterSizes";
const char *const kModeKey = "VarWndVarMode";
const char *const kSortKey = "VarWndSortOrder";
const char *const kHighlightKey = "VarWndHighlightModifiedVariablesEnabled";

// The keys and their defaults exist before the window is first opened.
const int VarWndSettingsQueued = ZuiSettingMngr::QueueRegistration([] { ZuiVarWnd::WndSettings registration(nullptr); });

} // namespace

QString VarWndSortOrderName(int order) {
  switch (order) {
  case 0: return QStringLiteral("by_name");
  case 1: return QStringLiteral("by_occurrence");
  default: return QStringLiteral("undef");
  }
}

int VarWndSortOrderFromName(const QString &name) { return name == QLatin1String("by_name") ? 0 : 1; }

void WriteVarWndSortOrder(int order) {
  if (!ZuiSettingMngr::Existing() || !ZuiSettingMngr::Instance()->GetSetting(QLatin1String(kSortKey), false))
    return;
  ZuiSettingsStore store;
  WriteSettingStringNotify(store, QLatin1String(kSortKey), VarWndSortOrderName(order), true);
}

// Settings ------------------------------------------------------------------------------------

ZuiVarWnd::WndSettings::WndSettings(ZuiVarWnd *window)
    : ZuiWndSettings<ZuiVarWnd>(QStringLiteral("VarWnd"), window, false) {
  (void)VarWndSettingsQueued;
  RegisterGeometry(QPoint(0, 343), QSize(616, 343));
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  AddSetting(registry->AddSettingSubscribed(GetGroup(), QLatin1String(kSplitterKey), this, &WndSettings::OnSetting,
                                            QVariant()),
             true, true, false);
  ZuiSettingGroup *tools = registry->AddGroupByName(QStringLiteral("ToolProperties/VarWnd"));
  AddSetting(registry->AddSettingSubscribed(tools, QLatin1String(kModeKey), this, &WndSettings::OnSetting, 0), true,
             true, false);
  AddSetting(registry->AddSettingSubscribed(tools, QLatin1String(kSortKey), this, &WndSettings::OnSetting,
                                            QStringLiteral("by_occurrence")),
             true, true, false);
  // Read by the rows and tiles at every update; the program window's
  // group holds it.
  registry->AddSetting(registry->AddGroupByName(QStringLiteral("ToolProperties/ProgWnd")),
                       QLatin1String(kHighlightKey), true);
  if (!window)
    return;
  for (const char *font : {"MainFont", "ValueEditFont"})
    if (ZuiSetting *setting = registry->GetSetting(QLatin1String(font), false))
      if (!setting->GetPublisher().FindSubscription(this))
        new ZbSubscriptionOC<WndSettings, ZuiSettingChangeContext>(&setting->GetPublisher(), this,
                                                                   &WndSettings::OnFonts);
}

void ZuiVarWnd::WndSettings::OnSetting(ZuiSettingChangeContext *context) {
  ZuiVarWnd *window = m_typedWindow;
  if (!context || !context->GetStore() || !context->GetSetting() || !window)
    return;
  ZuiSettingsStore &store = *context->GetStore();
  const QString key = context->GetSetting()->GetName();
  if (context->GetType() == -96) {
    QVariant value;
    ReadSettingValue(store, key, value);
    if (key == QLatin1String(kSplitterKey))
      window->SetSplitterState(value.toByteArray(), true);
    else if (key == QLatin1String(kModeKey))
      window->varMode = value.toInt();
    else if (key == QLatin1String(kSortKey))
      window->sortOrder = VarWndSortOrderFromName(value.toString());
  } else if (context->GetType() == -94) {
    if (key == QLatin1String(kSplitterKey))
      WriteSettingValue(store, key, window->splitterState, false);
    else if (key == QLatin1String(kModeKey))
      WriteSettingValue(store, key, window->varMode, false);
    else if (key == QLatin1String(kSortKey))
      WriteSettingValue(store, key, VarWndSortOrderName(window->sortOrder), false);
  }
}

void ZuiVarWnd::WndSettings::OnFonts(ZuiSettingChangeContext *context) {
  if (context && context->GetType() == -96 && m_typedWindow)
    m_typedWindow->ApplyFonts();
}

// Life cycle ----------------------------------------------------------------------------------

QWidget *ZuiVarWnd::CreateVarWnd() {
  if (!theWindow) {
    ZenEngine *engine = ZenEngine::Instance();
    ZenProgram *program = engine->GetProgramAt(0);
    theWindow = new ZuiVarWnd(program ? program : engine->CreateProgram());
  }
  if (OpenedNotice())
    OpenedNotice()(theWindow);
  return theWindow;
}

void ZuiVarWnd::RegisterWindowKind() {
  ZuiWindowManager::RegisterWindowKind(Zui::WindowManager::VarWnd,
                                       [](const QString &, const QVariant &) -> QObject * { return CreateVarWnd(); });
  // "Add Watch" in a listing puts the variable into the user view.
  ZuiProcListingEditorWdg::AddWatchHandler() = [](const std::string &name, ZenProcedure *procedure) {
    if (ZuiVarWnd *window = Instance())
      if (ZuiVarWdg *page = window->ActiveVarWdg())
        page->AddWatch(name, procedure);
  };
}

ZuiVarWnd *ZuiVarWnd::Instance() { return theWindow; }

std::function<void(ZuiVarWnd *)> &ZuiVarWnd::OpenedNotice() {
  static std::function<void(ZuiVarWnd *)> notice;
  return notice;
}

void ZuiVarWnd::DeleteInstance() { delete theWindow; }

void ZuiVarWnd::FollowActiveProc(ZenProcedure *procedure, ZenProcCall *call) {
  if (theWindow && (procedure || call))
    theWindow->ShowVarWdgForCall(procedure, call);
}

ZuiVarWnd::ZuiVarWnd(ZenProgram *program) : program(program) {
  theWindow = this;
  settings = std::make_unique<WndSettings>(this);
  // Value texts follow the precision of reals and the quoting of strings.
  ZuiGlobalSettingsImpl::GetHooks().refreshVariableValues = [] {
    if (theWindow)
      theWindow->RefreshActiveVarWdg(false);
  };
  selectDlg = new ZuiIconicObjectSelectDlg();
  setProperty("do_not_close_wnd_on_esc", true);
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ZuiVarWnd"));
  resize(400, 481);
  hboxLayout = new QHBoxLayout(this);
  hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
  hboxLayout->setSpacing(6);
  hboxLayout->setContentsMargins(0, 0, 0, 0);
  varStack = new QStackedWidget(this);
  varStack->setObjectName(QStringLiteral("VarStack"));
  hboxLayout->addWidget(varStack);
  setWindowTitle(tr("Variable Window"));
  if (ZuiToolMngr *tools = ZuiToolMngr::Instance())
    tools->RegisterTool(this, QStringLiteral("variable_window"), true, true);
  if (ZenExternProcMngr *externals = ZenExternProcMngr::Instance())
    new ZbSubscriptionOC<ZuiVarWnd, ZbObjChangeContext<ZenProcedure>>(&externals->GetPublisher(), this,
                                                                      &ZuiVarWnd::OnProcedureChange);
  if (program)
    new ZbSubscriptionOC<ZuiVarWnd, ZbChangeContext>(&program->GetPublisher(), this, &ZuiVarWnd::OnProgramChange);
  settings->RestoreSettings(nullptr);
  FollowExecution();
  ClearStack();
  ShowMainProcedure();
}

ZuiVarWnd::~ZuiVarWnd() {
  UnsubscribeAll();
  settings.reset();
  if (ZuiToolMngr *tools = ZuiToolMngr::Instance())
    tools->UnregisterTool(this, true);
  if (theWindow == this)
    theWindow = nullptr;
  ClearStack();
  delete selectDlg;
}

void ZuiVarWnd::closeEvent(QCloseEvent *event) {
  emit Closed();
  QWidget::closeEvent(event);
}

// The widget stack ------------------------------------------------------------------------------

int ZuiVarWnd::VarWdgCount() const { return varStack->count(); }

ZuiVarWdg *ZuiVarWnd::FindVarWdg(ZenProcedure *procedure, int *index) const {
  for (int i = 0; i < varStack->count(); ++i) {
    auto *widget = qobject_cast<ZuiVarWdg *>(varStack->widget(i));
    if (widget && widget->GetProcedure() == procedure) {
      if (index)
        *index = i;
      return widget;
    }
  }
  return nullptr;
}

ZuiVarWdg *ZuiVarWnd::PushVarWdg(ZenProcedure *procedure, int *index) {
  if (ZuiVarWdg *found = FindVarWdg(procedure, index))
    return found;
  if (!procedure)
    return nullptr;
  ZenProcCall *call = nullptr;
  if (program && program->GetExecInstCount() > 0)
    if (std::shared_ptr<ZenExecInstMain> main = program->GetExecInst(0))
      call = main->FindCall(procedure);
  auto *widget = new ZuiVarWdg(procedure, call, this, selectDlg, varStack);
  varStack->addWidget(widget);
  if (index)
    *index = varStack->count() - 1;
  return widget;
}

void ZuiVarWnd::ShowVarWdgForCall(ZenProcedure *procedure, ZenProcCall *call) {
  if (!procedure && call)
    procedure = call->GetProcedure();
  if (!procedure)
    return;
  FollowExecution();
  ZuiVarWdg *previous = ActiveVarWdg();
  ZuiVarWdg *widget = PushVarWdg(procedure);
  if (!widget)
    throw ZbException(__FILE__, __LINE__, 20019, "no suitable var widget");
  if (previous && previous != widget) {
    previous->SetShownInWindow(false);
    previous->Detach();
  }
  varStack->setCurrentWidget(widget);
  widget->SetShownInWindow(true);
  widget->Attach(call);
  UpdateCaption(procedure);
}

void ZuiVarWnd::ShowMainProcedure() {
  if (!program)
    return;
  ZenProcedure *main = program->GetMainProcedure();
  ZenProcCall *call = nullptr;
  if (program->GetExecInstCount() > 0)
    if (std::shared_ptr<ZenExecInstMain> inst = program->GetExecInst(0))
      call = inst->FindCall(main);
  ShowVarWdgForCall(main, call);
}

ZuiVarWdg *ZuiVarWnd::ActiveVarWdg() const { return qobject_cast<ZuiVarWdg *>(varStack->currentWidget()); }

ZenProcCall *ZuiVarWnd::ActiveProcCall() const {
  ZuiVarWdg *widget = ActiveVarWdg();
  return widget ? widget->GetProcCall() : nullptr;
}

void ZuiVarWnd::RemoveProcedure(ZenProcedure *procedure) {
  if (!procedure)
    throw ZbException(__FILE__, __LINE__, 20019, "no proc in ZuiVarWnd::RemoveProcedure");
  if (ZuiVarWdg *widget = FindVarWdg(procedure)) {
    varStack->removeWidget(widget);
    delete widget;
  }
}

void ZuiVarWnd::RemoveAllProcedures() { ClearStack(); }

void ZuiVarWnd::ClearStack() {
  while (varStack->count() > 0) {
    QWidget *widget = varStack->widget(0);
    varStack->removeWidget(widget);
    delete widget;
  }
}

void ZuiVarWnd::UpdateCaption(ZenProcedure *procedure) {
  QString title = tr("Variable Window");
  ZuiVarWdg *active = ActiveVarWdg();
  if (!procedure && active)
    procedure = active->GetProcedure();
  if (procedure) {
    QString name = QString::fromStdString(procedure->GetName());
    if (procedure->GetChangeCounter() != 0)
      name += QLatin1Char('*');
    title += QStringLiteral(" - %1 ()").arg(name);
    ZenProcCall *call = active ? active->GetProcCall() : nullptr;
    if (std::shared_ptr<ZenExecInst> inst = call ? call->GetExecInst() : nullptr) {
      const bool sub = !dynamic_cast<ZenExecInstMain *>(inst.get());
      title += QStringLiteral(" - %1: %2").arg(sub ? tr("Subthread") : tr("Main Thread")).arg(inst->GetThreadId());
    }
  }
  setWindowTitle(title);
}

// Refreshes -------------------------------------------------------------------------------------------

void ZuiVarWnd::FollowExecution() {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution || execution == followedExecution)
    return;
  followedExecution = execution;
  connect(execution, &ZuiExecMngr::HasStopped, this, &ZuiVarWnd::OnStopped);
  connect(execution, &ZuiExecMngr::MainInstanceReset, this, [this] {
    ClearFoundMarks();
    RefreshAllVarWdgs();
  });
  connect(execution, &ZuiExecMngr::SubThreadRemoved, this, &ZuiVarWnd::RefreshHandleValues);
  connect(execution, &ZuiExecMngr::VariablesToRefresh, this, [this] { RefreshActiveVarWdg(true); });
  connect(execution, &ZuiExecMngr::IsAboutToStart, this, [this] {
    for (int i = 0; i < varStack->count(); ++i)
      if (auto *widget = qobject_cast<ZuiVarWdg *>(varStack->widget(i)))
        widget->ForgetChanges();
  });
}

void ZuiVarWnd::OnStopped() {
  selectDlg->OnExecutionStopped();
  // The stopped call, as the active-procedure manager chooses it.
  ZenExecInst *root = followedExecution ? followedExecution->GetCurrentRootInst() : nullptr;
  ZenProcCall *call = root ? root->GetActiveCall() : nullptr;
  if (!call && root)
    call = root->GetInnermostCall();
  if (call)
    ShowVarWdgForCall(nullptr, call);
  ApplyAutoView();
  RefreshActiveVarWdg(true);
}

void ZuiVarWnd::RefreshActiveVarWdg(bool iconicOnlyIfPending) {
  if (ZuiVarWdg *widget = ActiveVarWdg())
    widget->RefreshValues(iconicOnlyIfPending, false);
}

void ZuiVarWnd::ClearFoundMarks() {
  for (int i = 0; i < varStack->count(); ++i)
    if (auto *widget = qobject_cast<ZuiVarWdg *>(varStack->widget(i)))
      widget->ClearFoundMarks();
}

void ZuiVarWnd::RefreshAllVarWdgs() {
  for (int i = 0; i < varStack->count(); ++i)
    if (auto *widget = qobject_cast<ZuiVarWdg *>(varStack->widget(i)))
      widget->RefreshValues(false, true);
}

void ZuiVarWnd::RefreshHandleValues(bool running) {
  if (ZuiVarWdg *widget = ActiveVarWdg())
    widget->RefreshHandleValues(running);
}

void ZuiVarWnd::ApplyAutoView() {
  if (ZuiVarWdg *widget = ActiveVarWdg())
    widget->ApplyAutoView();
}

void ZuiVarWnd::SetSplitterState(const QByteArray &state, bool apply) {
  splitterState = state;
  if (apply)
    if (ZuiVarWdg *widget = ActiveVarWdg())
      widget->RestoreSplitterState(state);
}

void ZuiVarWnd::ApplyFonts() {
  if (!ZuiSettingMngr::Existing())
    return;
  ZuiSettingsStore store;
  const QFont mainFont = ReadSettingFont(store, QStringLiteral("MainFont"));
  const QFont valueFont = ReadSettingFont(store, QStringLiteral("ValueEditFont"));
  for (int i = 0; i < varStack->count(); ++i)
    if (auto *widget = qobject_cast<ZuiVarWdg *>(varStack->widget(i)))
      widget->SetFonts(mainFont, valueFont);
}

void ZuiVarWnd::RedrawIcons() {
  for (int i = 0; i < varStack->count(); ++i)
    if (auto *widget = qobject_cast<ZuiVarWdg *>(varStack->widget(i)))
      widget->RedrawIcons();
}

void ZuiVarWnd::ShowStatusMessage(const QString &text) {
  QWidget *main = ZuiMainWndLink::MainWindow();
  if (QStatusBar *bar = main ? main->findChild<QStatusBar *>() : nullptr)
    bar->showMessage(text);
}

void ZuiVarWnd::DockBeside(QWidget *widget) {
  if (ZuiWindowManager *manager = ZuiWindowManager::Instance())
    if (ZuiWindowManager::GetSubWindow(this) && ZuiWindowManager::GetSubWindow(widget))
      manager->DockRightOf(widget, this);
}

// Notifications -----------------------------------------------------------------------------------------

void ZuiVarWnd::OnProcedureChange(ZbObjChangeContext<ZenProcedure> *context) {
  if (!context)
    return;
  ZenProcedure *procedure = context->GetObject();
  const int kind = context->GetType();
  // Widgets are torn down on the GUI thread; the notice may come from the
  // execution thread's end-of-run flush.
  if (kind == ZenProcedure::LinesDetached && procedure) {
    if (IsGuiThread())
      RemoveProcedure(procedure);
    else
      QMetaObject::invokeMethod(this, [this, procedure] { RemoveProcedure(procedure); }, Qt::QueuedConnection);
  }
  else if (kind == ZenProcedure::NameChanged || kind == ZenProcedure::InterfaceSwapped)
    QMetaObject::invokeMethod(this, [this] { UpdateCaption(nullptr); }, Qt::QueuedConnection);
}

void ZuiVarWnd::OnProgramChange(ZbChangeContext *context) {
  const int kind = context ? context->GetType() : 1142;
  auto handle = [this, kind] {
    setUpdatesEnabled(false);
    varStack->hide();
    switch (kind) {
    case ZenProgram::ClearStarted: RemoveAllProcedures(); return;
    case ZenProgram::ClearFinished: ShowMainProcedure(); break;
    case ZenProgram::LoadFinished:
      // The loaded procedures are new objects: widgets start afresh.
      ClearStack();
      ShowMainProcedure();
      if (ZuiVarWdg *widget = ActiveVarWdg())
        widget->SetLocked(program->GetMainProcedure()->IsLocked());
      break;
    default: break;
    }
    varStack->show();
    setUpdatesEnabled(true);
  };
  if (IsGuiThread())
    handle();
  else
    QMetaObject::invokeMethod(this, handle, Qt::QueuedConnection);
}
