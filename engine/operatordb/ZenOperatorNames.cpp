//===- ZenOperatorNames.cpp - Names for completion and procedure lists ----===//

#include "operatordb/ZenOperatorDB.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/library/ZenZarvik.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

/// Leading match: begins with the prefix; inner match: holds it from
/// position 1 on. Returns the collection the name belongs to, or null.
ZenOperatorDB::NameCollection *
MatchCollection(const std::string &name, const std::string &prefix,
                ZenOperatorDB::NameCollection &leading,
                ZenOperatorDB::NameCollection *inner) {
  if (name.compare(0, prefix.size(), prefix) == 0)
    return &leading;
  if (inner && name.size() > prefix.size() &&
      name.find(prefix, 1) != std::string::npos)
    return inner;
  return nullptr;
}

void AddName(const std::string &name, ZenProcedure *procedure,
             const std::string &prefix, ZenOperatorDB::NameCollection &leading,
             ZenOperatorDB::NameCollection *inner, bool unique) {
  ZenOperatorDB::NameCollection *target =
      MatchCollection(name, prefix, leading, inner);
  if (!target || (unique && target->count(name)))
    return;
  target->emplace(name, procedure);
}

void Emit(const ZenOperatorDB::NameCollection &leading,
          const ZenOperatorDB::NameCollection *inner,
          std::list<std::string> &names,
          std::list<ZenProcedure *> &procedures) {
  for (const auto *collection : {&leading, inner}) {
    if (!collection)
      continue;
    for (const auto &entry : *collection) {
      names.push_back(entry.first);
      procedures.push_back(entry.second);
    }
  }
}

bool IsListable(ZenProcedure *procedure) {
  ZenExternProcDescr *descr = procedure->GetExternProcDescr();
  return !descr || descr->GetPathClashMark() == 0 ||
         descr->GetPathClashMark() == -1;
}

} // namespace

void ZenOperatorDB::OperatorGroup::CollectNames(const std::string &prefix,
                                                NameCollection &leading,
                                                NameCollection *inner) const {
  for (size_t i = m_entries.size(); i-- > 0;)
    if (m_entries[i])
      AddName(m_entries[i]->GetName(), nullptr, prefix, leading, inner, false);
}

void ZenOperatorDB::OperatorGroup::CollectBySemType(
    const std::string &text, int paramClass, std::list<std::string> &out,
    bool sort) const {
  if (paramClass < 0 || paramClass >= Zen::ParGroupCount)
    return;
  for (size_t i = m_entries.size(); i-- > 0;) {
    if (!m_entries[i])
      continue;
    const std::string &name = m_entries[i]->GetName();
    // The entry that a lookup of the name finds speaks for it.
    const ZenOperatorDescr *descr = GetEntry(Find(name).GetIndex());
    for (const ZenParamDescr *param : descr->GetParams(paramClass))
      if (param && param->GetSemType().find(text) != std::string::npos)
        out.push_back(name);
  }
  if (sort)
    out.sort();
}

void ZenOperatorDB::CollectGroupNames(const std::string &prefix,
                                      NameCollection &leading,
                                      NameCollection *inner) const {
  std::multiset<std::string> libraryLeading, libraryInner;
  ZenZarvik::CollectOperatorNames(prefix, &libraryLeading,
                                  inner ? &libraryInner : nullptr);
  for (const std::string &name : libraryLeading)
    leading.emplace(name, nullptr);
  if (inner)
    for (const std::string &name : libraryInner)
      inner->emplace(name, nullptr);
  for (const OperatorGroup *group : {m_userOperators, m_internalOperators,
                                     m_internalOperations, m_controlStatements})
    group->CollectNames(prefix, leading, inner);
}

