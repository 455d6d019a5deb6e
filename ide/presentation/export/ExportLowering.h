//===- ExportLowering.h - The copy of a procedure that writers export -*- C++ -*-===//
//
// The target languages have no dictionary syntax and no named constants.
// Before a procedure is written it is copied, and the copy's lines are
// rewritten so that dictionary comparisons, reads, initialisers and
// assignments to entries, and named constants become plain operator and
// function calls of the library. The user's procedure is never changed.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_EXPORTLOWERING_H
#define ZEPH_EXPORT_EXPORTLOWERING_H

#include <memory>
#include <string>

class ZenParseTree;
class ZenProcedure;
class ZenProcLine;

/// The rewritten copy of `procedure` (a copy of the main procedure is a
/// main procedure too). ZbException 20011 when an entry of a dictionary is
/// read where nothing tells whether it holds an object or a tuple.
std::shared_ptr<ZenProcedure> MakeExportCopy(ZenProcedure *procedure);

/// The root when it is of `kind`; otherwise the first node of that kind
/// found at the text positions of `expression`, from the last position to
/// the first; null when there is none.
ZenParseTree *FindFirstNodeOfKind(ZenParseTree *expression, int kind, size_t textLength);

/// Splits a dictionary access into the text of the dictionary and of the
/// key ("['a']" for a constant key, the key expression's text otherwise).
/// ZbException 20011 for any other node.
void SplitDictAccess(const ZenParseTree *node, std::string &dict, std::string &key);

#endif
