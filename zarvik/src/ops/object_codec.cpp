#include "ops/object_codec.h"

#include "ops/serialized_item.h"

#include <cstring>
#include <string>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the object format is written in host order");

namespace zarvik {
namespace {

class Writer {
 public:
  explicit Writer(std::vector<unsigned char>* out) : out_(out) {}
  template <typename T>
  void Put(T value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out_->insert(out_->end(), p, p + sizeof(T));
  }
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    out_->insert(out_->end(), p, p + n);
  }
  void Doubles(const std::vector<double>& values) { Bytes(values.data(), values.size() * sizeof(double)); }
  void String(const std::string& s) {
    Put<uint32_t>(static_cast<uint32_t>(s.size()));
    Bytes(s.data(), s.size());
  }

 private:
  std::vector<unsigned char>* out_;
};

// Every read checks the remaining length first; a failed read latches.
class Reader {
 public:
  Reader(const unsigned char* data, size_t size) : p_(data), end_(data + size) {}
  bool ok() const { return ok_; }
  size_t Remaining() const { return static_cast<size_t>(end_ - p_); }
  template <typename T>
  T Get() {
    T value{};
    Bytes(&value, sizeof(T));
    return value;
  }
  void Bytes(void* out, size_t n) {
    if (!ok_ || n > Remaining()) {
      ok_ = false;
      return;
    }
    if (n == 0) return;
    std::memcpy(out, p_, n);
    p_ += n;
  }
  // `n` doubles, refusing counts the remaining bytes cannot hold.
  bool Doubles(uint64_t n, std::vector<double>* values) {
    if (!ok_ || n > Remaining() / sizeof(double)) return ok_ = false;
    values->resize(n);
    Bytes(values->data(), n * sizeof(double));
    return ok_;
  }
  bool CountedDoubles(std::vector<double>* values) { return Doubles(Get<uint64_t>(), values); }
  bool String(std::string* s) {
    uint32_t n = Get<uint32_t>();
    if (!ok_ || n > Remaining()) return ok_ = false;
    s->assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return true;
  }
  void Fail() { ok_ = false; }

