//===- ZenProcLineExec.cpp - Inputs, outputs and steps of a running line --===//
//
// What every executable line shares when the interpreter runs it: inputs
// evaluated into temporary arrays, outputs stored through their
// expressions, in-place changes marked, the base step and the use count
// that keeps a line alive while a thread executes it.
//
//===----------------------------------------------------------------------===//

#include "codemodel/lines/ZenProcLine.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbLineClock.h"
#include "infra/ZenException.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenParamDescr.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/ZbTranslate.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/library/ZenZarvikErrors.h"
#include "utilities/ZenZobject.h"

#include <zarvik/zproc.h>

namespace {
const ZenVarType kIconicInput(ZenVarType::KindIconic, 0);
const ZenVarType kControlInput(ZenVarType::KindControl, 0);

/// Gives an exception raised while evaluating input `index` its position.
void MarkInputPosition(ZbException &e, int base, uint64_t index) {
  e.SetExtCode(base + static_cast<int>(index), 1);
}

bool Produced(Zobject key) { return key != Z_KEY_NOT_PRODUCED; }
bool Produced(const Zctuple &tuple) {
  return tuple.capacity != Z_CAPACITY_NOT_PRODUCED;
}
bool Succeeded(int status) { return status == 0 || status == 2; }

bool IsAssigned(ZenVariable *variable, uint64_t callIndex) {
  ZenVariableInst *inst = variable->GetInst(callIndex);
  return inst && inst->IsDefined();
}

/// An iconic input without object, named by its variable and position.
[[noreturn]] void ThrowNotInstantiated(ZenVariable *variable, uint64_t index) {
  std::string name = variable ? variable->GetName() : std::string("?");
  std::string format =
      ZbTranslate("Iconic variable '%s' at parameter %d is not instantiated");
  throw ZenException(__FILE__, __LINE__, 21060, 1501 + static_cast<int>(index),
                     format.c_str(), name.c_str(), static_cast<int>(index + 1));
}
} // namespace

// Base step ------------------------------------------------------------------

int ZenProcLine::Execute(ZenProcCall *call) {
  if (call && call->IsTimingOn()) {
    double now = ZbLineClock::Now();
    call->SetTimestamp(1, now);
    call->SetTimestamp(2, now);
  }
  return 0;
}

ZenProcLine *ZenProcLine::NextLineToExecute(ZenProcCall *call) {
  return m_next ? m_next->FindExecutableLine(call) : nullptr;
}

void ZenProcLine::SetParams(ZenOperatorDescr *descr) {
  int64_t counts[4] = {0, 0, 0, 0};
  if (descr)
    for (int group = 0; group < 4; ++group)
      counts[group] = static_cast<int64_t>(descr->GetParams(group).size());
  for (int group = 0; group < 4; ++group) {
    ClearGroup(group);
    for (int64_t i = 0; i < counts[group]; ++i) {
      const ZenParamDescr *param = descr->GetParams(group)[i];
      ZenVarType type(group < 2 ? ZenVarType::KindIconic
                                : ZenVarType::KindControl,
                      0);
      if (param)
        type = param->GetType();
      if (group == 0 || group == 2)
        m_groups[group].push_back(new ZenProcLineInputParam(this, i, type));
      else
        m_groups[group].push_back(new ZenProcLineOutputParam(this, i, type));
    }
  }
}

// Inputs -------------------------------------------------------------------

namespace {
/// Evaluates iconic input `i` of `params` into `out`; shared by both forms
/// of iconic-input evaluation. With `checkAssigned` a variable never
/// assigned in this call fails by its position before evaluation.
void EvaluateIconicInput(const std::vector<ZenProcLineParam *> &params,
                         uint64_t callIndex, uint64_t i,
                         ZenLocalValueContainer &out, bool checkAssigned) {
  ZenParseTree *tree = params[i] ? params[i]->GetTree() : nullptr;
  if (!tree)
    throw ZenException(__FILE__, __LINE__, 21072,
                       "Invalid iconic input parameter: %d",
                       static_cast<int>(i + 1));
  ZenVariable *variable = params[i]->GetVariable();
  if (checkAssigned && variable && !IsAssigned(variable, callIndex))
    ThrowNotInstantiated(variable, i);
  ZenLocalValueContainer value;
  tree->Evaluate(callIndex, value, nullptr);
  int check =
      ZenValueContainer::CheckKind(kIconicInput, value.GetTypeDescr().kind);
  if (check != 2)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, check);
  out = value;
}
} // namespace

int ZenProcLine::EvaluateIconicInputs(
    ZenProcCall *call, ZenLocalValueContainerZobjectArray &inputs) {
  if (!m_procedure)
    return 1;
  const std::vector<ZenProcLineParam *> &params = m_groups[0];
  inputs.Resize(static_cast<int64_t>(params.size()));
  uint64_t callIndex = call->GetCallIndex();
  for (uint64_t i = 0; i < params.size(); ++i) {
    try {
      EvaluateIconicInput(params, callIndex, i, inputs[i], true);
      inputs.Keys()[i] = inputs[i].GetIconic().GetKey();
    } catch (ZbException &e) {
      MarkInputPosition(e, 1501, i);
      throw;
    }
    if (inputs.Keys()[i] == Z_NO_OBJECT)
      ThrowNotInstantiated(params[i]->GetVariable(), i);
  }
  return 0;
}

