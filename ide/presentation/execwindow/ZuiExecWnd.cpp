#include "execwindow/ZuiExecWnd.h"

#include "execwindow/ZuiCallStackWnd.h"
#include "execwindow/ZuiEngineProxy.h"
#include "execwindow/ZuiRuntimeIcons.h"
#include "execwindow/ZuiThreadWnd.h"
#include "gui/ZuiConvert.h"
#include "gui/ZuiMainWndLink.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QPointer>
#include <QSplitter>
#include <QToolButton>

namespace {
QPointer<ZuiExecWnd> openWindow;

const QString SplitterKey = QStringLiteral("ExecWndSplitterSizes");

// The keys and their defaults exist before the window is first opened.
const int ExecWndSettingsQueued =
    ZuiSettingMngr::QueueRegistration([] { ZuiExecWnd::WndSettings registration(nullptr); });
} // namespace

ZuiExecWnd::WndSettings::WndSettings(ZuiExecWnd *window)
    : ZuiWndSettings<ZuiExecWnd>(QStringLiteral("CallStackWnd"), window, true) {
  RegisterGeometry(QPoint(200, 200), QSize(-1, -1));
  AddSetting(ZuiSettingMngr::Instance()->AddSettingSubscribed(GetGroup(), SplitterKey, this,
                                                              &WndSettings::OnSplitterSetting, QVariant()),
             true, true, false);
}

void ZuiExecWnd::WndSettings::OnSplitterSetting(ZuiSettingChangeContext *context) {
  if (!context || !context->GetStore() || !m_typedWindow)
    return;
  if (context->GetType() == -96) {
    QByteArray state;
    ReadSettingByteArray(*context->GetStore(), SplitterKey, state);
    // An empty or unreadable state leaves the splitter as it is.
    if (!state.isEmpty())
      m_typedWindow->splitter->restoreState(state);
  } else if (context->GetType() == -94) {
    WriteSettingByteArray(*context->GetStore(), SplitterKey, m_typedWindow->splitter->saveState(), false);
  }
}

