#include "runtimestatistics/ZuiRuntimeStatisticsWdg.h"

#include "runtimestatistics/ZuiRunEndWatcher.h"

#include "activeproc/ZuiActProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenProcCall.h"
#include "execwindow/ZuiRuntimeIcons.h"
#include "gui/ZuiConvert.h"
#include "gui/ZuiFileDialogs.h"
#include "gui/ZuiGlobal.h"
#include "infra/settings/ZuiSetting.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "widgets/ZuiLibraryRootFile.h"
#include "widgets/ZuiMenuAtCursor.h"
#include "widgets/ZuiMessageBox.h"
#include "widgets/ZuiPathChecks.h"
#include "widgets/ZuiTableHelpers.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTableView>
#include <QTextStream>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

Q_DECLARE_METATYPE(ZenProcLine *)

namespace {
QPointer<ZuiRuntimeStatisticsWdg> openWindow;

using Wdg = ZuiRuntimeStatisticsWdg;

// One stored option: its key and default, how the window applies it and
// what it writes back.
struct OptionKey {
  const char *key;
  QVariant defaultValue;
  void (Wdg::*apply)(const QVariant &value);
  QVariant (*current)(const Wdg &window);
};

QVariant CheckedOf(const Wdg &window, const char *action) { return window.Action(action)->isChecked(); }

const OptionKey optionKeys[] = {
    {"RuntimeStatisticsDispTimePerOp", true, &Wdg::ApplyDisplayPerOperator,
     [](const Wdg &w) { return CheckedOf(w, "actionDispTimePerOp"); }},
    {"RuntimeStatisticsDispExecTimes", true, &Wdg::ApplyDisplayExecTimes,
     [](const Wdg &w) { return CheckedOf(w, "actionProfExec"); }},
    {"RuntimeStatisticsUnit", 0, &Wdg::ApplyUnit, [](const Wdg &w) { return QVariant(w.GetUnit()); }},
    {"RuntimeStatisticsShowProcedures", true, &Wdg::ApplyShowProcedures,
     [](const Wdg &w) { return CheckedOf(w, "actionShowProcedures"); }},
    {"RuntimeStatisticsShowOperators", true, &Wdg::ApplyShowOperators,
     [](const Wdg &w) { return CheckedOf(w, "actionShowOperators"); }},
    {"RuntimeStatisticsShowUncalled", true, &Wdg::ApplyShowUncalled,
     [](const Wdg &w) { return CheckedOf(w, "actionShowUncalled"); }},
    {"RuntimeStatisticsShowAllProcedures", false, &Wdg::ApplyShowAllProcedures,
     [](const Wdg &w) { return CheckedOf(w, "actionShowAllProcedures"); }},
    {"RuntimeStatisticsShowDeactivatedCL", false, &Wdg::ApplyShowDeactivatedCodeLines,
     [](const Wdg &w) { return CheckedOf(w, "actionShowDeactivatedCodeLines"); }},
};

// The keys and their defaults exist before the window is first opened.
const int StatisticsSettingsQueued =
    ZuiSettingMngr::QueueRegistration([] { ZuiRuntimeStatisticsWdg::WndSettings registration(nullptr); });
} // namespace

ZuiRuntimeStatisticsWdg::WndSettings::WndSettings(ZuiRuntimeStatisticsWdg *window)
    : ZuiWndSettings<ZuiRuntimeStatisticsWdg>(QStringLiteral("ZuiRuntimeStatisticsWdg"), window, true) {
  RegisterGeometry(QPoint(80, 80), QSize(640, 400));
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  ZuiSettingGroup *group = registry->AddGroupByName(QStringLiteral("ToolProperties/ZuiRuntimeStatisticsWdg"));
  for (const OptionKey &option : optionKeys)
    AddSetting(registry->AddSettingSubscribed(group, QLatin1String(option.key), this, &WndSettings::OnOptionSetting,
                                              option.defaultValue),
               true, true, false);
}

void ZuiRuntimeStatisticsWdg::WndSettings::OnOptionSetting(ZuiSettingChangeContext *context) {
  if (!context || !context->GetStore() || !context->GetSetting() || !m_typedWindow)
    return;
  const QString key = context->GetSetting()->GetName();
  for (const OptionKey &option : optionKeys) {
    if (key != QLatin1String(option.key))
      continue;
    if (context->GetType() == -96) {
      QVariant value;
      ReadSettingValue(*context->GetStore(), key, value);
      (m_typedWindow->*option.apply)(value.isValid() ? value : option.defaultValue);
    } else if (context->GetType() == -94) {
      WriteSettingValue(*context->GetStore(), key, option.current(*m_typedWindow), false);
    }
  }
}

