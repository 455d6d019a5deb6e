// Procedure frame and program lines of the C writer.

#include "presentation/export/c/ZuiExportHelperC.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeDictAccess.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "presentation/export/ExportWindowOps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsIdeOnly(const std::string &name) {
  return name.compare(0, 4, "dev_") == 0;
}

} // namespace

void ZuiExportHelperC::ExportErrorVarHandling() {
  ZuiExportHelper::ExportErrorVarHandling();
  blocks.clear();
  extraIndent = 0;
  returnUsed = false;
  needsCondition = false;
  forLines.clear();
  isMainProcedure = false;
  errorVariable.clear();
  if (!currentProc)
    return;
  isMainProcedure = currentProc->GetKind() == 0;
  vars.Scan(currentProc);
  for (uint64_t i = 0; i < currentProc->GetLineCount(); ++i) {
    ZenProcLine *line = currentProc->GetLine(i);
    if (!ExportVariables::IsCodeLine(line))
      continue;
    const std::string &op = line->GetOperatorName();
    if (op == "if" || op == "elseif" || op == "while" || op == "until" || op == "switch")
      needsCondition = true;
    if (op == "for")
      forLines.push_back(static_cast<int>(i));
  }
}

void ZuiExportHelperC::DeclareLocalVariables() {
  currentLine = nullptr;
  auto declareList = [this](const char *type, bool iconic) {
    bool any = false;
    ResetColumn();
    for (const ExportVariable &var : vars.Locals()) {
      if (var.iconic != iconic || var.dimension > 0)
        continue;
      if (!any) {
        WriteLineIndent();
        Write("%s  ", type);
      } else if (column > 45) {
        WriteDeclarationEnd();
        WriteNewline();
        WriteLineIndent();
        Write("%s  ", type);
        ResetColumn();
      } else {
        Write(", ");
      }
      any = true;
      if (iconic)
        Write("zo_%s = 0", var.name.c_str());
      else
        Write("zv_%s = ZTUPLE_INITIALIZER", var.name.c_str());
    }
    if (any) {
      WriteDeclarationEnd();
      WriteNewline();
    }
  };
  bool iconicLocals = false, controlLocals = false, vectorLocals = false;
  for (const ExportVariable &var : vars.Locals())
    (var.dimension > 0 ? vectorLocals : var.iconic ? iconicLocals : controlLocals) = true;
  if (iconicLocals) {
    WriteNewline();
    WriteComment(" Local iconic variables ");
    declareList("Zobject", true);
  }
  if (controlLocals) {
    WriteNewline();
    WriteComment(" Local control variables ");
    declareList("Ztuple", false);
  }
  if (vectorLocals) {
    WriteNewline();
    WriteComment(" Local vectors ");
    for (const ExportVariable &var : vars.Locals())
      if (var.dimension > 0) {
        WriteLineIndent();
        Write("Zvector  zvec_%s = ZVECTOR_UNDEF;\n", var.name.c_str());
      }
  }
  for (const std::string &name : vars.WrittenInputs()) {
    const ExportVariable *var = vars.Find(name);
    WriteIndent();
    if (var->dimension > 0) {
      Write("Zvector  zvec_%s_COPY_INP_TMP = ZVECTOR_UNDEF;\n", name.c_str());
      WriteIndent();
      Write("V_copy_vector(zvec_%s, &zvec_%s_COPY_INP_TMP);\n", name.c_str(), name.c_str());
      continue;
    }
    if (var->iconic)
      Write("Zobject  zo_%s_COPY_INP_TMP = 0;\n", name.c_str());
    else
      Write("Ztuple  zv_%s_COPY_INP_TMP = ZTUPLE_INITIALIZER;\n", name.c_str());
    WriteIndent();
    if (var->iconic)
      Write("zc_obj_copy(zo_%s, &zo_%s_COPY_INP_TMP);\n", name.c_str(), name.c_str());
    else
      Write("zc_copy(zv_%s, &zv_%s_COPY_INP_TMP);\n", name.c_str(), name.c_str());
  }
  if (needsCondition) {
    WriteIndent();
    Write("int zc_cond = 0;\n");
  }
  for (int index : forLines) {
    WriteIndent();
    Write("ZcFor zc_for_%d = ZCFOR_INITIALIZER;\n", index);
  }
  WriteNewline();
  BeginBodyBuffer();
}

