// Files of control values and handles: write_tuple and write_dict (formats
// in zobject_ops.h), and the writers of handle kinds the library does not
// have, which refuse with Z_ERR_HANDLE_KIND_UNSUPPORTED.
#include "dict_internal.h"
#include "iconic/iconic_ops.h"
#include "ops/object_codec.h"
#include "ops/ops_common.h"
#include "ops/serialized_item.h"

#include <zarvik/zobject_ops.h>
#include <zarvik/ztuple.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace zarvik {
namespace {

constexpr uint32_t kValueItemVersion = 1;

class Writer {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U32(uint32_t v) { Raw(&v, 4); }
  void U64(uint64_t v) { Raw(&v, 8); }
  void I64(int64_t v) { Raw(&v, 8); }
  void Real(double v) { Raw(&v, 8); }
  void Text(const char* s) {
    size_t n = s ? std::strlen(s) : 0;
    U32(static_cast<uint32_t>(n));
    Raw(s, n);
  }
  void Raw(const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  // Header and body as one serialized item.
  std::vector<unsigned char> Item(const char tag[4]) const {
    ItemHeader header;
    std::memcpy(header.tag, tag, 4);
    header.version = kValueItemVersion;
    header.body_size = bytes_.size();
    std::vector<unsigned char> out(kItemHeaderSize);
    WriteItemHeader(header, out.data());
    out.insert(out.end(), bytes_.begin(), bytes_.end());
    return out;
  }

 private:
  std::vector<unsigned char> bytes_;  // little-endian hosts only, as the item header
};

// Dictionaries on the way down, so a dictionary that holds itself is
// refused rather than followed for ever.
using Path = std::set<const Dict*>;

Zerror PutDict(const Dict& dict, Path& path, Writer& w);

Zerror PutTuple(const Zctuple& t, Path& path, Writer& w) {
  w.U64(static_cast<uint64_t>(t.length));
  for (Zlong i = 0; i < t.length; ++i) {
    int type = F_get_type(&t, i);
    w.U8(static_cast<uint8_t>(type));
    switch (type) {
    case Z_TYPE_INT: w.I64(ZctGetL(&t, i, 0)); break;
    case Z_TYPE_REAL: w.Real(ZctGetD(&t, i, 0)); break;
    case Z_TYPE_STRING: w.Text(ZctGetS(&t, i, 0)); break;
    case Z_TYPE_HANDLE: {
      Zphandle h = ZctGetH(&t, i, 0);
      if (!h) {
        w.U8(0);
        break;
      }
      const Dict* dict = DictOf(h);
      if (!dict) return Z_ERR_HANDLE_KIND_UNSUPPORTED;
      w.U8(1);
      if (Zerror err = PutDict(*dict, path, w); err != Z_MSG_TRUE) return err;
      break;
    }
    default: break;  // undefined element: the type byte alone
    }
  }
  return Z_MSG_TRUE;
}

Zerror PutDict(const Dict& dict, Path& path, Writer& w) {
  if (!path.insert(&dict).second) return Z_ERR_HANDLE_CYCLE;
  std::vector<DictKey> keys = dict.Keys();
  w.U64(keys.size());
  Zerror err = Z_MSG_TRUE;
  for (const DictKey& key : keys) {
    if (key.IsInt()) {
      w.U8(0);
      w.I64(key.AsInt());
    } else {
      w.U8(1);
      w.Text(key.AsString().c_str());
    }
    Zkey object = Z_NO_OBJECT;
    if (dict.GetObject(key, &object)) {
      ObjectList objects;
      if (!StoreGet(object, &objects)) {
        err = Z_ERR_MISSING_OBJECT;
        break;
      }
      std::vector<unsigned char> item = EncodeObjects(objects);
      w.U8(1);
      w.U64(item.size());
      w.Raw(item.data(), item.size());
      continue;
    }
    Zctuple value{};
    value.elem = &value;
    err = dict.GetTuple(key, &value);
    if (err == Z_MSG_TRUE) {
      w.U8(0);
      err = PutTuple(value, path, w);
    }
    F_destroy_tuple(&value);
    if (err != Z_MSG_TRUE) break;
  }
  path.erase(&dict);
  return err;
}

Zerror WriteItem(const Writer& w, const char tag[4], std::string name, const char* ext) {
  if (name.empty()) return OpCall::WrongValue(1);
  if (LowerExtension(name).empty()) name += std::string(".") + ext;
  std::string path;
  Zerror err = ResolveFileName(name, &path);
  if (err != Z_MSG_TRUE) return err;
  return WriteWholeFile(path, w.Item(tag));
}

Zerror WriteTuple(OpCall& call) {
  std::string name;
  Zerror err = call.GetString(1, &name);
  if (err != Z_MSG_TRUE) return err;
  Writer w;
  Path path;
  if ((err = PutTuple(call.InCtrl(0), path, w)) != Z_MSG_TRUE) return err;
  return WriteItem(w, "ZTUP", name, "tup");
}

Zerror WriteDict(OpCall& call) {
  Zphandle handle;
  std::string name;
  Zerror err = call.GetHandle(0, &handle);
  if (err != Z_MSG_TRUE) return err;
  const Dict* dict = DictOf(handle);
  if (!dict) return Z_ERR_WRONG_HANDLE_TYPE;
  if ((err = call.GetString(1, &name)) != Z_MSG_TRUE) return err;
  // No generic parameters are known yet.
  if (call.InCtrl(2).length != 0) return OpCall::WrongValue(2);
  if (call.InCtrl(3).length != call.InCtrl(2).length) return OpCall::WrongCount(3);
  Writer w;
  Path path;
  if ((err = PutDict(*dict, path, w)) != Z_MSG_TRUE) return err;
  return WriteItem(w, "ZDCT", name, "zdict");
}

constexpr ParamClass IC = ParamClass::InputControl;

const OperatorRegistrar reg_write_tuple({
    "write_tuple", "File", "Tuple", "Write a tuple to a file.", "foundation",
    {{IC, "Tuple", "any", "mixed", "", "", "Tuple to write (dictionaries inside are written with it).", false, ""},
     {IC, "FileName", "filename.write", "string", "", "", "Name of the file (\".tup\" is appended without extension).",
      false, "tup"}},
    &WriteTuple});

const OperatorRegistrar reg_write_dict({
    "write_dict", "File", "Dictionary", "Write a dictionary to a file.", "foundation",
    {{IC, "DictHandle", "dict", "handle", "", "", "Dictionary to write.", false, ""},
     {IC, "FileName", "filename.write", "string", "", "",
      "Name of the file (\".zdict\" is appended without extension).", false, "zdict"},
     {IC, "GenParamName", "attribute.name", "string", "[]", "", "Names of generic parameters (none yet).", false, ""},
     {IC, "GenParamValue", "attribute.value", "mixed", "[]", "", "Values of the generic parameters.", false, ""}},
    &WriteDict});

}  // namespace
}  // namespace zarvik

