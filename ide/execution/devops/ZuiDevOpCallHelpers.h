//===- ZuiDevOpCallHelpers.h - Descriptors that run dev_ operators -*- C++ -*-===//
//
// One descriptor per environment operator, owned by the operator database.
// Most of them carry the call to the GUI thread, since the operators touch
// widgets: the calling thread waits, one call of an operator at a time. A
// call made on the GUI thread itself runs at once. The object variant runs
// its member on the calling thread (dev_get_window reads only a snapshot).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_DEVOPS_ZUIDEVOPCALLHELPERS_H
#define ZEPH_IDE_DEVOPS_ZUIDEVOPCALLHELPERS_H

#include "gui/ZuiSyncToGuiHelper.h"
#include "operatordb/ZenGenExecuteDescr.h"

#include <mutex>

class ZuiDevOperatorHandler;

using ZuiDevFuncMember = int (ZuiDevOperatorHandler::*)(const Zobject *, Zobject *, const Zctuple *,
                                                       Zctuple *);
using ZuiDevExecMember = int (ZuiDevOperatorHandler::*)(ZenProcLine *, ZenProcCall *);

/// The parameter records of one operator (null-terminated, any may be null).
struct ZuiDevOpParams {
  const char *const *iconicIn = nullptr;
  const char *const *iconicOut = nullptr;
  const ZenCtrlInParamDef *controlIn = nullptr;
  const ZenCtrlOutParamDef *controlOut = nullptr;
};

class ZuiSyncGuiFuncOpCallHelper : public ZuiSyncToGuiHelper, public ZenGenFuncOperator {
public:
  static ZenGenFuncOperator *Create(const char *name, ZuiDevOperatorHandler *handler, ZuiDevFuncMember member,
                                    const ZuiDevOpParams &params);
  int CallFunction(const Zobject *inputIconic, Zobject *outputIconic, const Zctuple *inputControl,
                   Zctuple *outputControl) override;

protected:
  void DoAction() override;

private:
  ZuiSyncGuiFuncOpCallHelper(const char *name, ZuiDevOperatorHandler *handler, ZuiDevFuncMember member,
                             const ZuiDevOpParams &params);

  ZuiDevOperatorHandler *m_handler;
  ZuiDevFuncMember m_member;
  const Zobject *m_inIconic = nullptr;
  Zobject *m_outIconic = nullptr;
  const Zctuple *m_inControl = nullptr;
  Zctuple *m_outControl = nullptr;
  int m_result = 1;
  std::mutex m_callLock;
};

class ZuiSyncGuiExecOpCallHelper : public ZuiSyncToGuiHelper, public ZenGenExecOperator {
public:
  static ZenGenExecOperator *Create(const char *name, ZuiDevOperatorHandler *handler, ZuiDevExecMember member,
                                    const ZuiDevOpParams &params);
  int Execute(ZenProcLine *line, ZenProcCall *call) override;

protected:
  void DoAction() override;

private:
  ZuiSyncGuiExecOpCallHelper(const char *name, ZuiDevOperatorHandler *handler, ZuiDevExecMember member,
                             const ZuiDevOpParams &params);

  ZuiDevOperatorHandler *m_handler;
  ZuiDevExecMember m_member;
  ZenProcLine *m_line = nullptr;
  ZenProcCall *m_call = nullptr;
  int m_result = 1;
  std::mutex m_callLock;
};

/// Runs a member of `T` on the calling thread.
template <class T> class ZenGenFuncObjOperator : public ZenGenFuncOperator {
public:
  using Member = int (T::*)(const Zobject *, Zobject *, const Zctuple *, Zctuple *);
  static ZenGenFuncOperator *Create(const char *name, T *handler, Member member, const ZuiDevOpParams &params) {
    return new ZenGenFuncObjOperator(name, handler, member, params);
  }
  int CallFunction(const Zobject *inputIconic, Zobject *outputIconic, const Zctuple *inputControl,
                   Zctuple *outputControl) override {
    return (m_handler->*m_member)(inputIconic, outputIconic, inputControl, outputControl);
  }

private:
  ZenGenFuncObjOperator(const char *name, T *handler, Member member, const ZuiDevOpParams &params)
      : ZenGenFuncOperator(name, nullptr, params.iconicIn, params.iconicOut, params.controlIn,
                           params.controlOut),
        m_handler(handler), m_member(member) {}

  T *m_handler;
  Member m_member;
};

#endif
