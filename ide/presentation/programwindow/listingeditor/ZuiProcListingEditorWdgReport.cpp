// When text and program lines disagree the user must learn at once that
// saving may lose work, and a copy of the text must be secured first.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "widgets/ZuiMessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
void ShowWarning(QWidget *parent, const QString &text, const QString &caption) {
  ZuiMessageBox::Warning(parent, text, caption, {});
}

ZuiProcListingEditorWdg::ReportShower &Shower() {
  static ZuiProcListingEditorWdg::ReportShower shower = ShowWarning;
  return shower;
}

// A path next to the procedure's file that names no existing file: a
// user's file of that name is never overwritten.
QString FreeCopyPath(const QString &directory, const QString &stem) {
  QString path = QDir(directory).filePath(stem + QStringLiteral(".txt"));
  for (int n = 1; QFileInfo::exists(path); ++n)
    path = QDir(directory).filePath(QStringLiteral("%1_%2.txt").arg(stem).arg(n));
  return path;
}
} // namespace

void ZuiProcListingEditorWdg::SetReportShower(ReportShower shower) {
  Shower() = shower ? std::move(shower) : ReportShower(ShowWarning);
}

void ZuiProcListingEditorWdg::ReportInconsistency(const QString &problem) {
  if (!procedure || IsLocked())
    return;
  const QString name = QString::fromStdString(procedure->GetName());
  const QString file = QString::fromStdString(procedure->GetFilePath());
  const QString text = form->ProcLines->toPlainText();

  // A program never saved has no directory of its own: the clipboard then.
  QString copyPath;
  bool saved = false;
  if (!file.isEmpty() && QFileInfo(file).isAbsolute()) {
    const QFileInfo info(file);
    copyPath = QDir::toNativeSeparators(
        FreeCopyPath(info.absolutePath(), info.completeBaseName() + QLatin1Char('_') + name));
    QFile copy(copyPath);
    if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      saved = copy.write(text.toUtf8()) >= 0 && copy.flush();
      copy.close();
    }
  }
  if (!saved) {
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(text);
    if (clipboard->supportsSelection())
      clipboard->setText(text, QClipboard::Selection);
  }

  QString message =
      tr("The Zephrel editor encountered an internal consistency problem for procedure '%1' in "
         "file '%2'.")
          .arg(name, file) +
      QLatin1Char(' ') +
      tr("This might lead to data loss upon saving. It is recommended to make a backup copy of "
         "the above file before attempting to save.") +
      QStringLiteral("\n\n");
  message += saved ? tr("In addition, a plain text version of the current editor contents has "
                        "been saved to '%1'.")
                         .arg(copyPath)
                   : tr("In addition, a plain text version of the current editor contents has "
                        "been copied to the clipboard.");
  message += QStringLiteral("\n\n") + tr("The encountered inconsistency was: '%1'").arg(problem) +
             QStringLiteral("\n\n");
  if (diagnosticSize > 0) {
    // The rings go to the error output, where the log collects them.
    std::fprintf(stderr, "Corruption detected: '%s'\n", problem.toUtf8().constData());
    for (const QString &entry : traceRing.Entries())
      std::fprintf(stderr, "  %s\n", entry.toUtf8().constData());
    for (const QKeySequence &keys : keyRing.Entries())
      std::fprintf(stderr, "  key %s\n",
                   keys.toString(QKeySequence::PortableText).toUtf8().constData());
  }
  message += tr("This message may appear multiple times. It is recommended to restart Zephrel.");
  Shower()(this, message, tr("Internal data corruption"));
}
