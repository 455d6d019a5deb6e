// The tabs of the program window: what a tab holds, opening, closing,
// switching and moving tabs, the tab bar's context menu and tab list, the
// listing font size and the window's key filter.

#include "programwindow/ZuiProgWnd.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/ZuiProgWndActions.h"
#include "programwindow/ZuiProgWndTabData.h"
#include "themes/ZuiThemeManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace {
using prog_wnd_tabs::EntryProcedure;
using prog_wnd_tabs::TabData;
using prog_wnd_tabs::TabProcedure;

// The tab context menu joins a command with the tab index in its data.
constexpr quint32 TagMask = 0xF0000000u;
constexpr quint32 IndexMask = 0x0FFFFFFFu;
constexpr quint32 TagNew = 0x20000000u;
constexpr quint32 TagClose = 0x40000000u;
constexpr quint32 TagCloseOthers = 0x80000000u;
} // namespace

void ZuiProgWnd::SetUpTabBar() {
  mTabs->setTabsClosable(true);
  mTabs->setExpanding(true);
  mTabs->setMovable(true);
  mTabs->setUsesScrollButtons(true);
  mTabs->setDocumentMode(false);
  mTabs->setDrawBase(false);
  mTabs->setElideMode(Qt::ElideRight);
  mTabs->setContextMenuPolicy(Qt::CustomContextMenu);
  mTabContainer->hide();
  connect(mTabs, &QTabBar::tabCloseRequested, this, &ZuiProgWnd::CloseTabSlot);
  connect(mTabs, &QTabBar::currentChanged, this, &ZuiProgWnd::ChangedTabSlot);
  connect(mTabs, &QWidget::customContextMenuRequested, this, &ZuiProgWnd::BuildTabBarContextMenu);
  connect(mNewTabButton, &QToolButton::clicked, this, &ZuiProgWnd::OpenTabSlot);
  auto *list = new QMenu(mTabListButton);
  list->setObjectName(QStringLiteral("TabListMenu"));
  mTabListButton->setMenu(list);
  mTabListButton->setPopupMode(QToolButton::InstantPopup);
  connect(list, &QMenu::aboutToShow, this, &ZuiProgWnd::TabListMenu);
  connect(list, &QMenu::triggered, this, &ZuiProgWnd::TabListMenuAction);
  connect(this, &ZuiProgWnd::TabBarUpdateRequest, this, &ZuiProgWnd::UpdateTabBarSlot,
          Qt::QueuedConnection);
  mTabBarUpdatePending = false;
  for (QAction *action : {mActions->actionIncProcListingFontSize,
                          mActions->actionDecProcListingFontSize})
    action->installEventFilter(this);
}

void ZuiProgWnd::RefreshTab(int index, ZenProcedure *procedure) {
  if (!procedure || index < 0 || index >= mTabs->count())
    return;
  QString text = QString::fromStdString(procedure->GetName());
  if (procedure->GetChangeCounter() != 0)
    text.prepend(QLatin1Char('*'));
  mTabs->setTabText(index, text);
  mTabs->setTabData(index, TabData(procedure));
  mTabs->setTabIcon(index, ZuiThemeManager::GetProcedureIcon(*procedure, false, -1));
  const int entry = FindComboEntry(procedure);
  mTabs->setTabToolTip(index, entry >= 0 ? mCombo->itemText(entry)
                                         : QString::fromStdString(procedure->GetName()));
}

QList<ZenProcedure *> ZuiProgWnd::CollectProcedures() const {
  QList<ZenProcedure *> procedures;
  if (!mProgram)
    return procedures;
  // The main procedure leads; the others follow by name.
  ZenProcedure *mainProc = mProgram->GetMainProcedure();
  for (size_t i = 0; i < mProgram->GetProcedureCount(); ++i)
    if (ZenProcedure *procedure = mProgram->GetProcedureAt(i))
      if (procedure != mainProc)
        procedures.append(procedure);
  std::stable_sort(procedures.begin(), procedures.end(), [](ZenProcedure *a, ZenProcedure *b) {
    return QString::fromStdString(a->GetName())
               .compare(QString::fromStdString(b->GetName()), Qt::CaseInsensitive) < 0;
  });
  if (mainProc)
    procedures.prepend(mainProc);
  return procedures;
}

int ZuiProgWnd::CountProcedures() const { return CollectProcedures().size(); }

ZenProcedure *ZuiProgWnd::FindProcWithoutTab() const {
  for (ZenProcedure *procedure : CollectProcedures())
    if (FindProcTab(procedure) < 0)
      return procedure;
  return nullptr;
}

void ZuiProgWnd::RequestTabBarUpdate() {
  if (mTabBarUpdatePending)
    return;
  mTabBarUpdatePending = true;
  emit TabBarUpdateRequest();
}

void ZuiProgWnd::UpdateTabBarSlot() {
  for (int i = mTabs->count() - 1; i >= 0; --i) {
    ZenProcedure *procedure = TabProcedure(mTabs->tabData(i));
    if (!procedure)
      CloseTabSlot(i);
    else
      RefreshTab(i, procedure);
  }
  mTabBarUpdatePending = false;
}

void ZuiProgWnd::CloseTabSlot(int index) {
  if (mTabs->count() == 0 || index < 0 || index >= mTabs->count())
    return;
  mTabs->removeTab(index);
  if (mTabs->count() == 1)
    mTabContainer->hide();
}

