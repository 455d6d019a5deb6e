#include "ZuiHelpFilesCheck.h"

#include "ZuiMessages.h"
#include "ZuiProcessEnd.h"
#include "ZuiStartupFlags.h"
#include "ZuiTranslations.h"

#include "helpwindow/ZphHelp.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiLanguages.h"

#include "codemodel/docu/ZenProcDocu.h"
#include "execution/ZenEngine.h"
#include "infra/ZbException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/library/ZenZarvik.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("ZuiLoadAndExport", text); }

bool AskInDialog(const QString &text, const QString &caption) {
  QMessageBox box(QMessageBox::Warning, caption, text);
  QPushButton *goOn = box.addButton(Tr("Continue"), QMessageBox::AcceptRole);
  box.addButton(QMessageBox::Abort);
  box.setDefaultButton(QMessageBox::Abort);
  box.exec();
  return box.clickedButton() == goOn;
}

ZuiHelpFilesQuestion s_question = &AskInDialog;

} // namespace

void SetHelpFilesQuestion(ZuiHelpFilesQuestion question) {
  s_question = question ? question : &AskInDialog;
}

QString MissingHelpFilesText() {
  const QString root = QString::fromStdString(ZenZarvik::GetRootPath().GetPath());
  const QString folder = (root.endsWith(QLatin1Char('/')) ? root.left(root.size() - 1) : root) +
                         QStringLiteral("/help/");
  return Tr("Error while starting Zephrel.") + QLatin1Char('\n') +
         Tr("The ZARVIK help files could not be found in '%1'").arg(folder) +
         QStringLiteral("\n\n") + Tr("Information can be found in ZARVIK's 'Installation Guide'") +
         QLatin1Char('\n') +
         Tr("Do you want to continue running Zephrel without any operator help information like "
            "parameter "
            "names, short descriptions, or type information,\nor do you prefer to abort Zephrel "
            "and fix the "
            "problem, first?");
}

void CheckHelpFiles(bool gui) {
  try {
    ZbSetTranslator(TranslateEngineMessage);
    const QString language = GetHelpLanguage().first;
    // Read when the library's proxy chooses the language of its operator
    // information, which happens when the engine first needs it.
    PreferredHelpLanguage = language.toUtf8().toStdString();
    ZphHelp::Instance()->SetHelpLanguage(language);
    ZuiGlobalSettingsImpl::Hooks &hooks = ZuiGlobalSettingsImpl::GetHooks();
    hooks.getHelpLanguage = [] { return ZphHelp::Instance()->GetHelpLanguage(); };
    hooks.setHelpLanguage = [](const QString &code) { ZphHelp::Instance()->SetHelpLanguage(code); };

    ZenEngine::Instance();
    const std::string operatorLanguage = ZenZarvik::Instance()->GetHelpLanguage();
    if (!operatorLanguage.empty())
      ZenProcDocu::DefaultLanguage = operatorLanguage;
    if (gui && operatorLanguage.empty()) {
      const QString text = MissingHelpFilesText();
      if (!DialogsAllowed()) {
        // Nobody can answer: the batch work does not need the help files.
        PrintToConsole(text, true);
      } else if (!s_question(text, Tr("Help Files Missing"))) {
        EndProcess(ExitSuccess);
      }
    }
  } catch (const ZbException &error) {
    Report(ZuiReportKind::Error, QString::fromStdString(error.GetMessage()));
    EndProcess(ExitRefusedOrFailed);
  }
}
