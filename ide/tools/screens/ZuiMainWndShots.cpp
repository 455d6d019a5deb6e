// Photographs the main window: after a first start with empty settings, and
// after a restart that restored a changed layout. Writes
// mainwnd_first_start.png and mainwnd_restart.png into the directory given
// as the argument, mainwnd_example.png with an example program open,
// operatorwnd_threshold.png with a threshold call composed in the operator
// window, mainwnd_run_example.png after running an example that shows an
// image and its regions, and exception_box.png with the box of a failing
// operator.
// Settings live in a temporary directory.
#include "client/mainwindow/ZuiDockingConfig.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/actionhandler/ZuiProgActionHandler.h"
#include "client/actionhandler/ZuiProgramFiles.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "devops/ZuiDevOperatorHandler.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiGuiGlobals.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "operatorwindow/ZuiOperatorWnd.h"
#include "activeproc/ZuiActProcMngr.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"
#include "tools/ZuiSettle.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

ZuiMainWnd *StartMainWindow() {
  ZuiWindowManager::ResetRunState();
  auto *window = new ZuiMainWnd(new ZuiProgActionHandler());
  // Without a window manager the screen-sized first start is left to us.
  window->showNormal();
  window->setGeometry(40, 40, 1400, 900);
  Settle(500);
  return window;
}

QWidget *FirstWindowOf(int kind) {
  for (ZuiSubWindow *sub : ZuiWindowManager::AllSubWindows())
    if (!sub->isClosed() && WindowClassNameOf(sub->GetWidget()) == WindowClassNameList(kind))
      return sub->GetWidget();
  return nullptr;
}

bool Save(QWidget *window, const QString &path) {
  const bool saved = window->grab().save(path);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

// Runs the shown program to its end; the box of a failing operator is
// photographed into `boxPicture` (when given) and answered.
bool RunToEnd(ZuiMainWnd *window, const QString &boxPicture) {
  bool boxSaved = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
      return;
    Settle(200);
    if (!boxPicture.isEmpty() && !boxSaved)
      boxSaved = Save(box, boxPicture);
    box->accept();
  });
  answer.start(50);
  window->findChild<QAction *>(QStringLiteral("actionRun"))->trigger();
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  QElapsedTimer timer;
  timer.start();
  Settle(100);
  while ((execution->IsRunning() || execution->IsExecuting()) && timer.elapsed() < 20000)
    Settle(50);
  Settle(300);
  return boxPicture.isEmpty() || boxSaved;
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
  ZuiOperatorWnd::RegisterWindowKind();

  QPointer<ZuiMainWnd> window = StartMainWindow();
  bool ok = Save(window, out + QStringLiteral("/mainwnd_first_start.png"));

  // A changed layout: the variable window as a tab beside the program
  // window, and a second graphics window.
  using namespace Zui::WindowManager;
  ZuiWindowManager::Instance()->DockAsTab(FirstWindowOf(VarWnd), FirstWindowOf(ProgWnd));
  window->GraphicsWndSlot();
  Settle(200);
  window->close();
  Settle(200);
  // The old window goes before the new one sets up its managers.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  window = StartMainWindow();
  ok = Save(window, out + QStringLiteral("/mainwnd_restart.png")) && ok;

  ZuiProgActionHandler::Instance()->OpenProgramSlot(QStringLiteral(ZEPH_EXAMPLES_DIR "/count_blobs.zeph"));
  Settle(300);
  ok = Save(window, out + QStringLiteral("/mainwnd_example.png")) && ok;

  // A threshold call composed before the for loop of the example.
  if (ZenProgram *program = ZuiProgActionHandler::Instance()->GetCurrentProgram())
    program->GetMainProcedure()->SetInsertPosition(4);
  if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
    if (ZuiProcListingEditorWdg *editor = manager->GetListingEditor(false))
      editor->UpdateListing(ZuiProcListingEditorWdg::ReasonAll);
  window->InsertCodeIntoEditor(QStringLiteral("threshold"), nullptr);
  Settle(200);
  if (ZuiOperatorWnd *operatorWnd = ZuiOperatorWnd::Instance()) {
    operatorWnd->SelectOperatorByText(QStringLiteral("threshold"));
    Settle(300);
    ok = Save(window, out + QStringLiteral("/mainwnd_operatorwnd.png")) && ok;
    // Floating at its own default size, the fields have room.
    if (ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(operatorWnd)) {
      sub->setFloating();
      Settle(200);
      if (QWidget *floating = sub->window())
        floating->resize(786, 555);
      Settle(300);
    }
    ok = Save(operatorWnd, out + QStringLiteral("/operatorwnd_threshold.png")) && ok;
  } else {
    ok = false;
  }

  ZuiDevOperatorHandler::CreateInstance();
  // The example opens its own window; the others would only crowd it.
  for (QWidget *widget : window->GetGraphicsWindows())
    if (auto *graphics = qobject_cast<ZuiGraphicsWnd *>(widget))
      window->CloseGraphicsWndByHandle(graphics->GetWindowHandle());
  Settle(200);
  ZuiProgActionHandler::Instance()->OpenProgramSlot(QStringLiteral(ZEPH_EXAMPLES_DIR "/display_regions.zeph"));
  Settle(300);
  ok = RunToEnd(window, QString()) && ok;
  ok = Save(window, out + QStringLiteral("/mainwnd_run_example.png")) && ok;

  // A program whose operator fails on a missing file.
  const QString failing = home.filePath(QStringLiteral("failing.zeph"));
  QFile file(failing);
  if (file.open(QIODevice::WriteOnly)) {
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zephrel file_version=\"1.2\">\n"
               "<procedure name=\"main\">\n<interface/>\n<body>\n"
               "<l>read_image (Image, 'ramp_disk')</l>\n"
               "<l>read_image (Missing, 'no_such_image')</l>\n"
               "</body>\n<docu id=\"main\">\n<parameters/>\n</docu>\n</procedure>\n</zephrel>\n");
    file.close();
  }
  ZuiProgramFiles::CurrentProgram()->ClearModified();
  ZuiProgActionHandler::Instance()->OpenProgramSlot(failing);
  Settle(300);
  ok = RunToEnd(window, out + QStringLiteral("/exception_box.png")) && ok;
  ZuiProgramFiles::CurrentProgram()->ClearModified();
  window->close();
  Settle(100);
  return ok ? 0 : 1;
}
