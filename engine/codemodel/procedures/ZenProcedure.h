//===- ZenProcedure.h - One procedure of the language -----------*- C++ -*-===//
//
// A procedure is the main or a local procedure of a program, a procedure of
// a procedure library or an external procedure with a file of its own. It
// owns its interface, its body and its variables, carries its kind and
// flags, and publishes its changes on four channels: its lifetime, its own
// changes, the changes of its lines and those of its call frames.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCEDURE_H
#define ZENGINE_CODEMODEL_ZENPROCEDURE_H

#include "codemodel/procedures/IModulesInfo.h"
#include "infra/notify/ZbAutoRefPtrBase.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/ZbShared.h"
#include "utilities/values/ZenVarType.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class ZbException;
class ZenExecInst;
class ZenJitProc;
class ZenProcDocu;
class ZenProcLineProcedure;
class ZenExternProcDescr;
class ZenParamDescr;
class ZenProcBody;
class ZenProcCall;
class ZenProcCallPool;
class ZenProcInterface;
class ZenProcLibrary;
class ZenProcLine;
class ZenProcLineProcedure;
struct ZenProcSourceData;
struct ZenProcedureNameOrder;
class ZenProgram;
class ZenValueContainer;
class ZenVariable;
class ZenVariableInst;
// Tags of the variable-list changes (1101, 1103, 1104); never defined.
class ZenCtrlVariable;
class ZenIconicVariable;

class ZenProcedure : public IModulesInfo {
public:
  enum Kind : int {
    KindUnplaced = -1,
    KindUndefined = -2,
    KindMain = 0,
    KindLocal = 1,
    KindLibrary = 2,
    KindExternal = 3,
    KindRemoved = 4,
  };
  /// Kinds published on the procedure publisher.
  enum ChangeKind : int {
    KindChanged = 1073,
    LinesDetached = 1075,
    ShortDescriptionChanged = 1083,
    ChaptersChanged = 1085,
    ModificationChanged = 1086,
    ActivationChanged = 1088,
    /// The access word or the open state changed.
    AccessChanged = 1088,
    /// A file holding a procedure of the obsolete protection format was
    /// modified for the first time (a text change carrying the file path).
    LegacyProtectionModified = 1093,
    VariableAdded = 1100,
  };
  /// Load states of procedure files and libraries.
  enum LoadState : int { LoadUndefined = -1, LoadUnloaded = 0, Loaded = 8 };

  /// A main or local procedure of `program` (may be null while detached);
  /// creates the parts.
  ZenProcedure(int kind, ZenProgram *program, const std::string &name = "");
  /// A procedure of a procedure library; creates the parts.
  ZenProcedure(ZenProcLibrary *library, const std::string &name);
  /// An external procedure stored in `filePath`; an empty name is taken
  /// from the file's base name.
  ZenProcedure(const std::string &filePath, const std::string &name,
               bool createParts);
  ~ZenProcedure() override;
  ZenProcedure(const ZenProcedure &) = delete;
  ZenProcedure &operator=(const ZenProcedure &) = delete;

  void GetModules(std::list<std::string> &out) override;
  virtual void AddRef() { m_refCount.AddRef(); }
  /// True when the last reference went; the caller deletes. Inside a
  /// delivery of the procedure's own publisher on this thread the delete
  /// is left to the end of that delivery, and the answer is false.
  virtual bool Release();
  int32_t GetRefCount() const { return m_refCount.GetRefCount(); }

  // Identity --------------------------------------------------------------
  const std::string &GetName() const { return m_name; }
  void SetName(const std::string &name);
  const std::string &GetDebugName() const { return m_debugName; }
  int GetKind() const { return m_kind; }
  /// Stores the kind; publishes 1073 unless the new kind is -2.
  void SetKind(int kind);
  bool IsMain() const { return m_kind == KindMain; }
  bool IsLocal(bool includeMain) const {
    return m_kind == KindLocal || (includeMain && m_kind == KindMain);
  }
  bool IsLibraryProc() const { return m_kind == KindLibrary; }
  bool IsExternal() const { return m_kind == KindExternal; }
  static std::string GetKindName(int kind);
  static std::string GetLoadStateName(int state);
  /// Program, library or procedure file, ":" and the name for kinds 0-2;
  /// the file alone for kind 3; "" otherwise.
  std::string GetQualifiedName() const;
  /// The file the procedure is stored in (the program's for main and
  /// local procedures).
  std::string GetFilePath() const;
  /// The name as interface or descriptor know it; 20019 without both.
  std::string GetInterfaceName() const;
  static int CompareKindFirst(const ZenProcedure *a, const ZenProcedure *b);
  static int CompareNameFirst(const ZenProcedure *a, const ZenProcedure *b);
  /// The name shown for the procedure, and matched when a program looks
  /// for a procedure of an attached remote engine: the name until one is
  /// set. Setting it leaves GetName alone.
  const std::string &GetDisplayName() const {
    return m_displayName.empty() ? m_name : m_displayName;
  }
  void SetDisplayName(const std::string &name) { m_displayName = name; }

