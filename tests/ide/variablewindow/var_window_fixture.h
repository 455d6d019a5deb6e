// A program with its execution manager, active-procedure manager and one
// variable window, as the environment has them while the user steps.
#ifndef ZEPH_TESTS_IDE_VARIABLEWINDOW_VAR_WINDOW_FIXTURE_H
#define ZEPH_TESTS_IDE_VARIABLEWINDOW_VAR_WINDOW_FIXTURE_H

#include "exec_gui_support.h"
#include "qt_gtest_print.h"

#include "activeproc/ZuiActProcMngr.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiMainWndLink.h"
#include "variablewindow/ZuiCtrlVarWdgItem.h"
#include "variablewindow/ZuiIconicVarWdg.h"
#include "variablewindow/ZuiVarWdg.h"
#include "variablewindow/ZuiVarWnd.h"

#include "codemodel/files/ZenLoaderBase.h"
#include "execution/ZenProcCall.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QWidget>

#include <memory>

class VarWindowTest : public exec_gui_test::ProgramFixture {
protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    host = std::make_unique<QWidget>();
    ZuiMainWndLink::Set(host.get());
    manager = std::make_unique<ZuiExecMngr>(nullptr);
    ZuiActProcMngr::CreateInstance(host.get());
  }
  void TearDown() override {
    if (manager && manager->IsRunning())
      manager->StopExecution(true, true);
    window.reset();
    ZuiActProcMngr::DestroyInstance();
    manager.reset();
    ZuiMainWndLink::Set(nullptr);
    host.reset();
    ProgramFixture::TearDown();
  }
  /// Opens the window on the program as it is now.
  ZuiVarWnd *Open() {
    // Types as the editor leaves them after typing the lines.
    for (size_t i = 0; i < program->GetProcedureCount(); ++i)
      program->GetProcedureAt(i)->RefreshAfterEdit();
    manager->SetExecInst(MainInst().get());
    window = std::make_unique<ZuiVarWnd>(program.get());
    window->resize(600, 500);
    window->show();
    return window.get();
  }
  void Load(const char *example) {
    ZenProgLoader loader(std::string(ZEPH_EXAMPLES_DIR "/") + example, program.get(), 0);
    loader.ReadProgram(false);
    mainProc = program->GetMainProcedure();
  }
  void Step(int count) {
    for (int i = 0; i < count; ++i) {
      QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
      manager->Run(1);
      ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return stopped.count() > 0; }));
    }
  }
  ZuiVarWdg *Widget() const { return window->ActiveVarWdg(); }
  QString Cell(const char *name) const {
    ZuiCtrlVarWdgItem *item = Widget()->FindCtrlVarItem(QString::fromLatin1(name));
    return item ? item->text() : QStringLiteral("<no row>");
  }
  bool Marked(const char *name) const {
    ZuiCtrlVarWdgItem *item = Widget()->FindCtrlVarItem(QString::fromLatin1(name));
    return item && item->HasModifiedMark();
  }
  ZuiIconicVarWdg *Tile(const char *name) const { return Widget()->FindIconicVarWdg(QString::fromLatin1(name)); }

  std::unique_ptr<QWidget> host;
  std::unique_ptr<ZuiExecMngr> manager;
  std::unique_ptr<ZuiVarWnd> window;
};

#endif
