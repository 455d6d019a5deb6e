//===- ZPExportCmdLineOptions.h - The project export's command line -*- C++ -*-===//
//
// Start-up asks whether a project export is requested, lets it check and
// keep the options, and later turns them into the command-line settings.
//
//===----------------------------------------------------------------------===//

#ifndef ZP_PROJECT_EXPORT_ZPEXPORTCMDLINEOPTIONS_H
#define ZP_PROJECT_EXPORT_ZPEXPORTCMDLINEOPTIONS_H

#include "common/core/ZPCmdLine.h"
#include "common/core/ZPException.h"
#include "project_export/app/ZPExportCmdLineViewRep.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ZPExportUI {

class ExportOptionsException : public ZPCommon::Exception {
public:
  explicit ExportOptionsException(std::vector<ZPCommon::I18NString> messages)
      : m_messages(std::move(messages)) {}
  const std::vector<ZPCommon::I18NString> &GetMessages() const { return m_messages; }

private:
  std::vector<ZPCommon::I18NString> m_messages;
};

/// The eight options, in the order of the usage block.
const std::vector<ZPCommon::CmdLineOption> &ProjectExportOptionDeclarations();
/// What RunCommandLineExport kept, read by ParseExportOptions.
std::map<ZPCommon::CmdLineOption, ZPCommon::CmdLineParseResult> &ParsedExportOptions();

/// Whether "export_project" is on the command line. Stores nothing.
bool ParseCommandLineOptions(int argc, char **argv);
/// Keeps the parsed options; the tokens of other options go to `leftover`.
/// A missing or invalid option: ExportOptionsException.
void RunCommandLineExport(int argc, char **argv, std::vector<std::string> &leftover);
/// The kept options as settings, validated.
ZPExportApp::ProjectExportCmdLineViewRep ParseExportOptions();
std::string
ProjectExportUsageText(std::function<std::string(const ZPCommon::I18NString &)> translate);

} // namespace ZPExportUI

#endif