ZuiRuntimeStatisticsWdg::ZuiRuntimeStatisticsWdg() {
  setObjectName(QStringLiteral("ZuiRuntimeStatisticsWdg"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Runtime Statistics"));
  resize(800, 400);
  auto *layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("vboxLayout"));
  layout->setContentsMargins(4, 4, 4, 4);
  auto *toolbar = new QToolBar(tr("File"), this);
  toolbar->setObjectName(QStringLiteral("toolbar"));
  layout->addWidget(toolbar);
  table = new QTableView(this);
  table->setObjectName(QStringLiteral("TableView"));
  layout->addWidget(table, 1);

  auto group = [&](std::initializer_list<QAction *> list) {
    if (!toolbar->actions().isEmpty())
      toolbar->addSeparator();
    for (QAction *action : list)
      toolbar->addAction(action);
  };
  group({AddAction("actionExport", tr("Export"), QString(), "save_korvane", false),
         AddAction("actionCopy", tr("Copy"), QString(), "copy_korvane", false),
         AddAction("actionProfDeActivateCodeLine", tr("Activate/Deactivate display"),
                   tr("Activate/Deactivate display of profiler time"), "check_uncheck_korvane", false)});
  group({AddAction("actionDispTimePerOp", tr("Operators"), tr("Show Times per Operator/Procedure"), nullptr, true),
         AddAction("actionDispTimePerProcLine", tr("Program Lines"), tr("Show Times per Program Line"), nullptr, true)});
  group({AddAction("actionProfExec", tr("Execution Time"), tr("Execution Time"), "prof_time_exec_korvane", true),
         AddAction("actionProfOp", tr("Operator Time"), tr("Operator Time"), "prof_time_op_korvane", true)});
  group({AddAction("actionMilliseconds", tr("[ms]"), tr("Unit of measurement: Milliseconds"), nullptr, true),
         AddAction("actionSeconds", tr("[s]"), tr("Unit of measurement: Seconds"), nullptr, true),
         AddAction("actionHours", tr("[h]"), tr("Unit of measurement: Hours"), nullptr, true),
         AddAction("actionPercent", tr("%"), tr("Unit of measurement: Percent"), nullptr, true)});
  group({AddAction("actionShowProcedures", tr("Display Procedures"), QString(), "hide_procs_korvane", true),
         AddAction("actionShowOperators", tr("Display Operators"), QString(), "hide_ops_korvane", true),
         AddAction("actionShowUncalled", tr("Display Uncalled Operators/Procedures"),
                   tr("Show program lines, which are not executed during this program run."), "hide_uncalled_korvane",
                   true),
         AddAction("actionShowAllProcedures", tr("Show all program lines"), tr("Show program lines of all procedures"),
                   "call_stack_korvane", true),
         AddAction("actionShowDeactivatedCodeLines", tr("Show deactivated program lines"),
                   tr("Display deactivated program lines "), "prof_disp_deactivated_lines_korvane", true)});
  Action("actionCopy")->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
  // Only in the context menu, which gives them the row's text and data.
  AddAction("actionFind", tr("Find"), QString(), "find_korvane", false);
  AddAction("actionGoTo", tr("Go To"), QString(), nullptr, false);
  qRegisterMetaType<ZenProcLine *>("ZenProcLine*");

  model = new ZuiRuntimeStatisticsModel(this, table, nullptr, nullptr, CurrentOptions());
  table->setModel(model);
  table->sortByColumn(sortColumn, Qt::DescendingOrder);
  table->setTextElideMode(Qt::ElideNone);
  new ZuiTableExtHandler(table->horizontalHeader());

  (void)StatisticsSettingsQueued;
  settings = std::make_unique<WndSettings>(this);
  settings->RestoreSettings(nullptr);

  auto connectPlain = [this](const char *name, void (ZuiRuntimeStatisticsWdg::*slot)()) {
    connect(Action(name), &QAction::triggered, this, slot);
  };
  connectPlain("actionExport", &ZuiRuntimeStatisticsWdg::ExportTriggeredSlot);
  connectPlain("actionCopy", &ZuiRuntimeStatisticsWdg::CopyTriggeredSlot);
  connectPlain("actionProfDeActivateCodeLine", &ZuiRuntimeStatisticsWdg::ProfDeActivateCodeLineSlot);
  connectPlain("actionDispTimePerOp", &ZuiRuntimeStatisticsWdg::DispTimePerOpSlot);
  connectPlain("actionDispTimePerProcLine", &ZuiRuntimeStatisticsWdg::DispTimePerProcLineSlot);
  connectPlain("actionProfExec", &ZuiRuntimeStatisticsWdg::DispExecTimeSlot);
  connectPlain("actionProfOp", &ZuiRuntimeStatisticsWdg::DispOpTimeSlot);
  connectPlain("actionMilliseconds", &ZuiRuntimeStatisticsWdg::MillisecondsSlot);
  connectPlain("actionSeconds", &ZuiRuntimeStatisticsWdg::SecondsSlot);
  connectPlain("actionHours", &ZuiRuntimeStatisticsWdg::HoursSlot);
  connectPlain("actionPercent", &ZuiRuntimeStatisticsWdg::PercentSlot);
  connectPlain("actionShowUncalled", &ZuiRuntimeStatisticsWdg::ShowUncalledSlot);
  connectPlain("actionShowAllProcedures", &ZuiRuntimeStatisticsWdg::ShowAllProceduresSlot);
  connectPlain("actionShowDeactivatedCodeLines", &ZuiRuntimeStatisticsWdg::ShowDeactivatedCodeLinesSlot);
  connect(Action("actionShowProcedures"), &QAction::triggered, this, &ZuiRuntimeStatisticsWdg::ShowProceduresSlot);
  connect(Action("actionShowOperators"), &QAction::triggered, this, &ZuiRuntimeStatisticsWdg::ShowOperatorsSlot);
  connectPlain("actionFind", &ZuiRuntimeStatisticsWdg::FindSlot);
  connectPlain("actionGoTo", &ZuiRuntimeStatisticsWdg::GoToSlot);
  connect(table, &QAbstractItemView::doubleClicked, this, &ZuiRuntimeStatisticsWdg::TableViewItemDoubleClickedSlot);
  table->installEventFilter(this);
  table->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(table, &QWidget::customContextMenuRequested, this, &ZuiRuntimeStatisticsWdg::ContextMenuSlot);
  table->horizontalHeader()->setSortIndicatorShown(false);
  table->horizontalHeader()->setSectionsClickable(true);
  connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, &ZuiRuntimeStatisticsWdg::SortSectionSlot);
  SetToolButtonObjectNames(toolbar, QStringLiteral("ZuiRuntimeStat"));
}