int ZenProcLine::EvaluateIconicInputValues(ZenProcCall *call,
                                           ZenLocalValueContainerArray &inputs) {
  if (!m_procedure)
    return 1;
  const std::vector<ZenProcLineParam *> &params = m_groups[0];
  inputs.Resize(static_cast<int64_t>(params.size()));
  uint64_t callIndex = call->GetCallIndex();
  for (uint64_t i = 0; i < params.size(); ++i) {
    try {
      EvaluateIconicInput(params, callIndex, i, inputs[i], false);
    } catch (ZbException &e) {
      MarkInputPosition(e, 1501, i);
      throw;
    }
  }
  return 0;
}

namespace {
/// Evaluates control input `i` of `params` into `out`; shared by both
/// forms of control-input evaluation.
void EvaluateControlInput(const std::vector<ZenProcLineParam *> &params,
                          const ZenOperatorDescr *descr, uint64_t callIndex,
                          uint64_t i, ZenLocalValueContainer &out,
                          int *semanticTypes) {
  ZenParseTree *tree = params[i] ? params[i]->GetTree() : nullptr;
  if (!tree)
    throw ZenException(__FILE__, __LINE__, 21072,
                       "Invalid control input parameter: %d",
                       static_cast<int>(i + 1));
  tree->Evaluate(callIndex, out, semanticTypes ? &semanticTypes[i] : nullptr);
  int check = ZenValueContainer::CheckKind(kControlInput, out.GetTypeDescr().kind);
  if (check != 2)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, check);
  if (semanticTypes && descr) {
    const std::vector<ZenParamDescr *> &descrs = descr->GetParams(2);
    if (i < descrs.size() && descrs[i] && descrs[i]->GetSemTypeId() >= 0)
      semanticTypes[i] = descrs[i]->GetSemTypeId();
  }
}
} // namespace

int ZenProcLine::EvaluateControlInputs(ZenProcCall *call,
                                       ZenLocalValueContainerZtupleArray &inputs,
                                       int *semanticTypes) {
  if (!m_procedure)
    return 1;
  const std::vector<ZenProcLineParam *> &params = m_groups[2];
  inputs.Resize(static_cast<int64_t>(params.size()));
  uint64_t callIndex = call->GetCallIndex();
  for (uint64_t i = 0; i < params.size(); ++i) {
    try {
      EvaluateControlInput(params, m_operatorDescr, callIndex, i, inputs[i],
                           semanticTypes);
      inputs.ShareTuple(static_cast<int64_t>(i));
    } catch (ZbException &e) {
      MarkInputPosition(e, 1301, i);
      throw;
    }
  }
  return 0;
}

int ZenProcLine::EvaluateControlInputValues(ZenProcCall *call,
                                            ZenLocalValueContainerArray &inputs,
                                            int *semanticTypes) {
  if (!m_procedure)
    return 1;
  const std::vector<ZenProcLineParam *> &params = m_groups[2];
  inputs.Resize(static_cast<int64_t>(params.size()));
  uint64_t callIndex = call->GetCallIndex();
  for (uint64_t i = 0; i < params.size(); ++i) {
    try {
      EvaluateControlInput(params, m_operatorDescr, callIndex, i, inputs[i],
                           semanticTypes);
    } catch (ZbException &e) {
      MarkInputPosition(e, 1301, i);
      throw;
    }
  }
  return 0;
}

int ZenProcLine::MarkModifiedInputs(ZenProcCall *call) {
  for (int group : {0, 2}) {
    const std::vector<ZenParamDescr *> *descrs = GetParamDescrTable(group);
    if (!descrs)
      continue;
    const std::vector<ZenProcLineParam *> &params = m_groups[group];
    for (size_t i = 0; i < params.size() && i < descrs->size(); ++i) {
      if (!(*descrs)[i] || !(*descrs)[i]->IsModified() || !params[i])
        continue;
      ZenVariable *variable = params[i]->GetVariable();
      if (!variable)
        continue;
      if (ZenVariableInst *inst = variable->GetInstFor(call))
        inst->MarkChanged(-1, -1, true);
      if (call->IsFinished())
        return 104;
    }
  }
  return 0;
}

// Outputs -------------------------------------------------------------------

