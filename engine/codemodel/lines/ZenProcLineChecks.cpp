//===- ZenProcLineChecks.cpp - Parse errors and variable checks of a line -===//
//
// A line keeps its errors twice: as bits of its flag word and as a list of
// error objects placed in the line's text. The parameters keep their own
// errors placed in their own texts; this file distributes a parsed line over
// its parameters, gathers their errors into the line's list and recomputes
// the errors that depend on the procedure's variables.
//
//===----------------------------------------------------------------------===//

#include "codemodel/lines/ZenProcLine.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "operatordb/ZenParamDescr.h"
#include "parser/ZenParser.h"
#include "utilities/text/ZenIdentifier.h"
#include "utilities/text/ZenString.h"

#include <set>

namespace {
constexpr int CodeWrongParamNumber = 21207;
constexpr int CodeUnknownOperator = 21231;
constexpr int CodeParStartNotSupported = 21050;
constexpr int CodeKeptContextError = 21093;

bool TakesAnyDimension(const ZenProcLine *line) {
  return line->GetOperatorName() == "dev_inspect_ctrl" ||
         line->GetOperatorName() == "dev_close_inspect_ctrl";
}

/// Kind and dimension rules of the inspection operators' own check.
bool KindsFit(int a, int b) {
  return a == 0 || b == 0 || a == b || (a == 1 && (b == 2 || b == 3)) ||
         (b == 1 && (a == 2 || a == 3));
}

bool DimensionsFit(int a, int b) {
  auto anyVectorFits = [](int any, int other) {
    return any == ZenVarType::DimAnyVector && other >= 1;
  };
  return a == -1 || b == -1 || a == b || anyVectorFits(a, b) ||
         anyVectorFits(b, a);
}

int32_t Shifted(int32_t position, int32_t offset) {
  return position < 0 ? -1 : position + offset;
}

/// Where parameter `index` of the parse result starts: its tree's start,
/// else the parse result's own position query.
void ParamStart(const ZenParseTreeOperator *result, int index,
                int32_t offset[2]) {
  if (ZenParseTree *tree = result->GetParam(index)) {
    offset[0] = tree->GetRange().startByte;
    offset[1] = tree->GetRange().startChar;
    return;
  }
  ZenTextPoint start;
  result->GetParamStart(start, index);
  offset[0] = start.byteColumn;
  offset[1] = start.charColumn;
}

bool Selected(const ZenParseTreeError *error, bool nameAndSignature,
              bool context) {
  if (nameAndSignature &&
      (error->IsVariableNameError() || error->IsExpressionTypeError()))
    return true;
  return context && error->IsVariableTypeError();
}

void CopyErrors(const ZenProcLineParam *param, const int32_t offset[2],
                ZenParseTreeErrorList *target, bool nameAndSignature,
                bool context) {
  std::list<ZenParseTreeError *> errors = param->GetErrors().errors;
  for (const ZenParseTreeError *error : errors)
    if (Selected(error, nameAndSignature, context) &&
        !ZenProcLine::ContainsError(*target, *error, offset))
      error->CloneShifted(target, offset);
}

[[noreturn]] void ThrowMissingParam(const std::string &op, uint64_t index,
                                    int group) {
  throw ZbException(__FILE__, __LINE__, 20011,
                    "Wrong parameter in SetParamText: op=%s idx=%d grp=%d",
                    op.c_str(), static_cast<int>(index), group);
}
} // namespace

// Parse errors -----------------------------------------------------------------

ZenParseTreeErrorList *ZenProcLine::GetParseError(bool parse) {
  if (!parse || IsComment())
    return m_parseErrors;
  if (!m_parseResult) {
    GetParseResult(true);
    return m_parseErrors;
  }
  if (!m_parseErrors)
    m_parseErrors = new ZenParseTreeErrorList(true);
  return m_parseErrors;
}

void ZenProcLine::SetParseErrors(ZenParseTreeErrorList *errors) {
  if (errors == m_parseErrors)
    return;
  delete m_parseErrors;
  m_parseErrors = errors;
}