ZuiRuntimeStatisticsWdg::~ZuiRuntimeStatisticsWdg() {
  // Saves the options while their handler still exists.
  settings->CloseWindow();
  settings.reset();
}

ZuiRuntimeStatisticsWdg *ZuiRuntimeStatisticsWdg::CreateRuntimeStatisticsWdg() {
  if (openWindow) {
    ZuiWindowManager::Instance()->RaiseWindow(openWindow);
    return openWindow;
  }
  openWindow = new ZuiRuntimeStatisticsWdg;
  return openWindow;
}

ZuiRuntimeStatisticsWdg *ZuiRuntimeStatisticsWdg::Instance() { return openWindow; }

void ZuiRuntimeStatisticsWdg::RegisterWindowKind() {
  ZuiWindowManager::RegisterWindowKind(Zui::WindowManager::RuntimeStatisticsWdg,
                                       [](const QString &, const QVariant &) -> QObject * {
                                         return CreateRuntimeStatisticsWdg();
                                       });
}

QAction *ZuiRuntimeStatisticsWdg::AddAction(const char *name, const QString &text, const QString &toolTip,
                                            const char *icon, bool checkable) {
  auto *action = new QAction(text, this);
  action->setObjectName(QLatin1String(name));
  if (!toolTip.isEmpty())
    action->setToolTip(toolTip);
  if (icon)
    action->setIcon(ZuiRuntimeIcons::Get(icon));
  action->setCheckable(checkable);
  actions[action->objectName()] = action;
  return action;
}

QAction *ZuiRuntimeStatisticsWdg::Action(const char *objectName) const {
  auto found = actions.find(QLatin1String(objectName));
  return found == actions.end() ? nullptr : found->second;
}

bool ZuiRuntimeStatisticsWdg::Checked(const char *name) const { return Action(name)->isChecked(); }

