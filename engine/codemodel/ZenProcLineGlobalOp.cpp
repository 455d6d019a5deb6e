//===- ZenProcLineGlobalOp.cpp - The `global` declaration line ----------===//

#include "codemodel/ZenProcLineGlobalOp.h"

#include "codemodel/ZenGlobalVarMngr.h"
#include "codemodel/ZenProcedure.h"
#include "codemodel/ZenVariable.h"
#include "operatordb/ZenInternalOps.h"
#include "operatordb/ZenOperationId.h"

namespace {

constexpr uint32_t SyntaxErrorMask = 0xF7C0;

} // namespace

ZenProcLineGlobalOp::ZenProcLineGlobalOp(const std::string &declaredName,
                                         const ZenVarType &declaredType)
    : ZenProcLine(ZenOperationId(ZenOperationId::KindInternalOperation,
                                 ZenInternalOp::Global),
                  "global", nullptr),
      declaredName(declaredName), declaredType(declaredType) {}

ZenProcLineGlobalOp::ZenProcLineGlobalOp(const ZenProcLineGlobalOp &other)
    : ZenProcLine(other), declaredName(other.declaredName),
      declaredType(other.declaredType) {}

ZenProcLineGlobalOp::~ZenProcLineGlobalOp() {
  if (registered || localVariable.IsValid())
    SetRegistered(false);
  // Whatever happened to the local variable, the global must not keep a
  // declaration of a line that is gone.
  ZenGlobalVarMngr::Instance()->ForgetDeclarationLine(this);
}

ZenProcLine *ZenProcLineGlobalOp::Clone() const { return new ZenProcLineGlobalOp(*this); }

void ZenProcLineGlobalOp::BuildText(std::string &out, bool) {
  std::string text = BuildLinePrefix(true) + "global ";
  text += declaredType.kind == ZenVarType::KindIconic ? "object" : "tuple";
  if (declaredType.dimension > 0)
    text += " vector(" + std::to_string(declaredType.dimension) + ")";
  out = text + " " + declaredName + BuildTrailingComment();
}

void ZenProcLineGlobalOp::SetRegistered(bool on) {
  ZenProcedure *procedure = GetProcedure();
  if (on) {
    if (!localVariable && procedure && IsActive() && HasNoFlag(SyntaxErrorMask) &&
        !declaredName.empty())
      localVariable = procedure->GetOrCreateVariableForUse(declaredName, declaredType,
                                                           this, true, true);
    if (!localVariable || !HasNoFlag(SyntaxErrorMask) ||
        procedure->ContainsParam(declaredName))
      return;
    registered = true;
    ZenGlobalVarMngr::Instance()->AddDeclaration(this);
    return;
  }
  registered = false;
  if (!localVariable.IsValid())
    return;
  localVariable->RemoveUse(this);
  ZenGlobalVarMngr::Instance()->RemoveDeclaration(this);
  localVariable = nullptr;
}

void ZenProcLineGlobalOp::SetGlobalError(int code) {
  globalError = code;
  SetFlags(InvalidGlobalDefinition, code != 0, true);
}
