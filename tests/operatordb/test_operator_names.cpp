// Names for completion, procedure lists and the search by semantic type.
#include "operatordb_test_support.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "operatordb/ZenGenExecuteDescr.h"
#include "utilities/library/ZenZarvik.h"

#include <algorithm>
#include <set>

using namespace opdb_test;

namespace {

using Names = std::list<std::string>;
using Procs = std::list<ZenProcedure *>;

/// The collected names with the procedure's name after "@" for procedures.
Names Tagged(const Names &names, const Procs &procs) {
  Names out;
  auto p = procs.begin();
  for (const std::string &name : names)
    out.push_back(*p++ ? name + "@" : name);
  return out;
}

/// A procedure-file procedure whose body counts as read: no file lies
/// behind these paths, and reading one would fail.
ZenProcedure *ReadExternal(const std::string &path) {
  auto *procedure = new ZenProcedure(path, "", false);
  procedure->GetExternProcDescr()->SetLoadState(ZenProcedure::Loaded);
  return procedure;
}

Names ProcNames(const Procs &procs) {
  Names out;
  for (ZenProcedure *p : procs)
    out.push_back(p->GetName());
  return out;
}

/// Library operators holding `text`, split as the collection splits them.
void LibraryNames(const std::string &prefix, std::multiset<std::string> &lead,
                  std::multiset<std::string> &inner) {
  ZenZarvik::CollectOperatorNames(prefix, &lead, &inner);
}

} // namespace

TEST(OperatorNames, LeadingMatchesComeSortedBeforeInnerMatches) {
  Names names = {"kept"};
  Procs procs = {nullptr};
  Db().CollectOperatorNames("while", names, procs, nullptr, false, false);
  EXPECT_EQ(names, (Names{"kept", "while", "endwhile"}));
  EXPECT_EQ(procs.size(), names.size());

  names.clear();
  procs.clear();
  Db().CollectOperatorNames("end", names, procs, nullptr, false, true);
  std::multiset<std::string> lead, inner;
  LibraryNames("end", lead, inner);
  Names expected(lead.begin(), lead.end());
  for (const char *name : {"endfor", "endif", "endswitch", "endtry", "endwhile"})
    expected.push_back(name);
  expected.sort();
  EXPECT_EQ(names, expected);

  names.clear();
  procs.clear();
  Db().CollectOperatorNames("end", names, procs, nullptr, false, false);
  ASSERT_GE(names.size(), expected.size());
  Names leading(names.begin(), std::next(names.begin(), expected.size()));
  EXPECT_EQ(leading, expected);
  for (auto it = std::next(names.begin(), expected.size()); it != names.end();
       ++it) {
    EXPECT_NE(it->find("end", 1), std::string::npos) << *it;
    EXPECT_NE(it->compare(0, 3, "end"), 0) << *it;
  }
  EXPECT_TRUE(std::is_sorted(std::next(names.begin(), expected.size()),
                             names.end()));
}

TEST(OperatorNames, EmptyPrefixListsEveryNameOnce) {
  ZenOperatorDB db;
  Names names;
  Procs procs;
  db.CollectOperatorNames("", names, procs, nullptr, false, false);
  std::multiset<std::string> lead, inner;
  LibraryNames("", lead, inner);
  EXPECT_TRUE(inner.empty());
  EXPECT_EQ(names.size(), lead.size() + 43);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::count(names.begin(), names.end(), "assign"), 1);
}

TEST(OperatorNames, ProceduresJoinTheNamesOfAProgram) {
  ScopedExternProcMngr manager;
  ZenProgram program;
  program.AddProcedure("while");
  program.AddProcedure("my_helper");
  manager->AddProcedure(ReadExternal("/p/my_ext.zpr"), true);

  Names names;
  Procs procs;
  Db().CollectOperatorNames("while", names, procs, &program, true, false);
  EXPECT_EQ(Tagged(names, procs), (Names{"while", "while@", "endwhile"}));

  names.clear();
  procs.clear();
  Db().CollectOperatorNames("my_", names, procs, &program, true, true);
  EXPECT_EQ(Tagged(names, procs), (Names{"my_ext@", "my_helper@"}));
  EXPECT_EQ(procs.back(), program.GetProcedureAt(2));
}

