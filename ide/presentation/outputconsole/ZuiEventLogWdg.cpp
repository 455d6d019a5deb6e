#include "outputconsole/ZuiEventLogWdg.h"

#include "execwindow/ZuiRuntimeIcons.h"
#include "gui/ZuiConvert.h"
#include "gui/ZuiFileDialogs.h"
#include "gui/ZuiGlobal.h"
#include "infra/settings/ZuiSetting.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "outputconsole/ZuiCategoryFilterEventLogModelProxy.h"
#include "outputconsole/ZuiEventLogModel.h"
#include "outputconsole/ZuiEventLogSettingsDlg.h"
#include "outputconsole/ZuiThrottledQtGuiEventConsumer.h"
#include "utilities/events/ZenEventLogger.h"
#include "widgets/ZuiLibraryRootFile.h"
#include "widgets/ZuiMenuAtCursor.h"
#include "widgets/ZuiMessageBox.h"
#include "widgets/ZuiPathChecks.h"
#include "widgets/ZuiTableHelpers.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTextStream>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QPointer<ZuiEventLogWdg> openConsole;

struct CategoryRow {
  int category;
  const char *key;
  const char *action;
  const char *text;
  const char *toolTip;
};

const CategoryRow categoryRows[] = {
    {ZenEventLogEntry::ExecInfo, "DispExecInfo", "actionExecInfo", "Program Execution Info", nullptr},
    {ZenEventLogEntry::JitInfo, "DispJitInfo", "actionJitInfo", "Just-in-Time Compiler Info", nullptr},
    {ZenEventLogEntry::FileInfo, "DispFileInfo", "actionFileInfo", "File Operation Info Events", nullptr},
    {ZenEventLogEntry::ExecWarning, "DispExecWarning", "actionExecWarning", "Program Execution Warning Events", nullptr},
    {ZenEventLogEntry::JitWarning, "DispJitWarning", "actionJitWarning", "Just-in-Time Compiler Warning Events", nullptr},
    {ZenEventLogEntry::FileWarning, "DispFileWarning", "actionFileWarning", "File Operation Warning Events", nullptr},
    {ZenEventLogEntry::LibLowLevelError, "DispZarLibWarning", "actionZarLibWarning", "ZARVIK Low Level Error Events", nullptr},
    {ZenEventLogEntry::ProcLineWarning, "DispProcLineWarning", "actionProcLineWarning", "Invalid Program Line Events",
     "Invalid Program Line Events"},
    {ZenEventLogEntry::ExecError, "DispExecError", "actionExecError", "Program Execution Error Events", nullptr},
    {ZenEventLogEntry::LibError, "DispZarLibError", "actionZarLibError", "ZARVIK Error Events", nullptr},
    {ZenEventLogEntry::InternalError, "DispInteranlErrorEvent", "actionInternalError", "Internal Error", "Internal Error Events"},
    {ZenEventLogEntry::Exception, "DispExceptionEvent", "actionException", "Exception", "Exception Events"},
};

QAction *MakeAction(QWidget *owner, const char *name, const QString &text, const char *icon) {
  auto *action = new QAction(ZuiRuntimeIcons::Get(icon), text, owner);
  action->setObjectName(QLatin1String(name));
  return action;
}

const CategoryRow *RowOfKey(const QString &key) {
  for (const CategoryRow &row : categoryRows)
    if (key == QLatin1String(row.key))
      return &row;
  return nullptr;
}

// The keys and their defaults exist before a console is first opened.
const int EventLogSettingsQueued =
    ZuiSettingMngr::QueueRegistration([] { ZuiEventLogWdg::WndSettings registration(nullptr); });

} // namespace

ZuiEventLogWdg::WndSettings::WndSettings(ZuiEventLogWdg *window)
    : ZuiWndSettings<ZuiEventLogWdg>(QStringLiteral("EventLogWdg"), window, true) {
  RegisterGeometry(QPoint(80, 80), QSize(640, 400));
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  ZuiSettingGroup *group = registry->AddGroupByName(QStringLiteral("ToolProperties/EventLogWdg"));
  for (const CategoryRow &row : categoryRows)
    AddSetting(registry->AddSettingSubscribed(group, QLatin1String(row.key), this, &WndSettings::OnCategorySetting,
                                              true),
               true, true, false);
}

