//===- ZenParseTreeFactory.h - Making operation nodes -----------*- C++ -*-===//
//
// Given the descriptor the scanner or the grammar chose for an operator or
// function name, these make the operation node of the right class, record
// its token positions, fold tuples of literals into one constant and check
// the argument count of calls. They take ownership of what they are given;
// the result belongs to the caller. Wrong argument counts are syntax errors
// of the running parse, never exceptions.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREEFACTORY_H
#define ZENGINE_CODEMODEL_ZENPARSETREEFACTORY_H

#include "codemodel/ZenTextRange.h"

#include <string>

class ZenIntOperationDescr;
class ZenParseTree;
class ZenParseTreeParamList;

/// A prefix operator or |x|: ranges of the first and second token.
ZenParseTree *ZenCreateUnaryNode(const ZenIntOperationDescr *operation,
                                 ZenParseTree *operand,
                                 const ZenTextRange &first,
                                 const ZenTextRange &second, const char *text);
/// An infix operator, a selection or a tuple form. A literal appended to a
/// tuple of literals is merged into its constant.
ZenParseTree *ZenCreateBinaryNode(const ZenIntOperationDescr *operation,
                                  ZenParseTree *left, ZenParseTree *right,
                                  const ZenTextRange &opening,
                                  const ZenTextRange &op,
                                  const ZenTextRange &closing, const char *text);
ZenParseTree *ZenCreateTernaryNode(const ZenIntOperationDescr *operation,
                                   ZenParseTree *a, ZenParseTree *b,
                                   ZenParseTree *c, const ZenTextRange &r0,
                                   const ZenTextRange &r1,
                                   const ZenTextRange &r2,
                                   const ZenTextRange &r3, const char *s0,
                                   const char *s1, const char *s2,
                                   const char *s3);
/// name(args); `args` is null for a name without parentheses.
ZenParseTree *ZenCreateCallNode(const ZenIntOperationDescr *operation,
                                ZenParseTreeParamList *args,
                                const ZenTextRange &range,
                                const ZenTextRange &nameRange);

/// The message of a wrong argument count: `expected` takes the place of
/// %n, then printf formatting with the name and `given` (when >= 0).
std::string ZenArgumentCountMessage(const char *text, int expected,
                                    const std::string &name, int given);

#endif
