//===- ZenParser.h - Parsing program lines and parameters -------*- C++ -*-===//
//
// The two ways into the program-line parser: the text of one parameter
// becomes an expression tree, the text of a whole line a line parse result.
// Syntax errors are appended to the caller's list (or to the default list,
// emptied first, when none is given). Parses of all threads run one after
// the other. Exceptions raised while a node is built leave the call after
// everything the parse held was released.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_PARSER_ZENPARSER_H
#define ZENGINE_PARSER_ZENPARSER_H

#include "utilities/ZenParseTreeError.h"

#include <string>

class ZenParseTree;
class ZenParseTreeOperator;

/// `result` receives the tree (owned by the caller) or null. Returns the
/// number of entries of the error list after the parse.
int ZenParseExpressionText(const std::string &text, ZenParseTree *&result,
                           ZenParseTreeErrorList *errors);
/// `result` receives the line parse result (owned by the caller) or null.
int ZenParseLineText(const std::string &text, ZenParseTreeOperator *&result,
                     ZenParseTreeErrorList *errors);

#endif
