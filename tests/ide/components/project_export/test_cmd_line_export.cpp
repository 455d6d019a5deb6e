// The command-line road: the options, their checks, the settings record,
// the procedure information of a file and the command-line service.
#include "project_export_test_support.h"

#include "procinfo/ZPProcInfoService.h"
#include "project_export/app/ZPExportForCmdLine.h"
#include "project_export/ui/ZPExportCmdLineOptions.h"

#include <gtest/gtest.h>

using namespace ZPExportUI;
using namespace project_export_test;

namespace {

/// Runs the option check on a command line; the messages, or "ok".
std::vector<std::string> Check(std::vector<std::string> arguments,
                               std::vector<std::string> *leftover = nullptr) {
  arguments.insert(arguments.begin(), "zephrel");
  std::vector<char *> argv;
  for (std::string &argument : arguments)
    argv.push_back(&argument[0]);
  std::vector<std::string> rest;
  std::vector<std::string> messages;
  try {
    RunCommandLineExport(static_cast<int>(argv.size()), argv.data(), rest);
    messages.push_back("ok");
  } catch (const ExportOptionsException &error) {
    for (const auto &message : error.GetMessages())
      messages.push_back(ZPCommon::UntranslatedI18NString(message));
  }
  if (leftover)
    *leftover = rest;
  return messages;
}

bool Requested(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "zephrel");
  std::vector<char *> argv;
  for (std::string &argument : arguments)
    argv.push_back(&argument[0]);
  return ParseCommandLineOptions(static_cast<int>(argv.size()), argv.data());
}

std::vector<std::string> Validate() {
  try {
    ParseExportOptions();
    return {"ok"};
  } catch (const ExportOptionsException &error) {
    std::vector<std::string> out;
    for (const auto &message : error.GetMessages())
      out.push_back(message.GetText());
    return out;
  }
}

const std::string kIdentifierMessage =
    "Value may not be empty or contain any special characters (except "
    "underscores) or start with a numeric character.";

} // namespace

TEST(CmdLineExportOptionsTest, OnlyExportProjectRequestsAnExport) {
  EXPECT_TRUE(Requested({"-export_project"}));
  EXPECT_TRUE(Requested({"--export_project", "value"}));
  EXPECT_FALSE(Requested({"-input_file", "a.zeph", "-project_name", "P"}));
}

TEST(CmdLineExportOptionsTest, MessagesOfEachCommandLine) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> messages;
  } cases[] = {
      {{"-export_project", "-input_file", "a.zeph", "-project_name", "P", "-namespace", "N"},
       {"ok"}},
      {{"--export_project", "--input_file", "a.zeph", "--project_name", "P", "--namespace", "N"},
       {"ok"}},
      {{"-export_project", "-input_file", "a.zeph", "-project_name", "P"},
       {"Option namespace is missing."}},
      {{"-export_project"},
       {"Option input_file is missing.", "Option namespace is missing.",
        "Option project_name is missing."}},
      {{"-export_project", "-input_file", "a.zeph", "-project_name", "P", "-namespace", "N",
        "-language", "xyz"},
       {"Argument language accepts only elements from the list [cpp, cs]. Value xyz given."}},
      {{"-export_project", "-input_file", "a.zeph", "-project_name", "P", "-namespace", "N",
        "-encoding", "utf-8"},
       {"Argument encoding accepts only elements from the list [native, UTF-8]. Value utf-8 "
        "given."}},
      {{"-export_project", "-input_file", "a.zeph", "b.zeph", "-project_name", "P", "-namespace",
        "N"},
       {"Argument input_file accepts only one value. 2 values given."}},
      {{"-export_project", "-input_file", "a.zeph", "-project_name", "P", "-namespace", "N",
        "-output_folder", "-run"},
       {"Missing value for argument output_folder"}},
      {{"-export_project", "x", "-input_file", "a.zeph", "-project_name", "P", "-namespace", "N"},
       {"Argument export_project is a flag and does not accept values. 1 values given."}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Check(c.arguments), c.messages) << c.arguments.back();
}

TEST(CmdLineExportOptionsTest, OtherOptionsAreLeftForStartUp) {
  std::vector<std::string> leftover;
  ASSERT_EQ(
      Check({"prog.zeph", "-export_project", "-input_file", "a.zeph", "-external_proc_path:/p",
             "-project_name", "P", "-namespace", "N", "-no_msg_box"},
            &leftover),
      std::vector<std::string>{"ok"});
  EXPECT_EQ(leftover, (std::vector<std::string>{"-external_proc_path:/p", "-no_msg_box"}));
}

TEST(CmdLineExportOptionsTest, TheSettingsRecordIsValidatedForItsLanguage) {
  const struct {
    std::vector<std::string> extra;
    std::vector<std::string> messages;
  } cases[] = {
      {{"-project_name", "P", "-namespace", "N"}, {"ok"}},
      {{"-project_name", "1P", "-namespace", "N"}, {"ProjectName - " + kIdentifierMessage}},
      {{"-project_name", "P", "-namespace", "A.B", "-language", "cs"}, {"ok"}},
      {{"-project_name", "P", "-namespace", "A.B"}, {"NamespaceName - " + kIdentifierMessage}},
      {{"-project_name", "1P", "-namespace", "A.B"},
       {"ProjectName - " + kIdentifierMessage, "NamespaceName - " + kIdentifierMessage}},
  };
  for (const auto &c : cases) {
    std::vector<std::string> arguments{"-export_project", "-input_file", "a.zeph"};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    ASSERT_EQ(Check(arguments), std::vector<std::string>{"ok"});
    EXPECT_EQ(Validate(), c.messages) << c.extra[1] << " " << c.extra[3];
  }
  ASSERT_EQ(Check({"-export_project", "-input_file", "a.zeph", "-project_name", "P", "-namespace",
                   "N", "-encoding", "UTF-8", "-language", "cs"}),
            std::vector<std::string>{"ok"});
  const auto record = ParseExportOptions();
  EXPECT_FALSE(record.GetValue<bool>("NativeEncoding"));
  EXPECT_EQ(record.GetValue<ZPCommon::Property::Choice>("Language").Value, 1);
  EXPECT_EQ(record.GetValue<std::string>("OutputFolder"), ".");
}

