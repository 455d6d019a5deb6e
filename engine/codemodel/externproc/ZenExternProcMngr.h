//===- ZenExternProcMngr.h - Procedures outside programs --------*- C++ -*-===//
//
// The engine-wide registry of every procedure that belongs to no program:
// the external procedures (one per procedure file) and the procedures of
// procedure libraries, reached through the search paths and import lines
// (source records) or opened by the user directly. It repeats every change
// of these procedures, libraries and call lines on its own publisher, so a
// window subscribes once.
//
// Data, and who guards it:
// - Source lists: one list of top-level records (ZenProcSourceData) per
//   kind 0 to 6, in the order they were added; owned. Guarded by the
//   recursive sources lock, which GetSourceData, ReleaseSourceData(ByPath),
//   the search-path installation and the teardown hold for their whole run
//   (also while they publish and scan).
// - Three ordered multimaps, keys compared bytewise, an entry identified by
//   (name, object): the search-path index (procedures found through a
//   record, and library procedures whose library is in use), the
//   opened-file index (procedures opened directly, kept open after their
//   record went, or of libraries not in use) and the library index (every
//   library object, keyed by file name without directory and extension).
//   A procedure stands in at most one procedure index. The indices are
//   guarded by the index lock, a leaf lock: hold it only while reading or
//   changing an index (the Index* helpers below do), never while calling
//   out to hooks, publishers, procedures or libraries; walk a snapshot.
// - The call-line registry (ZenExternProcMngrCalls.cpp) under its own lock.
// - The ask hook and the save hook, each with its own recursive lock held
//   while the hook is installed or runs, and the standing answer.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENEXTERNPROCMNGR_H
#define ZENGINE_CODEMODEL_ZENEXTERNPROCMNGR_H

#include "codemodel/externproc/ZenProcSourceData.h"
#include "infra/notify/ZbPublisher.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ZbException;
class ZenProcedure;
class ZenProcLibrary;
class ZenProcLine;
class ZenProcLineImportOp;
class ZenProcLineProcedure;

class ZenExternProcMngr {
public:
  /// Kinds published on the manager's publisher. Contexts carry the
  /// procedure (null for the batch marks), the library or the call line.
  enum ChangeKind : int {
    SourceAdding = 1050,    ///< a record joined its list; 1051 after its scan
    SourceAdded = 1051,
    SourceRemoving = 1052,  ///< before a record is removed; 1053 after
    SourceRemoved = 1053,
    CallLineBound = 1054,
    CallLineUnbound = 1055,
    ProcedureCountChanged = 1056, ///< an external procedure's change count
    CallLineRegistered = 1057,
    CallLineUnregistered = 1058,
    RescanBegins = 1059,
    RescanEnds = 1060,
    ProcedureLoaded = 1071,    ///< reading a body ended (failed or not)
    ProcedureAvailable = 1072, ///< entered an index, or was opened
    LibraryModifiedChanged = 1134,
    LibraryRegistered = 1135,
    LibraryUnregistered = 1136,
  };
  /// Answers of the save prompt.
  enum Answer : int { AnswerSaved = 1, AnswerDiscard = 2, AnswerKeep = 3 };
  /// Asks the user about a modified procedure or library (one of the two is
  /// null); answers 1 (it was saved), 2 (discard) or 3 (keep open). A hook
  /// that lets the user apply the answer to all further prompts stores it
  /// with SetStandingAnswer.
  using AskHook = std::function<int(ZenProcedure *, ZenProcLibrary *)>;
  /// Saves the procedure or library without asking; true when it was
  /// written.
  using SaveHook = std::function<bool(ZenProcedure *, ZenProcLibrary *)>;

  /// Creates the manager; null when one exists already.
  static ZenExternProcMngr *CreateInstance();
  /// The manager; null before CreateInstance (callers that must have one
  /// call CreateInstance first, which lets a torn-down manager stay gone).
  static ZenExternProcMngr *Instance();
  /// Clears the instance pointer and hands the manager to the caller.
  static ZenExternProcMngr *DetachInstance();

  ZenExternProcMngr();
  /// Runs the teardown (ReleaseAll) unless it ran.
  virtual ~ZenExternProcMngr();
  ZenExternProcMngr(const ZenExternProcMngr &) = delete;
  ZenExternProcMngr &operator=(const ZenExternProcMngr &) = delete;

  ZbPublisher &GetPublisher() { return m_publisher; }

