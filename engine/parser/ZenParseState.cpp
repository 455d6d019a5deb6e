//===- ZenParseState.cpp - Process-wide state of the running parse --------===//

#include "parser/ZenParseState.h"

#include <iterator>

ZenParseState &ZenGetParseState() {
  static ZenParseState state;
  return state;
}

ZenParseTreeErrorList &ZenDefaultErrorList() {
  static ZenParseTreeErrorList list(true);
  return list;
}

ZenParseTreeError *ZenFirstErrorOfParse() {
  ZenParseState &state = ZenGetParseState();
  ZenParseTreeErrorList *list = state.currentErrors;
  if (!list || list->errors.size() <= state.errorsBefore)
    return nullptr;
  return *std::next(list->errors.begin(),
                    static_cast<std::ptrdiff_t>(state.errorsBefore));
}

bool ZenWithdrawFirstError(int64_t code) {
  ZenParseTreeError *first = ZenFirstErrorOfParse();
  if (!first || first->code != code)
    return false;
  // The error leaves its list itself; an unowned one is ours to delete too.
  delete first;
  return true;
}

void ZenRecordSyntaxError(int64_t code, const ZenIntOperationDescr *function,
                          const ZenTextRange &range, int category,
                          const std::string &message) {
  ZenParseTreeErrorList *list = ZenCurrentErrorList();
  if (!list)
    return;
  int32_t position[4];
  range.ToArray(position);
  ZenParseTreeError *error =
      new ZenParseTreeError(list, code, function, position, category, message);
  (void)error; // registered in the list, which owns it from now on
}

ZenParseErrorScope::ZenParseErrorScope(ZenParseTreeErrorList *list) {
  ZenParseState &state = ZenGetParseState();
  savedList = state.currentErrors;
  savedBefore = state.errorsBefore;
  state.currentErrors = list;
  state.errorsBefore = list ? list->errors.size() : 0;
}

ZenParseErrorScope::~ZenParseErrorScope() {
  ZenParseState &state = ZenGetParseState();
  state.currentErrors = savedList;
  state.errorsBefore = savedBefore;
}
