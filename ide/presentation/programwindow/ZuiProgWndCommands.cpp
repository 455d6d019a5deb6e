// The program window's context menu and the commands on one program line:
// breakpoints and bookmarks, running up to a line, the clipboard, showing
// the procedure a line calls and the lines that call the shown one.

#include "programwindow/ZuiProgWnd.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenLineBreakpoint.h"
#include "execution/ZenVarBreakpoint.h"
#include "execution/ZuiExecMngr.h"
#include "activeproc/ZuiActProcMngr.h"
#include "lineactions/ZuiLineMarkCommands.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/ZuiProgWndActions.h"
#include "programwindow/ZuiProgWndTabData.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>
#include <QStackedWidget>
#include <QTimer>

#include <list>
#include <map>

Q_DECLARE_METATYPE(ZenVariable *)

namespace {
using prog_wnd_tabs::EntryProcedure;

ZuiProgWnd::MenuRunner &Runner() {
  static ZuiProgWnd::MenuRunner runner = [](QMenu *menu, const QPoint &at) { menu->exec(at); };
  return runner;
}

QVariant VariableData(ZenVariable *variable) {
  static const int registered = qRegisterMetaType<ZenVariable *>("ZenVariable*");
  (void)registered;
  return QVariant::fromValue(variable);
}

ZenVariable *VariableOf(QAction *action) {
  const QVariant data = action->data();
  return data.canConvert<ZenVariable *>() ? data.value<ZenVariable *>() : nullptr;
}

/// The variable that holds the breakpoint: the end of the reference chain.
ZenVariable *Defining(ZenVariable *variable) {
  for (int hops = 0; variable && variable->IsReference() && variable->GetReference() && hops < 64;
       ++hops)
    variable = variable->GetReference();
  return variable;
}

/// Names ordered by their lower-case forms; equal forms by their bytes.
struct CallerNameLess {
  bool operator()(const std::string &a, const std::string &b) const {
    const QString la = QString::fromStdString(a).toLower();
    const QString lb = QString::fromStdString(b).toLower();
    if (la != lb)
      return la < lb;
    return a < b;
  }
};

struct CallerGroup {
  ZenProcedure *procedure = nullptr;
  std::vector<int> indices;
};

void AddCallerEntries(QMenu *menu, const std::string &name, const CallerGroup &group) {
  std::vector<int> indices = group.indices;
  std::sort(indices.begin(), indices.end());
  const QString title = QString::fromStdString(name);
  QMenu *target = menu;
  if (indices.size() > 1)
    target = menu->addMenu(title);
  for (int index : indices) {
    QAction *entry = target->addAction(QStringLiteral("%1: %2").arg(title).arg(index + 1));
    entry->setData(QVariant::fromValue(static_cast<void *>(group.procedure)));
  }
}
} // namespace

namespace {
ZuiProgWnd::MainWindowEntries &Entries() {
  static ZuiProgWnd::MainWindowEntries entries;
  return entries;
}
} // namespace

void ZuiProgWnd::SetMainWindowEntries(const MainWindowEntries &entries) { Entries() = entries; }

void ZuiProgWnd::SetMenuRunner(MenuRunner runner) {
  Runner() = runner ? std::move(runner)
                    : MenuRunner([](QMenu *menu, const QPoint &at) { menu->exec(at); });
}

void ZuiProgWnd::RunMenu(QMenu *menu, const QPoint &globalPos) { Runner()(menu, globalPos); }

