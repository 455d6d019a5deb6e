// The convert branch of the export driver: checks source and destination
// and converts one file, or every plain file of a directory.
#include "ZuiArgumentManager.h"

#include "LoadAndExportClient.h"
#include "ZuiArguments.h"
#include "ZuiLoadAndExport.h"
#include "ZuiProcessEnd.h"
#include "ZuiProjectExportWiring.h"
#include "ZuiStartupFlags.h"

#include <QDir>
#include <QFileInfo>

void ZuiArgumentManager::Export(const ZuiArguments &args, LoadAndExportClient &client,
                                QString &password) {
  password = args.password;
  if (!args.convert) {
    WireProjectExport(args); // a command-line project export ends here
    return;
  }
  if (args.programFile.isEmpty())
    PrintUsage(true, QStringLiteral("The -convert option requires an Zephrel file as source!"));
  if (args.destination.isEmpty())
    PrintUsage(true, QStringLiteral("The -convert option requires a destination file!"));
  if (args.destination == QLatin1String("-"))
    PrintUsage(true, QStringLiteral("Writing to stdout (-) the -convert option requires a "
                                    "destination file type!"));
  ZuiExportOptions options;
  options.encoding = args.exportEncoding;
  options.namespaceName = args.exportNamespace.toStdString();
  options.localProcBodies = args.exportLocalBodies;
  options.externalProcBodies = args.exportExternalBodies;
  options.useTemplate = args.useExportTemplate;
  options.testMode = args.exportTestMode;

  auto convert = [&](const QString &source, const QString &destination) {
    ZuiExportOptions copy = options;
    ConvertAndExportFile(source, destination, args.exportViaCom, copy, args.deleteLocalProcs,
                         args.deleteUnusedLocalProcs, args.resetFreeText, args.exportReferredProcs,
                         args.protectProcedures, args.unprotectProcedures, args.unlockProcedures,
                         client, password);
  };
  if (QFileInfo(args.programFile).isDir() && QFileInfo(args.destination).isDir()) {
    const QString from = QDir::cleanPath(args.programFile);
    const QString to = QDir::cleanPath(args.destination);
    for (const QString &name : QDir(from).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted))
      convert(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
  } else {
    convert(args.programFile, args.destination);
  }
  EndProcess(ExitSuccess);
}
