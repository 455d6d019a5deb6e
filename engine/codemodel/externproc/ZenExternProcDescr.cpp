//===- ZenExternProcDescr.cpp - The file of an external procedure ---------===//

#include "codemodel/externproc/ZenExternProcDescr.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "utilities/text/ZenPathUtils.h"

namespace {
bool IsSpecialKind(int recordKind) {
  return recordKind == 4 || recordKind == 5;
}
} // namespace

ZenExternProcDescr::ZenExternProcDescr(const std::string &filePath,
                                       const std::string &name)
    : m_filePath(filePath),
      m_procName(name.empty() ? PathBaseName(filePath) : name) {}

ZenExternProcDescr::~ZenExternProcDescr() = default;

void ZenExternProcDescr::SetFilePath(const std::string &path) {
  m_filePath = path;
  m_procName = PathBaseName(path);
}

std::string ZenExternProcDescr::GetLoadStateName() const {
  return ZenProcedure::GetLoadStateName(m_loadState);
}

void ZenExternProcDescr::SetLoadError(ZbException *error) {
  m_loadError.reset(error);
}

bool ZenExternProcDescr::HasLoadError() const {
  return m_loadError && m_loadError->GetCode() != 0;
}

void ZenExternProcDescr::AddSourceRecord(ZenProcSourceData *record,
                                         int recordKind) {
  m_records.push_back(record);
  ++(IsSpecialKind(recordKind) ? m_specialRecords : m_otherRecords);
}

void ZenExternProcDescr::RemoveSourceRecord(ZenProcSourceData *record,
                                            int recordKind) {
  int &count = IsSpecialKind(recordKind) ? m_specialRecords : m_otherRecords;
  for (auto it = m_records.begin(); it != m_records.end();)
    if (*it == record) {
      it = m_records.erase(it);
      --count;
    } else {
      ++it;
    }
}
