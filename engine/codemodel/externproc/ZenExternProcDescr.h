//===- ZenExternProcDescr.h - The file of an external procedure -*- C++ -*-===//
//
// What belongs to an external procedure's file rather than to its code:
// the path, the name the file gives, the load state and last load error,
// the file time, whether the user has it open, and the external procedure
// manager's source records that list it.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENEXTERNPROCDESCR_H
#define ZENGINE_CODEMODEL_ZENEXTERNPROCDESCR_H

#include <cstdint>
#include <list>
#include <memory>
#include <string>

class ZbException;
struct ZenProcSourceData;

class ZenExternProcDescr {
public:
  ZenExternProcDescr(const std::string &filePath, const std::string &name);
  virtual ~ZenExternProcDescr();
  ZenExternProcDescr(const ZenExternProcDescr &) = delete;
  ZenExternProcDescr &operator=(const ZenExternProcDescr &) = delete;

  const std::string &GetFilePath() const { return m_filePath; }
  /// Stores the path; the procedure name becomes its base name.
  void SetFilePath(const std::string &path);
  const std::string &GetProcName() const { return m_procName; }
  /// Takes `newName` as procedure name and file name (directory and
  /// extension kept); ZenException 21033 for a name that is no identifier.
  void Rename(const std::string &newName);
  int64_t GetFileTime() const { return m_fileTime; }
  void SetFileTime(int64_t time) { m_fileTime = time; }
  int GetLoadState() const { return m_loadState; }
  void SetLoadState(int state) { m_loadState = state; }
  std::string GetLoadStateName() const;
  /// The last failed load; null when none.
  const ZbException *GetLoadError() const { return m_loadError.get(); }
  /// Takes ownership; null clears.
  void SetLoadError(ZbException *error);
  bool HasLoadError() const;
  /// 0, or -1 / 1 on the first / later of two files whose paths differ only
  /// in case; the later one is not offered in procedure lists.
  int GetPathClashMark() const { return m_pathClashMark; }
  void SetPathClashMark(int mark) { m_pathClashMark = mark; }
  bool IsOpen() const { return m_open; }
  void SetOpen(bool open) { m_open = open; }

  // Source records --------------------------------------------------------
  /// Records of kind 4 and 5 are counted apart from the others.
  void AddSourceRecord(ZenProcSourceData *record, int recordKind);
  /// Drops every entry of the record.
  void RemoveSourceRecord(ZenProcSourceData *record, int recordKind);
  const std::list<ZenProcSourceData *> &GetSourceRecords() const {
    return m_records;
  }
  int GetSpecialRecordCount() const { return m_specialRecords; }
  int GetOtherRecordCount() const { return m_otherRecords; }

private:
  std::list<ZenProcSourceData *> m_records;
  int m_specialRecords = 0;
  int m_otherRecords = 0;
  std::string m_filePath;
  std::string m_procName;
  int64_t m_fileTime = 0;
  std::unique_ptr<ZbException> m_loadError;
  int m_loadState = 0;
  int m_pathClashMark = 0;
  bool m_open = false;
};

#endif
