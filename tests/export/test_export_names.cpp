// Unique export names: local procedures keep their names, external
// procedures give way with a counter.

#include "export_test_support.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "presentation/export/ExportCollection.h"

#include <memory>

namespace {

using export_test::ExportProgramTest;

TEST_F(ExportProgramTest, ExternalProceduresGiveWayToLocalOnes) {
  ZenProcedure *local = program->AddProcedure("filter");
  auto external1 = std::make_unique<ZenProcedure>(ZenProcedure::KindExternal, nullptr, "filter");
  auto external2 = std::make_unique<ZenProcedure>(ZenProcedure::KindExternal, nullptr, "filter");
  auto other = std::make_unique<ZenProcedure>(ZenProcedure::KindExternal, nullptr, "other");

  ExportNameTable table;
  // The external one comes first; the local one still gets the plain name.
  AssignExportNames(table, external1.get());
  AssignExportNames(table, local);
  AssignExportNames(table, external2.get());
  AssignExportNames(table, other.get());
  EXPECT_EQ(table[local], "filter");
  EXPECT_EQ(table[external1.get()], "filter_1");
  EXPECT_EQ(table[external2.get()], "filter_2");
  EXPECT_EQ(table[other.get()], "other");

  // Registering again changes nothing.
  AssignExportNames(table, external1.get());
  EXPECT_EQ(table[external1.get()], "filter_1");
}

} // namespace
