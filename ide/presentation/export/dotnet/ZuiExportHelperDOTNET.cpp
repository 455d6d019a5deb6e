#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"
#include "presentation/export/c/ExportCLiterals.h"
#include "presentation/export/ExportExpressionOps.h"
#include "presentation/export/ExportVectorTrees.h"
#include "presentation/export/ExportWindowOps.h"
#include "utilities/ZenTuple.h"

#include <list>
#include <string>

#include <zarvik/ztypes.h>

void ZuiExportHelperDOTNET::ExportErrorVarHandling() {
  ZuiExportHelper::ExportErrorVarHandling();
  if (currentProc)
    vars.Scan(currentProc);
  // Every procedure starts with errors raised and no error variable.
  giveError = true;
  errorVar.clear();
  errorVars.clear();
  needsSystemObject = false;
  needsTempStack = false;
  for (uint64_t i = 0; currentProc && i < currentProc->GetLineCount(); ++i) {
    ZenProcLine *line = currentProc->GetLine(i);
    if (!ExportVariables::IsCodeLine(line))
      continue;
    const std::string &op = line->GetOperatorName();
    if (op == "dev_error_var" && line->GetParamCount(2) > 0) {
      const std::string name = ExportVariables::VariableName(line->GetParam(2, 0)->GetTree());
      if (!name.empty())
        errorVars.insert(name);
    }
    if ((op == "set_check" || op == "dev_set_check") && line->GetParamCount(2) > 0 &&
        line->GetParamText(2, 0) == "'~give_error'")
      needsSystemObject = true;
    for (uint64_t o = 0; o < line->GetParamCount(1); ++o)
      for (uint64_t k = 0; k < line->GetParamCount(0); ++k)
        if (line->GetParamText(1, o) == line->GetParamText(0, k))
          needsTempStack = true;
  }
  pending.clear();
  pendingCount = 0;
}

bool ZuiExportHelperDOTNET::ExportNonCodeLine(ZenProcLine *line) {
  // The error-mode operators of the environment have a form in exported
  // code (a mode of the writer, an error variable, a release), and so has
  // the reading of exception data; stop has one in the template project.
  const std::string &op = line->GetOperatorName();
  if (line->IsActive() && line->IsValid() && !line->IsComment() &&
      (op == "dev_set_check" || op == "dev_error_var" || op == "dev_clear_obj" || op == "dev_get_exception_data" ||
       (op == "stop" && useTemplate)))
    return false;
  // The window stack and the display operators that stand for a library
  // operator are code in the languages that write call frames.
  if (OwnsCallArguments() && ExportVariables::IsCodeLine(line) && op.compare(0, 4, "dev_") == 0 &&
      !IsSpecialDevOperator(line, testMode) && IsExportedEnvironmentOperator(line))
    return false;
  return WriteNonCodeLine(line);
}

void ZuiExportHelperDOTNET::Unsupported(ZenProcLine *line, const std::string &what) const {
  throw ZbException(__FILE__, __LINE__, 20011,
                    std::string("cannot export ") + what + " to " + LanguageName() + ": " + line->GetText());
}

void ZuiExportHelperDOTNET::NotExportable(const ZenParseTree *tree) const {
  throw ZbException(__FILE__, __LINE__, 20011,
                    std::string("cannot export the expression '") + (tree ? tree->GetText(true) : std::string()) +
                        "' to " + LanguageName());
}

bool ZuiExportHelperDOTNET::IsGlobalValue(const std::string &name) const {
  const ExportVariable *var = vars.Find(name);
  return var && var->role == ExportVariable::Global && var->dimension == 0;
}

// A global is a field of the exported class (a module variable in Visual
// Basic): it is read through its getter, written into the procedure's
// working copy and stored back through its setter, which releases the
// value it held.
std::string ZuiExportHelperDOTNET::ControlRef(const std::string &name) const {
  if (IsGlobalValue(name))
    return "ExpGetGlobalVar_" + name + "()";
  if (IsLocalErrorVar(name))
    return WorkingCopy(name);
  return "zv_" + name + (vars.IsWrittenInput(name) ? CopySuffix() : std::string());
}

std::string ZuiExportHelperDOTNET::IconicRef(const std::string &name) const {
  if (IsGlobalValue(name))
    return "ExpGetGlobalVar_" + name + "()";
  return "zo_" + name + (vars.IsWrittenInput(name) ? CopySuffix() : std::string());
}

std::string ZuiExportHelperDOTNET::ControlTarget(const std::string &name) const {
  return IsGlobalValue(name) ? WorkingCopy(name) : ControlRef(name);
}

std::string ZuiExportHelperDOTNET::IconicTarget(const std::string &name) const {
  return IsGlobalValue(name) ? WorkingCopy(name) : IconicRef(name);
}

