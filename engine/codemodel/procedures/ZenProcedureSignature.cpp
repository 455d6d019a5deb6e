//===- ZenProcedureSignature.cpp - Signature queries of a procedure -------===//
//
// Forwarders to the interface that answer sensibly while the procedure has
// none, so that callers never test for it.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "infra/ZbList.h"

void ZenProcedure::SetParamCounts(const uint64_t counts[4]) {
  ZenProcInterface *interface = GetInterface();
  if (!interface)
    return;
  int64_t sizes[4];
  for (int group = 0; group < 4; ++group) {
    sizes[group] = static_cast<int64_t>(counts[group]);
    // The descriptions go now; a variable of the body must not keep one
    // (a library that reads a second interface of one name comes here
    // with the first body's variables bound).
    if (interface->OwnsParams(group))
      for (ZenParamDescr *param : interface->GetParams(group))
        ZenProcInterface::UnbindParam(param);
  }
  interface->ResetParamCounts(sizes);
}

int ZenProcedure::GetParamCounts(int64_t counts[4]) const {
  if (ZenProcInterface *interface = GetInterface())
    return interface->GetParamCounts(counts);
  return 0;
}

bool ZenProcedure::ContainsParam(const std::string &name) const {
  ZenProcInterface *interface = GetInterface();
  return interface && interface->ContainsParam(name);
}

uint64_t ZenProcedure::GetParamCount(int group) const {
  ZenProcInterface *interface = GetInterface();
  return interface ? interface->GetParams(group).size() : 0;
}

ZenParamDescr *ZenProcedure::GetParamDescr(int group, uint64_t index) const {
  ZenProcInterface *interface = GetInterface();
  if (!interface)
    return nullptr;
  const std::vector<ZenParamDescr *> &params = interface->GetParams(group);
  ZbListCheckIndex(index, params.size(), "wrong index in GetParamDescr");
  return params[index];
}

ZenParamDescr *ZenProcedure::FindParam(int group,
                                       const std::string &name) const {
  ZenProcInterface *interface = GetInterface();
  return interface ? interface->FindParam(group, name) : nullptr;
}

void ZenProcedure::CollectParamDescrs(std::vector<ZenParamDescr *> &out) const {
  ZenProcInterface *interface = GetInterface();
  if (!interface)
    return;
  for (int group = 0; group < 4; ++group)
    for (ZenParamDescr *param : interface->GetParams(group))
      out.push_back(param);
}

bool ZenProcedure::MatchesSignature(const ZenProcedure *other) const {
  ZenProcInterface *own = GetInterface();
  ZenProcInterface *theirs = other ? other->GetInterface() : nullptr;
  if (!own || !theirs)
    return !own && !theirs;
  return own->IsSameSignature(*theirs);
}

void ZenProcedure::SetShortDescription(const std::string &text, bool notify) {
  ZenProcInterface *interface = GetInterface();
  if (!interface)
    return;
  interface->SetShortDescription(text);
  if (notify)
    Publish(ShortDescriptionChanged);
}

std::string ZenProcedure::GetShortDescription() const {
  ZenProcInterface *interface = GetInterface();
  return interface ? interface->GetShortDescription() : std::string();
}

void ZenProcedure::SetChapters(const std::string &text, bool notify) {
  ZenProcInterface *interface = GetInterface();
  if (!interface)
    return;
  interface->SetChaptersFromText(text);
  if (notify)
    Publish(ChaptersChanged);
}

std::string ZenProcedure::GetChapter() const {
  ZenProcInterface *interface = GetInterface();
  return interface ? interface->GetChapterPath() : std::string();
}

void ZenProcedure::GetChapterList(std::list<std::string> &out) const {
  out.clear();
  if (ZenProcInterface *interface = GetInterface())
    interface->GetChapters(out);
}

ZenProcLine *ZenProcedure::GetLine(uint64_t index) const {
  return m_body ? m_body->GetLine(index) : nullptr;
}
