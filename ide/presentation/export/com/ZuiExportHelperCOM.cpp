#include "presentation/export/com/ZuiExportHelperCOM.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"
#include "presentation/export/ExportWindowOps.h"
#include "presentation/export/ExportExpressionOps.h"
#include "utilities/ZenTuple.h"

#include <cctype>
#include <list>

#include <zarvik/ztypes.h>

std::string ZuiExportHelperCOM::ComMethodName(const std::string &name) {
  std::string result;
  bool upper = true;
  for (char c : name) {
    if (c == '_') {
      upper = true;
      continue;
    }
    const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
    if (upper && letter) {
      result.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
      upper = false;
    } else {
      // A digit where a capital is due keeps the turn for the next letter.
      result.push_back(c);
    }
  }
  return result;
}

void ZuiExportHelperCOM::Unsupported(ZenProcLine *line, const std::string &what) const {
  throw ZbException(__FILE__, __LINE__, 20011,
                    std::string("cannot export ") + what + " to " + LanguageName() + ": " + line->GetText());
}

void ZuiExportHelperCOM::NotExportable(const ZenParseTree *tree) const {
  throw ZbException(__FILE__, __LINE__, 20011,
                    std::string("cannot export the expression '") + (tree ? tree->GetText(true) : std::string()) +
                        "' to " + LanguageName());
}

void ZuiExportHelperCOM::EmitLine(const std::string &text) {
  ResetColumn();
  WriteLineIndent();
  Write("%s\n", text.c_str());
}

std::string ZuiExportHelperCOM::ConstantText(ZenProcLine *line, uint64_t index) {
  if (line->GetParamCount(2) <= index)
    return std::string();
  auto *constant = dynamic_cast<const ZenParseTreeConst *>(line->GetParam(2, index)->GetTree());
  if (!constant || constant->GetTuple().Length() < 1 || constant->GetTuple()[0].GetType() != Z_TYPE_STRING)
    return std::string();
  const char *text = constant->GetTuple()[0].GetS();
  return text ? text : "";
}

std::string ZuiExportHelperCOM::TargetName(ZenProcLine *line) const {
  if (line->GetParamCount(3) < 1)
    Unsupported(line, "a line without output");
  const std::string name = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
  const ExportVariable *var = vars.Find(name);
  if (!var || var->iconic || var->dimension > 0)
    Unsupported(line, "an output that is no control variable");
  return name;
}

namespace {

[[noreturn]] void RefuseVectorParameter(const std::string &name, const char *language) {
  throw ZbException(__FILE__, __LINE__, 20011,
                    std::string("cannot export the vector parameter '") + name + "' to " + language);
}

} // namespace

void ZuiExportHelperCOM::WriteInputIconicVectorParam(int, const std::string &name) {
  RefuseVectorParameter(name, LanguageName());
}
void ZuiExportHelperCOM::WriteOutputIconicVectorParam(int, const std::string &name) {
  RefuseVectorParameter(name, LanguageName());
}
void ZuiExportHelperCOM::WriteInputControlVectorParam(int, const std::string &name) {
  RefuseVectorParameter(name, LanguageName());
}
void ZuiExportHelperCOM::WriteOutputControlVectorParam(int, const std::string &name) {
  RefuseVectorParameter(name, LanguageName());
}

std::string ZuiExportHelperCOM::TargetNameOfInput(ZenProcLine *line) const {
  const std::string name =
      line->GetParamCount(2) > 0 ? ExportVariables::VariableName(line->GetParam(2, 0)->GetTree()) : std::string();
  const ExportVariable *var = vars.Find(name);
  if (!var || var->iconic || var->dimension > 0)
    Unsupported(line, "an error variable that is no control variable");
  return name;
}

std::string ZuiExportHelperCOM::ControlRef(const std::string &name) const {
  return (IsLocalErrorVar(name) ? "ExpTmpLocalVar_" : "zv_") + name;
}

bool ZuiExportHelperCOM::IsLocalErrorVar(const std::string &name) const {
  if (!errorVariables.count(name))
    return false;
  const ExportVariable *var = vars.Find(name);
  return var && var->role == ExportVariable::Local;
}

