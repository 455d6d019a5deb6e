//===- ZenProcedureLookup.cpp - Which procedure a call names --------------===//
//
// The lookups the operator catalogue asks, in this order, for a call in
// this procedure: the import lines above the call, the procedure's own
// library or program, the directory records its procedure file was found
// through; the search paths come last (the manager's name resolution).
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/operations/ZenProcLineImportOp.h"
#include "codemodel/externproc/ZenProcSourceData.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <map>

namespace {

/// Everything before the last separator; "" when there is none.
std::string DirectoryPart(const std::string &path) {
  const size_t pos = path.find_last_of("/\\");
  return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

/// The record kind of an import line's source; -1 without source.
int SourceKind(const ZenProcLineImportOp &import) {
  const ZenProcSourceData *source = import.GetSource();
  return source ? source->kind : -1;
}

bool IsDirectoryRecord(const ZenProcSourceData *record) {
  return record && !record->path.empty() &&
         (record->path.back() == '/' || record->path.back() == '\\');
}

std::string NameOf(const ZenProcedure *procedure) {
  if (const ZenExternProcDescr *descr = procedure->GetExternProcDescr())
    if (!procedure->GetInterface())
      return descr->GetProcName();
  return procedure->GetName();
}

} // namespace

bool ZenProcedure::MayCall(const ZenProcedure *other) const {
  if (!other)
    return false;
  if (!other->IsPrivate())
    return true;
  const std::string mine = GetFilePath();
  const std::string theirs = other->GetFilePath();
  if (mine == theirs)
    return true;
  // Local procedure files are shared within their directory.
  return GetKind() == KindExternal && other->GetKind() == KindExternal &&
         DirectoryPart(mine) == DirectoryPart(theirs);
}

ZenProcedure *ZenProcedure::FindImportedProcedure(const std::string &name,
                                                  int lineIndex,
                                                  bool includeInactive,
                                                  bool includePrivate) const {
  ZenProcBody *body = GetBody();
  if (!body || lineIndex < 0 ||
      static_cast<uint64_t>(lineIndex) >= body->GetLineCount())
    return nullptr;
  // Walking down to the call, a later import of at least the best kind so
  // far replaces the answer: the nearest import of the highest kind wins.
  ZenProcedure *best = nullptr;
  int bestKind = 0;
  int index = 0;
  for (ZenProcLine *line = body->GetFirstLine(); line && index <= lineIndex;
       line = line->GetNext(), ++index) {
    auto *import = dynamic_cast<ZenProcLineImportOp *>(line);
    if (!import)
      continue;
    const int kind = SourceKind(*import);
    if (kind <= 0 || kind < bestKind)
      continue;
    ZenProcedure *found =
        import->FindProcedure(name, includeInactive, includePrivate);
    if (found && MayCall(found)) {
      best = found;
      bestKind = kind;
    }
  }
  return best;
}

void ZenProcedure::CollectImportedProcedures(std::list<ZenProcedure *> &out,
                                             int lineIndex,
                                             bool includeInactive,
                                             bool includePrivate) const {
  // Sources of kind 4 first; the other kinds override them.
  std::map<std::string, ZenProcedure *> imported, others;
  if (ZenProcBody *body = GetBody())
    for (ZenProcLine *line = body->GetFirstLine(); line;
         line = line->GetNext()) {
      auto *import = dynamic_cast<ZenProcLineImportOp *>(line);
      if (ZenProcSourceData *source = import ? import->GetSource() : nullptr) {
        std::list<ZenProcedure *> found;
        source->CollectProcedures(found, true, includeInactive,
                                  includePrivate);
        auto &target =
            source->kind == ZenProcSourceData::KindImport ? imported : others;
        for (ZenProcedure *procedure : found)
          target[NameOf(procedure)] = procedure;
      }
      // The line at the limit is the last one read; the first always is.
      if (line->GetLineIndex(true) >= lineIndex)
        break;
    }
  for (const auto &entry : others)
    imported[entry.first] = entry.second;
  out.clear();
  for (const auto &entry : imported)
    out.push_back(entry.second);
}

ZenProcedure *ZenProcedure::FindInOwnSources(const std::string &name,
                                             bool includeInactive,
                                             bool includePrivate) const {
  const ZenExternProcDescr *descr = GetExternProcDescr();
  if (!descr)
    return nullptr;
  for (ZenProcSourceData *record : descr->GetSourceRecords())
    if (IsDirectoryRecord(record))
      if (ZenProcedure *found =
              record->FindProcedure(name, includeInactive, includePrivate))
        return found;
  return nullptr;
}

void ZenProcedure::CollectOwnSourceProcedures(std::list<ZenProcedure *> &out,
                                              bool includeInactive,
                                              bool includePrivate) const {
  out.clear();
  const ZenExternProcDescr *descr = GetExternProcDescr();
  if (!descr)
    return;
  for (ZenProcSourceData *record : descr->GetSourceRecords())
    if (IsDirectoryRecord(record)) {
      record->CollectProcedures(out, false, includeInactive, includePrivate);
      return;
    }
}

ZenProcedure *ZenProcedure::FindProcedure(const std::string &name,
                                          bool includeInactive,
                                          bool includePrivate) const {
  if (m_library)
    return m_library->FindProcedure(name, includeInactive, includePrivate);
  if (m_program)
    return m_program->FindProcedure(name.c_str(), includeInactive, false,
                                    includePrivate);
  return nullptr;
}
