//===- ZenProcDocuChapters.cpp - Edited lists and chapter paths -----------===//

#include "codemodel/docu/ZenProcDocu.h"

#include "utilities/text/ZenString.h"

#include <cstring>

namespace {

// The chapter words a "toc:" path may be built from.
const char *const kChapterWords[] = {
    "Noise", "Features", "Match", "VariationModel", "ComputeDevices",
    "IODevices", "Tuple", "Regions", "Tools", "Window", "Region", "LookUpTable",
    "DescriptorBased", "RegionGrowing", "GaussianMixtureModels", "Information",
    "Matrix", "Domain", "Decomposition", "CorrelationBased", "DeepCounting",
    "Matching", "XLD", "GeometricTransformations", "Images", "Sets", "Legacy",
    "Parallelization", "ComponentBased", "GridRectification",
    "StringOperations", "Drawing", "Texture", "BackgroundEstimator",
    "ErrorHandling", "Graphics", "ShapeBased", "Topography", "Creation",
    "Manipulation", "Database", "Image", "Inpainting", "Points",
    "BinocularStereo", "LUT", "SheetOfLight", "DepthFromFocus",
    "OperatingSystem", "OCR", "Tests", "WienerFilter", "Hyperboxes", "Serial",
    "Format", "Text", "Function", "1DMeasuring", "2DMetrology", "3DMatching",
    "SupportVectorMachines", "Acquisition", "Segmentation", "Output",
    "TypeConversion", "File", "Classification", "Access", "GrayValueBased",
    "System", "FourierDescriptor", "CameraCalibration", "Hough", "Enhancement",
    "Edges", "Conversion", "BarCode", "Sockets", "Bit", "Control", "Lexica",
    "Arithmetic", "DeepLearning", "Model", "ObjectDetection",
    "SemanticSegmentation", "AnomalyDetection", "Framework",
    "LegDLClassification", "OpticalFlow", "SceneFlow", "BitOperations",
    "KalmanFilter", "Smoothing", "Transformations", "Gnuplot", "Eigenvalues",
    "2DTransformations", "Misc", "Color", "Geometry", "3DTransformations",
    "Morphology", "Mouse", "Selection", "Lines", "LogicalOperations",
    "Threshold", "MSER", "Object", "Develop", "TrainingFiles", "NeuralNets",
    "ConvolutionalNeuralNets", "ElementOrder", "GrayValues", "FFT", "Channel",
    "Parameters", "Calibration", "Comparison", "Deformable", "OCV", "DataCode",
    "SurfaceBased", "DeformableSurfaceBased", "3DReconstruction",
    "MultiViewStereo", "PhotometricStereo", "3DTools", "3DObjectModel",
    "3DSegmentation", "Binocular", "CalibrationObject", "CameraParameters",
    "HandEye", "InverseProjection", "Monocular", "Projection", "Rectification",
    "SelfCalibration", "MultiView", "Identification", "Inspection", "1DBarCode",
    "2DBarCode", "Filters", "Multithreading", "Mosaicking", "Poses",
    "Quaternions", "DualQuaternions", "SerializedItem", "KNearestNeighbor",
    "Type", "Interpolation", "3DScene", "BeadInspection", "StructuredLight",
    "Containers", "3DBox", "DeepOCR", "MemoryBlock", "3DGrippingPointDetection",
    "EncryptedItem",
};

bool EqualsIgnoringAsciiCase(const std::string &a, const char *b) {
  if (a.size() != std::strlen(b))
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z')
      x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z')
      y = static_cast<char>(y - 'A' + 'a');
    if (x != y)
      return false;
  }
  return true;
}

void PushItem(std::list<std::string> &items, const std::string &item) {
  std::string trimmed = TrimString(item);
  if (!trimmed.empty())
    items.push_back(std::move(trimmed));
}

} // namespace

std::list<std::string> SplitDocuList(const std::string &text) {
  std::list<std::string> items;
  std::string item;
  int braces = 0;
  char closer = 0; // the end of a quoted or bracketed item
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      item += c;
      item += text[++i];
      continue;
    }
    if (closer) {
      item += c;
      if (c == closer)
        closer = 0;
      continue;
    }
    if (c == '{') {
      ++braces;
    } else if (c == '}' && braces > 0) {
      --braces;
    } else if (c == ',' && braces == 0) {
      PushItem(items, item);
      item.clear();
      continue;
    } else if ((c == '\'' || c == '[') && braces == 0 &&
               TrimString(item).empty()) {
      closer = c == '[' ? ']' : '\'';
    }
    item += c;
  }
  PushItem(items, item);
  return items;
}

bool IsValidChapterPath(const std::string &path) {
  if (!path.empty() && path.back() == '_')
    return false;
  for (const std::string &part : SplitString(path, '_')) {
    bool known = false;
    for (const char *word : kChapterWords)
      if (EqualsIgnoringAsciiCase(part, word)) {
        known = true;
        break;
      }
    if (!known)
      return false;
  }
  return true;
}
