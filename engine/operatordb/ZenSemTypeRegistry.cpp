//===- ZenSemTypeRegistry.cpp - Semantic-type names and their ids --------===//

#include "operatordb/ZenSemTypeRegistry.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

std::atomic<bool> ReportUnregisteredSemTypes{false};

namespace {

const char *const kIconicNames[] = {
    "object", "region",       "image",        "xld",         "xld_cont",
    "xld_poly", "xld_para", "xld_mod_para", "xld_ext_para"};

const char *const kCtrlNames[] = {
    "any", "integer", "number", "real", "string",
    // Geometric and data values, each base followed by its parts.
    "angle", "angle.rad", "angle.deg", "arc", "arc.center.x", "arc.center.y",
    "arc.angle.rad", "arc.begin.x", "arc.begin.y", "area", "attribute",
    "attribute.name", "attribute.value", "campar", "chain", "chain.code",
    "chain.begin.x", "chain.begin.y", "channel", "chord", "chord.x1",
    "chord.x2", "chord.y", "circle", "circle.radius", "circle.center.x",
    "circle.center.y", "circle_arc", "circle_arc.radius",
    "circle_arc.center.x", "circle_arc.center.y",
    "circle_arc.startangle.rad", "circle_arc.endangle.rad", "color",
    "contour", "contour.x", "contour.y", "coordinates", "coordinates.x",
    "coordinates.y", "encrypted_item", "declaration", "distribution",
    "distribution.values", "ellipse", "ellipse.center.x", "ellipse.center.y",
    "ellipse.angle.rad", "ellipse.radius1", "ellipse.radius2", "ellipse_arc",
    "ellipse_arc.center.x", "ellipse_arc.center.y", "ellipse_arc.angle.rad",
    "ellipse_arc.radius1", "ellipse_arc.radius2", "ellipse_arc.startangle.rad",
    "ellipse_arc.endangle.rad", "exception", "extent", "extent.x", "extent.y",
    "filename", "filename.dir", "filename.read", "filename.write",
    "filename.read_dir_or_file", "function_1d", "grayval", "hesseline",
    "hesseline.angle.rad", "hesseline.distance", "histogram", "hom_mat2d",
    "hom_mat3d", "line", "line.begin.x", "line.begin.y", "line.end.x",
    "line.end.y", "point", "point.x", "point.y", "point3d", "point3d.x",
    "point3d.y", "point3d.z", "polygon", "polygon.x", "polygon.y", "pose",
    "proc_name", "rectangle", "rectangle.origin.x", "rectangle.origin.y",
    "rectangle.corner.x", "rectangle.corner.y", "rectangle.extent.x",
    "rectangle.extent.y", "rectangle2", "rectangle2.center.x",
    "rectangle2.center.y", "rectangle2.angle.rad", "rectangle2.hwidth",
    "rectangle2.hheight", "roi", "variable",
    // Handle types.
    "barcode", "barrier", "bead_inspection_model", "bg_estimation",
    "calib_data", "camera_setup_model", "class_box", "class_gmm", "class_knn",
    "class_lut", "class_mlp", "class_svm", "class_train_data",
    "color_trans_lut", "component_model", "component_training",
    "compute_device", "condition", "datacode_2d", "deformable_model",
    "descriptor_model", "dev_tool", "drawing_object", "event", "feature_set",
    "file", "framegrabber", "gnuplot", "handle", "io_channel", "io_device",
    "lexicon", "matrix", "measure", "memory_block", "message",
    "message_queue", "dict", "metrology_model", "mutex", "ncc_model",
    "object_model_3d", "ocr_box", "ocr_knn", "ocr_mlp", "ocr_svm", "ocr_cnn",
    "dl_classifier", "dl_classifier_result", "dl_classifier_train_result",
    "dl_device", "dl_layer", "dl_model", "dl_pruning", "deep_counting",
    "deep_ocr", "ocv", "opc_device", "pointer", "quaternion",
    "dual_quaternion", "sample_identifier", "scattered_data_interpolator",
    "scene_3d", "serial", "serialized_item", "shape_model",
    "generic_shape_model_result", "shape_model_3d", "sheet_of_light_model",
    "socket", "stereo_model", "surface_model", "surface_matching_result",
    "deformable_surface_model", "deformable_surface_matching_result",
    "template", "text_model", "text_result", "texture_inspection_model",
    "texture_inspection_result", "structured_light_model", "thread_id",
    "tool", "variation_model", "window", "xld_dist_trans"};

static_assert(sizeof(kIconicNames) / sizeof(kIconicNames[0]) == 9,
              "nine iconic semantic types");
static_assert(sizeof(kCtrlNames) / sizeof(kCtrlNames[0]) == 199,
              "199 control semantic types");

using Registry = std::vector<std::string>;

std::recursive_mutex &SemTypeRegistryLock() {
  // Never destroyed: lookups may still come from static destructors.
  static auto *lock = new std::recursive_mutex;
  return *lock;
}

std::unique_ptr<Registry> g_iconic;
std::unique_ptr<Registry> g_ctrl;
int g_objectSemTypeId = -1;
int g_threadIdSemTypeId = -1;

int Lookup(Registry &registry, const std::string &name, const char *family) {
  for (size_t i = 0; i < registry.size(); ++i)
    if (registry[i] == name)
      return static_cast<int>(i);
  registry.push_back(name);
  if (ReportUnregisteredSemTypes)
    std::printf("zephrel: use of unregistered %s sem_type: %s\n", family,
                name.c_str());
  return static_cast<int>(registry.size() - 1);
}

// The Ensure functions expect the lock to be held.
Registry &EnsureIconic() {
  if (!g_iconic) {
    auto registry = std::make_unique<Registry>(std::begin(kIconicNames),
                                               std::end(kIconicNames));
    g_iconic = std::move(registry);
    g_objectSemTypeId = Lookup(*g_iconic, "object", "iconic");
  }
  return *g_iconic;
}

Registry &EnsureCtrl() {
  if (!g_ctrl) {
    auto registry = std::make_unique<Registry>();
    registry->reserve(120);
    registry->assign(std::begin(kCtrlNames), std::end(kCtrlNames));
    g_ctrl = std::move(registry);
    g_threadIdSemTypeId = Lookup(*g_ctrl, "thread_id", "ctrl");
  }
  return *g_ctrl;
}

std::string NameOf(const Registry &registry, int id) {
  if (id < 0 || static_cast<size_t>(id) >= registry.size())
    return "undefined";
  return registry[id];
}

} // namespace