void ZuiExportHelperDOTNET::WriteGlobalWriteBack(const std::string &name) {
  if (IsGlobalValue(name))
    EmitLine("ExpSetGlobalVar_" + name + "(" + WorkingCopy(name) + ")" + StatementEndText());
}

std::string ZuiExportHelperDOTNET::SetErrorVariableText(const std::string &value) const {
  if (IsGlobalValue(errorVar))
    return "ExpSetGlobalVar_" + errorVar + "(" + value + ")";
  return ControlRef(errorVar) + " = " + value;
}

// Global vectors are changed in place: always under their own name.
std::string ZuiExportHelperDOTNET::VectorRef(const std::string &name) const {
  const ExportVariable *var = vars.Find(name);
  if (var && var->role == ExportVariable::Global)
    return name;
  return "zvec_" + name + (vars.IsWrittenInput(name) ? CopySuffix() : std::string());
}

std::string ZuiExportHelperDOTNET::Element(const ZenTuple &value, long long i, const ZenParseTree *tree) const {
  switch (value[i].GetType()) {
  case Z_TYPE_INT:
    return std::to_string(value[i].GetL());
  case Z_TYPE_REAL: {
    std::string text = CRealLiteral(value[i].GetD());
    // C and C++ spell infinities and NaN as divisions; .NET names them.
    if (text.front() == '(')
      text = text == "(0.0/0.0)" ? "double.NaN" : text[1] == '-' ? "double.NegativeInfinity" : "double.PositiveInfinity";
    return text;
  }
  case Z_TYPE_STRING:
    return StringLiteral(ConvertText(value[i].GetS() ? value[i].GetS() : ""));
  default:
    NotExportable(tree);
  }
}

std::string ZuiExportHelperDOTNET::Constant(const ZenParseTree *tree) {
  const ZenTuple &value = dynamic_cast<const ZenParseTreeConst *>(tree)->GetTuple();
  if (value.Length() == 0)
    return NewTuple(std::string());
  if (value.Length() == 1)
    return NewTuple(Element(value, 0, tree));
  std::string text = std::string(static_cast<size_t>(value.Length() - 2), '(') + "(" + NewTuple(Element(value, 0, tree)) + ")";
  for (Zlong i = 1; i < value.Length(); ++i)
    text += ".TupleConcat(" + Element(value, i, tree) + ")" + (i + 1 < value.Length() ? ")" : "");
  return text;
}

std::string ZuiExportHelperDOTNET::Expr(const ZenParseTree *tree) {
  if (!tree)
    NotExportable(tree);
  std::string name = ExportVariables::VariableName(tree);
  if (!name.empty()) {
    const ExportVariable *var = vars.Find(name);
    if (var && (var->iconic || var->dimension > 0))
      NotExportable(tree);
    return ControlRef(name);
  }
  if (tree->GetNodeKind() == ZenParseTree::KindConstant)
    return Constant(tree);
  std::string access = VectorAccess(tree);
  if (access.empty())
    access = DictRead(tree);
  if (!access.empty())
    return access;
  auto *op = dynamic_cast<const ZenParseTreeOp *>(tree);
  std::string function = op ? ExportTupleFunction(op) : std::string();
  if (function.empty())
    NotExportable(tree);
  // The first operand receives the call: zv_a.TupleAdd(zv_b).
  const std::string method = ConvertToMethodName(function);
  if (tree->GetOperandCount() == 0)
    return "ZTuple." + method + "()";
  std::string call = Expr(tree->GetOperand(0)) + "." + method + "(";
  for (int i = 1; i < tree->GetOperandCount(); ++i)
    call += (i > 1 ? ", " : "") + Expr(tree->GetOperand(i));
  return call + ")";
}

std::string ZuiExportHelperDOTNET::CallName(ZenProcLine *line) const {
  if (line->GetLineKind() == 1)
    return GetProcedureName(line->GetCalledProcedure());
  const std::string &op = line->GetOperatorName();
  if (op == "dev_display")
    return "ZOperatorSet.DispObj";
  if (op.compare(0, 4, "dev_") == 0)
    return "ZOperatorSet." + ConvertToMethodName(op.substr(4));
  return "ZOperatorSet." + ConvertToMethodName(op);
}

std::string ZuiExportHelperDOTNET::CallArguments(ZenProcLine *line, const std::string &outMarker) {
  std::string args;
  for (int g = 0; g < 4; ++g)
    for (uint64_t i = 0; i < line->GetParamCount(g); ++i) {
      const ZenParseTree *tree = line->GetParam(g, i)->GetTree();
      const std::string name = ExportVariables::VariableName(tree);
      const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
      const bool vector = var ? var->dimension > 0 : tree && tree->GetVectorDimension() > 0;
      std::string arg;
      if (g == 0)
        arg = vector ? VectorExpr(tree) : IconicExpr(tree);
      else if (g == 2)
        arg = vector ? VectorExpr(tree) : Expr(tree);
      else if (!var)
        // Outputs into elements would need a temporary per argument.
        Unsupported(line, "an output argument that is no variable");
      else
        arg = outMarker + (var->dimension > 0 ? VectorRef(name) : g == 1 ? IconicTarget(name) : ControlTarget(name));
      args += (args.empty() ? "" : ", ") + arg;
    }
  return args;
}