void ZuiProgWnd::SetUpCommands() {
  SetupProfilerActions();
  mActions = std::make_unique<ZuiProgWndActions>();
  mActions->Create(this);
  ZuiProgWndActions &a = *mActions;
  setFocusPolicy(Qt::StrongFocus);

  mContextMenu = new QMenu(this);
  mContextMenu->setObjectName(QStringLiteral("ProgWndContextMenu"));
  mShowCallerMenu = new QMenu(tr("Show Caller"), mContextMenu);
  mShowCallerMenu->setObjectName(QStringLiteral("ShowCallerMenu"));
  const MainWindowEntries &main = Entries();
  const auto add = [this](QAction *action) {
    if (action)
      mContextMenu->addAction(action);
  };
  add(a.actionRunUntilHere);
  mContextMenu->addSeparator();
  add(a.actionOpenOperatorWnd);
  add(main.help);
  add(a.actionShowProc);
  add(a.actionShowProcInTab);
  add(a.actionShowProcInWnd);
  mContextMenu->addMenu(mShowCallerMenu);
  mContextMenu->addSeparator();
  for (QAction *action : {main.cut, main.copy, main.paste, main.remove})
    add(action);
  mContextMenu->addSeparator();
  add(main.activate);
  add(main.deactivate);
  add(a.actionAutoIndent);
  mContextMenu->addSeparator();
  add(main.createProc);
  mContextMenu->addSeparator();
  add(a.actionSetProgCounter);
  add(a.actionSetInsertCursor);
  add(a.actionUpdatePc);
  mContextMenu->addSeparator();
  add(a.actionToggleBookmark);
  mContextMenu->addSeparator();
  add(a.actionToggleBreakpoint);
  add(a.actionToggleBreakpointActivation);
  add(a.actionToggleVarBreakpoint);
  add(a.actionToggleVarBreakpointActivation);
  add(main.breakpoints);
  mContextMenu->addSeparator();
  add(a.actionAddWatch);
  mContextMenu->addSeparator();
  add(main.print);

  for (QAction *action : a.WindowShortcutActions()) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
  }
  // The line-mark commands work by their keys inside the window as well.
  for (QAction *action : {a.actionToggleBreakpoint, a.actionToggleBreakpointActivation,
                          a.actionToggleBookmark, a.actionRunUntilHere}) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
  }

  mStack->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(mStack, &QWidget::customContextMenuRequested, this,
          &ZuiProgWnd::ContextMenuRequestedSlot);
  connect(mContextMenu, &QMenu::aboutToShow, this, &ZuiProgWnd::SetupActionsSlot);
  connect(mContextMenu, &QMenu::aboutToHide, this, &ZuiProgWnd::ContextMenuHideSlot,
          Qt::QueuedConnection);
  connect(mShowCallerMenu, &QMenu::triggered, this, &ZuiProgWnd::ShowCallerSlot);
  connect(a.actionRunUntilHere, &QAction::triggered, this, &ZuiProgWnd::RunUntilHereSlot);
  connect(a.actionAutoIndent, &QAction::triggered, this, &ZuiProgWnd::AutoIndentSlot);
  connect(a.actionShowHelp, &QAction::triggered, this, &ZuiProgWnd::ShowHelpSlot);
  connect(a.actionShowProc, &QAction::triggered, this, &ZuiProgWnd::ShowProcSlot);
  connect(a.actionShowProcInTab, &QAction::triggered, this, &ZuiProgWnd::ShowProcInTabSlot);
  connect(a.actionShowProcInWnd, &QAction::triggered, this, &ZuiProgWnd::ShowProcInWndSlot);
  connect(a.actionOpenOperatorWnd, &QAction::triggered, this, &ZuiProgWnd::OpenOperatorWndSlot);
  connect(a.actionToggleBookmark, &QAction::triggered, this, &ZuiProgWnd::ToggleBookmarkSlot);
  connect(a.actionToggleBreakpoint, &QAction::triggered, this, &ZuiProgWnd::ToggleBreakpointSlot);
  connect(a.actionToggleBreakpointActivation, &QAction::triggered, this,
          &ZuiProgWnd::ToggleBreakpointActivationSlot);
  connect(a.actionToggleVarBreakpoint, &QAction::triggered, this,
          &ZuiProgWnd::ToggleVarBreakpointSlot);
  connect(a.actionToggleVarBreakpointActivation, &QAction::triggered, this,
          &ZuiProgWnd::ToggleVarBreakpointActivationSlot);
  connect(a.actionAddWatch, &QAction::triggered, this, &ZuiProgWnd::AddWatchSlot);
  connect(a.actionSetInsertCursor, &QAction::triggered, this, &ZuiProgWnd::SetInsertCursorSlot);
  connect(a.actionSetProgCounter, &QAction::triggered, this, &ZuiProgWnd::SetProgCounterSlot);
  connect(a.actionUpdatePc, &QAction::triggered, this, &ZuiProgWnd::UpdatePcSlot);
  connect(a.actionSetPcUp, &QAction::triggered, this, &ZuiProgWnd::MovePcUpSlot);
  connect(a.actionSetPcDown, &QAction::triggered, this, &ZuiProgWnd::MovePcDownSlot);
  connect(a.actionGoToLineNumber, &QAction::triggered, this, &ZuiProgWnd::GoToLineNumberSlot);
  connect(a.actionGoToPc, &QAction::triggered, this, &ZuiProgWnd::GoToPcSlot);
  connect(a.actionShowMain, &QAction::triggered, this, &ZuiProgWnd::ShowMainSlot);
  connect(a.actionGoToProcSelection, &QAction::triggered, this,
          &ZuiProgWnd::GoToProcSelectionSlot);
  connect(a.actionShowNextTab, &QAction::triggered, this, &ZuiProgWnd::ShowNextTabSlot);
  connect(a.actionShowPrevTab, &QAction::triggered, this, &ZuiProgWnd::ShowPrevTabSlot);
  connect(a.actionMoveTabLeft, &QAction::triggered, this, &ZuiProgWnd::MoveTabLeftSlot);
  connect(a.actionMoveTabRight, &QAction::triggered, this, &ZuiProgWnd::MoveTabRightSlot);
  connect(a.actionIncProcListingFontSize, &QAction::triggered, this,
          &ZuiProgWnd::IncProcListingFontSizeSlot);
  connect(a.actionDecProcListingFontSize, &QAction::triggered, this,
          &ZuiProgWnd::DecProcListingFontSizeSlot);
  connect(mBack, &QToolButton::clicked, this, &ZuiProgWnd::ProcHistoryBackSlot);
  connect(mForward, &QToolButton::clicked, this, &ZuiProgWnd::ProcHistoryForwardSlot);
  connect(mPinButton, &QToolButton::clicked, this, &ZuiProgWnd::ListingPinSlot);
  connect(mCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &ZuiProgWnd::UpdateComboToolTipSlot);
  SetListingPinned(false);
  installEventFilter(this);
}

