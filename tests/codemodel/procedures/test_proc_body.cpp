#include "proc_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <gtest/gtest.h>

using namespace proc_test;

namespace {

class CallLine : public TestLine {
public:
  explicit CallLine(ZenProcedure *callee)
      : TestLine(ZenOperationId(), "call", nullptr), m_callee(callee) {}
  ZenProcedure *GetCalledProcedure() const override { return m_callee; }

private:
  ZenProcedure *m_callee;
};

struct BodyFixture : ::testing::Test {
  ZenProgram program;
  ZenProcedure *proc = program.GetMainProcedure();
  ZenProcBody &body = *proc->GetBody();

  std::vector<ZenProcLine *> Lines() const {
    std::vector<ZenProcLine *> lines;
    for (ZenProcLine *line = body.GetFirstLine(); line; line = line->GetNext())
      lines.push_back(line);
    return lines;
  }
};

TEST_F(BodyFixture, AppendingAtInsertPositionKeepsOrderAndIndices) {
  ZenProcLine *a = MakeUnresolved(), *b = MakeUnresolved(),
              *c = MakeUnresolved();
  for (ZenProcLine *line : {a, b, c})
    body.InsertLine(line);
  EXPECT_EQ(Lines(), (std::vector<ZenProcLine *>{a, b, c}));
  EXPECT_TRUE(body.AreIndicesValid());
  EXPECT_EQ(a->GetLineIndex(), 0);
  EXPECT_EQ(c->GetLineIndex(), 2);
  EXPECT_EQ(body.GetInsertPosition(), c);
  EXPECT_EQ(body.GetLine(1), b);
  EXPECT_EQ(body.GetLine(3), nullptr);
  EXPECT_EQ(proc->GetLine(2), c);
  EXPECT_EQ(a->GetProcedure(), proc);
}

TEST_F(BodyFixture, InsertAtPositionsAndBeforeFirst) {
  std::vector<ZenProcLine *> lines;
  for (int i = 0; i < 4; ++i) {
    lines.push_back(MakeUnresolved());
    body.InsertLine(lines.back());
  }
  ZenProcLine *middle = MakeUnresolved();
  body.InsertLine(middle, 2);
  EXPECT_FALSE(body.AreIndicesValid());
  EXPECT_EQ(middle->GetLineIndex(true), 2);
  EXPECT_EQ(body.GetInsertPosition(), middle);
  EXPECT_EQ(body.GetInsertLineNumber(), 3u);

  ZenProcLine *tail = MakeUnresolved();
  body.InsertLine(tail, 99);
  EXPECT_EQ(body.GetLastLine(), tail);

  body.SetInsertLineNumber(0);
  ZenProcLine *head = MakeUnresolved();
  body.InsertLine(head);
  EXPECT_EQ(body.GetFirstLine(), head);
  EXPECT_FALSE(body.AreIndicesValid());
  EXPECT_EQ(tail->GetLineIndex(true), 6);
  EXPECT_EQ(body.GetLineCount(), 7u);
}

TEST_F(BodyFixture, RemovingMovesInsertPositionBack) {
  ZenProcLine *a = MakeUnresolved(), *b = MakeUnresolved();
  body.InsertLine(a);
  body.InsertLine(b);
  body.RemoveLine(b);
  EXPECT_EQ(body.GetInsertPosition(), a);
  EXPECT_EQ(b->GetProcedure(), nullptr);
  delete b;
  body.RemoveLine(a);
  EXPECT_EQ(body.GetInsertPosition(), nullptr);
  EXPECT_EQ(body.GetFirstLine(), nullptr);
  EXPECT_EQ(body.GetLastLine(), nullptr);
  EXPECT_EQ(body.GetLineCount(), 0u);
  delete a;
}

TEST_F(BodyFixture, InvalidLineSetFollowsInsertUpdateAndRemove) {
  ZenProcLine *line = MakeUnresolved();
  ASSERT_FALSE(line->IsValid());
  body.InsertLine(line);
  EXPECT_EQ(body.GetInvalidLines().count(line), 1u);
  std::list<ZenProcLine *> invalid, noOperation;
  EXPECT_EQ(body.CollectInvalidLines(invalid, noOperation, false), 1u);
  EXPECT_EQ(noOperation.front(), line);

  line->SetFlags(ZenProcLine::UnresolvedProcedureCall, false, false);
  EXPECT_TRUE(body.GetInvalidLines().empty());
  line->SetFlags(ZenProcLine::SyntaxError, true, false);
  EXPECT_EQ(body.GetInvalidLines().count(line), 1u);
  body.RemoveLine(line);
  EXPECT_TRUE(body.GetInvalidLines().empty());
  delete line;
}

TEST_F(BodyFixture, ClearLeavesLinesAliveAndDetached) {
  std::vector<std::unique_ptr<ZenProcLine>> owned;
  for (int i = 0; i < 3; ++i) {
    owned.emplace_back(MakeUnresolved());
    body.InsertLine(owned.back().get());
  }
  body.Clear();
  EXPECT_EQ(body.GetLineCount(), 0u);
  EXPECT_EQ(body.GetFirstLine(), nullptr);
  EXPECT_TRUE(body.GetInvalidLines().empty());
  for (auto &line : owned)
    EXPECT_EQ(line->GetProcedure(), nullptr);
}

TEST_F(BodyFixture, CalledProceduresOfACycleEachOnce) {
  ZenProcedure *a = program.AddProcedure("a");
  ZenProcedure *b = program.AddProcedure("b");
  body.InsertLine(new CallLine(a));
  a->GetBody()->InsertLine(new CallLine(b));
  b->GetBody()->InsertLine(new CallLine(a));
  b->GetBody()->InsertLine(new CallLine(proc));

  std::set<ZenProcedure *> all;
  body.CollectCalledProcedures(all, false);
  EXPECT_EQ(all, (std::set<ZenProcedure *>{a, b, proc}));
  std::set<ZenProcedure *, ZenProcedureNameOrder> locals;
  body.CollectCalledProceduresSorted(locals, true);
  ASSERT_EQ(locals.size(), 2u);
  EXPECT_EQ(*locals.begin(), a);
}

} // namespace
