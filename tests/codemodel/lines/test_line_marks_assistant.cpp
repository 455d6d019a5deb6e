// The assistant record of a program line: set from values and from text,
// group text changes, handing the record over and replacing it.

#include "../procedures/proc_test_support.h"

#include "codemodel/lines/ZenAssistantRecord.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace proc_test;

namespace {

struct AssistantRecords : ::testing::Test {
  ZenProgram program;
  ZenProcedure *proc = program.GetMainProcedure();
  KindRecorder kinds{proc->GetLinePublisher()};
  ZenProcLine *line = nullptr;

  void SetUp() override {
    line = MakeUnresolved();
    proc->GetBody()->InsertLine(line);
    kinds.kinds.clear();
  }
  int Count(int kind) const {
    return int(std::count(kinds.kinds.begin(), kinds.kinds.end(), kind));
  }
};

TEST_F(AssistantRecords, SetFromTextParsesTheMembers) {
  line->SetAssistantRecordFromText("as1", "#Matching", "[1,3,4]", 7);
  const ZenAssistantRecord *record = line->GetAssistantRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->key, "as1");
  EXPECT_EQ(record->groupText, "#Matching");
  EXPECT_EQ(record->members.ToString(), "[1,3,4]");
  EXPECT_EQ(record->value, 7);
  EXPECT_EQ(kinds.kinds, std::vector<int>{ZenProcLine::AssistantChanged});
}

TEST_F(AssistantRecords, SetFromValuesCopiesTheTuple) {
  ZenTuple members;
  members.ParseText("['a',2]");
  line->SetAssistantRecord("as2", "group", members, -3);
  members.ParseText("[9]");
  ASSERT_NE(line->GetAssistantRecord(), nullptr);
  EXPECT_EQ(line->GetAssistantRecord()->members.ToString(), "['a',2]");
  EXPECT_EQ(line->GetAssistantRecord()->value, -3);
  EXPECT_EQ(kinds.kinds, std::vector<int>{ZenProcLine::ContentChanged});
}

TEST_F(AssistantRecords, EmptyKeyRemovesAndStillPublishes) {
  line->SetAssistantRecordFromText("as", "g", "[]", 0);
  kinds.kinds.clear();
  line->SetAssistantRecord("", "g", ZenTuple(), 0);
  EXPECT_EQ(line->GetAssistantRecord(), nullptr);
  EXPECT_EQ(kinds.kinds, std::vector<int>{ZenProcLine::ContentChanged});
  line->SetAssistantRecordFromText("", "g", "[1]", 0);
  EXPECT_EQ(line->GetAssistantRecord(), nullptr);
}

TEST_F(AssistantRecords, GroupTextChangesOnlyWhenDifferent) {
  line->SetAssistantGroupText("ignored"); // no record: nothing
  line->SetAssistantRecordFromText("as", "g", "[]", 0);
  kinds.kinds.clear();
  line->SetAssistantGroupText("g");
  EXPECT_TRUE(kinds.kinds.empty());
  line->SetAssistantGroupText("h");
  EXPECT_EQ(line->GetAssistantRecord()->groupText, "h");
  EXPECT_EQ(Count(ZenProcLine::AssistantChanged), 1);
  line->RemoveAssistantRecord();
  EXPECT_EQ(line->GetAssistantRecord(), nullptr);
  EXPECT_EQ(Count(ZenProcLine::AssistantChanged), 2);
}

TEST_F(AssistantRecords, TakenRecordOutlivesTheLine) {
  line->SetAssistantRecordFromText("as", "g", "[5]", 1);
  kinds.kinds.clear();
  std::unique_ptr<ZenAssistantRecord> taken(line->TakeAssistantRecord());
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(line->GetAssistantRecord(), nullptr);
  proc->GetBody()->RemoveLine(line);
  delete line;
  EXPECT_EQ(taken->key, "as");
  EXPECT_EQ(taken->members.ToString(), "[5]");
  EXPECT_TRUE(kinds.kinds.empty());
}

TEST_F(AssistantRecords, ReplacedAndCopiedWithTheLine) {
  auto *record = new ZenAssistantRecord;
  record->key = "moved";
  line->ReplaceAssistantRecord(record);
  EXPECT_EQ(line->GetAssistantRecord(), record);
  EXPECT_TRUE(kinds.kinds.empty());
  std::unique_ptr<ZenProcLine> copy(line->Clone());
  ASSERT_NE(copy->GetAssistantRecord(), nullptr);
  EXPECT_NE(copy->GetAssistantRecord(), record);
  EXPECT_EQ(copy->GetAssistantRecord()->key, "moved");
  line->ReplaceAssistantRecord(nullptr);
  EXPECT_EQ(line->GetAssistantRecord(), nullptr);
}

} // namespace
