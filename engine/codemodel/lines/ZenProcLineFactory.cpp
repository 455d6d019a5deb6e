//===- ZenProcLineFactory.cpp - Making program lines ----------------------===//
//
// Every program line comes from here: from the text of a line, for an
// operator or procedure name, for a known procedure, or as a comment. The
// operation that the catalogue finds for the name decides the line class.
// The new line is unattached; the caller owns it until a body takes it.
//
//===----------------------------------------------------------------------===//

#include "codemodel/lines/ZenProcLine.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/lines/control/ZenProcLineControlOp.h"
#include "codemodel/lines/operations/ZenProcLineInternalOp.h"
#include "codemodel/lines/operations/ZenProcLineOperation.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/lines/ZenProcLineZarvikOp.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "operatordb/ZenGenExecuteDescr.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenParamDescr.h"
#include "parser/ZenParser.h"

#include <memory>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

std::string Trim(const std::string &text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin]))
    ++begin;
  while (end > begin && IsBlank(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

/// A text that cannot become a line of its operation: CreateFromText makes
/// a comment line of it instead.
struct Refusal {};
[[noreturn]] void Refuse() { throw Refusal(); }

/// export_def lines are marked by a leading "#", possibly deactivated.
bool HasExportMarker(const std::string &text) {
  if (!text.empty() && text[0] == '#')
    return true;
  return !text.empty() && text[0] == '*' &&
         ((text.size() > 1 && text[1] == '#') ||
          (text.size() > 2 && text[2] == '#'));
}

ZenProcLine *ConstructForKind(const ZenOperationId &id, const std::string &name,
                              const int64_t *counts) {
  switch (id.GetKind()) {
  case ZenOperationId::KindLibraryOperator:
    return new ZenProcLineZarvikOp(id, name, counts);
  case ZenOperationId::KindInternalOperation:
    return ZenProcLineOperation::Create(id, name, counts);
  case ZenOperationId::KindControlStatement:
    return ZenProcLineControlOp::Create(id, name, counts);
  case ZenOperationId::KindInternalOperator:
  case ZenOperationId::KindUserOperator: {
    auto *descr = dynamic_cast<ZenGenExecuteDescr *>(
        ZenOperatorDB::Instance()->GetOperatorDescr(id));
    if (!descr)
      throw ZbException(__FILE__, __LINE__, 20019,
                        "no ZenGenExecuteDescr in intern or user operator");
    if (descr->GetCallKind() == ZenGenExecuteDescr::CallKindFunction)
      return new ZenProcLineInternalOp(id, name, counts);
    if (descr->GetCallKind() == ZenGenExecuteDescr::CallKindExec)
      return new ZenProcLineInternalExec(id, name, counts);
    return ZenProcLineOperation::Create(id, name, counts);
  }
  case ZenOperationId::KindProcedure:
  case ZenOperationId::KindNone:
    return new ZenProcLineProcedure(id, name, counts);
  default:
    return nullptr;
  }
}

} // namespace

// Choosing the class -------------------------------------------------------------

ZenProcLine *ZenProcLine::CreateForOperator(const std::string &name,
                                            ZenProcedure *procedure,
                                            int32_t position) {
  ZenOperationId id = ZenOperatorDB::Instance()->FindOperationForProcedure(
      name, procedure, position);
  return ConstructForKind(id, name, nullptr);
}

ZenProcLine *ZenProcLine::CreateForOperatorWithCounts(const std::string &name,
                                                      const int64_t counts[4],
                                                      ZenProcedure *procedure,
                                                      int32_t position) {
  ZenOperationId id = ZenOperatorDB::Instance()->FindOperationForProcedure(
      name, procedure, position);
  return ConstructForKind(id, name, counts);
}

ZenProcLine *ZenProcLine::CreateProcedureCall(ZenProcedure *procedure) {
  try {
    if (!procedure)
      return nullptr;
    ZenOperationId id =
        ZenOperatorDB::Instance()->ProcedureOperationId(procedure);
    int64_t counts[4] = {0, 0, 0, 0};
    procedure->GetParamCounts(counts);
    return new ZenProcLineProcedure(id, procedure->GetName(), counts);
  } catch (...) {
    return nullptr;
  }
}

// From text -------------------------------------------------------------------

namespace {
void HandOver(ZenProcLine &line, ZenParseTreeOperator *result,
              ZenParseTreeErrorList *errors) {
  line.SetParseResult(result);
  line.SetParseErrors(errors);
}
/// The refused line goes; a comment line keeps the text, the parse result
/// and the errors.
ZenProcLine *CommentInstead(const std::string &text,
                            std::unique_ptr<ZenProcLine> &line,
                            std::unique_ptr<ZenParseTreeOperator> &result,
                            std::unique_ptr<ZenParseTreeErrorList> &errors) {
  line.reset();
  ZenProcLine *comment = ZenProcLine::CreateCommentLine(text);
  if (comment)
    HandOver(*comment, result.release(), errors.release());
  return comment;
}

} // namespace

ZenProcLine *ZenProcLine::CreateFromText(const std::string &text,
                                         ZenProcedure *procedure,
                                         int32_t position,
                                         bool allowUnresolvedInactive) {
  std::unique_ptr<ZenParseTreeErrorList> errors(new ZenParseTreeErrorList(true));
  std::unique_ptr<ZenParseTreeOperator> result;
  std::unique_ptr<ZenProcLine> line;
  try {
    ZenParseTreeOperator *parsed = nullptr;
    ZenParseLineText(text, parsed, errors.get());
    result.reset(parsed);
    if (!result)
      Refuse();
    bool active = result->IsActive();
    if (!active && !errors->errors.empty())
      Refuse();
    // A text that names nothing (the parser keeps what it could read of a
    // broken line) is no call of anything.
    const std::string &name = result->GetName();
    if (name.empty())
      Refuse();
    if (name == "export_def" && !HasExportMarker(text))
      Refuse();
    line.reset(CreateForOperator(name, procedure, position));
    if (!line)
      Refuse();
    line->SetActive(active, true);
    for (const ZenParseTreeError *error : errors->errors)
      line->SetFlags(error->level != 0 ? ParamSyntaxError : SyntaxError, true,
                     false);
    if (line->GetOperationId().GetKind() != ZenOperationId::KindNone)
      line->ApplyParseResult(procedure, position, text, result.get(),
                             errors.get(), true, !active);
    else if (!active && !allowUnresolvedInactive)
      Refuse();
    line->SetText(text);
    ZenParseTreeOperator *kept = result.get();
    HandOver(*line, result.release(), errors.release());

    line->SetParStart(false);
    if (kept->IsParStart()) {
      line->SetParStart(line->IsOperatorCall());
      if (!line->IsParStart()) {
        int32_t where[4];
        kept->GetNameRange().ToArray(where);
        new ZenParseTreeError(
            line->GetParseErrors(), 21050, where, 0,
            "For this operator the parallel execution with par_start is not "
            "supported");
        line->SetFlags(SyntaxError, true, false);
      }
    }
    if (ZenParseTree *thread = kept->GetThreadIdTree()) {
      line->SetThreadParam(true);
      int32_t start = thread->GetRange().Start(0);
      int32_t end = thread->GetRange().End(0);
      if (start >= 0 && static_cast<size_t>(start) < text.size() &&
          end >= start)
        line->SetParamText(line->GetThreadParam(),
                           JoinContinuedLines(text.substr(start, end - start),
                                              true),
                           false, false, true);
    }
    // Switching a loop to compatibility mode drops the line's parse result,
    // which `kept` points into: it comes last, when nothing reads it any more.
    if (kept->GetKind() == ZenParseTreeOperator::KindFor &&
        static_cast<ZenParseTreeOperatorFor *>(kept)->IsCompatibilityMode())
      if (auto *forLine = dynamic_cast<ZenProcLineForOp *>(line.get()))
        forLine->SetCompatibilityMode(true);
    return line.release();
  } catch (const Refusal &) {
    return CommentInstead(text, line, result, errors);
  } catch (const ZbException &) {
    return CommentInstead(text, line, result, errors);
  }
}

// Comments and parameter texts ---------------------------------------------------

ZenProcLine *ZenProcLine::CreateCommentLine(const std::string &text) {
  ZenProcLine *line = CreateForOperator("comment", nullptr, -1);
  if (!line)
    return nullptr;
  std::string trimmed = JoinContinuedLines(Trim(text), true);
  std::string comment;
  if (!trimmed.empty() && trimmed[0] == '*') {
    comment = trimmed.substr(trimmed.size() > 1 && trimmed[1] == ' ' ? 2 : 1);
  } else if (trimmed.compare(0, 7, "comment") == 0) {
    std::string rest = Trim(trimmed.substr(7));
    if (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')')
      comment = Trim(rest.substr(1, rest.size() - 2));
    else
      comment = trimmed;
  } else {
    line->SetFlags(SyntaxError, true, false);
    comment = trimmed;
  }
  if (line->GetParamCount(2) > 0)
    line->SetParamText(2, 0, comment, false, false, false);
  line->SetText(text);
  return line;
}

ZenProcLine *ZenProcLine::CreateWithParamTextArray(const std::string &name,
                                                   const char *const *texts,
                                                   size_t count) {
  std::unique_ptr<ZenProcLine> line(CreateForOperator(name, nullptr, -1));
  if (!line)
    return nullptr;
  size_t next = 0;
  for (int group = 0; group < 4; ++group)
    for (uint64_t i = 0; i < line->GetParamCount(group); ++i, ++next) {
      const char *text = next < count && texts ? texts[next] : nullptr;
      ZenProcLineParam *param = line->GetParam(group, i);
      if (!param)
        throw ZbException(__FILE__, __LINE__, 20011,
                          "Wrong parameter in SetParamText: op=%s idx=%d grp=%d",
                          name.c_str(), static_cast<int>(i), group);
      line->SetParamText(param, text ? text : "", false, false, false);
    }
  return line.release();
}

// Parameters ----------------------------------------------------------------------

void ZenProcLine::CreateParams(const int64_t counts[4]) {
  ZenProcedure *procedure = m_operationId.GetProcedure();
  ZenVarType defaultControl =
      m_operatorName == "assign"
          ? ZenVarType(ZenVarType::KindUndefined, ZenVarType::DimAny)
          : ZenVarType(ZenVarType::KindControl, 0);
  for (int group = 0; group < 4; ++group) {
    ClearGroup(group);
    for (int64_t i = 0; i < counts[group]; ++i) {
      ZenVarType type = defaultControl;
      ZenParamDescr *descr =
          procedure && static_cast<uint64_t>(i) < procedure->GetParamCount(group)
              ? procedure->GetParamDescr(group, static_cast<uint64_t>(i))
              : nullptr;
      if (descr)
        type = descr->GetType();
      else if (group < 2)
        type = ZenVarType(ZenVarType::KindIconic, 0);
      else if (group == 2 && m_operatorName == "convert_vector_to_tuple")
        type = ZenVarType(ZenVarType::KindControl, ZenVarType::DimAnyVector);
      else if (group == 2 && m_operatorName == "executable_expression")
        type = ZenVarType(ZenVarType::KindUndefined, ZenVarType::DimAny);
      else if (group == 3 && m_operatorName == "convert_tuple_to_vector_1d")
        type = ZenVarType(ZenVarType::KindControl, 1);
      ZenProcLineParam *param;
      if (group == 0 || group == 2)
        param = new ZenProcLineInputParam(this, i, type);
      else
        param = new ZenProcLineOutputParam(this, i, type);
      m_groups[group].push_back(param);
    }
  }
}
