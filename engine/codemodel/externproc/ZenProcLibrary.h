//===- ZenProcLibrary.h - A file holding many procedures --------*- C++ -*-===//
//
// A procedure library is one file with many procedures (all of kind
// library), in library order. It lays one password over all of them, counts
// its modifications, knows whether the user opened it and which procedure
// sources lead to it, and decides itself when it may go: closing it
// releases it only when nothing else needs it. Its base publisher only
// announces its end (for ZbAutoRefPtr); its changes go out on the content
// publisher.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLIBRARY_H
#define ZENGINE_CODEMODEL_ZENPROCLIBRARY_H

#include "infra/notify/ZbPublisher.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

class ZbException;
class ZenExternProcMngr;
class ZenProcedure;
struct ZenProcSourceData;

class ZenProcLibrary : public ZbPublisher {
public:
  /// Changes on the content publisher.
  enum ChangeKind : int {
    ProcedureAdded = 1072,
    ProcedureRemoved = 1075,
    ProtectionChanged = 1087,
    ModifiedChanged = 1134,
  };
  /// Text change (the file path) relayed by the manager: a library whose
  /// procedures use the obsolete protection format became modified.
  static constexpr int ObsoleteProtectionEdited = 1093;
  /// Load states, as the reader advances them.
  enum LoadState : int { NotLoaded = 0, FileOpen = 1, Loaded = 8 };

  /// Registers with the external procedure manager (which drops an older
  /// object of the same path).
  explicit ZenProcLibrary(const std::string &filePath, bool open = false);
  ~ZenProcLibrary() override;
  ZenProcLibrary(const ZenProcLibrary &) = delete;
  ZenProcLibrary &operator=(const ZenProcLibrary &) = delete;

  /// File name without directory and extension.
  const std::string &GetName() const { return m_name; }
  const std::string &GetFilePath() const { return m_filePath; }
  /// Renames after the file; neither publishes nor counts a change.
  void SetFilePath(const std::string &path);
  int64_t GetFileTime() const { return m_fileTime; }
  void SetFileTime(int64_t time) { m_fileTime = time; }
  ZbPublisher &GetContentPublisher() { return m_contentPublisher; }
  /// Set first thing in the destructor.
  bool IsEnding() const { return m_ending; }

  // Procedures --------------------------------------------------------------
  const std::list<ZenProcedure *> &GetProcedures() const {
    return m_procedures;
  }
  size_t GetProcedureCount() const { return m_procedures.size(); }
  ZenProcedure *GetProcedureAt(size_t index) const;
  /// The first procedure of that name, or null.
  ZenProcedure *FindProcedure(const std::string &name, bool includeInactive,
                              bool includePrivate) const;
  /// Takes `procedure` over (kind library), giving it the library's
  /// protection unless it is locked; null or a member changes nothing.
  void AddProcedure(ZenProcedure *procedure);
  /// Creates a procedure of this library and appends it.
  ZenProcedure *AddProcedure(const std::string &name);
  /// Unlinks the procedure; the caller owns it then. Null when not a member.
  ZenProcedure *RemoveProcedure(ZenProcedure *procedure);
  ZenProcedure *RemoveProcedureByName(const std::string &name);
  /// The manager forgets `procedure` (the reader drops it after a reload).
  static void ForgetProcedure(ZenProcedure *procedure);
  /// Moves every procedure into `out` (appended) without detaching any:
  /// the reader takes over the earlier content and hands back what the
  /// file still holds.
  void TakeProcedures(std::list<ZenProcedure *> &out) {
    out.splice(out.end(), m_procedures);
  }

  // Opening, use and sources -----------------------------------------------
  bool IsOpen() const { return m_open; }
  /// Closing a library that nothing needs asks to save it when modified
  /// and then deletes it: the object may be gone on return.
  void SetOpen(bool open);
  /// Whether the library is needed; `visited` holds the libraries and
  /// procedures already asked along this path.
  bool AddToDependencyList(std::list<const void *> &visited, int depth) const;
  bool IsInUse() const;
  void AddSource(ZenProcSourceData *source);
  void RemoveSource(ZenProcSourceData *source);
  ZenProcSourceData *GetSourceAt(size_t index) const;
  size_t GetSourceCount() const { return m_sources.size(); }
  /// Sources of the import kinds 4 and 5, and of any other kind.
  int32_t GetImportSourceCount() const { return m_importSources; }
  int32_t GetOtherSourceCount() const { return m_otherSources; }