 private:
  const unsigned char* p_;
  const unsigned char* end_;
  bool ok_ = true;
};

void PutRegion(Writer& w, const Region& region) {
  w.Put<uint64_t>(region.runs().size());
  for (const Run& run : region.runs()) {
    w.Put<int32_t>(run.row);
    w.Put<int32_t>(run.cb);
    w.Put<int32_t>(run.ce);
  }
}

bool GetRegion(Reader& r, Region* region) {
  uint64_t n = r.Get<uint64_t>();
  if (!r.ok() || n > r.Remaining() / 12) return false;
  std::vector<Run> runs(n);
  for (Run& run : runs) {
    run.row = r.Get<int32_t>();
    run.cb = r.Get<int32_t>();
    run.ce = r.Get<int32_t>();
    if (!RunWithinLimits(run)) r.Fail();
  }
  if (!r.ok()) return false;
  *region = Region(std::move(runs));  // normalises whatever order the file has
  return true;
}

void PutPolygon(Writer& w, const std::vector<double>& rows, const std::vector<double>& cols) {
  w.Put<uint64_t>(rows.size());
  w.Doubles(rows);
  w.Doubles(cols);
}

bool GetPolygon(Reader& r, std::vector<double>* rows, std::vector<double>* cols) {
  uint64_t n = r.Get<uint64_t>();
  return r.Doubles(n, rows) && r.Doubles(n, cols);
}

void PutImage(Writer& w, const Image& image) {
  w.Put<uint8_t>(static_cast<uint8_t>(image.type()));
  w.Put<int32_t>(image.width());
  w.Put<int32_t>(image.height());
  w.Put<uint16_t>(static_cast<uint16_t>(image.NumChannels()));
  PutRegion(w, image.Domain());
  for (const cv::Mat& channel : image.Channels())
    for (int row = 0; row < channel.rows; ++row) w.Bytes(channel.ptr(row), channel.cols * channel.elemSize());
}

bool GetImage(Reader& r, Image* image) {
  uint8_t type_index = r.Get<uint8_t>();
  int32_t width = r.Get<int32_t>();
  int32_t height = r.Get<int32_t>();
  uint16_t num_channels = r.Get<uint16_t>();
  // A side of 0 makes rows of no bytes, which the size check below cannot
  // bound: only the image without pixels may have one, and then both.
  if (!r.ok() || type_index > static_cast<uint8_t>(PixelType::VectorFieldRelative) || width < 0 ||
      height < 0 || num_channels == 0 || (width == 0) != (height == 0))
    return false;
  PixelType type = static_cast<PixelType>(type_index);
  Region domain;
  if (!GetRegion(r, &domain)) return false;
  const int cv_type = PixelTypeCvType(type);
  const size_t row_bytes = static_cast<size_t>(width) * CV_ELEM_SIZE(cv_type);
  if (row_bytes != 0 && static_cast<uint64_t>(height) * num_channels > r.Remaining() / row_bytes) return false;
  std::vector<cv::Mat> channels;
  for (int c = 0; c < num_channels; ++c) {
    cv::Mat channel(height, width, cv_type);
    for (int row = 0; row < height; ++row) r.Bytes(channel.ptr(row), row_bytes);
    channels.push_back(channel);
  }
  if (!r.ok()) return false;
  Image result(type, std::move(channels));
  result.SetDomain(std::move(domain));
  *image = std::move(result);
  return true;
}

void PutContour(Writer& w, const XldContour& c) {
  PutPolygon(w, c.rows, c.cols);
  w.Put<uint32_t>(static_cast<uint32_t>(c.point_attribs.size()));
  for (const auto& [name, values] : c.point_attribs) {
    w.String(name);
    w.Doubles(values);
  }
  w.Put<uint32_t>(static_cast<uint32_t>(c.global_attribs.size()));
  for (const auto& [name, value] : c.global_attribs) {
    w.String(name);
    w.Put<double>(value);
  }
}

bool GetContour(Reader& r, XldContour* c) {
  if (!GetPolygon(r, &c->rows, &c->cols)) return false;
  uint32_t n = r.Get<uint32_t>();
  for (uint32_t i = 0; i < n && r.ok(); ++i) {
    std::string name;
    std::vector<double> values;
    if (r.String(&name) && r.Doubles(c->rows.size(), &values)) c->point_attribs[name] = std::move(values);
  }
  n = r.Get<uint32_t>();
  for (uint32_t i = 0; i < n && r.ok(); ++i) {
    std::string name;
    if (r.String(&name)) c->global_attribs[name] = r.Get<double>();
  }
  return r.ok();
}

ObjectPtr GetObject(Reader& r) {
  uint8_t cls = r.Get<uint8_t>();
  if (!r.ok()) return nullptr;
  switch (static_cast<ObjClass>(cls)) {
    case ObjClass::Image: {
      Image image;
      return GetImage(r, &image) ? MakeObject(std::move(image)) : nullptr;
    }
    case ObjClass::Region: {
      Region region;
      return GetRegion(r, &region) ? MakeObject(std::move(region)) : nullptr;
    }
    case ObjClass::XldCont: {
      XldContour contour;
      return GetContour(r, &contour) ? MakeObject(std::move(contour)) : nullptr;
    }
    case ObjClass::XldPoly: {
      XldPolygon polygon;
      return GetPolygon(r, &polygon.rows, &polygon.cols) ? MakeObject(std::move(polygon)) : nullptr;
    }
    case ObjClass::XldParallel:
    case ObjClass::XldModParallel:
    case ObjClass::XldExtParallel: {
      XldParallels p;
      p.kind = cls == static_cast<uint8_t>(ObjClass::XldParallel)      ? ParallelKind::Plain
               : cls == static_cast<uint8_t>(ObjClass::XldModParallel) ? ParallelKind::Modified
                                                                       : ParallelKind::Extended;
      bool ok = GetPolygon(r, &p.first.rows, &p.first.cols) && GetPolygon(r, &p.second.rows, &p.second.cols) &&
                r.CountedDoubles(&p.quality) && r.CountedDoubles(&p.gray_mean1) && r.CountedDoubles(&p.gray_mean2);
      return ok ? MakeObject(std::move(p)) : nullptr;
    }
  }
  return nullptr;
}

void PutObject(Writer& w, const IconicObject& object) {
  w.Put<uint8_t>(static_cast<uint8_t>(object.Class()));
  if (object.IsImage()) {
    PutImage(w, object.AsImage());
  } else if (object.IsRegion()) {
    PutRegion(w, object.AsRegion());
  } else if (object.IsContour()) {
    PutContour(w, object.AsContour());
  } else if (object.IsPolygon()) {
    PutPolygon(w, object.AsPolygon().rows, object.AsPolygon().cols);
  } else {
    const XldParallels& p = object.AsParallels();
    PutPolygon(w, p.first.rows, p.first.cols);
    PutPolygon(w, p.second.rows, p.second.cols);
    for (const std::vector<double>* values : {&p.quality, &p.gray_mean1, &p.gray_mean2}) {
      w.Put<uint64_t>(values->size());
      w.Doubles(*values);
    }
  }
}

}  // namespace

std::vector<unsigned char> EncodeObjects(const ObjectList& objects) {
  std::vector<unsigned char> bytes(kItemHeaderSize);
  Writer w(&bytes);
  w.Put<uint64_t>(objects.size());
  for (const ObjectPtr& object : objects) PutObject(w, *object);
  ItemHeader header{};
  std::memcpy(header.tag, kObjectItemTag, 4);
  header.version = kObjectItemVersion;
  header.body_size = bytes.size() - kItemHeaderSize;
  WriteItemHeader(header, bytes.data());
  return bytes;
}

bool DecodeObjects(const unsigned char* data, size_t size, ObjectList* objects) {
  ItemHeader header;
  if (size < kItemHeaderSize || !ReadItemHeader(data, &header) || std::memcmp(header.tag, kObjectItemTag, 4) != 0 ||
      header.version != kObjectItemVersion || header.body_size > size - kItemHeaderSize)
    return false;
  Reader r(data + kItemHeaderSize, header.body_size);
  uint64_t count = r.Get<uint64_t>();
  if (!r.ok() || count > r.Remaining()) return false;  // every object takes at least one byte
  ObjectList result;
  result.reserve(count);
  for (uint64_t i = 0; i < count; ++i) {
    ObjectPtr object = GetObject(r);
    if (!object) return false;
    result.push_back(std::move(object));
  }
  if (r.Remaining() != 0) return false;
  *objects = std::move(result);
  return true;
}

}  // namespace zarvik
