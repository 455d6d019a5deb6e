// The procedure reference batch: only the procedures of the source folder
// take part, so every other procedure source is dropped first.
#include "ZuiProcDocuBatch.h"

#include "ZuiArguments.h"
#include "ZuiMessages.h"
#include "ZuiProcessEnd.h"
#include "ZuiStartupFlags.h"

#include "helpwindow/ZphHelp.h"
#include "helpwindow/ZphProcReference.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "execution/ZenEngine.h"
#include "utilities/library/ZenZarvik.h"

#include <QDir>

void GenerateProcDocuFromCommandLine(const ZuiArguments &args) {
  if (!args.generateProcDocu)
    return;
  ZenEngine::Instance();
  ZenExternProcMngr *manager = ZenEngine::GetExternProcMngr();
  for (int kind = 1; kind <= 6; ++kind)
    for (ZenProcSourceData *record : manager->GetSourceList(kind))
      manager->ReleaseSourceData(record, true, true);

  QString source = args.procDocuSourceDir;
  if (source.isEmpty())
    source =
        QString::fromStdString(ZenZarvik::GetSourceRoot().GetPath()) + QStringLiteral("procedures");
  QString target = args.procDocuTargetDir;
  if (target.isEmpty())
    target = source + QStringLiteral("/proc_docu/");
  // A source that is not a folder would silently give an empty reference.
  if (!QDir(source).exists()) {
    PrintToConsole(QStringLiteral("zephrel: the procedure folder '%1' does not exist").arg(source),
                   true);
    EndProcess(ExitRefusedOrFailed);
  }
  GenerateProcedureReference(source.toStdString(), target.toStdString(), manager,
                             ZphHelp::Instance(), true);
  EndProcess(ExitSuccess);
}
