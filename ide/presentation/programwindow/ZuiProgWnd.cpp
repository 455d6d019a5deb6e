#include "programwindow/ZuiProgWnd.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstMain.h"
#include "infra/ZbException.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/ZuiProgWndActions.h"
#include "programwindow/ZuiProgWndTabData.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
enum ComboGroup : int { GroupLocal = 0 };

QString EntryText(ZenProcedure *procedure) {
  if (!procedure)
    return QString();
  QString text = QString::fromStdString(procedure->GetSignatureText(false));
  if (procedure->GetChangeCounter() != 0)
    text.prepend(QLatin1Char('*'));
  return text;
}

using prog_wnd_tabs::EntryProcedure;
using prog_wnd_tabs::TabData;
using prog_wnd_tabs::TabProcedure;
} // namespace

ZuiProgWnd::ZuiProgWnd(ZenProgram *program, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ZuiProgWnd"));
  setWindowTitle(tr("Program"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto *top = new QHBoxLayout();
  mBack = new QToolButton(this);
  mBack->setObjectName(QStringLiteral("ProgramBackToolButton"));
  mBack->setArrowType(Qt::LeftArrow);
  mBack->setToolTip(tr("Go back one procedure in history"));
  mForward = new QToolButton(this);
  mForward->setObjectName(QStringLiteral("ProgramForwardToolButton"));
  mForward->setArrowType(Qt::RightArrow);
  mForward->setToolTip(tr("Go forward one procedure in history"));
  mNewTabButton = new QToolButton(this);
  mNewTabButton->setObjectName(QStringLiteral("NewTabButton"));
  mNewTabButton->setAutoRaise(true);
  mNewTabButton->setText(QStringLiteral("..."));
  mNewTabButton->setIcon(QIcon::fromTheme(QStringLiteral("open_new_tab_korvane")));
  mNewTabButton->setToolTip(tr("New Tab"));
  mPinButton = new QToolButton(this);
  mPinButton->setObjectName(QStringLiteral("SetListingPinButton"));
  mPinButton->setAutoRaise(true);
  mPinButton->setCheckable(true);
  mPinButton->setToolTip(tr("Pin the program listing"));
  mCombo = new QComboBox(this);
  mCombo->setObjectName(QStringLiteral("ProgramProceduresComboBox"));
  mCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  top->addWidget(mBack);
  top->addWidget(mForward);
  top->addWidget(mNewTabButton);
  top->addWidget(mCombo, 1);
  top->addWidget(mPinButton);
  layout->addLayout(top);
  mTabContainer = new QWidget(this);
  mTabContainer->setObjectName(QStringLiteral("TabBarContainer"));
  auto *tabLayout = new QHBoxLayout(mTabContainer);
  tabLayout->setContentsMargins(0, 0, 0, 0);
  mTabs = new QTabBar(mTabContainer);
  mTabs->setObjectName(QStringLiteral("ProcTabBar"));
  tabLayout->addWidget(mTabs, 1);
  mTabListButton = new QToolButton(mTabContainer);
  mTabListButton->setObjectName(QStringLiteral("TabListButton"));
  mTabListButton->setText(QStringLiteral("..."));
  mTabListButton->setIcon(QIcon::fromTheme(QStringLiteral("call_stack_korvane")));
  mTabListButton->setToolTip(tr("List Open Tabs"));
  tabLayout->addWidget(mTabListButton);
  mTabContainer->hide();
  layout->addWidget(mTabContainer);
  mStack = new QStackedWidget(this);
  mStack->setObjectName(QStringLiteral("ProcStack"));
  layout->addWidget(mStack, 1);

  connect(mCombo, QOverload<int>::of(&QComboBox::activated), this, &ZuiProgWnd::SelectProcSlot);
  SetUpCommands();
  SetUpTabBar();
  SetProgram(program);
}

ZuiProgWnd::~ZuiProgWnd() {
  ClearIconicToolTipSlot();
  ClearEditors();
}

void ZuiProgWnd::ClearEditors() {
  for (auto &entry : mEditors)
    delete entry.second;
  mEditors.clear();
  // The tabs go without showing their procedures on the way.
  QSignalBlocker blocker(mTabs);
  while (mTabs->count() > 0)
    mTabs->removeTab(0);
  mTabContainer->hide();
  mProcHistory.clear();
  mProcHistoryPos = -1;
}

void ZuiProgWnd::SetProgram(ZenProgram *program) {
  ClearEditors();
  mProgram = program;
  BuildComboBox();
  if (mProgram)
    ShowProcCall(mProgram->GetMainProcedure(), nullptr, true, true);
  UpdateHistoryButtons();
}

void ZuiProgWnd::BuildComboBox() {
  if (mComboUpdateBlock != 0)
    return;
  ++mComboUpdateBlock;
  ZenProcedure *current = GetEditorProcedure();
  mCombo->clear();
  if (mProgram) {
    const QList<ZenProcedure *> others = CollectProcedures();
    for (ZenProcedure *procedure : others) {
      mCombo->addItem(EntryText(procedure), QVariant::fromValue(procedure));
      mCombo->setItemData(mCombo->count() - 1, GroupLocal, Qt::UserRole + 1);
    }
  }
  const int index = FindComboEntry(current);
  if (index >= 0)
    mCombo->setCurrentIndex(index);
  --mComboUpdateBlock;
}

int ZuiProgWnd::FindComboEntry(ZenProcedure *procedure) const {
  if (!procedure)
    return -1;
  for (int i = mCombo->count() - 1; i >= 0; --i)
    if (EntryProcedure(mCombo->itemData(i)) == procedure)
      return i;
  return -1;
}

int ZuiProgWnd::FindProcTab(ZenProcedure *procedure) const {
  if (!procedure)
    return -1;
  for (int i = mTabs->count() - 1; i >= 0; --i)
    if (TabProcedure(mTabs->tabData(i)) == procedure)
      return i;
  return -1;
}

ZuiProcListingEditorWdg *ZuiProgWnd::ShowProcCall(ZenProcedure *procedure, ZenProcCall *call, bool newTab,
                                                  bool addToHistory) {
  if (!procedure || mInShowProcCall)
    return nullptr;
  mInShowProcCall = true;
  ZuiProcListingEditorWdg *editor = GetOrCreateEditor(procedure);
  if (!editor) {
    mInShowProcCall = false;
    throw ZbException("programwindow/ZuiProgWnd", __LINE__, 20019,
                      std::string("could not open a suitable proc listing widget"));
  }
  if (call)
    editor->SetProcCall(call);
  mStack->setCurrentWidget(editor);
  const int entry = FindComboEntry(procedure);
  if (entry >= 0)
    mCombo->setCurrentIndex(entry);
  const int tab = FindProcTab(procedure);
  if (tab >= 0)
    mTabs->setCurrentIndex(tab);
  else if (newTab || mTabs->currentIndex() < 0)
    OpenProcTab(procedure, procedure == (mProgram ? mProgram->GetMainProcedure() : nullptr) ? 0 : -1);
  const int current = mTabs->currentIndex();
  if (current >= 0 && TabProcedure(mTabs->tabData(current)) != procedure) {
    // The current tab now shows this procedure.
    QSignalBlocker blocker(mTabs);
    RefreshTab(current, procedure);
  }
  if (addToHistory)
    PushProcHistory(procedure);
  UpdateHistoryButtons();
  mInShowProcCall = false;
  return editor;
}

void ZuiProgWnd::OpenProcTab(ZenProcedure *procedure, int insertIndex) {
  if (!procedure)
    return;
  int tab = FindProcTab(procedure);
  if (tab < 0) {
    if (insertIndex < 0)
      insertIndex = mTabs->currentIndex() + 1;
    QSignalBlocker blocker(mTabs);
    tab = mTabs->insertTab(insertIndex, QString());
    RefreshTab(tab, procedure);
    if (mTabs->count() > 1)
      mTabContainer->show();
  }
  mTabs->setCurrentIndex(tab);
  ChangedTabSlot(tab);
}

QList<ZenProcedure *> ZuiProgWnd::GetHistory() const {
  QList<ZenProcedure *> procedures;
  for (const ProcHistoryEntry &entry : mProcHistory)
    procedures.append(entry.procedure);
  return procedures;
}

void ZuiProgWnd::PushProcHistory(ZenProcedure *procedure) {
  if (mProcHistoryPos >= 0 && mProcHistoryPos < mProcHistory.size() &&
      mProcHistory[mProcHistoryPos].procedure == procedure)
    return;
  // Showing a procedure after going back forgets the entries ahead.
  while (mProcHistory.size() > mProcHistoryPos + 1)
    mProcHistory.removeLast();
  // The entry left keeps where its listing stood.
  if (mProcHistoryPos >= 0 && mProcHistoryPos < mProcHistory.size())
    if (ZuiProcListingEditorWdg *left = FindEditor(mProcHistory[mProcHistoryPos].procedure))
      mProcHistory[mProcHistoryPos].scroll = left->GetScrollPos();
  mProcHistory.append({procedure, 0, mProcHistory.isEmpty() ? 0 : 2});
  while (mProcHistory.size() > HistoryLimit)
    mProcHistory.removeFirst();
  mProcHistoryPos = mProcHistory.size() - 1;
}

bool ZuiProgWnd::GoBack() {
  if (mProcHistoryPos <= 0)
    return false;
  ProcHistoryBackSlot();
  return true;
}

bool ZuiProgWnd::GoForward() {
  if (mProcHistoryPos + 1 >= mProcHistory.size())
    return false;
  ProcHistoryForwardSlot();
  return true;
}

void ZuiProgWnd::UpdateHistoryButtons() {
  mBack->setEnabled(mProcHistoryPos > 0);
  mForward->setEnabled(mProcHistoryPos + 1 < mProcHistory.size());
}

void ZuiProgWnd::SelectProcSlot(int index) {
  if (mComboUpdateBlock == 0)
    ShowProcCall(EntryProcedure(mCombo->itemData(index)), nullptr, false, true);
}

// ZuiActProcWindow ----------------------------------------------------------------

ZuiProcListingEditorWdg *ZuiProgWnd::GetListingEditor() const {
  return qobject_cast<ZuiProcListingEditorWdg *>(mStack->currentWidget());
}

int ZuiProgWnd::GetListingEditorPcLine() const {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  return editor ? editor->GetProgCounterLine() : -2;
}

ZenProcedure *ZuiProgWnd::GetEditorProcedure() const {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  return editor ? editor->GetProcedure() : nullptr;
}

ZenProcCall *ZuiProgWnd::GetEditorProcCall() const {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  return editor ? editor->GetProcCall() : nullptr;
}

bool ZuiProgWnd::IsEditorProcedure(ZenProcedure *procedure) const {
  return procedure && GetEditorProcedure() == procedure;
}

ZuiProcListingEditorWdg *ZuiProgWnd::FindEditor(ZenProcedure *procedure) const {
  auto found = mEditors.find(procedure);
  // An editor whose procedure died is no editor of a procedure that now
  // lives at the same address.
  if (found == mEditors.end() || found->second->GetProcedure() != procedure)
    return nullptr;
  return found->second;
}

ZuiProcListingEditorWdg *ZuiProgWnd::GetOrCreateEditor(ZenProcedure *procedure) {
  if (!procedure)
    return nullptr;
  if (ZuiProcListingEditorWdg *editor = FindEditor(procedure))
    return editor;
  auto *editor = new ZuiProcListingEditorWdg(procedure, this, mStack);
  mStack->addWidget(editor);
  mEditors[procedure] = editor;
  // Tied to the editor: a notice from another thread is dropped when the
  // editor has gone first.
  connect(editor, &ZuiProcListingEditorWdg::ProcedureGone, editor,
          [this, editor](ZenProcedure *gone) { DropEditor(editor, gone); });
  return editor;
}

void ZuiProgWnd::DropEditor(ZuiProcListingEditorWdg *editor, ZenProcedure *gone) {
  auto found = mEditors.find(gone);
  if (found != mEditors.end() && found->second == editor)
    mEditors.erase(found);
  // Back and Forward must never reach the deleted procedure.
  for (int i = mProcHistory.size() - 1; i >= 0; --i)
    if (mProcHistory[i].procedure == gone) {
      mProcHistory.removeAt(i);
      if (i <= mProcHistoryPos)
        --mProcHistoryPos;
    }
  if (mProcHistoryPos < 0 && !mProcHistory.isEmpty())
    mProcHistoryPos = 0;
  UpdateHistoryButtons();
  mStack->removeWidget(editor);
  editor->deleteLater();
}

void ZuiProgWnd::ShowProcCall(ZenProcedure *procedure, ZenProcCall *call, bool fourth, int) {
  ShowProcCall(procedure, call, fourth, true);
}

void ZuiProgWnd::SetEditorProcCall(ZenProcedure *procedure, ZenProcCall *call) {
  if (ZuiProcListingEditorWdg *editor = FindEditor(procedure))
    editor->SetProcCall(call);
}

ZenExecInst *ZuiProgWnd::GetExecInst() const {
  if (!mProgram || mProgram->GetExecInstCount() == 0)
    return nullptr;
  return mProgram->GetExecInst(0).get();
}

int ZuiProgWnd::GetCurrentLine() const {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  return editor ? editor->GetCurrentLine() : -1;
}

// A pinned listing stays where it is unless the caller insists.
void ZuiProgWnd::ScrollToPc(bool force) {
  if (mListingPinned && !force)
    return;
  if (ZuiProcListingEditorWdg *editor = GetListingEditor())
    editor->EnsureCurrentLineVisible(force);
}

void ZuiProgWnd::ScrollToLines(int first, int count, bool force) {
  if (mListingPinned && !force)
    return;
  if (ZuiProcListingEditorWdg *editor = GetListingEditor())
    editor->EnsureLinesVisible(first, count, true, force);
}

void ZuiProgWnd::SelectLines(int first, bool clearFirst, int count) {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  if (!editor)
    return;
  if (clearFirst)
    editor->ClearSelection();
  editor->SelectLines(first, count);
}

void ZuiProgWnd::ClearSelection() {
  if (ZuiProcListingEditorWdg *editor = GetListingEditor())
    editor->ClearSelection();
}

void ZuiProgWnd::ClearSelectionOf(ZenProcedure *procedure) {
  if (ZuiProcListingEditorWdg *editor = FindEditor(procedure))
    editor->ClearSelection();
}
