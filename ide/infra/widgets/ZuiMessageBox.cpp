#include "widgets/ZuiMessageBox.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "gui/ZuiExceptionText.h"
#include "gui/ZuiGlobal.h"
#include "gui/ZuiMainWndLink.h"
#include "gui/ZuiProgLineToolTip.h"
#include "infra/settings/ZuiSettingsAccess.h"
#include "infra/ZbException.h"
#include "utilities/library/ZenZarvik.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
QWidget *OrMainWindow(QWidget *parent) { return parent ? parent : ZuiMainWndLink::MainWindow(); }

void WriteIfChecked(QCheckBox *box, const char *key, bool value) {
  if (box && box->checkState() == Qt::Checked)
    SetBoolSettingNotify(ZuiSettingsAccess::Current(), key, value);
}

// Places a widget across all columns of the grid at `row`, when there is one.
void PlaceRow(QMessageBox *box, QWidget *widget, int row) {
  if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
    grid->addWidget(widget, row, 0, 1, grid->columnCount());
}

int GridRows(QMessageBox *box) {
  auto *grid = qobject_cast<QGridLayout *>(box->layout());
  return grid ? grid->rowCount() : 0;
}

int ExecYesNo(QWidget *parent, const QString &text, Qt::CheckState *checkState,
              const QString &checkText, bool defaultYes, const QString &caption, bool withCancel,
              const QString &yesText, const QString &noText) {
  QString shortened;
  bool cut = ZuiMessageBox::ShortenText(text, shortened);
  ZuiMessageBox box(shortened, caption, QMessageBox::Question, OrMainWindow(parent));
  if (cut)
    box.setDetailedText(text);
  QPushButton *yes = box.addButton(QMessageBox::Yes);
  yes->setText(yesText.isEmpty() ? ZuiMessageBox::tr("Yes") : yesText);
  QPushButton *no = box.addButton(QMessageBox::No);
  no->setText(noText.isEmpty() ? ZuiMessageBox::tr("No") : noText);
  if (withCancel)
    box.addButton(QMessageBox::Cancel)->setText(ZuiMessageBox::tr("Cancel"));
  box.setDefaultButton(defaultYes ? yes : no);
  QCheckBox *check = checkState ? ZuiMessageBox::AddCheckBoxRows(&box, checkText, true) : nullptr;
  int result = box.exec();
  if (check)
    *checkState = check->checkState();
  return result;
}
} // namespace

QString ZuiMessageBoxButton::GetText() const {
  if (!text.isEmpty())
    return text;
  switch (button) {
  case QMessageBox::Ok: return QObject::tr("OK");
  case QMessageBox::Save: return QObject::tr("Save");
  case QMessageBox::SaveAll: return QObject::tr("Save All");
  case QMessageBox::Open: return QObject::tr("Open");
  case QMessageBox::Yes: return QObject::tr("Yes");
  case QMessageBox::YesToAll: return QObject::tr("Yes to All");
  case QMessageBox::No: return QObject::tr("No");
  case QMessageBox::NoToAll: return QObject::tr("No to All");
  case QMessageBox::Abort: return QObject::tr("Abort");
  case QMessageBox::Retry: return QObject::tr("Retry");
  case QMessageBox::Ignore: return QObject::tr("Ignore");
  case QMessageBox::Close: return QObject::tr("Close");
  case QMessageBox::Cancel: return QObject::tr("Cancel");
  case QMessageBox::Discard: return QObject::tr("Discard");
  case QMessageBox::Help: return QObject::tr("Help");
  case QMessageBox::Apply: return QObject::tr("Apply");
  case QMessageBox::Reset: return QObject::tr("Reset");
  case QMessageBox::RestoreDefaults: return QObject::tr("Restore Defaults");
  default: return QString();
  }
}

