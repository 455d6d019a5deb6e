//===- ZenProcDocuMarkdown.cpp - Markdown documentation texts -------------===//

#include "codemodel/docu/ZenProcDocuMarkdown.h"

#include "codemodel/docu/ZenDocuReferences.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "utilities/text/ZenString.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <cctype>
#include <cstring>

namespace {

// Chapter words in the order of the chapter table, with the display names
// that the spacing rule does not give.
const char *const kChapterWords[] = {
    "Noise", "Features", "Match", "VariationModel", "ComputeDevices",
    "IODevices", "Tuple", "Regions", "Tools", "Window", "Region",
    "LookUpTable", "DescriptorBased", "RegionGrowing",
    "GaussianMixtureModels", "Information", "Matrix", "Domain",
    "Decomposition", "CorrelationBased", "DeepCounting", "Matching", "XLD",
    "GeometricTransformations", "Images", "Sets", "Legacy",
    "Parallelization", "ComponentBased", "GridRectification",
    "StringOperations", "Drawing", "Texture", "BackgroundEstimator",
    "ErrorHandling", "Graphics", "ShapeBased", "Topography", "Creation",
    "Manipulation", "Database", "Image", "Inpainting", "Points",
    "BinocularStereo", "LUT", "SheetOfLight", "DepthFromFocus",
    "OperatingSystem", "OCR", "Tests", "WienerFilter", "Hyperboxes",
    "Serial", "Format", "Text", "Function", "1DMeasuring", "2DMetrology",
    "3DMatching", "SupportVectorMachines", "Acquisition", "Segmentation",
    "Output", "TypeConversion", "File", "Classification", "Access",
    "GrayValueBased", "System", "FourierDescriptor", "CameraCalibration",
    "Hough", "Enhancement", "Edges", "Conversion", "BarCode", "Sockets",
    "Bit", "Control", "Lexica", "Arithmetic", "DeepLearning", "Model",
    "ObjectDetection", "SemanticSegmentation", "AnomalyDetection",
    "Framework", "LegDLClassification", "OpticalFlow", "SceneFlow",
    "BitOperations", "KalmanFilter", "Smoothing", "Transformations",
    "Gnuplot", "Eigenvalues", "2DTransformations", "Misc", "Color",
    "Geometry", "3DTransformations", "Morphology", "Mouse", "Selection",
    "Lines", "LogicalOperations", "Threshold", "MSER", "Object", "Develop",
    "TrainingFiles", "NeuralNets", "ConvolutionalNeuralNets",
    "ElementOrder", "GrayValues", "FFT", "Channel", "Parameters",
    "Calibration", "Comparison", "Deformable", "OCV", "DataCode",
    "SurfaceBased", "DeformableSurfaceBased", "3DReconstruction",
    "MultiViewStereo", "PhotometricStereo", "3DTools", "3DObjectModel",
    "3DSegmentation", "Binocular", "CalibrationObject", "CameraParameters",
    "HandEye", "InverseProjection", "Monocular", "Projection",
    "Rectification", "SelfCalibration", "MultiView", "Identification",
    "Inspection", "1DBarCode", "2DBarCode", "Filters", "Multithreading",
    "Mosaicking", "Poses", "Quaternions", "DualQuaternions",
    "SerializedItem", "KNearestNeighbor", "Type", "Interpolation",
    "3DScene", "BeadInspection", "StructuredLight", "Containers", "3DBox",
    "DeepOCR", "MemoryBlock", "3DGrippingPointDetection", "EncryptedItem"};

struct ChapterName {
  const char *word, *english, *german, *japanese;
};

// English names not made by the spacing rule; German and Japanese names
// known so far (others show the English name).
const ChapterName kChapterNames[] = {
    {"IODevices", "I/O Devices", nullptr, nullptr},
    {"LookUpTable", "Look-Up Table", nullptr, nullptr},
    {"DescriptorBased", "Descriptor-Based", nullptr, nullptr},
    {"CorrelationBased", "Correlation-Based", nullptr, nullptr},
    {"ComponentBased", "Component-Based", nullptr, nullptr},
    {"Texture", "Texture Inspection", nullptr, nullptr},
    {"ShapeBased", "Shape-Based", nullptr, nullptr},
    {"SheetOfLight", "Sheet of Light", nullptr, nullptr},
    {"GrayValueBased", "Gray-Value-Based", nullptr, nullptr},
    {"ObjectDetection", "Object Detection and Instance Segmentation",
     nullptr, nullptr},
    {"SemanticSegmentation", "Semantic Segmentation and Edge Extraction",
     nullptr, nullptr},
    {"AnomalyDetection",
     "Anomaly Detection and Global Context Anomaly Detection", nullptr,
     nullptr},
    {"LegDLClassification", "DL Classification", nullptr, nullptr},
    {"MSER", "Maximally Stable Extremal Regions", nullptr, nullptr},
    {"ConvolutionalNeuralNets", "Convolutional Neural Networks", nullptr,
     nullptr},
    {"SurfaceBased", "Surface-Based", nullptr, nullptr},
    {"DeformableSurfaceBased", "Deformable Surface-Based", nullptr, nullptr},
    {"MultiViewStereo", "Multi-View Stereo", nullptr, nullptr},
    {"HandEye", "Hand-Eye", nullptr, nullptr},
    {"SelfCalibration", "Self-Calibration", nullptr, nullptr},
    {"MultiView", "Multi-View", nullptr, nullptr},
    {"KNearestNeighbor", "K-Nearest Neighbors", nullptr, nullptr},
    {"Containers", "Data Containers", "Datencontainer",
     "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF\xE3\x82\xB3\xE3\x83\xB3\xE3\x83"
     "\x86\xE3\x83\x8A"},
    {"Noise", nullptr, "Rauschen", "\xE3\x83\x8E\xE3\x82\xA4\xE3\x82\xBA"},
    {"Features", nullptr, "Merkmale", "\xE7\x89\xB9\xE5\xBE\xB4"},
    {"Match", nullptr, "Match", "\xE4\xB8\x80\xE8\x87\xB4"},
    {"Tuple", nullptr, "Tupel", "Tuple"},
    {"Images", nullptr, "Bilddaten", "\xE7\x94\xBB\xE5\x83\x8F"},
    {"Sets", nullptr, "Mengen-Operationen", "\xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88"},
    {"1DMeasuring", nullptr, "1D-Vermessung",
     "\xEF\xBC\x91" "D\xE8\xA8\x88\xE6\xB8\xAC"},
};

const char *const kEmoji[][2] = {
    {":100:", "\xF0\x9F\x92\xAF"},
    {":smile:", "\xF0\x9F\x98\x84"},
    {":thumbsup:", "\xF0\x9F\x91\x8D"},
    {":thumbsdown:", "\xF0\x9F\x91\x8E"},
    {":heavy_check_mark:", "\xE2\x9C\x94"},
    {":white_check_mark:", "\xE2\x9C\x85"},
    {":x:", "\xE2\x9D\x8C"},
    {":no_entry:", "\xE2\x9B\x94"},
};

bool EqualNoCase(const std::string &a, const char *b) {
  if (a.size() != std::strlen(b))
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x < 128 && y < 128 && std::tolower(x) != std::tolower(y))
      return false;
    if ((x >= 128 || y >= 128) && x != y)
      return false;
  }
  return true;
}