ZenProcLine *ZuiProgWnd::GetLineAtCursor(int *column) const {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  return editor ? editor->GetLineAtCursor(column) : nullptr;
}

ZenProcLine *ZuiProgWnd::GetLineInQuestion() const {
  return mContextLine ? mContextLine : GetLineAtCursor();
}

ZenProcLine *ZuiProgWnd::GetSingleSelectedLine() const {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  return editor ? editor->GetSingleSelectedLine() : nullptr;
}

int ZuiProgWnd::GetSelectedLines(std::vector<ZenProcLine *> &lines) const {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  return editor ? editor->GetSelectedLines(lines) : 0;
}

int ZuiProgWnd::GetSelectedLineCount() const {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  return editor ? editor->GetSelectedLineCount() : 0;
}

void ZuiProgWnd::DeferActivation(ZuiProcListingEditorWdg *editor) {
  if (editor)
    editor->IsInActiveProgWnd();
}

// The context menu ---------------------------------------------------------------------

bool ZuiProgWnd::PrepareContextMenu(const QPoint &pos) {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  if (!editor)
    return false;
  ZuiProgWndActions &a = *mActions;
  const QPoint global = mStack->mapToGlobal(pos);
  const QString name = editor->GetVariableNameAt(global);
  ZenProcedure *procedure = editor->GetProcedure();
  ZenVariable *variable =
      name.isEmpty() || !procedure ? nullptr : procedure->FindVariable(name.toStdString());
  if (variable) {
    a.actionAddWatch->setText(
        tr("Add Watch on %1", "Add the selected variable to the user tab in the variablewindow")
            .arg(name));
    a.actionAddWatch->setData(name);
    a.actionAddWatch->setEnabled(true);
    a.actionToggleVarBreakpoint->setVisible(true);
    a.actionToggleVarBreakpoint->setEnabled(true);
    a.actionToggleVarBreakpoint->setData(VariableData(variable));
    a.actionToggleVarBreakpointActivation->setVisible(true);
    a.actionToggleVarBreakpointActivation->setData(VariableData(variable));
    if (variable->IsBreakpointSet()) {
      a.actionToggleVarBreakpoint->setText(tr("Clear Breakpoint on %1").arg(name));
      a.actionToggleVarBreakpoint->setIcon(
          QIcon::fromTheme(QStringLiteral("clear_breakpoint_korvane")));
      a.actionToggleVarBreakpointActivation->setEnabled(true);
      a.actionToggleVarBreakpointActivation->setText(
          variable->GetBreakpointState() == -1 ? tr("Activate Breakpoint on %1").arg(name)
                                               : tr("Deactivate Breakpoint on %1").arg(name));
    } else {
      a.actionToggleVarBreakpoint->setText(tr("Set Breakpoint on %1").arg(name));
      a.actionToggleVarBreakpoint->setIcon(QIcon::fromTheme(QStringLiteral("breakpoint_korvane")));
      a.actionToggleVarBreakpointActivation->setEnabled(false);
      a.actionToggleVarBreakpointActivation->setText(tr("Activate Breakpoint on %1").arg(name));
    }
  } else {
    a.actionAddWatch->setText(tr("Add Watch", "Add a variable to the user tab in the variable window"));
    a.actionAddWatch->setEnabled(false);
    a.actionToggleVarBreakpoint->setText(tr("Set Breakpoint on Variable"));
    a.actionToggleVarBreakpoint->setIcon(QIcon::fromTheme(QStringLiteral("breakpoint_korvane")));
    a.actionToggleVarBreakpoint->setEnabled(false);
    a.actionToggleVarBreakpointActivation->setText(tr("Activate/Deactivate Breakpoint on Variable"));
    a.actionToggleVarBreakpointActivation->setEnabled(false);
  }
  mContextLine = editor->GetLineAtPoint(editor->mapFrom(mStack, pos), &mContextColumn);
  const bool callsProcedure = mContextLine && mContextLine->GetCalledProcedure();
  for (QAction *show : {a.actionShowProc, a.actionShowProcInTab, a.actionShowProcInWnd})
    show->setEnabled(callsProcedure);
  mShowCallerMenu->clear();
  if (!procedure)
    return false;
  FillShowCallerMenu(procedure);
  ZenExecInst *instance = GetExecInst();
  a.actionUpdatePc->setChecked(instance && instance->GetUpdatePc());
  return true;
}

