#include "window/luts.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <functional>

namespace zarvik {
namespace {

LutTable GrayCurve(const std::function<double(double)>& f) {
  LutTable t;
  for (int g = 0; g < 256; ++g) {
    const uint8_t v = static_cast<uint8_t>(std::lround(std::clamp(f(g / 255.0), 0.0, 1.0) * 255.0));
    t[static_cast<size_t>(g)] = Rgba{v, v, v, 255};
  }
  return t;
}

LutTable FromColorMap(int map) {
  cv::Mat ramp(1, 256, CV_8UC1), colored;
  for (int g = 0; g < 256; ++g) ramp.at<uint8_t>(0, g) = static_cast<uint8_t>(g);
  cv::applyColorMap(ramp, colored, map);
  LutTable t;
  for (int g = 0; g < 256; ++g) {
    const cv::Vec3b bgr = colored.at<cv::Vec3b>(0, g);
    t[static_cast<size_t>(g)] = Rgba{bgr[2], bgr[1], bgr[0], 255};
  }
  return t;
}

// Gray values in n equal bands, each band one colour of the cycle.
LutTable Banded(int n) {
  static const Rgba kBands[] = {{255, 0, 0, 255},     {0, 255, 0, 255},    {0, 0, 255, 255},
                                {0, 255, 255, 255},   {255, 0, 255, 255},  {255, 255, 0, 255},
                                {123, 104, 238, 255}, {255, 127, 80, 255}, {106, 90, 205, 255},
                                {0, 255, 127, 255},   {255, 69, 0, 255},   {255, 165, 0, 255}};
  LutTable t;
  for (int g = 0; g < 256; ++g) t[static_cast<size_t>(g)] = kBands[(g * n / 256) % 12];
  return t;
}

struct LutDef {
  const char* name;
  std::function<LutTable()> make;
};

const std::vector<LutDef>& Defs() {
  static const auto* defs = new std::vector<LutDef>{
      {"default", [] { return GrayCurve([](double x) { return x; }); }},
      {"linear", [] { return GrayCurve([](double x) { return x; }); }},
      {"inverse", [] { return GrayCurve([](double x) { return 1 - x; }); }},
      {"sqr", [] { return GrayCurve([](double x) { return x * x; }); }},
      {"inv_sqr", [] { return GrayCurve([](double x) { return 1 - x * x; }); }},
      {"cube", [] { return GrayCurve([](double x) { return x * x * x; }); }},
      {"inv_cube", [] { return GrayCurve([](double x) { return 1 - x * x * x; }); }},
      {"sqrt", [] { return GrayCurve([](double x) { return std::sqrt(x); }); }},
      {"inv_sqrt", [] { return GrayCurve([](double x) { return 1 - std::sqrt(x); }); }},
      {"cubic_root", [] { return GrayCurve([](double x) { return std::cbrt(x); }); }},
      {"inv_cubic_root", [] { return GrayCurve([](double x) { return 1 - std::cbrt(x); }); }},
      {"color1", [] { return FromColorMap(cv::COLORMAP_HSV); }},
      {"color2", [] { return FromColorMap(cv::COLORMAP_RAINBOW); }},
      {"color3", [] { return FromColorMap(cv::COLORMAP_JET); }},
      {"color4", [] { return FromColorMap(cv::COLORMAP_TURBO); }},
      {"change1", [] { return FromColorMap(cv::COLORMAP_PARULA); }},
      {"change2", [] { return FromColorMap(cv::COLORMAP_OCEAN); }},
      {"change3", [] { return FromColorMap(cv::COLORMAP_PINK); }},
      {"three", [] { return Banded(3); }},
      {"six", [] { return Banded(6); }},
      {"twelve", [] { return Banded(12); }},
      {"twenty_four", [] { return Banded(24); }},
      {"rainbow", [] { return FromColorMap(cv::COLORMAP_RAINBOW); }},
      {"temperature", [] { return FromColorMap(cv::COLORMAP_HOT); }},
      {"jet", [] { return FromColorMap(cv::COLORMAP_JET); }},
  };
  return *defs;
}

}  // namespace

const std::vector<std::string>& LutNames() {
  static const auto* names = [] {
    auto* v = new std::vector<std::string>;
    for (const LutDef& d : Defs()) v->push_back(d.name);
    return v;
  }();
  return *names;
}

bool MakeLut(const std::string& name, LutTable* table) {
  for (const LutDef& d : Defs())
    if (name == d.name) {
      *table = d.make();
      return true;
    }
  return false;
}

}  // namespace zarvik
