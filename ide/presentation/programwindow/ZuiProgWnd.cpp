#include "programwindow/ZuiProgWnd.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstMain.h"
#include "infra/ZbException.h"
#include "programwindow/ZuiProcListingEditorWdg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(ZenProcedure *)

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

ZenProcedure *ProcedureOf(const QVariant &data) {
  return data.canConvert<ZenProcedure *>() ? data.value<ZenProcedure *>() : nullptr;
}
} // namespace

ZuiProgWnd::ZuiProgWnd(ZenProgram *program, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ZuiProgWnd"));
  setWindowTitle(tr("Program"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto *top = new QHBoxLayout();
  mBack = new QToolButton(this);
  mBack->setObjectName(QStringLiteral("ProcHistoryBackButton"));
  mBack->setArrowType(Qt::LeftArrow);
  mBack->setToolTip(tr("Back"));
  mForward = new QToolButton(this);
  mForward->setObjectName(QStringLiteral("ProcHistoryForwardButton"));
  mForward->setArrowType(Qt::RightArrow);
  mForward->setToolTip(tr("Forward"));
  mCombo = new QComboBox(this);
  mCombo->setObjectName(QStringLiteral("ProgramProceduresComboBox"));
  mCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  top->addWidget(mBack);
  top->addWidget(mForward);
  top->addWidget(mCombo, 1);
  layout->addLayout(top);
  mTabContainer = new QWidget(this);
  mTabContainer->setObjectName(QStringLiteral("TabBarContainer"));
  auto *tabLayout = new QHBoxLayout(mTabContainer);
  tabLayout->setContentsMargins(0, 0, 0, 0);
  mTabs = new QTabBar(mTabContainer);
  mTabs->setObjectName(QStringLiteral("ProcTabBar"));
  mTabs->setTabsClosable(false);
  mTabs->setExpanding(false);
  tabLayout->addWidget(mTabs);
  tabLayout->addStretch();
  mTabContainer->hide();
  layout->addWidget(mTabContainer);
  mStack = new QStackedWidget(this);
  mStack->setObjectName(QStringLiteral("ProcStack"));
  layout->addWidget(mStack, 1);

  connect(mBack, &QToolButton::clicked, this, [this] { GoBack(); });
  connect(mForward, &QToolButton::clicked, this, [this] { GoForward(); });
  connect(mCombo, QOverload<int>::of(&QComboBox::activated), this, &ZuiProgWnd::SelectProcSlot);
  connect(mTabs, &QTabBar::tabBarClicked, this, &ZuiProgWnd::TabSlot);
  SetProgram(program);
}

ZuiProgWnd::~ZuiProgWnd() { ClearEditors(); }

void ZuiProgWnd::ClearEditors() {
  for (auto &entry : mEditors)
    delete entry.second;
  mEditors.clear();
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
    // The main procedure leads; the others follow by name.
    ZenProcedure *mainProc = mProgram->GetMainProcedure();
    QList<ZenProcedure *> others;
    for (size_t i = 0; i < mProgram->GetProcedureCount(); ++i)
      if (ZenProcedure *procedure = mProgram->GetProcedureAt(i))
        if (procedure != mainProc)
          others.append(procedure);
    std::stable_sort(others.begin(), others.end(), [](ZenProcedure *a, ZenProcedure *b) {
      return QString::fromStdString(a->GetName()).compare(QString::fromStdString(b->GetName()),
                                                          Qt::CaseInsensitive) < 0;
    });
    others.prepend(mainProc);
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
    if (ProcedureOf(mCombo->itemData(i)) == procedure)
      return i;
  return -1;
}

int ZuiProgWnd::FindProcTab(ZenProcedure *procedure) const {
  if (!procedure)
    return -1;
  for (int i = mTabs->count() - 1; i >= 0; --i)
    if (ProcedureOf(mTabs->tabData(i)) == procedure)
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
  if (current >= 0) {
    mTabs->setTabText(current, QString::fromStdString(procedure->GetName()));
    mTabs->setTabData(current, QVariant::fromValue(procedure));
    mTabs->setTabToolTip(current, EntryText(procedure));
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
    tab = mTabs->insertTab(insertIndex, QString());
    mTabs->setTabText(tab, QString::fromStdString(procedure->GetName()));
    mTabs->setTabData(tab, QVariant::fromValue(procedure));
    if (mTabs->count() > 1)
      mTabContainer->show();
  }
  mTabs->setCurrentIndex(tab);
}

void ZuiProgWnd::PushProcHistory(ZenProcedure *procedure) {
  if (mProcHistoryPos >= 0 && mProcHistoryPos < mProcHistory.size() &&
      mProcHistory[mProcHistoryPos] == procedure)
    return;
  // Showing a procedure after going back forgets the entries ahead.
  while (mProcHistory.size() > mProcHistoryPos + 1)
    mProcHistory.removeLast();
  mProcHistory.append(procedure);
  while (mProcHistory.size() > HistoryLimit)
    mProcHistory.removeFirst();
  mProcHistoryPos = mProcHistory.size() - 1;
}

bool ZuiProgWnd::GoBack() {
  if (mProcHistoryPos <= 0)
    return false;
  --mProcHistoryPos;
  ShowProcCall(mProcHistory[mProcHistoryPos], nullptr, false, false);
  return true;
}

bool ZuiProgWnd::GoForward() {
  if (mProcHistoryPos + 1 >= mProcHistory.size())
    return false;
  ++mProcHistoryPos;
  ShowProcCall(mProcHistory[mProcHistoryPos], nullptr, false, false);
  return true;
}

void ZuiProgWnd::UpdateHistoryButtons() {
  mBack->setEnabled(mProcHistoryPos > 0);
  mForward->setEnabled(mProcHistoryPos + 1 < mProcHistory.size());
}

void ZuiProgWnd::SelectProcSlot(int index) {
  if (mComboUpdateBlock == 0)
    ShowProcCall(ProcedureOf(mCombo->itemData(index)), nullptr, false, true);
}

void ZuiProgWnd::TabSlot(int index) {
  if (index >= 0)
    ShowProcCall(ProcedureOf(mTabs->tabData(index)), nullptr, false, true);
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
  return found == mEditors.end() ? nullptr : found->second;
}

ZuiProcListingEditorWdg *ZuiProgWnd::GetOrCreateEditor(ZenProcedure *procedure) {
  if (!procedure)
    return nullptr;
  if (ZuiProcListingEditorWdg *editor = FindEditor(procedure))
    return editor;
  auto *editor = new ZuiProcListingEditorWdg(procedure, this, mStack);
  mStack->addWidget(editor);
  mEditors[procedure] = editor;
  return editor;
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

void ZuiProgWnd::ScrollToPc(bool force) {
  if (ZuiProcListingEditorWdg *editor = GetListingEditor())
    if (editor->GetProgCounterLine() >= 0)
      editor->ScrollToLine(editor->GetProgCounterLine(), 0, force);
}

void ZuiProgWnd::ScrollToLines(int first, int, bool force) {
  if (ZuiProcListingEditorWdg *editor = GetListingEditor())
    editor->ScrollToLine(first, 0, force);
}

// Selecting lines belongs to the editing listing, which comes later.
void ZuiProgWnd::SelectLines(int, bool, int) {}
void ZuiProgWnd::ClearSelection() {}
void ZuiProgWnd::ClearSelectionOf(ZenProcedure *) {}
