// The bookmark manager: registration following the lines, next and previous
// bookmark with wrap-around, its notices and clearing.

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenBookmark.h"
#include "execution/ZenBookmarkMngr.h"
#include "infra/ZbException.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "operatordb/ZenOperationId.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class Line : public ZenProcLine {
public:
  Line() : ZenProcLine(ZenOperationId(), "op", nullptr) {}
  Line(const Line &other) : ZenProcLine(other) {}
  ZenProcLine *Clone() const override { return new Line(*this); }
  int GetLineKind() const override { return 0; }
  int GetDisplayClass() const override { return 1; }
};

class BookmarkNotices : public ZbSubscriber {
public:
  explicit BookmarkNotices(ZbPublisher &publisher) {
    new ZbSubscriptionOC<BookmarkNotices, ZbObjChangeContext<ZenBookmark>>(
        &publisher, this, &BookmarkNotices::OnChange);
  }
  void OnChange(ZbObjChangeContext<ZenBookmark> *context) {
    seen.emplace_back(context->GetType(), context->GetObject());
  }
  std::vector<std::pair<int, ZenBookmark *>> seen;
};
using Seen = std::vector<std::pair<int, ZenBookmark *>>;

struct BookmarkManager : ::testing::Test {
  ZenBookmarkMngr &manager = *ZenBookmarkMngr::Instance();
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();

  void SetUp() override { manager.ClearAll(); }
  /// `count` lines in `proc`; bookmarks on the given indices.
  std::vector<ZenProcLine *> Fill(ZenProcedure *proc, int count,
                                  std::vector<int> marked) {
    std::vector<ZenProcLine *> lines;
    for (int i = 0; i < count; ++i) {
      lines.push_back(new Line);
      proc->GetBody()->InsertLine(lines.back());
    }
    for (int i : marked)
      lines[i]->SetBookmark(true);
    return lines;
  }
};

TEST_F(BookmarkManager, EmptyManagerFindsNothing) {
  EXPECT_EQ(manager.FindNext(main, 0), nullptr);
  EXPECT_EQ(manager.FindPrev(main, 0), nullptr);
}

TEST_F(BookmarkManager, SingleBookmarkFromAnywhere) {
  std::vector<ZenProcLine *> lines = Fill(main, 4, {2});
  ZenBookmark *only = lines[2]->GetBookmark();
  for (int index : {0, 2, 3}) {
    EXPECT_EQ(manager.FindNext(main, index), only) << index;
    EXPECT_EQ(manager.FindPrev(main, index), only) << index;
  }
}

TEST_F(BookmarkManager, NextAndPreviousWrapAround) {
  std::vector<ZenProcLine *> lines = Fill(main, 6, {2, 5});
  ZenBookmark *at2 = lines[2]->GetBookmark(), *at5 = lines[5]->GetBookmark();
  struct Case {
    int from;
    ZenBookmark *next, *prev;
  } cases[] = {{0, at2, at5}, {2, at5, at5}, {3, at5, at2}, {5, at2, at2}};
  for (const Case &c : cases) {
    EXPECT_EQ(manager.FindNext(main, c.from), c.next) << c.from;
    EXPECT_EQ(manager.FindPrev(main, c.from), c.prev) << c.from;
  }
}

TEST_F(BookmarkManager, SearchCrossesProcedures) {
  ZenProcedure *first = program.AddProcedure("a_first");
  ZenProcedure *empty = program.AddProcedure("b_empty");
  ZenProcedure *last = program.AddProcedure("c_last");
  std::vector<ZenProcLine *> inFirst = Fill(first, 3, {0, 2});
  std::vector<ZenProcLine *> inLast = Fill(last, 2, {1});
  Fill(empty, 1, {});
  EXPECT_EQ(manager.FindNext(empty, 0), inLast[1]->GetBookmark());
  EXPECT_EQ(manager.FindPrev(empty, 0), inFirst[2]->GetBookmark());
  EXPECT_EQ(manager.GetBookmarks(),
            (std::vector<ZenBookmark *>{inFirst[0]->GetBookmark(),
                                        inFirst[2]->GetBookmark(),
                                        inLast[1]->GetBookmark()}));
}

TEST_F(BookmarkManager, FollowsAttachingAndDetaching) {
  BookmarkNotices notices(manager.GetPublisher());
  ZenProcLine *line = new Line;
  line->SetBookmark(true);
  ZenBookmark *bookmark = line->GetBookmark();
  EXPECT_FALSE(manager.Contains(bookmark));
  EXPECT_TRUE(notices.seen.empty());
  main->GetBody()->InsertLine(line);
  EXPECT_EQ(notices.seen, (Seen{{ZenBookmarkMngr::BookmarkAdded, bookmark}}));
  notices.seen.clear();
  main->GetBody()->RemoveLine(line);
  EXPECT_EQ(notices.seen, (Seen{{ZenBookmarkMngr::BookmarkRemoved, bookmark}}));
  EXPECT_TRUE(line->IsBookmarked());
  delete line;
}

TEST_F(BookmarkManager, AddingAgainAndEqualKeys) {
  std::vector<ZenProcLine *> lines = Fill(main, 2, {1});
  ZenBookmark *bookmark = lines[1]->GetBookmark();
  BookmarkNotices notices(manager.GetPublisher());
  EXPECT_TRUE(manager.Add(bookmark));
  EXPECT_EQ(notices.seen, (Seen{{ZenBookmarkMngr::BookmarkRemoved, bookmark},
                                {ZenBookmarkMngr::BookmarkAdded, bookmark}}));
  notices.seen.clear();
  // A second bookmark with the same key, beside the line's own.
  auto *twin = new ZenBookmark(lines[1]);
  EXPECT_FALSE(manager.Contains(twin));
  EXPECT_TRUE(notices.seen.empty());
  delete twin;
  EXPECT_EQ(lines[1]->GetBookmark(), bookmark) << "the line keeps its own";
  EXPECT_TRUE(manager.Contains(bookmark));
  EXPECT_THROW(ZenBookmark::Less(bookmark, nullptr), ZbException);
}

TEST_F(BookmarkManager, ClearAllDeletesQuietly) {
  BookmarkNotices notices(manager.GetPublisher());
  manager.ClearAll();
  EXPECT_EQ(notices.seen, (Seen{{ZenBookmarkMngr::BookmarksCleared, nullptr}}));
  std::vector<ZenProcLine *> lines = Fill(main, 3, {0, 1, 2});
  notices.seen.clear();
  manager.ClearAll();
  EXPECT_EQ(notices.seen, (Seen{{ZenBookmarkMngr::BookmarksCleared, nullptr}}));
  for (ZenProcLine *line : lines)
    EXPECT_FALSE(line->IsBookmarked());
  EXPECT_EQ(manager.GetCount(), 0u);
  EXPECT_TRUE(manager.GetPublisher().IsEnabled());
}

} // namespace