ZuiRuntimeStatisticsModel::Options ZuiRuntimeStatisticsWdg::CurrentOptions() const {
  ZuiRuntimeStatisticsModel::Options options;
  options.perOperator = Checked("actionDispTimePerOp");
  options.execTimes = Checked("actionProfExec");
  options.unit = GetUnit();
  options.showProcedures = Checked("actionShowProcedures");
  options.showOperators = Checked("actionShowOperators");
  options.showUncalled = Checked("actionShowUncalled");
  options.allProcedures = Checked("actionShowAllProcedures");
  options.showDeactivated = Checked("actionShowDeactivatedCodeLines");
  return options;
}

void ZuiRuntimeStatisticsWdg::SetProgram(ZenProgram *newProgram) {
  program = newProgram;
  UpdateStatistics();
}

void ZuiRuntimeStatisticsWdg::FollowExecInst(ZenExecInstMain *inst) {
  if (!runEndWatcher) {
    runEndWatcher = new ZuiRunEndWatcher(this);
    connect(runEndWatcher, &ZuiRunEndWatcher::RunEnded, this, &ZuiRuntimeStatisticsWdg::UpdateStatistics);
  }
  runEndWatcher->Watch(inst);
}

void ZuiRuntimeStatisticsWdg::SetProcedure(ZenProcedure *newProcedure, ZenProcCall *call) {
  if (!newProcedure && call)
    newProcedure = call->GetProcedure();
  if (newProcedure == procedure)
    return;
  procedure = newProcedure;
  UpdateStatistics();
}

void ZuiRuntimeStatisticsWdg::UpdateStatistics() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::unique_ptr<ZuiRuntimeStatisticsModel> built;
  try {
    built = std::make_unique<ZuiRuntimeStatisticsModel>(this, table, program, procedure, CurrentOptions());
  } catch (...) {
    // The previous model stays; the application's dispatch reports the error.
    QApplication::restoreOverrideCursor();
    throw;
  }
  built->sort(sortColumn);
  table->setModel(built.get());
  delete model;
  model = built.release();
  AdjustColumns();
  QApplication::restoreOverrideCursor();
}

void ZuiRuntimeStatisticsWdg::AdjustColumns() {
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table->resizeColumnToContents(0);
  ZuiRowResizeChunks::PostStart(this);
}

int ZuiRuntimeStatisticsWdg::GetUnit() const {
  if (Checked("actionMilliseconds"))
    return 0;
  if (Checked("actionSeconds"))
    return 1;
  if (Checked("actionHours"))
    return 2;
  return 3;
}

void ZuiRuntimeStatisticsWdg::SetDisplayPerOperator(bool perOperator) {
  Action("actionDispTimePerOp")->setChecked(perOperator);
  Action("actionDispTimePerProcLine")->setChecked(!perOperator);
  Action("actionProfDeActivateCodeLine")->setEnabled(!perOperator);
  UpdateStatistics();
}

void ZuiRuntimeStatisticsWdg::SetDisplayExecTimes(bool exec) {
  Action("actionProfExec")->setChecked(exec);
  Action("actionProfOp")->setChecked(!exec);
  model->SetExecTimes(exec);
  model->sort(sortColumn);
  AdjustColumns();
}

void ZuiRuntimeStatisticsWdg::SetUnit(int unit) {
  const char *names[] = {"actionMilliseconds", "actionSeconds", "actionHours", "actionPercent"};
  for (int i = 0; i < 4; ++i)
    Action(names[i])->setChecked(i == unit);
  model->SetUnit(unit);
  AdjustColumns();
}

void ZuiRuntimeStatisticsWdg::ShowProceduresSlot(bool checked) {
  // Procedures and operators are never both hidden.
  if (checked || Checked("actionShowOperators"))
    UpdateStatistics();
  else
    SetShowOperators(true);
}

void ZuiRuntimeStatisticsWdg::ShowOperatorsSlot(bool checked) {
  if (checked || Checked("actionShowProcedures"))
    UpdateStatistics();
  else
    SetShowProcedures(true);
}

void ZuiRuntimeStatisticsWdg::SetShowProcedures(bool on) {
  Action("actionShowProcedures")->setChecked(on);
  ShowProceduresSlot(on);
}

void ZuiRuntimeStatisticsWdg::SetShowOperators(bool on) {
  Action("actionShowOperators")->setChecked(on);
  ShowOperatorsSlot(on);
}

