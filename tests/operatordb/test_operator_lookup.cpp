// Name lookup, parameter counts, descriptions and the block facts of the
// operator database.
#include "operatordb_test_support.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "operatordb/ZenControlOpDescr.h"
#include "operatordb/ZenGenExecuteDescr.h"
#include "operatordb/ZenInternalOps.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/library/ZenZarvik.h"

#include <set>
#include <utility>

using namespace opdb_test;

namespace {

const char *const ControlNames[] = {
    "if",    "ifelse", "elseif",   "else",   "for",   "while",    "repeat",
    "until", "break",  "continue", "try",    "catch", "switch",   "case",
    "default", "endif", "endfor",  "endwhile", "endtry", "endswitch"};

const char *const InternalNames[] = {"assign",
                                     "assign_at",
                                     "insert",
                                     "stop",
                                     "exit",
                                     "return",
                                     "throw",
                                     "comment",
                                     "export_def",
                                     "global",
                                     "import",
                                     "dev_set_system",
                                     "dev_get_system",
                                     "dev_get_exception_data",
                                     "dev_set_check",
                                     "dev_error_var",
                                     "dev_update_pc",
                                     "dev_update_time",
                                     "dev_clear_obj",
                                     "par_join",
                                     "executable_expression",
                                     "convert_tuple_to_vector_1d",
                                     "convert_vector_to_tuple"};

ZenOperationId Ctrl(int index) {
  return ZenOperationId(ZenOperationId::KindControlStatement, index);
}

/// A procedure whose import lines make `imported` visible.
class ImportingProcedure : public ZenProcedure {
public:
  ImportingProcedure(ZenProgram *program, ZenProcedure *imported)
      : ZenProcedure(KindLocal, program, "importer"), m_imported(imported) {}
  ZenProcedure *FindImportedProcedure(const std::string &name, int, bool,
                                      bool) const override {
    return name == m_imported->GetName() ? m_imported : nullptr;
  }
  void CollectImportedProcedures(std::list<ZenProcedure *> &out, int, bool,
                                 bool) const override {
    out = {m_imported};
  }

private:
  ZenProcedure *m_imported;
};

} // namespace

TEST(OperatorLookup, FixedTablesResolveToTheirPositions) {
  for (int i = 0; i < ZenControlStatement::Count; ++i)
    EXPECT_EQ(Db().FindOperation(ControlNames[i]), Ctrl(i)) << ControlNames[i];
  for (int i = 0; i < ZenInternalOp::Count; ++i)
    EXPECT_EQ(Db().FindOperation(InternalNames[i]),
              ZenOperationId(ZenOperationId::KindInternalOperation, i))
        << InternalNames[i];
  EXPECT_EQ(Db().GetGroup(1).GetSize(), 23u);
  EXPECT_EQ(Db().GetGroup(2).GetSize(), 20u);
}

TEST(OperatorLookup, NamesCompareExactly) {
  EXPECT_FALSE(Db().FindOperation("If").IsValid());
  EXPECT_FALSE(Db().FindOperation("if ").IsValid());
  EXPECT_FALSE(Db().FindOperation("").IsValid());
  EXPECT_EQ(Db().FindOperation("no_such_operator").GetIndex(), 0);
}

TEST(OperatorLookup, LibraryOperatorsCarryTheLibraryNumber) {
  ZenOperationId id = Db().FindOperation("list_files");
  EXPECT_EQ(id.GetKind(), ZenOperationId::KindLibraryOperator);
  EXPECT_EQ(id.GetIndex(), ZenZarvik::FindOperatorIndex("list_files"));
  int64_t counts[4] = {};
  EXPECT_EQ(Db().GetParamCounts(id, counts), 0);
  EXPECT_EQ(counts[2], 2);
  EXPECT_EQ(counts[3], 1);
  ZenOperatorDescr *descr = Db().GetOperatorDescr(id);
  ASSERT_NE(descr, nullptr);
  EXPECT_EQ(descr->GetName(), "list_files");
  EXPECT_EQ(descr->GetKind(), 0);
  EXPECT_EQ(Db().GetParenthesisMode(id), 1);
}

