// Image creation, access, channel and point operators, and gray-value
// features.
#include "iconic/iconic_ops.h"
#include "ops/pixel_access.h"

#include <zarvik/zimage_ops.h>

#include <zarvik/ztuple.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zarvik {
namespace {

const char kTypeNames[] =
    "byte,int1,int2,uint2,int4,int8,real,complex,direction,cyclic,vector_field_absolute,vector_field_relative";

// Width and height of a new image; with a type, the image's byte size must
// stay within the library's limit as well.
Zerror GetSize(const OpCall& call, int wi, int hi, int32_t* width, int32_t* height, const PixelType* type = nullptr) {
  Zlong w = 0, h = 0;
  Zerror err = call.GetInt(wi, &w);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetInt(hi, &h)) != Z_MSG_TRUE) return err;
  if (w < 1 || w > INT32_MAX) return OpCall::WrongValue(wi);
  if (h < 1 || h > INT32_MAX) return OpCall::WrongValue(hi);
  if (type && !ImageBytesAllowed(*type, w, h)) return OpCall::WrongValue(hi);
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return Z_MSG_TRUE;
}

Zerror GetType(const OpCall& call, int i, PixelType* type) {
  std::string name;
  Zerror err = call.GetString(i, &name);
  if (err != Z_MSG_TRUE) return err;
  return ParsePixelType(name, type) ? Z_MSG_TRUE : OpCall::WrongValue(i);
}

Zerror GenImageConst(OpCall& call) {
  PixelType type;
  int32_t width, height;
  Zerror err = GetType(call, 0, &type);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetSize(call, 1, 2, &width, &height, &type)) != Z_MSG_TRUE) return err;
  SetOutObjects(call, 0, {MakeObject(Image(type, width, height))});
  return Z_MSG_TRUE;
}

// Copies width x height pixels of the type, row after row without padding,
// from the caller's memory.
Zerror GenImage1(OpCall& call) {
  PixelType type;
  int32_t width, height;
  Zlong address = 0;
  Zerror err = GetType(call, 0, &type);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetSize(call, 1, 2, &width, &height, &type)) != Z_MSG_TRUE) return err;
  if ((err = call.GetInt(3, &address)) != Z_MSG_TRUE) return err;
  if (address == 0) return OpCall::WrongValue(3);
  Image image(type, width, height);
  cv::Mat& channel = image.MutableChannel(0);
  const size_t row_bytes = static_cast<size_t>(width) * channel.elemSize();
  const auto* src = reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(address));
  for (int32_t row = 0; row < height; ++row) std::memcpy(channel.ptr(row), src + row * row_bytes, row_bytes);
  SetOutObjects(call, 0, {MakeObject(std::move(image))});
  return Z_MSG_TRUE;
}

Zerror GetImageSize(OpCall& call) {
  ObjectList objects;
  Zerror err = GetInImages(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  std::vector<Zlong> widths, heights;
  for (const ObjectPtr& o : objects) {
    widths.push_back(o->AsImage().width());
    heights.push_back(o->AsImage().height());
  }
  call.SetOutInts(0, widths);
  call.SetOutInts(1, heights);
  return Z_MSG_TRUE;
}

Zerror GetImageType(OpCall& call) {
  ObjectList objects;
  Zerror err = GetInImages(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  std::vector<std::string> types;
  for (const ObjectPtr& o : objects) types.push_back(o->AsImage().TypeName());
  call.SetOutStrings(0, types);
  return Z_MSG_TRUE;
}

// Rows and columns of equal count; every point inside each image.
Zerror GetPoints(const OpCall& call, const ObjectList& images, std::vector<Zlong>* rows, std::vector<Zlong>* cols) {
  Zerror err = call.GetInts(0, rows);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetInts(1, cols)) != Z_MSG_TRUE) return err;
  if (rows->size() != cols->size()) return OpCall::WrongCount(1);
  for (const ObjectPtr& o : images) {
    const Image& image = o->AsImage();
    if (!IsScalarPixelType(image.type())) return WrongIconic(0);
    for (size_t k = 0; k < rows->size(); ++k) {
      if ((*rows)[k] < 0 || (*rows)[k] >= image.height()) return OpCall::WrongValue(0);
      if ((*cols)[k] < 0 || (*cols)[k] >= image.width()) return OpCall::WrongValue(1);
    }
  }
  return Z_MSG_TRUE;
}