bool ZuiExportHelperCOM::NeedsRelease(const std::string &name) const {
  return ExportVariables::IsUsedByCode(currentProc, name, useTemplate ? ExportVariables::OpensWindow : nullptr);
}

void ZuiExportHelperCOM::WriteCopyReleases() {
  for (const std::string &name : inputCopies)
    EmitLine(Release("zo_" + name + "_COPY_INP_TMP"));
}

void ZuiExportHelperCOM::WriteLocalIconicReleases() {
  for (const ExportVariable &var : vars.Locals())
    if (var.iconic && var.dimension == 0 && NeedsRelease(var.name))
      EmitLine(Release("zo_" + var.name));
}

void ZuiExportHelperCOM::DeclareErrorVariables() {
  std::vector<std::string> names;
  for (const std::string &name : errorVariables)
    names.push_back(vars.Find(name) ? ErrorWorkingCopyDecl(name) : ErrorNumberDecl(name));
  WriteDeclarationStatements(ErrorVariableTypeWord(), names);
}

void ZuiExportHelperCOM::InitIconicVariables(const std::function<std::string(const std::string &)> &init) {
  if (currentProc && !currentProc->IsMain())
    for (ZenParamDescr *param : currentProc->GetInterface()->GetParams(1))
      EmitLine(init("zo_" + param->GetName()));
  for (const ExportVariable &var : vars.Locals())
    if (var.iconic && var.dimension == 0 && NeedsRelease(var.name))
      EmitLine(init("zo_" + var.name));
}

std::string ZuiExportHelperCOM::IconicRef(const std::string &name) const {
  return "zo_" + name + (inputCopies.count(name) ? "_COPY_INP_TMP" : "");
}

void ZuiExportHelperCOM::ScanUsedFeatures(ZenProgram *program, const ExportProcedureSet &procedures) {
  exceptionsUsed = elementHelpersNeeded = stopUsed = false;
  auto scan = [this](ZenProcedure *procedure) {
    if (!procedure || procedure->IsLocked())
      return;
    for (uint64_t i = 0; i < procedure->GetLineCount(); ++i) {
      const std::string &op = procedure->GetLine(i)->GetOperatorName();
      if (op == "stop")
        stopUsed = true;
      else if (op == "insert" || op == "assign_at")
        elementHelpersNeeded = true;
      else if (op == "try" || op == "catch" || op == "throw" || op == "dev_get_exception_data")
        exceptionsUsed = elementHelpersNeeded = true;
    }
  };
  // (Every listed procedure: an export of one procedure lists it too.)
  for (ZenProcedure *procedure : procedures)
    scan(procedure);
  for (size_t i = 0; program && i < program->GetProcedureCount(); ++i)
    scan(program->GetProcedureAt(i));
}

void ZuiExportHelperCOM::ExportErrorVarHandling() {
  ZuiExportHelper::ExportErrorVarHandling();
  replacesElements = checksOff = iconicClash = controlClash = exceptionsUsed = false;
  errorVariables.clear();
  firstErrorVar.clear();
  inputCopies.clear();
  giveError = true;
  errorVar.clear();
  tryDepth = 0;
  lastWasJump = false;
  blocks.Reset(currentProc);
  if (!currentProc)
    return;
  vars.Scan(currentProc);
  for (const std::string &name : vars.WrittenInputs()) {
    const ExportVariable *var = vars.Find(name);
    if (var && var->iconic)
      inputCopies.insert(name);
  }
  for (uint64_t i = 0; i < currentProc->GetLineCount(); ++i) {
    ZenProcLine *line = currentProc->GetLine(i);
    if (!ExportVariables::IsCodeLine(line))
      continue;
    const std::string &op = line->GetOperatorName();
    if (op == "insert" || op == "assign_at")
      replacesElements = true;
    else if (op == "dev_error_var" && line->GetParamCount(2) > 0) {
      const std::string name = ExportVariables::VariableName(line->GetParam(2, 0)->GetTree());
      if (!name.empty()) {
        if (firstErrorVar.empty())
          firstErrorVar = name;
        errorVariables.insert(name);
      }
    } else if ((op == "dev_set_check" || op == "set_check") && ConstantText(line, 0) == "~give_error")
      checksOff = true;
    else if (op == "try" || op == "catch" || op == "throw" || op == "dev_get_exception_data")
      exceptionsUsed = true;
    for (uint64_t in = 0; in < line->GetParamCount(0); ++in)
      if (IsInOut(line, 0, in))
        iconicClash = true;
    if (op != "insert" && op != "assign" && op != "assign_at")
      for (uint64_t in = 0; in < line->GetParamCount(2); ++in)
        if (IsInOut(line, 2, in))
          controlClash = true;
  }
  owesExceptions = owesExceptions || exceptionsUsed;
  owesElementHelpers = owesElementHelpers || exceptionsUsed || replacesElements;
  for (uint64_t i = 0; i < currentProc->GetLineCount(); ++i)
    if (currentProc->GetLine(i)->GetOperatorName() == "stop")
      owesStop = true;
  std::list<std::string> names;
  if (!HasGlobals())
    currentProc->CollectVariablesWithPrefix("", names);
  for (const std::string &name : names)
      if (const ExportVariable *var = vars.Find(name))
        if (var->role == ExportVariable::Global)
          throw ZbException(__FILE__, __LINE__, 20011,
                            std::string("cannot export the global variable '") + name + "' to " + LanguageName());
}

