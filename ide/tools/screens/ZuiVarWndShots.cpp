// Photographs the variable window during a step through an example: the
// main window with the variable window docked, after read_image and a few
// steps into the loop, and the variable window alone. Writes
// varwnd_step_mainwnd.png and varwnd_step.png into the directory given as
// the argument. Settings live in a temporary directory.
#include "client/mainwindow/ZuiDockingConfig.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/actionhandler/ZuiProgActionHandler.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiGuiGlobals.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "variablewindow/ZuiVarWnd.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowManager.h"
#include "tools/ZuiSettle.h"

#include <QAction>
#include <qtadvanceddocking/DockAreaWidget.h>
#include <qtadvanceddocking/DockManager.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool Save(QWidget *window, const QString &path) {
  const bool saved = window && window->grab().save(path);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

bool StepOnce(ZuiMainWnd *window) {
  QAction *step = window->findChild<QAction *>(QStringLiteral("actionStep"));
  if (!step || !step->isEnabled())
    return false;
  step->trigger();
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  QElapsedTimer timer;
  timer.start();
  while ((execution->IsExecuting() || execution->IsRunning()) && timer.elapsed() < 20000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  Settle(100);
  return true;
}

} // namespace

int main(int argc, char **argv) {
  QTemporaryDir home;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screens");
  QDir().mkpath(out);
  InitGuiGlobals();
  ZuiSettings::EnsureMainQSettings(home.filePath(QStringLiteral("Zephrel.ini")));
  ZuiGlobalSettingsImpl::Create(ZuiSettingMngr::Instance());
  ConfigureDocking();
  ZuiVarWnd::RegisterWindowKind();

  ZuiWindowManager::ResetRunState();
  QPointer<ZuiMainWnd> window = new ZuiMainWnd(new ZuiProgActionHandler());
  window->showNormal();
  window->setGeometry(40, 40, 1400, 900);
  Settle(500);
  ZuiProgActionHandler::Instance()->OpenProgramSlot(QStringLiteral(ZEPH_EXAMPLES_DIR "/count_blobs.zeph"));
  Settle(300);
  window->VarWndSlot();
  Settle(200);
  // The default layout leaves the bottom row little room: give the
  // variable window a third of the height for the picture.
  if (ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(ZuiVarWnd::Instance()))
    if (sub->dockManager() && sub->dockAreaWidget())
      sub->dockManager()->setSplitterSizes(sub->dockAreaWidget(), {560, 340});
  Settle(200);
  bool ok = true;
  // read_image, Counts := [], into the loop, over count_blobs, Counts := [...]
  for (int i = 0; i < 5; ++i)
    ok = StepOnce(window) && ok;
  ok = Save(window, out + QStringLiteral("/varwnd_step_mainwnd.png")) && ok;
  ok = Save(ZuiVarWnd::Instance(), out + QStringLiteral("/varwnd_step.png")) && ok;
  window->close();
  Settle(100);
  return ok ? 0 : 1;
}