void ZuiExportHelperC::WriteProcedureEnd(bool) {
  currentLine = nullptr;
  EndBodyBuffer();
  if (returnUsed) {
    Write("zc_return:\n");
    WriteIndent();
    Write(";\n");
  }
  // The harness of test mode 2 reads the main procedure's verdict.
  if (testMode == 2 && isMainProcedure && vars.Find("AutoTestIsCorrect")) {
    WriteIndent();
    Write("%s = zc_is_one(%s);\n\n", "Global_AutoTestIsCorrect", ControlRef("AutoTestIsCorrect").c_str());
  }
  for (size_t i = 1; i <= usedTuples; ++i) {
    WriteIndent();
    Write("zc_clear(&zc_t%zu);\n", i);
  }
  for (size_t i = 1; i <= usedObjects; ++i) {
    WriteIndent();
    Write("zc_obj_clear(&zc_o%zu);\n", i);
  }
  for (size_t i = 1; i <= usedVectors; ++i) {
    WriteIndent();
    Write("zc_vec_clear(&zc_v%zu);\n", i);
  }
  // A loop left by break, return or an error still holds its end and step.
  for (int index : forLines) {
    WriteIndent();
    Write("zc_for_clear(&zc_for_%d);\n", index);
  }
  for (const ExportVariable &var : vars.Locals()) {
    WriteIndent();
    if (var.dimension > 0)
      Write("zc_vec_clear(&zvec_%s);\n", var.name.c_str());
    else if (var.iconic)
      Write("zc_obj_clear(&zo_%s);\n", var.name.c_str());
    else
      Write("zc_clear(&zv_%s);\n", var.name.c_str());
  }
  for (const std::string &name : vars.WrittenInputs()) {
    WriteIndent();
    if (vars.Find(name)->dimension > 0)
      Write("zc_vec_clear(&zvec_%s_COPY_INP_TMP);\n", name.c_str());
    else if (vars.Find(name)->iconic)
      Write("zc_obj_clear(&zo_%s_COPY_INP_TMP);\n", name.c_str());
    else
      Write("zc_clear(&zv_%s_COPY_INP_TMP);\n", name.c_str());
  }
}

void ZuiExportHelperC::EchoLine(ZenProcLine *line) {
  WriteComment(" " + ConvertText(LineText(line)) + " ");
}

bool ZuiExportHelperC::ExportNonCodeLine(ZenProcLine *line) {
  const std::string &op = line->GetOperatorName();
  if (WriteExportDefInPlace(line))
    return true;
  if (line->IsComment() || line->GetLineKind() == 7) {
    WriteComment(ConvertText(line->GetParamCount(2) > 0 ? line->GetParamText(2, 0) : std::string()));
    return true;
  }
  if (!line->IsActive() || !line->IsValid() || op == "global" || op == "stop" ||
      IsSpecialDevOperator(line, testMode) || (IsIdeOnly(op) && !IsExportedEnvironmentOperator(line))) {
    WriteComment(" " + ConvertText(LineText(line)) + " ");
    return true;
  }
  return false;
}

void ZuiExportHelperC::Unsupported(ZenProcLine *line, const std::string &what) const {
  throw ZbException(__FILE__, __LINE__, 20011,
                    std::string("cannot export ") + what + " to C: " + line->GetText());
}

std::string ZuiExportHelperC::FailTarget() {
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
    if (it->kind == "try" && !it->inCatch)
      return "zc_catch_" + std::to_string(it->id);
  returnUsed = true;
  return "zc_return";
}

std::string ZuiExportHelperC::Checked(const std::string &call) {
  return "if (zc_failed(" + call + ")) goto " + FailTarget() + ";";
}

int ZuiExportHelperC::LineIndentWidth() const {
  return ZuiExportHelper::LineIndentWidth() + (currentLine ? extraIndent * indentWidth : 0);
}

void ZuiExportHelperC::EmitLine(const std::string &text) {
  WriteLineIndent();
  Write("%s\n", text.c_str());
}

