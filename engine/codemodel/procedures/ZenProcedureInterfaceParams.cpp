//===- ZenProcedureInterfaceParams.cpp - Parameters and documentation ----===//
//
// The procedure dialogs edit a signature parameter by parameter; undo
// exchanges it whole. The documentation object carries the facts the
// descriptions show: chapters, short description, warning and, per
// parameter, semantic type, default value, value list and default type.
//
//===----------------------------------------------------------------------===//

#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/ZbException.h"

namespace {

bool IsIconicGroup(int group) { return group < Zen::ParInputControl; }

ZenVarType DefaultParamType(int group) {
  return IsIconicGroup(group) ? ZenVarType(ZenVarType::KindIconic, 0)
                              : ZenVarType(ZenVarType::KindControl, 0);
}

const char *DefaultSemType(int group) {
  return IsIconicGroup(group) ? "object" : "any";
}

const char *DefaultDefaultType(int group) {
  return IsIconicGroup(group) ? "object" : "tuple";
}

// Documentation that lacks a slot or a parameter reads as empty.
std::string ParamText(const ZenProcDocu &docu, const std::string &param,
                      const char *slot) {
  std::string text;
  try {
    docu.GetParamText(text, param, slot);
  } catch (const ZbException &) {
    text.clear();
  }
  return text;
}

std::list<std::string> ParamList(const ZenProcDocu &docu,
                                 const std::string &param, const char *slot) {
  std::list<std::string> values;
  try {
    docu.GetParamData(param, slot, values);
  } catch (const ZbException &) {
    values.clear();
  }
  return values;
}

} // namespace

//===----------------------------------------------------------------------===//
// Binding parameters to variables
//===----------------------------------------------------------------------===//

void ZenProcInterface::UnbindParam(ZenParamDescr *param) {
  if (!param)
    return;
  if (ZenVariable *variable = param->GetParamVariable())
    if (variable->GetParamDescr() == param)
      variable->ClearParamDescr(param);
  param->SetParamVariable(nullptr);
}

void ZenProcInterface::SetParams(const std::vector<ZenParamDescr *> params[4]) {
  // The replaced descriptions may be destroyed: no variable may keep them.
  for (int group = 0; group < Zen::ParGroupCount; ++group)
    for (ZenParamDescr *param : GetParams(group))
      UnbindParam(param);
  ZenOperatorDescr::SetParams(params);
}

void ZenProcInterface::TakeParams(std::vector<ZenParamDescr *> params[4]) {
  ZenOperatorDescr::TakeParams(params);
  for (int group = 0; group < Zen::ParGroupCount; ++group)
    for (ZenParamDescr *param : params[group])
      UnbindParam(param);
}

//===----------------------------------------------------------------------===//
// Editing parameters
//===----------------------------------------------------------------------===//

ZenParamDescr *ZenProcedure::SetParamDescr(int group, uint64_t index,
                                           const std::string &name,
                                           const std::string &defaultType,
                                           const std::string &semType) {
  return SetParamDescr(group, index, name, DefaultParamType(group),
                       defaultType, semType);
}

ZenParamDescr *ZenProcedure::SetParamDescr(int group, uint64_t index,
                                           const std::string &name,
                                           const ZenVarType &type,
                                           const std::string &defaultType,
                                           const std::string &semType) {
  ZenProcInterface *interface = GetInterface();
  if (!interface)
    throw ZbException(__FILE__, __LINE__, 20019, "proc interface");
  auto param = std::make_unique<ZenParamDescr>(group, name, type, defaultType,
                                               semType);
  ZenParamDescr *stored = interface->SetParam(
      group, static_cast<int64_t>(index), param.get());
  param.release();
  return stored;
}

void ZenProcedure::RemoveParam(int group, const std::string &name) {
  ZenProcInterface *interface = GetInterface();
  if (!interface)
    return;
  // The variable stays, but must not point at a destroyed description.
  if (interface->OwnsParams(group))
    ZenProcInterface::UnbindParam(interface->FindParam(group, name));
  interface->RemoveParam(group, name);
}