void ZuiProgWnd::OpenTabSlot() {
  if (ZenProcedure *procedure = FindProcWithoutTab())
    DeferActivation(ShowProcCall(procedure, nullptr, true, true));
}

void ZuiProgWnd::ChangedTabSlot(int index) {
  for (int i = 0; i < mTabs->count(); ++i) {
    QWidget *button = mTabs->tabButton(i, QTabBar::RightSide);
    if (!button)
      continue;
    button->setVisible(i == index);
    if (i == index) {
      button->setToolTip(tr("Close this tab card"));
      if (auto *closer = qobject_cast<QAbstractButton *>(button))
        closer->setShortcut(QKeySequence(QStringLiteral("Alt+Del")));
    }
  }
  if (index < 0 || index >= mTabs->count())
    return;
  ZenProcedure *procedure = TabProcedure(mTabs->tabData(index));
  if (procedure && procedure != GetEditorProcedure())
    DeferActivation(ShowProcCall(procedure, nullptr, false, true));
}

void ZuiProgWnd::ShowNextTabSlot() {
  const int n = mTabs->count();
  if (n == 0)
    return;
  const int c = mTabs->currentIndex();
  mTabs->setCurrentIndex(c + 1 < n ? c + 1 : 0);
}

void ZuiProgWnd::ShowPrevTabSlot() {
  const int n = mTabs->count();
  if (n == 0)
    return;
  const int c = mTabs->currentIndex();
  mTabs->setCurrentIndex(c - 1 >= 0 ? c - 1 : n - 1);
}

void ZuiProgWnd::MoveTabLeftSlot() {
  const int n = mTabs->count();
  const int c = mTabs->currentIndex();
  if (n == 0 || c < 0)
    return;
  const int target = c - 1 >= 0 ? c - 1 : n - 1;
  mTabs->moveTab(c, target);
  ChangedTabSlot(c);
  ChangedTabSlot(target);
}

void ZuiProgWnd::MoveTabRightSlot() {
  const int n = mTabs->count();
  const int c = mTabs->currentIndex();
  if (n == 0 || c < 0)
    return;
  const int target = c + 1 < n ? c + 1 : 0;
  mTabs->moveTab(c, target);
  ChangedTabSlot(c);
  ChangedTabSlot(target);
}

void ZuiProgWnd::BuildTabBarContextMenu(const QPoint &pos) {
  const int i = mTabs->tabAt(pos);
  QMenu menu(mTabs);
  menu.setObjectName(QStringLiteral("TabBarContextMenu"));
  // Outside every tab the index (-1) does not survive the joining: the
  // entries then do nothing.
  const quint32 index = static_cast<quint32>(i);
  QAction *create = menu.addAction(tr("New"));
  create->setData(index | TagNew);
  create->setEnabled(mTabs->count() < CountProcedures());
  menu.addAction(tr("Close"))->setData(index | TagClose);
  menu.addAction(tr("Close others"))->setData(index | TagCloseOthers);
  connect(&menu, &QMenu::triggered, this, &ZuiProgWnd::TabBarMenuAction);
  const QPoint global = mTabs->mapToGlobal(pos);
  menu.move(global);
  RunMenu(&menu, global);
}

void ZuiProgWnd::TabBarMenuAction(QAction *action) {
  if (!action)
    return;
  const quint32 data = action->data().toUInt();
  const quint32 tag = data & TagMask;
  const int index = static_cast<int>(data & IndexMask);
  if (index >= mTabs->count())
    return;
  if (tag == TagNew) {
    mTabs->setCurrentIndex(index);
    OpenTabSlot();
  } else if (tag == TagClose) {
    CloseTabSlot(index);
  } else if (tag == TagCloseOthers) {
    for (int i = mTabs->count() - 1; i >= 0; --i)
      if (i != index)
        CloseTabSlot(i);
  }
}

void ZuiProgWnd::TabListMenu() {
  QMenu *menu = mTabListButton->menu();
  if (!menu)
    return;
  menu->clear();
  for (int i = 0; i < mTabs->count(); ++i) {
    QAction *entry = menu->addAction(mTabs->tabIcon(i), mTabs->tabText(i));
    entry->setData(QVariant::fromValue(TabProcedure(mTabs->tabData(i))));
  }
}

void ZuiProgWnd::TabListMenuAction(QAction *action) {
  ZenProcedure *procedure = action ? EntryProcedure(action->data()) : nullptr;
  if (procedure && procedure != GetEditorProcedure())
    DeferActivation(ShowProcCall(procedure, nullptr, false, true));
}

void ZuiProgWnd::ChangeFontSize(int step) {
  ZuiProcListingEditorWdg *editor = GetListingEditor();
  if (!editor)
    return;
  editor->ZoomListingFont(step);
}

void ZuiProgWnd::IncProcListingFontSizeSlot() { ChangeFontSize(1); }
void ZuiProgWnd::DecProcListingFontSizeSlot() { ChangeFontSize(-1); }

bool ZuiProgWnd::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && event->type() == QEvent::ShortcutOverride) {
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers held = key->modifiers() | QApplication::keyboardModifiers();
    if (key->key() == Qt::Key_W && (held & Qt::ControlModifier)) {
      if (mTabs->count() >= 2)
        CloseTabSlot(mTabs->currentIndex());
      else
        close();
      event->accept();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