void ZuiExportHelperC::Emit(const Statement &s) {
  // Temporaries belong to the procedure (declared before its body), so a
  // jump to a catch section or to the end leaves nothing unreleased.
  usedTuples = std::max(usedTuples, s.tuples.size());
  usedObjects = std::max(usedObjects, s.objects.size());
  usedVectors = std::max(usedVectors, s.vectors.size());
  if (s.scoped) {
    EmitLine("{");
    ++extraIndent;
  }
  for (const std::string &line : s.lines)
    EmitLine(line);
  for (const std::string &t : s.tuples)
    EmitLine("zc_clear(&" + t + ");");
  for (const std::string &o : s.objects)
    EmitLine("zc_obj_clear(&" + o + ");");
  for (const std::string &v : s.vectors)
    EmitLine("zc_vec_clear(&" + v + ");");
  if (s.scoped) {
    --extraIndent;
    EmitLine("}");
  }
  if (!s.jump.empty())
    EmitLine(s.jump);
}

void ZuiExportHelperC::BeginBodyBuffer() {
  usedTuples = usedObjects = usedVectors = 0;
  bodyStream = open_memstream(&bodyBuffer, &bodySize);
  if (!bodyStream)
    throw ZbException(__FILE__, __LINE__, 20020, std::string("no memory for the procedure body"));
  procedureOut = out;
  out = bodyStream;
}

void ZuiExportHelperC::EndBodyBuffer() {
  if (!bodyStream)
    return;
  fclose(bodyStream);
  bodyStream = nullptr;
  out = procedureOut;
  procedureOut = nullptr;
  auto declare = [this](const char *type, const char *prefix, size_t count, const char *init) {
    for (size_t i = 1; i <= count; ++i) {
      WriteIndent();
      Write("%s %s%zu = %s;\n", type, prefix, i, init);
    }
  };
  declare("Ztuple", "zc_t", usedTuples, "ZTUPLE_INITIALIZER");
  declare("Zobject", "zc_o", usedObjects, "0");
  declare("Zvector", "zc_v", usedVectors, "ZVECTOR_UNDEF");
  if (usedTuples + usedObjects + usedVectors > 0)
    WriteNewline();
  if (bodyBuffer && out)
    fwrite(bodyBuffer, 1, bodySize, out);
  free(bodyBuffer);
  bodyBuffer = nullptr;
}

ZuiExportHelperC::~ZuiExportHelperC() {
  // An export that failed inside a body leaves its buffer here.
  if (bodyStream)
    fclose(bodyStream);
  free(bodyBuffer);
}

std::string ZuiExportHelperC::ControlRef(const std::string &name) const {
  const ExportVariable *var = vars.Find(name);
  if (var && var->role == ExportVariable::Global)
    return "(*ExpGetGlobalVar_" + name + "())";
  if (var && var->role == ExportVariable::OutputParam)
    return "(*zv_" + name + ")";
  if (var && var->role == ExportVariable::InputParam && vars.IsWrittenInput(name))
    return "zv_" + name + "_COPY_INP_TMP";
  return "zv_" + name;
}

std::string ZuiExportHelperC::IconicRef(const std::string &name) const {
  const ExportVariable *var = vars.Find(name);
  if (var && var->role == ExportVariable::Global)
    return "ExpGetGlobalVar_" + name + "()";
  if (var && var->role == ExportVariable::OutputParam)
    return "(*zo_" + name + ")";
  if (var && var->role == ExportVariable::InputParam && vars.IsWrittenInput(name))
    return "zo_" + name + "_COPY_INP_TMP";
  return "zo_" + name;
}

