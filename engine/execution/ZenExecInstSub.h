//===- ZenExecInstSub.h - Instance of a par_start thread --------*- C++ -*-===//
//
// A sub-thread instance belongs to the frame that started it (or received
// it when that frame ended). Losing its owner kills it. This is the part of
// its interface that call frames use.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENEXECINSTSUB_H
#define ZENGINE_EXECUTION_ZENEXECINSTSUB_H

#include "execution/ZenExecInst.h"

class ZenProcLine;

class ZenExecInstSub : public ZenExecInst {
public:
  bool IsMainInst() const override { return false; }

  virtual ZenProcCall *GetOwnerCall() const = 0;
  /// A null owner kills the sub-thread and releases its handle.
  virtual void SetOwnerCall(ZenProcCall *owner) = 0;
  /// The par_start line; null when unknown.
  virtual ZenProcLine *GetFirstLine() const = 0;
  /// The line after which the sub-thread ends; null when unlimited.
  virtual ZenProcLine *GetLastLine() const = 0;
  virtual void Kill() = 0;
};

#endif