  // State -----------------------------------------------------------------
  bool IsActive() const { return m_activated; }
  void SetActivated(bool activated);
  void SetActive(bool active) { SetActivated(active); }
  /// Private procedures are hidden from lookups that do not ask for them.
  bool IsPrivate() const { return m_accessMode == 1; }
  void SetPrivate(bool value) { SetAccess(value ? 1 : 0); }
  /// The access word: 0 public, 1 local to its file (or directory).
  int GetState() const { return m_accessMode; }
  /// Local procedures lose their callers from elsewhere, public ones gain
  /// the lines waiting for their name; publishes 1088 on a change.
  void SetAccess(int access);
  /// Whether the user has the procedure's file (or library) open; only
  /// library and procedure-file procedures have one (1088 on a change).
  void SetOpen(bool open);
  bool IsOpen() const;
  int GetProtectionState() const { return m_protectionState; }
  bool IsLocked() const { return m_protectionState == 2; }
  bool HasLegacyProtection() const { return m_legacyProtection; }
  void SetLegacyProtection(bool value) { m_legacyProtection = value; }
  /// Loaded: load state 8 for kind 3, parts created for the others.
  bool IsReady() const;
  bool ArePartsCreated() const { return m_partsCreated; }
  /// First step of destruction: kind 4, lines detached, 1073 and 1075.
  void MarkRemoved();

  // Owners ----------------------------------------------------------------
  // A procedure has one owner at a time; moving it leaves the former owner
  // (its calls aborted) and sets the kind (ZenProcedureOwner.cpp).
  ZenProgram *GetProgram() const { return m_program; }
  /// Main (named "main") or local procedure of `program`; 20019 when the
  /// procedure has no name to tell.
  void SetProgram(ZenProgram *program);
  void DetachFromProgram();
  ZenProcLibrary *GetLibrary() const { return m_library; }
  /// Member of `library`: kind 2, listed by the library, lines revalidated.
  void SetLibrary(ZenProcLibrary *library);
  void DetachFromLibrary();
  /// Re-attaches the lines; a library nothing needs lets its siblings
  /// rebind their calls of this procedure.
  void UpdateLibraryMembership();
  ZenExternProcDescr *GetExternProcDescr() const { return m_externDescr.get(); }
  /// Takes `descr` over (null: none) and becomes kind 3 (or -2); the old
  /// file's records and the manager's indices let go of the procedure.
  void SetExternDescr(ZenExternProcDescr *descr);
  /// Hands the descriptor to the caller, leaving records and indices as
  /// above; kind -2 without publishing.
  ZenExternProcDescr *TakeExternDescr();
  /// The places through which a procedure file was found (kind 3 only).
  void AddSourceRecord(ZenProcSourceData *record);
  void RemoveSourceRecord(ZenProcSourceData *record);
  /// The library's records for kind 2, the descriptor's for kind 3.
  size_t GetSourceRecordCount() const;
  ZenProcSourceData *GetSourceRecordAt(size_t index) const;
  /// Known through import lines only.
  bool IsOnlyImported() const;
  /// Available for execution only through import statements (the name the
  /// user interface asks by).
  bool IsImportOnly() const { return IsOnlyImported(); }
  /// Whether the procedure can be found: local and main procedures always,
  /// library procedures through their library, external procedures through
  /// the search paths of their file (directly or through an importer).
  bool IsReachable() const;
  /// Time stamp of the owner's file; 0 for the main procedure and the
  /// unowned.
  int64_t GetFileTime() const;

  // Parts -----------------------------------------------------------------
  /// Creates interface, body and variable list unless they exist.
  void CreateParts();
  ZenProcInterface *GetInterface() const;
  ZenProcBody *GetBody() const { return m_body.get(); }
  uint64_t GetLineCount() const;
  // Bodies on demand (ZenProcedureLoad.cpp) -------------------------------
  /// True when the procedure's library or file failed to load (or it was
  /// told so).
  bool HasLoadError() const;
  void SetLoadError(bool failed) { m_loadError = failed; }
  /// Makes sure the body is there: false for a disposed procedure or a
  /// file with a load error (retried with `force`); `notLoaded` tells
  /// whether the body is still missing.
  bool LoadBodyOnDemand(bool force = false, bool *notLoaded = nullptr);
  /// Reads the library's or file's body; 1 for other kinds, else the
  /// load's status (0 success).
  int LoadBody();
  /// Empties the body of a procedure-file procedure and reads it again.
  int ReloadBody();

