// Search-path queries: listings, covering paths, switching paths on and
// off, and the counters of a record.

#include "paths_test_support.h"

using namespace paths_test;

namespace {

class PathsQueries : public ManagerTest {};

TEST_F(PathsQueries, ListSourcesRejectsUnknownKindsUntouched) {
  std::list<ZenProcSourceData *> records{nullptr};
  EXPECT_EQ(Manager().ListSources(records, 7, false), 0u);
  EXPECT_EQ(Manager().ListSources(records, -1, false), 0u);
  EXPECT_EQ(records.size(), 1u);
  EXPECT_EQ(Manager().ListSources(records, 2, false), 0u);
  EXPECT_TRUE(records.empty());
}

TEST_F(PathsQueries, PathTextsListEachPathOnceWithoutLibraries) {
  tree.Dir("user");
  tree.Dir("std");
  tree.Library("tools.zppl", {"t"});
  Manager().SetSearchPaths({tree.Path("user"), "- " + tree.Path("tools.zppl")},
                           {"- " + tree.Path("std")});
  AddPath(tree.Path("user"), ZenProcSourceData::KindCommandLine);

  std::list<std::string> texts;
  std::list<int> kinds;
  EXPECT_EQ(Manager().CollectPathTexts(texts, kinds, false), 2u);
  EXPECT_EQ(texts, (std::list<std::string>{tree.Path("user/"),
                                           "- " + tree.Path("std/")}));
  EXPECT_EQ(kinds, (std::list<int>{ZenProcSourceData::KindUser,
                                   ZenProcSourceData::KindStandard}));
  EXPECT_EQ(Manager().CollectPathTexts(texts, kinds, true), 1u);

  EXPECT_EQ(Manager().GetSearchPathTexts(texts, false), 4u);
  EXPECT_EQ(texts.front(), tree.Path("user/")); // the command line first
  EXPECT_EQ(texts.back(), tree.Path("std/"));
  EXPECT_EQ(Manager().GetStandardPathFlags(), std::list<bool>{false});
  EXPECT_EQ(Manager().GetStandardPathTexts(texts, false), 1u);
  EXPECT_EQ(texts.front(), "- " + tree.Path("std/"));
}

TEST_F(PathsQueries, CoveringSearchPathByKindAndRecursion) {
  tree.Proc("user/sub/a.zphp");
  tree.Library("flat/lib.zppl", {"x"});
  Manager().SetSearchPaths({tree.Path("user")}, {tree.Path("user")});
  Manager().GetSourceData(tree.Path("flat"), ZenProcSourceData::KindCommandLine,
                          false, nullptr, nullptr);

  struct Case {
    std::string path;
    bool exact;
    bool withoutStandard;
    std::string expected;
  };
  const Case cases[] = {
      {tree.Path("user/sub/a.zphp"), false, false, tree.Path("user/")},
      {tree.Path("user/sub/a.zphp"), true, false, ""},
      {tree.Path("user/"), true, true, tree.Path("user/")},
      {tree.Path("flat/lib.zppl"), false, false, tree.Path("flat/")},
      {tree.Path("flat/lib.zppl"), true, false, ""},
      {tree.Path("flat/deeper/lib.zppl"), false, false, ""},
      {tree.Path("flat/a.zphp"), false, false, ""},
      {"/elsewhere/a.zphp", false, false, ""},
  };
  for (const Case &c : cases) {
    bool active = false;
    EXPECT_EQ(Manager().FindCoveringSearchPath(c.path, &active, c.exact,
                                               c.withoutStandard, false),
              c.expected)
        << c.path;
    EXPECT_EQ(active, !c.expected.empty()) << c.path;
  }

  // Switching the user path off leaves the standard one as the cover.
  EXPECT_TRUE(Manager().SetSearchPathActive(tree.Path("user/"), false));
  bool active = true;
  EXPECT_EQ(Manager().FindCoveringSearchPath(tree.Path("user/sub/a.zphp"),
                                             &active, false, false, true),
            tree.Path("user/"));
  EXPECT_TRUE(active);
  EXPECT_EQ(Manager().FindCoveringSearchPath(tree.Path("user/sub/a.zphp"),
                                             &active, false, true, true),
            "");
}

TEST_F(PathsQueries, SwitchingAPathOffRescansAndOnlyUserOrStandard) {
  tree.Proc("user/a.zphp");
  tree.Proc("cmd/c.zphp");
  Manager().SetSearchPaths({tree.Path("user")}, {});
  AddPath(tree.Path("cmd"), ZenProcSourceData::KindCommandLine);
  Manager().RescanSearchPaths();
  ASSERT_NE(Manager().FindInSearchPaths(tree.Path("user/a.zphp"), ""), nullptr);

  EXPECT_FALSE(Manager().SetSearchPathActive(tree.Path("cmd/"), false));
  EXPECT_FALSE(Manager().SetSearchPathActive(tree.Path("none/"), false));
  EXPECT_FALSE(Manager().SetSearchPathActive(tree.Path("user/"), true));
  KindRecorder recorder(Manager().GetPublisher());
  EXPECT_TRUE(Manager().SetSearchPathActive(tree.Path("user/"), false));
  EXPECT_EQ(recorder.Count(ZenExternProcMngr::RescanBegins), 1u);
  EXPECT_EQ(Manager().FindInSearchPaths(tree.Path("user/a.zphp"), ""), nullptr);
  EXPECT_NE(Manager().FindInSearchPaths(tree.Path("cmd/c.zphp"), ""), nullptr);
  EXPECT_TRUE(Manager().SetSearchPathActive(tree.Path("user/"), true));
  EXPECT_NE(Manager().FindInSearchPaths(tree.Path("user/a.zphp"), ""), nullptr);
}

TEST_F(PathsQueries, CountersOverTheRecordTree) {
  tree.Proc("a.zphp");
  tree.Proc("sub/b.zphp");
  tree.Library("one.zppl", {"x", "y"});
  tree.Library("sub/two.zppl", {"z"});
  Manager().SetSearchPaths({tree.Root()}, {});
  std::list<ZenProcSourceData *> records;
  ASSERT_EQ(Manager().ListUserSources(records, false), 1u);
  ZenProcSourceData *record = records.front();
  EXPECT_EQ(record->CountLibraries(), 2);
  EXPECT_EQ(ZenExternProcMngr::GetRootPath(record->children.back()),
            tree.Root());
  EXPECT_EQ(ZenExternProcMngr::GetRootPath(nullptr), "");
  const int inLibraries = record->CountLibraryProcedures();
  EXPECT_EQ(record->CountProcedures(), 2 + inLibraries);
  EXPECT_TRUE(record->SetActive(false));
  EXPECT_FALSE(record->SetActive(false));
  EXPECT_EQ(record->CountProcedures(), 0);
  EXPECT_EQ(record->CountLibraries(), 2);
}

} // namespace
