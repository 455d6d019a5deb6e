//===- ExportCollection.h - What the export preparation gathers -*- C++ -*-===//
//
// Before an exporter is built, the preparation walks the lines of every
// procedure that goes into the file and records what the frame needs:
// export_def texts for the file begin and end, global variables by kind and
// shape, par_start lines, invalid lines and the packages of user operators.
// The writer keeps references to these lists, so the collection outlives
// the exporter.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_EXPORTCOLLECTION_H
#define ZEPH_EXPORT_EXPORTCOLLECTION_H

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"

#include <list>
#include <map>
#include <set>
#include <string>

class ZenProcLibrary;
class ZenProcLine;
class ZenProgram;

/// The procedures of one export in the engine's procedure order.
using ExportProcedureSet = std::set<ZenProcedure *, ZenProcedureNameOrder>;
/// The unique names under which procedures are exported.
using ExportNameTable = std::map<ZenProcedure *, std::string>;

struct ExportCollection {
  std::set<std::string> packageRoots;
  std::set<std::string> invalidLines;
  /// Pairs of "1"/"0" (line active) and the line's export text.
  std::list<std::string> exportDefsFileBegin;
  std::list<std::string> exportDefsFileEnd;
  std::list<std::string> iconicGlobals;
  std::list<std::string> iconicVectorGlobals;
  std::list<std::string> usedIconicGlobals;
  std::list<std::string> usedIconicVectorGlobals;
  std::list<std::string> controlGlobals;
  std::list<std::string> controlVectorGlobals;
  std::list<std::string> usedControlGlobals;
  std::list<std::string> usedControlVectorGlobals;
  /// The dimension each global vector was declared with.
  std::map<std::string, int> globalDimensions;
  std::list<ZenProcLine *> parStartLines;

  /// Runs the collector over every line of `procedure`. Mode 0 puts every
  /// global into the defined lists; mode 1 separates `global def` lines
  /// from globals that are only used. Calls of external or library
  /// procedures go into `referenced`.
  void CollectLines(ZenProcedure *procedure, int mode, bool withGlobals,
                    ExportProcedureSet *referenced);
};

/// The main procedure, every other procedure of the program and every
/// procedure they call, with their export names registered.
void ExportCollectProgramProcedures(ExportProcedureSet &set,
                                    ExportNameTable &names, ZenProgram *program,
                                    bool enabled, bool localOnly);
/// The procedures `procedure` calls, then the procedure itself.
void ExportCollectProcedureCallees(ExportProcedureSet &set, ZenProcedure *procedure,
                                   bool enabled, bool localOnly);
/// Every procedure of the library, each after the procedures it calls when
/// `withCallees`.
void ExportCollectUsedProcedures(ExportProcedureSet &set, ZenProcLibrary *library,
                                 bool withCallees);
/// Fills the collection from every readable procedure of the set; globals
/// count for local procedures, for the others only in mode 0 with
/// `withGlobals`.
void ExportCollectProcLineRefs(const ExportProcedureSet &set, ExportCollection &collection,
                               int mode, ExportProcedureSet *referenced, bool withGlobals);
/// Fills the collection from the readable external and library procedures
/// of the set; globals count for the library's own procedures, for the
/// others only in mode 0 with `withGlobals`.
void ExportCollectLibraryRefs(ZenProcLibrary *library, const ExportProcedureSet &set,
                              ExportCollection &collection, int mode,
                              ExportProcedureSet *referenced, bool withGlobals);
/// Export names for the external and library procedures of the set: the
/// external ones first, so a library procedure gives way on a clash.
void ExportProcedureInterfaces(ExportNameTable &names, const ExportProcedureSet &set);
/// Fills the collection from the program's procedures and, in mode 0 with
/// globals, from the external procedures of the set.
void CollectExportProcedures(ZenProgram *program, const ExportProcedureSet &set,
                             ExportCollection &collection, int mode,
                             ExportProcedureSet *referenced, bool withGlobals);
/// Gives `procedure` a name no other entry of the table holds: local
/// procedures keep their own names, external and library procedures give
/// way with a counter or the library's name.
void AssignExportNames(ExportNameTable &table, ZenProcedure *procedure);
/// True when a procedure of the set is locked by protection.
bool AnyProtectedProcedure(const ExportProcedureSet &set);
/// Kinds of ZenProcedure::GetKind that live outside the program.
bool IsExternalOrLibrary(const ZenProcedure *procedure);

#endif