  // Modification counting (ZenProcedureModified.cpp) ----------------------
  // The count is the net number of edits since the last save; it may go
  // below 0 after undoing saved edits. Each crossing of 0 publishes 1086,
  // and the owner of the file (program, library or manager) counts along.
  void MarkModified();
  void UnmarkModified();
  /// After saving; the owner's count drops by the old count.
  void ClearModified();
  /// The undo stack restores a remembered count.
  void SetModificationCount(int32_t count);
  int32_t GetChangeCounter() const { return m_changeCounter; }

  // Lookups ---------------------------------------------------------------
  /// The procedure made available by the import lines at or before
  /// `lineIndex`; null when none.
  virtual ZenProcedure *FindImportedProcedure(const std::string &name,
                                              int lineIndex,
                                              bool includeInactive,
                                              bool includePrivate) const;
  virtual void CollectImportedProcedures(std::list<ZenProcedure *> &out,
                                         int lineIndex, bool includeInactive,
                                         bool includePrivate) const;
  /// Looks the name up in the procedure directories of an external
  /// procedure's own file.
  virtual ZenProcedure *FindInOwnSources(const std::string &name,
                                         bool includeInactive,
                                         bool includePrivate) const;
  virtual void CollectOwnSourceProcedures(std::list<ZenProcedure *> &out,
                                          bool includeInactive,
                                          bool includePrivate) const;
  /// The procedure of that name in this procedure's library, or without a
  /// library in its program.
  virtual ZenProcedure *FindProcedure(const std::string &name,
                                      bool includeInactive,
                                      bool includePrivate) const;

  // --- paths: lookup, imports and dependencies ---
  // ZenProcedureLookup.cpp, ZenProcedureImports.cpp and
  // ZenProcedureDependencies.cpp.
  /// Whether this procedure may call `other`: a public one always, a local
  /// one only from the same file (procedure files: the same directory).
  virtual bool MayCall(const ZenProcedure *other) const;
  /// Appends the procedures called directly or indirectly, breadth first,
  /// each visited once (bodies loaded on demand; the start never listed).
  /// `flags` bit 1 lists local procedures and those of the start's own
  /// library, bit 2 those of other libraries and procedure files. With
  /// `onlyActiveCallers` the calls of deactivated procedures are not
  /// followed. Answers the length of `out`.
  size_t CollectUsedProcedures(std::list<ZenProcedure *> &out, int flags,
                               bool onlyActiveCallers);
  /// Whether something still needs this procedure (use a fresh `visited`
  /// list and depth 0); false when it is listed in `visited` already.
  /// `visited` is shared with ZenProcLibrary::AddToDependencyList.
  bool AddToDependencyList(std::list<const void *> &visited, int depth) const;
  /// The call lines from `line` to the end of the body look their
  /// procedures up again; nothing for null.
  void RebindCallLinesFrom(ZenProcLine *line);
  /// A sibling joined this procedure's library: the unresolved calls of its
  /// name look it up again.
  void RebindSiblingCalls(ZenProcedure *other);
  /// The procedures called directly or indirectly; nothing without body.
  void CollectCalledProcedures(
      std::set<ZenProcedure *, ZenProcedureNameOrder> &out,
      bool localOnly) const;
  void CollectCalledProcedureSet(std::set<ZenProcedure *> &out,
                                 bool localOnly) const;
  // --- end paths ---

  // Signature queries -----------------------------------------------------
  void SetParamCounts(const uint64_t counts[4]);
  /// The interface's counts (loading on demand); 0 and `counts` untouched
  /// without interface.
  int GetParamCounts(int64_t counts[4]) const;
  bool ContainsParam(const std::string &name) const;
  uint64_t GetParamCount(int group) const;
  /// Range error (20040) for an index beyond the group; null without
  /// interface.
  ZenParamDescr *GetParamDescr(int group, uint64_t index) const;
  ZenParamDescr *FindParam(int group, const std::string &name) const;
  void CollectParamDescrs(std::vector<ZenParamDescr *> &out) const;
  bool MatchesSignature(const ZenProcedure *other) const;
  void SetShortDescription(const std::string &text, bool notify);
  std::string GetShortDescription() const;
  void SetChapters(const std::string &text, bool notify);
  std::string GetChapter() const;
  void GetChapterList(std::list<std::string> &out) const;
  ZenProcLine *GetLine(uint64_t index) const;

