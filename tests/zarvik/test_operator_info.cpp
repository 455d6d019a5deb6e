// Operator information, help files and their absence.
#include "core/operator_registry.h"
#include "op_test_tuples.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using zarvik::ParamClass;

Zerror NoOp(zarvik::OpCall&) { return Z_MSG_TRUE; }

// A description longer than the single-text buffer, made of two-byte
// characters so that a cut could split one.
const std::string kLongDescription = [] {
  std::string s = "xx";
  while (s.size() < 3000) s += "\xC3\xA4";
  return s;
}();

const zarvik::OperatorRegistrar reg_documented({
    "zzt_documented", "Test", "Information", "Operator with documented parameters.", "test",
    {{ParamClass::InputObject, "Image", "image", "object", "", "", "Input image.", true, ""},
     {ParamClass::InputControl, "FileName", "filename.read", "string", "a.png", "", kLongDescription.c_str(), false,
      "png,tif"},
     {ParamClass::InputControl, "Sigma", "real", "real", "1.5", "0.5,1,2.5", "Smoothing.", false, ""},
     {ParamClass::InputControl, "Count", "integer", "integer", "3", "1,2,x", "How many.", false, ""},
     {ParamClass::OutputControl, "Result", "number", "real", "", "", "Result.", false, ""}},
    &NoOp});