void ZuiEventLogWdg::WndSettings::OnCategorySetting(ZuiSettingChangeContext *context) {
  if (!context || !context->GetStore() || !context->GetSetting() || !m_typedWindow)
    return;
  const QString key = context->GetSetting()->GetName();
  const CategoryRow *row = RowOfKey(key);
  if (!row)
    return;
  if (context->GetType() == -96)
    m_typedWindow->SetToDisplay(row->category, ReadSettingBool(*context->GetStore(), key));
  else if (context->GetType() == -94)
    WriteSettingValue(*context->GetStore(), key, m_typedWindow->GetToDisplay(row->category), false);
}

ZuiEventLogWdg::ZuiEventLogWdg(QWidget *parent) : QWidget(parent) {
  (void)EventLogSettingsQueued;
  setObjectName(QStringLiteral("ZuiEventLogWdg"));
  settings = std::make_unique<WndSettings>(this);
  resize(800, 400);
  setWindowTitle(tr("Output Console"));
  actionPreferences = MakeAction(this, "actionPreferences", tr("Preferences"), "preferences_korvane");
  actionExport = MakeAction(this, "actionExport", tr("Export"), "save_korvane");
  actionClear = MakeAction(this, "actionClear", tr("Clear"), "clean_up_korvane");
  actionCopy = MakeAction(this, "actionCopy", tr("Copy"), "copy_korvane");
  actionCopy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));

  auto *layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("vboxLayout"));
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *toolbar = new QToolBar(tr("File"), this);
  toolbar->setObjectName(QStringLiteral("toolbar"));
  toolbar->setIconSize(QSize(20, 20));
  toolbar->addAction(actionClear);
  toolbar->addSeparator();
  toolbar->addAction(actionExport);
  toolbar->addAction(actionCopy);
  toolbar->addSeparator();
  toolbar->addAction(actionPreferences);
  layout->addWidget(toolbar);
  table = new QTableView(this);
  table->setObjectName(QStringLiteral("TableView"));
  table->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
  layout->addWidget(table, 1);

  model = new ZuiEventLogModel(this, table);
  proxy = new ZuiCategoryFilterEventLogModelProxy(model);
  table->setModel(proxy);
  table->setTextElideMode(Qt::ElideNone);
  table->verticalHeader()->hide();
  table->horizontalHeader()->resizeSection(1, 23);
  table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
  table->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
  table->horizontalHeader()->setMinimumSectionSize(0);
  new ZuiTableExtHandler(table->horizontalHeader());
  resizeHelper = new ZuiTableResizeHelper(table, 100, 1000);
  for (int column : {0, 2, 3})
    resizeHelper->AddColumn(column);

  connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, &ZuiEventLogWdg::ResizeRowsSlot);
  connect(actionClear, &QAction::triggered, this, &ZuiEventLogWdg::ClearTriggeredSlot);
  connect(actionCopy, &QAction::triggered, this, &ZuiEventLogWdg::CopyTriggeredSlot);
  connect(actionExport, &QAction::triggered, this, &ZuiEventLogWdg::ExportTriggeredSlot);
  connect(actionPreferences, &QAction::triggered, this, &ZuiEventLogWdg::PreferencesTriggeredSlot);
  BuildCategoryActions();
  settings->RestoreSettings(nullptr);
  for (const auto &[category, action] : categoryActions)
    action->setChecked(GetToDisplay(category));

  // Connected before registering: the logger delivers its history at once.
  consumer = MakeThrottledEventConsumer(33);
  connect(consumer.get(), &ZuiThrottledQtGuiEventConsumer::EventUpdate, this, &ZuiEventLogWdg::EventUpdateSlot);
  ZenEventLogger::Instance()->AddConsumer(consumer);

  table->installEventFilter(this);
  table->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(table, &QWidget::customContextMenuRequested, this, &ZuiEventLogWdg::ContextMenuSlot);
  SetToolButtonObjectNames(toolbar, QStringLiteral("ZuiEventLog"));
}

