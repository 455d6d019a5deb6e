//===- ZenParseDriver.h - What one parse leaves behind ----------*- C++ -*-===//
//
// The accepting rules and a failing action leave their outcome here; the
// entry points collect it after the parser returned. Used only under the
// parse lock.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_PARSER_ZENPARSEDRIVER_H
#define ZENGINE_PARSER_ZENPARSEDRIVER_H

#include <exception>

class ZenParseTree;
class ZenParseTreeOperator;

namespace zengram {

/// The results of the last parse; each is handed out once.
ZenParseTree *TakeExpressionResult();
ZenParseTreeOperator *TakeLineResult();
/// The first exception raised inside the last parse, or null.
std::exception_ptr TakeStoredException();
/// Forgets what an earlier parse left (results are deleted).
void ResetParseOutcome();

} // namespace zengram

/// The table-driven parser over the current parse input; 0 accepted,
/// 1 aborted, 2 stack limit reached.
int zenparse_parse(void);

#endif
