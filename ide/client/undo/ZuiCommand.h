//===- ZuiCommand.h - One user action on the program as one undo step -*- C++ -*-===//
//
// A macro owns one child command per elementary change of the program
// model. Children make their change when they are constructed, so the macro
// is executed while it is built; Push then puts it on the undo stack, whose
// undo and redo replay the children backwards and forwards. Around every
// execution the macro holds the program-edit mutex (a running interpreter
// never sees half of one action) and keeps the windows in step with the
// model through ZuiCommandGuiLink.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_UNDO_ZUICOMMAND_H
#define ZEPH_IDE_CLIENT_UNDO_ZUICOMMAND_H

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInstEditMutex.h"
#include "infra/notify/ZbAutoRefPtr.h"

#include <QCoreApplication>
#include <QUndoCommand>

#include <memory>
#include <vector>

class QUndoStack;
class ZbException;
class ZuiCommandBase;
class ZuiCommandBegin;
class ZuiCommandEnd;

class ZuiCommand : public QUndoCommand {
  Q_DECLARE_TR_FUNCTIONS(ZuiCommand)

public:
  /// `procedure` may be null; `showLine` is the line scrolled to when no
  /// changed lines are recorded (negative: none). Without `gui` the macro
  /// touches no window.
  ZuiCommand(ZenProcedure *procedure, int showLine, QUndoCommand *parent, bool gui);
  ~ZuiCommand() override;
  ZuiCommand(const ZuiCommand &) = delete;
  ZuiCommand &operator=(const ZuiCommand &) = delete;

  /// Text-cursor positions of the listing editor restored after undo and
  /// after redo (-1: leave the cursor alone).
  virtual void SetUndoCursorPos(int position) { m_undoCursorPos = position; }
  virtual void SetRedoCursorPos(int position) { m_redoCursorPos = position; }

  /// Shown in the status bar instead of the undo text when not empty.
  void SetStatusText(const QString &text) { m_statusText = text; }
  QString GetStatusText() const;
  /// Line commands created while set record the lines they change.
  void SetSelectLines(bool select) { m_selectLines = select; }
  bool GetSelectLines() const { return m_selectLines; }
  void SetShowLine(int line) { m_showLine = line; }
  /// The procedures shown after a forward execution and after undo;
  /// SameProcedure() as `afterUndo` means the first one.
  void SetProcedures(ZenProcedure *afterForward, ZenProcedure *afterUndo);
  static ZenProcedure *SameProcedure() {
    return reinterpret_cast<ZenProcedure *>(static_cast<intptr_t>(-1));
  }

  // Used by the child commands.
  void AddProcedure(ZenProcedure *procedure);
  void MarkRelink(ZenProcedure *procedure);
  void RecordLine(ZenProcLine *line, int count);
  void SetProcListChanged() { m_procListChanged = true; }
  void SetExtProcsChanged() { m_extProcsChanged = true; }
  void RecordError(const ZbException &error);

  // Read by the creator before pushing.
  int GetCommandCount() const { return m_commandCount; }
  int GetFailedCount() const { return m_failedCount; }
  bool ContainsError() const { return m_lastError != nullptr; }
  const ZbException *GetError() const { return m_lastError.get(); }

  /// Closes the macro and pushes it onto `stack` (the main window's undo
  /// stack when null); a macro with nothing left to undo is deleted
  /// instead. The caller must not touch the macro afterwards.
  void Push(QUndoStack *stack);
  bool IsPushed() const { return m_pushed; }
  bool IsGui() const { return m_gui; }

  /// Begin and End run these around every execution.
  void OpenExecution(bool undo);
  void CloseExecution();

private:
  friend class ZuiCommandBase;
  struct ProcEntry {
    std::unique_ptr<ZbAutoRefPtr<ZenProcedure>> procedure;
    bool relink = false;
  };
  struct LineEntry {
    std::unique_ptr<ZbAutoRefPtr<ZenProcLine>> line;
    int count = 1;
  };
  struct LineRecord {
    std::unique_ptr<ZbAutoRefPtr<ZenProcedure>> procedure;
    std::vector<LineEntry> lines;
  };

  ProcEntry *FindProcEntry(ZenProcedure *procedure);
  LineRecord *FindLineRecord(ZenProcedure *procedure);
  void ClearEditorSelections();
  void RefreshProcedures();
  void ShowAffectedLines();
  void SelectRecordedLines();
  /// A procedure that still exists and may be changed.
  static bool IsUsable(ZenProcedure *procedure);

  QString m_statusText;
  std::vector<ProcEntry> m_relinkSet;
  std::vector<LineRecord> m_lineRecord;
  ZbAutoRefPtr<ZenProcedure> m_procForward;
  ZbAutoRefPtr<ZenProcedure> m_procUndo;
  int m_showLine;
  int m_undoCursorPos = -1;
  int m_redoCursorPos = -1;
  bool m_procListChanged = false;
  bool m_pushed = false;
  bool m_forwardOpen = false;
  bool m_undoOpen = false;
  int m_commandCount = 0;
  int m_failedCount = 0;
  std::unique_ptr<ZbException> m_lastError;
  ZuiCommandBegin *m_begin = nullptr;
  ZuiCommandEnd *m_end = nullptr;
  bool m_selectLines = true;
  bool m_extProcsChanged = false;
  bool m_gui;
  /// Held from the opening to the closing of an execution.
  ZenExecInstEditMutex::LockGuard m_editLock;
};

#endif