  // Variables (ZenProcedureVariables.cpp). Names compare byte for byte.
  ZenVariable *FindVariable(const std::string &name) const;
  /// The first variable of that name whose effective type matches `type`.
  ZenVariable *FindVariableOfType(const std::string &name,
                                  const ZenVarType &type) const;
  ZenVariableInst *FindVariableInst(const std::string &name,
                                    uint64_t callIndex) const;
  /// Null for a name that is no valid identifier. Without `create` the
  /// variable of that name and a matching type; with it the variable of
  /// that name, made when missing, with the line's use recorded.
  ZenVariable *GetOrCreateVariableForUse(const std::string &name,
                                         const ZenVarType &type,
                                         ZenProcLine *line, bool create,
                                         bool output);
  /// The variable of a parameter, bound to `param`; made when missing.
  ZenVariable *GetOrCreateParamVariable(const std::string &name,
                                        const ZenVarType &type,
                                        ZenParamDescr *param, bool create);
  void EnsureVariableInstances(ZenVariable *variable);
  size_t CollectVariablesWithPrefix(const std::string &prefix,
                                    std::list<std::string> &out) const;
  size_t CollectVariablesContaining(const std::string &text,
                                    std::list<std::string> &out) const;
  size_t CollectSemTypes(const ZenVariable *variable,
                         std::list<std::string> &out) const;
  bool UsesLocalIconicVariables(bool vectorsOnly) const;
  bool UsesLocalControlVariables(bool vectorsOnly) const;
  bool ProvidesIconicOutputs() const;
  bool ProvidesControlOutputs() const;
  size_t GetVariableCount() const { return m_variables.size(); }
  /// Number of call frames; each variable has one instance per frame.
  uint64_t GetCallFrameCount() const { return m_callFrameCount; }
  void SetCallFrameCount(uint64_t count) { m_callFrameCount = count; }

  // Call frames (ZenProcedureCalls.cpp) ----------------------------------
  /// The pool of this procedure's call frames; made on first use.
  ZenProcCallPool &GetCallPool();
  /// A frame of this procedure bound to `inst` for a new call.
  ZenProcCall *AcquireCall(ZenExecInst *inst);
  /// Takes an ended frame back into the pool.
  void ReleaseCall(ZenProcCall *call);
  /// The pool grew or shrank: every variable keeps one instance per frame.
  void OnCallFrameCountChanged(uint64_t count);
  /// The frame of `callId` left the pool: for-loop lines drop its state.
  void OnLastCallRemoved(uint64_t callId);
  /// A line was inserted or changed, or is being removed: the frames of
  /// active calls move their counters.
  void NotifyLineChanged(ZenProcLine *line, bool direct);
  void NotifyLineRemoved(ZenProcLine *line, bool direct);

  // Editing the body (ZenProcedureEdit.cpp) -------------------------------
  /// Published on the procedure publisher when asked by InsertLine.
  static constexpr int LineInserted = 1077;
  /// Links `line` in at `position` (all bits set: the insert position) and
  /// takes it over; nothing without line or body.
  void InsertLine(ZenProcLine *line, uint64_t position, bool notify);
  /// Lines made by the body at its insert position; null without body.
  /// `flag` admits unresolved inactive calls.
  ZenProcLine *AddLineFromText(const std::string &text, int flag);
  ZenProcLine *AddCommentLine(const std::string &text);
  /// `counts` (four, may be null) are the parameter counts to make.
  ZenProcLine *AddLineForOperator(const std::string &name,
                                  const int64_t *counts);
  /// Active frames learn of a new executable line.
  void AnnounceInsertedLine(ZenProcLine *line);
  /// Published by RemoveLine before and after the unlink.
  static constexpr int LineRemoving = 1078;
  static constexpr int LineRemoved = 1079;
  /// Unlinks `line`; the caller owns it afterwards. Frames standing on it
  /// move on first. Nothing without line or body.
  void RemoveLine(ZenProcLine *line);
  /// Whether `line` is one of the body's for lines.
  bool IsForLine(ZenProcLine *line) const;
  size_t GetForLineCount() const;
  /// Aborts the running calls of this procedure in `program`'s instances
  /// (every instance when null).
  void AbortProcCalls(ZenProgram *program);

  // Callers (ZenProcedureCallers.cpp) -------------------------------------
  /// Published when the procedure got a new name.
  static constexpr int NameChanged = 1081;
  /// Renames with checks (ZenException 21033 when refused); with
  /// `updateCallLines` the calling lines take the new name in their text.
  void Rename(const std::string &newName, bool updateCallLines);
  /// The lines bound to this procedure, in the order they bound.
  void CollectCallLines(std::list<ZenProcLineProcedure *> &out) const;
  /// The procedures owning the calling lines, each once.
  void CollectCallers(std::list<ZenProcedure *> &out) const;
  /// When ready, every calling line looks its procedure up again.
  void RebindCallLines();
  /// RebindCallLines on every procedure the manager knows by this name.
  void RebindCallsByName();
  /// Every import line resolves its source again (after the file path
  /// changed), then every call line of the body looks its procedure up
  /// again (ZenProcedureImports.cpp).
  void ResolveImports();
  /// After an interface, kind or ownership change: rebind, then refresh
  /// the callers.
  void UpdateCallers();
  /// After a rename or arrival: also binds the lines waiting for this name.
  void RefreshCallers(int firstLineIndex);
  /// Kept by the call lines as they bind and unbind.
  void AddCallLine(ZenProcLineProcedure *line);
  void RemoveCallLine(ZenProcLineProcedure *line);

