//===- ZuiProgActionHandler.h - The object behind the program commands -*- C++ -*-===//
//
// Stands behind the main window's commands that act on the program. Made
// by the start-up before the main window; the main window's constructor
// lets it wire the form's actions and menus and fill the visualisation
// menus, and only then is it the process-wide instance. Commands whose
// work is not built yet are offered disabled ("not available yet").
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUIPROGACTIONHANDLER_H
#define ZEPH_IDE_CLIENT_ZUIPROGACTIONHANDLER_H

#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class ZenTuple;
class ZenValueContainer;
class ZuiGraphicsWnd;
class QMenu;
class ZuiDisabledItemsManager;
class ZuiMainWnd;
class ZenProgram;
class ZenProcedure;
class ZenProcLibrary;
class ZenExecInst;
class ZenProcCall;
class ZenProcLine;
class QWidget;
struct ZuiMainWndForm;

class ZuiProgActionHandler : public QObject {
  Q_OBJECT
public:
  ZuiProgActionHandler();
  ~ZuiProgActionHandler() override;

  /// Null until SetupActions has run to its end, and after destruction.
  static ZuiProgActionHandler *Instance();

  /// Wires the form of `mainWindow`; called once by its constructor.
  void SetupActions(ZuiMainWnd *mainWindow, ZuiMainWndForm *form, ZuiDisabledItemsManager &disabled);
  /// The actions this handler connected to working commands.
  const QSet<QString> &WiredActions() const { return m_wired; }
  /// Whether the value holds an iconic object, or is a vector with an
  /// element (at any depth) that does; for a vector ".at(<index>)" of the
  /// first such element is put before `suffix`, one per level, outermost
  /// first.
  static bool FindObjectElementPath(const ZenValueContainer &value, std::string &suffix);
  /// Opens the export dialog; set at start-up, as the dialog lives above
  /// this library.
  static std::function<void()> ExportDialogOpener;

public slots:
  void ExportSlot();
  // Display parameters of the output window (ZuiProgActionHandlerGraphics.cpp)
  void GcSetColoredSlot(QAction *entry);
  void GcSetColorSlot(QAction *entry);
  void GcSetDrawSlot(QAction *entry);
  void GcSetContourStyleSlot(QAction *entry);
  void GcSetLineWidthSlot(QAction *entry);
  void GcSetShapeSlot(QAction *entry);
  void GcSetLutSlot(QAction *entry);
  void GcSetPaintSlot(QAction *entry);
  /// Shows the entry's iconic variable in the output window (and records
  /// dev_display while interactions are recorded).
  void DisplayObjSlot(QAction *entry);
  /// The default display parameters from the settings, for the output
  /// window too.
  void ResetWindowParamsSlot();
  // Visualization settings (ZuiProgActionHandlerVisSettings.cpp)
  /// "MousePrecision" = the entry's number of decimals.
  void SetPosPrecSlot(QAction *entry);
  /// Data 0: the run-mode display switch; else the single-step mode.
  void UpdateWinSlot(QAction *entry);
  void ApplyImmediateSlot();
  void RecordInteractionsSlot();
  /// Writes the output window's picture to an image file the user names.
  void SaveWindowSlot();

  // Program files (ZuiProgActionHandlerFiles.cpp) --------------------------
  ZenProgram *GetCurrentProgram() const;
  /// Opens a program, asking for one when the name is empty; `*cancel`
  /// tells whether the user cancelled.
  void OpenProgramSlot(const QString &fileName = QString(), bool recover = false, bool *cancel = nullptr);
  /// Opens the file without the save question and without a dialog (for
  /// reloading and for automated GUI tests); returns 2, the library's
  /// success code.
  int OpenProgramWithoutAsking(const QString &fileName);
  void NewProgramSlot(bool *cancel = nullptr);
  void SaveSlot();
  void SaveProgramAsSlot();
  /// True when the caller must not go on (cancelled, or still modified).
  bool AskSaveProgram(ZenProgram *program, const QString &context);
  void SaveProgram(bool saveAs);
  QString ChooseProgramToOpen(const QString &fileName);
  void OpenLatestProgram();
  // Procedures and libraries (ZuiProgActionHandlerProcSave.cpp) ------------
  /// Writes a modified external procedure (the active one for null); with
  /// `saveAs` any procedure under a chosen name: as procedure file, or as
  /// local procedure of a new program file, in either file form.
  void SaveProcedure(bool saveAs, ZenProcedure *procedure);
  /// Writes a modified procedure library: the given one, else the one of
  /// `procedure`, else the one of the active procedure.
  void SaveProcLibrary(bool saveAs, ZenProcLibrary *library, ZenProcedure *procedure);
  /// The modified program, libraries and external procedures.
  void SaveAllSlot();
  void SaveProcAsSlot() { SaveProcedure(true, nullptr); }
  /// Lists the modified libraries and external procedures (of `filePath`
  /// only when given) and offers to save them; true when the caller must
  /// not go on (cancelled, or something is still modified).
  bool AskSaveModifiedProcedures(const QString &filePath, const QString &text);
  /// The question's text for these names and files; empty when there is
  /// nothing to ask.
  static QString ModifiedProceduresText(const QList<QPair<QString, QString>> &libraries,
                                        const QList<QPair<QString, QString>> &procedures,
                                        const QString &text);
  /// The confirmation before the new protection format is written; true
  /// when the user did not accept (the save is abandoned).
  bool ConfirmObsoleteProtectionSave(const QString &filePath);
  /// The warning before a file with the obsolete protection is edited;
  /// true when it was accepted.
  bool ShowObsoleteProtectionWarning(const QString &fileNames);
  /// Opens a procedure file or library (asking for one when the name is
  /// empty) and shows the procedures it opened; `opened` lists them.
  void OpenProcedureFile(const QString &fileName, QList<ZenProcedure *> &opened);
  /// Reads a file changed outside into the environment again.
  void ReloadProgram(const QString &fileName);