ZenParseTreeOperator *ZenProcLine::ParseText() {
  const std::string text = GetText();
  if (m_parseErrors)
    m_parseErrors->Clear();
  else
    m_parseErrors = new ZenParseTreeErrorList(true);
  ZenParseTreeOperator *result = nullptr;
  ZenParseLineText(text, result, m_parseErrors);
  SetParseResult(result);
  if (!result)
    return nullptr;
  for (const ZenParseTreeError *error : m_parseErrors->errors)
    SetFlags(error->level != 0 ? ParamSyntaxError : SyntaxError, true, false);
  if (m_operationId.GetKind() != ZenOperationId::KindNone) {
    ApplyParseResult(m_procedure, m_lineIndex, text, result, m_parseErrors,
                     true, false);
    if (result->IsParStart()) {
      if (IsOperatorCall()) {
        m_parStart = true;
      } else {
        int32_t position[4];
        result->GetNameRange().ToArray(position);
        new ZenParseTreeError(m_parseErrors, CodeParStartNotSupported,
                              position, 0, std::string());
        SetFlags(SyntaxError, true, false);
      }
    }
  }
  return m_parseResult;
}

void ZenProcLine::ApplyParseResult(ZenProcedure *procedure, int32_t lineIndex,
                                   const std::string &text,
                                   ZenParseTreeOperator *result,
                                   ZenParseTreeErrorList *errors,
                                   bool assignTexts, bool inactive) {
  if (!result)
    return;
  int64_t counts[4] = {0, 0, 0, 0};
  try {
    result->CheckOperation(procedure, lineIndex, counts);
  } catch (const ZbException &exception) {
    // A deactivated line being created is refused as a whole; its maker
    // turns it into a comment line.
    if (inactive)
      throw;
    int32_t position[4] = {-1, -1, -1, -1};
    if (auto *data = dynamic_cast<ZenParseTreeOperator::ExceptionData *>(
            exception.GetUserData()))
      data->range.ToArray(position);
    if (errors)
      new ZenParseTreeError(errors, exception.GetCode(), position, 0,
                            exception.GetMessage());
    uint32_t flag = exception.GetCode() == CodeUnknownOperator
                        ? UnresolvedProcedureCall
                    : exception.GetCode() == CodeWrongParamNumber
                        ? WrongParamNumber
                        : SyntaxError;
    SetFlags(flag, true, false);
    for (int64_t &count : counts)
      count = 0;
  }

  bool fromTrees = true;
  if (errors)
    for (const ZenParseTreeError *error : errors->errors)
      fromTrees = fromTrees && error->level == 0;
  const int32_t size = static_cast<int32_t>(text.size());
  int j = 0;
  for (int group = 0; group < 4; ++group) {
    uint64_t limit = std::min<uint64_t>(counts[group], m_groups[group].size());
    for (uint64_t i = 0; i < limit; ++i, ++j) {
      ZenParseTree *tree = result->GetParam(j);
      fromTrees = fromTrees && tree;
      int32_t start, end;
      if (fromTrees) {
        start = tree->GetRange().startByte;
        end = tree->GetRange().endByte;
      } else {
        ZenTextPoint from, to;
        result->GetParamStart(from, j);
        result->GetParamEnd(to, j);
        start = from.byteColumn;
        end = to.byteColumn;
      }
      if (start < 0 || start >= size || !assignTexts)
        continue;
      if (end < 0 || end > size)
        end = size;
      std::string piece = text.substr(start, end < start ? std::string::npos
                                                         : end - start);
      piece = JoinContinuedLines(piece, true);
      if (!fromTrees)
        piece = TrimString(piece);
      ZenProcLineParam *param = m_groups[group][i];
      if (!param)
        ThrowMissingParam(m_operatorName, i, group);
      SetParamText(param, piece, false, inactive, true);
    }
  }
  CollectParamErrors(true, true, result, errors);
}

