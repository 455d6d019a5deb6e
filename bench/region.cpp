// Segmentation main road: threshold + connection + area_center on a
// 4096 x 4096 byte image, against cv::threshold +
// cv::connectedComponentsWithStats on the same image.
#include "core/operator_registry.h"
#include "iconic/object_store.h"

#include <zarvik/zarvik.h>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

constexpr int kSize = 4096;
constexpr int kThreshold = 128;

// Sensor noise plus a few thousand blobs of varied size and shape.
const cv::Mat& TestImage() {
  static const cv::Mat image = [] {
    cv::Mat img(kSize, kSize, CV_8UC1);
    cv::RNG rng(42);
    rng.fill(img, cv::RNG::NORMAL, 70, 18);
    for (int i = 0; i < 4000; ++i) {
      cv::Point c(rng.uniform(0, kSize), rng.uniform(0, kSize));
      cv::ellipse(img, c, cv::Size(rng.uniform(2, 40), rng.uniform(2, 40)), rng.uniform(0, 180), 0, 360,
                  cv::Scalar(rng.uniform(140, 256)), -1);
    }
    cv::Mat noise(kSize, kSize, CV_8UC1);
    rng.fill(noise, cv::RNG::NORMAL, 0, 10);
    cv::add(img, noise, img);
    return img;
  }();
  return image;
}

Zctuple IntTuple(Zlong v) {
  Zctuple t{};
  F_create_tuple(&t, 1);
  F_set_i(&t, v, 0);
  return t;
}

void BM_ZarvikThresholdConnectionAreaCenter(benchmark::State& state) {
  const cv::Mat& img = TestImage();
  const Zkey image = zarvik::StoreCreate(zarvik::MakeObject(zarvik::Image(zarvik::PixelType::Byte, {img})));
  Zctuple lo = IntTuple(kThreshold), hi = IntTuple(255);
  int64_t regions = 0;
  for (auto _ : state) {
    std::vector<Zkey> out;
    std::vector<Zctuple> ctrl;
    zarvik::CallOperatorByName("threshold", {image}, &out, {&lo, &hi}, &ctrl);
    const Zkey region = out[0];
    zarvik::CallOperatorByName("connection", {region}, &out, {}, &ctrl);
    const Zkey parts = out[0];
    zarvik::CallOperatorByName("area_center", {parts}, &out, {}, &ctrl);
    regions = ctrl[0].length;
    for (Zctuple& t : ctrl) F_destroy_tuple(&t);
    clear_obj(region);
    clear_obj(parts);
  }
  state.counters["regions"] = static_cast<double>(regions);
  F_destroy_tuple(&lo);
  F_destroy_tuple(&hi);
  clear_obj(image);
}
BENCHMARK(BM_ZarvikThresholdConnectionAreaCenter)->Unit(benchmark::kMillisecond);

void BM_OpenCvThresholdConnectedComponents(benchmark::State& state) {
  const cv::Mat& img = TestImage();
  cv::Mat mask, labels, stats, centroids;
  int regions = 0;
  for (auto _ : state) {
    cv::threshold(img, mask, kThreshold - 1, 255, cv::THRESH_BINARY);
    regions = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S) - 1;
    benchmark::DoNotOptimize(centroids.data);
  }
  state.counters["regions"] = regions;
}
BENCHMARK(BM_OpenCvThresholdConnectedComponents)->Unit(benchmark::kMillisecond);

// OpenCV restricted to one thread, like the operators above.
void BM_OpenCvSingleThread(benchmark::State& state) {
  const int threads = cv::getNumThreads();
  cv::setNumThreads(1);
  BM_OpenCvThresholdConnectedComponents(state);
  cv::setNumThreads(threads);
}
BENCHMARK(BM_OpenCvSingleThread)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
