//===- ZenJitCodeGenControl.cpp - Dispatch of control-statement lines -----===//
//
// Evaluates what a control line tests or loops over and calls the block
// generator of its statement. Values that outlive the line (the switch
// value, a for loop's start, end and step) get slots of their own instead of
// the line's reusable temporaries.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/lines/control/ZenProcLineControlOp.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"
#include "operatordb/ZenControlOpDescr.h"

namespace {

ZenParseTree *ParamTree(ZenProcLine *line, int group, uint64_t index) {
  ZenProcLineParam *param = index < line->GetParamCount(group) ? line->GetParam(group, index) : nullptr;
  return param ? param->GetTree() : nullptr;
}

} // namespace

llvm::Value *ZenJitCodeGen::GenControlValue(ZenProcLine *line, const std::string &name, bool *release) {
  ZenParseTree *tree = ParamTree(line, 2, 0);
  if (!tree)
    ThrowJitNull("condition", 4400);
  *release = false;
  m_currentParam = 0;
  return GenParamValue(tree, release, false, name, name != "#switch_condition",
                       ZenVarType(ZenVarType::KindControl, 0));
}

llvm::Value *ZenJitCodeGen::GenLoopValue(ZenParseTree *expr, const std::string &name) {
  if (!expr)
    ThrowJitNull(name.c_str() + 5, 4290);
  bool temporary = false;
  llvm::Value *slot = GenParamValue(expr, &temporary, true, name, false, ZenVarType(ZenVarType::KindControl, 0));
  if (temporary)
    return slot;
  llvm::AllocaInst *own = AllocateVariable(name, "@TUPLE", false, RegisterNone, nullptr, false);
  GenErrorCheck(CallRuntime("@c__CopyTuple", {GenLoadContext(), Load(slot), own}),
                MakeTypedConstant("Zerror", 2), KindCopy);
  return own;
}

void ZenJitCodeGen::LowerControlLine(ZenProcLine *line) {
  auto *control = dynamic_cast<ZenProcLineControlOp *>(line);
  if (!control)
    throw ZenJitTextError("Unknown Line Type");
  bool release = false;
  switch (control->GetStatement()) {
  case ZenControlStatement::If:
  case ZenControlStatement::IfElse: {
    // Separate statements: the flag is set by the evaluation, and argument
    // order would leave it unset when read first.
    llvm::Value *slot = GenControlValue(line, "#if_condition", &release);
    GenIf(slot, release);
    return;
  }
  case ZenControlStatement::ElseIf: {
    GenElseIfHead();
    llvm::Value *slot = GenControlValue(line, "#elseif_condition", &release);
    GenElseIfTest(slot, release);
    return;
  }
  case ZenControlStatement::Else:
    GenElse();
    return;
  case ZenControlStatement::EndIf:
    GenEndIf();
    return;
  case ZenControlStatement::For: {
    // Loops marked to use an internal index count on one of their own, so
    // changes of the loop variable in the body do not steer them.
    auto *loop = dynamic_cast<ZenProcLineForOp *>(line);
    const bool internalIndex = loop && loop->IsCompatibilityMode();
    auto *variable = dynamic_cast<ZenParseTreeVar *>(ParamTree(line, 3, 0));
    if (!variable || !variable->GetVariable())
      throw ZenJitTextError("vector expressions: for loop with a vector expression as index variable");
    m_pendingForValues.clear();
    m_currentParam = 0;
    llvm::Value *start = GenLoopValue(ParamTree(line, 2, 0), "#for_start");
    m_pendingForValues = {start};
    m_currentParam = 1;
    llvm::Value *end = GenLoopValue(ParamTree(line, 2, 1), "#for_end");
    m_pendingForValues.push_back(end);
    m_currentParam = 2;
    llvm::Value *step = GenLoopValue(ParamTree(line, 2, 2), "#for_step");
    m_pendingForValues.clear();
    OpenForRegion(start, end, step);
    GenFor(variable->GetVariable()->GetName(), start, end, step, internalIndex);
    return;
  }
  case ZenControlStatement::EndFor:
    GenEndFor();
    CloseForRegion();
    return;
  case ZenControlStatement::While: {
    GenWhileHead();
    llvm::Value *slot = GenControlValue(line, "#while_condition", &release);
    GenWhileTest(Load(slot), release);
    return;
  }
  case ZenControlStatement::EndWhile:
    GenEndWhile();
    return;
  case ZenControlStatement::Repeat:
    GenRepeat();
    return;
  case ZenControlStatement::Until: {
    GenUntilHead();
    // Line-local: the test uses the value at once.
    llvm::Value *slot = GenControlValue(line, "#until_condition", &release);
    GenUntilTest(slot, release);
    return;
  }
  case ZenControlStatement::Break:
    if (m_breakScopes.empty())
      throw ZenJitTextError("Not in a loop or switch, but BREAK detected");
    GenBreak(m_breakScopes.back() == 'S');
    return;
  case ZenControlStatement::Continue:
    GenContinue();
    return;
  case ZenControlStatement::Try:
    GenTry();
    return;
  case ZenControlStatement::Catch:
    GenCatch(ParamTree(line, 3, 0));
    return;
  case ZenControlStatement::EndTry:
    GenEndTry();
    return;
  case ZenControlStatement::Switch: {
    llvm::Value *slot = GenControlValue(line, "#switch_condition", &release);
    GenSwitch(slot, release);
    return;
  }
  case ZenControlStatement::Case: {
    GenCaseHead();
    llvm::Value *slot = GenControlValue(line, "#case_condition", &release);
    GenCaseTest(slot, release);
    return;
  }
  case ZenControlStatement::Default:
    GenCaseHead();
    GenCaseTest(nullptr, false);
    return;
  case ZenControlStatement::EndSwitch:
    GenEndSwitch();
    return;
  default:
    throw ZenJitTextError("Unknown control statement '" + line->GetOperatorName() + "'");
  }
}
