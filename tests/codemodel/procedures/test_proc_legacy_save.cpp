// Whether the older line-oriented file format can hold a procedure, and
// the message that lists why not.

#include "proc_mgmt_test_support.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZenException.h"

#include <gtest/gtest.h>

namespace {

using proc_mgmt_test::ColumnLine;
using proc_mgmt_test::ProcFixture;

const ZenVarType Vector(ZenVarType::KindControl, 1);

const char *const Heading =
    "The procedure cannot be saved in legacy Zephrel 5.0 - 9.0 dev file "
    "format.";

std::string RaisedMessage(const ZenProcedure &procedure,
                          std::vector<int32_t> &reasons,
                          bool protectionIsReason, int expectedCode) {
  try {
    procedure.CheckLegacySave(reasons, true, protectionIsReason);
    ADD_FAILURE() << "no exception";
  } catch (const ZenException &error) {
    EXPECT_EQ(error.GetCode(), expectedCode);
    return error.GetMessage();
  }
  return std::string();
}

TEST(ProcLegacySave, LockedXmlProcedureFileIsRefusedWhateverTheFlag) {
  struct Case {
    const char *path;
    bool refused;
  } cases[] = {{"/tmp/zeph-legacy/a.zphp", true},
               {"/tmp/zeph-legacy/b.ZPHP", true},
               {"/tmp/zeph-legacy/c.zpo", false},
               {"/tmp/zeph-legacy.zphp/d", false}};
  for (const Case &c : cases) {
    ZenProcedure external(c.path, "locked", true);
    external.SetProtectionState(2, false);
    std::vector<int32_t> reasons;
    EXPECT_EQ(external.CheckLegacySave(reasons, false, false), c.refused)
        << c.path;
    EXPECT_EQ(reasons, c.refused ? std::vector<int32_t>{21034}
                                 : std::vector<int32_t>{})
        << c.path;
  }
  ZenProcedure external("/tmp/zeph-legacy/a.zphp", "locked", true);
  external.SetProtectionState(2, false);
  std::vector<int32_t> reasons;
  EXPECT_EQ(RaisedMessage(external, reasons, false, 21034),
            std::string(Heading) + "\nPassword protection/locked procedures");
  EXPECT_TRUE(reasons.empty());
}

TEST(ProcLegacySave, ProtectedProcedureIsNotExaminedFurther) {
  ProcFixture f(1);
  f.lines[0]->SetParStart(true);
  f.proc->SetProtectionState(1, false);
  std::vector<int32_t> reasons;
  EXPECT_TRUE(f.proc->CheckLegacySave(reasons, false, true));
  EXPECT_EQ(reasons, std::vector<int32_t>{21034});
  reasons.clear();
  // Without the flag protection is no reason; the content is.
  EXPECT_TRUE(f.proc->CheckLegacySave(reasons, false, false));
  EXPECT_EQ(reasons, std::vector<int32_t>{21035});
}

TEST(ProcLegacySave, VectorsComeBeforeAdvancedLinesAndBothAreListed) {
  ProcFixture f(3);
  f.Use("values", 0, 0, Vector);
  f.proc->RevalidateVariables(false, 0);
  f.lines[1]->SetParStart(true);
  f.lines[2]->SetParStart(true);
  EXPECT_TRUE(f.proc->UsesVectorVariables());
  std::vector<int32_t> reasons;
  EXPECT_EQ(RaisedMessage(*f.proc, reasons, false, 21036),
            std::string(Heading) +
                "\n- Vector variables"
                "\n- Parallel execution statements, iconic assignments, or "
                "iconic comparisons");
  EXPECT_EQ(reasons, (std::vector<int32_t>{21036, 21035}));
}

TEST(ProcLegacySave, OneListCollectsEachReasonOnce) {
  ProcFixture advanced(1);
  advanced.lines[0]->SetParStart(true);
  ProcFixture plain(1);
  plain.Use("scalar", 0, 0);
  EXPECT_FALSE(plain.proc->UsesVectorVariables());
  std::vector<int32_t> reasons;
  EXPECT_FALSE(plain.proc->CheckLegacySave(reasons, false, false));
  EXPECT_TRUE(advanced.proc->CheckLegacySave(reasons, false, false));
  EXPECT_TRUE(advanced.proc->CheckLegacySave(reasons, false, false));
  // Reasons of earlier procedures count for the later ones.
  EXPECT_TRUE(plain.proc->CheckLegacySave(reasons, false, false));
  EXPECT_EQ(reasons, std::vector<int32_t>{21035});
}

TEST(ProcLegacySave, ProgramCollectsItsProceduresReasons) {
  ZenProgram program;
  ZenProcedure *local = program.AddProcedure("helper");
  local->SetProtectionState(1, false);
  ZenProcedure *other = program.AddProcedure("other");
  auto *line = new ColumnLine;
  other->GetBody()->InsertLine(line);
  other->GetOrCreateVariableForUse("values", Vector, line, true, false);
  other->RevalidateVariables(false, 0);
  std::vector<int32_t> reasons;
  EXPECT_TRUE(program.CheckLegacySave(reasons, false));
  EXPECT_EQ(reasons, (std::vector<int32_t>{21034, 21036}));
}

} // namespace
