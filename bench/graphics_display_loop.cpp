// The drawing path of dev_display inside the graphics window: 1 000 passes
// of displaying a 640 x 480 image and its 100 regions (the image clears the
// list, the regions draw on top) with one picture painted into a Qt image
// per pass, as if every pass were repainted. Reports frames per second;
// the program's own thread is left out (bench_dev_display has it).
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/ZuiZarvikWdg.h"
#include "gui/ZuiLibraryCall.h"
#include "infra/settings/ZuiMemorySettings.h"
#include "infra/settings/ZuiSettingsAccess.h"

#include <zarvik/zobject.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {
const int kPasses = 1000;

Zkey Make(const char *op, std::vector<Zkey> in, std::vector<ZenTuple> control) {
  std::vector<const Zctuple *> pointers;
  for (const ZenTuple &t : control)
    pointers.push_back(&t);
  ZuiLibraryOutputs out;
  CallLibraryOperatorOrThrow(op, in, pointers, &out);
  return out.TakeObject();
}

void DisplayLoop(benchmark::State &state) {
  auto wnd = std::make_unique<ZuiGraphicsWnd>("black", "BenchDisplayLoop");
  wnd->show();
  QApplication::processEvents();
  const QSize frame = wnd->size() - wnd->GetZarvikWdg()->size();
  wnd->resize(640 + frame.width(), 480 + frame.height());
  for (int i = 0; i < 20 && wnd->GetZarvikWdg()->size() != QSize(640, 480); ++i)
    QApplication::processEvents();
  const Zkey zero = Make("gen_image_const", {}, {ZenTuple("byte"), IntTuple(640), IntTuple(480)});
  const Zkey image = Make("scale_image", {zero}, {RealTuple(1), RealTuple(90)});
  ZenTuple rows, columns;
  for (int i = 0; i < 100; ++i) {
    rows.Append(RealTuple(20 + (i / 10) * 45));
    columns.Append(RealTuple(20 + (i % 10) * 62));
  }
  const Zkey regions = Make("gen_circle", {}, {rows, columns, RealTuple(15)});
  ZuiGraphicsContext colored(wnd->GetGraphicsContext());
  colored.SetColored(12, true);
  ZuiZarvikWdg *widget = wnd->GetZarvikWdg();
  QImage picture(widget->size(), QImage::Format_ARGB32);
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    for (int pass = 0; pass < kPasses; ++pass) {
      wnd->DisplayObject(image, "Image", nullptr, true, false, false);
      wnd->DisplayObject(regions, "Regions", &colored, true, false, false);
      widget->render(&picture);
    }
    state.counters["fps"] = kPasses / (timer.nsecsElapsed() / 1e9);
  }
  state.counters["entries"] = static_cast<double>(wnd->DisplayListSize());
  clear_obj(regions);
  clear_obj(image);
  clear_obj(zero);
}
BENCHMARK(DisplayLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
} // namespace

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ZuiSettingsAccess::Install(std::make_unique<ZuiMemorySettings>());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