bool ZuiExportHelperC::ExportProgLine(ZenProcLine *line) {
  const std::string op = line->GetOperatorName();
  if (line->GetThreadParam()) {
    ExportParallelCall(line);
    return true;
  }
  if (op == "par_join") {
    EchoLine(line);
    Statement s;
    std::string handles = TupleExpr(line->GetParam(2, 0)->GetTree(), s);
    s.lines.push_back(Checked("zc_par_join(" + handles + ")"));
    Emit(s);
    return true;
  }
  if (op == "assign") {
    if (!ExportVectorAssign(line))
      ExportAssign(line);
    return true;
  }
  if (op == "executable_expression") {
    ExportVectorMethodLine(line);
    return true;
  }
  if (op == "if") {
    ExportCondition(line, "if (zc_cond)");
    EmitLine("{");
    blocks.push_back({op, line->GetLineIndex(true)});
    return true;
  }
  if (op == "elseif") {
    // C has no elseif: the branch is an if inside the else, one level deeper
    // until the endif.
    EmitLine("}");
    EmitLine("else");
    EmitLine("{");
    ++extraIndent;
    ExportCondition(line, "if (zc_cond)");
    EmitLine("{");
    if (!blocks.empty())
      ++blocks.back().elseifs;
    return true;
  }
  if (op == "else") {
    EmitLine("}");
    EmitLine("else");
    EmitLine("{");
    return true;
  }
  if (op == "endif") {
    int closes = blocks.empty() ? 0 : blocks.back().elseifs;
    for (; closes > 0; --closes) {
      EmitLine("}");
      --extraIndent;
    }
    EmitLine("}");
    if (!blocks.empty())
      blocks.pop_back();
    return true;
  }
  if (op == "while") {
    EmitLine("for (;;)");
    EmitLine("{");
    blocks.push_back({op, line->GetLineIndex(true)});
    ++extraIndent;
    ExportCondition(line, "if (!zc_cond) break;");
    --extraIndent;
    return true;
  }
  if (op == "endwhile" || op == "endfor") {
    EmitLine("}");
    if (!blocks.empty())
      blocks.pop_back();
    return true;
  }
  if (op == "for") {
    ExportFor(line);
    return true;
  }
  if (op == "repeat") {
    EmitLine("do");
    EmitLine("{");
    blocks.push_back({op, line->GetLineIndex(true)});
    return true;
  }
  if (op == "until") {
    // A continue of the loop lands here, so the condition is tested.
    ++extraIndent;
    if (!blocks.empty() && blocks.back().continueUsed)
      EmitLine("zc_until_" + std::to_string(blocks.back().id) + ": ;");
    ExportCondition(line, "");
    --extraIndent;
    EmitLine("} while (!zc_cond);");
    if (!blocks.empty())
      blocks.pop_back();
    return true;
  }
  if (op == "break") {
    EmitLine("break;");
    return true;
  }
  if (op == "continue") {
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
      if (it->kind == "repeat") {
        it->continueUsed = true;
        EmitLine("goto zc_until_" + std::to_string(it->id) + ";");
        return true;
      }
      if (it->kind == "for" || it->kind == "while")
        break;
    }
    EmitLine("continue;");
    return true;
  }
  if (op == "switch") {
    ExportSwitch(line);
    return true;
  }
  if (op == "case") {
    EmitLine("case " + line->GetParamText(2, 0) + ":");
    return true;
  }
  if (op == "default") {
    EmitLine("default:");
    return true;
  }
  if (op == "endswitch") {
    EmitLine("  break;");
    EmitLine("}");
    if (!blocks.empty())
      blocks.pop_back();
    return true;
  }
  if (op == "try") {
    int id = line->GetLineIndex(true);
    blocks.push_back({op, id});
    // Keeps the label used when nothing in the section can fail.
    EmitLine("if (0) goto zc_catch_" + std::to_string(id) + ";");
    EmitLine("{");
    return true;
  }
  if (op == "catch") {
    if (blocks.empty() || blocks.back().kind != "try")
      Unsupported(line, "a catch without try");
    Block &b = blocks.back();
    b.inCatch = true;
    EmitLine("}");
    EmitLine("goto zc_endtry_" + std::to_string(b.id) + ";");
    EmitLine("zc_catch_" + std::to_string(b.id) + ":");
    EmitLine("{");
    std::string target = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
    ++extraIndent;
    EmitLine("zc_catch_error(&" + ControlRef(target) + ");");
    --extraIndent;
    return true;
  }
  if (op == "endtry") {
    int id = blocks.empty() ? 0 : blocks.back().id;
    EmitLine("}");
    EmitLine("zc_endtry_" + std::to_string(id) + ": ;");
    if (!blocks.empty())
      blocks.pop_back();
    return true;
  }
  if (op == "throw") {
    EchoLine(line);
    Statement s;
    std::string value = TupleExpr(line->GetParam(2, 0)->GetTree(), s);
    s.lines.push_back("zc_throw(" + value + ");");
    s.jump = "goto " + FailTarget() + ";";
    Emit(s);
    return true;
  }
  if (op == "return") {
    returnUsed = true;
    EmitLine("goto zc_return;");
    return true;
  }
  if (op == "exit") {
    EmitLine("exit(0);");
    return true;
  }
  if (ExportEnvironmentLine(line))
    return true;
  const int kind = line->GetLineKind();
  if (kind == 0 || kind == 1) {
    ExportCall(line);
    return true;
  }
  Unsupported(line, "the operation '" + op + "'");
}

