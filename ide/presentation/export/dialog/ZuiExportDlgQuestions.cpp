#include "presentation/export/dialog/ZuiExportDlgQuestions.h"

#include "infra/ZbException.h"
#include "widgets/ZuiMessageBox.h"
#include "widgets/ZuiPathChecks.h"

ZuiExportDlgQuestions ZuiExportDlgQuestions::Standard() {
  ZuiExportDlgQuestions questions;
  questions.askYesNo = [](QWidget *parent, const QString &text) {
    return ZuiMessageBox::YesNo(parent, text, true, QString(), false);
  };
  questions.confirmSaveFilePath = [](const QString &path, QWidget *parent) {
    return ConfirmSaveFilePath(path, parent);
  };
  questions.warning = [](QWidget *parent, const QString &text) { ZuiMessageBox::Warning(parent, text); };
  questions.exception = [](QWidget *parent, ZbException &exception, const QString &caption) {
    ZuiMessageBox::ShowException(parent, exception, QString(), caption);
  };
  return questions;
}

ZuiExportDlgQuestions &ZuiExportDlgQuestions::Current() {
  static ZuiExportDlgQuestions current = Standard();
  return current;
}