int ZenProcLine::StoreIconicOutputs(ZenProcCall *call, Zobject *keys,
                                    int status) {
  const std::vector<ZenProcLineParam *> &params = m_groups[1];
  for (size_t i = 0; i < params.size(); ++i) {
    if (!Produced(keys[i]))
      continue;
    ZenZobject object;
    // The holder owns the produced key from here on, stored or not.
    object.Attach(keys[i]);
    keys[i] = Z_KEY_NOT_PRODUCED;
    if (!Succeeded(status))
      continue;
    ZenParseTree *tree = params[i] ? params[i]->GetTree() : nullptr;
    if (!tree)
      throw ZenException(__FILE__, __LINE__, 21072,
                         "Invalid iconic output parameter: %d",
                         static_cast<int>(i + 1));
    tree->AssignIconic(call->GetCallIndex(), object, true);
    if (call->IsFinished())
      status = 104;
  }
  return status;
}

int ZenProcLine::StoreControlOutputs(ZenProcCall *call, Zctuple *tuples,
                                     int status,
                                     const ZenLocalValueContainerArray *inputs) {
  const std::vector<ZenProcLineParam *> &params = m_groups[3];
  if (params.empty())
    return status;
  ZenValueContainerList handleInputs;
  if (inputs)
    inputs->CollectHandleContainers(handleInputs);
  const std::vector<ZenParamDescr *> *descrs = GetParamDescrTable(3);
  for (size_t i = 0; i < params.size(); ++i) {
    if (!Produced(tuples[i]))
      continue;
    ZenTuple tuple;
    tuple.Adopt(tuples[i]);
    tuples[i].capacity = Z_CAPACITY_NOT_PRODUCED;
    if (!Succeeded(status))
      continue;
    ZenParseTree *tree = params[i] ? params[i]->GetTree() : nullptr;
    if (!tree)
      throw ZenException(__FILE__, __LINE__, 21072,
                         "Invalid control output parameter: %d",
                         static_cast<int>(i + 1));
    int semType = -1;
    if (descrs && i < descrs->size() && (*descrs)[i])
      semType = (*descrs)[i]->GetSemTypeId();
    uint64_t callIndex = call->GetCallIndex();
    if (inputs) {
      ZenLocalValueContainer value;
      value.TakeTupleWithHandleRefs(tuple, handleInputs);
      tree->AssignValue(callIndex, value, semType, true);
    } else {
      tree->AssignTupleMove(callIndex, tuple, semType, true);
    }
    if (call->IsFinished())
      status = 104;
  }
  return status;
}

namespace {
void ClearOutputVars(const std::vector<ZenProcLineParam *> &params,
                     uint64_t callIndex, const char *format) {
  for (size_t i = 0; i < params.size(); ++i) {
    ZenVariable *variable = params[i] ? params[i]->GetVariable() : nullptr;
    if (!variable)
      throw ZenException(__FILE__, __LINE__, 21072, format,
                         static_cast<int>(i + 1));
    if (ZenVariableInst *inst = variable->GetInst(callIndex))
      inst->ResetToType(true);
  }
}
} // namespace

void ZenProcLine::ClearIconicOutputVars(uint64_t callIndex) {
  ClearOutputVars(m_groups[1], callIndex, "Invalid iconic output parameter: %d");
}

void ZenProcLine::ClearControlOutputVars(uint64_t callIndex) {
  ClearOutputVars(m_groups[3], callIndex,
                  "Invalid control output parameter: %d");
}

// Publishing ------------------------------------------------------------------

void ZenProcLine::PublishChange(int kind, int64_t value) {
  if (m_procedure)
    m_procedure->PublishLine(this, kind, value);
}

// Use count and deferred deletion -------------------------------------------

void ZenProcLine::AddUse() { m_useCount.fetch_add(1); }

void ZenProcLine::ReleaseUse() {
  int32_t before = m_useCount.fetch_sub(1);
  // The last use of a line whose deletion was requested deletes it.
  if (before == (DeletePendingBit | 1))
    delete this;
}

void ZenProcLine::DeleteOrDefer(ZenProcLine *line) {
  if (!line)
    return;
  int32_t before = line->m_useCount.fetch_or(DeletePendingBit);
  // Unused and not requested before: nobody else will delete it.
  if (before == 0)
    delete line;
}

// Thread identifier and variables -------------------------------------------

ZenVariable *ZenProcLine::GetThreadVariable() const {
  return m_threadParam ? m_threadParam->GetVariable() : nullptr;
}

ZenVariableInst *ZenProcLine::GetThreadVariableInst(uint64_t callIndex,
                                                    ZenEngineHandleBase *handle) {
  ZenParseTree *tree = m_threadParam ? m_threadParam->GetTree() : nullptr;
  if (!tree)
    return nullptr;
  return tree->AssignHandle(callIndex, handle, ThreadIdSemTypeId(), true);
}

void ZenProcLine::CollectVariables(std::set<ZenVariable *> &out,
                                   bool withThreadParam) const {
  // Each parameter's collection starts with an empty list.
  std::list<ZenVariable *> found;
  for (const auto &group : m_groups)
    for (const ZenProcLineParam *param : group)
      if (param) {
        param->CollectVariables(found);
        out.insert(found.begin(), found.end());
      }
  if (withThreadParam && m_threadParam) {
    m_threadParam->CollectVariables(found);
    out.insert(found.begin(), found.end());
  }
}
