//===- ZuiExecInstCommand.h - Commands for the execution thread -*- C++ -*-===//
//
// One command at a time waits for the execution thread. Commands refer to
// engine objects only weakly, so an instance, procedure or call that ends
// before the command is taken is seen as gone and left alone.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_EXECUTION_ZUIEXECINSTCOMMAND_H
#define ZEPH_IDE_EXECUTION_ZUIEXECINSTCOMMAND_H

#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenProcCall.h"
#include "infra/notify/ZbAutoRefPtr.h"

#include <memory>

class ZuiExecInstCommand {
public:
  virtual ~ZuiExecInstCommand() = default;
};

class ZuiExecInstCommandRun : public ZuiExecInstCommand {
public:
  ZuiExecInstCommandRun(const std::shared_ptr<ZenExecInst> &instance, int mode)
      : instance(instance), mode(mode) {}

  std::weak_ptr<ZenExecInst> instance;
  int mode;
};

class ZuiExecInstCommandRunToLine : public ZuiExecInstCommand {
public:
  ZuiExecInstCommandRunToLine(const std::shared_ptr<ZenExecInst> &instance,
                              ZenProcedure *procedure, ZenProcCall *call, int lineIndex,
                              bool toEnd, bool stopFirst)
      : instance(instance), procedure(procedure), call(call), lineIndex(lineIndex),
        toEnd(toEnd), stopFirst(stopFirst) {}

  std::weak_ptr<ZenExecInst> instance;
  ZbAutoRefPtr<ZenProcedure> procedure;
  ZbAutoRefPtr<ZenProcCall> call;
  int lineIndex;
  bool toEnd;
  bool stopFirst;
};

class ZuiExecInstCommandStop : public ZuiExecInstCommand {
public:
  explicit ZuiExecInstCommandStop(bool hard) : hard(hard) {}

  bool hard;
};

#endif