ZuiExecWnd::ZuiExecWnd(ZenExecInstMain *inst) : execInst(inst), proxy(std::make_unique<ZuiEngineProxy>(inst)) {
  setObjectName(QStringLiteral("ZuiExecWnd"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(496, 304);
  setWindowTitle(tr("Thread View / Call Stack"));
  auto *grid = new QGridLayout(this);
  grid->setSpacing(4);
  grid->setContentsMargins(4, 4, 4, 4);
  auto *buttons = new QHBoxLayout;
  buttons->setSpacing(4);
  auto makeButton = [this](const char *name, const QString &text, const char *icon, const QString &tip,
                           const char *key) {
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setIcon(ZuiRuntimeIcons::Get(icon));
    button->setIconSize(QSize(20, 20));
    button->setShortcut(QKeySequence(QLatin1String(key)));
    button->setCheckable(true);
    button->setChecked(true);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    AppendShortcutToToolTip(button);
    return button;
  };
  showThreadWndButton = makeButton("ShowThreadWndButton", tr("Show Thread Window"), "threads_korvane",
                                   tr("Show / Hide the Thread View"), "T");
  showCallStackWndButton = makeButton("ShowCallStackWndButton", tr("Show Call Stack"), "call_stack_korvane",
                                      tr("Show / Hide the Call Stack"), "C");
  buttons->addWidget(showThreadWndButton);
  buttons->addWidget(showCallStackWndButton);
  applicationThreadsLabel = new QLabel(tr("Debug mode: Restricted threading support"), this);
  applicationThreadsLabel->setObjectName(QStringLiteral("ApplicationThreadsLabel"));
  QFont bold = applicationThreadsLabel->font();
  bold.setWeight(75);
  applicationThreadsLabel->setFont(bold);
  applicationThreadsLabel->setToolTip(
      tr("The standard thread view is unavailable. Debugging of threads created with par_start is currently "
         "unsupported. Multiple application threads are supported but can only be viewed and switched while the "
         "engine is in stopped mode."));
  buttons->addWidget(applicationThreadsLabel);
  applicationThreadsFrame = new QFrame(this);
  applicationThreadsFrame->setObjectName(QStringLiteral("ApplicationThreadsFrame"));
  applicationThreadsFrame->setFrameShape(QFrame::NoFrame);
  applicationThreadsFrame->setMinimumSize(10, 0);
  auto *frameLayout = new QHBoxLayout(applicationThreadsFrame);
  frameLayout->setObjectName(QStringLiteral("horizontalLayout"));
  frameLayout->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(applicationThreadsFrame);
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 0);
  splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName(QStringLiteral("splitter"));
  threadWnd = new ZuiThreadWnd(splitter);
  threadWnd->setObjectName(QStringLiteral("ThreadWnd"));
  callStackWnd = new ZuiCallStackWnd(splitter);
  callStackWnd->setObjectName(QStringLiteral("CallStackWnd"));
  splitter->addWidget(threadWnd);
  splitter->addWidget(callStackWnd);
  grid->addWidget(splitter, 1, 0);

  threadWnd->SetEngineData(inst, proxy.get());
  callStackWnd->SetEngineData(inst, proxy.get());
  (void)ExecWndSettingsQueued;
  settings = std::make_unique<WndSettings>(this);
  settings->RestoreSettings(nullptr);
  AdaptShowWndToolButtonsSlot();
  if (IsRemoteDebuggingActive())
    ShowRemoteDebuggingNotice();
  else {
    applicationThreadsLabel->hide();
    applicationThreadsFrame->hide();
  }
  connect(showThreadWndButton, &QToolButton::clicked, this, &ZuiExecWnd::ToggleShowThreadWndSlot);
  connect(showCallStackWndButton, &QToolButton::clicked, this, &ZuiExecWnd::ToggleShowCallStackWndSlot);
  connect(splitter, &QSplitter::splitterMoved, this, &ZuiExecWnd::AdaptShowWndToolButtonsSlot);
}

ZuiExecWnd::~ZuiExecWnd() {
  // The collector stops before the panes that read its lists go.
  proxy.reset();
  // Saves the splitter state while its handler still exists.
  settings->CloseWindow();
  settings.reset();
}

ZuiExecWnd *ZuiExecWnd::CreateExecWnd(ZenExecInstMain *execInst) {
  if (openWindow) {
    ZuiWindowManager::Instance()->RaiseWindow(openWindow);
    return openWindow;
  }
  openWindow = new ZuiExecWnd(execInst);
  return openWindow;
}

ZuiExecWnd *ZuiExecWnd::Instance() { return openWindow; }

QVariant ZuiExecWnd::MainInstArgument(ZenExecInstMain *execInst) {
  return QVariant::fromValue(static_cast<void *>(execInst));
}

void ZuiExecWnd::RegisterWindowKind() {
  ZuiWindowManager::RegisterWindowKind(
      Zui::WindowManager::ExecWnd, [](const QString &, const QVariant &argument) -> QObject * {
        auto *inst = static_cast<ZenExecInstMain *>(argument.value<void *>());
        // Only opened for a program that has a main instance.
        return inst ? CreateExecWnd(inst) : nullptr;
      });
}

void ZuiExecWnd::ShowRemoteDebuggingNotice() {
  // Only the call stack of an engine in another application can be shown.
  ToggleShowCallStackWndSlot(true);
  ToggleShowThreadWndSlot(false);
  showThreadWndButton->setEnabled(false);
  showCallStackWndButton->setEnabled(false);
  QWidget *mainWindow = ZuiMainWndLink::MainWindow();
  auto *action = mainWindow ? mainWindow->findChild<QAction *>(QStringLiteral("actionShowApplicationThreads")) : nullptr;
  if (!action)
    return;
  auto *bar = new QToolBar(applicationThreadsFrame);
  bar->setStyleSheet(QStringLiteral("QToolBar { border: 0px }"));
  bar->addAction(action);
  applicationThreadsFrame->layout()->addWidget(bar);
  if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action))) {
    button->setAutoRaise(false);
    button->setMinimumHeight(showThreadWndButton->height());
  }
}

void ZuiExecWnd::ToggleShowThreadWndSlot(bool checked) {
  splitter->setSizes(checked ? QList<int>{50, 50} : QList<int>{0, 100});
  AdaptShowWndToolButtonsSlot();
}

void ZuiExecWnd::ToggleShowCallStackWndSlot(bool checked) {
  splitter->setSizes(checked ? QList<int>{50, 50} : QList<int>{100, 0});
  AdaptShowWndToolButtonsSlot();
}

void ZuiExecWnd::AdaptShowWndToolButtonsSlot() {
  QList<int> sizes = splitter->sizes();
  showThreadWndButton->setChecked(!sizes.isEmpty() && sizes.first() > 0);
  showCallStackWndButton->setChecked(!sizes.isEmpty() && sizes.last() > 0);
}
