// User operator plug-ins: the search through ZEPH_USER_PLUGINS, binary and
// XML descriptions, their documentation and calling their functions.
#include "operatordb_test_support.h"

#include "operatordb/ZenGenExecuteDescr.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenPluginOpInfoHelper.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/ZenTuple.h"

#include <cstdlib>
#include <memory>

using namespace opdb_test;

namespace {

const std::string PluginRoot = std::string(ZEPH_BINARY_DIR) + "/test-plugins";

int Dummy(const Zobject *, Zobject *, const Zctuple *, Zctuple *) { return 2; }

/// A database with the test plug-ins loaded, and what start-up printed.
struct LoadedDb {
  LoadedDb() {
    setenv("ZEPH_USER_PLUGINS",
           (PluginRoot + "/dir;;" + PluginRoot + "/extra/user_ops_empty.so;" +
            PluginRoot + "/missing.SO")
               .c_str(),
           1);
    testing::internal::CaptureStderr();
    added = db.LoadUserPlugins();
    messages = testing::internal::GetCapturedStderr();
    unsetenv("ZEPH_USER_PLUGINS");
  }
  ZenOperatorDescr *Descr(const char *name) {
    ZenOperationId id = db.FindOperation(name);
    return id.IsValid() ? db.GetOperatorDescr(id) : nullptr;
  }

  ZenOperatorDB db;
  int added = 0;
  std::string messages;
};

LoadedDb &Loaded() {
  static LoadedDb *loaded = new LoadedDb;
  return *loaded;
}

std::list<std::string> Values(const ZenParamDescr &param) {
  std::list<std::string> values;
  param.GetValueTexts(values);
  return values;
}

} // namespace

TEST(UserPlugins, NothingToLoadWithoutTheVariable) {
  ZenOperatorDB db;
  unsetenv("ZEPH_USER_PLUGINS");
  EXPECT_EQ(db.LoadUserPlugins(), 0);
  setenv("ZEPH_USER_PLUGINS", "", 1);
  EXPECT_EQ(db.LoadUserPlugins(), 0);
  unsetenv("ZEPH_USER_PLUGINS");
  EXPECT_EQ(db.GetGroup(4).GetSize(), 0u);
  EXPECT_EQ(db.LoadPlugin(PluginRoot + "/none.so"), -1);
}

TEST(UserPlugins, LoadsEveryValidOperatorAndReportsTheRest) {
  LoadedDb &loaded = Loaded();
  // Binary: plugin_add, plugin_dup, list_files, stop, then plugin_dup of
  // the second plug-in; XML: my_op, bare_op, nochapters.
  EXPECT_EQ(loaded.added, 8);
  EXPECT_EQ(loaded.db.GetGroup(4).GetSize(), 8u);
  for (const char *skipped : {"bad_docu", "broken", "wrong_root", "no_func"})
    EXPECT_EQ(loaded.Descr(skipped), nullptr) << skipped;
  EXPECT_NE(loaded.messages.find("parameter for docu not defined: Y"),
            std::string::npos)
      << loaded.messages;
  size_t invalid = 0;
  for (size_t at = 0; (at = loaded.messages.find("not a valid description",
                                                  at)) != std::string::npos;
       ++at)
    ++invalid;
  EXPECT_EQ(invalid, 4u) << loaded.messages;
  EXPECT_NE(loaded.messages.find("user_ops_b.so: GetPluginOpDescrs skipped"),
            std::string::npos);
  EXPECT_NE(loaded.messages.find("user_ops_empty.so: GetPluginOperators skipped"),
            std::string::npos);
}

TEST(UserPlugins, BinaryOperatorIsFoundAndRuns) {
  ZenOperationId id = Loaded().db.FindOperation("plugin_add");
  ASSERT_EQ(id.GetKind(), ZenOperationId::KindUserOperator);
  int64_t counts[4] = {};
  EXPECT_EQ(Loaded().db.GetParamCounts(id, counts), 0);
  EXPECT_EQ(counts[2], 2);
  EXPECT_EQ(counts[3], 1);
  auto *descr = dynamic_cast<ZenGenFuncOperator *>(Loaded().db.GetOperatorDescr(id));
  ASSERT_NE(descr, nullptr);
  EXPECT_EQ(descr->GetKind(), 4);
  EXPECT_EQ(descr->GetCallKind(), ZenGenExecuteDescr::CallKindFunction);
  EXPECT_EQ(descr->GetKindName(), "User define operator");
  EXPECT_EQ(descr->GetParam(2, 0)->DefaultValueText(), "1");
  EXPECT_EQ(Values(*descr->GetParam(2, 0)),
            (std::list<std::string>{"1", "2", "3"}));

  static_assert(sizeof(ZenTuple) == sizeof(Zctuple), "tuple arrays");
  ZenTuple in[2] = {ZenTuple(1, Zlong(2)), ZenTuple(1, Zlong(40))};
  ZenTuple out[1];
  EXPECT_EQ(descr->CallFunction(nullptr, nullptr, in, out), 2);
  ASSERT_EQ(out[0].Length(), 1);
  EXPECT_EQ(out[0].GetL(0), 42);
  ZenTuple empty[2];
  EXPECT_EQ(descr->CallFunction(nullptr, nullptr, empty, out), 1401);
}