  // Revalidation (ZenProcedureRevalidate.cpp) ---------------------------
  /// Kinds published on the procedure publisher when variables change.
  enum VariableListChange : int {
    VariablesRemoved = 1101,
    VariableTypesChanged = 1102,
    IconicVariablesReordered = 1103,
    ControlVariablesReordered = 1104,
  };
  /// After an edit: retypes the variables; reorders and drops them too
  /// unless a call executes, which leaves that to the pending refresh.
  void RefreshAfterEdit();
  /// Derives every variable's type again and lets the lines re-check
  /// their variable errors; `mode` goes to the type deduction.
  void RevalidateVariables(bool skipRebinding, int mode);
  /// What changed since the last revalidation, so that the next one can
  /// look only at the lines and variables an edit can reach. Lines note
  /// themselves when inserted, removed, re-flagged, re-activated or
  /// changed; variables when their uses or parameter binding change.
  void NoteLineChanged(ZenProcLine *line);
  void NoteLineRemoved(ZenProcLine *line);
  void NoteVariableChanged(ZenVariable *variable);
  /// The next revalidation looks at everything.
  void RequireFullRevalidation();
  /// Like RevalidateVariables, but only over the lines and variables that
  /// the noted changes can reach (the part of the body connected to them
  /// through shared variables); false, doing nothing, when it cannot
  /// answer the same as the full revalidation would.
  bool RevalidateChanged(int mode);
  /// Deduces the types of `variables` (in list order) and lets undecided
  /// ones settle on each other.
  void ResolveVariableTypes(const std::vector<ZenVariable *> &variables, int mode);
  /// Drops unused variables and sorts the rest: parameters in signature
  /// order, then by first use. Answers the number dropped.
  int UpdateVariableOrder(bool publishTypes);
  /// Index of the first parameter of `group` bound to `variable`; -1 when
  /// none and always in the main procedure.
  int GetParamIndex(int group, const ZenVariable *variable) const;
  /// Sort key of a variable first used at `column` of line `lineIndex`;
  /// above every parameter's key, ordered by line, then column.
  static int64_t VariableSortKey(int32_t lineIndex, int column);

  // Pending refresh (ZenPendingRefresh.cpp) ------------------------------
  /// Puts `procedure` into the process-wide pending-refresh set.
  static void AddToPendingRefresh(ZenProcedure *procedure);
  static bool IsPendingRefresh(const ZenProcedure *procedure);
  /// Work a flush of the set does: deletes a disposed procedure, else
  /// finishes deferred frame releases and reorders the variables.
  void ApplyPendingRefresh();
  /// Deletes the procedure, or, while a frame executes or waits for its
  /// release, marks it removed and leaves the delete to the next flush.
  void Dispose();
  bool IsDisposed() const { return m_disposed; }

  // Signature texts (ZenProcedureSignatureText.cpp) ----------------------
  /// The interface's signature; "(...)" forms while only a descriptor
  /// exists; 20019 without both.
  std::string GetSignatureText(bool paramsOnly) const;
  /// The signature of the call that `caller`'s current line makes, with
  /// the values it passes; wrapped at 80 columns when `multiLine`.
  std::string GetCallSignatureText(ZenProcCall *caller, bool multiLine) const;
  /// Whether a line uses what the older procedure file format cannot hold.
  bool UsesAdvancedLanguageElements() const;

  // Legacy file format (ZenProcedureLegacySave.cpp) ----------------------
  /// True when the procedure cannot be written in the line-oriented form;
  /// adds the reasons (21034, 21035, 21036) to `reasons` once each. With
  /// `throwOnReason` a reason raises a ZenException listing them all;
  /// `protectionIsReason` refuses any protected procedure.
  bool CheckLegacySave(std::vector<int32_t> &reasons, bool throwOnReason,
                       bool protectionIsReason) const;
  /// Some variable has a vector type (a reference's own target's type).
  bool UsesVectorVariables() const;
  /// The stand-in the code exporters work on (ZenProcedureExportProxy.h).
  bool IsExportProxy() const { return m_exportProxy; }

  // Suggestions (ZenParamSuggestions.cpp) --------------------------------
  /// Fills `out` with values for `param` of a call at line `position`;
  /// answers the chosen text.
  std::string SuggestParamValues(int position, ZenProcLine *line,
                                 ZenProcCall *call, ZenParamDescr *param,
                                 std::list<std::string> &out, bool acceptAll,
                                 bool choose) const;

