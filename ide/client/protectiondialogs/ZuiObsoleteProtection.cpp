#include "protectiondialogs/ZuiObsoleteProtection.h"

#include "protectiondialogs/ZuiObsoleteProtectionDlg.h"
#include "protectiondialogs/ZuiObsoleteProtectionSaveDlg.h"

namespace {
bool g_saveAccepted = false;
} // namespace

const char *const ObsoleteProtectionDownloadAddress = "www.korvane.example/download/zarvik";

QString ObsoleteProtectionDownloadLink() {
  const QString address = QString::fromLatin1(ObsoleteProtectionDownloadAddress);
  return QStringLiteral("<a href=\"https://%1\">%1</a>").arg(address);
}

bool RunObsoleteProtectionDlg(QWidget *parent, const QString &fileNames) {
  ZuiObsoleteProtectionDlg dialog(fileNames, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool RunObsoleteProtectionSaveDlg(QWidget *parent, const QString &fileNames) {
  ZuiObsoleteProtectionSaveDlg dialog(fileNames, parent);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (accepted)
    g_saveAccepted = true;
  return !accepted;
}

bool IsObsoleteProtectionSaveAccepted() { return g_saveAccepted; }
