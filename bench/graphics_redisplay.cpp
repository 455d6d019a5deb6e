// Redisplay of a 512 x 512 graphics window: a 512 x 512 image and 300
// regions, drawn into the library window from the display list and painted
// into a Qt picture as a repaint would. Once as one entry holding all
// regions in twelve colours, once as the image plus 43 entries of seven
// regions each that alternate between three colours (entry contexts applied
// by difference).
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/ZuiZarvikWdg.h"
#include "gui/ZuiLibraryCall.h"
#include "infra/settings/ZuiMemorySettings.h"
#include "infra/settings/ZuiSettingsAccess.h"

#include <zarvik/zobject.h>

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {
const int kSide = 512;
const int kRegions = 300;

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