int IconicSemTypeId(const std::string &name) {
  std::lock_guard<std::recursive_mutex> lock(SemTypeRegistryLock());
  return Lookup(EnsureIconic(), name, "iconic");
}

int CtrlSemTypeId(const std::string &name) {
  std::lock_guard<std::recursive_mutex> lock(SemTypeRegistryLock());
  return Lookup(EnsureCtrl(), name, "ctrl");
}

std::string IconicSemTypeName(int id) {
  std::lock_guard<std::recursive_mutex> lock(SemTypeRegistryLock());
  return NameOf(EnsureIconic(), id);
}

std::string CtrlSemTypeName(int id) {
  std::lock_guard<std::recursive_mutex> lock(SemTypeRegistryLock());
  return NameOf(EnsureCtrl(), id);
}

std::list<std::string> GetIconicSemTypeNames() {
  std::lock_guard<std::recursive_mutex> lock(SemTypeRegistryLock());
  const Registry &registry = EnsureIconic();
  return std::list<std::string>(registry.begin(), registry.end());
}

std::list<std::string> GetCtrlSemTypeBases() {
  std::lock_guard<std::recursive_mutex> lock(SemTypeRegistryLock());
  std::list<std::string> bases;
  for (const std::string &name : EnsureCtrl()) {
    size_t dot = name.find('.');
    if (dot == std::string::npos) {
      bases.push_back(name);
      continue;
    }
    std::string base = name.substr(0, dot);
    if (bases.empty() || bases.back() != base)
      bases.push_back(base);
  }
  return bases;
}

std::list<std::string> GetCtrlSemTypeSubtypes(const std::string &base) {
  std::lock_guard<std::recursive_mutex> lock(SemTypeRegistryLock());
  std::list<std::string> subtypes;
  for (const std::string &name : EnsureCtrl()) {
    if (name.compare(0, base.size(), base) != 0)
      continue;
    size_t dot = name.find('.');
    if (dot == base.size())
      subtypes.push_back(name.substr(dot + 1));
    else if (name.size() == base.size())
      subtypes.push_back(std::string());
  }
  return subtypes;
}

void ReleaseSemTypes() {
  std::lock_guard<std::recursive_mutex> lock(SemTypeRegistryLock());
  std::unique_ptr<Registry> iconic = std::move(g_iconic);
  std::unique_ptr<Registry> ctrl = std::move(g_ctrl);
  g_objectSemTypeId = -1;
  g_threadIdSemTypeId = -1;
}

int ObjectSemTypeId() {
  std::lock_guard<std::recursive_mutex> lock(SemTypeRegistryLock());
  EnsureIconic();
  return g_objectSemTypeId;
}

int ThreadIdSemTypeId() {
  std::lock_guard<std::recursive_mutex> lock(SemTypeRegistryLock());
  EnsureCtrl();
  return g_threadIdSemTypeId;
}
