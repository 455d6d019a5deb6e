// Reading and writing images, regions and object files.
#include "iconic/iconic_ops.h"
#include "ops/image_convert.h"
#include "ops/image_dirs.h"
#include "ops/object_codec.h"
#include "ops/ops_common.h"

#include <opencv2/imgcodecs.hpp>

#include <cstdlib>
#include <cstring>

namespace zarvik {
namespace {

Zerror DecodeImageFile(const std::string& path, Image* image) {
  std::vector<unsigned char> bytes;
  Zerror err = ReadWholeFile(path, &bytes);
  if (err != Z_MSG_TRUE) return err;
  cv::Mat mat;
  try {
    mat = cv::imdecode(bytes, cv::IMREAD_UNCHANGED);
  } catch (const cv::Exception&) {
    return Z_ERR_FILE_READ;
  }
  return ImageFromMat(mat, image) ? Z_MSG_TRUE : Z_ERR_FILE_READ;
}

Zerror ReadImage(OpCall& call) {
  std::vector<std::string> names;
  Zerror err = call.GetStrings(0, &names);
  if (err != Z_MSG_TRUE) return err;
  if (names.empty()) return OpCall::WrongCount(0);
  ObjectList images;
  for (const std::string& name : names) {
    std::string path;
    if ((err = FindImageFile(name, &path)) != Z_MSG_TRUE) return err;
    Image image;
    if ((err = DecodeImageFile(path, &image)) != Z_MSG_TRUE) return err;
    images.push_back(MakeObject(std::move(image)));
  }
  SetOutObjects(call, 0, std::move(images));
  return Z_MSG_TRUE;
}

struct ImageFormat {
  const char* name;
  const char* codec_ext;         // what OpenCV encodes by
  const char* file_exts;         // extensions a given name may already have
  std::vector<PixelType> types;  // pixel types the format stores
  std::vector<int> channels;     // channel counts it stores
};

const ImageFormat kFormats[] = {
    {"png", ".png", "png", {PixelType::Byte, PixelType::UInt2}, {1, 3, 4}},
    {"jpeg", ".jpg", "jpg,jpeg", {PixelType::Byte}, {1, 3}},
    {"jpg", ".jpg", "jpg,jpeg", {PixelType::Byte}, {1, 3}},
    {"tiff", ".tif", "tif,tiff", {PixelType::Byte, PixelType::UInt2, PixelType::Real}, {1, 3, 4}},
    {"bmp", ".bmp", "bmp", {PixelType::Byte}, {1, 3}},
    {"pnm", ".pnm", "pnm,pgm,ppm", {PixelType::Byte, PixelType::UInt2}, {1, 3}},
};

bool HasOneOfExtensions(const std::string& name, const char* list) {
  std::string ext = LowerExtension(name);
  if (ext.empty()) return false;
  std::string exts = std::string(",") + list + ",";
  return exts.find("," + ext + ",") != std::string::npos;
}

// "png", "jpeg 90" (quality), "png 9" (compression level): the format and
// its encoder parameters; false for an unknown format or parameter.
bool ParseFormat(const std::string& text, const ImageFormat** format, std::vector<int>* params) {
  size_t space = text.find(' ');
  std::string name = ToLower(text.substr(0, space));
  *format = nullptr;
  for (const ImageFormat& f : kFormats)
    if (name == f.name) *format = &f;
  if (!*format) return false;
  if (space == std::string::npos) return true;
  char* end = nullptr;
  long value = std::strtol(text.c_str() + space + 1, &end, 10);
  if (*end != '\0' || end == text.c_str() + space + 1) return false;
  if (std::strcmp((*format)->codec_ext, ".jpg") == 0 && value >= 0 && value <= 100) {
    *params = {cv::IMWRITE_JPEG_QUALITY, static_cast<int>(value)};
    return true;
  }
  if (std::strcmp((*format)->codec_ext, ".png") == 0 && value >= 0 && value <= 9) {
    *params = {cv::IMWRITE_PNG_COMPRESSION, static_cast<int>(value)};
    return true;
  }
  return false;
}

bool FormatStores(const ImageFormat& format, const Image& image) {
  bool type_ok = false, channels_ok = false;
  for (PixelType t : format.types) type_ok |= t == image.type();
  for (int c : format.channels) channels_ok |= c == image.NumChannels();
  return type_ok && channels_ok;
}

// Pixels outside the domain take the fill value in every channel.
cv::Mat FilledMat(const Image& image, double fill) {
  cv::Mat mat = MatFromImage(image);
  if (!image.HasFullDomain()) {
    cv::Mat outside = image.Domain().ToMask(image.height(), image.width()) == 0;
    mat.setTo(cv::Scalar::all(fill), outside);
  }
  return mat;
}

Zerror WriteImage(OpCall& call) {
  ObjectList objects;
  std::string format_text;
  double fill = 0;
  std::vector<std::string> names;
  Zerror err = GetInImages(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetString(0, &format_text)) != Z_MSG_TRUE) return err;
  if ((err = call.GetReal(1, &fill)) != Z_MSG_TRUE) return err;
  if ((err = call.GetStrings(2, &names)) != Z_MSG_TRUE) return err;
  const ImageFormat* format = nullptr;
  std::vector<int> params;
  if (!ParseFormat(format_text, &format, &params)) return OpCall::WrongValue(0);
  if (objects.empty()) return Z_ERR_MISSING_OBJECT;
  if (names.size() != objects.size()) return OpCall::WrongCount(2);
  for (size_t i = 0; i < objects.size(); ++i) {
    const Image& image = objects[i]->AsImage();
    if (!FormatStores(*format, image)) return Z_ERR_ICONIC_BASE + 1;
    if (names[i].empty()) return OpCall::WrongValue(2);
    std::string name = names[i];
    std::string codec_ext = format->codec_ext;
    if (codec_ext == ".pnm") codec_ext = image.NumChannels() == 1 ? ".pgm" : ".ppm";
    if (!HasOneOfExtensions(name, format->file_exts)) name += codec_ext;
    std::string path;
    if ((err = ResolveFileName(name, &path)) != Z_MSG_TRUE) return err;
    std::vector<unsigned char> bytes;
    try {
      if (!cv::imencode(codec_ext, FilledMat(image, fill), bytes, params)) return Z_ERR_FILE_WRITE;
    } catch (const cv::Exception&) {
      return Z_ERR_FILE_WRITE;
    }
    if ((err = WriteWholeFile(path, bytes)) != Z_MSG_TRUE) return err;
  }
  return Z_MSG_TRUE;
}

// A name as given, else with the default extension appended.
Zerror FindDataFile(const std::string& name, const char* ext, std::string* path) {
  if (name.empty()) return Z_ERR_NOT_FOUND;
  Zerror err = ResolveFileName(name, path);
  if (err != Z_MSG_TRUE || IsRegularFile(*path)) return err;
  if (LowerExtension(name).empty()) {
    if ((err = ResolveFileName(name + "." + ext, path)) != Z_MSG_TRUE) return err;
    if (IsRegularFile(*path)) return Z_MSG_TRUE;
  }
  return Z_ERR_NOT_FOUND;
}

Zerror ReadObjectFile(const std::string& name, const char* ext, ObjectList* objects) {
  std::string path;
  Zerror err = FindDataFile(name, ext, &path);
  if (err != Z_MSG_TRUE) return err;
  std::vector<unsigned char> bytes;
  if ((err = ReadWholeFile(path, &bytes)) != Z_MSG_TRUE) return err;
  return DecodeObjects(bytes.data(), bytes.size(), objects) ? Z_MSG_TRUE : Z_ERR_FILE_READ;
}

Zerror WriteObjectFile(const ObjectList& objects, std::string name, const char* ext) {
  if (name.empty()) return OpCall::WrongValue(0);
  if (LowerExtension(name).empty()) name += std::string(".") + ext;
  std::string path;
  Zerror err = ResolveFileName(name, &path);
  if (err != Z_MSG_TRUE) return err;
  return WriteWholeFile(path, EncodeObjects(objects));
}

Zerror ReadObject(OpCall& call) {
  std::string name;
  Zerror err = call.GetString(0, &name);
  if (err != Z_MSG_TRUE) return err;
  ObjectList objects;
  if ((err = ReadObjectFile(name, "zobj", &objects)) != Z_MSG_TRUE) return err;
  SetOutObjects(call, 0, std::move(objects));
  return Z_MSG_TRUE;
}

Zerror WriteObject(OpCall& call) {
  ObjectList objects;
  std::string name;
  Zerror err = GetInObjects(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetString(0, &name)) != Z_MSG_TRUE) return err;
  return WriteObjectFile(objects, name, "zobj");
}