TEST(OperatorLookup, ParamCountsOfTableOperations) {
  struct Case {
    const char *name;
    int64_t counts[4];
  } cases[] = {{"assign", {0, 0, 1, 1}},    {"insert", {0, 0, 3, 1}},
               {"stop", {0, 0, 0, 0}},      {"dev_clear_obj", {1, 0, 0, 0}},
               {"for", {0, 0, 3, 1}},       {"catch", {0, 0, 0, 1}},
               {"case", {0, 0, 1, 0}},      {"endif", {0, 0, 0, 0}},
               {"convert_tuple_to_vector_1d", {0, 0, 2, 1}}};
  for (const Case &c : cases) {
    int64_t counts[4] = {-1, -1, -1, -1};
    EXPECT_EQ(Db().GetParamCounts(Db().FindOperation(c.name), counts), 0);
    for (int g = 0; g < 4; ++g)
      EXPECT_EQ(counts[g], c.counts[g]) << c.name << " group " << g;
  }
}

TEST(OperatorLookup, BadIdentifiers) {
  int64_t counts[4] = {7, 7, 7, 7};
  ExpectZbError([&] { Db().GetParamCounts(ZenOperationId(1, 23), counts); },
                20040, "operation id out of range idx=23 size=23");
  ExpectZbError([&] { Db().GetOperatorDescr(ZenOperationId(2, -1)); }, 20040,
                "operation id out of range idx=-1 size=20");
  ExpectZbError([&] { Db().GetParamCounts(ZenOperationId(0, 1 << 30), counts); },
                20040, "operator id out of range");
  ExpectZbError([&] { Db().GetOperatorDescr(ZenOperationId(0, -1)); }, 20040,
                "operator id out of range");
  EXPECT_EQ(Db().GetParamCounts(ZenOperationId(5, 0), counts), 1);
  EXPECT_EQ(Db().GetParamCounts(ZenOperationId(), counts), 0);
  for (int64_t count : counts)
    EXPECT_EQ(count, 7);
  EXPECT_EQ(Db().GetOperatorDescr(ZenOperationId()), nullptr);
  EXPECT_FALSE(Db().ProcedureOperationId(nullptr).IsValid());
}

