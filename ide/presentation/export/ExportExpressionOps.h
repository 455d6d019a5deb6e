//===- ExportExpressionOps.h - Library operators behind expressions -*- C++ -*-===//

#ifndef ZEPH_EXPORT_EXPORTEXPRESSIONOPS_H
#define ZEPH_EXPORT_EXPORTEXPRESSIONOPS_H

#include <string>

class ZenParseTreeOp;

/// The library operator ("tuple_" + name) that computes an operation node,
/// when the library has one taking the node's operands as its control
/// inputs and giving one result; empty otherwise.
std::string ExportTupleFunction(const ZenParseTreeOp *node);

#endif