  // Source records (ZenExternProcMngr.cpp) --------------------------------
  /// The record of `path` and `kind`: a search path (kinds 0-3, 6) is
  /// shared, each call counting one claim; an import record (4, 5) is
  /// keyed by its owner procedure and line as well and counts no second
  /// claim. A new record is scanned under the sources lock between 1050
  /// and 1051. Null for a kind above 6 or an import without owner
  /// procedure; ZbException 20030 when it cannot be made.
  ZenProcSourceData *GetSourceData(std::string path, int kind, bool recursive,
                                   ZenProcedure *ownerProcedure,
                                   ZenProcLineImportOp *ownerLine);
  /// Ends one claim on a top-level record (every claim when `force`); the
  /// last one removes it between 1052 and 1053. Child records and records
  /// not (any more) in their list are left alone.
  void ReleaseSourceData(ZenProcSourceData *record, bool takeLock, bool force);
  /// ReleaseSourceData on the record of that kind and recursive flag whose
  /// stored path equals `path` (one leading "- " dropped) byte for byte.
  void ReleaseSourceDataByPath(const std::string &path, int kind,
                               bool recursive);
  /// Number of top-level records of all kinds.
  size_t GetSourceDataCount() const;
  /// A copy of the top-level records of `kind` (empty above 6).
  std::list<ZenProcSourceData *> GetSourceList(int kind) const;

  // Procedure and library indices (ZenExternProcMngr.cpp) -----------------
  /// The procedure whose file path equals `filePath` byte for byte, under
  /// `name` (the file's base name when empty): search-path index first.
  ZenProcedure *FindProcedure(const std::string &filePath,
                              const std::string &name) const;
  /// The first procedure of `name` in the search-path, then the opened-file
  /// index, with the activation and access filters; null when none.
  ZenProcedure *FindProcedure(const std::string &name, bool includeInactive,
                              bool includePrivate) const;
  /// The library whose file path equals `filePath`, under `name` (the
  /// file's base name when empty); null when none.
  ZenProcLibrary *FindLibrary(const std::string &filePath,
                              const std::string &name) const;
  /// Attaches `procedure` to `record`: counts, record list, search-path
  /// index, the descriptor's record list; binds its callers; 1072.
  void AddProcedureToSource(ZenProcSourceData *record, ZenProcedure *procedure);
  /// Registers a procedure without a record: in the search-path index when
  /// `fromSource`, else in the opened-file index; the manager releases it
  /// at its teardown.
  void AddProcedure(ZenProcedure *procedure, bool fromSource);
  /// Called by the library's constructor and destructor.
  void RegisterLibrary(ZenProcLibrary *library);
  void UnregisterLibrary(ZenProcLibrary *library);
  /// IndexLibraryProcedure for every procedure of the library.
  void IndexLibraryProcedures(ZenProcLibrary *library);
  /// Puts a library procedure into the search-path index when its library
  /// is in use, else into the opened-file index; whether its entry is new.
  bool IndexLibraryProcedure(ZenProcedure *procedure);
  /// IndexLibraryProcedure, publishing 1072 when the entry is new.
  void AddLibraryProcedure(ZenProcedure *procedure);
  /// Removes the procedure's entry from the index it stands in.
  void UnindexProcedure(ZenProcedure *procedure);
  /// Replaces `out` by the procedures of the search-path index.
  void CollectSourceProcedures(std::list<ZenProcedure *> &out) const;
  /// Replaces `out` by every procedure indexed under exactly `name`.
  void FindProceduresByName(const std::string &name,
                            std::list<ZenProcedure *> &out) const;
  /// Re-keys the procedure's entry under `newName`, before the procedure
  /// takes the name.
  void UpdateProcedureName(ZenProcedure *procedure, const std::string &newName);
  /// A copy of the library index's values, in key order.
  std::vector<ZenProcLibrary *> GetLibraries() const;
  /// Whether something still needs `procedure`: a program, a library in
  /// use, a search-path record, or an import record whose owner procedure
  /// is in use or open (ZenProcedure::AddToDependencyList).
  bool IsProcedureInUse(const ZenProcedure *procedure) const;

  // Save prompt (ZenExternProcMngr.cpp) -----------------------------------
  /// The answer for a modified library, then for a modified procedure (its
  /// answer wins); 2 when neither is modified. "Saved" (1) is answered only
  /// when the save hook reports the object written; a failing save, or none
  /// installed, keeps the object (3).
  int AskKeepModified(ZenProcLibrary *library, ZenProcedure *procedure);
  void SetAskHook(AskHook hook);
  void SetSaveHook(SaveHook hook);
  /// 0 asks each time; 1 to 3 apply to every prompt until cleared. Other
  /// values are ignored.
  void SetStandingAnswer(int answer);
  int GetStandingAnswer() const { return m_standingAnswer.load(); }
  /// Clears the standing answer (before and after each prompting run).
  void ClearStateFlag() { m_standingAnswer.store(0); }

