// A program in the main window's environment shows a 640 x 480 image and
// 100 regions with dev_display, 1 000 passes: every call crosses from the
// program's thread to the GUI thread and redraws the graphics window.
// Reports frames (image plus regions) per second.
#include "client/mainwindow/ZuiDockingConfig.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/actionhandler/ZuiProgActionHandler.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "devops/ZuiDevOperatorHandler.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "gui/ZuiGuiGlobals.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingMngr.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
const int kPasses = 1000;

std::vector<std::string> Program() {
  std::string rows = "Rows := [", columns = "Columns := [";
  for (int i = 0; i < 100; ++i) {
    rows += (i ? ", " : "") + std::to_string(20 + (i / 10) * 45);
    columns += (i ? ", " : "") + std::to_string(20 + (i % 10) * 62);
  }
  return {"gen_image_const (Image, 'byte', 640, 480)",
          "scale_image (Image, Gray, 1.0, 90.0)",
          rows + "]",
          columns + "]",
          "gen_circle (Regions, Rows, Columns, 15)",
          "dev_open_window (0, 0, 640, 480, 'black', W)",
          "dev_set_colored (12)",
          "for I := 1 to " + std::to_string(kPasses) + " by 1",
          "dev_display (Gray)",
          "dev_display (Regions)",
          "endfor"};
}

void DevDisplayLoop(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto program = std::make_unique<ZenProgram>();
    ZenProcedure *main = program->GetMainProcedure();
    for (const std::string &text : Program())
      if (!main->AddLineFromText(text, 0)) {
        state.SkipWithError(("bad line: " + text).c_str());
        return;
      }
    main->GetBody()->LinkControlFlow(false, true);
    std::shared_ptr<ZenExecInstMain> inst = program->GetExecInst(0);
    state.ResumeTiming();
    QElapsedTimer timer;
    timer.start();
    inst->StartRun(ZenExecInst::RunContinuous, true);
    while (inst->GetExecutionState() != ZenExecInst::StateFinished || timer.elapsed() < 1)
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double seconds = timer.nsecsElapsed() / 1e9;
    state.PauseTiming();
    state.counters["fps"] = kPasses / seconds;
    ZuiGraphicsWnd *window = ZuiMainWnd::Instance()->GetActiveGraphicsWnd();
    state.counters["entries"] = window ? static_cast<double>(window->DisplayListSize()) : 0;
    if (!window || window->DisplayListSize() == 0)
      state.SkipWithError("nothing was displayed");
    inst.reset();
    program.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(DevDisplayLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
} // namespace

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QTemporaryDir dir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + QStringLiteral("/user"));
  ZuiSettings::EnsureMainQSettings(dir.path() + QStringLiteral("/Zephrel.ini"));
  ZuiGlobalSettingsImpl::Create(ZuiSettingMngr::Instance());
  InitGuiGlobals();
  ConfigureDocking();
  ZenExecInstEditMutex::CreateInstance();
  ZenExternProcMngr::CreateInstance();
  ZuiDevOperatorHandler::CreateInstance();
  new ZuiMainWnd(new ZuiProgActionHandler());
  QApplication::processEvents();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  delete ZuiMainWnd::Instance();
  return 0;
}