  // Execution (ZuiProgActionHandlerExecution.cpp) ----------------------------
  /// Hands a run or step command (the execution manager's run modes) to the
  /// execution thread; returns at once.
  void ExecCommand(int code);
  void RunSlot() { ExecCommand(8); }
  void SingleStepSlot() { ExecCommand(1); }
  void StepIntoSlot() { ExecCommand(2); }
  void StepOutSlot() { ExecCommand(6); }
  void StepToNextSlot() { ExecCommand(7); }
  void RunToSlot() { ExecCommand(9); }
  void StopSlot();
  /// Runs until `line` (nothing for null) of `procedure`, in `call` when
  /// given; the flags go to the execution manager unchanged.
  void RunToLine(ZenProcedure *procedure, ZenProcCall *call, ZenProcLine *line, int toEnd, int stopFirst);
  /// The execution instance a program window (the current one for null)
  /// shows; throws 20019 when there is none.
  ZenExecInst *GetExecInst(QWidget *programWindow);
  /// Stops at the line after the active call's current line; does not run.
  void StopAfterProcSlot();
  /// These three act once the program has stopped; a running program is
  /// asked to stop first and the command runs again afterwards.
  void ResetExecSlot();
  void ResetProcExecSlot();
  void AbortProcSlot();
  void AttachToProcessSlot();
  void StopDebuggingSlot();
  /// The thread view and call-stack window, or null without an instance.
  QWidget *CallStackSlot();
  void DeActivateProfilerSlot();
  // Profiler display of the active procedure's program window.
  void ProfDeActivateCodeLineSlot();
  void ProfActivateOnlyCodeLineSlot();
  void ProfNumCallsSlot();
  void ProfTimeSumSlot();
  void ProfTimeAvgSlot();
  void ProfTimeMinSlot();
  void ProfTimeMaxSlot();
  void ProfTimeLastSlot();
  void ProfExecSlot();
  void ProfOpSlot();
  void ProfTimeSlot();
  void ProfPercSlot();
  void ProfResetSlot();
  void ProfStatsSlot();

signals:
  void FileAboutToBeSaved(QString file_name);
  void FileSaved(QString file_name);
  void ReloadAll();
  void ProceduresClosed();

protected slots:
  void RetryOpenProgramSlot();

private:
  /// Hidden tool tip and pop-ups before a command acts.
  void ClearEscapeState();
  void SetupFileActions();
  /// One save-as round for a procedure: 0 done or given up, 1 choose again.
  int SaveProcedureAs(ZenProcedure *procedure, bool legacyImpossible, const std::vector<int32_t> &reasons);
  /// Writes `procedure` and the procedures it calls from its own program or
  /// library into a new program file; the procedure itself stays.
  void WriteLocalProcedureProgram(ZenProcedure *procedure, const QString &fileName);
  /// Moves an external procedure to `fileName`, or copies any other
  /// procedure there as a new external procedure; the new file is written
  /// before anything is rebound.
  ZenProcedure *WriteExternalProcedureAs(ZenProcedure *procedure, const QString &fileName);
  /// Adds or reactivates the directory of `fileName` in the external
  /// procedure directories when the user wants; false when cancelled.
  bool CheckProcedureDirectory(const QString &fileName);
  /// 0 done, 1 again without save-as, 2 again with save-as.
  int SaveLibraryAsRound(ZenProcLibrary *library, const std::string &oldPath);
  void SetupExecutionActions();
  /// Edit-menu line commands, edit-key routes and the undo hooks
  /// (ZuiProgActionHandlerEdit.cpp).
  void SetupEditActions();
  /// Calls a profiler-display slot of the active procedure's program window.
  void ForwardToProfilerDisplay(const char *slot, const char *argumentType = nullptr, bool argument = false);
  /// The save dialog until a usable name is chosen; empty when cancelled.
  QString ChooseProgramFileName(ZenProgram *program, const std::vector<int32_t> &legacyReasons);
  void BuildRecentProgsMenu();
  void FillVisualizationMenus();
  /// The colour, shape and look-up-table menus from the library's values
  /// (ZuiProgActionHandlerColorMenus.cpp).
  void FillLibraryValueMenus();
  /// The custom colours of the output window in "c&ustom" of the colour menu.
  void BuildCustomColorMenu();
  /// The displayable iconic variables of the variable window's current
  /// view: images, regions, contours and vectors.
  void BuildDisplayObjMenu();
  /// Lets `change` set a parameter of the output window (with "apply
  /// immediately" as its flag) and redraws when that flag is set.
  void ChangeOutputParameter(const std::function<int(ZuiGraphicsWnd &, bool)> &change);

  ZuiMainWnd *m_mainWindow = nullptr;
  ZuiMainWndForm *m_form = nullptr;
  QTimer m_activateTimer;
  QTimer m_deactivateTimer;
  QString m_fileToOpen;
  bool m_recover = false;
  QActionGroup *m_updateWindowGroup = nullptr;
  QSet<QString> m_wired;
};

#endif