void ZenProcLine::CollectParamErrors(bool nameAndSignature, bool context,
                                     ZenParseTreeOperator *result,
                                     ZenParseTreeErrorList *errors) {
  if (!result)
    result = GetParseResult(true);
  if (!result)
    return;
  if (!errors) {
    errors = IsComment() ? m_parseErrors : GetParseError(true);
    if (!errors)
      return;
  }
  int i = 0;
  for (auto &group : m_groups)
    for (ZenProcLineParam *param : group) {
      int index = i++;
      if (!param || param->GetErrors().errors.empty())
        continue;
      int32_t offset[2];
      ParamStart(result, index, offset);
      CopyErrors(param, offset, errors, nameAndSignature, context);
    }
  if (m_threadParam && !m_threadParam->GetErrors().errors.empty()) {
    int32_t offset[2] = {-1, -1};
    if (ZenParseTree *tree = result->GetThreadIdTree()) {
      offset[0] = tree->GetRange().startByte;
      offset[1] = tree->GetRange().startChar;
    }
    CopyErrors(m_threadParam, offset, errors, nameAndSignature, context);
  }
}

bool ZenProcLine::ContainsError(const ZenParseTreeErrorList &errors,
                                const ZenParseTreeError &error,
                                const int32_t offset[2]) {
  for (const ZenParseTreeError *known : errors.errors)
    if (known->code == error.code &&
        known->begin[0] == Shifted(error.begin[0], offset[0]) &&
        known->begin[1] == Shifted(error.begin[1], offset[1]) &&
        known->end[0] == Shifted(error.end[0], offset[0]) &&
        known->end[1] == Shifted(error.end[1], offset[1]))
      return true;
  return false;
}

void ZenProcLine::RemoveContextErrors() {
  for (auto &group : m_groups)
    for (ZenProcLineParam *param : group)
      if (param)
        param->ClearContextErrors();
  if (m_threadParam)
    m_threadParam->ClearContextErrors();
  if (!m_parseErrors)
    return;
  for (auto it = m_parseErrors->errors.begin();
       it != m_parseErrors->errors.end();) {
    ZenParseTreeError *error = *it++;
    if (error->IsVariableTypeError() && error->code != CodeKeptContextError)
      delete error; // leaves the list itself
  }
}

// Variable checks ----------------------------------------------------------------

void ZenProcLine::MarkVariableTypeError(ZenVariable *variable,
                                        bool parameterType, bool notify,
                                        bool keepCalls) {
  uint32_t mask = parameterType ? WrongParamType : WrongVariableKind;
  for (auto &group : m_groups)
    for (ZenProcLineParam *param : group)
      if (param)
        param->AddVariableError(variable, mask, false);
  if (m_threadParam)
    m_threadParam->AddVariableError(variable, mask, false);
  SetFlags(mask, true, notify, keepCalls);
  if (parameterType)
    CollectParamErrors(true, false);
}

void ZenProcLine::RevalidateVariables(bool notify) {
  if (IsComment() || !m_active)
    return;
  bool cleared = false;
  for (uint32_t flag :
       {UndefinedVariableType, WrongVariableKind, UninitializedVariable})
    if (m_flags & flag)
      cleared = SetFlags(flag, false, false) || cleared;
  RemoveContextErrors();

  bool set = false, kindsChanged = false;
  if (IsValid()) {
    auto mark = [this](ZenVariable *variable, uint32_t flag, bool conflicting) {
      for (auto &group : m_groups)
        for (ZenProcLineParam *param : group)
          if (param)
            param->AddVariableError(variable, flag, conflicting);
      if (m_threadParam)
        m_threadParam->AddVariableError(variable, flag, conflicting);
    };
    std::set<ZenVariable *> variables;
    CollectVariables(variables, true);
    for (ZenVariable *variable : variables) {
      if (!m_active)
        break;
      int kind = variable->GetTypeDescr().kind;
      uint32_t flag = 0;
      if (kind == ZenVarType::KindUndefined ||
          kind == ZenVarType::KindConflicting)
        flag = UndefinedVariableType;
      else if (variable->ConflictsAt(this))
        flag = WrongVariableKind;
      else if (!variable->IsInitialized())
        flag = UninitializedVariable;
      if (!flag)
        continue;
      mark(variable, flag, kind == ZenVarType::KindConflicting);
      SetFlags(flag, true, notify);
      set = true;
    }
    kindsChanged = CheckVariableKinds();
    if (set || kindsChanged)
      CollectParamErrors(false, true);
  }

  if (!cleared && !set && !kindsChanged)
    return;
  if (m_procedure)
    if (ZenProcBody *body = m_procedure->GetBody())
      body->UpdateInvalidLines(this);
  if (notify && m_procedure) {
    Notify(FlagsChanged);
    InformCallsOfExecutability(false);
  }
}

