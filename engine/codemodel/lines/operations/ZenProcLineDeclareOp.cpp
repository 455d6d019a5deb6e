//===- ZenProcLineDeclareOp.cpp - Lines that declare, not execute ---------===//

#include "codemodel/lines/operations/ZenProcLineDeclareOp.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "infra/ZbException.h"

std::string ZenProcLineDeclareOp::GetDeclarationText() const {
  if (GetParamCount(2) == 0 || !GetParam(2, 0))
    return std::string();
  return GetParam(2, 0)->GetStoredText();
}

void ZenProcLineDeclareOp::OnAttached() {
  SetDeclared(IsActive());
  ZenProcLineNoExecOp::OnAttached();
}

void ZenProcLineDeclareOp::OnDetached() {
  ZenProcLineNoExecOp::OnDetached();
  SetDeclared(false);
}

void ZenProcLineDeclareOp::AttachToProcedure(ZenProcedure *procedure) {
  ZenProcLineNoExecOp::AttachToProcedure(procedure);
  SetDeclared(true);
}

bool ZenProcLineDeclareOp::DetachFromProcedure() {
  SetDeclared(false);
  return ZenProcLineNoExecOp::DetachFromProcedure();
}

void ZenProcLineDeclareOp::SetActive(bool active, bool notify,
                                     int changeValue) {
  if (active == IsActive())
    return;
  ZenProcLineNoExecOp::SetActive(active, notify, changeValue);
  ZenExternProcMngr::CreateInstance();
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  manager->ClearStateFlag();
  SetDeclared(active);
  manager->ClearStateFlag();
}

bool ZenProcLineDeclareOp::InheritSettings(ZenProcLine *other) {
  const bool wasDeclared = declared;
  if (wasDeclared)
    SetDeclared(false);
  bool changed = ZenProcLineNoExecOp::InheritSettings(other);
  if (changed)
    SetProcedure(GetProcedure(), true);
  if (wasDeclared)
    SetDeclared(true);
  return changed;
}

bool ZenProcLineDeclareOp::StoreParamText(ZenProcLineParam *param,
                                          const std::string &text,
                                          bool keepParseResult) {
  auto *input = dynamic_cast<ZenProcLineInputParam *>(param);
  if (!input)
    throw ZbException(__FILE__, __LINE__, 20011,
                      "Wrong parameter in SetParamText: op=%s",
                      GetOperatorName().c_str());
  if (!keepParseResult)
    DropParseResult();
  return input->SetLiteralText(text);
}

void ZenProcLineDeclareOp::AddParamError(ZenProcLineParam *param, int code,
                                         const int32_t range[4], int kind,
                                         const std::string &message,
                                         uint32_t flag) {
  if (param)
    new ZenParseTreeError(&param->GetErrors(), code, range, kind, message);
  if (flag)
    SetFlags(flag, true, true);
}
