// Redisplay of a 512 x 512 graphics window: a 512 x 512 image and 300
// regions, drawn into the library window from the display list and painted
// into a Qt picture as a repaint would. Once as one entry holding all
// regions in twelve colours, once as the image plus 43 entries of seven
// regions each that alternate between three colours (entry contexts applied
// by difference). And the display loop of dev_display.
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"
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
const int kSide = 512;
const int kRegions = 300;
const int kPasses = 1000;

Zkey Make(const char *op, std::vector<Zkey> in, std::vector<ZenTuple> control) {
  std::vector<const Zctuple *> pointers;
  for (const ZenTuple &t : control)
    pointers.push_back(&t);
  ZuiLibraryOutputs out;
  CallLibraryOperatorOrThrow(op, in, pointers, &out);
  return out.TakeObject();
}

Zkey Image() {
  const Zkey zero = Make("gen_image_const", {}, {ZenTuple("byte"), IntTuple(kSide), IntTuple(kSide)});
  const Zkey gray = Make("scale_image", {zero}, {RealTuple(1), RealTuple(90)});
  clear_obj(zero);
  return gray;
}

// Circles on a grid, `count` of them starting at `first`.
Zkey Circles(int first, int count) {
  ZenTuple rows, columns, radii;
  for (int i = first; i < first + count; ++i) {
    rows.Append(RealTuple(14 + (i / 20) * 33));
    columns.Append(RealTuple(14 + (i % 20) * 25));
    radii.Append(RealTuple(8 + i % 5));
  }
  return Make("gen_circle", {}, {rows, columns, radii});
}

std::unique_ptr<ZuiGraphicsWnd> Window() {
  auto wnd = std::make_unique<ZuiGraphicsWnd>("black", "BenchGraphicsWindow");
  wnd->show();
  QApplication::processEvents();
  const QSize frame = wnd->size() - wnd->GetZarvikWdg()->size();
  wnd->resize(kSide + frame.width(), kSide + frame.height());
  for (int i = 0; i < 20 && wnd->GetZarvikWdg()->size() != QSize(kSide, kSide); ++i)
    QApplication::processEvents();
  return wnd;
}

void Redisplay(benchmark::State &state, ZuiGraphicsWnd &wnd) {
  ZuiZarvikWdg *widget = wnd.GetZarvikWdg();
  QImage picture(widget->size(), QImage::Format_ARGB32);
  for (auto _ : state) {
    widget->Redisplay(false);
    widget->render(&picture);
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
  state.counters["entries"] = static_cast<double>(wnd.DisplayListSize());
  state.counters["width"] = widget->width();
  state.counters["height"] = widget->height();
}

void BM_RedisplayImageAndOneRegionEntry(benchmark::State &state) {
  auto wnd = Window();
  const Zkey image = Image(), regions = Circles(0, kRegions);
  wnd->DisplayObject(image, "Image", nullptr, true, false, false);
  ZuiGraphicsContext colored(wnd->GetGraphicsContext());
  colored.SetColored(12, true);
  wnd->DisplayObject(regions, "Regions", &colored, true, false, false);
  Redisplay(state, *wnd);
  clear_obj(regions);
  clear_obj(image);
}

void BM_RedisplayImageAndManyEntries(benchmark::State &state) {
  auto wnd = Window();
  const Zkey image = Image();
  wnd->DisplayObject(image, "Image", nullptr, true, false, false);
  const char *const colors[] = {"red", "green", "blue"};
  const int perEntry = 7;
  for (int e = 0, first = 0; first < kRegions; ++e, first += perEntry) {
    ZuiGraphicsContext context(wnd->GetGraphicsContext());
    context.SetColor(colors[e % 3], true);
    context.SetDraw(e % 2 ? "fill" : "margin");
    const Zkey regions = Circles(first, std::min(perEntry, kRegions - first));
    wnd->DisplayObject(regions, "Regions", &context, true, false, false);
    clear_obj(regions);
  }
  Redisplay(state, *wnd);
  clear_obj(image);
}

// The drawing path of dev_display inside the graphics window: 1 000 passes
// of displaying a 640 x 480 image and its 100 regions (the image clears the
// list, the regions draw on top) with one picture painted into a Qt image
// per pass, as if every pass were repainted. Reports frames per second;
// the program's own thread is left out (bench_dev_display has it).
void BM_DisplayLoop(benchmark::State &state) {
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
BENCHMARK(BM_DisplayLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK(BM_RedisplayImageAndOneRegionEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedisplayImageAndManyEntries)->Unit(benchmark::kMillisecond);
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
