// Opening a procedure file or procedure library: its procedures become
// available, and each one whose body can be used is shown.

#include "client/actionhandler/ZuiProgActionHandler.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenEngine.h"
#include "gui/ZuiFileDialogs.h"
#include "infra/ZbException.h"
#include "infra/ZenErrorCodeText.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "widgets/ZuiMessageBox.h"

#include <list>

namespace {

/// Why a procedure's body cannot be used: its library's or its file's
/// load error.
QString LoadErrorOf(ZenProcedure *procedure) {
  const ZbException *error = nullptr;
  if (ZenProcLibrary *library = procedure->GetLibrary())
    error = library->GetLoadError();
  if (!error)
    if (ZenExternProcDescr *descr = procedure->GetExternProcDescr())
      error = descr->GetLoadError();
  return error ? QString::fromStdString(error->GetText()).trimmed() : QString();
}

} // namespace

void ZuiProgActionHandler::OpenProcedureFile(const QString &fileName, QList<ZenProcedure *> &opened) {
  QString name = fileName;
  if (name.isEmpty()) {
    ZuiSettingsStore store;
    const QString filter = tr("Zephrel Procedures") +
                           QStringLiteral(" (*.zphp *.zpo *.zppl *.kvtool);;") + tr("All Files") +
                           QStringLiteral(" (*)");
    name = GetOpenFileName(m_mainWindow, tr("Choose an Zephrel procedure to open"),
                           ReadSettingString(store, QStringLiteral("ProgramLastDir")), filter, nullptr,
                           QFileDialog::DontResolveSymlinks);
    if (name.isEmpty())
      return;
  }
  opened.clear();
  if (name.startsWith(QLatin1String("- ")))
    name = name.mid(2);
  ZenExternProcMngr *manager = ZenEngine::GetExternProcMngr();
  if (!manager)
    return;
  std::list<ZenProcedure *> procedures;
  try {
    if (!manager->OpenProcedureFile(name.toStdString(), &procedures)) {
      ZuiMessageBox::Error(m_mainWindow, QString::fromStdString(ZenErrorCodeText(21025)) + QStringLiteral("\n'") +
                                             name + QStringLiteral("'"));
      return;
    }
  } catch (ZbException &exception) {
    ZuiMessageBox::ShowException(m_mainWindow, exception);
  }
  for (ZenProcedure *procedure : procedures) {
    opened.append(procedure);
    if (procedure->LoadBodyOnDemand()) {
      if (ZuiActProcMngr *active = ZuiActProcMngr::Instance())
        active->SetActProcedure(procedure, 3, true);
      continue;
    }
    const QString reason = LoadErrorOf(procedure);
    ZuiMessageBox::Information(m_mainWindow, tr("The selected procedure could not be opened.") +
                                                 (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
  }
}