  // Protection --------------------------------------------------------------
  int GetProtectionState() const { return m_protectionState; }
  bool IsLocked() const { return m_protectionState == 2; }
  const uint8_t *GetPasswordDigest() const { return m_passwordDigest; }
  const uint8_t *GetPasswordSalt() const { return m_passwordSalt; }
  /// As the files keep them (the reader after deciphering).
  void SetPasswordData(const uint8_t digest[16], const uint8_t salt[8]);
  void SetProtectionState(int state, bool notify);
  bool CheckPassword(const std::string &password) const;
  /// -1 locked; n > 0 refused because n procedures have another password of
  /// their own; otherwise the sum of the procedures' results.
  int SetPassword(const std::string &password, bool notify);
  /// -1 locked; otherwise the sum of the procedures' results.
  int ClearPassword(bool notify);
  /// False when locked and the password is wrong.
  bool RemovePassword(const std::string &password, bool notify);
  /// -1 without password; otherwise the sum of the procedures' results.
  int Lock(bool notify);
  /// -1 for a wrong password of a locked library; otherwise the number of
  /// procedures that stayed locked.
  int Unlock(const std::string &password, bool notify);

  // Modifications -----------------------------------------------------------
  int32_t GetChangeCounter() const { return m_changeCounter; }
  bool IsModified() const { return m_changeCounter != 0; }
  void AddChangeCount(uint32_t n);
  void SubtractChangeCount(uint32_t n);
  /// After saving or loading: clears every procedure's counter too.
  void ClearModified();
  bool UsesObsoleteProtection() const;
  void ClearObsoleteProtection();

  // Documentation of the library, per language ------------------------------
  const std::map<std::string, std::string> &GetShortDescriptions() const {
    return m_shortDescriptions;
  }
  const std::map<std::string, std::string> &GetAbstracts() const {
    return m_abstracts;
  }
  void SetShortDescription(const std::string &lang, const std::string &text) {
    m_shortDescriptions[lang] = text;
  }
  void SetAbstract(const std::string &lang, const std::string &text) {
    m_abstracts[lang] = text;
  }

  // Loading -----------------------------------------------------------------
  int GetLoadState() const { return m_loadState; }
  void SetLoadState(int state) { m_loadState = state; }
  /// Runs the reader; its exceptions pass on when asked, else they are
  /// kept as the load error and the result is -1.
  int Load(bool passExceptions);
  /// `busyResult` while a read is under way (a nested request); false
  /// after a failed read unless `retry`; else whether the library is
  /// loaded without error.
  bool EnsureLoaded(int busyResult, bool retry);
  /// Empties every body and reads the file again; the procedure objects
  /// whose names the file still holds stay the same.
  bool Reload();
  bool HasLoadError() const;
  const ZbException *GetLoadError() const { return m_loadError.get(); }
  /// Takes ownership; null clears.
  void SetLoadError(ZbException *error);
  void ClearLoadError() { SetLoadError(nullptr); }

  void ResolveImports();
  /// Lets the siblings rebind their calls of `procedure` while the library
  /// is not in use.
  void RebindCallsTo(ZenProcedure *procedure);

private:
  /// Leaves the manager, detaches and deletes the procedures (destructor).
  void ReleaseProcedures();
  /// The procedure's side of joining and leaving the library.
  void AttachProcedure(ZenProcedure *procedure);
  void DetachProcedure(ZenProcedure *procedure);
  void CountChange(int32_t delta);
  void PublishModifiedChange(bool asObject);
  /// Clears digest, salt and state; counts two modifications.
  void DropProtection(bool notify);

  std::list<ZenProcSourceData *> m_sources;
  int32_t m_importSources = 0;
  int32_t m_otherSources = 0;
  std::list<ZenProcedure *> m_procedures;
  std::string m_name;
  std::string m_filePath;
  int64_t m_fileTime = 0;
  std::unique_ptr<ZbException> m_loadError;
  int32_t m_loadState = NotLoaded;
  bool m_open = false;
  int32_t m_changeCounter = 0;
  ZbPublisher m_contentPublisher;
  int32_t m_protectionState = 0;
  uint8_t m_passwordDigest[16] = {};
  uint8_t m_passwordSalt[8] = {};
  std::map<std::string, std::string> m_shortDescriptions;
  std::map<std::string, std::string> m_abstracts;
  bool m_ending = false;
  // The manager that registered the library; its teardown deletes the
  // library after the instance was handed away.
  ZenExternProcMngr *m_manager = nullptr;
  // Set while Load runs: only then is the library busy, whatever load
  // state a failed read left behind.
  bool m_reading = false;
};

#endif
