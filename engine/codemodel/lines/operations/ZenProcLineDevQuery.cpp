//===- ZenProcLineDevQuery.cpp - A running program asks the engine --------===//

#include "codemodel/lines/operations/ZenProcLineDevQuery.h"

#include "codemodel/lines/operations/ZenProcLineDevSettingParams.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenProcCall.h"
#include "infra/ZenException.h"
#include "utilities/ZenTuple.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

using namespace ZenDevLineParams;

namespace {

const char *const EnvironmentName = "Zephrel";

/// The text after `prefix` when `text` begins with it, else null.
const char *AfterPrefix(const char *text, const char *prefix) {
  size_t length = std::strlen(prefix);
  return std::strncmp(text, prefix, length) == 0 ? text + length : nullptr;
}

[[noreturn]] void ThrowNotAlone(const char *query) {
  throw ZenException(
      __FILE__, __LINE__, 21062, 1301,
      "Input parameter %d ('%s') has the wrong number of parameters", 1, query);
}

[[noreturn]] void ThrowNoNumber(const char *prefix) {
  throw ZenException(__FILE__, __LINE__, 21064, 1301,
                     "Generic input parameter %d ('%s') must be followed by a "
                     "numerical argument",
                     1, prefix);
}

int ReadNumberAfter(const char *prefix, const char *rest) {
  int number = 0;
  if (!ZenProcLineDevGetSystemOp::ReadNumber(rest, number))
    ThrowNoNumber(prefix);
  return number;
}

/// The frame's position in its instance's call stack; -1 when absent.
int PositionOf(ZenProcCall *call, std::shared_ptr<ZenExecInst> &inst) {
  inst = call->GetExecInst();
  return inst ? inst->GetCallIndex(call) : -1;
}

} // namespace

bool ZenProcLineDevGetSystemOp::ReadNumber(const char *text, int &out) {
  // strtol reports an overflow where a "%d" scan would be undefined.
  errno = 0;
  char *end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX)
    return false;
  out = static_cast<int>(value);
  return true;
}

int ZenProcLineDevGetSystemOp::Execute(ZenProcCall *call) {
  return WithExtCode(1301, ExtCodeRule::IfNone, [&] {
    ZenTuple queries;
    ReadControlInput(call->GetCallIndex(), 0, queries);
    const Zlong count = queries.Length();
    // The library's default elements; an element no query answers stays.
    ZenTuple result(count, ZTupleType::Mixed);
    StampOperatorStart(call);
    // A found variable type answers three values in the place of one.
    Zlong shift = 0;
    for (Zlong i = 0; i < count; ++i) {
      if (ValueType(queries, i) != Z_TYPE_STRING)
        ThrowWrongType(1, "SystemQueries");
      const char *query = queries.GetS(i);
      const Zlong at = i + shift;
      const char *rest = nullptr;
      if (std::strcmp(query, "engine_environment") == 0) {
        result[at].TupleElementSetString(EnvironmentName);
      } else if (std::strcmp(query, "call_stack") == 0) {
        AnswerCallStack(call, query, count, result);
      } else if (std::strcmp(query, "jit_enabled") == 0) {
        result[at].TupleElementSetString(GetExecProcsJitCompiled() ? "true"
                                                                   : "false");
      } else if ((rest = AfterPrefix(query, "inctrl_argument_"))) {
        AnswerArgument(call, "inctrl_argument_", rest, 2, at, result);
      } else if ((rest = AfterPrefix(query, "iniconic_argument_"))) {
        AnswerArgument(call, "iniconic_argument_", rest, 0, at, result);
      } else if ((rest = AfterPrefix(query, "line_validity_"))) {
        AnswerLineState(query, "line_validity_", rest, count, false, result);
      } else if ((rest = AfterPrefix(query, "parse_errors_"))) {
        AnswerLineState(query, "parse_errors_", rest, count, true, result);
      } else if ((rest = AfterPrefix(query, "variable_type_"))) {
        AnswerVariableType(rest, at, shift, result);
      } else {
        ThrowInvalidValue(1, "SystemQueries");
      }
    }
    StampOperatorEnd(call);
    StoreFirstControlOutput(*this, call, result);
    return 0;
  });
}

