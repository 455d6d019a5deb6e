// Segmentation operators: thresholds and connected components.
#include "iconic/iconic_ops.h"
#include "iconic/region_algo.h"

#include <opencv2/core.hpp>

#include <cmath>

namespace zarvik {
namespace {

Zerror Threshold(OpCall& call) {
  ObjectList objs;
  if (Zerror err = GetInImages(call, 0, &objs); err != Z_MSG_TRUE) return err;
  std::vector<double> lo, hi;
  if (Zerror err = GetRealsPerObject(call, 0, objs.size(), &lo); err != Z_MSG_TRUE) return err;
  if (Zerror err = GetRealsPerObject(call, 1, objs.size(), &hi); err != Z_MSG_TRUE) return err;
  std::vector<Region> out(objs.size());
  for (size_t i = 0; i < objs.size(); ++i) {
    const Image& image = objs[i]->AsImage();
    if (!IsScalarPixelType(image.type()) || image.NumChannels() == 0) return WrongIconic(0);
    if (Zerror err = ThresholdImage(image, 0, lo[i], hi[i], &out[i]); err != Z_MSG_TRUE) return err;
  }
  SetOutRegions(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

// Histogram of a byte or uint2 image within its domain.
std::vector<double> Histogram(const Image& image) {
  const bool wide = image.type() == PixelType::UInt2;
  std::vector<double> histo(wide ? 65536 : 256, 0.0);
  const cv::Mat& m = image.Channel(0);
  for (const Run& r : image.Domain().runs()) {
    if (r.row < 0 || r.row >= image.height()) continue;
    const int32_t c0 = std::max(r.cb, 0), c1 = std::min(r.ce, image.width() - 1);
    for (int32_t c = c0; c <= c1; ++c) histo[wide ? m.at<uint16_t>(r.row, c) : m.at<uint8_t>(r.row, c)] += 1;
  }
  return histo;
}

// Threshold maximising the between-class variance: values <= t are dark.
int OtsuThreshold(const std::vector<double>& histo) {
  double total = 0, sum = 0;
  for (size_t i = 0; i < histo.size(); ++i) {
    total += histo[i];
    sum += static_cast<double>(i) * histo[i];
  }
  double w0 = 0, sum0 = 0, best = -1;
  int best_t = 0;
  for (size_t t = 0; t + 1 < histo.size(); ++t) {
    w0 += histo[t];
    sum0 += static_cast<double>(t) * histo[t];
    const double w1 = total - w0;
    if (w0 == 0 || w1 == 0) continue;
    const double m0 = sum0 / w0, m1 = (sum - sum0) / w1;
    const double v = w0 * w1 * (m0 - m1) * (m0 - m1);
    if (v > best) {
      best = v;
      best_t = static_cast<int>(t);
    }
  }
  return best_t;
}

// Smooths the histogram until at most two maxima remain and returns the
// minimum between them (Otsu's choice when the histogram is unimodal).
int SmoothHistoThreshold(std::vector<double> histo) {
  const int n = static_cast<int>(histo.size());
  for (int iter = 0; iter < 1000; ++iter) {
    std::vector<int> maxima;
    for (int i = 0; i < n; ++i) {
      const double l = i > 0 ? histo[static_cast<size_t>(i - 1)] : -1, r = i + 1 < n ? histo[static_cast<size_t>(i + 1)] : -1;
      if (histo[static_cast<size_t>(i)] > l && histo[static_cast<size_t>(i)] >= r) maxima.push_back(i);
    }
    if (maxima.size() == 2) {
      int t = maxima[0];
      for (int i = maxima[0]; i <= maxima[1]; ++i)
        if (histo[static_cast<size_t>(i)] < histo[static_cast<size_t>(t)]) t = i;
      return t;
    }
    if (maxima.size() < 2) break;
    std::vector<double> s(histo.size());
    for (int i = 0; i < n; ++i) {
      const double l = histo[static_cast<size_t>(std::max(i - 1, 0))], r = histo[static_cast<size_t>(std::min(i + 1, n - 1))];
      s[static_cast<size_t>(i)] = 0.25 * l + 0.5 * histo[static_cast<size_t>(i)] + 0.25 * r;
    }
    histo.swap(s);
  }
  return OtsuThreshold(histo);
}

Zerror BinaryThreshold(OpCall& call) {
  ObjectList objs;
  if (Zerror err = GetInImages(call, 0, &objs); err != Z_MSG_TRUE) return err;
  std::string method, light_dark;
  if (Zerror err = call.GetString(0, &method); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetString(1, &light_dark); err != Z_MSG_TRUE) return err;
  if (method != "max_separability" && method != "smooth_histo") return OpCall::WrongValue(0);
  if (light_dark != "light" && light_dark != "dark") return OpCall::WrongValue(1);
  std::vector<Region> out;
  std::vector<Zlong> used;
  for (const ObjectPtr& o : objs) {
    const Image& image = o->AsImage();
    if (image.type() != PixelType::Byte && image.type() != PixelType::UInt2) return WrongIconic(0);
    std::vector<double> histo = Histogram(image);
    const int t = method == "max_separability" ? OtsuThreshold(histo) : SmoothHistoThreshold(std::move(histo));
    const double top = image.type() == PixelType::UInt2 ? 65535 : 255;
    Region r;
    Zerror err = light_dark == "dark" ? ThresholdImage(image, 0, 0, t, &r) : ThresholdImage(image, 0, t + 1, top, &r);
    if (err != Z_MSG_TRUE) return err;
    out.push_back(std::move(r));
    used.push_back(t);
  }
  SetOutRegions(call, 0, std::move(out));
  call.SetOutInts(0, used);
  return Z_MSG_TRUE;
}

Zerror DynThreshold(OpCall& call) {
  ObjectList orig, thr;
  if (Zerror err = GetInImages(call, 0, &orig); err != Z_MSG_TRUE) return err;
  if (Zerror err = GetInImages(call, 1, &thr); err != Z_MSG_TRUE) return err;
  if (thr.size() != orig.size()) return WrongIconic(1);
  double offset;
  std::string mode;
  if (Zerror err = call.GetReal(0, &offset); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetString(1, &mode); err != Z_MSG_TRUE) return err;
  if (mode != "light" && mode != "dark" && mode != "equal" && mode != "not_equal") return OpCall::WrongValue(1);
  std::vector<Region> out;
  for (size_t i = 0; i < orig.size(); ++i) {
    const Image& a = orig[i]->AsImage();
    const Image& b = thr[i]->AsImage();
    if (!IsScalarPixelType(a.type()) || a.NumChannels() == 0) return WrongIconic(0);
    if (b.type() != a.type() || b.width() != a.width() || b.height() != a.height() || b.NumChannels() == 0)
      return WrongIconic(1);
    const Region domain = a.Domain().Intersection(b.Domain()).Clip({0, 0, a.height() - 1, a.width() - 1});
    std::vector<Run> runs;
    int rows = 0;
    int32_t last_row = INT32_MIN;
    for (const Run& d : domain.runs()) {
      if (d.row != last_row && ++rows % 256 == 0) {
        if (Zerror err = OpCall::CheckStop(); err != Z_MSG_TRUE) return err;
      }
      last_row = d.row;
      bool inside = false;
      int32_t start = 0;
      for (int32_t c = d.cb; c <= d.ce; ++c) {
        const double g = a.GrayValue(0, d.row, c), t = b.GrayValue(0, d.row, c);
        bool ok;
        if (mode == "light")
          ok = g >= t + offset;
        else if (mode == "dark")
          ok = g <= t - offset;
        else
          ok = (g >= t - offset && g <= t + offset) == (mode == "equal");
        if (ok && !inside) start = c;
        if (!ok && inside) runs.push_back({d.row, start, c - 1});
        inside = ok;
      }
      if (inside) runs.push_back({d.row, start, d.ce});
    }
    out.push_back(Region::FromSortedRuns(std::move(runs)));
  }
  SetOutRegions(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror Connection(OpCall& call) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  ObjectList out;
  std::vector<Region> parts;
  for (const Region* r : regions) {
    if (Zerror err = ConnectedComponents(*r, 8, &parts); err != Z_MSG_TRUE) return err;
    out.reserve(out.size() + parts.size());
    for (Region& p : parts) out.push_back(MakeObject(std::move(p)));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

const OperatorRegistrar reg_threshold({
    "threshold", "Segmentation", "Threshold", "Select pixels whose gray values lie within a range.", "foundation",
    {InObj("Image", "image", "Input images (first channel; every pixel type with one value per pixel)."),
     OutObj("Region", "region", "For each image, the pixels of its domain with MinGray <= value <= MaxGray."),
     InCtl("MinGray", "number", "real", "128.0", "0.0,10.0,30.0,64.0,128.0,200.0,220.0,255.0",
           "Lower limit of the gray values (one for all images or one per image)."),
     InCtl("MaxGray", "number", "real", "255.0", "0.0,10.0,30.0,64.0,128.0,200.0,220.0,255.0",
           "Upper limit of the gray values (one for all images or one per image).")},
    &Threshold});

const OperatorRegistrar reg_binary_threshold({
    "binary_threshold", "Segmentation", "Threshold",
    "Segment an image with an automatically determined threshold.", "foundation",
    {InObj("Image", "image", "Input images of type byte or uint2."),
     OutObj("Region", "region", "Light or dark pixels of each image."),
     InCtl("Method", "string", "string", "max_separability", "max_separability,smooth_histo",
           "How the threshold is found: maximal separability of the two classes, or the minimum between the two "
           "peaks of the smoothed histogram."),
     InCtl("LightDark", "string", "string", "dark", "dark,light",
           "Whether the pixels above (\"light\") or up to and including (\"dark\") the threshold are returned."),
     OutCtl("UsedThreshold", "number", "integer", "Threshold found for each image.")},
    &BinaryThreshold});

const OperatorRegistrar reg_dyn_threshold({
    "dyn_threshold", "Segmentation", "Threshold", "Segment an image using a local threshold image.", "foundation",
    {InObj("OrigImage", "image", "Images to segment."),
     InObj("ThresholdImage", "image", "Threshold images (typically smoothed originals) of the same size and type."),
     OutObj("RegionDynThresh", "region", "Selected pixels within both domains."),
     InCtl("Offset", "number", "real", "5.0", "1.0,3.0,5.0,7.0,10.0,20.0,30.0",
           "Offset added to (light) or subtracted from (dark) the threshold image."),
     InCtl("LightDark", "string", "string", "light", "dark,equal,light,not_equal",
           "light: orig >= thr + Offset; dark: orig <= thr - Offset; equal: |orig - thr| <= Offset; not_equal: "
           "the rest.")},
    &DynThreshold});

const OperatorRegistrar reg_connection({
    "connection", "Regions", "Transformation", "Compute the connected components of regions.", "foundation",
    {InObj("Region", "region", "Input regions."),
     OutObj("ConnectedRegions", "region",
            "Connected components (8-neighbourhood) of every input region, ordered by their first pixel.")},
    &Connection});

}  // namespace
}  // namespace zarvik
