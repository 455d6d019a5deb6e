//===- ZenParseState.h - Process-wide state of the running parse -*- C++ -*-===//
//
// Syntax errors are records, not exceptions: node constructors and factories
// append them to the error list of the parse that is running, so a parse
// always reaches the end of its text. One state serves the whole process;
// it is touched only inside a parse, under the parse lock.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_PARSER_ZENPARSESTATE_H
#define ZENGINE_PARSER_ZENPARSESTATE_H

#include "codemodel/exprtree/ZenTextRange.h"
#include "utilities/ZenParseTreeError.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ZenIntOperationDescr;

struct ZenParseState {
  enum ScannerMode : int { ModeNone = 0, ModeExpression = 1, ModeLine = 2 };

  std::string input;        ///< copy of the text being parsed
  int scannerMode = ModeNone;
  std::string savedComment; ///< last "//" comment of this parse
  /// Receives the syntax errors of the running parse; null between parses.
  ZenParseTreeErrorList *currentErrors = nullptr;
  /// Entries the current list held before this parse began; those belong
  /// to the caller and are never withdrawn by this parse.
  size_t errorsBefore = 0;
};

/// The process-wide state.
ZenParseState &ZenGetParseState();
/// The list that the entry points use when the caller passes none; owns
/// its errors.
ZenParseTreeErrorList &ZenDefaultErrorList();

/// The current error list, or null when no parse runs.
inline ZenParseTreeErrorList *ZenCurrentErrorList() {
  return ZenGetParseState().currentErrors;
}
/// The first error recorded by the running parse, or null.
ZenParseTreeError *ZenFirstErrorOfParse();
/// Deletes the first error of this parse when it has `code`; true when
/// one was withdrawn.
bool ZenWithdrawFirstError(int64_t code);

/// Records a syntax error in the current error list (nothing without one).
void ZenRecordSyntaxError(int64_t code, const ZenIntOperationDescr *function,
                          const ZenTextRange &range, int category,
                          const std::string &message);

/// Makes `list` the current error list for the scope and restores the
/// previous one afterwards. The entry points install it around a parse;
/// tests use it to collect the errors of hand-built trees.
class ZenParseErrorScope {
public:
  explicit ZenParseErrorScope(ZenParseTreeErrorList *list);
  ~ZenParseErrorScope();
  ZenParseErrorScope(const ZenParseErrorScope &) = delete;
  ZenParseErrorScope &operator=(const ZenParseErrorScope &) = delete;

private:
  ZenParseTreeErrorList *savedList;
  size_t savedBefore;
};

#endif
