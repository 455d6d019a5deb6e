// File kinds of semantic types, writing values to files, and the file
// extensions operators propose.
#include "zarvik_test_support.h"

#include "utilities/library/ZenHandleFiles.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"

#include <zarvik/zdict_ops.h>
#include <zarvik/zobject_ops.h>
#include <zarvik/zserial.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<unsigned char> ReadBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::string Tag(const std::vector<unsigned char> &bytes) {
  return bytes.size() >= 4 ? std::string(bytes.begin(), bytes.begin() + 4) : "";
}

TEST(HandleFiles, WritableKinds) {
  for (const char *name : {"window", "framegrabber", "file", "generic_shape_model_result",
                           "socket", "dl_pruning", "text_result"})
    EXPECT_FALSE(IsWritableHandleSemType(name)) << name;
  for (const char *name : {"", "integer", "scene_3d", "ocr_cnn", "dict", "class_mlp",
                           "shape_model", "Window"})
    EXPECT_TRUE(IsWritableHandleSemType(name)) << name;
}

TEST(HandleFiles, FileTypesOfSemanticTypes) {
  struct Case {
    const char *semType;
    std::list<std::string> extensions;
    std::list<std::string> descriptions;
  } cases[] = {
      {"", {"tup"}, {"ZARVIK Tuple"}},
      {"integer", {"tup"}, {"ZARVIK Tuple"}},
      {"scene_3d", {"tup"}, {"ZARVIK Tuple"}},
      {"ocr_cnn", {"occ"}, {"ZARVIK OCR CNN Classifier"}},
      {"class_mlp", {"gmc"}, {"ZARVIK Multilayer Perceptron (MLP) Classifier"}},
      {"dict", {"zdict"}, {"ZARVIK Dictionary File"}},
      {"function_1d", {""}, {"ZARVIK 1D Function File"}},
      {"template", {""}, {"ZARVIK Matching Template File"}},
      {"variation_model", {""}, {"ZARVIK Variation Model File"}},
      {"campar", {"dat"}, {"ZARVIK Camera Parameters File"}},
      {"pose", {"dat"}, {"ZARVIK 3D Pose File"}},
      {"matrix", {"mtx", "mtx"}, {"ZARVIK Matrix File (Binary)", "ZARVIK Matrix File (Ascii)"}},
      {"object_model_3d",
       {"om3", "dxf", "off", "ply", "obj", "stl", "stl"},
       {"ZARVIK Object Model File", "AUTOCAD File", "Object File Format", "Polygon File Format",
        "Wavefront OBJ File Format", "STL File (Binary)", "STL File (Ascii)"}},
      {"deep_ocr", {"zdo"}, {"ZARVIK Deep OCR Model"}},
  };
  for (const Case &c : cases) {
    std::list<std::string> exts = {"stale"}, descrs = {"stale"};
    EXPECT_EQ(GetSemTypeFileTypes(c.semType, exts, descrs), static_cast<int>(c.extensions.size()))
        << c.semType;
    EXPECT_EQ(exts, c.extensions) << c.semType;
    EXPECT_EQ(descrs, c.descriptions) << c.semType;
  }
}

class HandleFileWriting : public ::testing::Test {
protected:
  zarvik_test::TempDir dir;
  std::string File(const char *name) const { return dir.Path() + "/" + name; }
};

TEST_F(HandleFileWriting, TuplesGoThroughTheTupleWriter) {
  ZenTuple value;
  F_set_i(&value, 7, 0);
  F_set_s(&value, "seven", 1);
  F_set_d(&value, 7.5, 2);
  // Empty, control and unlisted types, and the kinds whose own writers are
  // reached through other operations, are all written as tuples.
  for (const char *semType : {"", "integer", "scene_3d", "ocr_cnn", "matrix", "object_model_3d"}) {
    std::string name = File((std::string("v_") + semType + ".tup").c_str());
    EXPECT_EQ(value.WriteToFileBySemType(name, semType), Z_MSG_TRUE) << semType;
    std::vector<unsigned char> bytes = ReadBytes(name);
    EXPECT_EQ(Tag(bytes), "ZTUP") << semType;
    int64_t body = 0;
    ASSERT_EQ(ZGetSerializedSize(bytes.data(), &body), Z_MSG_TRUE);
    EXPECT_EQ(bytes.size(), Z_SERIALIZED_HEADER_SIZE + static_cast<size_t>(body));
  }
  // Without an extension the tuple writer adds its own.
  EXPECT_EQ(value.WriteToFileBySemType(File("plain"), ""), Z_MSG_TRUE);
  EXPECT_EQ(Tag(ReadBytes(File("plain.tup"))), "ZTUP");
}