TEST(UserPlugins, ShadowingFollowsTheSearchOrder) {
  ZenOperatorDB &db = Loaded().db;
  ZenOperationId dup = db.FindOperation("plugin_dup");
  EXPECT_EQ(dup, ZenOperationId(4, 7));
  int named = 0;
  for (int i = 0; i < 8; ++i)
    named += db.GetGroup(4).GetEntry(i)->GetName() == "plugin_dup";
  EXPECT_EQ(named, 2);
  ZenTuple out[1];
  EXPECT_EQ(db.GetOperatorDescr(dup)->CallFunction(nullptr, nullptr, nullptr,
                                                   out),
            2);
  EXPECT_STREQ(out[0].GetS(0), "second");

  EXPECT_EQ(db.FindOperation("list_files").GetKind(), 4);
  EXPECT_EQ(db.FindOperation("stop"), ZenOperationId(1, 3));
}

TEST(UserPlugins, DocumentedXmlOperator) {
  ZenOperatorDescr *descr = Loaded().Descr("my_op");
  ASSERT_NE(descr, nullptr);
  EXPECT_EQ(descr->GetSignature(),
            "my_op ( Image : Region : Threshold, MinArea : Area )");
  EXPECT_EQ(descr->GetShortDescription(), "Counts <regions> & areas");
  EXPECT_EQ(descr->GetChapterPath(), "Plug-ins / Counting");
  EXPECT_EQ(descr->GetInfoText("short"), "Counts <regions> & areas");
  EXPECT_NE(descr->GetToolTipHtml().find(
                "User define operator: </td><td>Counts &lt;regions&gt; &amp; "
                "areas</td>"),
            std::string::npos);

  struct Case {
    int group;
    const char *name;
    const char *semType;
    const char *defaultType;
  } cases[] = {{0, "Image", "image", "object"},
               {1, "Region", "object", "object"},
               {2, "Threshold", "any", "tuple"},
               {2, "MinArea", "number", "integer"},
               {3, "Area", "any", "tuple"}};
  for (const Case &c : cases) {
    ZenParamDescr *param = descr->FindParam(c.group, c.name);
    ASSERT_NE(param, nullptr) << c.name;
    EXPECT_EQ(param->GetSemType(), c.semType) << c.name;
    EXPECT_EQ(param->GetDefaultType(), c.defaultType) << c.name;
    EXPECT_EQ(param->GetSemTypeId(), c.group < 2 ? IconicSemTypeId(c.semType)
                                                 : CtrlSemTypeId(c.semType));
  }
  ZenParamDescr *threshold = descr->FindParam(2, "Threshold");
  EXPECT_EQ(threshold->DefaultValueText(), "128");
  EXPECT_EQ(Values(*threshold), (std::list<std::string>{"64", "128"}));
  EXPECT_EQ(threshold->GetDescription(), "Grey value limit");
  EXPECT_EQ(descr->FindParam(2, "MinArea")->DefaultValueText(), "");

  ZenTuple in[2] = {ZenTuple(3, Zlong(0)), ZenTuple()};
  ZenTuple out[1];
  Zobject objects[1] = {0};
  EXPECT_EQ(descr->CallFunction(objects, objects, in, out), 2);
  EXPECT_EQ(out[0].GetL(0), 3);
}

TEST(UserPlugins, OperatorsWithoutChaptersOrDocumentation) {
  ZenOperatorDescr *bare = Loaded().Descr("bare_op");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetInfoHelper(), nullptr);
  EXPECT_EQ(bare->GetShortDescription(), "");
  EXPECT_EQ(bare->GetChapterPath(), "");
  EXPECT_EQ(bare->GetHtmlReference("/tmp", "bare_op"), "");
  EXPECT_EQ(bare->GetSignature(), "bare_op ( : : : )");

  ZenOperatorDescr *noChapters = Loaded().Descr("nochapters");
  ASSERT_NE(noChapters, nullptr);
  auto *info = dynamic_cast<ZenPluginOpInfoHelper *>(noChapters->GetInfoHelper());
  ASSERT_NE(info, nullptr);
  std::list<std::string> chapters = {"stale"};
  EXPECT_TRUE(info->GetChapters(*noChapters, chapters));
  EXPECT_TRUE(chapters.empty());
  EXPECT_EQ(noChapters->GetShortDescription(), "No chapters");
}

TEST(UserPlugins, SignaturesOfXmlDescriptions) {
  ZenOperatorDB db;
  struct Case {
    const char *signature;
    const char *name;
    int64_t counts[4];
  } cases[] = {
      {"my_op(Image : Region : Threshold, MinArea : Area)", "my_op",
       {1, 1, 2, 1}},
      {"my_op( : : : )", "my_op", {0, 0, 0, 0}},
      {" sp ( a , b : : ,c, : )", " sp ", {2, 0, 1, 0}},
      {"open(a:b:c:d", "open", {1, 1, 1, 1}},
      {"my_op(Image : Region)", nullptr, {}},
      {"no_parens", nullptr, {}},
      {"x(a:b:c:d:e)", nullptr, {}},
  };
  for (const Case &c : cases) {
    std::string text = std::string("<operator name=\"") + c.signature +
                       "\" func=\"unused\"/>";
    std::unique_ptr<ZenGenFuncOperator> descr(db.ReadPluginOpDescr(
        text.c_str(), nullptr, reinterpret_cast<void *>(&Dummy)));
    if (!c.name) {
      EXPECT_EQ(descr, nullptr) << c.signature;
      continue;
    }
    ASSERT_NE(descr, nullptr) << c.signature;
    EXPECT_EQ(descr->GetName(), c.name);
    int64_t counts[4];
    descr->GetParamCounts(counts);
    for (int g = 0; g < 4; ++g)
      EXPECT_EQ(counts[g], c.counts[g]) << c.signature << " group " << g;
    EXPECT_EQ(descr->GetFunction(), &Dummy);
  }
  EXPECT_EQ(db.ReadPluginOpDescr("<operator", nullptr,
                                 reinterpret_cast<void *>(&Dummy)),
            nullptr);
}
