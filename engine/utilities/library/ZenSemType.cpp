//===- ZenSemType.cpp - How semantic-type names relate --------------------===//

#include "utilities/library/ZenSemType.h"

#include <memory>

ZenSemType *ZenSemType::AddChild(const std::string &childName,
                                 bool interchangeable) {
  auto *child = new ZenSemType(childName, interchangeable);
  children.push_back(child);
  return child;
}

bool ZenSemType::Contains(const std::string &other) const {
  for (const ZenSemType *child : children)
    if (child->name == other || child->Contains(other))
      return true;
  return false;
}

int ZenSemType::Relation(const std::string &a, const std::string &b) const {
  if (name == a)
    return Contains(b) ? 5 : 0;
  if (name == b)
    return Contains(a) ? 6 : 0;
  int result = -3;
  for (const ZenSemType *child : children) {
    result = child->Relation(a, b);
    if (result != -3)
      break;
  }
  if (membersInterchangeable && result == 0 && Contains(b) && Contains(a))
    return 3;
  return result;
}

size_t ZenSemType::CountNodes() const {
  size_t n = 1;
  for (const ZenSemType *child : children)
    n += child->CountNodes();
  return n;
}

namespace {

void AddLeaves(ZenSemType *parent, std::initializer_list<const char *> names) {
  for (const char *n : names)
    parent->AddChild(n);
}

struct Forest {
  std::unique_ptr<ZenSemType> object{new ZenSemType("object")};
  std::unique_ptr<ZenSemType> geomObj{new ZenSemType("geom_obj")};
  std::unique_ptr<ZenSemType> any{new ZenSemType("any")};
  std::unique_ptr<ZenSemType> handle{new ZenSemType("handle")};
  ZenSemTypeForest roots{object.get(), geomObj.get(), any.get(), handle.get()};

