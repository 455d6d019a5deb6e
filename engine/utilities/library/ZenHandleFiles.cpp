//===- ZenHandleFiles.cpp - Files in which values are saved ---------------===//

#include "utilities/library/ZenHandleFiles.h"

#include "utilities/ZbTranslate.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"

#include <zarvik/zobject_ops.h>
#include <zarvik/zoperators.h>

#include <algorithm>
#include <iterator>

namespace {

using Writer2 = Zerror (*)(Zctuple, Zctuple);
using Writer4 = Zerror (*)(Zctuple, Zctuple, Zctuple, Zctuple);

struct FileType {
  const char *semType;
  const char *extension;
  const char *description;
  Writer2 writer;          ///< null: written as a tuple
  Writer4 writerWithParams; ///< takes generic parameters (empty)
};

// Rows of one type stand together; the first match decides.
const FileType kFileTypes[] = {
    {"barcode", "bcm", "ZARVIK Bar Code Model File", T_write_bar_code_model, nullptr},
    {"calib_data", "ccd", "ZARVIK Calibration Data Model File", T_write_calib_data, nullptr},
    {"camera_setup_model", "csm", "ZARVIK Camera Setup Model File", T_write_camera_setup_model, nullptr},
    {"class_box", "gbc", "ZARVIK Hyperbox Classifier", T_write_class_box, nullptr},
    {"class_gmm", "ggc", "ZARVIK Gaussian Mixture Model (GMM) Classifier", T_write_class_gmm, nullptr},
    {"class_knn", "gnc", "ZARVIK k-NN Classifier", T_write_class_knn, nullptr},
    {"class_mlp", "gmc", "ZARVIK Multilayer Perceptron (MLP) Classifier", T_write_class_mlp, nullptr},
    {"class_svm", "gsc", "ZARVIK Support Vector Machine (SVM) Classifier", T_write_class_svm, nullptr},
    {"class_train_data", "ctd", "ZARVIK Classifier Training Data File", T_write_class_train_data, nullptr},
    {"component_model", "cbm", "ZARVIK Component Model File", T_write_component_model, nullptr},
    {"datacode_2d", "dcm", "ZARVIK 2D Data Code Model File", T_write_data_code_2d_model, nullptr},
    {"deformable_model", "dfm", "ZARVIK Deformable Model File", T_write_deformable_model, nullptr},
    {"descriptor_model", "dsm", "ZARVIK Descriptor Model File", T_write_descriptor_model, nullptr},
    {"function_1d", "", "ZARVIK 1D Function File", T_write_funct_1d, nullptr},
    {"matrix", "mtx", "ZARVIK Matrix File (Binary)", nullptr, nullptr},
    {"matrix", "mtx", "ZARVIK Matrix File (Ascii)", nullptr, nullptr},
    {"measure", "msr", "ZARVIK Measure Object File", T_write_measure, nullptr},
    {"metrology_model", "mtr", "ZARVIK Metrology Model File", T_write_metrology_model, nullptr},
    {"message", "zmsg", "ZARVIK Message File", nullptr, T_write_message},
    {"dict", "zdict", "ZARVIK Dictionary File", nullptr, T_write_dict},
    {"ncc_model", "ncm", "ZARVIK NCC Model File", T_write_ncc_model, nullptr},
    {"object_model_3d", "om3", "ZARVIK Object Model File", nullptr, nullptr},
    {"object_model_3d", "dxf", "AUTOCAD File", nullptr, nullptr},
    {"object_model_3d", "off", "Object File Format", nullptr, nullptr},
    {"object_model_3d", "ply", "Polygon File Format", nullptr, nullptr},
    {"object_model_3d", "obj", "Wavefront OBJ File Format", nullptr, nullptr},
    {"object_model_3d", "stl", "STL File (Binary)", nullptr, nullptr},
    {"object_model_3d", "stl", "STL File (Ascii)", nullptr, nullptr},
    {"ocr_box", "obc", "ZARVIK OCR Hyperbox Classifier", T_write_ocr, nullptr},
    {"ocr_knn", "onc", "ZARVIK OCR k-NN Classifier", T_write_ocr_class_knn, nullptr},
    {"ocr_mlp", "omc", "ZARVIK OCR MLP Classifier", T_write_ocr_class_mlp, nullptr},
    {"ocr_svm", "osc", "ZARVIK OCR SVM Classifier", T_write_ocr_class_svm, nullptr},
    {"ocr_cnn", "occ", "ZARVIK OCR CNN Classifier", nullptr, nullptr},
    {"dl_classifier", "zdl", "ZARVIK DL Classifier", T_write_dl_classifier, nullptr},
    {"ocv", "ocv", "ZARVIK OCV Tool File", T_write_ocv, nullptr},
    {"campar", "dat", "ZARVIK Camera Parameters File", T_write_cam_par, nullptr},
    {"pose", "dat", "ZARVIK 3D Pose File", T_write_pose, nullptr},
    {"sample_identifier", "sid", "ZARVIK Sample Identifier File", T_write_sample_identifier, nullptr},
    {"shape_model", "shm", "ZARVIK Shape Model File", T_write_shape_model, nullptr},
    {"shape_model_3d", "sm3", "ZARVIK 3D Shape Model File", T_write_shape_model_3d, nullptr},
    {"surface_model", "sfm", "ZARVIK Surface Model File", T_write_surface_model, nullptr},
    {"deformable_surface_model", "dsfm", "ZARVIK Deformable Surface Model File",
     T_write_deformable_surface_model, nullptr},
    {"template", "", "ZARVIK Matching Template File", T_write_template, nullptr},
    {"component_training", "ct", "ZARVIK Component Training Results File", T_write_training_components, nullptr},
    {"variation_model", "", "ZARVIK Variation Model File", T_write_variation_model, nullptr},
    {"sheet_of_light_model", "solm", "ZARVIK Sheet Of Light Model File", T_write_sheet_of_light_model, nullptr},
    {"xld_dist_trans", "zdtc", "ZARVIK XLD Distance Transform", T_write_distance_transform_xld, nullptr},
    {"texture_inspection_model", "tim", "ZARVIK Texture Inspection Model File",
     T_write_texture_inspection_model, nullptr},
    {"deep_counting", "zdc", "ZARVIK Deep Counting Model File", T_write_deep_counting_model, nullptr},
    {"dl_model", "zdl", "ZARVIK DL Model", T_write_dl_model, nullptr},
    {"deep_ocr", "zdo", "ZARVIK Deep OCR Model", T_write_deep_ocr, nullptr},
};

const FileType kTupleFileType = {"", "tup", "ZARVIK Tuple", nullptr, nullptr};

const char *const kNotWritable[] = {
    "barrier", "compute_device", "condition", "dev_tool", "event", "file",
    "framegrabber", "gnuplot", "mutex", "pointer", "serial", "socket",
    "window", "bg_estimation", "class_lut", "color_trans_lut", "feature_set",
    "lexicon", "quaternion", "dual_quaternion", "scattered_data_interpolator",
    "stereo_model", "surface_matching_result",
    "deformable_surface_matching_result", "texture_inspection_result",
    "text_model", "text_result", "dl_device", "dl_layer",
    "dl_classifier_train_result", "dl_pruning", "generic_shape_model_result"};

const FileType *FirstRow(const std::string &semType) {
  for (const FileType &row : kFileTypes)
    if (semType == row.semType)
      return &row;
  return nullptr;
}

} // namespace

