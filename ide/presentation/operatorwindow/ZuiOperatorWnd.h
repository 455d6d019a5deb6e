//===- ZuiOperatorWnd.h - The operator window -----------------------*- C++ -*-===//
//
// The tool window in which the user builds or edits one program line: an
// operator call, a control statement, a procedure call or a comment. The
// user names the operation, fills its parameters from suggestions and
// inserts the line at the active procedure's insert position (or lets it
// replace the line being edited) as one undo step, or executes it once
// with Apply. The window exists at most once.
//
// ZuiOperatorWnd.cpp: frame, settings, buttons and entry points;
// ZuiOperatorWndCompose.cpp: the composed line and its insertion;
// ZuiOperatorWndFields.cpp: field values into the line;
// ZuiOperatorWndParams.cpp: parameter fields and suggestions;
// ZuiOperatorWndCommands.cpp: slots of the buttons and the combo box.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_OPERATORWINDOW_ZUIOPERATORWND_H
#define ZEPH_IDE_OPERATORWINDOW_ZUIOPERATORWND_H

#include "operatorwindow/ZuiOperatorWndForm.h"

#include "infra/notify/ZbAutoRefPtr.h"
#include "windows/ZuiWndSettingsBase.h"
#include "widgets/ZuiWdgGroup.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <list>
#include <memory>
#include <string>

class QGridLayout;
class QKeyEvent;
class QMouseEvent;
class ZenOperatorDescr;
class ZenProcCall;
class ZenProcLine;
class ZenProcedure;
class ZuiGraphicsWnd;
class ZuiValueComboBox;

class ZuiOperatorWnd : public QWidget {
  Q_OBJECT
public:
  /// Item-data role of a combo entry that stands for a procedure.
  static constexpr int ProcedureRole = Qt::UserRole + 12;

  /// Geometry under "OperatorWnd".
  class WndSettings : public ZuiWndSettings<ZuiOperatorWnd> {
  public:
    explicit WndSettings(ZuiOperatorWnd *window);
  };

  ZuiOperatorWnd();
  ~ZuiOperatorWnd() override;

  /// The window kind's factory: the open window, else a new one.
  static ZuiOperatorWnd *CreateOperatorWnd();
  /// The open window or null; never creates one.
  static ZuiOperatorWnd *Instance();
  static void RegisterWindowKind();

  // Entry points of other windows -------------------------------------------
  /// Shows an existing program line for editing (lines with errors other
  /// than comments are refused).
  Q_INVOKABLE void ShowProcLine(ZenProcLine *line, ZenProcCall *call, bool focusFirstParam);
  /// Composes a call of the procedure.
  Q_INVOKABLE void FillOperatorCombo(ZenProcedure *procedure);
  /// Puts the name into the combo box; Return composes it.
  Q_INVOKABLE void ShowOperatorName(const QString &text);
  void UpdateActiveProc(QObject *listingEditor);
  void ProcedureRemoved(ZenProcedure *procedure);
  /// The same for a procedure that another thread removed: only its
  /// address (never followed) and its name.
  void ForgetProcedure(const void *procedure, const QString &name);
  void ForgetOperation(const QString &name);
  void UpdateButtons();
  void ApplyColumnLayout();
  void ReleaseApplyProcedure();

  // The composed line (ZuiOperatorWndCompose.cpp) ----------------------------
  void SetProcLine(ZenProcLine *line, bool deleteOld, bool focusFirstParam);
  void ApplyLine(bool execute);
  void UpdateParStartOptions();
  void FocusFirstParam(bool selectAll);
  void FocusOperatorComboLater();

  // Fields into the line (ZuiOperatorWndFields.cpp) --------------------------
  void ApplyFieldsToLine();
  /// The thread variable of the par_start options into the line.
  void ApplyThreadField();

  // Parameter area (ZuiOperatorWndParams.cpp) --------------------------------
  void BuildParamArea();
  void RequestFocusToParam(int type, int index, bool selectAll);
  /// The value field of a class and index, first grid first; null if none.
  ZuiValueComboBox *FindValueField(int type, int index) const;

  // Commands (ZuiOperatorWndCommands.cpp) ------------------------------------
  void SelectOperatorByText(const QString &text);
  ZenProcLine *CreateDefaultLine();
  void UpdateCaption();
  void SetEditedLine(ZenProcLine *line, ZenProcCall *call, bool refreshListing);

  /// Opens the help for an operation name or a procedure; the main window
  /// sets it when the help viewer exists.
  static std::function<void(const QString &, ZenProcedure *)> &HelpOpener();

  // State for tests and the neighbours ----------------------------------------
  Ui_ZuiOperatorWnd &Form() { return form; }
  ZenProcLine *GetComposedLine() const { return composedLine; }
  ZenProcLine *GetEditedLine() const { return editedLine.Get(); }
  bool IsMultiLineComment() const { return multiLineComment; }
  bool IsListStale() const { return listStale; }

signals:
  void DoSetFocusToFirstParam(bool selectAll);
  void DoSetFocusToParam(int type, int index, bool selectAll);

public slots:
  void OperatorTextChangedSlot(const QString &text);
  void OperatorKeyPressedSlot(QKeyEvent *event);
  void OperatorMousePressedSlot(QMouseEvent *event);
  void OperatorSelectedSlot(int index);
  void OkButtonClicked(bool);
  void EnterButtonClicked(bool);
  void ApplyButtonClicked();
  void CancelButtonClicked(bool);
  void HelpButtonClicked(bool);
  void FileNameButtonSlot(QAction *action);
  void SetFocusToFirstParamSlot(bool selectAll);
  void SetFocusToParamSlot(int type, int index, bool selectAll);
  void SetFocusToOperatorComboBoxSlot();
  void WarningTextLinkHoveredSlot(const QString &link);
  void WarningTextLinkActivatedSlot(const QString &link);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  /// The procedure's call in the current root instance, innermost first.
  static ZenProcCall *CallOfProcedure(ZenProcedure *procedure);
  /// The procedure and call the buttons and suggestions work with.
  ZenProcedure *TargetProcedure(ZenProcCall **call) const;
  void BuildParamFields(int paramClass, ZenProcedure *procedure, ZenProcCall *call, int lineIndex);
  void BuildCommentField();
  void AddIconicHeader();
  void AddControlHeader();
  void InsertBlock(ZenProcedure *procedure, int &index, class ZuiCommand *macro);
  QList<ZuiValueComboBox *> ValueFields() const;
  void HelpForName(const QString &name, ZenProcedure *procedure = nullptr);
  QString RefusedValueMessage(const ZuiValueComboBox *field, int type, int index) const;

  Ui_ZuiOperatorWnd form;
  std::unique_ptr<WndSettings> settings;
  bool listStale = true;
  bool swallowEnter = false;
  bool multiLineComment = false;
  QString chosenName;
  ZenProcedure *chosenProcedure = nullptr;
  QPointer<ZuiGraphicsWnd> applyGraphicsWnd;
  ZenProcLine *composedLine = nullptr;
  ZenOperatorDescr *operationDescr = nullptr;
  ZbAutoRefPtr<ZenProcLine> editedLine;
  ZbAutoRefPtr<ZenProcCall> editedCall;
  ZenProcedure *applyProcedure = nullptr;
  QPointer<QObject> listingEditor;
  ZuiWdgGroup optionsGroup;
  // The parameter containers: in the one-column layout both pairs name the
  // first container and grid.
  QWidget *firstContainer = nullptr;
  QGridLayout *firstGrid = nullptr;
  QWidget *secondContainer = nullptr;
  QGridLayout *secondGrid = nullptr;
};

#endif
