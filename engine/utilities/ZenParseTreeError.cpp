//===- ZenParseTreeError.cpp - Problems recorded while parsing ------------===//

#include "utilities/ZenParseTreeError.h"

#include "infra/ZenErrorCodeText.h"
#include "operatordb/ZenExprOpDescr.h"
#include "utilities/ZbTranslate.h"

#include <algorithm>
#include <iterator>

static std::string FunctionName(const ZenIntOperationDescr *function) {
  return function ? function->name : std::string();
}

void ZenParseTreeErrorList::Clear() {
  while (!errors.empty()) {
    ZenParseTreeError *error = errors.front();
    errors.remove(error);
    if (ownsErrors)
      delete error;
  }
}

ZenParseTreeError::ZenParseTreeError(ZenParseTreeErrorList *list,
                                     int64_t code,
                                     const ZenIntOperationDescr *function,
                                     const int32_t position[4], int level,
                                     const std::string &message)
    : begin{position[0], position[1]}, end{position[2], position[3]},
      message(message), code(code), level(level), function(function),
      list(list) {
  Register();
}

ZenParseTreeError::ZenParseTreeError(ZenParseTreeErrorList *list,
                                     int64_t code, const int32_t position[4],
                                     int level, const std::string &message)
    : ZenParseTreeError(list, code, nullptr, position, level, message) {}

ZenParseTreeError::ZenParseTreeError(ZenParseTreeErrorList *list,
                                     const char *message,
                                     const int32_t position[4], int level)
    : ZenParseTreeError(list, -1, nullptr, position, level,
                        message ? message : "") {}

ZenParseTreeError::~ZenParseTreeError() {
  if (list)
    list->errors.remove(this);
}

void ZenParseTreeError::Register() {
  if (list)
    list->errors.push_back(this);
}

ZenParseTreeError *
ZenParseTreeError::CloneShifted(ZenParseTreeErrorList *target,
                                const int32_t offset[2]) const {
  int32_t position[4] = {-1, -1, -1, -1};
  if (begin[0] >= 0) {
    position[0] = begin[0] + offset[0];
    position[1] = begin[1] + offset[1];
  }
  if (end[0] >= 0) {
    position[2] = end[0] + offset[0];
    position[3] = end[1] + offset[1];
  }
  return new ZenParseTreeError(target, code, function, position, level,
                               message);
}

std::string ZenParseTreeError::GetText(bool full) const {
  if (!full)
    return message;
  std::string text;
  if (code > 20999)
    text = ZenErrorCodeText(static_cast<int>(code));
  if (function) {
    if (!text.empty())
      text += " - ";
    text += ZbTranslate("function");
    text += " <";
    text += FunctionName(function);
    text += ">";
  }
  if (!message.empty()) {
    if (!text.empty())
      text += " - ";
    text += message;
  }
  return text;
}

template <size_t N>
static bool CodeIn(int64_t code, const int64_t (&codes)[N]) {
  return std::find(std::begin(codes), std::end(codes), code) !=
         std::end(codes);
}

bool ZenParseTreeError::IsVariableTypeError() const {
  static const int64_t codes[] = {21073, 21074, 21075, 21076, 21077, 21078,
                                  21086, 21088, 21089, 21093, 21109, 21111,
                                  21113, 21115, 21117, 21119};
  return CodeIn(code, codes);
}

bool ZenParseTreeError::IsExpressionTypeError() const {
  static const int64_t codes[] = {21064, 21087, 21108, 21110, 21112,
                                  21114, 21116, 21118, 21144, 21207};
  return CodeIn(code, codes);
}

bool ZenParseTreeError::IsVariableNameError() const {
  static const int64_t codes[] = {21070, 21071, 21072, 21083};
  return CodeIn(code, codes);
}
