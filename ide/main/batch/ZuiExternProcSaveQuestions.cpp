#include "ZuiExternProcSaveQuestions.h"

#include "ZuiMessages.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("ZuiExternProcSaveQuestions", text); }

ZuiSaveChoice AskInDialog(const QString &text) {
  QMessageBox box(QMessageBox::Warning, Tr("Warning"), text);
  box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Ignore);
  box.setDefaultButton(QMessageBox::Save);
  box.button(QMessageBox::Ignore)->setText(Tr("Keep explicitly opened"));
  auto *all = new QCheckBox(Tr("Apply to all."));
  box.setCheckBox(all);
  const int pressed = box.exec();
  ZuiSaveChoice choice;
  choice.button = pressed == QMessageBox::Save     ? ZuiSaveChoice::Save
                  : pressed == QMessageBox::Ignore ? ZuiSaveChoice::Keep
                                                   : ZuiSaveChoice::Discard;
  choice.applyToAll = all->isChecked();
  return choice;
}

bool Utf8Files() {
  ZuiSettingMngr *registry = ZuiSettingMngr::Existing();
  if (!registry || !registry->GetSetting(QStringLiteral("SaveProgEncodingIsUtf8"), false))
    return true;
  ZuiSettingsStore store;
  return ReadSettingBool(store, QStringLiteral("SaveProgEncodingIsUtf8"));
}

bool SaveWithEngineWriters(ZenProcedure *procedure, ZenProcLibrary *library, QString *why) {
  try {
    if (procedure && ZenExternProcSaver(procedure, Utf8Files(), false).Write() != 0)
      throw ZbException(__FILE__, __LINE__, 21040, "no procedure file name: " + procedure->GetFilePath());
    if (library) {
      // An empty library file would hold nothing to open again.
      if (library->GetProcedures().empty()) {
        if (why)
          *why = Tr("the library holds no procedure");
        return false;
      }
      if (ZenProcLibSaver(library, false).Write() != 0)
        throw ZbException(__FILE__, __LINE__, 21040, "no library file name: " + library->GetFilePath());
    }
  } catch (const ZbException &error) {
    if (why)
      *why = QString::fromStdString(error.GetMessage());
    return false;
  }
  return true;
}

ZuiSaveQuestion s_question = &AskInDialog;
ZuiExternProcSaver s_saver = &SaveWithEngineWriters;

} // namespace

void SetSaveQuestion(ZuiSaveQuestion question) { s_question = question ? question : &AskInDialog; }

void SetExternProcSaver(ZuiExternProcSaver saver) {
  s_saver = saver ? saver : &SaveWithEngineWriters;
}

void InstallExternProcCallbacks(bool gui) {
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  if (!gui || !manager)
    return;
  manager->SetAskHook(&AskSaveModifiedExternProc);
  manager->SetSaveHook(&SaveModifiedExternProc);
}

void RemoveExternProcCallbacks() {
  if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance()) {
    manager->SetAskHook(nullptr);
    manager->SetSaveHook(nullptr);
  }
}

bool SaveModifiedExternProc(ZenProcedure *procedure, ZenProcLibrary *library) {
  QString why;
  if (s_saver(procedure, library, &why))
    return true;
  Report(ZuiReportKind::Error, Tr("The changes could not be saved: %1").arg(why));
  return false;
}

int AskSaveModifiedExternProc(ZenProcedure *procedure, ZenProcLibrary *library) {
  if (!procedure && !library)
    return ZenExternProcMngr::AnswerDiscard;
  const bool cursor = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
  if (cursor)
    QApplication::setOverrideCursor(Qt::ArrowCursor);
  QString text;
  if (procedure)
    text += Tr("The external procedure ") +
            QStringLiteral("%1 (%2) ").arg(QString::fromStdString(procedure->GetName()),
                                           QString::fromStdString(procedure->GetFilePath()));
  if (library)
    text += Tr("The external procedure library ") +
            QStringLiteral("%1 (%2) ").arg(QString::fromStdString(library->GetName()),
                                           QString::fromStdString(library->GetFilePath()));
  text += Tr("has been modified.") + QLatin1Char('\n') + Tr("Do you want to save the changes?");

  const ZuiSaveChoice choice = s_question(text);
  int answer = ZenExternProcMngr::AnswerDiscard;
  if (choice.button == ZuiSaveChoice::Keep) {
    answer = ZenExternProcMngr::AnswerKeep;
  } else if (choice.button == ZuiSaveChoice::Save) {
    // "Saved" only when it was: otherwise the object stays open with its
    // changes, and the user has been told why.
    answer = SaveModifiedExternProc(procedure, library) ? ZenExternProcMngr::AnswerSaved
                                                        : ZenExternProcMngr::AnswerKeep;
  }
  // "Apply to all" keeps the user's choice, not this object's outcome: with
  // Save the manager saves each further object through the save hook.
  if (choice.applyToAll)
    if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
      manager->SetStandingAnswer(choice.button == ZuiSaveChoice::Save   ? ZenExternProcMngr::AnswerSaved
                                 : choice.button == ZuiSaveChoice::Keep ? ZenExternProcMngr::AnswerKeep
                                                                        : ZenExternProcMngr::AnswerDiscard);
  if (cursor)
    QApplication::restoreOverrideCursor();
  return answer;
}
