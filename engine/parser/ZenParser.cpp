//===- ZenParser.cpp - Parsing program lines and parameters ---------------===//

#include "parser/ZenParser.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "parser/ZenNameClassifier.h"
#include "parser/ZenParseDriver.h"
#include "parser/ZenParseLock.h"
#include "parser/ZenParseState.h"
#include "parser/ZenScanner.h"
#include "parser/ZenTreeDepthBound.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

constexpr int CodeSyntaxError = 21104;

// Characters as the scanner counts them: a lead byte with its continuation
// bytes once, any other byte once.
int32_t CountCharacters(const char *text, size_t length) {
  int32_t count = 0;
  size_t i = 0;
  while (i < length) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t need = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2
                : (c & 0xF8) == 0xF0 ? 3 : 0;
    size_t j = 1;
    while (j <= need && i + j < length &&
           (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80)
      ++j;
    i += (j == need + 1) ? j : 1;
    ++count;
  }
  return count;
}

/// The range of the whole parse input (up to its first NUL).
ZenTextRange WholeInput() {
  const char *input = ZenGetParseState().input.c_str();
  size_t length = std::strlen(input);
  return ZenTextRange(0, 0, static_cast<int32_t>(length),
                      CountCharacters(input, length));
}

/// Everything the parse holds that must not outlive it, released also when
/// an exception leaves the parse.
struct ParseScope {
  ~ParseScope() {
    ZenScannerFinish();
    zengram::ResetParseOutcome();
    ZenGetParseState().scannerMode = ZenParseState::ModeNone;
  }
};

/// Runs one parse of `text` with the lock held; the result is left in the
/// parse outcome. Returns the parser's verdict.
int RunParser(const std::string &text, ZenParseState::ScannerMode mode) {
  ZenParseState &state = ZenGetParseState();
  if (&text != &state.input)
    state.input = text;
  state.savedComment.clear();
  state.scannerMode = mode;
  zengram::ResetParseOutcome();
  ZenScannerStart(state.input,
                  mode == ZenParseState::ModeExpression ? ZenScanExpression
                                                        : ZenScanLine,
                  ZenCatalogueNameClassifier(), state.savedComment);
  int verdict = zenparse_parse();
  // Nesting too deep for the parser's stack: the text is not valid, and
  // the caller must learn so from the error list.
  // A tree too deep for the walks over it is refused in the same way.
  if (std::exception_ptr error = zengram::TakeStoredException()) {
    try {
      std::rethrow_exception(error);
    } catch (const zengram::TreeTooDeep &) {
      verdict = 2;
    }
  }
  if (verdict == 2)
    ZenRecordSyntaxError(CodeSyntaxError, nullptr, WholeInput(), 1, "");
  return verdict;
}

/// The caller's list, or the default list emptied of an earlier parse's
/// errors.
ZenParseTreeErrorList *ErrorListFor(ZenParseTreeErrorList *errors) {
  if (errors)
    return errors;
  ZenDefaultErrorList().Clear();
  return &ZenDefaultErrorList();
}

bool StartsLine(const std::string &text) {
  size_t first = 0;
  while (first < text.size() &&
         std::isspace(static_cast<unsigned char>(text[first])))
    ++first;
  return first < text.size() && text[first] != '*';
}

} // namespace

int ZenParseExpressionText(const std::string &text, ZenParseTree *&result,
                           ZenParseTreeErrorList *errors) {
  result = nullptr;
  std::lock_guard<std::mutex> lock(ZenParseLock());
  ParseScope scope;
  errors = ErrorListFor(errors);
  ZenParseErrorScope errorScope(errors);
  RunParser(text, ZenParseState::ModeExpression);
  result = zengram::TakeExpressionResult();
  return static_cast<int>(errors->errors.size());
}

int ZenParseLineText(const std::string &text, ZenParseTreeOperator *&result,
                     ZenParseTreeErrorList *errors) {
  result = nullptr;
  std::lock_guard<std::mutex> lock(ZenParseLock());
  ParseScope scope;
  errors = ErrorListFor(errors);
  ZenParseErrorScope errorScope(errors);
  RunParser(text, ZenParseState::ModeLine);
  std::unique_ptr<ZenParseTreeOperator> line(zengram::TakeLineResult());
  // A faulty line that is no comment still becomes a line, placed at its
  // first error.
  if (!line && StartsLine(text)) {
    if (ZenParseTreeError *first = ZenFirstErrorOfParse()) {
      ZenTextRange at(first->begin[0], first->begin[1], first->end[0],
                      first->end[1]);
      line.reset(new ZenParseTreeOperator("", nullptr, at, ZenTextPoint(),
                                          ZenTextPoint()));
    }
  }
  result = line.release();
  return static_cast<int>(errors->errors.size());
}