  // Protection (ZenProcedureProtection.cpp) ------------------------------
  /// Protection requests answer 1 when refused, 0 otherwise.
  static constexpr int ProtectionChanged = 1087;
  /// Whether `password` hashed with the stored salt gives the stored
  /// digest.
  bool CheckPassword(const std::string &password) const;
  /// Refused while the program or library is protected, or locked.
  int SetPassword(const std::string &password, bool notify);
  int RemovePassword(bool notify);
  /// Refused only while locked; the program's operations use these.
  int SetPasswordUnchecked(const std::string &password, bool notify);
  int RemovePasswordUnchecked(bool notify);
  /// Refused when not protected.
  int Lock(bool notify);
  /// Refused when locked and the password does not match.
  int Unlock(const std::string &password, bool notify);
  void SetProtectionState(int state, bool notify);
  /// Copies digest and salt; the target's state stays.
  void CopyPasswordData(ZenProcedure *target) const;
  /// Stored password data, as the files keep it.
  const uint8_t *GetPasswordDigest() const { return m_passwordDigest; }
  const uint8_t *GetPasswordSalt() const { return m_passwordSalt; }
  void SetPasswordData(const uint8_t digest[16], const uint8_t salt[8]);

  // Interface parameters and documentation (ZenProcedureInterfaceParams.cpp)
  /// Published on the procedure publisher (and the manager's).
  static constexpr int InterfaceSwapped = 1082;
  static constexpr int DocuInstalled = 1084;
  static constexpr int WarningChanged = 1094;
  /// Makes a description with the group's default type and places it at
  /// (group, index), binding the parameter's variable.
  ZenParamDescr *SetParamDescr(int group, uint64_t index,
                               const std::string &name,
                               const std::string &defaultType,
                               const std::string &semType);
  ZenParamDescr *SetParamDescr(int group, uint64_t index,
                               const std::string &name, const ZenVarType &type,
                               const std::string &defaultType,
                               const std::string &semType);
  /// Copies the installed documentation's facts (chapters, short
  /// description, warning, per-parameter types, defaults and values) into
  /// the interface; without documentation resets them to the defaults.
  void ApplyDocuToInterface();
  /// Name lookups compare byte for byte; a name not found changes nothing.
  void RemoveParam(int group, const std::string &name);
  void RenameParam(int group, const std::string &oldName,
                   const std::string &newName);
  /// Answers `index`.
  int64_t MoveParam(int group, int64_t index, const std::string &name);
  /// Exchanges signature and documentation with the given ones (undo);
  /// appends the owner of every calling line to `callers`. Twice with the
  /// same arguments restores the first state.
  void SwapInterface(std::vector<ZenParamDescr *> params[4], ZenProcDocu *&docu,
                     std::list<ZenProcedure *> &callers);

  // Copies (ZenProcedureCopy.cpp) ----------------------------------------
  /// The extension of procedure files made by copies; ".zphp" at start.
  static std::string GetDefaultProcFileExt();
  static void SetDefaultProcFileExt(const std::string &ext);
  /// A copy without owner, or (given a directory, or for an external
  /// procedure without `program`) an external procedure with a file path;
  /// null when this procedure may not or cannot be copied. A new name that
  /// is no identifier raises 21033.
  ZenProcedure *
  CreateCopy(const std::string &newName, const std::string &directory,
             const std::string &extension, const std::string &filePath,
             ZenProgram *program, bool interfaceOnly,
             const std::map<ZenProcedure *, std::string> *nameMap) const;
  /// Fills `target` with protection, flags, signature, documentation and
  /// (unless `interfaceOnly`) the lines.
  void CopyInto(ZenProcedure *target, bool interfaceOnly,
                const std::map<ZenProcedure *, std::string> *nameMap) const;

  // Publishing ------------------------------------------------------------
  ZbPublisher &GetLifetimePublisher() { return m_lifetimePublisher; }
  /// What auto-references to the procedure watch: its end.
  ZbPublisher &GetPublisher() { return m_lifetimePublisher; }
  ZbPublisher &GetProcPublisher() { return m_procPublisher; }
  ZbPublisher &GetLinePublisher() { return m_linePublisher; }
  ZbPublisher &GetCallPublisher() { return m_callPublisher; }
  /// Publishes `kind` naming this procedure, here and on the external
  /// procedure manager.
  void Publish(int kind);
  /// Publishes a change of one of its lines on the line publisher.
  void PublishLine(ZenProcLine *line, int kind, int64_t value);
  /// Publishes a variable change (1100 ...) on the procedure publisher.
  void PublishVariable(ZenVariable *variable, int kind);

  // Compiled form, documentation, modules and callers --------------------
  /// Computes the vision-library modules that the body needs.
  class ProcModulesInfo {
  public:
    explicit ProcModulesInfo(ZenProcedure *procedure) : m_procedure(procedure) {}
    virtual ~ProcModulesInfo() = default;
    /// Replaces `out`: the modules of the active, valid library operator
    /// lines in order of first use, then the library's base module; empty
    /// without such lines. Library failures throw (21012).
    void GetModules(std::list<std::string> &out) const;