bool ZuiExportHelperDOTNET::IsCompatibilityLoop(ZenProcLine *line) {
  auto *loop = dynamic_cast<ZenProcLineForOp *>(line);
  return loop && loop->IsCompatibilityMode();
}

void ZuiExportHelperDOTNET::EmitLine(const std::string &text) {
  WriteLineIndent();
  Write("%s\n", text.c_str());
}

void ZuiExportHelperDOTNET::CheckParallelCall(ZenProcLine *line, int64_t counts[4]) const {
  line->GetParamCounts(counts);
  for (int g = 0; g < 4; ++g)
    for (int64_t i = 0; i < counts[g]; ++i) {
      const uint64_t k = static_cast<uint64_t>(i);
      const ZenParseTree *tree = line->GetParam(g, k)->GetTree();
      const bool variable = !ExportVariables::VariableName(tree).empty();
      // Inputs are handed over as they are; an output is bound to a
      // variable or to an element of a vector variable.
      const bool element = (g == 1 || g == 3) && IsElementNode(tree) && vars.Find(BaseVariableName(tree)) &&
                           !IsThreadVectorParam(line, g, k);
      if ((g == 2 && IsThreadVectorParam(line, g, k) && !variable) || (g != 2 && !variable && !element))
        Unsupported(line, "an argument of a parallel call that is no variable");
    }
  // Without a handle the thread is only started; an element of a tuple
  // vector is checked where the handle is stored.
  const ZenProcLineParam *handle = line->GetThreadParam();
  if (handle && !IsElementNode(handle->GetTree()) && !vars.Find(line->GetThreadParamText()))
    Unsupported(line, "a thread handle that is no variable");
}

std::string ZuiExportHelperDOTNET::ThreadCopyName(ZenProcLine *line, int group, uint64_t index) {
  ZenParamDescr *descr = line->GetParamDescr(group, index);
  const std::string name =
      descr ? descr->GetName() : "Param" + std::to_string(group) + "_" + std::to_string(index);
  if (IsThreadVectorParam(line, group, index))
    return "cbzvec_" + name;
  return (group < 2 ? "cbzo_" : "cbzv_") + name;
}

bool ZuiExportHelperDOTNET::IsThreadVectorParam(ZenProcLine *line, int group, uint64_t index) {
  if (ZenParamDescr *descr = line->GetParamDescr(group, index))
    return descr->GetType().dimension > 0;
  const ZenParseTree *tree = line->GetParam(group, index)->GetTree();
  return tree && tree->GetVectorDimension() > 0;
}

bool ZuiExportHelperDOTNET::ProcedureStartsThreads() const {
  for (uint64_t i = 0; currentProc && i < currentProc->GetLineCount(); ++i)
    if (ExportVariables::IsCodeLine(currentProc->GetLine(i)) && currentProc->GetLine(i)->IsParStart())
      return true;
  return false;
}

void ZuiExportHelperDOTNET::ScanUsedFeatures(ZenProgram *program, const ExportProcedureSet &procedures) {
  usesStop = false;
  usesExceptions = false;
  globalVectorDims.clear();
  auto scan = [this](ZenProcedure *procedure) {
    for (uint64_t i = 0; procedure && !procedure->IsLocked() && i < procedure->GetLineCount(); ++i) {
      const std::string &op = procedure->GetLine(i)->GetOperatorName();
      if (op == "stop")
        usesStop = true;
      if (op == "try" || op == "catch" || op == "throw" || op == "dev_get_exception_data")
        usesExceptions = true;
    }
    std::list<std::string> names;
    if (procedure)
      procedure->CollectVariablesWithPrefix("", names);
    for (const std::string &name : names)
      if (ZenVariable *variable = procedure->FindVariable(name))
        if (variable->GetGlobal() && variable->GetVectorDim() > 0)
          globalVectorDims[name] = variable->GetVectorDim();
  };
  for (ZenProcedure *procedure : procedures)
    scan(procedure);
  for (size_t i = 0; program && i < program->GetProcedureCount(); ++i)
    scan(program->GetProcedureAt(i));
}

int ZuiExportHelperDOTNET::GlobalVectorDim(const std::string &name) const {
  auto it = globalVectorDims.find(name);
  return it == globalVectorDims.end() ? 1 : it->second;
}
