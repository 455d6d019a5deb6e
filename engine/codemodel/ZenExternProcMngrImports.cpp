//===- ZenExternProcMngrImports.cpp - Sources of import lines -------------===//

#include "codemodel/ZenExternProcMngr.h"

#include "codemodel/ZenProcedure.h"
#include "utilities/ZenPathUtils.h"

ZenProcedure *ZenProcSourceData::FindProcedure(const std::string &name, bool,
                                               bool) const {
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  if (!manager || path.empty())
    return nullptr;
  std::list<ZenProcedure *> candidates;
  manager->FindProceduresByName(name, candidates);
  const std::string wanted = NormalizePath(path);
  for (ZenProcedure *candidate : candidates) {
    std::string file = NormalizePath(candidate->GetFilePath());
    if (file.empty())
      continue;
    // A file import names the file itself, a directory import its folder.
    if (file != wanted && NormalizePath(PathDirectory(file)) != wanted)
      continue;
    return candidate;
  }
  return nullptr;
}

ZenProcSourceData *ZenExternProcMngr::GetSourceData(const std::string &path,
                                                    int kind,
                                                    ZenProcedure *procedure,
                                                    ZenProcLine *line) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  std::unique_ptr<ZenProcSourceData> &entry = m_sources[path];
  if (!entry) {
    entry = std::make_unique<ZenProcSourceData>();
    entry->path = path;
    entry->kind = kind;
  }
  ++entry->useCount;
  entry->procedure = procedure;
  entry->line = line;
  return entry.get();
}

void ZenExternProcMngr::ReleaseLibrary(ZenProcSourceData *source, int, int) {
  if (!source)
    return;
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  auto found = m_sources.find(source->path);
  if (found == m_sources.end() || found->second.get() != source)
    return;
  if (--source->useCount <= 0)
    m_sources.erase(found);
}

size_t ZenExternProcMngr::GetSourceDataCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_sources.size();
}