  // Opening and closing files (ZenExternProcMngrOpen.cpp) -----------------
  /// Opens a procedure file (".zpo", ".zphp", ".zph") or library (".zppl",
  /// ".zpp", ".kvtool", ".kvt"; extensions compared lower-cased) and puts
  /// its procedures into `out` when given. True when known already, read
  /// without error, or of another extension (ignored). Library reader
  /// exceptions pass on.
  bool OpenProcedureFile(const std::string &filePath,
                         std::list<ZenProcedure *> *out = nullptr);
  /// Closes an external procedure (or the library of a library procedure);
  /// true when it was released. A procedure still in use only loses its
  /// open flag; answer 3 of the prompt keeps it.
  bool CloseProcedure(ZenProcedure *procedure, bool askToSave);
  /// Closes every library and procedure that nothing needs and the prompt
  /// does not keep; true when anything was closed.
  bool CloseAllProcedures();
  /// Replaces `out` by the procedures of both indices (search paths first)
  /// that are not being destroyed.
  void GetAllProcedures(std::list<ZenProcedure *> &out) const;
  /// Appends the accessible procedures of the search-path index; answers
  /// the list's length.
  size_t GetSearchPathProcedures(std::list<ZenProcedure *> &out) const;
  /// Modified external procedures (any kind with `withLibraryProcedures`)
  /// whose file path begins with `prefix` (all when empty).
  size_t CountModifiedProcedures(const std::string &prefix,
                                 bool withLibraryProcedures) const;
  size_t CollectModifiedProcedures(std::list<ZenProcedure *> &out,
                                   const std::string &prefix) const;
  size_t CollectModifiedLibraries(std::list<ZenProcLibrary *> &out,
                                  const std::string &prefix) const;
  /// Re-keys the library after its file path (and so its name) changed.
  void UpdateLibraryPath(ZenProcLibrary *library);
  /// Removes the procedure's entries from both procedure indices; the
  /// procedure itself is not touched.
  void ForgetProcedure(ZenProcedure *procedure);
  /// Registers "<standard root>/procedures", marked inactive, as a
  /// recursive standard record (start-up).
  void AddStandardProcedurePath();
  /// Teardown: deletes every library, releases every record (kinds 6 down
  /// to 0) and the procedures left in the indices.
  void ReleaseAll();

  // Call lines and change relay (ZenExternProcMngrCalls.cpp) --------------
  /// Enters a call line that found no procedure; publishes 1057.
  void RegisterCallLine(ZenProcLineProcedure *line);
  /// Removes every entry of the line; publishes 1058.
  void UnregisterCallLine(ZenProcLineProcedure *line);
  bool IsCallLineRegistered(const ZenProcLineProcedure *line) const;
  size_t GetRegisteredCallLineCount() const;
  /// Lets the registered lines that call `procedure`'s name bind again;
  /// their calls learn of it when their index is at or after
  /// `firstLineIndex` (never for -1). Works on a copy of the registry.
  void RebindCallLines(ZenProcedure *procedure, int firstLineIndex);
  /// The count of modifications of procedure files; each change publishes
  /// 1056 with the procedure.
  void AddChangeCount(ZenProcedure *procedure, int n);
  void SubtractChangeCount(ZenProcedure *procedure, int n);
  int32_t GetChangeCount() const { return m_changeCount.load(); }
  /// Repeats a procedure change (1071 to 1094) on the manager's publisher.
  void AnnounceProcedureChange(int kind, ZenProcedure *procedure);
  void AnnounceLibraryChange(int kind, ZenProcLibrary *library);
  void AnnounceCallLineChange(int kind, ZenProcLineProcedure *line);
  /// Delivers a ZbChangeContextString (1093: a file path).
  void AnnounceTextChange(int kind, std::string text);

