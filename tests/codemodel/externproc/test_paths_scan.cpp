// Search paths: installing them, scanning directories into procedure
// objects (no body read), rescanning after files came and went, the purge
// with its save prompt, case conflicts and directory link loops.

#include "paths_test_support.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenProcLibrary.h"

#include <algorithm>

using namespace paths_test;

namespace {

class PathsScan : public ManagerTest {
protected:
  /// The one user path, installed and scanned.
  ZenProcSourceData *UserPath(const std::string &path) {
    Manager().SetSearchPaths({path}, {});
    std::list<ZenProcSourceData *> records;
    Manager().ListUserSources(records, false);
    EXPECT_EQ(records.size(), 1u);
    return records.empty() ? nullptr : records.front();
  }
  ZenProcedure *Find(const std::string &relative) {
    const std::string path = tree.Path(relative);
    return Manager().FindInSearchPaths(path, "");
  }
};

TEST_F(PathsScan, ScanAttachesProcedureFilesWithoutReadingThem) {
  tree.Proc("a.zphp");
  tree.Proc("sub/b.zpo");
  tree.Proc("sub/deep/c.zphp");
  tree.File("notes.txt", "not a procedure");
  ZenProcSourceData *record = UserPath(tree.Root());
  ASSERT_NE(record, nullptr);

  EXPECT_EQ(record->path, tree.Root());
  EXPECT_EQ(Names(record), std::vector<std::string>{"a"});
  ASSERT_EQ(record->children.size(), 1u);
  const ZenProcSourceData *sub = record->children.front();
  EXPECT_EQ(sub->path, tree.Path("sub/"));
  EXPECT_EQ(sub->parent, record);
  EXPECT_EQ(sub->kind, ZenProcSourceData::KindUser);
  EXPECT_EQ(Names(sub), std::vector<std::string>{"b"});
  ASSERT_EQ(sub->children.size(), 1u);
  EXPECT_EQ(Names(sub->children.front()), std::vector<std::string>{"c"});
  EXPECT_EQ(record->CountProcedures(), 3);

  ZenProcedure *a = Find("a.zphp");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetKind(), ZenProcedure::KindExternal);
  EXPECT_EQ(a->GetExternProcDescr()->GetLoadState(), 0);
  EXPECT_EQ(a->GetExternProcDescr()->GetSourceRecords(),
            std::list<ZenProcSourceData *>{record});
  EXPECT_EQ(Find("notes.txt"), nullptr);
}

TEST_F(PathsScan, RescanPicksUpAddedAndDropsRemovedFiles) {
  tree.Proc("a.zphp");
  tree.Proc("sub/b.zphp");
  ZenProcSourceData *record = UserPath(tree.Root());
  ASSERT_NE(record, nullptr);
  ZenProcedure *b = Find("sub/b.zphp");
  ASSERT_NE(b, nullptr);

  tree.Remove("a.zphp");
  tree.Proc("sub/new.zphp");
  tree.Proc("other/x.zphp");
  KindRecorder recorder(Manager().GetPublisher());
  Manager().RescanSearchPaths();

  EXPECT_EQ(Find("a.zphp"), nullptr);
  EXPECT_NE(Find("sub/new.zphp"), nullptr);
  EXPECT_NE(Find("other/x.zphp"), nullptr);
  // A file still reached keeps its procedure object.
  EXPECT_EQ(Find("sub/b.zphp"), b);
  EXPECT_EQ(record->CountProcedures(), 3);
  EXPECT_EQ(recorder.Count(ZenExternProcMngr::RescanBegins), 1u);
  EXPECT_EQ(recorder.Count(ZenExternProcMngr::RescanEnds), 1u);
  EXPECT_EQ(recorder.kinds.front(), ZenExternProcMngr::RescanBegins);
  EXPECT_EQ(recorder.kinds.back(), ZenExternProcMngr::RescanEnds);
}

TEST_F(PathsScan, ProcedureFilesComeBeforeLibrariesInSortedOrder) {
  tree.Proc("b.zphp");
  tree.Library("a.zppl", {"inlib"});
  tree.Proc("A2.zpo");
  ZenProcSourceData *record = UserPath(tree.Root());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(Names(record), (std::vector<std::string>{"A2", "b"}));
  ASSERT_EQ(record->children.size(), 1u);
  const ZenProcSourceData *library = record->children.front();
  EXPECT_EQ(library->path, tree.Path("a.zppl"));
  EXPECT_EQ(library->pathClass, ZenProcSourceData::ClassLibraryFile);
  EXPECT_FALSE(library->recursive);
  ASSERT_NE(library->library, nullptr);
  EXPECT_EQ(Manager().FindLibrary(tree.Path("a.zppl"), ""), library->library);
  EXPECT_EQ(record->CountLibraries(), 1);
}

TEST_F(PathsScan, NamesDifferingOnlyInCaseAreMarked) {
  tree.Proc("Filter.zphp");
  tree.Proc("filter.zphp");
  tree.Proc("other.zphp");
  ASSERT_NE(UserPath(tree.Root()), nullptr);
  ZenProcedure *first = Find("Filter.zphp");
  ZenProcedure *second = Find("filter.zphp");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetExternProcDescr()->GetPathClashMark(), -1);
  EXPECT_EQ(second->GetExternProcDescr()->GetPathClashMark(), 1);
  EXPECT_EQ(Find("other.zphp")->GetExternProcDescr()->GetPathClashMark(), 0);
}

