#include "project_export/ui/ZPExportCmdLineOptions.h"

namespace ZPExportUI {

using ZPCommon::CmdLineFlagParser;
using ZPCommon::CmdLineOption;
using ZPCommon::CmdLineParser;
using ZPCommon::CmdLineSingleStringArgParser;
using ZPCommon::I18NString;

namespace {

const char *const kContext = "ZPProjectExportUI";

I18NString Text(const char *text, std::vector<std::string> args = {}) {
  return I18NString(kContext, text, args);
}

CmdLineSingleStringArgParser OneOf(std::vector<std::string> values) {
  CmdLineSingleStringArgParser parser;
  parser.AllowedValues = std::move(values);
  return parser;
}

const CmdLineParser &Parser() {
  static const CmdLineParser parser(ProjectExportOptionDeclarations());
  return parser;
}

std::string StoredText(const std::string &key) {
  for (const auto &entry : ParsedExportOptions())
    if (entry.first.Name == key) {
      const std::string *value = boost::any_cast<std::string>(&entry.second.Value);
      return value ? *value : std::string();
    }
  return std::string();
}

} // namespace

const std::vector<CmdLineOption> &ProjectExportOptionDeclarations() {
  static const std::vector<CmdLineOption> options{
      CmdLineOption("export_project", {}, Text("Export a library project"), CmdLineFlagParser(),
                    true),
      CmdLineOption("export_type", {Text("type")},
                    Text("Type of project. Currently supported:\n%1", {"cmake"}), OneOf({"cmake"}),
                    true, boost::any(std::string("cmake"))),
      CmdLineOption("input_file", {Text("file")},
                    Text("*.zeph or *.zppl file used as project source"),
                    CmdLineSingleStringArgParser(), false),
      CmdLineOption(
          "project_name", {Text("name")},
          Text("Name of exported project \n(must be a valid identifier in the target language)"),
          CmdLineSingleStringArgParser(), false),
      CmdLineOption("output_folder", {Text("path")}, Text("Target path for exported files"),
                    CmdLineSingleStringArgParser(), true, boost::any(std::string("."))),
      CmdLineOption("encoding", {Text("encoding")},
                    Text("Set output encoding. Currently supported:\n%1\n%2", {"native", "UTF-8"}),
                    OneOf({"native", "UTF-8"}), true, boost::any(std::string("native"))),
      CmdLineOption(
          "namespace", {Text("name")},
          Text("Namespace of project \n(must be a valid identifier in the target language)"),
          CmdLineSingleStringArgParser(), false),
      CmdLineOption("language", {Text("language")},
                    Text("Set source code language. Currently supported:\n%1\n%2", {"cpp", "cs"}),
                    OneOf({"cpp", "cs"}), true, boost::any(std::string("cpp"))),
  };
  return options;
}

std::map<CmdLineOption, ZPCommon::CmdLineParseResult> &ParsedExportOptions() {
  static std::map<CmdLineOption, ZPCommon::CmdLineParseResult> parsed;
  return parsed;
}

bool ParseCommandLineOptions(int argc, char **argv) {
  std::vector<std::string> ignored;
  for (const auto &entry : Parser().Parse(argc, argv, ignored))
    if (entry.first.Name == "export_project")
      return entry.second.IsSet();
  return false;
}

void RunCommandLineExport(int argc, char **argv, std::vector<std::string> &leftover) {
  auto results = Parser().Parse(argc, argv, leftover);
  ParsedExportOptions() = results;
  std::vector<I18NString> messages;
  bool failed = false;
  for (const auto &entry : results) {
    failed = failed || entry.second.IsError();
    messages.insert(messages.end(), entry.second.Messages.begin(), entry.second.Messages.end());
  }
  if (failed)
    throw ExportOptionsException(messages);
}

ZPExportApp::ProjectExportCmdLineViewRep ParseExportOptions() {
  if (StoredText("export_type") != "cmake")
    return ZPExportApp::ProjectExportCmdLineViewRep();
  ZPExportApp::ProjectExportCmdLineViewRep record(
      StoredText("input_file"), StoredText("project_name"), StoredText("namespace"),
      StoredText("output_folder"), StoredText("encoding") == "native",
      StoredText("language") == "cpp" ? 0 : 1);
  std::vector<I18NString> messages;
  for (const auto &message : ZPCommon::SelectInvalidMessages(record.Validate()))
    messages.push_back(
        I18NString("ZP", message.PropertyName + " - " + message.Message.GetText(), {}));
  if (!messages.empty())
    throw ExportOptionsException(messages);
  return record;
}

std::string ProjectExportUsageText(std::function<std::string(const I18NString &)> translate) {
  return Parser().UsageText(std::move(translate));
}

} // namespace ZPExportUI