  private:
    ZenProcedure *m_procedure;
  };
  /// The compiled form; made with the parts.
  ZenJitProc *GetJitProc() const { return m_jitProc.get(); }
  /// The procedure's own wish to run compiled.
  bool IsJitCompiled() const { return m_jitCompiled; }
  void SetJitCompiled(bool on) { m_jitCompiled = on; }
  ZenProcDocu *GetDocu() const { return m_docu.get(); }
  /// Installs `docu` (may be null) and points the interface at it. The
  /// previous object is returned when `keepPrevious` (the caller owns it),
  /// else destroyed; installing the installed object changes nothing.
  ZenProcDocu *SetDocu(ZenProcDocu *docu, bool keepPrevious);
  /// Replaces `out` by the procedure call lines that watch this procedure.
  void GetSubscribers(std::list<ZenProcLineProcedure *> &out) const;
  /// Enabled variable breakpoints on the procedure's own variables; while
  /// any exist the procedure does not run compiled.
  int32_t GetActiveVarBreakpointCount() const { return m_activeVarBreakpoints; }
  /// Kept by the variables as their breakpoints come, go and switch.
  void AdjustActiveVarBreakpointCount(int delta) { m_activeVarBreakpoints += delta; }

  // --- engine: call frames, run-time statistics, body access ---
  // Call frames (ZenProcedureCalls.cpp).
  /// Whether a frame belongs to an execution instance that exists and has
  /// not finished.
  bool IsCallActive();
  /// Each interface parameter with a variable (groups in order) gets value
  /// i in its instance of call `callIndex`; the semantic-type id is -1, or
  /// `semTypeIds[i]` when given.
  void SetParameterValues(const std::vector<ZenValueContainer> &values,
                          uint64_t callIndex);
  void SetParameterValuesTyped(const std::vector<ZenValueContainer> &values,
                               const std::vector<int32_t> &semTypeIds,
                               uint64_t callIndex);
  /// A frame went back to the pool: its values and loop states go, so the
  /// next call of that index starts clean.
  void OnCallFrameFreed(ZenProcCall *call);

  // Run-time statistics (ZenProcedureRunStats.cpp), for the profiler.
  struct RunTimeStatistics {
    bool measuring;
    int32_t runCount;
    double startTime;
    double lastMark;
    double minDuration; ///< the largest finite double while none
    double maxDuration;
    double lastDuration;
    double totalTime;
  };
  /// Starts a measured run unless one is started already.
  void BeginRunTimeMeasurement();
  /// Accumulates up to now and closes the duration; measuring stays set.
  /// Answers the total time.
  double EndRunTimeMeasurement();
  /// The run has ended for good: the next begin starts a new measured run.
  void MarkRunTimeMeasurementStopped();
  void ResetRunTimeStatistics();
  RunTimeStatistics GetRunTimeStatistics() const;

  // Body access (ZenProcedureBodyAccess.cpp); without body these do nothing
  // or answer 0.
  /// Removes and deletes every line.
  void ClearBody();
  /// 1-based position of the insert-position line; 0 when none.
  uint64_t GetInsertPosition() const;
  /// Below 1: none; below the line count: line `position`; else the last.
  void SetInsertPosition(int64_t position);
  /// The same by the line behind which new lines go (null: first).
  void SetInsertLine(ZenProcLine *line);
  void LinkControlFlow(bool notify, bool markForLoops);
  /// True while the body relinks its control flow.
  bool IsRelinking() const;
  void UpdateInvalidLines(ZenProcLine *line);
  uint64_t CollectInvalidLines(std::list<ZenProcLine *> &invalid,
                               std::list<ZenProcLine *> &unresolved,
                               bool includeInactive) const;
  /// Equal line counts and lines equal up to blanks and continuations.
  bool IsBodyEqual(const ZenProcedure *other) const;
  /// The body lock, held while a procedure file's body is read.
  void LockBody() const;
  void UnlockBody() const;

  // Variable suggestions (ZenProcedureVarSuggestions.cpp).
  /// Replaces both lists with the variables of `filter`'s type that the
  /// lines above `lineIndex` produce, then the procedure's own output
  /// parameters; each name once, with its semantic-type text. Filter kind
  /// 0 and dimension -1 take any, dimension -97 any vector.
  void CollectVariableSuggestions(int64_t lineIndex,
                                  std::list<std::string> &names,
                                  std::list<std::string> &types,
                                  const ZenVarType &filter) const;
  // --- end engine ---