TEST(OperatorLookup, EmptySlotsAndInternalOperators) {
  ZenOperatorDB::OperatorGroup group(3, 0);
  EXPECT_EQ(group.SetAt(2, nullptr), 2);
  EXPECT_EQ(group.GetSize(), 3u);
  ExpectZbError([&] { group.GetEntry(1); }, 20019,
                "access to uninitialized operation DB entry");

  ZenOperatorDB db;
  ExpectZbError([&] { db.AddInternalOperator(nullptr); }, 20030,
                "internal operator description");
  const ZenCtrlInParamDef in[] = {{"P", "string", "filename", nullptr, nullptr},
                                  {}};
  auto *first = new ZenGenFuncOperator("dev_thing", nullptr, nullptr, nullptr,
                                       in, nullptr);
  auto *second = new ZenGenFuncOperator("dev_thing", nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
  EXPECT_EQ(db.AddInternalOperator(first), 0);
  EXPECT_EQ(db.AddInternalOperator(second), 1);
  EXPECT_EQ(first->GetKind(), 3);
  // The later entry of a name hides the earlier one.
  EXPECT_EQ(db.FindOperation("dev_thing"), ZenOperationId(3, 1));
  EXPECT_EQ(db.GetOperatorDescr(ZenOperationId(3, 0)), first);
  EXPECT_EQ(db.GetParenthesisMode(ZenOperationId(3, 0)), 1);
}

TEST(OperatorLookup, ControlStatementFacts) {
  using CD = ZenOperatorDB::ControlOpDescr;
  struct Case {
    int index;
    int block;
    bool condition;
    const char *rule;
    const char *completion;
  } cases[] = {
      {0, CD::BlockBegin, true, "+endif", "+endif"},
      {1, CD::BlockBegin, true, "+else+endif", "+else+endif"},
      {2, CD::BlockMid, true, "", ""},
      {3, CD::BlockMid, false, "", ""},
      {4, CD::BlockBegin, true, "+endfor", "+endfor"},
      {5, CD::BlockBegin, true, "+endwhile", "+endwhile"},
      {6, CD::BlockBegin, false, "+until", "+until ("},
      {7, CD::BlockEnd, true, "-repeat", ""},
      {8, CD::BlockJump, false, "", ""},
      {9, CD::BlockJump, false, "", ""},
      {10, CD::BlockBegin, false, "+catch+endtry",
       "+catch (Exception)+endtry"},
      {11, CD::BlockMid, false, "-try+endtry", ""},
      {12, CD::BlockBegin, false, "+endswitch", "+endswitch"},
      {13, CD::BlockMid, false, "", ""},
      {14, CD::BlockMid, false, "", ""},
      {15, CD::BlockEnd, false, "-if", ""},
      {16, CD::BlockEnd, false, "-for", ""},
      {17, CD::BlockEnd, false, "-while", ""},
      {18, CD::BlockEnd, false, "-try-catch", ""},
      {19, CD::BlockEnd, false, "-switch", ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Db().GetBlockCode(Ctrl(c.index)), c.block) << c.index;
    EXPECT_EQ(Db().GetConditionFlag(Ctrl(c.index)), c.condition) << c.index;
    EXPECT_EQ(Db().GetBlockRule(Ctrl(c.index)), c.rule) << c.index;
    auto *descr = dynamic_cast<const CD *>(Db().GetControlStatementDescr(c.index));
    ASSERT_NE(descr, nullptr);
    EXPECT_EQ(descr->blockCompletion, c.completion) << c.index;
    EXPECT_EQ(descr->GetKind(), 2);
  }
  for (ZenOperationId other : {ZenOperationId(1, 0), ZenOperationId(0, 3),
                               ZenOperationId(), ZenOperationId(4, 0)}) {
    EXPECT_EQ(Db().GetBlockCode(other), -1);
    EXPECT_FALSE(Db().GetConditionFlag(other));
    EXPECT_EQ(Db().GetBlockRule(other), "");
  }
}

TEST(OperatorLookup, BlockPartnersFollowTheRule) {
  using List = std::list<std::string>;
  struct Case {
    const char *name;
    List before;
    List after;
  } cases[] = {{"catch", {"try"}, {"endtry"}},
               {"endtry", {"try", "catch"}, {}},
               {"ifelse", {}, {"else", "endif"}},
               {"elseif", {}, {}},
               {"assign", {}, {}}};
  for (const Case &c : cases) {
    List before = {"stale"}, after = {"stale"};
    Db().GetBlockPartners(Db().FindOperation(c.name), before, after);
    EXPECT_EQ(before, c.before) << c.name;
    EXPECT_EQ(after, c.after) << c.name;
  }
}

TEST(OperatorLookup, BlockGrammar) {
  std::set<std::pair<std::string, std::string>> allowed = {
      {"if", "elseif"},     {"if", "else"},         {"if", "endif"},
      {"elseif", "elseif"}, {"elseif", "else"},     {"elseif", "endif"},
      {"ifelse", "else"},   {"else", "endif"},      {"for", "endfor"},
      {"while", "endwhile"}, {"repeat", "until"},   {"try", "catch"},
      {"catch", "endtry"},  {"switch", "case"},     {"switch", "default"},
      {"switch", "endswitch"}, {"case", "case"},    {"case", "default"},
      {"case", "endswitch"}, {"default", "endswitch"}};
  for (int a = 0; a < 20; ++a)
    for (int b = 0; b < 20; ++b)
      EXPECT_EQ(Db().IsNextBlockPart(Ctrl(a), Ctrl(b)),
                allowed.count({ControlNames[a], ControlNames[b]}) == 1)
          << ControlNames[a] << " -> " << ControlNames[b];
  EXPECT_FALSE(Db().IsNextBlockPart(Ctrl(0), ZenOperationId(1, 15)));

  for (int a = 0; a < 20; ++a) {
    std::string name = ControlNames[a];
    bool loop = name == "for" || name == "while" || name == "repeat";
    EXPECT_EQ(Db().IsJumpTarget(Ctrl(a), 9), loop) << name;
    EXPECT_EQ(Db().IsJumpTarget(Ctrl(a), 8), loop || name == "switch") << name;
    EXPECT_EQ(Db().IsJumpTarget(Ctrl(a), -1), loop || name == "switch") << name;
  }
  EXPECT_FALSE(Db().IsJumpTarget(ZenOperationId(1, 5), -1));
}

TEST(OperatorLookup, ParenthesisModes) {
  std::set<std::string> bare = {"else",     "for",     "repeat", "break",
                                "continue", "try",     "case",   "default",
                                "endif",    "endfor",  "endwhile", "endtry",
                                "endswitch", "export_def", "global", "import"};
  std::set<std::string> special = {"assign", "assign_at", "insert",
                                   "executable_expression"};
  for (const char *name : ControlNames)
    EXPECT_EQ(Db().GetParenthesisMode(Db().FindOperation(name)),
              bare.count(name) ? 0 : 1)
        << name;
  for (const char *name : InternalNames)
    EXPECT_EQ(Db().GetParenthesisMode(Db().FindOperation(name)),
              special.count(name) ? -1 : bare.count(name) ? 0 : 1)
        << name;
  EXPECT_EQ(Db().GetParenthesisMode(ZenOperationId()), 1);
}

TEST(OperatorLookup, ProceduresOfAProgramAndTheManager) {
  ScopedExternProcMngr manager;
  ZenProgram program;
  ZenProcedure *helper = program.AddProcedure("helper");
  ZenProcedure *sleeping = program.AddProcedure("sleeping");
  sleeping->SetActive(false);
  auto *external = new ZenProcedure("/procs/ext_proc.zpr", "", false);
  manager->AddProcedure(external, true);

  ZenOperationId id = Db().FindOperationInProgram("helper", &program, false,
                                                   false);
  EXPECT_EQ(id, ZenOperationId(helper));
  ASSERT_NE(helper->GetInterface(), nullptr);
  EXPECT_EQ(Db().GetOperatorDescr(id), helper->GetInterface());
  EXPECT_EQ(Db().GetOperatorDescr(id)->GetKindName(), "Local procedure");
  int64_t counts[4] = {1, 1, 1, 1};
  EXPECT_EQ(Db().GetParamCounts(id, counts), 0);
  EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], 0);
  EXPECT_EQ(Db().GetParenthesisMode(id), 1);

  EXPECT_FALSE(
      Db().FindOperationInProgram("sleeping", &program, false, true).IsValid());
  EXPECT_EQ(Db().FindOperationInProgram("sleeping", &program, true, true),
            ZenOperationId(sleeping));
  EXPECT_EQ(Db().FindOperationInProgram("ext_proc", &program, true, true),
            ZenOperationId(external));
  EXPECT_EQ(Db().FindOperationInProgram("ext_proc", nullptr, true, true),
            ZenOperationId(external));
  EXPECT_TRUE(Db().IsKnownOperation("ext_proc", nullptr, true, true));
  EXPECT_TRUE(Db().IsKnownOperation("for", nullptr, true, true));
  EXPECT_FALSE(Db().IsKnownOperation("nowhere", &program, true, true));

  helper->SetLoadError(true);
  EXPECT_EQ(Db().GetOperatorDescr(id), nullptr);
}

