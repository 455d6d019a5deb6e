//===- ExportExpressionOps.h - Library operators behind expressions -*- C++ -*-===//

#ifndef ZEPH_EXPORT_EXPORTEXPRESSIONOPS_H
#define ZEPH_EXPORT_EXPORTEXPRESSIONOPS_H

#include <string>

class ZenParseTreeOp;

/// The library operator ("tuple_" + name) that computes an operation node,
/// when the library has one taking the node's operands as its control
/// inputs and giving one result; empty otherwise.
std::string ExportTupleFunction(const ZenParseTreeOp *node);
/// The library operator behind the dictionary functions that the export
/// copy calls ("__get_dict_tuple", "__get_dict_object",
/// "__test_equal_dict_item"); empty for other nodes.
std::string ExportDictFunction(const ZenParseTreeOp *node);

#endif