ZuiEventLogWdg::~ZuiEventLogWdg() {
  if (ZenEventLogger *logger = ZenEventLogger::Instance())
    logger->RemoveConsumer(consumer);
  // The preferences belong to this console.
  if (preferencesDlg)
    preferencesDlg->close();
  // Closing saves the category flags (a closed tool window counts as
  // accepted); close while the flag handlers still exist.
  settings->CloseWindow();
  settings.reset();
}

ZuiEventLogWdg *ZuiEventLogWdg::CreateEventLogWdg() {
  if (!openConsole)
    openConsole = new ZuiEventLogWdg;
  return openConsole;
}

ZuiEventLogWdg *ZuiEventLogWdg::Instance() { return openConsole; }

void ZuiEventLogWdg::RegisterWindowKind() {
  ZuiEventLogSettingsDlg::RegisterWindowKind();
  ZuiWindowManager::RegisterWindowKind(Zui::WindowManager::EventLogWdg,
                                       [](const QString &, const QVariant &) -> QObject * { return CreateEventLogWdg(); });
}

void ZuiEventLogWdg::BuildCategoryActions() {
  for (const CategoryRow &row : categoryRows) {
    auto *action = new QAction(tr(row.text), this);
    action->setObjectName(QLatin1String(row.action));
    if (row.toolTip)
      action->setToolTip(tr(row.toolTip));
    action->setCheckable(true);
    categoryActions[row.category] = action;
    actionCategories[action] = row.category;
    // Every category is shown until the user switches it off.
    proxy->SetToDisplay(row.category, true);
    action->setChecked(true);
    connect(action, &QAction::triggered, this, &ZuiEventLogWdg::IssueInfoSlot);
  }
}

QAction *ZuiEventLogWdg::CategoryAction(int category) const {
  auto found = categoryActions.find(category);
  return found == categoryActions.end() ? nullptr : found->second;
}

void ZuiEventLogWdg::SetCategoryDisplayed(int category, bool on) {
  proxy->SetToDisplay(category, on);
  if (preferencesDlg)
    preferencesDlg->SetCategoryChecked(category, on);
  if (QAction *action = CategoryAction(category))
    action->setChecked(on);
}

void ZuiEventLogWdg::ClearTriggeredSlot() { model->Clear(); }

void ZuiEventLogWdg::CopyTriggeredSlot() {
  if (table->selectionModel() && table->selectionModel()->hasSelection()) {
    CopyItemViewSelectionToClipboard(table);
    return;
  }
  table->selectAll();
  CopyItemViewSelectionToClipboard(table);
  table->clearSelection();
}

QFile::FileError ZuiEventLogWdg::SaveEventList(const QList<ZenEventLogEntry> &events, const QString &filename) {
  QFile file(filename);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    return file.error();
  QString text = tr("Zephrel Output Console") + QLatin1String("\n\n");
  for (const ZenEventLogEntry &entry : events) {
    QString description = QString::fromUtf8(entry.description.c_str());
    description.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text += QStringLiteral("%1\t%2\t%3\t%4\n")
                .arg(entry.number)
                .arg(QString::fromUtf8(entry.title.c_str()), EventTimeText(entry), description);
  }
  // Written as UTF-8 whatever the locale, so titles survive a C locale.
  QTextStream stream(&file);
  stream.setCodec("UTF-8");
  stream << text;
  stream.flush();
  file.close();
  return file.error();
}

void ZuiEventLogWdg::ExportTriggeredSlot() {
  const QString allFiles = tr("All Files") + QLatin1String(" (*)");
  const QString filters = tr("Text") + QLatin1String(" (*.txt)\nCSV (*.csv)\n") + allFiles;
  QString selected;
  QString startName = LibraryRootFilePath("Zephrel_Console_Output");
  QString name;
  for (;;) {
    name = GetSaveFileName(this, tr("Choose a file "), startName, filters, &selected,
                           QFileDialog::DontResolveSymlinks);
    if (name.isNull())
      return;
    if (selected == allFiles)
      break;
    if (name.split(QLatin1Char('.'), Qt::SkipEmptyParts).size() > 1)
      break;
    name += selected.contains(QLatin1String("*.txt")) ? QLatin1String(".txt") : QLatin1String(".csv");
    startName = name;
    int answer = ConfirmSaveFilePath(name, this);
    if (answer == -1)
      return;
    if (answer == 0)
      break;
  }
  std::list<ZenEventLogEntry> shown = proxy->GetDisplayedEvents();
  QFile::FileError error = SaveEventList(QList<ZenEventLogEntry>(shown.begin(), shown.end()), name);
  if (error != QFile::NoError)
    ZuiMessageBox::Error(this, tr("Error %1 while saving file").arg(int(error)), tr("Save Error"));
}