TEST_F(HandleFileWriting, DictionariesAndTheirWriter) {
  ZenTuple dict, key("answer"), number;
  ASSERT_EQ(T_create_dict(&dict), Z_MSG_TRUE);
  F_set_i(&number, 42, 0);
  ASSERT_EQ(T_set_dict_tuple(dict, key, number), Z_MSG_TRUE);
  EXPECT_EQ(dict.WriteToFileBySemType(File("d.zdict"), "dict"), Z_MSG_TRUE);
  std::vector<unsigned char> bytes = ReadBytes(File("d.zdict"));
  EXPECT_EQ(Tag(bytes), "ZDCT");
  // A tuple holding the dictionary is written with it.
  EXPECT_EQ(dict.WriteToFileBySemType(File("d.tup"), ""), Z_MSG_TRUE);
  EXPECT_EQ(Tag(ReadBytes(File("d.tup"))), "ZTUP");
  // The dictionary writer refuses other values.
  ZenTuple notADict;
  F_set_i(&notADict, 1, 0);
  EXPECT_NE(notADict.WriteToFileBySemType(File("x.zdict"), "dict"), Z_MSG_TRUE);
}

TEST_F(HandleFileWriting, DictionaryHoldingItselfIsRefused) {
  ZenTuple dict, key("self");
  ASSERT_EQ(T_create_dict(&dict), Z_MSG_TRUE);
  ASSERT_EQ(T_set_dict_tuple(dict, key, dict), Z_MSG_TRUE);
  EXPECT_EQ(dict.WriteToFileBySemType(File("loop.zdict"), "dict"), Z_ERR_HANDLE_CYCLE);
  // Break the cycle so the dictionary can go.
  ZenTuple nothing;
  T_set_dict_tuple(dict, key, nothing);
}

TEST_F(HandleFileWriting, KindsWithoutWriterReportTheirError) {
  ZenTuple value;
  F_set_i(&value, 1, 0);
  for (const char *semType : {"shape_model", "class_mlp", "pose", "message", "template"}) {
    EXPECT_EQ(value.WriteToFileBySemType(File("k"), semType), Z_ERR_HANDLE_KIND_UNSUPPORTED)
        << semType;
  }
  EXPECT_EQ(value.WriteMatrix("binary", File("m.mtx")), Z_ERR_HANDLE_KIND_UNSUPPORTED);
  ZenTuple none;
  EXPECT_EQ(value.WriteObjectModel3d("om3", File("m.om3"), none, none),
            Z_ERR_HANDLE_KIND_UNSUPPORTED);
  EXPECT_STREQ(ZErrText(Z_ERR_HANDLE_KIND_UNSUPPORTED), "Handle kind not supported yet");
  std::ifstream absent(File("k"));
  EXPECT_FALSE(absent.good());
}

TEST_F(HandleFileWriting, EncodingIsRestored) {
  int before = ZenZarvik::GetLibraryEncoding();
  ZenZarvik::SetLibraryEncoding(before == 2 ? 1 : 2);
  int set = ZenZarvik::GetLibraryEncoding();
  ZenTuple value;
  F_set_i(&value, 3, 0);
  value.WriteToFileBySemType(File("e.tup"), "");
  value.WriteMatrix("ascii", File("e.mtx"));
  EXPECT_EQ(ZenZarvik::GetLibraryEncoding(), set);
  ZenZarvik::SetLibraryEncoding(before);
}

TEST(OperatorFileExtensions, FromFileNameParameters) {
  zarvik_test::TempDir dir;
  ASSERT_EQ(ZWriteHelpFiles(dir.Path().c_str(), ZGVGet_Language()), Z_MSG_TRUE);
  zarvik_test::ScopedHelpDir help(dir.Path());
  EXPECT_EQ(ZenZarvik::GetOperatorFileExtensions("write_tuple"), std::list<std::string>{"tup"});
  EXPECT_EQ(ZenZarvik::GetOperatorFileExtensions("write_contour_xld_dxf"),
            std::list<std::string>{"dxf"});
  std::list<std::string> images = ZenZarvik::GetOperatorFileExtensions("read_image");
  EXPECT_GT(images.size(), 3u);
  EXPECT_EQ(images.front(), "png");
  EXPECT_TRUE(ZenZarvik::GetOperatorFileExtensions("count_obj").empty());
  EXPECT_TRUE(ZenZarvik::GetOperatorFileExtensions("no_such_operator").empty());
}

} // namespace
