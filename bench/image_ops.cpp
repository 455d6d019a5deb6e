// mean_image (11 x 11) on a 4096 x 4096 byte image through the library's
// operator interface, against cv::blur on the same pixels. The ratio of the
// two times is the cost of the operator layer (argument checks, result
// image and object key).
#include <zarvik/zarvik.h>
#include <zarvik/zoperators.h>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstring>

namespace {

constexpr int kSize = 4096;

const cv::Mat& Source() {
  static const cv::Mat m = [] {
    cv::Mat s(kSize, kSize, CV_8UC1);
    cv::randu(s, 0, 256);
    return s;
  }();
  return m;
}

void SetInt(Zctuple* t, Zlong v) {
  std::memset(t, 0, sizeof *t);
  t->elem = t;
  F_init_i(t, v);
}
void SetString(Zctuple* t, const char* s) {
  std::memset(t, 0, sizeof *t);
  t->elem = t;
  F_init_s(t, s);
}

Zkey SourceImage() {
  Zctuple in[4];
  SetString(&in[0], "byte");
  SetInt(&in[1], kSize);
  SetInt(&in[2], kSize);
  SetInt(&in[3], reinterpret_cast<intptr_t>(Source().data));
  Zkey out = Z_NO_OBJECT;
  T_call_zarvik_by_id(ZFindProcNumber("gen_image1"), nullptr, &out, in, nullptr);
  for (Zctuple& t : in) F_destroy_tuple(&t);
  return out;
}

void ClearKey(Zkey key) { T_call_zarvik_by_id(ZFindProcNumber("clear_obj"), &key, nullptr, nullptr, nullptr); }

void BM_MeanImageOperator(benchmark::State& state) {
  const Zkey image = SourceImage();
  const int op = ZFindProcNumber("mean_image");
  Zctuple size[2];
  SetInt(&size[0], 11);
  SetInt(&size[1], 11);
  for (auto _ : state) {
    Zkey out = Z_NO_OBJECT;
    if (T_call_zarvik_by_id(op, &image, &out, size, nullptr) != Z_MSG_TRUE) state.SkipWithError("mean_image failed");
    ClearKey(out);
  }
  for (Zctuple& t : size) F_destroy_tuple(&t);
  ClearKey(image);
  state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_MeanImageOperator)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCvBlur(benchmark::State& state) {
  const cv::Mat& src = Source();
  for (auto _ : state) {
    cv::Mat dst;
    cv::blur(src, dst, cv::Size(11, 11));
    benchmark::DoNotOptimize(dst.data);
  }
  state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_OpenCvBlur)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
