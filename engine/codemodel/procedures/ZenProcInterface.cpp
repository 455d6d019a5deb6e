//===- ZenProcInterface.cpp - The signature of a procedure ----------------===//

#include "codemodel/procedures/ZenProcInterface.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "infra/ZbException.h"
#include "utilities/text/ZenQuotedText.h"

ZenProcInterface::ZenProcInterface(ZenProcedure *procedure)
    : ZenOperatorDescr(procedure ? procedure->GetName() : std::string(),
                       nullptr, false),
      m_procedure(procedure) {
  SetKind(KindProcedure);
}

ZenProcInterface::~ZenProcInterface() = default;

int ZenProcInterface::GetParamCounts(int64_t counts[4]) const {
  for (int group = 0; group < 4; ++group)
    counts[group] = 0;
  if (!m_procedure || m_procedure->LoadBodyOnDemand())
    return ZenOperatorDescr::GetParamCounts(counts);
  ZenExternProcDescr *descr = m_procedure->GetExternProcDescr();
  if (!descr)
    return 1;
  const ZbException *error = descr->GetLoadError();
  return error ? error->GetCode() : 0;
}

std::string ZenProcInterface::GetKindName() const {
  return ZenProcedure::GetKindName(m_procedure ? m_procedure->GetKind()
                                               : ZenProcedure::KindUndefined);
}

std::string ZenProcInterface::GetShortDescription() const { return m_short; }

void ZenProcInterface::SetChapters(const std::list<std::string> &chapters) {
  if (&chapters != &m_chapters)
    m_chapters = chapters;
}

void ZenProcInterface::SetChaptersFromText(const std::string &text) {
  m_chapters = SplitTokens(text, '/', 0);
}

bool ZenProcInterface::GetOwnChapters(std::list<std::string> &out) const {
  if (&out != &m_chapters)
    out = m_chapters;
  return true;
}

std::string ZenProcInterface::GetInfoText(const std::string &slot) const {
  std::string text;
  if (m_docu)
    m_docu->GetFormalData(text, slot);
  return text;
}

void ZenProcInterface::GetInfoTuple(const std::string &slot,
                                    ZenTuple &out) const {
  if (!m_docu) {
    out.Resize(0);
    return;
  }
  std::list<std::string> items;
  if (ZenProcDocu::IsListSlot(slot)) {
    m_docu->GetData(slot, items);
  } else {
    items.emplace_back();
    m_docu->GetFormalData(items.back(), slot);
  }
  out.Resize(static_cast<Zlong>(items.size()));
  Zlong i = 0;
  for (const std::string &item : items)
    out.SetS(i++, item);
}

ZenTuple ZenProcInterface::GetParamInfo(const ZenParamDescr &param,
                                        const std::string &slot) const {
  ZenTuple result;
  if (!m_docu)
    return result;
  std::list<std::string> items;
  if (ZenProcDocu::IsListSlot(slot)) {
    m_docu->GetParamData(param.GetName(), slot, items);
  } else {
    items.emplace_back();
    m_docu->GetParamText(items.back(), param.GetName(), slot);
  }
  result.Resize(static_cast<Zlong>(items.size()));
  Zlong i = 0;
  for (const std::string &item : items)
    result.SetS(i++, item);
  return result;
}

ZenParamDescr *ZenProcInterface::SetParam(int group, int64_t position,
                                          ZenParamDescr *param) {
  ZenOperatorDescr::SetParam(group, position, param);
  if (m_procedure) {
    ZenVarType type(group < 2 ? ZenVarType::KindIconic
                              : ZenVarType::KindControl,
                    0);
    param->SetParamVariable(m_procedure->GetOrCreateParamVariable(
        param->GetName(), type, param, true));
  }
  return param;
}

void ZenProcInterface::AssignInputs(
    int group, const std::vector<const ZenValueContainer *> &values,
    const std::vector<int32_t> *semTypes, uint64_t callIndex) {
  const std::vector<ZenParamDescr *> &params = GetParams(group);
  for (size_t i = 0; i < params.size() && i < values.size(); ++i) {
    ZenVariable *variable = params[i] ? params[i]->GetParamVariable() : nullptr;
    ZenVariableInst *inst = variable ? variable->GetInst(callIndex) : nullptr;
    if (inst && values[i])
      inst->SetValue(*values[i], semTypes ? (*semTypes)[i] : -1, true);
  }
}

void ZenProcInterface::AssignIconicInputs(
    const std::vector<const ZenValueContainer *> &values, uint64_t callIndex) {
  AssignInputs(0, values, nullptr, callIndex);
}

void ZenProcInterface::AssignControlInputs(
    const std::vector<const ZenValueContainer *> &values,
    const std::vector<int32_t> &semTypes, uint64_t callIndex) {
  AssignInputs(2, values, &semTypes, callIndex);
}