void ZuiRuntimeStatisticsWdg::SetShowUncalled(bool on) {
  Action("actionShowUncalled")->setChecked(on);
  UpdateStatistics();
}

void ZuiRuntimeStatisticsWdg::SetShowAllProcedures(bool on) {
  Action("actionShowAllProcedures")->setChecked(on);
  UpdateStatistics();
}

void ZuiRuntimeStatisticsWdg::SetShowDeactivatedCodeLines(bool on) {
  Action("actionShowDeactivatedCodeLines")->setChecked(on);
  UpdateStatistics();
}

void ZuiRuntimeStatisticsWdg::SortSectionSlot(int section) {
  sortColumn = section + (model->IsPerOperator() && section > 0 ? 1 : 0);
  model->sort(sortColumn);
}

void ZuiRuntimeStatisticsWdg::ProfDeActivateCodeLineSlot() {
  QItemSelectionModel *selection = table->selectionModel();
  if (!selection)
    return;
  QModelIndexList indexes;
  if (selection->hasSelection()) {
    indexes = selection->selectedRows(0);
    if (indexes.isEmpty())
      indexes = selection->selectedIndexes();
  } else {
    indexes.append(table->currentIndex());
  }
  int first = 0;
  while (first < indexes.size() && !model->GetRowProcLine(indexes[first].row()))
    ++first;
  if (first == indexes.size())
    return;
  bool newState = !model->GetRowProcLine(indexes[first].row())->IsProfilingEnabled();
  int previousRow = -1;
  for (int i = first; i < indexes.size(); ++i) {
    int row = indexes[i].row();
    if (row == previousRow)
      continue;
    previousRow = row;
    if (ZenProcLine *line = model->GetRowProcLine(row))
      line->SetProfilingEnabled(newState, true);
  }
  UpdateStatistics();
}

void ZuiRuntimeStatisticsWdg::ContextMenuSlot(const QPoint &pos) {
  QMenu menu(this);
  FillContextMenu(menu, pos);
  ExecMenuAtCursor(menu);
}

void ZuiRuntimeStatisticsWdg::FillContextMenu(QMenu &menu, const QPoint &pos) {
  if (!model->IsPerOperator()) {
    menu.addAction(Action("actionProfDeActivateCodeLine"));
    menu.addSeparator();
  }
  menu.addAction(Action("actionExport"));
  menu.addAction(Action("actionCopy"));
  const int row = table->rowAt(pos.y());
  if (row < 0)
    return;
  // The find dialog is a window of its own kind; without it there is
  // nothing to search with.
  if (ZuiWindowManager::IsWindowKindRegistered(Zui::WindowManager::FindReplaceDlg)) {
    const QString name = QString::fromStdString(model->GetRowName(row));
    QAction *find = Action("actionFind");
    find->setText(tr("Find") + QLatin1String(" '") + name + QLatin1Char('\''));
    find->setData(name);
    menu.addAction(find);
  }
  ZenProcLine *line = model->IsPerOperator() ? nullptr : model->GetRowProcLine(row);
  if (line && line->GetProcedure()) {
    QAction *goTo = Action("actionGoTo");
    goTo->setText(tr("Go To") + QLatin1String(" '") + QString::fromStdString(line->GetProcedure()->GetName()) +
                  QLatin1Char('\'') + tr("Line") + QLatin1Char(' ') + QString::number(line->GetLineIndex(true) + 1));
    goTo->setData(QVariant::fromValue(line));
    menu.addAction(goTo);
  }
}

void ZuiRuntimeStatisticsWdg::FindSlot() {
  // The search itself is the user's to start.
  ZuiWindowManager::Instance()->OpenWindow(Zui::WindowManager::FindReplaceDlg, QVariant(false), 0, QString());
}

void ZuiRuntimeStatisticsWdg::GoToSlot() {
  auto *action = qobject_cast<QAction *>(sender());
  GoToProcLine(action ? action->data().value<ZenProcLine *>() : nullptr);
}

void ZuiRuntimeStatisticsWdg::TableViewItemDoubleClickedSlot(const QModelIndex &index) {
  if (index.row() < 0 || model->IsPerOperator())
    return;
  if (ZenProcLine *line = model->GetRowProcLine(index.row()))
    GoToProcLine(line);
}

