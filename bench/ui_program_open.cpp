// Opening a long program in the main window: the open command reads the
// file and the program window shows the main procedure's listing.

#include "client/mainwindow/ZuiDockingConfig.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/actionhandler/ZuiProgActionHandler.h"
#include "client/actionhandler/ZuiProgramFiles.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "gui/ZuiGuiGlobals.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/ZuiProgWnd.h"
#include "windows/ZuiWindowManager.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "long_program.h"

namespace {

ZuiMainWnd *TheWindow = nullptr;

ZuiProgWnd *ProgramWindow() {
  for (QWidget *widget : QApplication::allWidgets())
    if (auto *found = qobject_cast<ZuiProgWnd *>(widget))
      return found;
  return nullptr;
}

void BM_OpenProgramInMainWindow(benchmark::State &state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string path = bench_program::WriteProgram(lines);
  ZuiProgActionHandler *handler = ZuiProgActionHandler::Instance();
  for (auto _ : state) {
    handler->OpenProgramSlot(QString::fromStdString(path));
    QApplication::processEvents();
    ZuiProgWnd *window = ProgramWindow();
    if (!window || !window->GetListingEditor() || window->GetListingEditor()->GetLineCount() < lines)
      state.SkipWithError("listing not shown");
    // Emptying the program again is not part of opening.
    state.PauseTiming();
    ZuiProgramFiles::CurrentProgram()->Clear();
    handler->NewProgramSlot();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["lines"] = lines;
  std::remove(path.c_str());
}

} // namespace

BENCHMARK(BM_OpenProgramInMainWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QTemporaryDir home;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
  QApplication app(argc, argv);
  InitGuiGlobals();
  ZuiSettings::EnsureMainQSettings(home.filePath(QStringLiteral("Zephrel.ini")));
  ZuiGlobalSettingsImpl::Create(ZuiSettingMngr::Instance());
  ConfigureDocking();
  ZuiWindowManager::ResetRunState();
  TheWindow = new ZuiMainWnd(new ZuiProgActionHandler());
  QApplication::processEvents();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete TheWindow;
  return 0;
}
