// A full redraw of a graphics window: an image and the connected regions of
// its threshold displayed into a 512 x 512 buffer window, then dumped as
// the interleaved picture the user interface paints. Once with a
// photograph of the image directory, once with a 4096 x 4096 image.
#include "core/operator_registry.h"
#include "iconic/object_store.h"

#include <zarvik/zarvik.h>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace {

Zctuple Int(Zlong v) {
  Zctuple t{};
  F_create_tuple(&t, 1);
  F_set_i(&t, v, 0);
  return t;
}

Zctuple Text(const char* s) {
  Zctuple t{};
  F_create_tuple(&t, 1);
  F_set_s(&t, s, 0);
  return t;
}

Zerror Run(const char* op, std::vector<Zkey> in, std::vector<const Zctuple*> ctrl, std::vector<Zkey>* out,
           std::vector<Zctuple>* out_ctrl) {
  return zarvik::CallOperatorByName(op, in, out, ctrl, out_ctrl);
}

cv::Mat Photograph() {
  return cv::imread("/usr/share/doc/opencv-doc/examples/data/fruits.jpg", cv::IMREAD_GRAYSCALE);
}

cv::Mat LargeImage() {
  cv::Mat img(4096, 4096, CV_8UC1);
  cv::RNG rng(42);
  rng.fill(img, cv::RNG::NORMAL, 70, 18);
  for (int i = 0; i < 4000; ++i)
    cv::ellipse(img, cv::Point(rng.uniform(0, 4096), rng.uniform(0, 4096)),
                cv::Size(rng.uniform(2, 40), rng.uniform(2, 40)), rng.uniform(0, 180), 0, 360,
                cv::Scalar(rng.uniform(140, 256)), -1);
  return img;
}

void RedrawScene(benchmark::State& state, const cv::Mat& img) {
  if (img.empty()) {
    state.SkipWithError("image not found");
    return;
  }
  std::vector<Zkey> out;
  std::vector<Zctuple> ctrl;
  const Zkey image = zarvik::StoreCreate(zarvik::MakeObject(zarvik::Image(zarvik::PixelType::Byte, {img})));
  Zctuple lo = Int(128), hi = Int(255);
  Run("threshold", {image}, {&lo, &hi}, &out, &ctrl);
  const Zkey region = out[0];
  Run("connection", {region}, {}, &out, &ctrl);
  const Zkey parts = out[0];
  Run("count_obj", {parts}, {}, &out, &ctrl);
  const Zlong count = F_get_i(&ctrl[0], 0);
  for (Zctuple& t : ctrl) F_destroy_tuple(&t);

  Zctuple r = Int(0), c = Int(0), w = Int(512), h = Int(512), father = Int(0), mode = Text("buffer"),
          machine = Text("");
  Run("open_window", {}, {&r, &c, &w, &h, &father, &mode, &machine}, &out, &ctrl);
  Zctuple window = ctrl[0];
  ctrl.clear();
  Zctuple r2 = Int(img.rows - 1), c2 = Int(img.cols - 1), colored = Int(12);
  Run("set_part", {}, {&window, &r, &c, &r2, &c2}, &out, &ctrl);
  Run("set_colored", {}, {&window, &colored}, &out, &ctrl);
  Zctuple interleaved{};
  F_create_tuple(&interleaved, 2);
  F_set_h(&interleaved, ZctGetH(&window, 0, 0), 0);
  F_set_s(&interleaved, "interleaved", 1);

  for (auto _ : state) {
    Run("clear_window", {}, {&window}, &out, &ctrl);
    Run("disp_obj", {image}, {&window}, &out, &ctrl);
    Run("disp_obj", {parts}, {&window}, &out, &ctrl);
    Run("dump_window_image", {}, {&interleaved}, &out, &ctrl);
    benchmark::DoNotOptimize(out[0]);
    clear_obj(out[0]);
  }
  state.counters["regions"] = static_cast<double>(count);
  Run("close_window", {}, {&window}, &out, &ctrl);
  F_destroy_tuple(&interleaved);
  F_destroy_tuple(&window);
  clear_obj(parts);
  clear_obj(region);
  clear_obj(image);
}

void BM_RedrawPhotographScene(benchmark::State& state) { RedrawScene(state, Photograph()); }
void BM_Redraw4096Scene(benchmark::State& state) {
  static const cv::Mat img = LargeImage();
  RedrawScene(state, img);
}

BENCHMARK(BM_RedrawPhotographScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw4096Scene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