  Forest() {
    AddLeaves(object.get(), {"region", "image"});
    AddLeaves(object->AddChild("xld"), {"xld_cont", "xld_poly", "xld_para",
                                        "xld_mod_para", "xld_ext_para"});

    AddLeaves(geomObj.get(), {"arc", "chain", "circle", "ellipse", "hesseline",
                              "line", "rectangle", "rectangle2"});

    AddLeaves(any.get(), {"attribute.value", "exception"});
    AddLeaves(any->AddChild("string"),
              {"declaration", "filename", "proc_name", "attribute.name"});
    ZenSemType *number = any->AddChild("number");
    AddLeaves(number->AddChild("integer"), {"channel", "chord", "code", "index"});
    AddLeaves(number, {"real", "grayval", "extent", "angle", "area"});
    AddLeaves(number->AddChild("point_type", true),
              {"point", "begin", "center", "corner", "origin", "contour",
               "coordinates", "polygon", "point3d"});
    AddLeaves(number->AddChild("radius_type", true),
              {"radius", "radius1", "radius2"});
    AddLeaves(number->AddChild("tuple_type"),
              {"distribution.values", "function_1d", "histogram", "hom_mat2d",
               "hom_mat3d", "campar", "pose"});
    AddLeaves(any->AddChild("mixed_tuple_type"), {"roi"});

    AddLeaves(handle.get(),
              {"barcode", "barrier", "bead_inspection_model", "bg_estimation",
               "calib_data", "camera_setup_model", "class_box", "class_gmm",
               "class_knn", "class_lut", "class_svm", "class_train_data",
               "color_trans_lut", "component_model", "component_training",
               "compute_device", "condition", "datacode_2d",
               "deformable_model", "descriptor_model", "dev_tool",
               "drawing_object", "encrypted_item", "event", "feature_set",
               "file", "framegrabber", "gnuplot", "io_channel", "io_device",
               "lexicon", "matrix", "measure", "memory_block", "message",
               "message_queue", "dict", "metrology_model", "mutex",
               "ncc_model", "object_model_3d", "ocr_box", "ocr_knn",
               "ocr_mlp", "ocr_svm", "ocr_cnn", "dl_classifier",
               "dl_classifier_result", "dl_classifier_train_result",
               "dl_device", "dl_layer", "dl_model", "dl_pruning",
               "deep_counting", "deep_ocr", "ocv", "opc_device", "thread_id",
               "pointer", "quaternion", "dual_quaternion",
               "sample_identifier", "scattered_data_interpolator", "scene_3d",
               "serial", "serialized_item", "shape_model",
               "generic_shape_model_result", "shape_model_3d",
               "sheet_of_light_model", "socket", "stereo_model",
               "surface_model", "surface_matching_result",
               "deformable_surface_model",
               "deformable_surface_matching_result", "template", "text_model",
               "text_result", "texture_inspection_model",
               "texture_inspection_result", "structured_light_model", "tool",
               "variation_model", "window", "xld_dist_trans"});
  }
};

// Built during static initialisation so the forest exists before main.
const Forest &TheForest() {
  static const Forest forest;
  return forest;
}
[[maybe_unused]] const Forest &s_builtAtStart = TheForest();

bool IsOrBelow(const ZenSemType &root, const std::string &name) {
  return root.name == name || root.Contains(name);
}

bool EndsWith(const std::string &text, const std::string &ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool StartsWith(const std::string &text, const char *prefix) {
  return text.rfind(prefix, 0) == 0;
}

// "circle.center.x" -> "center.x"; other prefixes stay.
void RemoveGeometricPrefix(std::string &name, const ZenSemType &geomObj) {
  size_t dot = name.find('.');
  if (dot != std::string::npos && IsOrBelow(geomObj, name.substr(0, dot)))
    name.erase(0, dot + 1);
}

const ZenCoordinateSuffix *FindSuffix(const std::string &name) {
  for (const ZenCoordinateSuffix &suffix : CoordinateSuffixes)
    if (EndsWith(name, suffix.ending))
      return &suffix;
  return nullptr;
}

void RemoveSuffix(std::string &name, const ZenCoordinateSuffix *suffix) {
  if (suffix)
    name.resize(name.size() - std::char_traits<char>::length(suffix->ending));
}

void FoldFamily(std::string &name) {
  if (StartsWith(name, "filename."))
    name = "filename";
  else if (StartsWith(name, "angle."))
    name = "angle";
}

} // namespace

const ZenSemTypeForest &GetSemTypeForest() { return TheForest().roots; }

const ZenCoordinateSuffix CoordinateSuffixes[9] = {
    {".x", 0},      {".x1", 0},    {".x2", 0},     {".y", 1},      {".z", 2},
    {".height", 3}, {".hheight", 3}, {".width", 4}, {".hwidth", 4}};

int CompareSemTypes(bool iconic, std::string a, std::string b) {
  if (a.empty() || b.empty())
    return -1;
  if (a == b)
    return 1;
  const ZenSemTypeForest &forest = GetSemTypeForest();
  if (iconic)
    return IsOrBelow(*forest.object, b) ? forest.object->Relation(a, b) : -2;
  if (IsOrBelow(*forest.handle, b))
    return forest.handle->Relation(a, b);
  if (IsOrBelow(*forest.handle, a))
    return 0;

  RemoveGeometricPrefix(a, *forest.geomObj);
  if (a.empty())
    return -1;
  RemoveGeometricPrefix(b, *forest.geomObj);
  if (b.empty())
    return -1;

  const ZenCoordinateSuffix *suffixA = FindSuffix(a);
  const ZenCoordinateSuffix *suffixB = FindSuffix(b);
  RemoveSuffix(a, suffixA);
  RemoveSuffix(b, suffixB);
  if (suffixA && suffixB && suffixA->axis != suffixB->axis)
    return IsOrBelow(*forest.any, a) && IsOrBelow(*forest.any, b) ? 4 : -3;

  FoldFamily(a);
  FoldFamily(b);
  if (a == b)
    return 2;
  int relation = forest.any->Relation(a, b);
  return relation == 0 ? 4 : relation;
}

bool IsHandleSemType(const std::string &name) {
  return IsOrBelow(*GetSemTypeForest().handle, name);
}

bool IsGeomObjSemType(const std::string &name) {
  return IsOrBelow(*GetSemTypeForest().geomObj, name);
}