bool ZuiExportHelperCOM::IsInOut(ZenProcLine *line, int group, uint64_t index) {
  const std::string text = line->GetParamText(group, index);
  if (group == 2 && ExportVariables::VariableName(line->GetParam(2, index)->GetTree()).empty())
    return false;
  for (uint64_t out = 0; out < line->GetParamCount(group + 1); ++out)
    if (line->GetParamText(group + 1, out) == text)
      return true;
  return false;
}

bool ZuiExportHelperCOM::ExportNonCodeLine(ZenProcLine *line) {
  const std::string &op = line->GetOperatorName();
  const bool code = line->IsActive() && line->IsValid() && !line->IsComment();
  // The interface has no threads; a start without a handle is refused too.
  if (code && line->IsParStart())
    Unsupported(line, "a parallel call");
  // The error-mode operators and the reading of exception data have a
  // form in exported code; stop has one in the template project.
  if (code && (op == "dev_set_check" || op == "dev_error_var" || op == "dev_clear_obj" ||
               op == "dev_get_exception_data" || (op == "stop" && useTemplate)))
    return false;
  // The window stack and the display operators that stand for a library
  // operator are code.
  if (code && op.compare(0, 4, "dev_") == 0 && !IsSpecialDevOperator(line, testMode) &&
      IsExportedEnvironmentOperator(line))
    return false;
  return WriteNonCodeLine(line);
}

std::string ZuiExportHelperCOM::Element(const ZenTuple &value, long long i, const ZenParseTree *tree) const {
  switch (value[i].GetType()) {
  case Z_TYPE_INT:
    return std::to_string(value[i].GetL());
  case Z_TYPE_REAL:
    return RealConstant(value[i].GetD());
  case Z_TYPE_STRING:
    return StringConstant(ConvertText(value[i].GetS() ? value[i].GetS() : ""));
  default:
    NotExportable(tree);
  }
}

std::string ZuiExportHelperCOM::Constant(const ZenParseTree *tree) {
  const ZenTuple &value = dynamic_cast<const ZenParseTreeConst *>(tree)->GetTuple();
  if (value.Length() == 0)
    return EmptyTuple();
  // Tuple.TupleConcat(Tuple.TupleConcat(1,2),3)
  std::string text = Element(value, 0, tree);
  for (Zlong i = 1; i < value.Length(); ++i)
    text = "Tuple.TupleConcat(" + text + "," + Element(value, i, tree) + ")";
  return text;
}

std::string ZuiExportHelperCOM::Expr(const ZenParseTree *tree) {
  if (!tree)
    NotExportable(tree);
  const std::string name = ExportVariables::VariableName(tree);
  if (!name.empty()) {
    const ExportVariable *var = vars.Find(name);
    if (var && (var->iconic || var->dimension > 0))
      NotExportable(tree);
    return ControlRef(name);
  }
  if (tree->GetNodeKind() == ZenParseTree::KindConstant)
    return Constant(tree);
  auto *op = dynamic_cast<const ZenParseTreeOp *>(tree);
  const std::string function = op ? ExportTupleFunction(op) : std::string();
  if (function.empty())
    NotExportable(tree);
  if (function == "tuple_neg" && tree->GetOperand(0)->GetNodeKind() == ZenParseTree::KindConstant)
    return "-" + Expr(tree->GetOperand(0));
  std::string call = "Tuple." + ComMethodName(function) + "(";
  for (int i = 0; i < tree->GetOperandCount(); ++i)
    call += (i ? "," : "") + Expr(tree->GetOperand(i));
  return call + ")";
}