  // --- paths: search paths, scanning, queries, name resolution ---
  // Search paths and scanning (ZenExternProcMngrPaths.cpp). Path texts may
  // carry the inactivity mark "- " in front.
  /// Replaces the user paths (kind 2) and, when `standardPaths` is not
  /// empty, the standard paths (kind 1) by records of the given texts, then
  /// rescans; procedures nobody needs any more go in the purge.
  void SetSearchPaths(const std::list<std::string> &userPaths,
                      const std::list<std::string> &standardPaths);
  /// Rebuilds every top-level record of kinds 6 down to 1 from the disk
  /// between 1059 and 1060, then purges what no record reaches.
  void RescanSearchPaths();
  /// Attaches what the record names: a procedure file, a library, or the
  /// procedure files (then the libraries) directly in a directory.
  void ScanSource(ZenProcSourceData *record);
  /// Makes one child record per sub-directory of an active directory
  /// record, scanned depth first. Directory links are followed, but never
  /// into a directory that is already on the way down.
  void ScanSubdirectories(ZenProcSourceData *record, bool recursive);
  /// Attaches the procedure of the file (made, without reading it, when the
  /// manager does not know it); marks case conflicts within the record.
  void AttachProcedureFile(ZenProcSourceData *record,
                           const std::string &filePath,
                           const std::string &name);
  /// Attaches the library of an existing file to the record (a child record
  /// for a directory), creating and loading it when unknown.
  void AttachProcLibrary(ZenProcSourceData *record,
                         const std::string &libraryPath);
  /// Detaches the record's procedures; with `release` those nobody needs
  /// any more are released (after the save prompt for modified ones).
  void DropSourceProcedures(ZenProcSourceData *record, bool release);
  /// Deletes the record's children and lets go of its library, likewise.
  void DropSubSources(ZenProcSourceData *record, bool release);
  /// Releases the libraries and procedures nothing needs; the last answer
  /// of a save prompt, 0 when none ran.
  int PurgeUnused();
  /// Replaces `out` by the top-level records (kinds 6 down to 1) whose path
  /// is a prefix of `path`.
  void CollectSourcesForPath(const std::string &path,
                             std::list<ZenProcSourceData *> &out,
                             bool activeOnly) const;
  /// The record at or below `record` that holds the file (its library
  /// record, or the record of its directory); null when none.
  ZenProcSourceData *FindRecordForFile(ZenProcSourceData *record,
                                       const std::string &filePath,
                                       bool activeOnly) const;

  // Queries and name resolution (ZenExternProcMngrQueries.cpp). Output
  // lists are replaced; the answer is their length.
  size_t ListSources(std::list<ZenProcSourceData *> &out, int kind,
                     bool activeOnly) const;
  size_t ListStandardSources(std::list<ZenProcSourceData *> &out,
                             bool activeOnly) const;
  size_t ListUserSources(std::list<ZenProcSourceData *> &out,
                         bool activeOnly) const;
  size_t ListImportSources(std::list<ZenProcSourceData *> &out,
                           bool activeOnly) const;
  /// Path texts with the inactivity mark, of kinds 1 and 2.
  size_t GetStandardPathTexts(std::list<std::string> &out,
                              bool activeOnly) const;
  size_t GetUserPathTexts(std::list<std::string> &out, bool activeOnly) const;
  /// The active flag of every standard record, in list order.
  std::list<bool> GetStandardPathFlags() const;
  /// Plain paths of kinds 3, 2 and 1, in this order.
  size_t GetSearchPathTexts(std::list<std::string> &out,
                            bool activeOnly) const;
  /// Paths offered as targets for procedures (kinds 2, 3, 4, 1; each text
  /// once; no library files), with the kind of each.
  size_t CollectPathTexts(std::list<std::string> &texts, std::list<int> &kinds,
                          bool activeOnly) const;
  /// The plain path of the record's topmost ancestor; "" for null.
  static std::string GetRootPath(const ZenProcSourceData *record);
  /// The first record of `list` that covers `path` (see the definition);
  /// `recursiveFilter` -1 takes any record, 0 or 1 only that flag.
  static std::list<ZenProcSourceData *>::const_iterator
  FindSource(const std::list<ZenProcSourceData *> &list,
             const std::string &path, int recursiveFilter, bool exactOnly,
             bool activeOnly);
  /// The path of the search path that covers `path` (import paths first,
  /// then kinds 3, 2 and, unless excluded, 1); "" when none.
  std::string FindCoveringSearchPath(const std::string &path, bool *active,
                                     bool exactOnly, bool withoutStandard,
                                     bool activeOnly) const;
  /// Switches a user or standard path on or off and rescans; whether the
  /// flag changed.
  bool SetSearchPathActive(const std::string &path, bool on);
  /// The procedure of the file under that name (the index lookup).
  ZenProcedure *FindInSearchPaths(const std::string &filePath,
                                  const std::string &name) const;
  /// The one external procedure a call of `name` means: the only one of
  /// the search-path index, or, among several, the first found through the
  /// command-line paths, then the user's, then the standard paths.
  ZenProcedure *ResolveProcedureName(const std::string &name,
                                     bool includeInactive,
                                     bool includePrivate);
  size_t GetProceduresNamed(const std::string &name,
                            std::list<ZenProcedure *> &out) const;
  /// The usable, active and public procedures of the active search paths.
  size_t CollectActiveProcedures(std::list<ZenProcedure *> &out) const;
  // --- end paths ---

