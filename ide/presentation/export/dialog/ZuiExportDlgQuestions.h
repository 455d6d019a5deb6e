//===- ZuiExportDlgQuestions.h - What the export dialog asks the user -*- C++ -*-===//
//
// Every question and notice of the export dialog and its export run goes
// through this replaceable set of calls, so that tests answer them without
// a person. The standard set shows the program's message boxes.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_DIALOG_ZUIEXPORTDLGQUESTIONS_H
#define ZEPH_EXPORT_DIALOG_ZUIEXPORTDLGQUESTIONS_H

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;
class ZbException;

struct ZuiExportDlgQuestions {
  /// A Yes/No question with Yes as default; answers a QMessageBox button.
  std::function<int(QWidget *parent, const QString &text)> askYesNo;
  /// The save check of a file path: 0 write, 1 do not write, -1 cancelled.
  std::function<int(const QString &path, QWidget *parent)> confirmSaveFilePath;
  /// A warning with the standard confirmation button.
  std::function<void(QWidget *parent, const QString &text)> warning;
  /// An export failure.
  std::function<void(QWidget *parent, ZbException &exception, const QString &caption)> exception;

  /// The program's message boxes.
  static ZuiExportDlgQuestions Standard();
  /// The set in force; tests replace it and put Standard() back.
  static ZuiExportDlgQuestions &Current();
};

#endif
