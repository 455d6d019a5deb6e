//===- ZuiObsoleteProtection.h - Running the protection dialogs -*- C++ -*-===//
//
// Files written with the older protection format are still read, but that
// format is a security issue: the user is warned before editing them, and
// must confirm before they are saved in the new format, which releases of
// the library without a patch cannot read.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROTECTIONDIALOGS_ZUIOBSOLETEPROTECTION_H
#define ZEPH_IDE_PROTECTIONDIALOGS_ZUIOBSOLETEPROTECTION_H

#include <QString>

class QWidget;

/// Where the patches for older releases are (host and path, no scheme).
extern const char *const ObsoleteProtectionDownloadAddress;

/// The link to the download page: secure scheme, the address as its text.
QString ObsoleteProtectionDownloadLink();

/// The warning before editing; true when it was accepted.
bool RunObsoleteProtectionDlg(QWidget *parent, const QString &fileNames);
/// The confirmation before saving; true when it was NOT accepted (the
/// caller then does not save). One acceptance holds for the whole run.
bool RunObsoleteProtectionSaveDlg(QWidget *parent, const QString &fileNames);
bool IsObsoleteProtectionSaveAccepted();

#endif