  // --- lib: loading bodies, reloading, saving bookkeeping ---
  // (ZenExternProcMngrLoad.cpp)
  /// Reads the body of an external procedure unless it is loaded: 0 when
  /// read or nothing had to be done, else the error code, which stays as
  /// the descriptor's load error. Counts the attempt and the success on the
  /// descriptor's records and publishes 1071 after every read. Holds the
  /// sources lock throughout (which serialises the reads), then the
  /// procedure's body lock.
  int LoadProcedure(ZenProcedure *procedure);
  /// Reloads the procedure files (".zpo", ".zphp", ".zph") and libraries
  /// (".zppl", ".zpp", ".kvtool", ".kvt"; extensions as written) of the
  /// paths that the manager knows.
  void ReloadChangedFiles(const std::list<std::string> &paths);
  /// After an external procedure was saved to a file no index holds: loads
  /// it, enters it in the records whose paths lead to the file (or, when
  /// `open`, in the opened-file index) and announces 1072.
  void RegisterSavedProcedure(ZenProcedure *procedure, bool open);
  /// Another procedure was saved over this one's file: it leaves its
  /// records, and is released when nothing needs it any more.
  void DetachProcedure(ZenProcedure *procedure);
  /// Before an external procedure's descriptor is replaced or handed away:
  /// it leaves its records and both indices, and lives on.
  void DropProcedure(ZenProcedure *procedure);
  // --- end lib ---

private:
  using Index = std::multimap<std::string, ZenProcedure *>;
  using LibraryIndex = std::multimap<std::string, ZenProcLibrary *>;

  // Index helpers: each takes the index lock for its own step only.
  /// Whether (key, procedure) stands in `index`.
  bool IndexContains(const Index &index, const std::string &key,
                     const ZenProcedure *procedure) const;
  /// Inserts (key, procedure) behind its namesakes unless present; whether
  /// it was inserted.
  bool IndexInsert(Index &index, const std::string &key,
                   ZenProcedure *procedure);
  /// Erases (key, procedure); whether it was there.
  bool IndexErase(Index &index, const std::string &key,
                  const ZenProcedure *procedure);
  /// The values of `index` in key order.
  std::vector<ZenProcedure *> IndexSnapshot(const Index &index) const;
  /// Publishes `kind` with a null procedure (batch marks).
  void PublishMark(int kind);
  /// Calls the save hook under its lock; false without hook.
  bool CallSaveHook(ZenProcedure *procedure, ZenProcLibrary *library);
  /// The prompt for one modified object (one of the two is null).
  int AskOne(ZenProcedure *procedure, ZenProcLibrary *library);

  // --- paths: private helpers ---
  /// ScanSubdirectories below the directories in `ancestors` (device and
  /// inode of each directory on the way down).
  void ScanSubdirectoriesBelow(
      ZenProcSourceData *record, bool recursive,
      std::vector<std::pair<uint64_t, uint64_t>> &ancestors);
  /// Steps 2 of the rescan for every top-level record.
  void RescanRecords();
  // --- end paths ---

  // --- lib: private helpers ---
  /// Takes the procedure out of every record of its descriptor.
  void DetachFromRecords(ZenProcedure *procedure);
  // --- end lib ---

  // First: destroyed last, so subscribers hear of its end after the rest.
  ZbPublisher m_publisher;
  std::list<ZenProcSourceData *> m_sourceLists[ZenProcSourceData::KindCount];
  Index m_searchPathIndex;
  Index m_openedFileIndex;
  LibraryIndex m_libraryIndex;
  mutable std::recursive_mutex m_sourcesLock;
  mutable std::recursive_mutex m_indexLock;

  // Call lines and modification count (ZenExternProcMngrCalls.cpp).
  mutable std::recursive_mutex m_callLineLock;
  std::list<ZenProcLineProcedure *> m_callLines;
  std::atomic<int32_t> m_changeCount{0};

  // Save prompt.
  std::recursive_mutex m_askHookLock;
  std::recursive_mutex m_saveHookLock;
  AskHook m_askHook;
  SaveHook m_saveHook;
  std::atomic<int> m_standingAnswer{0};

  bool m_releasedAll = false;
};

#endif