std::string ZuiExportHelperCOM::CallName(ZenProcLine *line) const {
  if (line->GetLineKind() == 1)
    return GetProcedureName(line->GetCalledProcedure());
  const std::string &op = line->GetOperatorName();
  if (op == "dev_display")
    return "Op.DispObj";
  return "Op." + ComMethodName(op.compare(0, 4, "dev_") == 0 ? op.substr(4) : op);
}

void ZuiExportHelperCOM::ExportCall(ZenProcLine *line) {
  // Inputs that the call also writes are copied first, so the call reads
  // the old value; the old output objects are released.
  long iconicCopies = 0, controlCopies = 0;
  for (uint64_t i = 0; i < line->GetParamCount(0); ++i)
    if (IsInOut(line, 0, i)) {
      CopyIconicInput(IconicRef(ExportVariables::VariableName(line->GetParam(0, i)->GetTree())));
      ++iconicCopies;
    }
  for (uint64_t i = 0; i < line->GetParamCount(2); ++i)
    if (IsInOut(line, 2, i)) {
      CopyControlInput(ControlRef(ExportVariables::VariableName(line->GetParam(2, i)->GetTree())));
      ++controlCopies;
    }
  ReleaseIconicOutputs(line);
  std::string args;
  auto add = [&](const std::string &arg) { args += (args.empty() ? "" : ", ") + arg; };
  long counter = iconicCopies;
  for (uint64_t i = 0; i < line->GetParamCount(0); ++i) {
    const ZenParseTree *tree = line->GetParam(0, i)->GetTree();
    const std::string name = ExportVariables::VariableName(tree);
    const ExportVariable *var = vars.Find(name);
    if (!var || !var->iconic || var->dimension > 0)
      NotExportable(tree);
    add(IsInOut(line, 0, i) ? IconicCopy(counter--) : IconicRef(name));
  }
  for (uint64_t i = 0; i < line->GetParamCount(1); ++i) {
    const std::string name = ExportVariables::VariableName(line->GetParam(1, i)->GetTree());
    const ExportVariable *var = vars.Find(name);
    if (!var || !var->iconic || var->dimension > 0)
      Unsupported(line, "an output that is no iconic variable");
    add(IconicOutput(IconicRef(name)));
  }
  counter = controlCopies;
  std::vector<std::string> inputs;
  for (uint64_t i = 0; i < line->GetParamCount(2); ++i)
    inputs.push_back(IsInOut(line, 2, i) ? ControlCopy(counter--) : Expr(line->GetParam(2, i)->GetTree()));
  PlaceWindowArgument(line, inputs);
  for (const std::string &input : inputs)
    add(input);
  for (uint64_t i = 0; i < line->GetParamCount(3); ++i) {
    const std::string name = ExportVariables::VariableName(line->GetParam(3, i)->GetTree());
    const ExportVariable *var = vars.Find(name);
    if (!var || var->iconic || var->dimension > 0)
      Unsupported(line, "an output that is no control variable");
    add(ControlOutput(ControlRef(name)));
  }
  EmitLine(CallPrefix() + CallName(line) + "(" + args + ")" + StatementEnd());
  for (long k = 0; k < iconicCopies; ++k)
    ReleaseIconicCopy(k);
  if (iconicCopies > 0)
    EmitLine("SP_O = 0" + StatementEnd());
  if (controlCopies > 0)
    EmitLine("SP_C = 0" + StatementEnd());
}

void ZuiExportHelperCOM::WriteLoopEndEvents(const char *doEvents) {
  ++indentLevel;
  for (const char *text : {"#If USE_DO_EVENTS Then", "' Please note: The call of DoEvents() is only a hack to",
                           "' enable VB to react on events. Please change the code",
                           "' so that it can handle events in a standard way.", doEvents, "#End If"})
    EmitLine(text);
  --indentLevel;
}

