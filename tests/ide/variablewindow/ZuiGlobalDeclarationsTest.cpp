// The "Declared in" entries of a global variable: one per declaring line
// in any procedure, the defining one marked, and the line an entry names.

#include "var_window_fixture.h"

#include "variablewindow/ZuiGlobalDeclarations.h"

#include <QAction>

namespace {

TEST_F(VarWindowTest, AGlobalVariableListsEveryDeclarationWithTheDefiningOneMarked) {
  ZenProcedure *other = program->AddProcedure("other");
  Write({"N := 0", "global def tuple G"}, other);
  Write({"global tuple G", "G := 5", "L := 1"});
  Open();
  using namespace ZuiGlobalDeclarations;
  const std::vector<Entry> entries = EntriesOf(mainProc->FindVariable("G"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, "main: 1");
  EXPECT_EQ(entries[0].procedure, mainProc);
  EXPECT_STREQ(entries[0].icon, "global_var_use_korvane");
  EXPECT_EQ(entries[1].text, "other: 2 (def)");
  EXPECT_STREQ(entries[1].icon, "global_var_def_korvane");
  EXPECT_TRUE(EntriesOf(mainProc->FindVariable("L")).empty());

  QAction action(entries[1].text, nullptr);
  SetProcedure(&action, entries[1].procedure);
  ZenProcedure *target = nullptr;
  int line = -1;
  ASSERT_TRUE(Target(&action, target, line));
  EXPECT_EQ(target, other);
  EXPECT_EQ(line, 1);
  QAction without(QStringLiteral("main: 12"), nullptr);
  EXPECT_FALSE(Target(&without, target, line));
}

} // namespace