  // --- mngr: load errors of procedure files ---
  /// Replaces the descriptor's stored load error by a copy of `error`;
  /// nothing without descriptor (ZenExternProcMngrOpen.cpp).
  void SetLoadError(const ZbException &error);
  // --- end mngr ---

protected:
  /// Set by the export proxy; the manager relays none of its changes.
  bool m_exportProxy = false;

private:
  /// Owner changes: leaves the program, library or file (ZenProcedureOwner.cpp).
  void LeaveOwner(bool clearProgram);
  void AttachBodyLines();
  /// The diagnostic id "[address:name]" follows the name.
  void RenewDebugName();
  /// The owner's count follows by `delta` (ZenProcedureModified.cpp).
  void PassChangeCount(int32_t delta);
  void AnnounceLegacyProtectionModified();
  /// Load steps (ZenProcedureLoad.cpp).
  bool IsBodyMissing() const;
  bool IsBodyPresent() const;
  int LoadExternalBody();

  struct VariableDeleter {
    void operator()(ZenVariable *variable) const;
  };
  bool UsesLocalVariables(bool iconic, bool vectorsOnly) const;
  /// Deletes the procedure when its last release came during its own
  /// delivery; true when it is gone.
  bool FinishPendingDelete();
  void WaitForDeliveries();

  ZbShared m_refCount;
  ZbPublisher m_lifetimePublisher;
  std::string m_debugName;
  bool m_partsCreated = false;
  bool m_activated = true;
  int m_accessMode = 0;
  int m_kind;
  std::unique_ptr<ZenProcInterface> m_interface;
  std::unique_ptr<ZenProcBody> m_body;
  std::string m_displayName;
  std::string m_name;
  std::list<std::unique_ptr<ZenVariable, VariableDeleter>> m_variables;
  // Changes since the last revalidation (ZenProcedureRevalidateChanged.cpp).
  // Lines may note themselves from an interpreter thread (flags of a
  // running line), so the notes have a lock of their own.
  std::mutex m_changeNotesLock;
  std::set<ZenProcLine *> m_changedLines;
  std::set<ZenVariable *> m_changedVariables;
  bool m_fullRevalidationNeeded = true;
  std::atomic<bool> m_revalidating{false};
  ZenProgram *m_program = nullptr;
  ZenProcLibrary *m_library = nullptr;
  std::unique_ptr<ZenExternProcDescr> m_externDescr;
  mutable std::recursive_mutex m_loadLock;
  int m_protectionState = 0;
  bool m_legacyProtection = false;
  int32_t m_changeCounter = 0;
  uint64_t m_callFrameCount = 0;
  // Set when a variable made for a line's use has fewer instances than
  // there are frames; the next call brings every variable up to the count.
  std::atomic<bool> m_variablesLackInstances{false};
  bool m_loadError = false;
  bool m_deletePending = false;
  // Set while a pending delete must wait (destruction, MarkRemoved).
  int m_deleteHold = 0;
  // Callers: the lines bound to this procedure.
  mutable std::mutex m_callLineLock;
  std::list<ZenProcLineProcedure *> m_callLines;
  // Editing: the body's for lines, ordered by address.
  std::set<ZenProcLine *> m_forLines;
  // Pending refresh and protection.
  bool m_disposed = false;
  uint8_t m_passwordDigest[16] = {};
  uint8_t m_passwordSalt[8] = {};
  ZbPublisher m_procPublisher;
  ZbPublisher m_linePublisher;
  ZbPublisher m_callPublisher;
  mutable std::recursive_mutex m_lock;

  // Compiled form, documentation, modules and callers --------------------
  struct JitProcDeleter {
    void operator()(ZenJitProc *compiled) const;
  };
  struct DocuDeleter {
    void operator()(ZenProcDocu *docu) const;
  };
  /// Makes the compiled form unless it exists (with the parts).
  void CreateJitProc();
  std::unique_ptr<ZenJitProc, JitProcDeleter> m_jitProc;
  bool m_jitCompiled = false;
  std::unique_ptr<ZenProcDocu, DocuDeleter> m_docu;
  ProcModulesInfo m_modulesInfo{this};
  std::atomic<int32_t> m_activeVarBreakpoints{0};

  // --- engine: run-time statistics ---
  mutable std::mutex m_runStatsLock;
  RunTimeStatistics m_runStats{false, 0, 0.0, 0.0, 1.7976931348623157e308,
                               0.0, 0.0, 0.0};
  // --- end engine ---

  struct CallPoolDeleter {
    void operator()(ZenProcCallPool *pool) const;
  };
  // Last member: its frames go before the rest of the procedure.
  std::unique_ptr<ZenProcCallPool, CallPoolDeleter> m_callPool;
};

/// Weak pointers to a procedure (ZbAutoRefPtr<ZenProcedure>) watch its
/// lifetime publisher, the one channel that carries nothing but its end.
template <> inline ZbPublisher *ZbPublisherOf<ZenProcedure>(ZenProcedure *procedure) {
  return &procedure->GetLifetimePublisher();
}

#endif