bool ZenProcLine::CheckVariableKinds() {
  bool changed = false;
  bool inspection = TakesAnyDimension(this);
  for (int group = 0; group < 4; ++group) {
    const std::vector<ZenParamDescr *> *descrs = GetParamDescrTable(group);
    if (!descrs)
      continue;
    for (size_t i = 0; i < m_groups[group].size() && i < descrs->size(); ++i) {
      ZenProcLineParam *param = m_groups[group][i];
      ZenParamDescr *descr = (*descrs)[i];
      if (!param || !descr)
        continue;
      ZenVarType type = descr->GetType();
      if (!inspection) {
        if (param->CheckType(false, true, &type) != 0)
          changed = true;
        continue;
      }
      std::list<ZenVariable *> variables;
      param->CollectVariables(variables);
      for (ZenVariable *variable : variables) {
        const ZenVarType &have = variable->GetTypeDescr();
        if (have.kind != ZenVarType::KindConflicting &&
            type.kind != ZenVarType::KindConflicting &&
            KindsFit(have.kind, type.kind) &&
            DimensionsFit(have.dimension, type.dimension))
          continue;
        param->ReportKindError(variable, false);
        SetFlags(WrongVariableKind, true, false);
        changed = true;
      }
    }
  }
  return changed;
}

int ZenProcLine::CheckVariableName(const std::string &name, bool throwIt,
                                   ZenParseTreeErrorList *errors, int column) {
  static const int codes[] = {0, 21070, 21071, 21072, 21083};
  int check = CheckIdentifier(name);
  int code = check >= 0 && check <= 4 ? codes[check] : 21072;
  if (code == 0)
    return 0;
  if (errors) {
    int32_t end = column + static_cast<int32_t>(name.size());
    const int32_t position[4] = {column, column, end, end};
    new ZenParseTreeError(errors, code, position, 2, std::string());
  }
  if (throwIt)
    throw ZenException(__FILE__, __LINE__, code, 0);
  return code;
}

// Defaults, file format and caches -------------------------------------------

void ZenProcLine::SetDefaultParamTexts(bool namesForOthers) {
  for (int group = 0; group < 4; ++group) {
    const std::vector<ZenParamDescr *> *descrs = GetParamDescrTable(group);
    if (!descrs)
      continue;
    for (size_t i = 0; i < descrs->size(); ++i) {
      ZenParamDescr *descr = (*descrs)[i];
      if (!descr)
        continue;
      std::string text = descr->DefaultValueText();
      if (text.empty()) {
        if (!namesForOthers)
          continue;
        text = descr->GetName();
      }
      ZenProcLineParam *param =
          i < m_groups[group].size() ? m_groups[group][i] : nullptr;
      if (!param)
        ThrowMissingParam(m_operatorName, i, group);
      SetParamText(param, text, false, false, false);
    }
  }
}

bool ZenProcLine::IsLegacyIncompatible() {
  if (m_parStart || m_operatorName == "par_join")
    return true;
  if (!m_active || !IsValid())
    return false;
  if (m_operatorName == "assign") {
    for (int group : {2, 3})
      for (ZenProcLineParam *param : m_groups[group]) {
        ZenParseTree *tree = param ? param->GetTree() : nullptr;
        if (!tree)
          continue;
        ZenVarType type(ZenVarType::KindUndefined, ZenVarType::DimAny);
        tree->NarrowType(type, true, false);
        if (type.kind == ZenVarType::KindIconic)
          return true;
      }
    return false;
  }
  for (auto &group : m_groups)
    for (ZenProcLineParam *param : group)
      if (param && param->GetTree() && param->GetTree()->RequiresCurrentFormat())
        return true;
  return false;
}

void ZenProcLine::ResetExpressionCaches() {
  if (!m_active || IsComment())
    return;
  for (auto &group : m_groups)
    for (ZenProcLineParam *param : group)
      if (param && param->GetTree())
        param->GetTree()->ResetDeducedTypes();
  if (m_threadParam && m_threadParam->GetTree())
    m_threadParam->GetTree()->ResetDeducedTypes();
}