void ZenOperatorDB::CollectOperatorNames(const std::string &prefix,
                                         std::list<std::string> &names,
                                         std::list<ZenProcedure *> &procedures,
                                         ZenProgram *program,
                                         bool withProcedures,
                                         bool prefixOnly) const {
  NameCollection leading;
  std::unique_ptr<NameCollection> inner(prefixOnly ? nullptr
                                                   : new NameCollection);
  CollectGroupNames(prefix, leading, inner.get());
  if (withProcedures) {
    std::list<ZenProcedure *> all;
    CollectProcedures(program, all, false, false);
    for (ZenProcedure *procedure : all)
      AddName(procedure->GetName(), procedure, prefix, leading, inner.get(),
              false);
  }
  Emit(leading, inner.get(), names, procedures);
}

void ZenOperatorDB::CollectOperatorNamesForProcedure(
    const std::string &prefix, std::list<std::string> &names,
    std::list<ZenProcedure *> &procedures, ZenProcedure *caller, int lineIndex,
    bool prefixOnly) const {
  if (!caller || lineIndex < 0)
    return;
  NameCollection leading;
  std::unique_ptr<NameCollection> inner(prefixOnly ? nullptr
                                                   : new NameCollection);
  CollectGroupNames(prefix, leading, inner.get());

  auto addAll = [&](const std::list<ZenProcedure *> &list) {
    for (ZenProcedure *procedure : list)
      if (procedure)
        AddName(procedure->GetName(), procedure, prefix, leading, inner.get(),
                true);
  };
  std::list<ZenProcedure *> visible;
  caller->CollectImportedProcedures(visible, lineIndex, false, true);
  addAll(visible);
  if (ZenProcLibrary *library = caller->GetLibrary()) {
    visible.clear();
    for (ZenProcedure *procedure : library->GetProcedures())
      if (procedure->IsActive())
        visible.push_back(procedure);
    addAll(visible);
  }
  ZenProgram *program = caller->GetProgram();
  if (program && (caller->GetKind() == ZenProcedure::KindMain ||
                  caller->GetKind() == ZenProcedure::KindLocal)) {
    visible.clear();
    for (size_t i = 1; i < program->GetProcedureCount(); ++i)
      if (program->GetProcedureAt(i)->IsActive())
        visible.push_back(program->GetProcedureAt(i));
    addAll(visible);
  }
  caller->CollectOwnSourceProcedures(visible, false, true);
  addAll(visible);
  ZenExternProcMngr::CreateInstance();
  ZenExternProcMngr::Instance()->CollectSourceProcedures(visible);
  addAll(visible);

  Emit(leading, inner.get(), names, procedures);
}

void ZenOperatorDB::CollectProcedures(ZenProgram *program,
                                      std::list<ZenProcedure *> &out,
                                      bool withMain, bool withUnusable) const {
  out.clear();
  if (program && program->GetProcedureCount() > 0) {
    if (withMain)
      out.push_back(program->GetMainProcedure());
    std::vector<ZenProcedure *> others;
    for (size_t i = 1; i < program->GetProcedureCount(); ++i)
      others.push_back(program->GetProcedureAt(i));
    if (!ZenEngine::IsDebugClientConnected())
      std::stable_sort(others.begin(), others.end(),
                       [](ZenProcedure *a, ZenProcedure *b) {
                         return a->GetName() < b->GetName();
                       });
    out.insert(out.end(), others.begin(), others.end());
  }

  ZenExternProcMngr::CreateInstance();
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  std::list<ZenProcedure *> external;
  manager->GetAllProcedures(external);
  for (ZenProcedure *procedure : external)
    if (IsListable(procedure))
      procedure->LoadBodyOnDemand();
  // Loading may have changed the manager's list.
  manager->GetAllProcedures(external);
  for (ZenProcedure *procedure : external)
    if (IsListable(procedure) &&
        (withUnusable || procedure->LoadBodyOnDemand()))
      out.push_back(procedure);
}

void ZenOperatorDB::CollectOperatorsBySemType(const std::string &text,
                                              int paramClass,
                                              std::list<std::string> &out,
                                              bool sort) const {
  ZenZarvik::CollectOperatorsBySemType(text, paramClass, out, false);
  m_userOperators->CollectBySemType(text, paramClass, out, false);
  m_internalOperators->CollectBySemType(text, paramClass, out, false);
  if (sort)
    out.sort();
}
