//===- ZenProcedureOrder.h - The order of procedures in a library -*- C++ -*-===//
//
// A procedure library lists its procedures by name without regard to case.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_FILES_ZENPROCEDUREORDER_H
#define ZENGINE_CODEMODEL_FILES_ZENPROCEDUREORDER_H

class ZenProcedure;

/// Whether `a` sorts before `b`: their names lower-cased byte by byte and
/// compared as unsigned bytes, a prefix first. False when either is null.
bool CompareProceduresByName(const ZenProcedure *a, const ZenProcedure *b);

#endif
