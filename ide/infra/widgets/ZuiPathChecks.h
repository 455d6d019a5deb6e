//===- ZuiPathChecks.h - Checking paths with the user -----------*- C++ -*-===//
//
// Before a file is written the name is checked with the user: a missing
// directory is offered for creation, an existing file must be confirmed, a
// write-protected one sends the user back. Save checks return 0 (write to
// this path), 1 (ask for another path) or -1 (cancelled).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUIPATHCHECKS_H
#define ZEPH_IDE_WIDGETS_ZUIPATHCHECKS_H

#include <QString>

#include <string>

class QWidget;
class ZenProcedure;
class ZenProgram;

int ConfirmSaveFilePath(const QString &filePath, QWidget *parent);
/// 1 go on; 0 the directory cannot be used; -1 go on and keep the affected
/// procedures explicitly open.
int CheckExternProcSaveDir(const std::string &directory, bool allowClosing, QWidget *parent,
                           bool skipPathListTest);
int ConfirmLegacyProcFormat(ZenProcedure *procedure, bool protectionIsReason, bool errorOnly,
                            QWidget *parent);
int ConfirmLegacyProgFormat(ZenProgram *program, QWidget *parent);
/// True when `path` holds the clipboard's path with "/" for "\" and the
/// caller is to paste that instead.
bool GetPastedPathWithSlashes(QString &path, QWidget *parent, bool mustExist);

#endif