bool ZuiExportHelperCOM::ExportBasicControlLine(ZenProcLine *line, bool afterJump) {
  const std::string op = line->GetOperatorName();
  const int index = line->GetLineIndex(true);
  auto in = [&](uint64_t i) { return Expr(line->GetParam(2, i)->GetTree()); };
  auto label = [&]() {
    const std::string text = blocks.LabelIfUsed(index);
    if (!text.empty())
      EmitLine(text);
  };
  if (op == "assign") {
    const std::string name = TargetName(line);
    EmitLine(TargetRef(name) + " = " + in(0));
    WriteBack(name);
  } else if (op == "for") {
    const std::string name = TargetName(line);
    EmitLine("For " + TargetRef(name) + "=" + in(0) + " To " + in(1) + " Step " + in(2));
    WriteBack(name);
    blocks.Open(op, index);
  } else if (op == "while") {
    EmitLine("Do While " + in(0));
    blocks.Open(op, index);
  } else if (op == "repeat") {
    EmitLine("Do");
    blocks.Open(op, index);
  } else if (op == "endfor" || op == "endwhile" || op == "until") {
    WriteBasicLoopEndEvents();
    label();
    EmitLine(op == "endfor" ? "Next" : op == "endwhile" ? "Loop" : "Loop Until " + in(0));
    blocks.Close();
  } else if (op == "if" || op == "elseif") {
    EmitLine((op == "if" ? "If " : "Elseif ") + in(0) + " Then");
    if (op == "if")
      blocks.Open(op, index);
  } else if (op == "else") {
    EmitLine("Else");
  } else if (op == "endif") {
    EmitLine("End If");
    blocks.Close();
  } else if (op == "switch" || op == "case" || op == "default" || op == "endswitch") {
    const std::string text = op == "switch"  ? "Select Case " + in(0)
                             : op == "case"  ? "Case " + line->GetParamText(2, 0)
                             : op == "default" ? std::string("Case Else")
                                               : std::string("End Select");
    for (const std::string &part : blocks.SwitchLines(op, index, afterJump, text))
      EmitLine(part);
  } else if (op == "break" || op == "continue") {
    const std::string jump = blocks.Jump(op);
    if (!jump.empty())
      EmitLine(jump);
  } else if (op == "exit") {
    EmitLine("End");
  } else {
    return false;
  }
  return true;
}

void ZuiExportHelperCOM::WriteOwedHelperRoutines() {
  const bool procedureExceptions = exceptionsUsed;
  exceptionsUsed = owesExceptions;
  elementHelpersNeeded = owesElementHelpers;
  stopUsed = owesStop;
  WriteHelperRoutines();
  exceptionsUsed = procedureExceptions;
}

std::string ZuiExportHelperCOM::ModuleBaseName(const std::string &path) {
  std::string base = path;
  const size_t slash = base.find_last_of("/\\");
  if (slash != std::string::npos)
    base = base.substr(slash + 1);
  const size_t dot = base.find('.');
  if (dot != std::string::npos)
    base = base.substr(0, dot);
  return base;
}

void ZuiExportHelperCOM::ExportSetCheck(ZenProcLine *line, const std::string &commentName,
                                        const std::string &setCheckCall) {
  const std::string mode = ConstantText(line, 0);
  if (mode == "give_error" || mode == "~give_error") {
    WriteComment(" " + commentName + " (\"" + mode + "\")");
    giveError = mode == "give_error";
  } else {
    EmitLine(setCheckCall + "(" + Expr(line->GetParam(2, 0)->GetTree()) + ")" + StatementEnd());
  }
}

bool ZuiExportHelperCOM::SwitchErrorVar(ZenProcLine *line, bool &changed) {
  changed = false;
  if (line->GetParamCount(2) > 1 && line->GetParamText(2, 1) == "0") {
    if (!errorVar.empty())
      WriteComment(" Error variable '" + ControlRef(errorVar) + "' deactivated");
    errorVar.clear();
    return false;
  }
  const std::string name = TargetNameOfInput(line);
  if (errorVar != name) {
    WriteComment(" Error variable '" + ControlRef(name) + "' activated");
    changed = true;
  }
  errorVar = name;
  return true;
}