// "VariationModel" gives "Variation Model", "3DMatching" "3D Matching".
std::string SpacedName(const std::string &word) {
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    bool afterLower = i > 0 && std::islower(static_cast<unsigned char>(word[i - 1]));
    if (afterLower && std::isupper(static_cast<unsigned char>(c)))
      out += ' ';
    out += c;
    if (i == 1 && std::isdigit(static_cast<unsigned char>(word[0])) &&
        c == 'D' && word.size() > 2)
      out += ' ';
  }
  return out;
}

std::string ChapterDisplayName(const char *word, int column) {
  for (const ChapterName &name : kChapterNames) {
    if (std::strcmp(name.word, word) != 0)
      continue;
    const char *text = column == 1 ? name.german
                       : column == 2 ? name.japanese
                                     : nullptr;
    if (text)
      return text;
    return name.english ? name.english : SpacedName(word);
  }
  return SpacedName(word);
}

bool IsWordChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 128 && (std::isalnum(u) || c == '_');
}

// A word boundary as ECMAScript's \b sees it.
bool IsBoundary(const std::string &text, size_t pos) {
  bool before = pos > 0 && IsWordChar(text[pos - 1]);
  bool after = pos < text.size() && IsWordChar(text[pos]);
  return before != after;
}

} // namespace

std::string ReplaceEmojiShortcodes(const std::string &text) {
  std::string out = text;
  for (const auto &pair : kEmoji)
    out = ReplaceAll(out, pair[0], pair[1]);
  return out;
}

ZenWordMatch FindWholeWord(const std::string &text, const std::string &name,
                           const ZenWordMatch &best) {
  if (name.empty())
    return best;
  for (size_t pos = text.find(name); pos != std::string::npos;
       pos = text.find(name, pos + 1)) {
    if (!IsBoundary(text, pos) || !IsBoundary(text, pos + name.size()))
      continue;
    long found = static_cast<long>(pos);
    if (best.position >= 0 && best.position < found)
      return best;
    return ZenWordMatch{found, name};
  }
  return best;
}