void ZuiProgWnd::ContextMenuRequestedSlot(const QPoint &pos) {
  if (!PrepareContextMenu(pos))
    return;
  RunMenu(mContextMenu, mStack->mapToGlobal(pos));
}

void ZuiProgWnd::FillShowCallerMenu(ZenProcedure *procedure) {
  std::list<ZenProcLineProcedure *> callers;
  procedure->GetSubscribers(callers);
  mShowCallerMenu->setEnabled(!callers.empty());
  if (callers.empty())
    return;
  CallerGroup mainGroup;
  std::string mainName;
  std::map<std::string, CallerGroup, CallerNameLess> others, externals;
  for (ZenProcLineProcedure *line : callers) {
    ZenProcedure *owner = line ? line->GetProcedure() : nullptr;
    if (!owner)
      continue;
    const int index = line->GetLineIndex(true);
    if (owner->IsMain()) {
      mainGroup.procedure = owner;
      mainName = owner->GetName();
      mainGroup.indices.push_back(index);
      continue;
    }
    CallerGroup &group = (owner->IsExternal() ? externals : others)[owner->GetName()];
    group.procedure = owner;
    group.indices.push_back(index);
  }
  if (!mainGroup.indices.empty())
    AddCallerEntries(mShowCallerMenu, mainName, mainGroup);
  for (const auto &entry : others)
    AddCallerEntries(mShowCallerMenu, entry.first, entry.second);
  for (const auto &entry : externals)
    AddCallerEntries(mShowCallerMenu, entry.first, entry.second);
}

