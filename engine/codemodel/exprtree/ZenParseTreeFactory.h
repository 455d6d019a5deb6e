//===- ZenParseTreeFactory.h - Making operation nodes -----------*- C++ -*-===//
//
// The node factories are operations of the descriptor the scanner or the
// grammar chose for an operator or function name
// (ZenIntOperationDescr::Create*Node, defined in ZenParseTreeFactory.cpp):
// they make the operation node of the right class, record its token
// positions, fold tuples of literals into one constant and check the argument
// count of calls. They take ownership of what they are given; the result
// belongs to the caller. Wrong argument counts are syntax errors of the
// running parse, never exceptions. This header keeps what they share with
// other callers.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREEFACTORY_H
#define ZENGINE_CODEMODEL_ZENPARSETREEFACTORY_H

#include <string>

/// The message of a wrong argument count: `expected` takes the place of
/// %n, then printf formatting with the name and `given` (when >= 0).
std::string ZenArgumentCountMessage(const char *text, int expected,
                                    const std::string &name, int given);

#endif
