// The command-line road of the project export: its options are taken out
// of the arguments before the ordinary parsing, and once the engine is up
// the export runs and ends the process.
#include "ZuiProjectExportWiring.h"

#include "ZuiArgumentManager.h"
#include "ZuiArguments.h"
#include "ZuiMessages.h"
#include "ZuiProcessEnd.h"
#include "ZuiStartupFlags.h"

#include "common/ZPQtFileService.h"
#include "common/ZPTranslateI18N.h"
#include "common/core/ZPMapTypeRegistry.h"
#include "procinfo/ZPProcInfoService.h"
#include "project_export/app/ZPExportForCmdLine.h"
#include "project_export/ui/ZPExportCmdLineOptions.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

const char *const ProjectExportTemplatesPath = ":/project_export/templates";
const char *const ProjectExportCMakeModulesPath = ":/project_export/resources/cmake";

namespace {

/// The arguments as argc/argv in UTF-8, valid while the object lives.
class Utf8Arguments {
public:
  explicit Utf8Arguments(const QStringList &arguments) {
    for (const QString &argument : arguments)
      m_texts.push_back(argument.toUtf8().toStdString());
    for (std::string &text : m_texts)
      m_pointers.push_back(&text[0]);
    m_pointers.push_back(nullptr);
  }
  int Count() const { return static_cast<int>(m_texts.size()); }
  char **Values() { return m_pointers.data(); }

private:
  std::vector<std::string> m_texts;
  std::vector<char *> m_pointers;
};

QString MessageLines(const QString &head, const std::vector<ZPCommon::I18NString> &messages,
                     QString (*show)(const ZPCommon::I18NString &)) {
  QString text = head;
  for (const ZPCommon::I18NString &message : messages)
    text += show(message) + QLatin1Char('\n');
  return text;
}

QString ExportErrorHead() {
  return QCoreApplication::translate("ZuiArgumentManager", "Export error:") + QLatin1Char('\n');
}

} // namespace

QStringList TakeProjectExportOptions(const QStringList &arguments, bool &projectExport) {
  Utf8Arguments utf8(arguments);
  projectExport = ZPExportUI::ParseCommandLineOptions(utf8.Count(), utf8.Values());
  if (!projectExport)
    return arguments;
  std::vector<std::string> leftover;
  try {
    ZPExportUI::RunCommandLineExport(utf8.Count(), utf8.Values(), leftover);
  } catch (const ZPExportUI::ExportOptionsException &error) {
    Report(ZuiReportKind::Error,
           MessageLines(ExportErrorHead(), error.GetMessages(), TranslateI18NString));
    EndProcess(ExitCommandLineError);
  }
  // The program path stays first, so that every leftover is examined.
  QStringList rest{arguments.value(0)};
  for (const std::string &token : leftover)
    rest << QString::fromUtf8(token.c_str());
  return rest;
}

void WireProjectExport(const ZuiArguments &args) {
  auto fileService = std::make_shared<ZPCommonGUI::QtFileService>();
  auto procInfo = std::make_shared<ZPProcInfo::ProcInfoService>();
  ZPExportApp::ProjectExportForCmdLine cmdLineService(
      ProjectExportTemplatesPath, ProjectExportCMakeModulesPath, procInfo, fileService);
  // The dialog's services and the program action handler join with the
  // main window; the command line needs only the service above.
  if (!args.projectExport)
    return;
  try {
    const ZPExportApp::ProjectExportCmdLineViewRep options = ZPExportUI::ParseExportOptions();
    const ZPExportApp::ProjectExporterResult result = cmdLineService.Export(options);
    if (!result.GetSuccess()) {
      const std::list<ZPCommon::I18NString> list = result.GetErrorMessages();
      Report(ZuiReportKind::Error,
             MessageLines(ExportErrorHead(),
                          std::vector<ZPCommon::I18NString>(list.begin(), list.end()),
                          TranslateI18NString));
      EndProcess(ExitRefusedOrFailed);
    }
  } catch (const ZPExportUI::ExportOptionsException &error) {
    ZuiArgumentManager::PrintUsage(
        true,
        MessageLines(QStringLiteral("The supplied command line options contain errors:\n"),
                     error.GetMessages(), I18NStringToQString),
        ExitCommandLineError);
  } catch (const ZPCommon::Exception &error) {
    Report(ZuiReportKind::Error, TranslateI18NString(error.GetMessage()));
    EndProcess(ExitRefusedOrFailed);
  }
  EndProcess(ExitSuccess);
}

QString ProjectExportUsage() {
  return QString::fromUtf8(ZPExportUI::ProjectExportUsageText([](const ZPCommon::I18NString &text) {
                             return TranslateI18NString(text).toUtf8().toStdString();
                           }).c_str());
}