void ZuiProgWnd::SetupActionsSlot() {
  if (!mContextLine)
    return;
  ZuiProgWndActions &a = *mActions;
  if (mContextLine->GetBookmark()) {
    a.actionToggleBookmark->setText(tr("Clear Bookmark"));
    a.actionToggleBookmark->setIcon(QIcon::fromTheme(QStringLiteral("clear_bookmark_korvane")));
  } else {
    a.actionToggleBookmark->setText(tr("Set Bookmark"));
    a.actionToggleBookmark->setIcon(QIcon::fromTheme(QStringLiteral("bookmark_korvane")));
  }
  ZenLineBreakpoint *breakpoint = mContextLine->GetBreakpoint();
  if (!breakpoint) {
    a.actionToggleBreakpoint->setText(tr("Set Breakpoint"));
    a.actionToggleBreakpoint->setIcon(QIcon::fromTheme(QStringLiteral("breakpoint_korvane")));
    a.actionToggleBreakpointActivation->setText(tr("Activate Breakpoint"));
    a.actionToggleBreakpointActivation->setEnabled(false);
  } else {
    a.actionToggleBreakpoint->setText(tr("Clear Breakpoint"));
    a.actionToggleBreakpoint->setIcon(
        QIcon::fromTheme(QStringLiteral("clear_breakpoint_korvane")));
    a.actionToggleBreakpointActivation->setEnabled(true);
    a.actionToggleBreakpointActivation->setText(breakpoint->IsEnabled() ? tr("Deactivate Breakpoint")
                                                                        : tr("Activate Breakpoint"));
  }
}

void ZuiProgWnd::ContextMenuHideSlot() { ContextMenuProcLineClearSlot(); }

void ZuiProgWnd::ContextMenuProcLineClearSlot() {
  mContextLine = nullptr;
  mContextColumn = -1;
  ZuiProgWndActions &a = *mActions;
  for (QAction *action : {a.actionShowProc, a.actionShowProcInTab, a.actionShowProcInWnd,
                          a.actionToggleBreakpointActivation})
    action->setEnabled(true);
}

// Commands on the line in question --------------------------------------------------------

void ZuiProgWnd::RunUntilHereSlot() {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  ZenProcedure *procedure = editor ? editor->GetProcedure() : nullptr;
  if (!procedure)
    return;
  ZenProcLine *line = mContextLine;
  bool toEnd = false;
  if (!line) {
    const uint64_t count = procedure->GetLineCount();
    line = count ? procedure->GetLine(count - 1) : nullptr;
    if (!line)
      return;
    toEnd = procedure->IsMain();
  }
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
    execution->RunToLine(procedure, editor->GetProcCall(), line->GetLineIndex(true), nullptr,
                         toEnd, false);
}

void ZuiProgWnd::CutSlot() {
  if (ZuiProcListingEditorWdg *editor = GetListingEditor())
    editor->CutSlot();
}

void ZuiProgWnd::CopySlot() {
  if (ZuiProcListingEditorWdg *editor = GetListingEditor())
    editor->CopySlot();
}

void ZuiProgWnd::PasteSlot() {
  if (ZuiProcListingEditorWdg *editor = GetListingEditor())
    editor->PasteSlot();
}

void ZuiProgWnd::DeleteSlot() {
  if (ZuiProcListingEditorWdg *editor = GetListingEditor())
    editor->DeleteSlot();
}

void ZuiProgWnd::AutoIndentSlot() {
  if (ZuiProcListingEditorWdg *editor = GetListingEditor())
    editor->AutoIndentSelection();
}

// Context help goes to whoever shows help (see the listing's F1); without a
// line that is the help's first page.
void ZuiProgWnd::ShowHelpSlot() {
  if (const ZuiProcListingEditorWdg::HelpHandler &handler =
          ZuiProcListingEditorWdg::ContextHelpHandler())
    handler(ZuiProcListingEditorWdg::HelpFor(GetLineInQuestion()));
}

