//===- ZuiProcCommands.h - Undo commands that change whole procedures -*- C++ -*-===//
//
// Value exchanges (name, access word, JIT flag, documentation, interface):
// each command holds the value its next execution installs and exchanges
// it with the procedure's, so redo and undo are the same step.
// Membership (program or library): while the command holds the procedure
// it is outside its owner, and the command disposes of it when it goes
// unless the procedure was only moved. A procedure is found again by the
// name it had at the last execution, since the owner may rename it on
// insertion.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_UNDO_ZUIPROCCOMMANDS_H
#define ZEPH_IDE_CLIENT_UNDO_ZUIPROCCOMMANDS_H

#include "undo/ZuiProcCommand.h"
#include "undo/ZuiProgCommand.h"

#include "codemodel/externproc/ZenProcLibrary.h"

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

class ZenParamDescr;
class ZenProcDocu;

/// Base of the value exchanges: marks the procedure modified on redo and
/// unmodified on undo whenever the exchange changed something.
class ZuiProcValueCommand : public ZuiProcCommand {
public:
  using ZuiProcCommand::ZuiProcCommand;

protected:
  void DoRedo() override { Run(true); }
  void DoUndo() override { Run(false); }
  /// Exchanges the held value with the procedure's; false when nothing
  /// was done.
  virtual bool Exchange(ZenProcedure *procedure) = 0;
  virtual void AfterExchange(ZenProcedure *procedure, bool forward);

private:
  void Run(bool forward);
};

class ZuiCommandSetProcName : public ZuiProcValueCommand {
public:
  /// With `updateCalls` the calling lines take the new name too.
  ZuiCommandSetProcName(ZuiCommand *owner, const std::string &name, ZenProcedure *procedure,
                        bool updateCalls);

protected:
  bool Exchange(ZenProcedure *procedure) override;
  void AfterExchange(ZenProcedure *procedure, bool forward) override;

private:
  std::string m_name;
  bool m_updateCalls;
};

class ZuiCommandSetProcAccessMode : public ZuiProcValueCommand {
public:
  ZuiCommandSetProcAccessMode(ZuiCommand *owner, int state, ZenProcedure *procedure);

protected:
  bool Exchange(ZenProcedure *procedure) override;

private:
  int m_state;
};

class ZuiCommandSetProcJitCompiled : public ZuiProcValueCommand {
public:
  ZuiCommandSetProcJitCompiled(ZuiCommand *owner, int flag, ZenProcedure *procedure);

protected:
  bool Exchange(ZenProcedure *procedure) override;

private:
  int m_flag;
};

class ZuiCommandSetProcDocu : public ZuiProcValueCommand {
  Q_DECLARE_TR_FUNCTIONS(ZuiCommandSetProcDocu)

public:
  /// Takes `docu` over (may be null); sets the macro's text.
  ZuiCommandSetProcDocu(ZuiCommand *owner, ZenProcDocu *docu, ZenProcedure *procedure);
  ~ZuiCommandSetProcDocu() override;

protected:
  bool Exchange(ZenProcedure *procedure) override;

private:
  ZenProcDocu *m_docu;
  std::string m_shortDescription;
  std::string m_chapter;
};

class ZuiCommandSetProcInterface : public ZuiProcValueCommand {
public:
  /// Takes the four parameter lists (one per parameter class) and the
  /// documentation (may be null) over.
  ZuiCommandSetProcInterface(ZuiCommand *owner, ZenProcedure *procedure,
                             std::vector<ZenParamDescr *> params[4], ZenProcDocu *docu);
  ~ZuiCommandSetProcInterface() override;

protected:
  bool Exchange(ZenProcedure *procedure) override;

private:
  std::vector<ZenParamDescr *> m_params[4];
  ZenProcDocu *m_docu;
};

class ZuiCommandInsertProcIntoProg : public ZuiProgCommand {
public:
  /// `isNew`: the procedure was made for this insertion and goes with the
  /// command while it is outside the program. `insertion` goes to the
  /// program (the first line whose calls look the procedure up).
  ZuiCommandInsertProcIntoProg(ZuiCommand *owner, ZenProgram *program, ZenProcedure *procedure,
                               bool isNew, int insertion);
  ~ZuiCommandInsertProcIntoProg() override;
  const std::string &GetName() const { return m_name; }

protected:
  void DoRedo() override;
  void DoUndo() override;

private:
  ZbAutoRefPtr<ZenProcedure> m_procedure;
  std::string m_name;
  bool m_isNew;
  int m_insertion;
};

class ZuiCommandRemoveProcFromProg : public ZuiProgCommand {
public:
  ZuiCommandRemoveProcFromProg(ZuiCommand *owner, ZenProcedure *procedure, bool isMoved);
  ~ZuiCommandRemoveProcFromProg() override;

protected:
  void DoRedo() override;
  void DoUndo() override;

private:
  ZbAutoRefPtr<ZenProcedure> m_procedure;
  std::string m_name;
  bool m_isMoved;
};

class ZuiCommandInsertProcIntoLib : public ZuiProcCommand {
public:
  ZuiCommandInsertProcIntoLib(ZuiCommand *owner, ZenProcLibrary *library,
                              ZenProcedure *procedure, bool isNew);
  ~ZuiCommandInsertProcIntoLib() override;

protected:
  void DoRedo() override;
  void DoUndo() override;

private:
  ZbAutoRefPtr<ZenProcLibrary> m_library;
  std::string m_name;
  bool m_isNew;
};

class ZuiCommandRemoveProcFromLib : public ZuiProcCommand {
public:
  ZuiCommandRemoveProcFromLib(ZuiCommand *owner, ZenProcedure *procedure, bool isMoved);
  ~ZuiCommandRemoveProcFromLib() override;

protected:
  void DoRedo() override;
  void DoUndo() override;

private:
  ZbAutoRefPtr<ZenProcLibrary> m_library;
  std::string m_name;
  bool m_isMoved;
};

#endif
