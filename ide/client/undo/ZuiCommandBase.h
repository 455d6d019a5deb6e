//===- ZuiCommandBase.h - A child command of an undo macro ------*- C++ -*-===//
//
// Every child makes its change in its constructor (subclasses end their
// constructors with redo()). A ZbException thrown by a change is kept by
// the macro and marks the child failed; a failed child never runs again in
// either direction. Other exceptions pass on to the caller.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_UNDO_ZUICOMMANDBASE_H
#define ZEPH_IDE_CLIENT_UNDO_ZUICOMMANDBASE_H

#include <QUndoCommand>

class ZuiCommand;

class ZuiCommandBase : public QUndoCommand {
public:
  /// `owner` is never null; the child is appended to its children.
  explicit ZuiCommandBase(ZuiCommand *owner);
  ~ZuiCommandBase() override;
  ZuiCommandBase(const ZuiCommandBase &) = delete;
  ZuiCommandBase &operator=(const ZuiCommandBase &) = delete;

  void undo() override;
  void redo() override;
  virtual void SetUndoCursorPos(int position) { m_undoCursorPos = position; }
  virtual void SetRedoCursorPos(int position) { m_redoCursorPos = position; }

  ZuiCommand *GetOwner() const { return m_owner; }
  bool IsDone() const { return m_done; }
  bool IsFailed() const { return m_failed; }

protected:
  virtual void DoRedo() = 0;
  virtual void DoUndo() = 0;

  int UndoCursorPos() const { return m_undoCursorPos; }
  int RedoCursorPos() const { return m_redoCursorPos; }

private:
  friend class ZuiCommand;
  /// Runs one direction with the macro keeping a ZbException.
  template <class Step> void Execute(Step step);

  ZuiCommand *m_owner;
  bool m_done = false;
  bool m_failed = false;
  int m_undoCursorPos = -1;
  int m_redoCursorPos = -1;
};

/// First child of every macro: opens a forward execution, closes an undo.
class ZuiCommandBegin : public ZuiCommandBase {
public:
  ZuiCommandBegin(ZuiCommand *owner, bool gui);

protected:
  void DoRedo() override;
  void DoUndo() override;

private:
  bool m_gui;
};

/// Last child of every macro: closes a forward execution, opens an undo.
class ZuiCommandEnd : public ZuiCommandBase {
public:
  ZuiCommandEnd(ZuiCommand *owner, bool gui);

protected:
  void DoRedo() override;
  void DoUndo() override;

private:
  bool m_gui;
};

#endif
