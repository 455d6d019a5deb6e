// What the command line asks to open once the main window exists.

#include "ZuiArguments.h"

#include "LoadAndExportClient.h"
#include "ZuiProtectionChange.h"
#include "ZuiStartupFileNames.h"

#include "client/actionhandler/ZuiProgActionHandler.h"
#include "readimage/ZuiReadImageDlg.h"
#include "gui/ZuiFileKinds.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>

#include <set>

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("ZuiArguments", text); }

/// The main procedure first, then every procedure the program's procedures
/// call, each once.
std::vector<ZenProcedure *> ProtectionTargets(ZenProgram *program) {
  std::vector<ZenProcedure *> targets;
  ZenProcedure *main = program->GetMainProcedure();
  if (main)
    targets.push_back(main);
  std::set<ZenProcedure *, ZenProcedureNameOrder> called;
  for (size_t i = 1; i < program->GetProcedureCount(); ++i)
    if (ZenProcedure *procedure = program->GetProcedureAt(i))
      procedure->CollectCalledProcedures(called, true);
  if (main)
    main->CollectCalledProcedures(called, true);
  for (ZenProcedure *procedure : called)
    if (procedure != main)
      targets.push_back(procedure);
  return targets;
}

/// A relative name that exists in the working directory is made absolute
/// there. (A backslash is part of a file name on this system and stays.)
QString ResolveStartupPath(const QString &name) {
  const QFileInfo info(name);
  if (info.isRelative() && info.exists())
    return info.absoluteFilePath();
  return name;
}

} // namespace

void ZuiArguments::LoadStartupFiles(LoadAndExportClient &client, ZuiProgActionHandler *handler,
                                    const QString &password, ZuiSettingsStore &store,
                                    bool &showStartDialog) const {
  showStartDialog = false;
  const bool protection = protectProcedures || unprotectProcedures || unlockProcedures;
  bool opened = false;
  if (programFile.isEmpty()) {
    // The first image goes through the read-image dialog; the others are not used.
    if (!imageFiles.isEmpty())
      ZuiReadImageDlg::Run(imageFiles.first());
    else if (ReadSettingBool(store, QStringLiteral("ShowStartDialog")))
      showStartDialog = true;
  } else if (handler) {
    const QString name = ExpandEnvironmentReferences(programFile);
    if (IsProgramFileName(name)) {
      handler->OpenProgramSlot(name);
      ZenProgram *program = handler->GetCurrentProgram();
      opened = program != nullptr;
      if (opened && protection)
        for (ZenProcedure *procedure : ProtectionTargets(program))
          ApplyProtectionChange(client, procedure, password, protectProcedures,
                                unprotectProcedures, unlockProcedures, false);
      if (opened && runProgram)
        handler->RunSlot();
    } else if (IsProcedureFileName(name)) {
      QList<ZenProcedure *> opened;
      handler->OpenProcedureFile(ResolveStartupPath(name), opened);
      if (protection)
        for (ZenProcedure *procedure : opened)
          ApplyProtectionChange(client, procedure, password, protectProcedures,
                                unprotectProcedures, unlockProcedures, false);
    }
  }
  if (opened || showStartDialog || !handler)
    return;
  // The most recent program: asked for, or by the setting.
  if (loadRecentProgram == 1 ||
      (loadRecentProgram == -1 && ReadSettingBool(store, QStringLiteral("AutoLoadLatestProgAtStart"))))
    handler->OpenLatestProgram();
}
