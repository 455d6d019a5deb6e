//===- ZenProcedureOwned.cpp - Compiled form, documentation, callers ------===//

#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/notify/ZbSubscription.h"
#include "infra/notify/ZbSubscriptionO.h"

void ZenProcedure::JitProcDeleter::operator()(ZenJitProc *compiled) const {
  delete compiled;
}

void ZenProcedure::DocuDeleter::operator()(ZenProcDocu *docu) const {
  delete docu;
}

void ZenProcedure::CreateJitProc() {
  if (!m_jitProc)
    m_jitProc.reset(new ZenJitProc(this));
}

ZenProcDocu *ZenProcedure::SetDocu(ZenProcDocu *docu, bool keepPrevious) {
  if (docu == m_docu.get())
    return nullptr;
  ZenProcDocu *previous = m_docu.release();
  if (!keepPrevious) {
    delete previous;
    previous = nullptr;
  }
  m_docu.reset(docu);
  if (ZenProcInterface *interface = GetInterface())
    interface->SetDocu(docu);
  ApplyDocuToInterface();
  return previous;
}

void ZenProcedure::GetSubscribers(std::list<ZenProcLineProcedure *> &out) const {
  out.clear();
  m_procPublisher.ForEachSubscription([&out](ZbSubscription *subscription) {
    if (auto *watch =
            dynamic_cast<ZbSubscriptionO<ZenProcLineProcedure> *>(subscription))
      if (ZenProcLineProcedure *line = watch->GetOwnerObject())
        out.push_back(line);
  });
}