void ZenProcedure::RenameParam(int group, const std::string &oldName,
                               const std::string &newName) {
  if (ZenProcInterface *interface = GetInterface())
    interface->RenameParam(group, oldName, newName);
}

int64_t ZenProcedure::MoveParam(int group, int64_t index,
                                const std::string &name) {
  if (ZenProcInterface *interface = GetInterface())
    interface->MoveParam(group, index, name);
  return index;
}

//===----------------------------------------------------------------------===//
// Documentation
//===----------------------------------------------------------------------===//

void ZenProcedure::ApplyDocuToInterface() {
  ZenProcInterface *interface = GetInterface();
  ZenProcDocu *docu = m_docu.get();
  if (!docu) {
    if (interface)
      for (int group = 0; group < Zen::ParGroupCount; ++group)
        for (ZenParamDescr *param : interface->GetParams(group)) {
          if (!param)
            break;
          param->SetSemType(DefaultSemType(group));
          param->SetDefaultValueText(nullptr);
          param->SetValueList(static_cast<const char *const *>(nullptr));
          param->SetDefaultType(DefaultDefaultType(group));
        }
    m_procPublisher.Notify(DocuInstalled);
    return;
  }
  docu->SetOwningOperation(interface);
  if (!interface)
    return;

  std::list<std::string> chapters;
  try {
    docu->GetData("chapters", chapters);
  } catch (const ZbException &) {
    chapters.clear();
  }
  interface->SetChapters(chapters);
  Publish(ChaptersChanged);

  std::string text;
  docu->GetFormalData(text, "short");
  interface->SetShortDescription(text);
  Publish(ShortDescriptionChanged);

  std::string warning;
  docu->GetFormalData(warning, "warning");
  if (warning != interface->GetWarning()) {
    interface->SetWarning(warning);
    Publish(WarningChanged);
  }

  for (int group = 0; group < Zen::ParGroupCount; ++group)
    for (ZenParamDescr *param : interface->GetParams(group)) {
      // An empty slot ends the pass; the rest keep their values.
      if (!param)
        return;
      const std::string &name = param->GetName();
      std::string semType = ParamText(*docu, name, "sem_type");
      param->SetSemType(semType.empty() ? DefaultSemType(group) : semType);
      std::string value = ParamText(*docu, name, "default_value");
      param->SetDefaultValueText(value.empty() ? nullptr : value.c_str());
      std::list<std::string> values = ParamList(*docu, name, "values");
      if (values.empty())
        values = ParamList(*docu, name, "value_list");
      param->SetValueList(values);
      std::string defaultType = ParamText(*docu, name, "default_type");
      param->SetDefaultType(defaultType.empty() ? DefaultDefaultType(group)
                                                : defaultType);
    }
  m_procPublisher.Notify(DocuInstalled);
}

//===----------------------------------------------------------------------===//
// Exchanging the signature (undo)
//===----------------------------------------------------------------------===//

void ZenProcedure::SwapInterface(std::vector<ZenParamDescr *> params[4],
                                 ZenProcDocu *&docu,
                                 std::list<ZenProcedure *> &callers) {
  ZenProcInterface *interface = GetInterface();
  if (!interface)
    throw ZbException(__FILE__, __LINE__, 20019, "proc interface");
  // Running calls were set up for the old signature.
  AbortProcCalls(nullptr);
  std::vector<ZenParamDescr *> previous[Zen::ParGroupCount];
  interface->TakeParams(previous);
  interface->SetParams(params);

  std::list<ZenProcLineProcedure *> lines;
  GetSubscribers(lines);
  for (ZenProcLineProcedure *line : lines) {
    line->BindProcedure(this, false);
    if (ZenProcedure *owner = line->GetProcedure())
      callers.push_back(owner);
  }

  for (int group = 0; group < Zen::ParGroupCount; ++group)
    params[group] = previous[group];
  docu = SetDocu(docu, true);
  Publish(InterfaceSwapped);
}