void ZuiExportHelperC::ExportCondition(ZenProcLine *line, const std::string &after) {
  Statement s;
  const ZenParseTree *tree = line->GetParam(2, 0)->GetTree();
  std::string value = TupleExpr(tree, s);
  s.lines.push_back(Checked("zc_truth(" + value + ", &zc_cond)"));
  Emit(s);
  if (!after.empty())
    EmitLine(after);
}

void ZuiExportHelperC::ExportSwitch(ZenProcLine *line) {
  Statement s;
  std::string value = TupleExpr(line->GetParam(2, 0)->GetTree(), s);
  s.lines.push_back(Checked("zc_case_value(" + value + ", &zc_cond)"));
  Emit(s);
  EmitLine("switch (zc_cond)");
  EmitLine("{");
  blocks.push_back({"switch", line->GetLineIndex(true)});
}

void ZuiExportHelperC::ExportFor(ZenProcLine *line) {
  const int id = line->GetLineIndex(true);
  const std::string var = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
  if (var.empty())
    Unsupported(line, "a loop over an expression");
  const std::string ref = ControlRef(var);
  const std::string state = "zc_for_" + std::to_string(id);
  Statement s;
  ExprInto(line->GetParam(2, 0)->GetTree(), ref, s);
  std::string end = TupleExpr(line->GetParam(2, 1)->GetTree(), s);
  std::string step = TupleExpr(line->GetParam(2, 2)->GetTree(), s);
  s.lines.push_back(Checked("zc_for_init(&" + state + ", " + end + ", " + step + ")"));
  Emit(s);
  EmitLine("for (; zc_for_test(&" + state + ", " + ref + "); zc_for_step(&" + state + ", &" + ref + "))");
  EmitLine("{");
  blocks.push_back({"for", id});
}

void ZuiExportHelperC::ExportAssign(ZenProcLine *line) {
  const ZenParseTree *targetTree = line->GetParam(3, 0)->GetTree();
  if (auto *access = dynamic_cast<const ZenParseTreeMapAccessBase *>(targetTree)) {
    // An entry of a dictionary: the dictionary handle stays as it is.
    EchoLine(line);
    Statement s;
    std::string dict = TupleExpr(access->GetDictTree(), s);
    std::string key = DictKey(targetTree, s);
    std::string value = TupleExpr(line->GetParam(2, 0)->GetTree(), s);
    s.lines.push_back(Checked("T_set_dict_tuple(" + dict + ", " + key + ", " + value + ")"));
    Emit(s);
    return;
  }
  const std::string target = ExportVariables::VariableName(targetTree);
  const ExportVariable *var = vars.Find(target);
  if (target.empty() || !var)
    Unsupported(line, "an assignment to an element");
  if (var->iconic || var->dimension > 0)
    Unsupported(line, "an assignment of objects or vectors");
  EchoLine(line);
  Statement s;
  ExprInto(line->GetParam(2, 0)->GetTree(), ControlRef(target), s);
  Emit(s);
}

