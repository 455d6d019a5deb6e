// Stepping through a loop with the variable window showing 50 variables:
// the time of one single step from the command to the refreshed window
// (execution thread, stop handling, value cells), against the same steps
// without a window. The reported time per iteration is the time per step.

#include "activeproc/ZuiActProcMngr.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiGuiGlobals.h"
#include "gui/ZuiMainWndLink.h"
#include "gui/ZuiSyncToGuiHelper.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "variablewindow/ZuiCtrlVarWdgItem.h"
#include "variablewindow/ZuiVarWdg.h"
#include "variablewindow/ZuiVarWnd.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kVariables = 50;

void StepOnce(ZuiExecMngr &manager) {
  bool stopped = false;
  QMetaObject::Connection done = QObject::connect(&manager, &ZuiExecMngr::HasStopped, [&] { stopped = true; });
  manager.Run(1);
  while (!stopped)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QObject::disconnect(done);
  // Whatever the stop queued for the window is part of the step.
  QCoreApplication::processEvents();
}

void BM_StepWithVariableWindow(benchmark::State &state) {
  const bool withWindow = state.range(0) != 0;
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
  for (int i = 0; i < kVariables - 1; ++i)
    main->AddLineFromText("V" + std::to_string(i) + " := " + std::to_string(i), 0);
  main->AddLineFromText("I := 0", 0);
  main->AddLineFromText("while (1)", 0);
  main->AddLineFromText("V0 := V0 + 1", 0);
  main->AddLineFromText("I := I + 1", 0);
  main->AddLineFromText("endwhile", 0);
  main->GetBody()->LinkControlFlow(false, true);
  // Types as the editor leaves them after typing the lines.
  main->RefreshAfterEdit();
  QWidget host;
  ZuiMainWndLink::Set(&host);
  ZuiExecMngr manager(nullptr);
  ZuiActProcMngr::CreateInstance(&host);
  std::shared_ptr<ZenExecInstMain> inst = program.GetExecInst(0);
  manager.SetExecInst(inst.get());
  std::unique_ptr<ZuiVarWnd> window;
  if (withWindow) {
    window = std::make_unique<ZuiVarWnd>(&program);
    window->resize(600, 800);
    window->show();
  }
  // Into the loop first: every variable then has a value.
  for (int i = 0; i < kVariables + 1; ++i)
    StepOnce(manager);
  for (auto _ : state)
    StepOnce(manager);
  if (withWindow) {
    ZuiVarWdg *widget = window->ActiveVarWdg();
    state.counters["rows"] = widget ? widget->ControlTable()->rowCount() : 0;
    ZuiCtrlVarWdgItem *counter = widget ? widget->FindCtrlVarItem(QStringLiteral("I")) : nullptr;
    if (!counter || counter->text() == "?")
      state.SkipWithError("the window did not follow the steps");
  }
  manager.StopExecution(true, true);
  window.reset();
  ZuiActProcMngr::DestroyInstance();
  ZuiMainWndLink::Set(nullptr);
}

} // namespace

BENCHMARK(BM_StepWithVariableWindow)->Arg(0)->Arg(1)->Iterations(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QTemporaryDir home;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
  QApplication app(argc, argv);
  InitGuiGlobals();
  ZuiSettings::EnsureMainQSettings(home.filePath(QStringLiteral("Zephrel.ini")));
  ZuiGlobalSettingsImpl::Create(ZuiSettingMngr::Instance());
  ZenExecInstEditMutex::CreateInstance();
  CreateSyncToGuiConnector();
  ZenExternProcMngr::CreateInstance();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
