// Image operators on domains, channels, pixel types and pixel access.
#include "iconic/iconic_ops.h"

#include <opencv2/core.hpp>

#include <cstring>

namespace zarvik {
namespace {

Region ClipToImage(const Region& region, const Image& image) {
  return region.Clip(BoundingBox{0, 0, image.height() - 1, image.width() - 1});
}

Zerror GetDomain(OpCall& call) {
  ObjectList objs;
  if (Zerror err = GetInImages(call, 0, &objs); err != Z_MSG_TRUE) return err;
  std::vector<Region> out;
  for (const ObjectPtr& o : objs) out.push_back(o->AsImage().Domain());
  SetOutRegions(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

// Applies one region (the union of the region input) to every image.
template <typename F>
Zerror WithDomain(OpCall& call, F make_domain) {
  ObjectList images, region_objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInImages(call, 0, &images); err != Z_MSG_TRUE) return err;
  if (Zerror err = GetInRegions(call, 1, &region_objs, &regions); err != Z_MSG_TRUE) return err;
  const Region region = UnionAll(regions);
  ObjectList out;
  for (const ObjectPtr& o : images) {
    Image image = o->AsImage();
    image.SetDomain(make_domain(image, region));
    out.push_back(MakeObject(std::move(image)));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror ChangeDomain(OpCall& call) {
  return WithDomain(call, [](const Image& image, const Region& r) { return ClipToImage(r, image); });
}

Zerror ReduceDomain(OpCall& call) {
  return WithDomain(call, [](const Image& image, const Region& r) { return image.Domain().Intersection(r); });
}

Zerror FullDomain(OpCall& call) {
  ObjectList objs;
  if (Zerror err = GetInImages(call, 0, &objs); err != Z_MSG_TRUE) return err;
  ObjectList out;
  for (const ObjectPtr& o : objs) {
    Image image = o->AsImage();
    image.SetFullDomain();
    out.push_back(MakeObject(std::move(image)));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror GetImagePointer1(OpCall& call) {
  ObjectList objs;
  if (Zerror err = GetInImages(call, 0, &objs); err != Z_MSG_TRUE) return err;
  std::vector<Zlong> pointers, widths, heights;
  std::vector<std::string> types;
  for (const ObjectPtr& o : objs) {
    const Image& image = o->AsImage();
    if (image.NumChannels() == 0) return WrongIconic(0);
    pointers.push_back(static_cast<Zlong>(reinterpret_cast<intptr_t>(image.Channel(0).data)));
    types.emplace_back(image.TypeName());
    widths.push_back(image.width());
    heights.push_back(image.height());
  }
  call.SetOutInts(0, pointers);
  call.SetOutStrings(1, types);
  call.SetOutInts(2, widths);
  call.SetOutInts(3, heights);
  return Z_MSG_TRUE;
}

// Splits two-component images into two real images.
Zerror SplitPairs(OpCall& call, bool (*accepts)(PixelType)) {
  ObjectList objs;
  if (Zerror err = GetInImages(call, 0, &objs); err != Z_MSG_TRUE) return err;
  ObjectList first, second;
  for (const ObjectPtr& o : objs) {
    const Image& image = o->AsImage();
    if (!accepts(image.type())) return WrongIconic(0);
    std::vector<cv::Mat> a, b;
    for (const cv::Mat& m : image.Channels()) {
      cv::Mat parts[2];
      cv::split(m, parts);
      a.push_back(parts[0]);
      b.push_back(parts[1]);
    }
    Image ia(PixelType::Real, std::move(a)), ib(PixelType::Real, std::move(b));
    ia.SetDomain(image.Domain());
    ib.SetDomain(image.Domain());
    first.push_back(MakeObject(std::move(ia)));
    second.push_back(MakeObject(std::move(ib)));
  }
  SetOutObjects(call, 0, std::move(first));
  SetOutObjects(call, 1, std::move(second));
  return Z_MSG_TRUE;
}

Zerror ComplexToReal(OpCall& call) {
  return SplitPairs(call, [](PixelType t) { return t == PixelType::Complex; });
}

Zerror VectorFieldToReal(OpCall& call) {
  return SplitPairs(call, [](PixelType t) {
    return t == PixelType::VectorFieldAbsolute || t == PixelType::VectorFieldRelative;
  });
}

// Channel of `type` from double values, saturating like the library's
// other conversions (round to nearest for integer types).
cv::Mat FromDoubles(const cv::Mat& values, PixelType type) {
  cv::Mat out;
  switch (type) {
    case PixelType::Int8: {
      out.create(values.rows, values.cols, CV_32SC2);
      for (int r = 0; r < values.rows; ++r) {
        const double* p = values.ptr<double>(r);
        for (int c = 0; c < values.cols; ++c) {
          const double v = std::nearbyint(std::clamp(p[c], -9.2e18, 9.2e18));
          const auto i = static_cast<int64_t>(v);
          std::memcpy(out.ptr(r, c), &i, sizeof i);
        }
      }
      return out;
    }
    case PixelType::Complex:
    case PixelType::VectorFieldAbsolute:
    case PixelType::VectorFieldRelative: {
      cv::Mat re, zero = cv::Mat::zeros(values.size(), CV_32F);
      values.convertTo(re, CV_32F);
      cv::Mat parts[2] = {re, zero};
      cv::merge(parts, 2, out);
      return out;
    }
    default:
      values.convertTo(out, PixelTypeCvType(type));
      return out;
  }
}

cv::Mat ToDoubles(const Image& image, int c) {
  const cv::Mat& m = image.Channel(c);
  cv::Mat out(m.rows, m.cols, CV_64F);
  switch (image.type()) {
    case PixelType::Int8:
      for (int r = 0; r < m.rows; ++r)
        for (int x = 0; x < m.cols; ++x) {
          int64_t v;
          std::memcpy(&v, m.ptr(r, x), sizeof v);
          out.at<double>(r, x) = static_cast<double>(v);
        }
      return out;
    case PixelType::Complex:
    case PixelType::VectorFieldAbsolute:
    case PixelType::VectorFieldRelative:
      cv::extractChannel(m, out, 0);
      out.convertTo(out, CV_64F);
      return out;
    default:
      m.convertTo(out, CV_64F);
      return out;
  }
}

Zerror ConvertImageType(OpCall& call) {
  ObjectList objs;
  if (Zerror err = GetInImages(call, 0, &objs); err != Z_MSG_TRUE) return err;
  std::string name;
  if (Zerror err = call.GetString(0, &name); err != Z_MSG_TRUE) return err;
  PixelType type;
  if (!ParsePixelType(name, &type)) return OpCall::WrongValue(0);
  ObjectList out;
  for (const ObjectPtr& o : objs) {
    const Image& image = o->AsImage();
    if (image.type() == type) {
      out.push_back(o);
      continue;
    }
    std::vector<cv::Mat> channels;
    for (int c = 0; c < image.NumChannels(); ++c) {
      if (Zerror err = OpCall::CheckStop(); err != Z_MSG_TRUE) return err;
      channels.push_back(FromDoubles(ToDoubles(image, c), type));
    }
    Image converted(type, std::move(channels));
    converted.SetDomain(image.Domain());
    out.push_back(MakeObject(std::move(converted)));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror AppendChannel(OpCall& call) {
  ObjectList a, b;
  if (Zerror err = GetInImages(call, 0, &a); err != Z_MSG_TRUE) return err;
  if (Zerror err = GetInImages(call, 1, &b); err != Z_MSG_TRUE) return err;
  if (b.size() != a.size() && b.size() != 1) return WrongIconic(1);
  ObjectList out;
  for (size_t i = 0; i < a.size(); ++i) {
    Image image = a[i]->AsImage();
    const Image& extra = b[b.size() == 1 ? 0 : i]->AsImage();
    if (extra.width() != image.width() || extra.height() != image.height() || extra.type() != image.type())
      return WrongIconic(1);
    image.AppendChannels(extra);
    out.push_back(MakeObject(std::move(image)));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

const char* const kTypeValues =
    "byte,int1,int2,uint2,int4,int8,real,complex,direction,cyclic,vector_field_absolute,vector_field_relative";

const OperatorRegistrar reg_get_domain({
    "get_domain", "Image", "Domain", "Get the domain of an image.", "foundation",
    {InObj("Image", "image", "Input images."), OutObj("Domain", "region", "Domain of each image.")},
    &GetDomain});

const OperatorRegistrar reg_change_domain({
    "change_domain", "Image", "Domain", "Change the domain of an image.", "foundation",
    {InObj("Image", "image", "Input images."), InObj("NewDomain", "region", "New domain (the union of the regions)."),
     OutObj("ImageNew", "image", "Images with the new domain, clipped to the image size; pixels are shared.")},
    &ChangeDomain});

const OperatorRegistrar reg_reduce_domain({
    "reduce_domain", "Image", "Domain", "Reduce the domain of an image.", "foundation",
    {InObj("Image", "image", "Input images."), InObj("Region", "region", "Region to reduce to (their union)."),
     OutObj("ImageReduced", "image", "Images whose domain is the old domain intersected with the region.")},
    &ReduceDomain});

const OperatorRegistrar reg_full_domain({
    "full_domain", "Image", "Domain", "Expand the domain of an image to the whole image.", "foundation",
    {InObj("Image", "image", "Input images."), OutObj("ImageFull", "image", "Images with a full domain.")},
    &FullDomain});

const OperatorRegistrar reg_get_image_pointer1({
    "get_image_pointer1", "Image", "Access", "Access the pixel data of the first channel of an image.",
    "foundation",
    {InObj("Image", "image", "Input images."),
     OutCtl("Pointer", "pointer", "integer", "Address of the first pixel of channel 1, rows stored one after another."),
     OutCtl("Type", "string", "string", "Pixel type of the image."),
     OutCtl("Width", "extent.x", "integer", "Width of the image."),
     OutCtl("Height", "extent.y", "integer", "Height of the image.")},
    &GetImagePointer1});

const OperatorRegistrar reg_complex_to_real({
    "complex_to_real", "Image", "Type Conversion", "Split a complex image into its real and imaginary parts.",
    "foundation",
    {InObj("ImageComplex", "image", "Complex images."), OutObj("ImageReal", "image", "Real parts."),
     OutObj("ImageImaginary", "image", "Imaginary parts.")},
    &ComplexToReal});

const OperatorRegistrar reg_vector_field_to_real({
    "vector_field_to_real", "Image", "Type Conversion", "Split a vector field into two real images.",
    "foundation",
    {InObj("VectorField", "image", "Vector field images."), OutObj("Row", "image", "Row components."),
     OutObj("Col", "image", "Column components.")},
    &VectorFieldToReal});

const OperatorRegistrar reg_convert_image_type({
    "convert_image_type", "Image", "Type Conversion", "Convert the pixel type of images.", "foundation",
    {InObj("Image", "image", "Input images."),
     OutObj("ImageConverted", "image",
            "Converted images; values are rounded and saturated to the new type, complex and vector-field input "
            "contributes its first component."),
     InCtl("NewType", "string", "string", "byte", kTypeValues, "Pixel type of the result.")},
    &ConvertImageType});

const OperatorRegistrar reg_append_channel({
    "append_channel", "Image", "Channel", "Append additional channels to an image.", "foundation",
    {InObj("MultiChannelImage", "image", "Images to extend."),
     InObj("Image", "image", "Images whose channels are appended (one for all or one per image); same size and type."),
     OutObj("ImageExtended", "image", "Images with the additional channels; the domain of the first input.")},
    &AppendChannel});

}  // namespace
}  // namespace zarvik