void ZuiExportHelperC::ExportCall(ZenProcLine *line, const std::string &libraryName, int windowPosition) {
  EchoLine(line);
  const bool procedure = line->GetLineKind() == 1;
  Statement s;
  std::string window;
  if (windowPosition >= 0) {
    window = s.NewTuple();
    s.lines.push_back("zeph_window_stack_get_active(&" + window + ");");
  }
  std::vector<std::string> args;
  std::vector<std::string> after;
  std::set<std::string> outputs;
  for (int g : {1, 3})
    for (uint64_t i = 0; i < line->GetParamCount(g); ++i)
      outputs.insert(ExportVariables::VariableName(line->GetParam(g, i)->GetTree()));
  for (int g = 0; g < 4; ++g)
    for (uint64_t i = 0; i <= line->GetParamCount(g); ++i) {
      // The window takes its place among the control inputs.
      if (g == 2 && windowPosition == static_cast<int>(i))
        args.push_back(window);
      if (i == line->GetParamCount(g))
        break;
      const ZenParseTree *tree = line->GetParam(g, i)->GetTree();
      const std::string name = ExportVariables::VariableName(tree);
      const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
      if ((var && var->dimension > 0) || (!var && tree && tree->GetVectorDimension() > 0)) {
        if (!procedure)
          Unsupported(line, "vector arguments of operators");
        if (g == 1 || g == 3) {
          if (!var)
            Unsupported(line, "a vector output that is no variable");
          args.push_back("&" + VectorRef(name));
        } else if (var && outputs.count(name)) {
          std::string copy = s.NewVector();
          s.lines.push_back(Checked("V_copy_vector(" + VectorRef(name) + ", &" + copy + ")"));
          args.push_back(copy);
        } else {
          args.push_back(VectorExpr(tree, s));
        }
        continue;
      }
      if (g == 0) {
        if (!var) {
          args.push_back(IconicExpr(tree, s));
          continue;
        }
        if (procedure && outputs.count(name)) {
          // The callee may release its output before it reads the input.
          std::string copy = s.NewObject();
          s.lines.push_back(Checked("zc_obj_copy(" + IconicRef(name) + ", &" + copy + ")"));
          args.push_back(copy);
        } else {
          args.push_back(IconicRef(name));
        }
      } else if (g == 1) {
        if (!var)
          Unsupported(line, "an iconic output that is no variable");
        std::string slot = s.NewObject();
        // The call overwrites the slot; an earlier failed statement may have left an object there.
        s.lines.push_back("zc_obj_clear(&" + slot + ");");
        args.push_back("&" + slot);
        if (var->role == ExportVariable::Global)
          after.push_back("ExpSetGlobalVar_" + name + "(" + slot + "); " + slot + " = 0;");
        else
          after.push_back("zc_obj_move(&" + IconicRef(name) + ", &" + slot + ");");
      } else if (g == 2) {
        if (var && !(procedure && outputs.count(name))) {
          args.push_back(ControlRef(name));
        } else if (var) {
          std::string copy = s.NewTuple();
          s.lines.push_back(Checked("zc_copy(" + ControlRef(name) + ", &" + copy + ")"));
          args.push_back(copy);
        } else {
          args.push_back(TupleExpr(tree, s));
        }
      } else {
        if (!var)
          Unsupported(line, "a control output that is no variable");
        args.push_back("&" + ControlRef(name));
      }
    }
  const std::string operatorName = libraryName.empty() ? line->GetOperatorName() : libraryName;
  const std::string name = procedure ? GetProcedureName(line->GetCalledProcedure()) : "T_" + operatorName;
  // What stands before the call on its line decides where it breaks.
  const std::string store = errorVariable.empty() ? std::string() : "zc_store_error(&" + ControlRef(errorVariable) + ", ";
  const size_t before = static_cast<size_t>(LineIndentWidth()) + (windowPosition >= 0 ? 2 : 0) +
                        (procedure ? 0 : std::string("if (zc_failed(").size() + store.size());
  const std::string call = name + "(" + JoinCallArguments(args, before + name.size() + 1) + ")";
  const size_t first = s.lines.size();
  if (procedure) {
    s.lines.push_back(call + ";");
    s.lines.push_back("if (zc_error_pending()) goto " + FailTarget() + ";");
  } else if (!store.empty()) {
    s.lines.push_back(Checked(store + call + ")"));
  } else {
    s.lines.push_back(Checked(call));
  }
  for (const std::string &text : after)
    s.lines.push_back(text);
  if (windowPosition >= 0) {
    // Without an open window the display call does nothing.
    for (size_t i = first; i < s.lines.size(); ++i)
      s.lines[i] = "  " + s.lines[i];
    s.lines.insert(s.lines.begin() + static_cast<long>(first), {"if (zeph_window_stack_is_open())", "{"});
    s.lines.push_back("}");
  }
  Emit(s);
}