TEST(OperatorNames, ProceduresVisibleFromALine) {
  ScopedExternProcMngr manager;
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
  program.AddProcedure("while");
  program.AddProcedure("zz_local");
  program.AddProcedure("zz_off")->SetActive(false);
  auto *source = ReadExternal("/p/zz_ext.zpr");
  auto *opened = ReadExternal("/p/zz_opened.zpr");
  auto *sameName = ReadExternal("/p/zz_local.zpr");
  manager->AddProcedure(source, true);
  manager->AddProcedure(opened, false);
  manager->AddProcedure(sameName, true);

  Names names = {"kept"};
  Procs procs = {nullptr};
  Db().CollectOperatorNamesForProcedure("zz", names, procs, nullptr, 0, false);
  Db().CollectOperatorNamesForProcedure("zz", names, procs, main, -1, false);
  EXPECT_EQ(names, (Names{"kept"}));

  names.clear();
  procs.clear();
  Db().CollectOperatorNamesForProcedure("zz_", names, procs, main, 0, false);
  EXPECT_EQ(Tagged(names, procs), (Names{"zz_ext@", "zz_local@"}));
  // The program's procedure came first and keeps the place.
  EXPECT_EQ(procs.back(), program.GetProcedureAt(2));

  names.clear();
  procs.clear();
  Db().CollectOperatorNamesForProcedure("while", names, procs, main, 0, false);
  EXPECT_EQ(Tagged(names, procs), (Names{"while", "endwhile"}));

  ZenProcLibrary library("lib");
  ZenProcedure *libA = library.AddProcedure("zz_lib_a");
  library.AddProcedure("zz_lib_b");
  names.clear();
  procs.clear();
  Db().CollectOperatorNamesForProcedure("zz_", names, procs, libA, 0, true);
  EXPECT_EQ(Tagged(names, procs),
            (Names{"zz_ext@", "zz_lib_a@", "zz_lib_b@", "zz_local@"}));
}

TEST(OperatorNames, ProcedureLists) {
  ScopedExternProcMngr manager;
  ZenProgram program;
  program.AddProcedure("zeta");
  program.AddProcedure("alpha");
  program.AddProcedure("mid");
  auto *ext = ReadExternal("/p/ext.zpr");
  auto *broken = ReadExternal("/p/broken.zpr");
  broken->SetLoadError(true);
  auto *clash = ReadExternal("/p/Ext.zpr");
  clash->GetExternProcDescr()->SetPathClashMark(1);
  auto *first = ReadExternal("/p/first.zpr");
  first->GetExternProcDescr()->SetPathClashMark(-1);
  manager->AddProcedure(ext, true);
  manager->AddProcedure(broken, true);
  manager->AddProcedure(clash, true);
  manager->AddProcedure(first, false);

  Procs out = {ext};
  Db().CollectProcedures(&program, out, false, false);
  EXPECT_EQ(ProcNames(out), (Names{"alpha", "mid", "zeta", "ext", "first"}));
  Db().CollectProcedures(&program, out, true, true);
  EXPECT_EQ(ProcNames(out),
            (Names{"main", "alpha", "mid", "zeta", "broken", "ext", "first"}));
  Db().CollectProcedures(nullptr, out, true, false);
  EXPECT_EQ(ProcNames(out), (Names{"ext", "first"}));

  ZenEngine::SetDebugClientState(2);
  Db().CollectProcedures(&program, out, false, false);
  ZenEngine::SetDebugClientState(0);
  EXPECT_EQ(ProcNames(out), (Names{"zeta", "alpha", "mid", "ext", "first"}));
}

TEST(OperatorNames, OperatorsBySemanticType) {
  ZenOperatorDB db;
  const ZenCtrlInParamDef files[] = {
      {"FileName", "string", "filename.read", nullptr, nullptr},
      {"Other", "string", "filename.write", nullptr, nullptr},
      {}};
  const ZenCtrlInParamDef plain[] = {{"X", "any", "any", nullptr, nullptr}, {}};
  db.AddInternalOperator(
      new ZenGenFuncOperator("dev_b_files", nullptr, nullptr, nullptr, files,
                             nullptr));
  db.AddInternalOperator(new ZenGenFuncOperator("dev_a_plain", nullptr,
                                                nullptr, nullptr, plain,
                                                nullptr));
  // A second entry of a name speaks for both (the later one is found).
  db.AddInternalOperator(new ZenGenFuncOperator("dev_a_plain", nullptr,
                                                nullptr, nullptr, files,
                                                nullptr));

  std::list<std::string> library;
  ZenZarvik::CollectOperatorsBySemType("filename", 2, library, false);
  Names out;
  db.CollectOperatorsBySemType("filename", 2, out, false);
  Names ours(std::next(out.begin(), library.size()), out.end());
  EXPECT_EQ(ours, (Names{"dev_a_plain", "dev_a_plain", "dev_a_plain",
                         "dev_a_plain", "dev_b_files", "dev_b_files"}));

  out.clear();
  db.CollectOperatorsBySemType("filename", 2, out, true);
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
  EXPECT_EQ(out.size(), library.size() + 6);

  out.clear();
  db.CollectOperatorsBySemType("", 3, out, false);
  library.clear();
  ZenZarvik::CollectOperatorsBySemType("", 3, library, false);
  EXPECT_EQ(out, library);
}
