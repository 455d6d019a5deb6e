// The project model: defaults, validators, the language and root-path
// handlers, the project root and the order of procedures.
#include "project_export_test_support.h"

#include "project_export/export/ZPExportProject.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ZPExport;
using project_export_test::MakeProcedure;

namespace {

bool NamespaceValid(const Project &project) {
  for (const auto &message : project.Validate())
    if (message.PropertyName == "Namespace")
      return message.State == 1;
  return false;
}

} // namespace

TEST(ProjectModelTest, ADefaultProjectHasTheDocumentedValues) {
  Project project;
  EXPECT_EQ(project.GetRootPath(), "");
  EXPECT_EQ(project.GetLanguage(), 0);
  EXPECT_EQ(project.GetEncoding(), 0);
  EXPECT_EQ(project.GetBuildSystem(), 0);
  EXPECT_EQ(project.GetImplementationType(), 0);
  EXPECT_FALSE(project.GetMagnaProject());
  EXPECT_EQ(project.GetValue<int>("Version"), 1);
  EXPECT_TRUE(GetModules(project).empty());
  const auto invalid = ZPCommon::SelectInvalidMessages(project.Validate());
  ASSERT_EQ(invalid.size(), 2u);
  EXPECT_EQ(invalid.front().PropertyName, "Name");
  EXPECT_EQ(invalid.front().Message.GetContext(), "ZPExport");
  EXPECT_EQ(invalid.back().PropertyName, "Namespace");
}

TEST(ProjectModelTest, NamespaceRulesFollowTheLanguage) {
  const struct {
    int language;
    const char *ns;
    bool valid;
  } cases[] = {
      {0, "_a1", true},   {0, "A", true},    {0, "", false},    {0, "1abc", false},
      {0, "a-b", false},  {0, "a.b", false}, {0, "a b", false}, {1, "Company.Vision.App", true},
      {1, "a..b", false}, {1, ".a", false},  {1, "a.", false},  {1, "a.1b", false}};
  for (const auto &c : cases) {
    Project project;
    project.SetLanguage(c.language);
    project.SetNamespace(c.ns);
    EXPECT_EQ(NamespaceValid(project), c.valid) << c.language << " '" << c.ns << "'";
  }
  Project project;
  project.SetLanguage(1);
  project.SetNamespace("Company.Vision.App");
  const Project copy = project; // keeps the dotted rule
  EXPECT_TRUE(NamespaceValid(copy));
  project.SetLanguage(2); // keeps whatever rule was active
  EXPECT_TRUE(NamespaceValid(project));
  project.SetLanguage(0);
  EXPECT_FALSE(NamespaceValid(project));
}

TEST(ProjectModelTest, RootPathAndProjectRootUseForwardSlashes) {
  Project project;
  project.SetRootPath("C:\\work\\out");
  EXPECT_EQ(project.GetRootPath(), "C:/work/out");
  file_test::TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path);
  project.SetRootPath("out");
  project.SetName("MyProj");
  EXPECT_EQ(GetProjectRoot(project), dir.path + "/out/MyProj");
  project.SetRootPath("");
  EXPECT_EQ(GetProjectRoot(project), dir.path + "/MyProj");
  project.SetRootPath(".");
  EXPECT_EQ(GetProjectRoot(project), dir.path + "/MyProj");
  project.SetRootPath("a/../b/");
  EXPECT_EQ(GetProjectRoot(project), dir.path + "/b/MyProj");
  project.SetRootPath("");
  project.SetName("");
  EXPECT_EQ(GetProjectRoot(project), dir.path);
  std::filesystem::current_path(previous);
  project.SetRootPath("/x");
  project.SetName("MyProj");
  EXPECT_EQ(GetProjectRoot(project), "/x/MyProj");
}

TEST(ProjectModelTest, ModulesKeepProceduresSortedIgnoringCase) {
  Project project;
  SetModules(project, {MakeModule("Ns", {MakeProcedure("/a.zeph", "beta", {}),
                                         MakeProcedure("/a.zeph", "Alpha", {}),
                                         MakeProcedure("/a.zeph", "alpha2", {})})});
  ASSERT_EQ(GetModules(project).size(), 1u);
  std::vector<std::string> names;
  for (auto *procedure : GetProcedures(*GetModules(project).front()))
    names.push_back(procedure->GetValue<std::string>("Name"));
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha2", "beta"}));
  EXPECT_EQ(GetModules(project).front()->GetValue<std::string>("Name"), "Ns");
}

TEST(ProjectModelTest, TheProjectTypeIsRegisteredUnderItsNamespace) {
  auto factory = CreateProjectExportTypeFactory();
  ASSERT_TRUE(factory->CanCreate(Project::TypeTag));
  EXPECT_TRUE(factory->Create(Project::TypeTag)->FindProperty("Namespace") != nullptr);
}
