//===- ExportNumericConstants.h - Loop bounds known when exporting -*- C++ -*-===//

#ifndef ZEPH_EXPORT_EXPORTNUMERICCONSTANTS_H
#define ZEPH_EXPORT_EXPORTNUMERICCONSTANTS_H

class ZenParseTree;

/// Z_TYPE_INT or Z_TYPE_REAL for a constant of one number; 0 for anything
/// else. Loops whose three bounds are such constants are written as plain
/// number loops.
int NumericConstantType(const ZenParseTree *tree);

#endif