// Values per image, per point, per channel; integers unless a real image
// takes part.
Zerror GetGrayval(OpCall& call) {
  ObjectList objects;
  std::vector<Zlong> rows, cols;
  Zerror err = GetInImages(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetPoints(call, objects, &rows, &cols)) != Z_MSG_TRUE) return err;
  std::vector<double> values;
  bool integers = true;
  for (const ObjectPtr& o : objects) {
    const Image& image = o->AsImage();
    integers &= IsIntegerPixelType(image.type());
    for (size_t k = 0; k < rows.size(); ++k)
      for (int c = 0; c < image.NumChannels(); ++c)
        values.push_back(image.GrayValue(c, static_cast<int32_t>(rows[k]), static_cast<int32_t>(cols[k])));
  }
  if (integers)
    call.SetOutInts(0, std::vector<Zlong>(values.begin(), values.end()));
  else
    call.SetOutReals(0, values);
  return Z_MSG_TRUE;
}

// Changes the pixels in place: every key sharing the image sees the change.
Zerror SetGrayval(OpCall& call) {
  ObjectList objects;
  std::vector<Zlong> rows, cols;
  std::vector<double> values;
  Zerror err = GetInImages(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetPoints(call, objects, &rows, &cols)) != Z_MSG_TRUE) return err;
  if ((err = call.GetReals(2, &values)) != Z_MSG_TRUE) return err;
  if (values.size() == 1) values.assign(rows.size(), values[0]);
  if (values.size() != rows.size()) return OpCall::WrongCount(2);
  for (const ObjectPtr& o : objects) {
    const Image& image = o->AsImage();
    for (int c = 0; c < image.NumChannels(); ++c) {
      cv::Mat channel = image.Channel(c);
      for (size_t k = 0; k < rows.size(); ++k)
        SetPixel(channel, image.type(), static_cast<int32_t>(rows[k]), static_cast<int32_t>(cols[k]), values[k]);
    }
  }
  return Z_MSG_TRUE;
}

Image WithDomainOf(Image image, const Image& source) {
  image.SetDomain(source.Domain());
  return image;
}