bool IsWritableHandleSemType(const std::string &semType) {
  return std::none_of(std::begin(kNotWritable), std::end(kNotWritable),
                      [&](const char *name) { return semType == name; });
}

int GetSemTypeFileTypes(const std::string &semType,
                        std::list<std::string> &extensions,
                        std::list<std::string> &descriptions) {
  extensions.clear();
  descriptions.clear();
  auto add = [&](const FileType &row) {
    extensions.emplace_back(row.extension);
    descriptions.push_back(ZbTranslate(row.description, nullptr, -1, "Zb"));
  };
  const FileType *row = FirstRow(semType);
  if (!row)
    add(kTupleFileType);
  for (; row && row != std::end(kFileTypes) && semType == row->semType; ++row)
    add(*row);
  return static_cast<int>(extensions.size());
}

int ZenTuple::WriteToFileBySemType(const std::string &fileName,
                                   const std::string &semType) const {
  ZenZarvik::SetUtf8EncodingGuard utf8;
  ZenTuple name(fileName.c_str());
  const FileType *row = semType.empty() ? nullptr : FirstRow(semType);
  if (row && row->writer)
    return row->writer(*this, name);
  if (row && row->writerWithParams) {
    ZenTuple names, values;
    return row->writerWithParams(*this, name, names, values);
  }
  return T_write_tuple(*this, name);
}

int ZenTuple::WriteMatrix(const std::string &fileFormat,
                          const std::string &fileName) const {
  ZenZarvik::SetUtf8EncodingGuard utf8;
  ZenTuple format(fileFormat.c_str()), name(fileName.c_str());
  return T_write_matrix(*this, format, name);
}

int ZenTuple::WriteObjectModel3d(const std::string &fileType,
                                 const std::string &fileName,
                                 const ZenTuple &genParamNames,
                                 const ZenTuple &genParamValues) const {
  ZenZarvik::SetUtf8EncodingGuard utf8;
  ZenTuple type(fileType.c_str()), name(fileName.c_str());
  return T_write_object_model_3d(*this, type, name, genParamNames,
                                 genParamValues);
}

std::list<std::string>
ZenZarvik::GetOperatorFileExtensions(const std::string &operatorName) {
  std::list<std::string> extensions;
  ZenTuple op(operatorName.c_str());
  ZenTuple inObj, outObj, inCtrl, outCtrl;
  if (T_get_param_names(op, &inObj, &outObj, &inCtrl, &outCtrl) != Z_MSG_TRUE)
    return extensions;
  inCtrl.Append(outCtrl);
  for (Zlong i = 0; i < inCtrl.length; ++i) {
    std::string param = inCtrl.At(i).GetS();
    char semType[ZARVIK_PARAM_INFO_BUFFER] = "";
    if (get_param_info(operatorName.c_str(), param.c_str(), "sem_type",
                       semType) != Z_MSG_TRUE ||
        std::string(semType).rfind("filename", 0) != 0)
      continue;
    ZenTuple paramName(param.c_str()), slot("file_ext"), values;
    if (T_get_param_info(op, paramName, slot, &values) != Z_MSG_TRUE)
      continue;
    for (Zlong k = 0; k < values.length; ++k)
      extensions.push_back(values.At(k).GetString());
  }
  return extensions;
}