TEST(CmdLineExportOptionsTest, UsageBlockListsTheOptionsInDeclarationOrder) {
  const std::string text = ProjectExportUsageText(nullptr);
  EXPECT_EQ(text.find("  -export_project \n                    Export a library project\n"), 0u);
  const size_t encoding = text.find("  -encoding <encoding> \n");
  const size_t ns = text.find("  -namespace <name> \n");
  ASSERT_NE(encoding, std::string::npos);
  EXPECT_LT(encoding, ns);
  EXPECT_NE(text.find("                    Name of exported project \n"
                      "                    (must be a valid identifier in the target language)\n"),
            std::string::npos);
}

TEST(ProcInfoServiceTest, FileProceduresByExtension) {
  ZPProcInfo::ProcInfoService service;
  const auto procedures = service.GetFileProcedures(DataDir() + "/procedures.zeph");
  std::vector<std::string> names;
  for (const auto &procedure : procedures)
    names.push_back(procedure.GetValue<std::string>("Name"));
  EXPECT_EQ(names, (std::vector<std::string>{"measure", "bump", "twice"})); // main is never listed
  ASSERT_EQ(procedures.size(), 3u);
  EXPECT_TRUE(procedures[0].GetValue<bool>("IsLocal"));
  const auto parameters = procedures[0].GetParameters();
  ASSERT_EQ(parameters.size(), 5u);
  EXPECT_EQ(parameters[1].GetValue<std::string>("Name"), "Copy");
  EXPECT_EQ(parameters[1].GetValue<ZPProcInfo::ParamGroup>("Group"), ZPProcInfo::Output);
  EXPECT_EQ(parameters[1].GetValue<ZPProcInfo::ParamType>("Type"), ZPProcInfo::Iconic);
  EXPECT_EQ(parameters[2].GetValue<ZPProcInfo::ParamType>("Type"), ZPProcInfo::Control);

  const struct {
    std::string path;
    std::string message;
  } failures[] = {
      {"readme.txt", "Only Zephrel Library and Program files are supported. The extension .txt "
                     "does not belong to "
                     "any of those file types."},
      {"readme", "Only Zephrel Library and Program files are supported. The extension  does not "
                 "belong to any of "
                 "those file types."},
      {"/nowhere/x.zeph", "Can not load file /nowhere/x.zeph."},
      {"C:\\libs\\x.zppl", "Library file C:/libs/x.zppl is not in Zephrel procedure path."},
  };
  for (const auto &failure : failures) {
    try {
      service.GetFileProcedures(failure.path);
      ADD_FAILURE() << failure.path;
    } catch (const ZPProcInfo::ProcInfoFileException &error) {
      EXPECT_EQ(ZPCommon::UntranslatedI18NString(error.GetMessage()), failure.message);
    }
  }
}

TEST(ProcInfoServiceTest, ProceduresOfOlderProgramFormsAreReachedThroughTheirFile) {
  file_test::TempDir dir;
  std::filesystem::copy_file(DataDir() + "/procedures.zeph", dir.File("old.zep"));
  ZPProcInfo::ProcInfoService service;
  const auto procedures = service.GetFileProcedures(dir.File("old.zep"));
  ASSERT_FALSE(procedures.empty());
  EXPECT_TRUE(procedures.front().GetValue<bool>("IsLocal"));
}

TEST(CmdLineExportServiceTest, ExportsEveryProcedureOfTheInputFile) {
  file_test::TempDir dir;
  auto files = std::make_shared<RecordingFileService>();
  ZPExportApp::ProjectExportForCmdLine service(
      TemplatesDir(), CMakeModulesDir(), std::make_shared<ZPProcInfo::ProcInfoService>(), files);
  auto result = service.Export(ZPExportApp::ProjectExportCmdLineViewRep(
      DataDir() + "/procedures.zeph", "Demo", "DemoNs", dir.File("out"), false, 0));
  ASSERT_TRUE(result.GetSuccess());
  EXPECT_EQ(result.GetProjectRoot(), dir.File("out/Demo"));
  EXPECT_EQ(files->written.size(), 6u);
  const std::string header = file_test::ReadText(dir.File("out/Demo/source/Demo.h"));
  EXPECT_LT(header.find("void bump("), header.find("void measure("));

  result = service.Export(ZPExportApp::ProjectExportCmdLineViewRep("notes.txt", "Demo", "DemoNs",
                                                                   dir.File("o2"), true, 0));
  EXPECT_FALSE(result.GetSuccess());
  ASSERT_EQ(result.GetErrorMessages().size(), 1u);
  EXPECT_EQ(result.GetErrorMessages().front().GetContext(), "ZPProcInfo::ProcInfoService");
  EXPECT_EQ(result.GetName(), "Demo");
  EXPECT_EQ(result.GetProjectRoot(), dir.File("o2/Demo"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("o2")));
}