void ZuiRuntimeStatisticsWdg::GoToProcLine(ZenProcLine *line) {
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  if (!line || !line->GetProcedure() || !manager)
    return;
  // The manager reaches the listing that now shows the procedure; going
  // through it keeps this window free of the program window's code.
  if (!manager->SetActProcedure(line->GetProcedure(), 3, false))
    return;
  const int index = line->GetLineIndex(true);
  manager->ScrollToLines(index, 1);
  manager->SelectLines(index, false, 1);
}

QString ZuiRuntimeStatisticsWdg::ExportText() {
  ZuiRuntimeStatisticsModel::Options options = CurrentOptions();
  // The file always holds the same rows in milliseconds, whatever is shown.
  options.allProcedures = false;
  options.showDeactivated = false;
  ZuiRuntimeStatisticsModel exported(this, nullptr, program, procedure, options);
  exported.sort(0);
  QString text;
  exported.WriteText(text);
  return text;
}

void ZuiRuntimeStatisticsWdg::ExportTriggeredSlot() {
  const QString allFiles = tr("All Files") + QLatin1String(" (*)");
  const QString filters = tr("Text") + QLatin1String(" (*.txt)\nCSV (*.csv)\n") + allFiles;
  QString selected;
  QString startName = LibraryRootFilePath("Zephrel_Runtime_Statistics");
  QString name;
  for (;;) {
    name = GetSaveFileName(this, tr("Choose a file "), startName, filters, &selected,
                           QFileDialog::DontResolveSymlinks);
    if (name.isNull())
      return;
    if (selected == allFiles || name.contains(QLatin1Char('.')))
      break;
    name += selected.contains(QLatin1String("*.txt")) ? QLatin1String(".txt") : QLatin1String(".csv");
    startName = name;
    int answer = ConfirmSaveFilePath(name, this);
    if (answer == -1)
      return;
    if (answer == 0)
      break;
  }
  QFile file(name);
  if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString text = ExportText();
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << text;
    stream.flush();
    file.close();
    QApplication::restoreOverrideCursor();
  }
  if (file.error() != QFile::NoError)
    ZuiMessageBox::Error(this, tr("Error %1 while saving file").arg(int(file.error())), tr("Save Error"));
}

void ZuiRuntimeStatisticsWdg::CopyTriggeredSlot() {
  QItemSelectionModel *selection = table->selectionModel();
  if (selection && selection->hasSelection()) {
    CopyItemViewSelectionToClipboard(table);
    // A partial copy has no header.
    if (selection->selectedIndexes().size() != model->rowCount() * model->columnCount())
      return;
  } else {
    table->selectAll();
    CopyItemViewSelectionToClipboard(table);
    table->clearSelection();
  }
  QString headerText;
  QString headerHtml = QStringLiteral("<table>\n<tr>\n");
  bool hasRows = model->rowCount() > 0;
  for (int column = 0; column < model->columnCount(); ++column) {
    QString header = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (column > 0)
      headerText += QLatin1Char('\t');
    headerText += QString(header).replace(QLatin1Char('\n'), QLatin1Char(' '));
    headerHtml += QStringLiteral("<td>%1</td>").arg(QString(header).replace(QLatin1Char('\n'), QLatin1String("<br>")));
    // A time cell is copied as a number and a unit cell.
    if (hasRows && model->data(model->index(0, column), ZuiRuntimeStatisticsModel::NumberWithUnitRole).toBool()) {
      headerText += QLatin1Char('\t');
      headerHtml += QLatin1String("<td></td>");
    }
  }
  headerHtml += QLatin1String("</tr>\n");
  const QMimeData *current = QApplication::clipboard()->mimeData();
  QString rowsText = hasRows && current ? current->text() : QString();
  QString rowsHtml = hasRows && current ? current->html() : QString();
  if (rowsHtml.startsWith(QLatin1String("<table>\n")))
    rowsHtml.remove(0, 8);
  if (!hasRows)
    rowsHtml = QLatin1String("</table>");
  auto *mime = new QMimeData;
  mime->setText(headerText + QLatin1Char('\n') + rowsText);
  mime->setHtml(headerHtml + rowsHtml);
  QApplication::clipboard()->setMimeData(mime);
}

bool ZuiRuntimeStatisticsWdg::eventFilter(QObject *watched, QEvent *event) {
  if (watched == table && event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(CopyEvent)));
    event->accept();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ZuiRuntimeStatisticsWdg::customEvent(QEvent *event) {
  if (event->type() == QEvent::Type(CopyEvent))
    CopyTriggeredSlot();
  else
    rowChunks.HandleEvent(this, table, int(event->type()));
}
