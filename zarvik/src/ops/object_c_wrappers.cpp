// Object-mode C forms of iconic operators (zobject_ops.h): each one builds
// its control tuples, calls the operator by name and unpacks the first
// value of each output.
#include "core/operator_registry.h"

#include <zarvik/zhandle.h>
#include <zarvik/zobject.h>
#include <zarvik/zobject_ops.h>
#include <zarvik/zproc.h>
#include <zarvik/ztuple.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// An input control tuple of one value, released at scope end.
class In {
 public:
  explicit In(Zlong v) : In() { F_init_i(&t_, v); }
  explicit In(int v) : In(static_cast<Zlong>(v)) {}
  explicit In(double v) : In() { F_init_d(&t_, v); }
  explicit In(const char* v) : In() { F_init_s(&t_, v ? v : ""); }
  explicit In(Zphandle v) : In() { F_init_h(&t_, v); }
  In(const In&) = delete;
  In& operator=(const In&) = delete;
  ~In() { F_destroy_tuple(&t_); }
  const Zctuple* get() const { return &t_; }

 private:
  In() {
    t_ = Zctuple{};
    t_.elem = &t_;
  }
  Zctuple t_;
};

// Outputs of one call; whatever is not taken is released.
struct Out {
  Zerror err = Z_MSG_FAIL;
  std::vector<Zkey> objs;
  std::vector<Zctuple> ctrl;
  Out() = default;
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;
  ~Out() {
    for (Zkey k : objs)
      if (k != Z_NO_OBJECT && k != Z_KEY_NOT_PRODUCED) clear_obj(k);
    for (Zctuple& t : ctrl)
      if (t.capacity != Z_CAPACITY_NOT_PRODUCED) F_destroy_tuple(&t);
  }
  bool Has(size_t i) const {
    return i < ctrl.size() && ctrl[i].capacity != Z_CAPACITY_NOT_PRODUCED && ctrl[i].length > 0;
  }
  void Key(size_t i, Zkey* key) {
    if (!key || i >= objs.size() || objs[i] == Z_KEY_NOT_PRODUCED) return;
    *key = objs[i];
    objs[i] = Z_NO_OBJECT;
  }
  void Int(size_t i, Zlong* v) const {
    if (v && Has(i)) *v = ZctGetL(&ctrl[i], 0, 0);
  }
  void Real(size_t i, double* v) const {
    if (v && Has(i)) *v = ZctGetD(&ctrl[i], 0, 0);
  }
  void Text(size_t i, char* buffer, size_t size) const {
    if (!buffer || !Has(i)) return;
    const char* s = F_get_s(&ctrl[i], 0);
    std::strncpy(buffer, s ? s : "", size - 1);
    buffer[size - 1] = '\0';
  }
  // Takes one reference to the handle of output i.
  void Handle(size_t i, Zphandle* h) const {
    if (h && Has(i)) *h = ZHandleCopy(ZctGetH(&ctrl[i], 0, 0));
  }
};

using Ins = std::initializer_list<const In*>;

Zerror Call(const char* name, std::vector<Zkey> in_obj, Ins in_ctrl, Out& out) {
  std::vector<const Zctuple*> ctrl;
  for (const In* t : in_ctrl) ctrl.push_back(t->get());
  out.err = zarvik::CallOperatorByName(name, in_obj, &out.objs, ctrl, &out.ctrl);
  return out.err;
}

// Calls an operator whose only output is one object.
Zerror CallForKey(const char* name, std::vector<Zkey> in_obj, Ins in_ctrl, Zkey* result) {
  Out out;
  if (Call(name, std::move(in_obj), in_ctrl, out) == Z_MSG_TRUE) out.Key(0, result);
  return out.err;
}

}  // namespace

