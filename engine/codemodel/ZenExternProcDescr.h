//===- ZenExternProcDescr.h - The file of an external procedure -*- C++ -*-===//
//
// What belongs to an external procedure's file rather than to its code:
// the path, the name the file gives, and the clash mark the external
// procedure manager sets on files whose paths differ only in letter case.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENEXTERNPROCDESCR_H
#define ZENGINE_CODEMODEL_ZENEXTERNPROCDESCR_H

#include <string>

class ZenExternProcDescr {
public:
  ZenExternProcDescr(const std::string &filePath, const std::string &name);
  virtual ~ZenExternProcDescr() = default;

  const std::string &GetFilePath() const { return m_filePath; }
  const std::string &GetProcName() const { return m_procName; }
  /// 0, or -1 / 1 on the first / later of two files whose paths differ only
  /// in case; the later one is not offered in procedure lists.
  int GetPathClashMark() const { return m_pathClashMark; }
  void SetPathClashMark(int mark) { m_pathClashMark = mark; }

private:
  std::string m_filePath;
  std::string m_procName;
  int m_pathClashMark = 0;
};

#endif