void ZuiProgWnd::OpenOperatorWndSlot() {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  ZenProcLine *line = GetLineInQuestion();
  // The operator window registers how it opens a line (as for a double
  // click); the line's procedure becomes the active one at that line.
  const ZuiProcListingEditorWdg::LineEditor &open = ZuiProcListingEditorWdg::DoubleClickHandler();
  if (!editor || !line || !open)
    return;
  open(line, editor->GetProcCall());
  if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
    manager->ShowProcLine(line, false);
}

void ZuiProgWnd::AddWatchSlot() {
  const std::string name = mActions->actionAddWatch->data().toString().toStdString();
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  const ZuiProcListingEditorWdg::WatchHandler &watch = ZuiProcListingEditorWdg::AddWatchHandler();
  if (name.empty() || !editor || !watch)
    return;
  watch(name, editor->GetProcedure());
}

void ZuiProgWnd::ShowCallee(bool newTab) {
  ZenProcLine *line = GetLineInQuestion();
  if (!line || !line->IsProcedureCall() || !line->GetCalledProcedure())
    return;
  DeferActivation(ShowProcCall(line->GetCalledProcedure(), nullptr, newTab, true));
}

void ZuiProgWnd::ShowProcSlot() { ShowCallee(false); }
void ZuiProgWnd::ShowProcInTabSlot() { ShowCallee(true); }

void ZuiProgWnd::ShowProcInWndSlot() {
  ZenProcLine *line = GetLineInQuestion();
  if (!line || !line->IsProcedureCall() || !line->GetCalledProcedure())
    return;
  if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
    DeferActivation(manager->SetActProcedure(line->GetCalledProcedure(), 4, false));
}

void ZuiProgWnd::ShowCallerSlot(QAction *action) {
  if (!action)
    return;
  const QString text = action->text();
  const int colon = text.indexOf(QStringLiteral(": "));
  int n = 0;
  if (colon >= 0) {
    const QString rest = text.mid(colon + 2);
    int digits = 0;
    while (digits < rest.size() && rest[digits].isDigit())
      ++digits;
    n = rest.left(digits).toInt();
  }
  auto *procedure = static_cast<ZenProcedure *>(action->data().value<void *>());
  if (!procedure)
    return;
  DeferActivation(ShowProcCall(procedure, nullptr, false, true));
  ScrollToLines(n - 1, 1, false);
  SelectLines(n - 1, true, 1);
}

void ZuiProgWnd::ToggleBookmarkSlot() {
  if (mContextLine) {
    mContextLine->SetBookmark(!mContextLine->GetBookmark());
    return;
  }
  std::vector<ZenProcLine *> lines;
  GetSelectedLines(lines);
  ZuiLineMarkCommands::ToggleBookmarks(lines);
}

void ZuiProgWnd::ToggleBreakpointSlot() {
  if (mContextLine) {
    mContextLine->SetBreakpoint(!mContextLine->GetBreakpoint());
    return;
  }
  std::vector<ZenProcLine *> lines;
  GetSelectedLines(lines);
  ZuiLineMarkCommands::ToggleBreakpoints(lines);
}

void ZuiProgWnd::ToggleBreakpointActivationSlot() {
  if (!mContextLine)
    return;
  if (ZenLineBreakpoint *breakpoint = mContextLine->GetBreakpoint())
    breakpoint->SetEnabled(!breakpoint->IsEnabled());
}

void ZuiProgWnd::ToggleVarBreakpointSlot() {
  ZenVariable *variable = Defining(VariableOf(mActions->actionToggleVarBreakpoint));
  if (variable)
    variable->SetBreakpoint(!variable->IsBreakpointSet());
}

void ZuiProgWnd::ToggleVarBreakpointActivationSlot() {
  ZenVariable *variable = Defining(VariableOf(mActions->actionToggleVarBreakpointActivation));
  if (!variable)
    return;
  if (ZenVarBreakpoint *breakpoint = variable->GetBreakpoint())
    breakpoint->SetEnabled(!variable->IsBreakpointEnabled());
}