Zerror Rgb1ToGray(OpCall& call) {
  ObjectList objects, out;
  Zerror err = GetInImages(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  for (const ObjectPtr& o : objects) {
    const Image& image = o->AsImage();
    if (!IsPlainGrayType(image.type()) || image.NumChannels() == 2) return WrongIconic(0);
    if (image.NumChannels() == 1) {
      out.push_back(o);
      continue;
    }
    cv::Mat gray;
    if (image.type() == PixelType::Byte) {
      cv::Mat bgr;
      cv::merge(std::vector<cv::Mat>{image.Channel(2), image.Channel(1), image.Channel(0)}, bgr);
      cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
    } else {
      cv::Mat r, g, b;
      image.Channel(0).convertTo(r, CV_64F);
      image.Channel(1).convertTo(g, CV_64F);
      image.Channel(2).convertTo(b, CV_64F);
      cv::Mat sum = 0.299 * r + 0.587 * g + 0.114 * b;
      sum.convertTo(gray, image.Channel(0).type());
    }
    out.push_back(MakeObject(WithDomainOf(Image(image.type(), {gray}), image)));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror Decompose3(OpCall& call) {
  ObjectList objects, out[3];
  Zerror err = GetInImages(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  for (const ObjectPtr& o : objects) {
    const Image& image = o->AsImage();
    if (image.NumChannels() != 3) return WrongIconic(0);
    for (int c = 0; c < 3; ++c) out[c].push_back(MakeObject(image.SelectChannel(c)));
  }
  for (int c = 0; c < 3; ++c) SetOutObjects(call, c, std::move(out[c]));
  return Z_MSG_TRUE;
}

Zerror Compose3(OpCall& call) {
  ObjectList in[3], out;
  for (int c = 0; c < 3; ++c) {
    Zerror err = GetInImages(call, c, &in[c]);
    if (err != Z_MSG_TRUE) return err;
  }
  for (int c = 1; c < 3; ++c)
    if (in[c].size() != in[0].size()) return WrongIconic(c);
  for (size_t k = 0; k < in[0].size(); ++k) {
    const Image& first = in[0][k]->AsImage();
    Image result = first.SelectChannel(0);
    if (first.NumChannels() != 1) return WrongIconic(0);
    for (int c = 1; c < 3; ++c) {
      const Image& other = in[c][k]->AsImage();
      if (other.NumChannels() != 1 || other.type() != first.type() || other.width() != first.width() ||
          other.height() != first.height())
        return WrongIconic(c);
      result.AppendChannels(other);
    }
    out.push_back(MakeObject(std::move(result)));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

// Applies f to every channel of every image (plain gray types only).
template <typename F>
Zerror MapChannels(OpCall& call, F f) {
  ObjectList objects, out;
  Zerror err = GetInImages(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  for (const ObjectPtr& o : objects) {
    const Image& image = o->AsImage();
    if (!IsPlainGrayType(image.type())) return WrongIconic(0);
    std::vector<cv::Mat> channels;
    for (const cv::Mat& channel : image.Channels()) channels.push_back(f(channel, image.type()));
    out.push_back(MakeObject(WithDomainOf(Image(image.type(), std::move(channels)), image)));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror ScaleImage(OpCall& call) {
  double mult = 1, add = 0;
  Zerror err = call.GetReal(0, &mult);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetReal(1, &add)) != Z_MSG_TRUE) return err;
  return MapChannels(call, [&](const cv::Mat& m, PixelType) {
    cv::Mat r;
    m.convertTo(r, m.type(), mult, add);
    return r;
  });
}

// Unsigned types are mirrored within their range, signed ones negated.
Zerror InvertImage(OpCall& call) {
  return MapChannels(call, [](const cv::Mat& m, PixelType type) {
    cv::Mat r;
    if (type == PixelType::Byte || type == PixelType::Direction || type == PixelType::Cyclic)
      m.convertTo(r, m.type(), -1, 255);
    else if (type == PixelType::UInt2)
      m.convertTo(r, m.type(), -1, 65535);
    else
      m.convertTo(r, m.type(), -1, 0);
    return r;
  });
}

Zerror CropPart(OpCall& call) {
  Zlong row = 0, col = 0, width = 0, height = 0;
  Zerror err;
  if ((err = call.GetInt(0, &row)) != Z_MSG_TRUE || (err = call.GetInt(1, &col)) != Z_MSG_TRUE ||
      (err = call.GetInt(2, &width)) != Z_MSG_TRUE || (err = call.GetInt(3, &height)) != Z_MSG_TRUE)
    return err;
  if (width < 1) return OpCall::WrongValue(2);
  if (height < 1) return OpCall::WrongValue(3);
  ObjectList objects, out;
  if ((err = GetInImages(call, 0, &objects)) != Z_MSG_TRUE) return err;
  for (const ObjectPtr& o : objects) {
    const Image& image = o->AsImage();
    // The requested rectangle clipped to the image.
    Zlong r1 = std::max<Zlong>(row, 0), c1 = std::max<Zlong>(col, 0);
    Zlong r2 = std::min<Zlong>(row + height, image.height()), c2 = std::min<Zlong>(col + width, image.width());
    if (r2 <= r1 || c2 <= c1) return OpCall::WrongValue(0);
    cv::Rect rect(static_cast<int>(c1), static_cast<int>(r1), static_cast<int>(c2 - c1), static_cast<int>(r2 - r1));
    std::vector<cv::Mat> channels;
    for (const cv::Mat& channel : image.Channels()) channels.push_back(channel(rect).clone());
    out.push_back(MakeObject(Image(image.type(), std::move(channels))));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror ZoomImageSize(OpCall& call) {
  int32_t width, height;
  std::string interpolation;
  Zerror err = GetSize(call, 0, 1, &width, &height);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetString(2, &interpolation)) != Z_MSG_TRUE) return err;
  int flag;
  if (interpolation == "nearest_neighbor")
    flag = cv::INTER_NEAREST;
  else if (interpolation == "bilinear")
    flag = cv::INTER_LINEAR;
  else if (interpolation == "bicubic")
    flag = cv::INTER_CUBIC;
  else if (interpolation == "constant" || interpolation == "weighted")
    flag = cv::INTER_AREA;
  else
    return OpCall::WrongValue(2);
  ObjectList objects, out;
  if ((err = GetInImages(call, 0, &objects)) != Z_MSG_TRUE) return err;
  for (const ObjectPtr& o : objects) {
    const Image& image = o->AsImage();
    if (!IsPlainGrayType(image.type()) || image.type() == PixelType::Int4) return WrongIconic(0);
    if (!ImageBytesAllowed(image.type(), width, height, image.NumChannels())) return OpCall::WrongValue(1);
    std::vector<cv::Mat> channels;
    for (const cv::Mat& channel : image.Channels()) {
      cv::Mat zoomed;
      cv::resize(channel, zoomed, cv::Size(width, height), 0, 0, flag);
      channels.push_back(zoomed);
    }
    Image result(image.type(), std::move(channels));
    if (!image.HasFullDomain()) {
      cv::Mat mask;
      cv::resize(image.Domain().ToMask(image.height(), image.width()), mask, cv::Size(width, height), 0, 0,
                 cv::INTER_NEAREST);
      result.SetDomain(Region::FromMask(mask));
    }
    out.push_back(MakeObject(std::move(result)));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

// Gray values (first channel) of the single image of input 1 inside each
// region of input 0.
Zerror RegionValues(const OpCall& call, ObjectList* keep, std::vector<std::vector<double>>* per_region) {
  ObjectList images;
  std::vector<const Region*> regions;
  Zerror err = GetInRegions(call, 0, keep, &regions);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetInImages(call, 1, &images)) != Z_MSG_TRUE) return err;
  if (images.size() != 1) return WrongIconic(1);
  const Image& image = images[0]->AsImage();
  if (!IsScalarPixelType(image.type())) return WrongIconic(1);
  per_region->clear();
  for (const Region* region : regions) {
    per_region->emplace_back();
    GatherValues(image, 0, PixelsOf(image, *region), &per_region->back());
  }
  keep->push_back(images[0]);
  return Z_MSG_TRUE;
}

// Ignores `percent` percent of the darkest and of the brightest pixels.
Zerror MinMaxGray(OpCall& call) {
  double percent = 0;
  Zerror err = call.GetReal(0, &percent);
  if (err != Z_MSG_TRUE) return err;
  if (!(percent >= 0 && percent <= 50)) return OpCall::WrongValue(0);
  ObjectList keep;
  std::vector<std::vector<double>> per_region;
  if ((err = RegionValues(call, &keep, &per_region)) != Z_MSG_TRUE) return err;
  std::vector<double> mins, maxs, ranges;
  for (std::vector<double>& v : per_region) {
    double lo = 0, hi = 0;
    if (!v.empty()) {
      size_t k = static_cast<size_t>(std::floor(v.size() * percent / 100.0));
      k = std::min(k, (v.size() - 1) / 2);
      std::nth_element(v.begin(), v.begin() + k, v.end());
      lo = v[k];
      std::nth_element(v.begin(), v.end() - 1 - k, v.end());
      hi = v[v.size() - 1 - k];
    }
    mins.push_back(lo);
    maxs.push_back(hi);
    ranges.push_back(hi - lo);
  }
  call.SetOutReals(0, mins);
  call.SetOutReals(1, maxs);
  call.SetOutReals(2, ranges);
  return Z_MSG_TRUE;
}

Zerror Intensity(OpCall& call) {
  ObjectList keep;
  std::vector<std::vector<double>> per_region;
  Zerror err = RegionValues(call, &keep, &per_region);
  if (err != Z_MSG_TRUE) return err;
  std::vector<double> means, deviations;
  for (const std::vector<double>& v : per_region) {
    double sum = 0, sum2 = 0;
    for (double x : v) sum += x;
    double mean = v.empty() ? 0 : sum / v.size();
    for (double x : v) sum2 += (x - mean) * (x - mean);
    means.push_back(mean);
    deviations.push_back(v.empty() ? 0 : std::sqrt(sum2 / v.size()));
  }
  call.SetOutReals(0, means);
  call.SetOutReals(1, deviations);
  return Z_MSG_TRUE;
}

// 256 bins over the union of the regions (byte images).
Zerror GrayHisto(OpCall& call) {
  ObjectList regions_keep, images;
  std::vector<const Region*> regions;
  Zerror err = GetInRegions(call, 0, &regions_keep, &regions);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetInImages(call, 1, &images)) != Z_MSG_TRUE) return err;
  if (images.size() != 1) return WrongIconic(1);
  const Image& image = images[0]->AsImage();
  if (image.Channel(0).type() != CV_8UC1) return WrongIconic(1);
  std::vector<Zlong> histo(256, 0);
  Region pixels = PixelsOf(image, UnionAll(regions));
  for (const Run& run : pixels.runs()) {
    const uint8_t* row = image.Channel(0).ptr<uint8_t>(run.row);
    for (int32_t c = run.cb; c <= run.ce; ++c) ++histo[row[c]];
  }
  const double area = static_cast<double>(pixels.Area());
  std::vector<double> relative(256, 0.0);
  if (area > 0)
    for (int i = 0; i < 256; ++i) relative[i] = histo[i] / area;
  call.SetOutInts(0, histo);
  call.SetOutReals(1, relative);
  return Z_MSG_TRUE;
}

const char kImg[] = "Input image.";

const OperatorRegistrar reg_gen_image_const({
    "gen_image_const", "Image", "Creation", "Create an image with constant gray value 0.", "foundation",
    {OutObj("Image", "image", "Image with all pixels 0 and a full domain."),
     InCtl("Type", "string", "string", "byte", kTypeNames, "Pixel type."),
     InCtl("Width", "extent.x", "integer", "512", "128,256,512,1024", "Width of the image."),
     InCtl("Height", "extent.y", "integer", "512", "128,256,512,1024", "Height of the image.")},
    &GenImageConst});

const OperatorRegistrar reg_gen_image1({
    "gen_image1", "Image", "Creation", "Create an image from a pointer to the pixels.", "foundation",
    {OutObj("Image", "image", "Image holding a copy of the pixels."),
     InCtl("Type", "string", "string", "byte", kTypeNames, "Pixel type."),
     InCtl("Width", "extent.x", "integer", "512", "128,256,512,1024", "Width of the image."),
     InCtl("Height", "extent.y", "integer", "512", "128,256,512,1024", "Height of the image."),
     InCtl("PixelPointer", "pointer", "integer", "", "",
           "Address of the first pixel; rows follow each other without padding.")},
    &GenImage1});

const OperatorRegistrar reg_get_image_size({
    "get_image_size", "Image", "Access", "Return the size of an image.", "foundation",
    {InObj("Image", "image", kImg), OutCtl("Width", "extent.x", "integer", "Width of each image."),
     OutCtl("Height", "extent.y", "integer", "Height of each image.")},
    &GetImageSize});

const OperatorRegistrar reg_get_image_type({
    "get_image_type", "Image", "Access", "Return the pixel type of an image.", "foundation",
    {InObj("Image", "image", kImg), OutCtl("Type", "string", "string", "Pixel type of each image.")},
    &GetImageType});

const OperatorRegistrar reg_get_grayval({
    "get_grayval", "Image", "Access", "Access the gray values of an image.", "foundation",
    {InObj("Image", "image", kImg), InCtl("Row", "point.y", "integer", "0", "", "Row coordinates of the pixels."),
     InCtl("Column", "point.x", "integer", "0", "", "Column coordinates of the pixels."),
     OutCtl("Grayval", "grayval", "number",
            "Gray values per image, per pixel and per channel; integers unless an image is of type real.")},
    &GetGrayval});

const OperatorRegistrar reg_set_grayval({
    "set_grayval", "Image", "Manipulation", "Set single gray values in an image.", "foundation",
    {InObj("Image", "image", "Image to change in place (all channels).", true),
     InCtl("Row", "point.y", "integer", "0", "", "Row coordinates of the pixels."),
     InCtl("Column", "point.x", "integer", "0", "", "Column coordinates of the pixels."),
     InCtl("Grayval", "grayval", "number", "255", "0,1,2,5,10,16,32,64,128,253,254,255",
           "One value for all pixels or one per pixel; rounded and saturated to the pixel type.")},
    &SetGrayval});

const OperatorRegistrar reg_rgb1_to_gray({
    "rgb1_to_gray", "Filters", "Color", "Transform an RGB image into a gray value image.", "foundation",
    {InObj("RGBImage", "image", "Three-channel image (red, green, blue); one channel is passed through."),
     OutObj("GrayImage", "image", "Gray image 0.299 red + 0.587 green + 0.114 blue.")},
    &Rgb1ToGray});

const OperatorRegistrar reg_decompose3({
    "decompose3", "Image", "Channel", "Convert 3-channel images into three images.", "foundation",
    {InObj("MultiChannelImage", "image", "Three-channel image."), OutObj("Image1", "image", "First channel."),
     OutObj("Image2", "image", "Second channel."), OutObj("Image3", "image", "Third channel.")},
    &Decompose3});

const OperatorRegistrar reg_compose3({
    "compose3", "Image", "Channel", "Convert 3 images into a three-channel image.", "foundation",
    {InObj("Image1", "image", "First channel; its domain becomes the result's."),
     InObj("Image2", "image", "Second channel (same size and type)."),
     InObj("Image3", "image", "Third channel (same size and type)."),
     OutObj("MultiChannelImage", "image", "Three-channel image.")},
    &Compose3});

const OperatorRegistrar reg_scale_image({
    "scale_image", "Image", "Arithmetic", "Scale the gray values of an image.", "foundation",
    {InObj("Image", "image", kImg), OutObj("ImageScaled", "image", "Image with g * Mult + Add, saturated."),
     InCtl("Mult", "number", "real", "0.01", "0.001,0.003,0.005,0.008,0.01,0.02,0.03,0.05,0.1,0.5,1.0",
           "Scale factor."),
     InCtl("Add", "number", "real", "0", "-10,0,10,100,200,255", "Offset.")},
    &ScaleImage});

const OperatorRegistrar reg_invert_image({
    "invert_image", "Image", "Arithmetic", "Invert an image.", "foundation",
    {InObj("Image", "image", kImg),
     OutObj("ImageInvert", "image", "255 - g for byte, 65535 - g for uint2, -g for signed and real images.")},
    &InvertImage});

const OperatorRegistrar reg_crop_part({
    "crop_part", "Image", "Domain", "Cut out a rectangular image area.", "foundation",
    {InObj("Image", "image", kImg),
     OutObj("ImagePart", "image", "The part inside the image, as a new image with a full domain."),
     InCtl("Row", "rectangle.origin.y", "integer", "100", "10,20,50,100,200", "Row of the upper left corner."),
     InCtl("Column", "rectangle.origin.x", "integer", "100", "10,20,50,100,200",
           "Column of the upper left corner."),
     InCtl("Width", "rectangle.extent.x", "integer", "200", "32,64,128,256,512", "Width of the part."),
     InCtl("Height", "rectangle.extent.y", "integer", "200", "32,64,128,256,512", "Height of the part.")},
    &CropPart});

const OperatorRegistrar reg_zoom_image_size({
    "zoom_image_size", "Filters", "Geometric Transformations", "Zoom an image to a given size.", "foundation",
    {InObj("Image", "image", kImg), OutObj("ImageZoom", "image", "Zoomed image; the domain is zoomed too."),
     InCtl("Width", "extent.x", "integer", "512", "128,256,512,1024", "Width of the result."),
     InCtl("Height", "extent.y", "integer", "512", "128,256,512,1024", "Height of the result."),
     InCtl("Interpolation", "string", "string", "constant", "nearest_neighbor,bilinear,bicubic,constant,weighted",
           "Interpolation; \"constant\" and \"weighted\" average the covered pixels.")},
    &ZoomImageSize});

const OperatorRegistrar reg_min_max_gray({
    "min_max_gray", "Image", "Features", "Determine the minimum and maximum gray values within regions.",
    "foundation",
    {InObj("Regions", "region", "Regions (an image stands for its domain)."),
     InObj("Image", "image", "Single-channel image whose gray values are examined."),
     InCtl("Percent", "number", "real", "0", "0,1,2,5,7,10,15,20,30,40,50",
           "Percentage of the darkest and of the brightest pixels to ignore."),
     OutCtl("Min", "real", "real", "Minimum gray value per region."),
     OutCtl("Max", "real", "real", "Maximum gray value per region."),
     OutCtl("Range", "real", "real", "Max - Min per region.")},
    &MinMaxGray});

const OperatorRegistrar reg_intensity({
    "intensity", "Image", "Features", "Calculate the mean and deviation of gray values.", "foundation",
    {InObj("Regions", "region", "Regions (an image stands for its domain)."),
     InObj("Image", "image", "Single-channel image whose gray values are examined."),
     OutCtl("Mean", "real", "real", "Mean gray value per region (0 for an empty region)."),
     OutCtl("Deviation", "real", "real", "Standard deviation of the gray values per region.")},
    &Intensity});

const OperatorRegistrar reg_gray_histo({
    "gray_histo", "Image", "Features", "Calculate the gray value distribution.", "foundation",
    {InObj("Regions", "region", "Regions whose union is examined."),
     InObj("Image", "image", "Single-channel byte image."),
     OutCtl("AbsoluteHisto", "histogram", "integer", "Number of pixels per gray value 0-255."),
     OutCtl("RelativeHisto", "histogram", "real", "Share of the pixels per gray value.")},
    &GrayHisto});

}  // namespace
}  // namespace zarvik

extern "C" Zerror T_get_grayval(Zkey image, Zctuple row, Zctuple column, Zctuple* grayval) {
  return zarvik::CallTupleMode("get_grayval", {image}, {}, {&row, &column}, {grayval});
}