void ZenProcLineDevGetSystemOp::AnswerCallStack(ZenProcCall *call,
                                                const char *query, Zlong count,
                                                ZenTuple &result) {
  if (count > 1)
    ThrowNotAlone(query);
  std::shared_ptr<ZenExecInst> inst;
  const int position = PositionOf(call, inst);
  ZenTuple stack;
  stack.Resize(2 * static_cast<Zlong>(position) + 2);
  // Frame by frame, outermost first; each look-up takes the instance lock.
  for (int j = 0; j <= position; ++j) {
    ZenProcCall *frame = inst->GetCall(j);
    ZenProcedure *procedure = frame ? frame->GetProcedure() : nullptr;
    ZenProcLine *line = frame ? frame->GetCurrentLine() : nullptr;
    stack[2 * j].TupleElementSetString(
        procedure ? procedure->GetName().c_str() : "");
    stack[2 * j + 1].TupleElementSetLong(
        static_cast<Zlong>(line ? line->GetLineIndex(true) : -1) + 1);
  }
  result = std::move(stack);
}

void ZenProcLineDevGetSystemOp::AnswerArgument(ZenProcCall *call,
                                               const char *prefix,
                                               const char *rest, int group,
                                               Zlong index, ZenTuple &result) {
  const int number = ReadNumberAfter(prefix, rest);
  std::shared_ptr<ZenExecInst> inst;
  const int position = PositionOf(call, inst);
  ZenProcedure *procedure = call->GetProcedure();
  const uint64_t declared = procedure ? procedure->GetParamCount(group) : 0;
  std::string text;
  if (position >= 1 && number >= 0 &&
      static_cast<uint64_t>(number) < declared) {
    // The caller's current line is the call of this procedure.
    ZenProcCall *caller = inst->GetCall(position - 1);
    ZenProcLine *callLine = caller ? caller->GetCurrentLine() : nullptr;
    if (callLine && static_cast<uint64_t>(number) < callLine->GetParamCount(group))
      text = callLine->GetParam(group, static_cast<uint64_t>(number))->GetText();
  }
  result[index].TupleElementSetString(text.c_str());
}

void ZenProcLineDevGetSystemOp::AnswerLineState(const char *query,
                                                const char *prefix,
                                                const char *rest, Zlong count,
                                                bool errors, ZenTuple &result) {
  if (count > 1)
    ThrowNotAlone(query);
  const int offset = ReadNumberAfter(prefix, rest);
  ZenProcedure *procedure = GetProcedure();
  if (!procedure)
    return;
  const int64_t target = static_cast<int64_t>(GetLineIndex(true)) + offset;
  ZenProcLine *line =
      target >= 0 ? procedure->GetLine(static_cast<uint64_t>(target)) : nullptr;
  if (!line) {
    result[0].TupleElementSetLong(-1);
    return;
  }
  if (!errors) {
    result = ZenTuple(1, static_cast<Zlong>(line->GetFlags()));
    return;
  }
  ZenParseTreeErrorList *list = line->GetParseError(false);
  if (!list)
    return;
  // Ordered by column, then end, then code.
  std::vector<std::tuple<Zlong, Zlong, Zlong>> found;
  for (const ZenParseTreeError *error : list->errors)
    found.emplace_back(static_cast<Zlong>(error->begin[1]) + 1, error->end[1],
                       static_cast<Zlong>(error->code));
  std::sort(found.begin(), found.end());
  ZenTuple answer;
  answer.Resize(3 * static_cast<Zlong>(found.size()));
  Zlong k = 0;
  for (const auto &entry : found) {
    answer[k++].TupleElementSetLong(std::get<2>(entry));
    answer[k++].TupleElementSetLong(std::get<0>(entry));
    answer[k++].TupleElementSetLong(std::get<1>(entry));
  }
  result = std::move(answer);
}

void ZenProcLineDevGetSystemOp::AnswerVariableType(const char *name,
                                                   Zlong index, Zlong &shift,
                                                   ZenTuple &result) {
  ZenProcedure *procedure = GetProcedure();
  if (!procedure)
    return;
  ZenVariable *variable = procedure->FindVariable(name);
  if (!variable) {
    result[index].TupleElementSetLong(-1);
    return;
  }
  const ZenVarType &type = variable->GetTypeDescr();
  ZenTuple answer;
  answer.Resize(3);
  answer[0].TupleElementSetLong(type.kind);
  answer[1].TupleElementSetLong(type.dimension);
  answer[2].TupleElementSetString(type.GetName());
  result.ReplaceElement(index, answer);
  shift += 2;
}