std::string MakeTempDir() {
  const char* base = std::getenv("ZEPH_TEST_TMP");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/zarvik-info-XXXXXX";
  if (base && *base) {
    std::string cmd = std::string("mkdir -p '") + base + "'";
    (void)std::system(cmd.c_str());
  }
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

Tup OperatorInfo(const char* op, const char* slot, Zerror* err) {
  Tup out;
  *err = T_get_operator_info(Tup::S(op).get(), Tup::S(slot).get(), out.p());
  return out;
}

Tup ParamInfo(const char* op, const char* param, const char* slot, Zerror* err) {
  Tup out;
  *err = T_get_param_info(Tup::S(op).get(), Tup::S(param).get(), Tup::S(slot).get(), out.p());
  return out;
}

// Points "help_dir" at `dir` for the life of the object.
class HelpDirScope {
 public:
  explicit HelpDirScope(const std::string& dir) {
    EXPECT_EQ(T_set_system(Tup::S("help_dir").get(), Tup::S(dir).get()), Z_MSG_TRUE);
  }
  ~HelpDirScope() { T_set_system(Tup::S("help_dir").get(), Tup::S("").get()); }
};

std::string HelpDir() {
  Tup out;
  EXPECT_EQ(T_get_system_info(Tup::S("help_dir").get(), out.p()), Z_MSG_TRUE);
  return out.s();
}

int LineCount(const std::string& path) {
  std::ifstream f(path);
  int n = 0;
  for (std::string line; std::getline(f, line);) ++n;
  return n;
}

TEST(HelpFiles, BuildWritesThemUnderTheRoot) {
  char* root = ZGetZarvikRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(HelpDir(), std::string(root) + "/help");
  ZGetEnvFree(root);
  for (const char* kind : {"ref", "idx", "key", "sta", "num"})
    EXPECT_EQ(ZAccess((HelpDir() + "/operators_en_US." + kind).c_str(), R_OK), 0) << kind;
}

TEST(HelpFiles, CountFileHasOneLinePerSystemOperator) {
  std::string dir = MakeTempDir();
  ASSERT_FALSE(dir.empty());
  ASSERT_EQ(ZWriteHelpFiles((dir + "/sub/help").c_str(), "en_US"), Z_MSG_TRUE);
  EXPECT_EQ(LineCount(dir + "/sub/help/operators_en_US.num"), ZGVGet_NumSysOp());
  EXPECT_EQ(LineCount(dir + "/sub/help/operators_en_US.idx"), ZGVGet_NumOp());
  std::ifstream ref(dir + "/sub/help/operators_en_US.ref");
  std::string first;
  std::getline(ref, first);
  EXPECT_EQ(first.rfind(std::string("op\t") + ZLILogicalName(0) + "\t", 0), 0u) << first;
  EXPECT_NE(ZWriteHelpFiles(dir.c_str(), "../x"), Z_MSG_TRUE);
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(OperatorInfo, SlotsOfAnOperator) {
  Zerror err;
  EXPECT_EQ(OperatorInfo("get_system", "short", &err).s(), "Query the value of a system parameter.");
  EXPECT_EQ(err, Z_MSG_TRUE);
  EXPECT_EQ(OperatorInfo("get_system", "abstract", &err).s(), "Query the value of a system parameter.");
  EXPECT_EQ(OperatorInfo("get_system", "chapter", &err).strings(), (std::vector<std::string>{"System", "Information"}));
  EXPECT_EQ(OperatorInfo("get_operator_info", "module", &err).s(), "1 foundation");
  EXPECT_EQ(OperatorInfo("zzt_documented", "parameters", &err).strings(),
            (std::vector<std::string>{"Image", "FileName", "Sigma", "Count", "Result"}));
  for (const char* empty : {"warning", "keywords", "predecessor", "successor"}) {
    EXPECT_EQ(OperatorInfo("get_system", empty, &err).size(), 0) << empty;
    EXPECT_EQ(err, Z_MSG_TRUE) << empty;
  }
  OperatorInfo("get_system", "no_slot", &err);
  EXPECT_EQ(err, 1302);
  Tup out = Tup::S("keep");
  EXPECT_EQ(T_get_operator_info(Tup::S("no_such_op").get(), Tup::S("short").get(), out.p()), 1301);
  EXPECT_EQ(out.s(), "keep");
}

TEST(ParamInfo, SlotsOfParameters) {
  Zerror err;
  Tup def = ParamInfo("zzt_documented", "Sigma", "default_value", &err);
  ASSERT_EQ(err, Z_MSG_TRUE);
  ASSERT_EQ(def.size(), 1);
  EXPECT_EQ(def.type(0), Z_TYPE_REAL);
  EXPECT_DOUBLE_EQ(def.d(0), 1.5);
  Tup values = ParamInfo("zzt_documented", "Count", "value_list", &err);
  ASSERT_EQ(values.size(), 3);
  EXPECT_EQ(values.type(0), Z_TYPE_INT);
  EXPECT_EQ(values.i(1), 2);
  EXPECT_EQ(values.type(2), Z_TYPE_STRING);  // not a number: kept as text
  EXPECT_EQ(ParamInfo("zzt_documented", "Count", "values", &err).size(), 3);
  EXPECT_EQ(ParamInfo("zzt_documented", "Image", "modified", &err).s(), "true");
  EXPECT_EQ(ParamInfo("zzt_documented", "Sigma", "modified", &err).s(), "false");
  EXPECT_EQ(ParamInfo("zzt_documented", "FileName", "file_ext", &err).strings(),
            (std::vector<std::string>{"png", "tif"}));
  EXPECT_EQ(ParamInfo("zzt_documented", "Result", "parameter_class", &err).s(), "output_control");
  EXPECT_EQ(ParamInfo("zzt_documented", "Image", "parameter_class", &err).s(), "input_object");
  EXPECT_EQ(ParamInfo("zzt_documented", "Sigma", "type_list", &err).strings(),
            (std::vector<std::string>{"real", "integer"}));
  EXPECT_EQ(ParamInfo("zzt_documented", "Result", "sem_type", &err).s(), "number");
  ParamInfo("zzt_documented", "NoParam", "sem_type", &err);
  EXPECT_EQ(err, 1302);
  ParamInfo("zzt_documented", "Sigma", "no_slot", &err);
  EXPECT_EQ(err, 1303);
}

TEST(ParamInfo, SingleTextFormFitsTheBufferAndKeepsCharactersWhole) {
  char buffer[ZARVIK_PARAM_INFO_BUFFER + 8];
  std::memset(buffer, 'Z', sizeof buffer);
  ASSERT_EQ(get_param_info("zzt_documented", "FileName", "description", buffer), Z_MSG_TRUE);
  size_t n = std::strlen(buffer);
  EXPECT_LE(n, static_cast<size_t>(ZARVIK_PARAM_INFO_BUFFER - 1));
  EXPECT_GE(n, static_cast<size_t>(ZARVIK_PARAM_INFO_BUFFER - 2));
  EXPECT_EQ(buffer[ZARVIK_PARAM_INFO_BUFFER], 'Z');  // nothing written beyond
  EXPECT_EQ(std::string(buffer), kLongDescription.substr(0, n));
  EXPECT_NE(static_cast<unsigned char>(buffer[n - 1]), 0xC3u);  // no half character at the end

  ASSERT_EQ(get_param_info("zzt_documented", "FileName", "sem_type", buffer), Z_MSG_TRUE);
  EXPECT_STREQ(buffer, "filename.read");
  ASSERT_EQ(get_param_info("zzt_documented", "Sigma", "value_list", buffer), Z_MSG_TRUE);
  EXPECT_STREQ(buffer, "0.5\n1\n2.5");
  EXPECT_EQ(get_param_info("zzt_documented", "Nope", "sem_type", buffer), 1302);
  EXPECT_STREQ(buffer, "");
}

TEST(OperatorInfo, NamesNumbersAndTypes) {
  Tup io, oo, ic, oc;
  ASSERT_EQ(T_get_param_names(Tup::S("zzt_documented").get(), io.p(), oo.p(), ic.p(), oc.p()), Z_MSG_TRUE);
  EXPECT_EQ(io.strings(), (std::vector<std::string>{"Image"}));
  EXPECT_EQ(oo.size(), 0);
  EXPECT_EQ(ic.strings(), (std::vector<std::string>{"FileName", "Sigma", "Count"}));
  EXPECT_EQ(oc.strings(), (std::vector<std::string>{"Result"}));

  Tup a, b, c, d;
  EXPECT_EQ(T_get_param_names(Tup::S("no_such_op").get(), a.p(), b.p(), c.p(), d.p()), 1301);
  EXPECT_EQ(a.size() + b.size() + c.size() + d.size(), 0);

  Tup cname, n1, n2, n3, n4, type;
  ASSERT_EQ(T_get_param_num(Tup::S("zzt_documented").get(), cname.p(), n1.p(), n2.p(), n3.p(), n4.p(), type.p()),
            Z_MSG_TRUE);
  EXPECT_EQ(std::vector<Zlong>({n1.i(), n2.i(), n3.i(), n4.i()}), std::vector<Zlong>({1, 0, 3, 1}));
  EXPECT_EQ(type.s(), "system");

  Tup in_types, out_types;
  ASSERT_EQ(T_get_param_types(Tup::S("zzt_documented").get(), in_types.p(), out_types.p()), Z_MSG_TRUE);
  EXPECT_EQ(in_types.strings(), (std::vector<std::string>{"string", "real", "integer"}));
  EXPECT_EQ(out_types.strings(), (std::vector<std::string>{"real"}));
}

TEST(OperatorInfo, NameSearchBySubstringInTableOrder) {
  Tup all;
  ASSERT_EQ(T_get_operator_name(Tup::S("").get(), all.p()), Z_MSG_TRUE);
  ASSERT_EQ(all.size(), ZGVGet_NumOp());
  for (Zlong i = 0; i < all.size(); ++i) EXPECT_EQ(all.s(i), ZLILogicalName(static_cast<int>(i)));

  Tup some;
  ASSERT_EQ(T_get_operator_name(Tup::S("_system").get(), some.p()), Z_MSG_TRUE);
  std::vector<std::string> names = some.strings();
  for (const char* expected : {"get_system", "get_system_info", "set_system"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  for (const auto& n : names) EXPECT_NE(n.find("_system"), std::string::npos);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

  Tup none;
  ASSERT_EQ(T_get_operator_name(Tup::S("no_such_operator_text").get(), none.p()), Z_MSG_TRUE);
  EXPECT_EQ(none.size(), 0);
  EXPECT_EQ(T_get_operator_name(Tup::I(1).get(), none.p()), 1201);
}

TEST(OperatorInfo, WithoutHelpFilesDocumentationFailsButCountsRemain) {
  std::string dir = MakeTempDir();
  ASSERT_FALSE(dir.empty());
  HelpDirScope scope(dir);
  Zerror err;
  OperatorInfo("get_system", "short", &err);
  EXPECT_EQ(err, Z_ERR_NOT_FOUND);
  ParamInfo("get_system", "Query", "sem_type", &err);
  EXPECT_EQ(err, Z_ERR_NOT_FOUND);
  Tup a, b, c, d;
  EXPECT_EQ(T_get_param_names(Tup::S("get_system").get(), a.p(), b.p(), c.p(), d.p()), Z_ERR_NOT_FOUND);
  char buffer[ZARVIK_PARAM_INFO_BUFFER];
  EXPECT_EQ(get_param_info("get_system", "Query", "sem_type", buffer), Z_ERR_NOT_FOUND);

  Tup cname, n1, n2, n3, n4, type;
  EXPECT_EQ(T_get_param_num(Tup::S("get_system").get(), cname.p(), n1.p(), n2.p(), n3.p(), n4.p(), type.p()),
            Z_MSG_TRUE);
  EXPECT_EQ(type.s(), "system");
  Tup in_types, out_types;
  EXPECT_EQ(T_get_param_types(Tup::S("get_system").get(), in_types.p(), out_types.p()), Z_MSG_TRUE);

  // Help files written there make the documentation available again.
  ASSERT_EQ(ZWriteHelpFiles(dir.c_str(), "en_US"), Z_MSG_TRUE);
  EXPECT_EQ(OperatorInfo("get_system", "short", &err).size(), 1);
  EXPECT_EQ(err, Z_MSG_TRUE);
  // Another language without files: nothing again.
  ASSERT_EQ(ZSetLanguage("ja_JP"), Z_MSG_TRUE);
  OperatorInfo("get_system", "short", &err);
  EXPECT_EQ(err, Z_ERR_NOT_FOUND);
  ASSERT_EQ(ZSetLanguage("en_US"), Z_MSG_TRUE);
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