extern "C" {

Zerror area_center(Zkey regions, Zlong* area, double* row, double* column) {
  Out out;
  if (Call("area_center", {regions}, {}, out) != Z_MSG_TRUE) return out.err;
  out.Int(0, area);
  out.Real(1, row);
  out.Real(2, column);
  return Z_MSG_TRUE;
}

Zerror get_image_size(Zkey image, Zlong* width, Zlong* height) {
  Out out;
  if (Call("get_image_size", {image}, {}, out) != Z_MSG_TRUE) return out.err;
  out.Int(0, width);
  out.Int(1, height);
  return Z_MSG_TRUE;
}

Zerror get_image_type(Zkey image, char* type) {
  Out out;
  if (Call("get_image_type", {image}, {}, out) != Z_MSG_TRUE) return out.err;
  out.Text(0, type, Z_TYPE_NAME_BUFFER);
  return Z_MSG_TRUE;
}

Zerror get_image_pointer1(Zkey image, Zlong* pointer, char* type, Zlong* width, Zlong* height) {
  Out out;
  if (Call("get_image_pointer1", {image}, {}, out) != Z_MSG_TRUE) return out.err;
  out.Int(0, pointer);
  out.Text(1, type, Z_TYPE_NAME_BUFFER);
  out.Int(2, width);
  out.Int(3, height);
  return Z_MSG_TRUE;
}

Zerror count_channels(Zkey image, Zlong* channels) {
  Out out;
  if (Call("count_channels", {image}, {}, out) != Z_MSG_TRUE) return out.err;
  out.Int(0, channels);
  return Z_MSG_TRUE;
}

Zerror access_channel(Zkey multi_channel_image, Zkey* image, Zlong channel) {
  In c(channel);
  return CallForKey("access_channel", {multi_channel_image}, {&c}, image);
}

Zerror min_max_gray(Zkey regions, Zkey image, double percent, double* min, double* max, double* range) {
  In p(percent);
  Out out;
  if (Call("min_max_gray", {regions, image}, {&p}, out) != Z_MSG_TRUE) return out.err;
  out.Real(0, min);
  out.Real(1, max);
  out.Real(2, range);
  return Z_MSG_TRUE;
}

Zerror complex_to_real(Zkey image_complex, Zkey* image_real, Zkey* image_imaginary) {
  Out out;
  if (Call("complex_to_real", {image_complex}, {}, out) != Z_MSG_TRUE) return out.err;
  out.Key(0, image_real);
  out.Key(1, image_imaginary);
  return Z_MSG_TRUE;
}

Zerror vector_field_to_real(Zkey vector_field, Zkey* row, Zkey* col) {
  Out out;
  if (Call("vector_field_to_real", {vector_field}, {}, out) != Z_MSG_TRUE) return out.err;
  out.Key(0, row);
  out.Key(1, col);
  return Z_MSG_TRUE;
}

Zerror get_domain(Zkey image, Zkey* domain) { return CallForKey("get_domain", {image}, {}, domain); }
Zerror union1(Zkey regions, Zkey* region_union) { return CallForKey("union1", {regions}, {}, region_union); }
Zerror union2(Zkey region1, Zkey region2, Zkey* region_union) {
  return CallForKey("union2", {region1, region2}, {}, region_union);
}

Zerror dilation_rectangle1(Zkey region, Zkey* region_dilation, Zlong width, Zlong height) {
  In w(width), h(height);
  return CallForKey("dilation_rectangle1", {region}, {&w, &h}, region_dilation);
}

Zerror test_region_point(Zkey regions, Zlong row, Zlong column, Zlong* is_inside) {
  In r(row), c(column);
  Out out;
  if (Call("test_region_point", {regions}, {&r, &c}, out) != Z_MSG_TRUE) return out.err;
  out.Int(0, is_inside);
  return Z_MSG_TRUE;
}

Zerror crop_contours_xld(Zkey contours, Zkey* cropped_contours, double row1, double col1, double row2,
                         double col2, const char* close_contours) {
  In r1(row1), c1(col1), r2(row2), c2(col2), close(close_contours);
  return CallForKey("crop_contours_xld", {contours}, {&r1, &c1, &r2, &c2, &close}, cropped_contours);
}

Zerror gen_polygons_xld(Zkey contours, Zkey* polygons, const char* type, double alpha) {
  In t(type), a(alpha);
  return CallForKey("gen_polygons_xld", {contours}, {&t, &a}, polygons);
}

Zerror gen_parallels_xld(Zkey polygons, Zkey* parallels, double len, double dist, double alpha, const char* merge) {
  In l(len), d(dist), a(alpha), m(merge);
  return CallForKey("gen_parallels_xld", {polygons}, {&l, &d, &a, &m}, parallels);
}

Zerror write_image(Zkey image, const char* format, Zlong fill_color, const char* file_name) {
  In f(format), c(fill_color), n(file_name);
  Out out;
  return Call("write_image", {image}, {&f, &c, &n}, out);
}

Zerror write_region(Zkey region, const char* file_name) {
  In n(file_name);
  Out out;
  return Call("write_region", {region}, {&n}, out);
}

Zerror write_object(Zkey object, const char* file_name) {
  In n(file_name);
  Out out;
  return Call("write_object", {object}, {&n}, out);
}

Zerror write_contour_xld_dxf(Zkey contours, const char* file_name) {
  In n(file_name);
  Out out;
  return Call("write_contour_xld_dxf", {contours}, {&n}, out);
}

Zerror write_polygon_xld_dxf(Zkey polygons, const char* file_name) {
  In n(file_name);
  Out out;
  return Call("write_polygon_xld_dxf", {polygons}, {&n}, out);
}

Zerror serialize_object(Zkey object, Zphandle* serialized_item) {
  Out out;
  if (Call("serialize_object", {object}, {}, out) != Z_MSG_TRUE) return out.err;
  out.Handle(0, serialized_item);
  return Z_MSG_TRUE;
}

Zerror open_file(const char* file_name, const char* file_type, Zphandle* file) {
  In n(file_name), t(file_type);
  Out out;
  if (Call("open_file", {}, {&n, &t}, out) != Z_MSG_TRUE) return out.err;
  out.Handle(0, file);
  return Z_MSG_TRUE;
}

Zerror fwrite_serialized_item(Zphandle file, Zphandle serialized_item) {
  In f(file), i(serialized_item);
  Out out;
  return Call("fwrite_serialized_item", {}, {&f, &i}, out);
}

// The operators end the handle's use; the caller's reference is dropped as
// well, so a handle from the functions above needs no further release.
Zerror close_file(Zphandle file) {
  Zerror err;
  {
    In f(file);
    Out out;
    err = Call("close_file", {}, {&f}, out);
  }
  ZHandleClear(ZTSProcHandle(), file);
  return err;
}

Zerror clear_serialized_item(Zphandle serialized_item) {
  Zerror err;
  {
    In i(serialized_item);
    Out out;
    err = Call("clear_serialized_item", {}, {&i}, out);
  }
  ZHandleClear(ZTSProcHandle(), serialized_item);
  return err;
}

}  // extern "C"