void ZuiEventLogWdg::EventUpdateSlot(std::list<ZenEventLogEntry> eventList) {
  model->AppendEvents(eventList);
  if (isVisible())
    resizeHelper->RequestResize(-1, -1);
}

void ZuiEventLogWdg::IssueInfoSlot(bool state) {
  auto *action = qobject_cast<QAction *>(sender());
  auto found = actionCategories.find(action);
  if (found != actionCategories.end())
    SetCategoryDisplayed(found->second, state);
}

void ZuiEventLogWdg::ContextMenuSlot(const QPoint &) {
  QMenu menu(this);
  menu.addAction(actionExport);
  menu.addAction(actionCopy);
  menu.addSeparator();
  menu.addAction(actionClear);
  menu.addSeparator();
  menu.addAction(actionPreferences);
  ExecMenuAtCursor(menu);
}

bool ZuiEventLogWdg::GetToDisplay(int category) const { return proxy->GetToDisplay(category); }

void ZuiEventLogWdg::SetToDisplay(int category, bool value) { proxy->SetToDisplay(category, value); }

void ZuiEventLogWdg::ResizeEventList(size_t count) { model->SetMaxEntries(count); }

size_t ZuiEventLogWdg::GetMaxEventListSize() const { return model->GetMaxEntries(); }

void ZuiEventLogWdg::PreferencesCategoryCheckBoxClicked(int category, bool on) {
  if (CategoryAction(category))
    SetCategoryDisplayed(category, on);
}

ZuiEventLogSettingsDlg *ZuiEventLogWdg::PreferencesDlg() const { return preferencesDlg; }

void ZuiEventLogWdg::PreferencesTriggeredSlot() {
  if (!preferencesDlg)
    CreatePreferencesDlg(QString());
  if (preferencesDlg)
    preferencesDlg->show();
}

void ZuiEventLogWdg::CreatePreferencesDlg(const QString &name) {
  if (preferencesDlg)
    return;
  const QVariant argument(static_cast<int>(GetMaxEventListSize()));
  ZuiWindowManager *manager = ZuiWindowManager::Instance();
  // Without a main window (tests, tools) the dialog stands alone.
  QObject *window = ZuiWindowManager::Host()
                        ? static_cast<QObject *>(manager->OpenWindow(Zui::WindowManager::EventLogSettingsDlg, argument, 0, name))
                        : manager->CreateWindow(Zui::WindowManager::EventLogSettingsDlg, name, argument);
  preferencesDlg = qobject_cast<ZuiEventLogSettingsDlg *>(window);
  if (!preferencesDlg)
    return;
  connect(preferencesDlg, &ZuiEventLogSettingsDlg::CategoryClicked, this,
          &ZuiEventLogWdg::PreferencesCategoryCheckBoxClicked);
  connect(preferencesDlg, &ZuiEventLogSettingsDlg::NumEventEntriesChanged, this, &ZuiEventLogWdg::ResizeEventList);
  for (const auto &[category, action] : categoryActions)
    preferencesDlg->SetCategoryChecked(category, GetToDisplay(category));
}

bool ZuiEventLogWdg::eventFilter(QObject *watched, QEvent *event) {
  // Copy once, later, instead of letting the action's shortcut fire too.
  if (watched == table && event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(CopyEvent)));
    event->accept();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ZuiEventLogWdg::ResizeRowsSlot() {
  ZuiRowResizeChunks::PostStart(this);
}

void ZuiEventLogWdg::customEvent(QEvent *event) {
  if (event->type() == QEvent::Type(CopyEvent))
    CopyTriggeredSlot();
  else
    rowChunks.HandleEvent(this, table, int(event->type()));
}