// Region files are object files holding only regions; an image file is read
// as the region of its non-zero pixels.
Zerror ReadRegion(OpCall& call) {
  std::string name, path;
  Zerror err = call.GetString(0, &name);
  if (err != Z_MSG_TRUE) return err;
  if ((err = FindDataFile(name, "zreg", &path)) != Z_MSG_TRUE) return err;
  std::vector<unsigned char> bytes;
  if ((err = ReadWholeFile(path, &bytes)) != Z_MSG_TRUE) return err;
  ObjectList objects;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "ZOBJ", 4) == 0) {
    if (!DecodeObjects(bytes.data(), bytes.size(), &objects)) return Z_ERR_FILE_READ;
    for (const ObjectPtr& object : objects)
      if (!object->IsRegion()) return Z_ERR_FILE_READ;
  } else {
    Image image;
    if ((err = DecodeImageFile(path, &image)) != Z_MSG_TRUE) return err;
    cv::Mat any = image.Channel(0) != 0;
    for (int c = 1; c < image.NumChannels(); ++c) any |= image.Channel(c) != 0;
    objects.push_back(MakeObject(Region::FromMask(any)));
  }
  SetOutObjects(call, 0, std::move(objects));
  return Z_MSG_TRUE;
}

Zerror WriteRegion(OpCall& call) {
  ObjectList objects;
  std::string name;
  Zerror err = GetInObjects(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  for (const ObjectPtr& object : objects)
    if (!object->IsRegion()) return Z_ERR_ICONIC_BASE + 1;
  if ((err = call.GetString(0, &name)) != Z_MSG_TRUE) return err;
  return WriteObjectFile(objects, name, "zreg");
}

constexpr ParamClass IO = ParamClass::InputObject;
constexpr ParamClass OO = ParamClass::OutputObject;
constexpr ParamClass IC = ParamClass::InputControl;

const char kImageExts[] = "png,tif,tiff,jpg,jpeg,bmp,pgm,ppm,pbm,pnm";

const OperatorRegistrar reg_read_image({
    "read_image", "File", "Images", "Read an image with different file formats.", "foundation",
    {
        {OO, "Image", "image", "object", "", "", "Image read (one per file name).", false, ""},
        {IC, "FileName", "filename.read", "string", "fruits", "",
         "Name of the image file (UTF-8). A relative name is looked for in the current directory and then in "
         "the image directories; a missing extension is completed from PNG, TIFF, JPEG, BMP and PNM in this "
         "order. 16-bit files give \"uint2\" images, colour files three channels (red, green, blue).",
         false, kImageExts},
    },
    &ReadImage});

const OperatorRegistrar reg_write_image({
    "write_image", "File", "Images", "Write images in graphic formats.", "foundation",
    {
        {IO, "Image", "image", "object", "", "",
         "Images to write: \"byte\" (all formats), \"uint2\" (png, tiff, pnm), \"real\" (tiff).", false, ""},
        {IC, "Format", "string", "string", "png", "png,jpeg,jpg,tiff,bmp,pnm,jpeg 90,png 9",
         "Graphic format; \"jpeg N\" sets the quality (0-100), \"png N\" the compression level (0-9).", false,
         ""},
        {IC, "FillColor", "number", "integer", "0", "0,255",
         "Gray value written for pixels outside the image's domain.", false, ""},
        {IC, "FileName", "filename.write", "string", "", "",
         "Name of the file (UTF-8), one per image; the format's extension is appended when the name lacks it.",
         false, kImageExts},
    },
    &WriteImage});

const OperatorRegistrar reg_read_region({
    "read_region", "File", "Region", "Read binary images or regions.", "foundation",
    {
        {OO, "Region", "region", "object", "", "", "Regions read.", false, ""},
        {IC, "FileName", "filename.read", "string", "", "",
         "Name of a region file (\".zreg\" is appended when no file has the name) or of an image file, "
         "whose non-zero pixels form the region.",
         false, "zreg,png,tif,tiff,bmp,pgm,pbm"},
    },
    &ReadRegion});

const OperatorRegistrar reg_write_region({
    "write_region", "File", "Region", "Write regions to a file.", "foundation",
    {
        {IO, "Region", "region", "object", "", "", "Regions to write.", false, ""},
        {IC, "FileName", "filename.write", "string", "", "",
         "Name of the region file; \".zreg\" is appended when the name has no extension.", false, "zreg"},
    },
    &WriteRegion});

const OperatorRegistrar reg_read_object({
    "read_object", "File", "Object", "Read an iconic object.", "foundation",
    {
        {OO, "Object", "object", "object", "", "", "Objects read.", false, ""},
        {IC, "FileName", "filename.read", "string", "", "",
         "Name of the object file (\".zobj\" is appended when no file has the name).", false, "zobj"},
    },
    &ReadObject});

const OperatorRegistrar reg_write_object({
    "write_object", "File", "Object", "Write an iconic object.", "foundation",
    {
        {IO, "Object", "object", "object", "", "", "Objects to write: images, regions and XLD objects.", false, ""},
        {IC, "FileName", "filename.write", "string", "", "",
         "Name of the object file; \".zobj\" is appended when the name has no extension.", false, "zobj"},
    },
    &WriteObject});

}  // namespace
}  // namespace zarvik