extern "C" {

Zerror T_write_tuple(Zctuple tuple, Zctuple file_name) {
  return zarvik::CallTupleMode("write_tuple", {}, {}, {&tuple, &file_name}, {});
}

Zerror T_write_dict(Zctuple dict_handle, Zctuple file_name, Zctuple gen_param_name, Zctuple gen_param_value) {
  return zarvik::CallTupleMode("write_dict", {}, {}, {&dict_handle, &file_name, &gen_param_name, &gen_param_value},
                               {});
}

Zerror T_write_matrix(Zctuple, Zctuple, Zctuple) { return Z_ERR_HANDLE_KIND_UNSUPPORTED; }
Zerror T_write_object_model_3d(Zctuple, Zctuple, Zctuple, Zctuple, Zctuple) { return Z_ERR_HANDLE_KIND_UNSUPPORTED; }
Zerror T_write_message(Zctuple, Zctuple, Zctuple, Zctuple) { return Z_ERR_HANDLE_KIND_UNSUPPORTED; }

#define Z_UNSUPPORTED_WRITER(name) \
  Zerror name(Zctuple, Zctuple) { return Z_ERR_HANDLE_KIND_UNSUPPORTED; }
Z_UNSUPPORTED_WRITER(T_write_bar_code_model)
Z_UNSUPPORTED_WRITER(T_write_calib_data)
Z_UNSUPPORTED_WRITER(T_write_camera_setup_model)
Z_UNSUPPORTED_WRITER(T_write_class_box)
Z_UNSUPPORTED_WRITER(T_write_class_gmm)
Z_UNSUPPORTED_WRITER(T_write_class_knn)
Z_UNSUPPORTED_WRITER(T_write_class_mlp)
Z_UNSUPPORTED_WRITER(T_write_class_svm)
Z_UNSUPPORTED_WRITER(T_write_class_train_data)
Z_UNSUPPORTED_WRITER(T_write_component_model)
Z_UNSUPPORTED_WRITER(T_write_data_code_2d_model)
Z_UNSUPPORTED_WRITER(T_write_deformable_model)
Z_UNSUPPORTED_WRITER(T_write_descriptor_model)
Z_UNSUPPORTED_WRITER(T_write_funct_1d)
Z_UNSUPPORTED_WRITER(T_write_measure)
Z_UNSUPPORTED_WRITER(T_write_metrology_model)
Z_UNSUPPORTED_WRITER(T_write_ncc_model)
Z_UNSUPPORTED_WRITER(T_write_ocr)
Z_UNSUPPORTED_WRITER(T_write_ocr_class_knn)
Z_UNSUPPORTED_WRITER(T_write_ocr_class_mlp)
Z_UNSUPPORTED_WRITER(T_write_ocr_class_svm)
Z_UNSUPPORTED_WRITER(T_write_dl_classifier)
Z_UNSUPPORTED_WRITER(T_write_ocv)
Z_UNSUPPORTED_WRITER(T_write_cam_par)
Z_UNSUPPORTED_WRITER(T_write_pose)
Z_UNSUPPORTED_WRITER(T_write_sample_identifier)
Z_UNSUPPORTED_WRITER(T_write_shape_model)
Z_UNSUPPORTED_WRITER(T_write_shape_model_3d)
Z_UNSUPPORTED_WRITER(T_write_surface_model)
Z_UNSUPPORTED_WRITER(T_write_deformable_surface_model)
Z_UNSUPPORTED_WRITER(T_write_template)
Z_UNSUPPORTED_WRITER(T_write_training_components)
Z_UNSUPPORTED_WRITER(T_write_variation_model)
Z_UNSUPPORTED_WRITER(T_write_sheet_of_light_model)
Z_UNSUPPORTED_WRITER(T_write_distance_transform_xld)
Z_UNSUPPORTED_WRITER(T_write_texture_inspection_model)
Z_UNSUPPORTED_WRITER(T_write_deep_counting_model)
Z_UNSUPPORTED_WRITER(T_write_dl_model)
Z_UNSUPPORTED_WRITER(T_write_deep_ocr)
#undef Z_UNSUPPORTED_WRITER

}  // extern "C"