TEST_F(PathsScan, DirectoryLinkLoopsEndTheDescent) {
  tree.Proc("p.zphp");
  tree.Proc("d1/q.zphp");
  tree.Link(tree.Root(), "d1/up");     // back to the root
  tree.Link(tree.Path("d1"), "d1/self"); // to itself
  ZenProcSourceData *record = UserPath(tree.Root());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->CountProcedures(), 2);
  ASSERT_EQ(record->children.size(), 1u);
  EXPECT_TRUE(record->children.front()->children.empty());

  // A link that leads elsewhere is followed like a directory.
  tree.Dir("d2");
  tree.Link(tree.Path("d1"), "d2/twin");
  Manager().RescanSearchPaths();
  EXPECT_EQ(record->CountProcedures(), 3);
  EXPECT_NE(Find("d2/twin/q.zphp"), nullptr);
}

TEST_F(PathsScan, MarkedPathsAreInstalledInactiveAndNotScanned) {
  tree.Proc("on/a.zphp");
  tree.Proc("off/b.zphp");
  Manager().SetSearchPaths({tree.Path("on"), "- - " + tree.Path("off")}, {});
  std::list<std::string> texts;
  EXPECT_EQ(Manager().GetUserPathTexts(texts, false), 2u);
  EXPECT_EQ(texts, (std::list<std::string>{tree.Path("on/"),
                                           "- " + tree.Path("off/")}));
  std::list<ZenProcSourceData *> records;
  Manager().ListUserSources(records, false);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records.back()->path, tree.Path("off/"));
  EXPECT_FALSE(records.back()->active);
  EXPECT_TRUE(records.back()->procedures.empty());
  EXPECT_EQ(Find("off/b.zphp"), nullptr);
  EXPECT_NE(Find("on/a.zphp"), nullptr);
  EXPECT_EQ(Manager().ListUserSources(records, true), 1u);
}

TEST_F(PathsScan, EmptyStandardListKeepsStandardPaths) {
  tree.Proc("std/s.zphp");
  tree.Proc("user/u.zphp");
  Manager().SetSearchPaths({tree.Path("user")}, {tree.Path("std")});
  EXPECT_NE(Find("std/s.zphp"), nullptr);
  Manager().SetSearchPaths({}, {});
  std::list<ZenProcSourceData *> records;
  EXPECT_EQ(Manager().ListUserSources(records, false), 0u);
  EXPECT_EQ(Manager().ListStandardSources(records, false), 1u);
  EXPECT_NE(Find("std/s.zphp"), nullptr);
  // The user path's procedure went with the purge.
  EXPECT_EQ(Find("user/u.zphp"), nullptr);
}

TEST_F(PathsScan, PurgeAsksBeforeDroppingAModifiedProcedure) {
  tree.Proc("keep.zphp");
  tree.Proc("drop.zphp");
  ASSERT_NE(UserPath(tree.Root()), nullptr);
  ZenProcedure *keep = Find("keep.zphp");
  ZenProcedure *drop = Find("drop.zphp");
  ASSERT_NE(keep, nullptr);
  ASSERT_NE(drop, nullptr);
  keep->MarkModified();
  drop->MarkModified();
  std::vector<ZenProcedure *> asked;
  Manager().SetAskHook([&](ZenProcedure *procedure, ZenProcLibrary *) {
    asked.push_back(procedure);
    return procedure == keep ? 3 : 2;
  });
  tree.Remove("keep.zphp");
  tree.Remove("drop.zphp");
  Manager().RescanSearchPaths();
  std::sort(asked.begin(), asked.end());
  std::vector<ZenProcedure *> expected{keep, drop};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(asked, expected);
  // Kept open: it moved to the opened files.
  const std::string keptPath = tree.Path("keep.zphp");
  EXPECT_EQ(Manager().FindProcedure(keptPath, ""), keep);
  EXPECT_TRUE(keep->GetExternProcDescr()->IsOpen());
  EXPECT_EQ(Manager().FindProcedure(tree.Path("drop.zphp"), ""), nullptr);
  std::list<ZenProcedure *> named;
  EXPECT_EQ(Manager().GetProceduresNamed("keep", named), 0u);
}

TEST_F(PathsScan, FindRecordForFileTellsSiblingPrefixesApart) {
  tree.Proc("d/a.zphp");
  tree.Proc("dir/b.zphp");
  tree.Library("dir/lib.zppl", {"x"});
  ZenProcSourceData *record = UserPath(tree.Root());
  ASSERT_NE(record, nullptr);
  ZenProcSourceData *dir =
      Manager().FindRecordForFile(record, tree.Path("dir/b.zphp"), true);
  ASSERT_NE(dir, nullptr);
  EXPECT_EQ(dir->path, tree.Path("dir/"));
  ZenProcSourceData *d =
      Manager().FindRecordForFile(record, tree.Path("d/a.zphp"), true);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->path, tree.Path("d/"));
  ZenProcSourceData *library =
      Manager().FindRecordForFile(record, tree.Path("dir/lib.zppl"), true);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->pathClass, ZenProcSourceData::ClassLibraryFile);
  EXPECT_EQ(Manager().FindRecordForFile(record, "/elsewhere/x.zphp", true),
            nullptr);
  EXPECT_EQ(Manager().FindRecordForFile(record, tree.Path("none/x.zphp"), true),
            nullptr);

  std::list<ZenProcSourceData *> covering;
  Manager().CollectSourcesForPath(tree.Path("dir/b.zphp"), covering, true);
  EXPECT_EQ(covering, std::list<ZenProcSourceData *>{record});
  Manager().CollectSourcesForPath("/elsewhere/", covering, true);
  EXPECT_TRUE(covering.empty());
}

} // namespace
