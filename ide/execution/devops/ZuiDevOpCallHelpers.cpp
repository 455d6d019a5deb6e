#include "devops/ZuiDevOpCallHelpers.h"

#include "devops/ZuiDevOperatorHandler.h"

#include <QCoreApplication>
#include <QThread>

namespace {
bool OnGuiThread() {
  QCoreApplication *app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}
} // namespace

ZuiSyncGuiFuncOpCallHelper::ZuiSyncGuiFuncOpCallHelper(const char *name, ZuiDevOperatorHandler *handler,
                                                       ZuiDevFuncMember member, const ZuiDevOpParams &params)
    : ZenGenFuncOperator(name, nullptr, params.iconicIn, params.iconicOut, params.controlIn, params.controlOut),
      m_handler(handler), m_member(member) {}

ZenGenFuncOperator *ZuiSyncGuiFuncOpCallHelper::Create(const char *name, ZuiDevOperatorHandler *handler,
                                                       ZuiDevFuncMember member, const ZuiDevOpParams &params) {
  return new ZuiSyncGuiFuncOpCallHelper(name, handler, member, params);
}

int ZuiSyncGuiFuncOpCallHelper::CallFunction(const Zobject *inputIconic, Zobject *outputIconic,
                                             const Zctuple *inputControl, Zctuple *outputControl) {
  if (OnGuiThread())
    return (m_handler->*m_member)(inputIconic, outputIconic, inputControl, outputControl);
  std::lock_guard<std::mutex> guard(m_callLock);
  m_inIconic = inputIconic;
  m_outIconic = outputIconic;
  m_inControl = inputControl;
  m_outControl = outputControl;
  // Without a GUI to hand over to, nothing runs: answer as the members do
  // without a main window rather than with the last call's result.
  m_result = 1;
  ZuiSyncToGuiHelper::Execute();
  return m_result;
}

void ZuiSyncGuiFuncOpCallHelper::DoAction() {
  m_result = (m_handler->*m_member)(m_inIconic, m_outIconic, m_inControl, m_outControl);
}

ZuiSyncGuiExecOpCallHelper::ZuiSyncGuiExecOpCallHelper(const char *name, ZuiDevOperatorHandler *handler,
                                                       ZuiDevExecMember member, const ZuiDevOpParams &params)
    : ZenGenExecOperator(name, nullptr, params.iconicIn, params.iconicOut, params.controlIn, params.controlOut),
      m_handler(handler), m_member(member) {}

ZenGenExecOperator *ZuiSyncGuiExecOpCallHelper::Create(const char *name, ZuiDevOperatorHandler *handler,
                                                       ZuiDevExecMember member, const ZuiDevOpParams &params) {
  return new ZuiSyncGuiExecOpCallHelper(name, handler, member, params);
}

int ZuiSyncGuiExecOpCallHelper::Execute(ZenProcLine *line, ZenProcCall *call) {
  if (OnGuiThread())
    return (m_handler->*m_member)(line, call);
  std::lock_guard<std::mutex> guard(m_callLock);
  m_line = line;
  m_call = call;
  m_result = 1;
  ZuiSyncToGuiHelper::Execute();
  return m_result;
}

void ZuiSyncGuiExecOpCallHelper::DoAction() { m_result = (m_handler->*m_member)(m_line, m_call); }
