//===- ZuiProtectionDlgTexts.h - Texts both protection dialogs show -*- C++ -*-===//
//
// Both dialogs start with a bold header, the read-only list of the files
// concerned and the information text with the download link.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROTECTIONDIALOGS_ZUIPROTECTIONDLGTEXTS_H
#define ZEPH_IDE_PROTECTIONDIALOGS_ZUIPROTECTIONDLGTEXTS_H

#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QVBoxLayout;

struct ZuiProtectionDlgTexts {
  QLabel *header;
  QLineEdit *fileNames;
  QLabel *info;
};

/// Adds the three to `layout`. `info` is plain text with "%1" for the
/// download link; angle brackets in it are shown as text.
ZuiProtectionDlgTexts AddProtectionDlgTexts(QDialog *dialog, QVBoxLayout *layout,
                                            const QString &header, const QString &fileNames,
                                            QString info);

#endif
