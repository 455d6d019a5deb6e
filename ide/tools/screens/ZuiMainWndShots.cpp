// Photographs the main window: after a first start with empty settings, and
// after a restart that restored a changed layout. Writes
// mainwnd_first_start.png and mainwnd_restart.png into the directory given
// as the argument, mainwnd_example.png with an example program open, and
// operatorwnd_threshold.png with a threshold call composed in the operator
// window.
// Settings live in a temporary directory.
#include "client/ZuiDockingConfig.h"
#include "client/ZuiMainWnd.h"
#include "client/ZuiProgActionHandler.h"
#include "gui/ZuiGuiGlobals.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "operatorwindow/ZuiOperatorWnd.h"
#include "activeproc/ZuiActProcMngr.h"
#include "programwindow/ZuiProcListingEditorWdg.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"
#include "tools/ZuiSettle.h"

#include <QApplication>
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
  window->close();
  Settle(100);
  return ok ? 0 : 1;
}