TEST(OperatorLookup, ProceduresVisibleFromALine) {
  ScopedExternProcMngr manager;
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
  ZenProcedure *local = program.AddProcedure("local_proc");
  ZenProcedure *shadow = program.AddProcedure("assign");
  // Search-path procedures are offered only with a usable body.
  auto *external = new ZenProcedure("/procs/shared.zpr", "shared", true);
  external->GetExternProcDescr()->SetLoadState(ZenProcedure::Loaded);
  auto *inactive = new ZenProcedure("/procs/off.zpr", "off", false);
  inactive->SetActive(false);
  manager->AddProcedure(external, true);
  manager->AddProcedure(inactive, true);
  ZenProcLibrary library("lib");
  ZenProcedure *libA = library.AddProcedure("lib_a");
  ZenProcedure *libB = library.AddProcedure("lib_b");
  ZenProcedure imported(ZenProcedure::KindExternal, nullptr, "imported");
  ImportingProcedure importer(&program, &imported);

  EXPECT_EQ(Db().FindOperationForProcedure("local_proc", main, 0),
            ZenOperationId(local));
  EXPECT_EQ(Db().FindOperationForProcedure("shared", main, 0),
            ZenOperationId(external));
  EXPECT_FALSE(Db().FindOperationForProcedure("off", main, 0).IsValid());
  EXPECT_FALSE(Db().FindOperationForProcedure("main", local, 0).IsValid());
  EXPECT_FALSE(Db().FindOperationForProcedure("local_proc", nullptr, 0).IsValid());
  EXPECT_EQ(Db().FindOperationForProcedure("lib_b", libA, 0),
            ZenOperationId(libB));
  EXPECT_FALSE(Db().FindOperationForProcedure("local_proc", libA, 0).IsValid());
  EXPECT_EQ(Db().FindOperationForProcedure("imported", &importer, 3),
            ZenOperationId(&imported));
  EXPECT_NE(imported.GetInterface(), nullptr);

  // The table operation wins the lookup; the called procedure is still found.
  EXPECT_EQ(Db().FindOperationForProcedure("assign", main, 0),
            ZenOperationId(1, 0));
  EXPECT_EQ(Db().FindCalledProcedure("assign", main, 0), shadow);
  EXPECT_EQ(Db().FindCalledProcedure("main", local, 0), nullptr);
}