ZuiMessageBox::ZuiMessageBox(const QString &text, const QString &caption, QMessageBox::Icon icon,
                             QWidget *parent)
    : QMessageBox(icon, MakeTitle(caption, QString()), text, QMessageBox::NoButton, parent,
                  Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {}

ZuiMessageBox::ZuiMessageBox(const QString &text, QMessageBox::Icon icon, QWidget *parent)
    : ZuiMessageBox(text, QString(), icon, parent) {}

QString ZuiMessageBox::MakeTitle(const QString &caption, const QString &subCaption) {
  QString title = "Zephrel";
  if (!caption.isEmpty())
    title += " - " + caption;
  if (!subCaption.isEmpty())
    title += " - " + subCaption;
  return title;
}

QMessageBox *ZuiMessageBox::AddButtons(QMessageBox *box, const ZuiMessageBoxButtons &buttons) {
  for (const ZuiMessageBoxButton &entry : buttons) {
    QPushButton *button = box->addButton(entry.button);
    button->setText(entry.GetText());
    if (entry.isDefault)
      box->setDefaultButton(button);
  }
  return box;
}

bool ZuiMessageBox::ShortenText(const QString &text, QString &shortened) {
  shortened = text;
  const int breaks = text.count('\n');
  if (breaks <= 30 && text.length() <= 4096)
    return false;
  shortened = text.left(4096);
  if (breaks > 30) {
    int at = -1;
    for (int i = 0; i < 30; ++i)
      at = text.indexOf('\n', at + 1);
    if (at < 4096)
      shortened = text.left(at);
  }
  shortened += tr("...");
  return true;
}

QString ZuiMessageBox::LowLevelErrorTitle() { return tr("ZARVIK Low Level Error"); }

QCheckBox *ZuiMessageBox::AddCheckBoxRows(QMessageBox *box, const QString &text, bool withSpacer) {
  const int n = GridRows(box);
  if (withSpacer)
    PlaceRow(box, new QLabel(box), n + 1);
  auto *check = new QCheckBox(text, box);
  PlaceRow(box, check, withSpacer ? n + 2 : n);
  return check;
}

int ZuiMessageBox::Information(QWidget *parent, const QString &text, const QString &caption,
                               const ZuiMessageBoxButtons &buttons) {
  if (buttons.isEmpty())
    return QMessageBox::information(OrMainWindow(parent), MakeTitle(caption, {}), text);
  ZuiMessageBox box(text, caption, QMessageBox::Information, parent);
  return AddButtons(&box, buttons)->exec();
}

int ZuiMessageBox::Question(QWidget *parent, const QString &text, const QString &caption,
                            const ZuiMessageBoxButtons &buttons) {
  if (buttons.isEmpty())
    return QMessageBox::question(OrMainWindow(parent), MakeTitle(caption, {}), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
  ZuiMessageBox box(text, caption, QMessageBox::Question, parent);
  return AddButtons(&box, buttons)->exec();
}

int ZuiMessageBox::Warning(QWidget *parent, const QString &text, const QString &caption,
                           const ZuiMessageBoxButtons &buttons) {
  if (buttons.isEmpty())
    return QMessageBox::warning(OrMainWindow(parent), MakeTitle(caption, {}), text);
  ZuiMessageBox box(text, caption, QMessageBox::Warning, parent);
  return AddButtons(&box, buttons)->exec();
}

int ZuiMessageBox::Error(QWidget *parent, const QString &text, const QString &caption,
                         const ZuiMessageBoxButtons &buttons) {
  if (buttons.isEmpty())
    return QMessageBox::warning(OrMainWindow(parent), MakeTitle(caption, tr("Error")), text);
  ZuiMessageBox box(text, caption, QMessageBox::Critical, parent);
  return AddButtons(&box, buttons)->exec();
}

int ZuiMessageBox::YesNo(QWidget *parent, const QString &text, bool defaultYes,
                         const QString &caption, bool withCancel, const QString &yesText,
                         const QString &noText) {
  return ExecYesNo(parent, text, nullptr, QString(), defaultYes, caption, withCancel, yesText,
                   noText);
}

int ZuiMessageBox::YesNoWithCheckBox(QWidget *parent, const QString &text,
                                     Qt::CheckState *checkState, const QString &checkText,
                                     bool defaultYes, const QString &caption, bool withCancel,
                                     const QString &yesText, const QString &noText) {
  return ExecYesNo(parent, text, checkState, checkText, defaultYes, caption, withCancel, yesText,
                   noText);
}

int ZuiMessageBox::QuestionWithCheckBox(QWidget *parent, const QString &text,
                                        Qt::CheckState *checkState, const QString &checkText,
                                        const QString &caption,
                                        const ZuiMessageBoxButtons &buttons) {
  ZuiMessageBox box(text, caption, QMessageBox::Question, OrMainWindow(parent));
  AddButtons(&box, buttons);
  QCheckBox *check = checkState ? AddCheckBoxRows(&box, checkText, true) : nullptr;
  int result = box.exec();
  if (check)
    *checkState = check->checkState();
  return result;
}

int ZuiMessageBox::OkCancel(QWidget *parent, const QString &text, const QString &caption) {
  QString shortened;
  bool cut = ShortenText(text, shortened);
  ZuiMessageBox box(shortened, caption, QMessageBox::Question, OrMainWindow(parent));
  if (cut)
    box.setDetailedText(text);
  QPushButton *ok = box.addButton(QMessageBox::Ok);
  ok->setText(tr("Ok"));
  box.addButton(QMessageBox::Cancel)->setText(tr("Cancel"));
  box.setDefaultButton(ok);
  return box.exec();
}

int ZuiMessageBox::ShowException(QWidget *parent, ZbException &exception,
                                 const QString &extraText, const QString &caption) {
  QString text = ZbExceptionToText(exception);
  if (!extraText.isEmpty())
    text += "\n" + extraText;
  if (exception.GetCode() == 21012 && exception.GetExtCode() >= 1000) {
    QString library = QString::fromStdString(ZenZarvik::GetErrorText(exception.GetExtCode()));
    if (!library.isEmpty())
      text += ":\n" + library;
  }
  text += "\n";
  return Error(parent, text, caption, {});
}

int ZuiMessageBox::AskContinueAfterException(QWidget *parent, ZbException &exception,
                                             bool unhandled) {
  if (unhandled) {
    QString text = tr("Unhandled program exception:\n\n") + ZbExceptionToText(exception);
    return QMessageBox::warning(OrMainWindow(parent), MakeTitle({}, "Unhandled Exception"), text);
  }
  QString text = tr("An exception occured within a try-catch block.\n\n") +
                 tr("Do you want to continue execution in the catch block or do you want to "
                    "edit the line where the error occured?\n\n") +
                 tr("Exception:\n\n") + ZbExceptionToText(exception);
  ZuiMessageBox box(text, QMessageBox::Question, parent);
  box.setWindowTitle(MakeTitle({}, "Handled exception in try-catch block"));
  QPushButton *yes = box.addButton(QMessageBox::Yes);
  yes->setText(tr("Continue in catch block"));
  box.addButton(QMessageBox::No)->setText(tr("Edit program line"));
  box.setDefaultButton(yes);
  QCheckBox *check = AddCheckBoxRows(
      &box,
      tr("Do always continue the program without showing this dialog again.") + "\n" +
          tr("You can re-enable the dialog via Edit / Preferences / General Options / "
             "Experienced User\nby deactivating the option 'Suppress error messages in "
             "try-catch blocks'."),
      true);
  int result = box.exec();
  WriteIfChecked(check, "ExpUserSuppressErrMsgBox", true);
  return result;
}

int ZuiMessageBox::AskContinueAfterLowLevelError(QWidget *parent, const QString &message) {
  QString text = tr("A ZARVIK low level error occurred") + ":\n\n'" + message + "'\n\n" +
                 tr("Do you want to continue the program execution?") + "\n\n" +
                 tr("'Stop' will stop the program execution as soon as possible.\nHowever, "
                    "additional low level errors may be thrown by the current ZARVIK operator.");
  ZuiMessageBox box(text, QMessageBox::Question, parent);
  box.setWindowTitle(MakeTitle({}, LowLevelErrorTitle()));
  QPushButton *yes = box.addButton(QMessageBox::Yes);
  yes->setText(tr("Continue"));
  box.addButton(QMessageBox::No)->setText(tr("Stop"));
  box.setDefaultButton(yes);
  QCheckBox *check = AddCheckBoxRows(
      &box,
      "\n" + tr("Suppress additional ZARVIK low level error messages") + "\n" +
          tr("You can re-enable the message boxes via Edit / Preferences / General Options / "
             "Experienced User"),
      false);
  int result = box.exec();
  WriteIfChecked(check, "ExpUserShowLowError", false);
  return result;
}

int ZuiMessageBox::AskContinueAfterInvalidLine(QWidget *parent, ZenProcLine *line) {
  if (!line)
    return QMessageBox::Yes;
  QString text;
  try {
    ZenProcedure *procedure = line->GetProcedure();
    if (!procedure)
      throw 0;
    text = tr("Invalid program line in procedure %1 at line %2")
               .arg(QString::fromStdString(procedure->GetName()))
               .arg(line->GetLineIndex(true) + 1) +
           "\n\n";
  } catch (...) {
    text = tr("Invalid program line:") + "\n\n";
  }
  text += ProgLineToolTip(line, false, nullptr, -1) + "\n\n" +
          tr("Do you want to continue the program or edit the erroneous program line?");
  QString html = ToNoBreakHtml(text);
  ZuiMessageBox box(html, QMessageBox::Question, parent);
  box.setTextFormat(Qt::RichText);
  box.setWindowTitle(MakeTitle({}, "Execution Error"));
  QPushButton *yes = box.addButton(QMessageBox::Yes);
  yes->setText(tr("Continue"));
  box.addButton(QMessageBox::No)->setText(tr("Edit"));
  box.setDefaultButton(yes);
  const int n = GridRows(&box);
  PlaceRow(&box, new QLabel("  ", &box), n + 1);
  auto *check = new QCheckBox(
      tr("Do always continue the program without showing this dialog again.") + "\n" +
          tr("You can re-enable the dialog via Edit / Preferences / General Options / "
             "Experienced User."),
      &box);
  PlaceRow(&box, check, n + 2);
  PlaceRow(&box,
           new QLabel(tr("All invalid program lines can be viewed via Window / Open Quick "
                         "Navigation or Edit / Invalid Lines."),
                      &box),
           n + 3);
  int result = box.exec();
  WriteIfChecked(check, "ExpUserFailOnInvalidProcLines", false);
  return result;
}
