//===- ZuiPropertyWnd.h - The program properties window ------------*- C++ -*-===//
//
// A modal summary of the loaded program: its file and the size of its code.
// Everything is computed once when the window is built; the window changes
// nothing and deletes itself when it closes.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_PROGRAMPROPERTIES_ZUIPROPERTYWND_H
#define ZEPH_IDE_PROGRAMPROPERTIES_ZUIPROPERTYWND_H

#include "programproperties/ZuiProgramCodeCounts.h"
#include "windows/ZuiWndSettingsBase.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class ZenProgram;

class ZuiPropertyWnd : public QDialog {
  Q_OBJECT
public:
  /// Settings name "PropertyWnd"; only the size is kept.
  class WndSettings : public ZuiWndSettings<ZuiPropertyWnd> {
  public:
    explicit WndSettings(ZuiPropertyWnd *window);
  };

  /// The engine's current program; the parent is the main window.
  ZuiPropertyWnd();
  /// Throws the engine's 21030 when `program` has no main procedure.
  explicit ZuiPropertyWnd(ZenProgram *program);
  ~ZuiPropertyWnd() override;

  /// Builds the window for the current program and runs it modally.
  static void ShowForCurrentProgram();

  const ZuiProgramCodeCounts &Counts() const { return counts; }

private:
  void SetupUi();
  void RetranslateUi();
  void FillGeneralTab();

  // The form: the General tab's value widgets.
  QLineEdit *fileNameValue = nullptr;
  QLineEdit *pathValue = nullptr;
  QLabel *createdValue = nullptr;
  QLabel *lastModifiedValue = nullptr;
  QLabel *writableValue = nullptr;
  QLabel *sizeValue = nullptr;
  QLabel *linesValue = nullptr;
  QLabel *usedLocalValue = nullptr;
  QLabel *unusedLocalValue = nullptr;
  QLabel *usedExternValue = nullptr;
  QLabel *usedProtectedValue = nullptr;
  QWidget *generalTab = nullptr;

  std::unique_ptr<WndSettings> settings;
  ZenProgram *program = nullptr;
  ZuiProgramCodeCounts counts;
};

#endif
