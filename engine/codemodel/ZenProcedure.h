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

#include "codemodel/IModulesInfo.h"
#include "infra/ZbPublisher.h"
#include "infra/ZbShared.h"
#include "utilities/ZenVarType.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class ZenExecInst;
class ZenExternProcDescr;
class ZenParamDescr;
class ZenProcBody;
class ZenProcCall;
class ZenProcCallPool;
class ZenProcInterface;
class ZenProcLibrary;
class ZenProcLine;
class ZenProgram;
class ZenVariable;
class ZenVariableInst;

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
    ActivationChanged = 1088,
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
  const std::string &GetRemoteId() const {
    return m_remoteId.empty() ? m_name : m_remoteId;
  }
  void SetRemoteId(const std::string &id) { m_remoteId = id; }

  // State -----------------------------------------------------------------
  bool IsActive() const { return m_activated; }
  void SetActivated(bool activated);
  void SetActive(bool active) { SetActivated(active); }
  /// Private procedures are hidden from lookups that do not ask for them.
  bool IsPrivate() const { return m_accessMode == 1; }
  void SetPrivate(bool value) { m_accessMode = value ? 1 : 0; }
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
  ZenProgram *GetProgram() const { return m_program; }
  void SetProgram(ZenProgram *program) { m_program = program; }
  ZenProcLibrary *GetLibrary() const { return m_library; }
  ZenExternProcDescr *GetExternProcDescr() const { return m_externDescr.get(); }

  // Parts -----------------------------------------------------------------
  /// Creates interface, body and variable list unless they exist.
  void CreateParts();
  ZenProcInterface *GetInterface() const;
  ZenProcBody *GetBody() const { return m_body.get(); }
  uint64_t GetLineCount() const;
  /// True when the procedure's file or library failed to load.
  bool HasLoadError() const { return m_loadError; }
  void SetLoadError(bool failed) { m_loadError = failed; }
  /// Makes sure the body is loaded; whether it is usable.
  bool LoadBodyOnDemand();
  /// Modifications count; the program learns of them (main and local).
  void MarkModified();
  void ClearModified() { m_changeCounter = 0; }
  int32_t GetChangeCounter() const { return m_changeCounter; }
  /// Editing hook after a line's activation changed; nothing yet to redo.
  void RefreshAfterEdit() {}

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

  // Publishing ------------------------------------------------------------
  ZbPublisher &GetLifetimePublisher() { return m_lifetimePublisher; }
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

private:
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
  std::string m_remoteId;
  std::string m_name;
  std::list<std::unique_ptr<ZenVariable, VariableDeleter>> m_variables;
  ZenProgram *m_program = nullptr;
  ZenProcLibrary *m_library = nullptr;
  std::unique_ptr<ZenExternProcDescr> m_externDescr;
  mutable std::recursive_mutex m_loadLock;
  int m_protectionState = 0;
  bool m_legacyProtection = false;
  int32_t m_changeCounter = 0;
  uint64_t m_callFrameCount = 0;
  bool m_loadError = false;
  bool m_deletePending = false;
  // Set while a pending delete must wait (destruction, MarkRemoved).
  int m_deleteHold = 0;
  ZbPublisher m_procPublisher;
  ZbPublisher m_linePublisher;
  ZbPublisher m_callPublisher;
  mutable std::recursive_mutex m_lock;
  struct CallPoolDeleter {
    void operator()(ZenProcCallPool *pool) const;
  };
  // Last member: its frames go before the rest of the procedure.
  std::unique_ptr<ZenProcCallPool, CallPoolDeleter> m_callPool;
};

#endif
