//===- ZenProcSourceData.h - One place procedures come from -----*- C++ -*-===//
//
// A source record is one procedure search path, import path, or a
// sub-directory or library found under a scanned directory. Top-level
// records stand in the external procedure manager's list of their kind;
// a scanned directory owns one child per sub-directory (when recursive) and
// per library file found in it. The procedures of the procedure files found
// in a record are attached to it, not owned.
//
// Lists, links and the use count are guarded by the manager's sources lock
// (its callers serialise the rest); the three counters are atomic because
// bodies load on whatever thread needs them.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCSOURCEDATA_H
#define ZENGINE_CODEMODEL_ZENPROCSOURCEDATA_H

#include "infra/notify/ZbPublisher.h"

#include <atomic>
#include <list>
#include <string>

class ZenProcedure;
class ZenProcLibrary;
class ZenProcLineImportOp;

/// Normalises `path` in place ("/" separators, upper-case drive letter,
/// directories end in "/") and answers its class: 0 directory, 1 procedure
/// file, 2 library file, 3 library member ("<library file>:<more>"). The
/// extension is compared lower-cased.
int ClassifyProcedurePath(std::string &path);

struct ZenProcSourceData {
  /// Record kinds, indexing the manager's source lists.
  enum Kind : int {
    KindNone = 0,
    KindStandard = 1,     ///< the standard procedure directory
    KindUser = 2,         ///< the user's procedure paths
    KindCommandLine = 3,  ///< -external_proc_path:
    KindImport = 4,       ///< the path of an import line
    KindImportOther = 5,  ///< like 4; nothing creates it
    KindOther = 6,        ///< handled like 1 to 3; nothing creates it
  };
  static constexpr int KindCount = 7;
  /// Path classes (ClassifyProcedurePath).
  enum PathClass : int {
    ClassDirectory = 0,
    ClassProcedureFile = 1,
    ClassLibraryFile = 2,
    ClassLibraryMember = 3,
  };
  /// The mark in front of a path text of a switched-off search path.
  static constexpr const char *InactiveMark = "- ";

  /// Stores `path` classified (and so normalised), active, counters 0.
  ZenProcSourceData(const std::string &path, int kind, bool recursive);
  /// Deletes the remaining children, lets the library and the owner line
  /// forget the record, and ends the publisher last (clearing every
  /// ZbAutoRefPtr to the record).
  ~ZenProcSourceData();
  ZenProcSourceData(const ZenProcSourceData &) = delete;
  ZenProcSourceData &operator=(const ZenProcSourceData &) = delete;

  /// Announces only the record's end (for ZbAutoRefPtr).
  ZbPublisher &GetPublisher() { return publisher; }
  /// The path; with `withMark`, "- " in front when the record is inactive
  /// (the form the settings and dialogs exchange).
  std::string GetPath(bool withMark) const;
  /// For a library member the text before the last ":", else the path.
  std::string GetFilePath() const;
  bool IsImport() const { return kind == KindImport || kind == KindImportOther; }
  bool IsDirectory() const { return pathClass == ClassDirectory; }

  /// The procedure of that name stored in this file, or directly in this
  /// directory, among the procedures the manager knows; null when none
  /// (ZenExternProcMngrImports.cpp).
  ZenProcedure *FindProcedure(const std::string &name, bool includeInactive,
                              bool includePrivate) const;

  // --- paths: record queries and activation ---
  /// Appends the usable procedures of this record (its library's when it
  /// has one) that pass the two filters, and with `withSubdirectories` of a
  /// recursive record those of its children; answers how many the record
  /// itself holds (ZenExternProcMngrImports.cpp).
  size_t CollectProcedures(std::list<ZenProcedure *> &out,
                           bool withSubdirectories, bool includeInactive,
                           bool includePrivate) const;
  /// Counts over the record and its children (ZenExternProcMngrQueries.cpp).
  int CountProcedures() const;
  int CountLoadedProcedures() const;
  int CountLibraries() const;
  int CountLibraryProcedures() const;
  /// Stores the flag; whether it changed. Publishes nothing.
  bool SetActive(bool on);
  /// Links the library both ways; null or the current one changes nothing.
  void SetLibrary(ZenProcLibrary *newLibrary);
  /// Unlinks `oldLibrary` when it is the record's.
  void ClearLibrary(ZenProcLibrary *oldLibrary);
  /// Drops the procedure from the record and the record from the
  /// procedure's descriptor, lowering the counters.
  void RemoveProcedure(ZenProcedure *procedure);
  // --- end paths ---

  // Fields in the order of the record; public like a plain record, since
  // the manager's parts in several files work on them.
  ZbPublisher publisher; ///< first: its end clears ZbAutoRefPtr holders
  std::string path;      ///< absolute and normalised
  int kind = 0;
  bool recursive = false;
  bool active = true;
  int pathClass = ClassDirectory;
  std::list<ZenProcedure *> procedures; ///< attached, not owned
  ZenProcLibrary *library = nullptr;    ///< of a library record; not owned
  ZenProcSourceData *parent = nullptr;  ///< null for a top-level record
  std::list<ZenProcSourceData *> children;   ///< owned
  ZenProcedure *ownerProcedure = nullptr;    ///< kinds 4 and 5
  ZenProcLineImportOp *ownerLine = nullptr;  ///< kinds 4 and 5
  int useCount = 0;                          ///< claims not yet released
  std::atomic<int> procedureCount{0};
  std::atomic<int> attemptedCount{0}; ///< loaded, or failed to load
  std::atomic<int> loadedCount{0};
};

#endif