ZenWordMatch FindFirstParameterName(const std::string &text,
                                    const std::list<std::string> &names) {
  ZenWordMatch best;
  for (const std::string &name : names)
    best = FindWholeWord(text, name, best);
  return best;
}

cmark_node *LinkParameterNames(cmark_node *textNode,
                               const std::list<std::string> &names) {
  if (!textNode || cmark_node_get_type(textNode) != CMARK_NODE_TEXT)
    return nullptr;
  const char *literal = cmark_node_get_literal(textNode);
  std::string rest = literal ? literal : "";
  ZenWordMatch match = FindFirstParameterName(rest, names);
  if (match.position < 0)
    return nullptr;
  cmark_node *last = nullptr;
  auto insertText = [&](const std::string &text) {
    cmark_node *node = cmark_node_new(CMARK_NODE_TEXT);
    cmark_node_set_literal(node, text.c_str());
    cmark_node_insert_before(textNode, node);
    last = node;
  };
  while (match.position >= 0) {
    size_t pos = static_cast<size_t>(match.position);
    if (pos > 0)
      insertText(rest.substr(0, pos));
    cmark_node *link = cmark_node_new(CMARK_NODE_LINK);
    cmark_node_set_url(link, ("#" + match.word).c_str());
    cmark_node *label = cmark_node_new(CMARK_NODE_TEXT);
    cmark_node_set_literal(label, match.word.c_str());
    cmark_node_append_child(link, label);
    cmark_node_insert_before(textNode, link);
    last = link;
    rest = rest.substr(pos + match.word.size());
    match = FindFirstParameterName(rest, names);
  }
  if (!rest.empty())
    insertText(rest);
  cmark_node_unlink(textNode);
  cmark_node_free(textNode);
  return last;
}

std::string TranslateChapterPath(const std::string &path,
                                 const std::string &language) {
  int column = language == "de_DE" ? 1 : language == "ja_JP" ? 2 : 0;
  std::string out;
  for (const std::string &part : SplitString(path, '_', 0)) {
    const char *word = nullptr;
    for (const char *candidate : kChapterWords)
      if (EqualNoCase(part, candidate)) {
        word = candidate;
        break;
      }
    if (!word)
      return std::string();
    if (!out.empty())
      out += " / ";
    out += ChapterDisplayName(word, column);
  }
  return out;
}

std::string RenderDocuMarkdown(const std::string &text,
                               const std::string &baseDir,
                               const std::string &language,
                               const std::list<std::string> &paramNames,
                               int checkReferences,
                               const std::string &procedureName) {
  cmark_gfm_core_extensions_ensure_registered();
  cmark_parser *parser = cmark_parser_new(CMARK_OPT_DEFAULT);
  if (!parser)
    return text;
  for (const char *name : {"table", "strikethrough", "tasklist"})
    if (cmark_syntax_extension *extension = cmark_find_syntax_extension(name))
      cmark_parser_attach_syntax_extension(parser, extension);
  cmark_parser_feed(parser, text.data(), text.size());
  cmark_node *document = cmark_parser_finish(parser);
  if (!document) {
    cmark_parser_free(parser);
    return "HTML generation failed";
  }
  ResolveDocuReferences(document, baseDir, language, procedureName,
                        paramNames, checkReferences == 1, true);
  // Raw HTML in documentation texts is passed through on purpose: authors
  // use it for layout the Markdown dialect lacks.
  char *html = cmark_render_html(document, CMARK_OPT_UNSAFE,
                                 cmark_parser_get_syntax_extensions(parser));
  std::string out = html ? html : "";
  cmark_get_default_mem_allocator()->free(html);
  cmark_node_free(document);
  cmark_parser_free(parser);
  return out;
}

void MarkdownToHtmlContent(const ZenProcDocu *docu, xmlNodePtr parent,
                           const std::string &text, const std::string &path,
                           const std::list<std::string> &paramNames,
                           int checkReferences) {
  if (!parent)
    return;
  xmlNodePtr content =
      xmlNewChild(parent, nullptr, BAD_CAST "html-content", nullptr);
  if (!content)
    return;
  size_t slash = path.rfind('/');
  std::string baseDir = slash == std::string::npos ? path : path.substr(0, slash);
  std::string language = docu ? docu->GetLanguage() : std::string();
  std::string procedureName = docu ? docu->GetProcedureName() : std::string();
  std::string html = RenderDocuMarkdown(text, baseDir, language, paramNames,
                                        checkReferences, procedureName);
  std::string body = "<div class=\"markdown\">" + html + "</div>\n";
  xmlNodeAddContent(content, BAD_CAST body.c_str());
}
