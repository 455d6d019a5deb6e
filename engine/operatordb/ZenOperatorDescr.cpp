//===- ZenOperatorDescr.cpp - Description of one operation ---------------===//

#include "operatordb/ZenOperatorDescr.h"

#include "infra/ZenException.h"
#include "utilities/library/ZenOperatorInfoHelper.h"

#include <algorithm>
#include <climits>

namespace {

[[noreturn]] void ThrowBadPosition(int64_t position, size_t size) {
  throw ZbException(__FILE__, __LINE__, 20040, "%s idx=%ld size=%ld",
                    "parameter position out of range",
                    static_cast<long>(position), static_cast<long>(size));
}

} // namespace

ZenOperatorDescr::ZenOperatorDescr(ZenOperatorInfoHelper *info, bool ownsInfo)
    : m_info(info), m_ownsInfo(ownsInfo) {}

ZenOperatorDescr::ZenOperatorDescr(const std::string &name,
                                   ZenOperatorInfoHelper *info, bool ownsInfo)
    : m_info(info), m_ownsInfo(ownsInfo), m_name(name) {}

ZenOperatorDescr::ZenOperatorDescr(const char *name,
                                   const char *const *inputIconic,
                                   const char *const *outputIconic,
                                   const ZenCtrlInParamDef *inputControl,
                                   const ZenCtrlOutParamDef *outputControl)
    : m_info(nullptr), m_ownsInfo(false), m_name(name ? name : "") {
  // The lists own their parameters from the start, so a row that fails
  // half-way leaves nothing behind.
  try {
    const char *const *iconic[2] = {inputIconic, outputIconic};
    for (int group = 0; group < 2; ++group)
      for (int i = 0; iconic[group] && iconic[group][i]; ++i)
        m_params[group].params.push_back(
            new ZenParamDescr(this, i, group, iconic[group][i]));
    for (int i = 0; inputControl && inputControl[i].name; ++i)
      m_params[2].params.push_back(
          new ZenParamDescr(this, i, inputControl[i]));
    for (int i = 0; outputControl && outputControl[i].name; ++i)
      m_params[3].params.push_back(
          new ZenParamDescr(this, i, outputControl[i]));
  } catch (...) {
    for (int group = 0; group < Zen::ParGroupCount; ++group)
      ClearGroup(group);
    throw;
  }
}

ZenOperatorDescr::~ZenOperatorDescr() {
  if (m_ownsInfo)
    delete m_info;
  for (int group = 0; group < Zen::ParGroupCount; ++group)
    ClearGroup(group);
}

void ZenOperatorDescr::ClearGroup(int group) {
  ParamList &list = m_params[group];
  if (list.owns)
    for (ZenParamDescr *param : list.params)
      delete param;
  list.params.clear();
}

void ZenOperatorDescr::SetInfoHelper(ZenOperatorInfoHelper *info, bool owns) {
  if (m_ownsInfo && m_info != info)
    delete m_info;
  m_info = info;
  m_ownsInfo = owns;
}

int ZenOperatorDescr::GetParamCounts(int64_t counts[4]) const {
  for (int group = 0; group < Zen::ParGroupCount; ++group)
    counts[group] = static_cast<int64_t>(m_params[group].params.size());
  return 0;
}

std::string ZenOperatorDescr::GetWarning() const { return m_warning; }

bool ZenOperatorDescr::IsWarningSet() const { return !GetWarning().empty(); }

void ZenOperatorDescr::SetWarning(const std::string &text) { m_warning = text; }

std::string ZenOperatorDescr::GetShortDescription() const {
  return m_info ? m_info->GetShortDescription(*this) : std::string();
}

std::string ZenOperatorDescr::GetChapterPath() const {
  std::list<std::string> chapters;
  GetChapters(chapters);
  std::string path;
  bool first = true;
  for (const std::string &chapter : chapters) {
    if (!first)
      path += " / ";
    path += chapter;
    first = false;
  }
  return path;
}

void ZenOperatorDescr::GetChaptersTuple(ZenTuple &out) const {
  bool done = m_info ? m_info->GetChapter(*this, out) : GetOwnChaptersTuple(out);
  if (done)
    return;
  std::list<std::string> chapters;
  if (m_info)
    m_info->GetChapters(*this, chapters);
  else
    GetOwnChapters(chapters);
  out.Resize(static_cast<Zlong>(chapters.size()));
  Zlong i = 0;
  for (const std::string &chapter : chapters)
    out.SetS(i++, chapter);
}

void ZenOperatorDescr::GetChapters(std::list<std::string> &out) const {
  bool done = m_info ? m_info->GetChapters(*this, out) : GetOwnChapters(out);
  if (done)
    return;
  ZenTuple chapters;
  if (m_info)
    m_info->GetChapter(*this, chapters);
  else
    GetOwnChaptersTuple(chapters);
  out.clear();
  for (Zlong i = 0; i < chapters.Length(); ++i) {
    const char *s = chapters.GetElemType(i) == Z_TYPE_STRING ? chapters.GetS(i)
                                                              : nullptr;
    out.push_back(s ? s : "");
  }
}

void ZenOperatorDescr::GetInfoTuple(const std::string &slot,
                                    ZenTuple &out) const {
  if (m_info)
    m_info->GetInfo(*this, slot, out);
  else
    F_destroy_tuple(&out);
}

std::string ZenOperatorDescr::GetInfoText(const std::string &slot) const {
  return m_info ? m_info->GetInfoText(*this, slot) : std::string();
}

ZenTuple ZenOperatorDescr::GetParamInfo(const ZenParamDescr &param,
                                        const std::string &slot) const {
  return m_info ? m_info->GetParamInfo(param, slot) : ZenTuple();
}

std::string ZenOperatorDescr::GetHtmlReference(const std::string &directory,
                                               const std::string &name) const {
  return m_info ? m_info->WriteHtmlReference(directory, name, 0)
                : std::string();
}

ZenParamDescr *ZenOperatorDescr::SetParam(int group, int64_t position,
                                          ZenParamDescr *param) {
  if (!param)
    throw ZbException(__FILE__, __LINE__, 20019, "proc param description");
  std::vector<ZenParamDescr *> &list = m_params[group].params;
  // The position is kept in 32 bits; a larger one would alias another.
  if (position < 0 || position > INT32_MAX)
    ThrowBadPosition(position, list.size());
  param->Attach(this, static_cast<int>(position));
  if (param->IsModified())
    m_modifiesInput = true;
  size_t pos = static_cast<size_t>(position);
  if (pos >= list.size()) {
    list.resize(pos + 1, nullptr);
    list[pos] = param;
  } else if (!list[pos]) {
    list[pos] = param;
  } else {
    auto hole = std::find(list.begin(), list.end(), nullptr);
    if (hole != list.end())
      *hole = param;
    else
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), param);
  }
  return param;
}

void ZenOperatorDescr::SetParams(const std::vector<ZenParamDescr *> params[4]) {
  for (int group = 0; group < Zen::ParGroupCount; ++group) {
    ClearGroup(group);
    m_params[group].params.resize(params[group].size(), nullptr);
    for (size_t j = 0; j < params[group].size(); ++j)
      SetParam(group, static_cast<int64_t>(j), params[group][j]);
  }
}

void ZenOperatorDescr::TakeParams(std::vector<ZenParamDescr *> params[4]) {
  for (int group = 0; group < Zen::ParGroupCount; ++group) {
    params[group] = m_params[group].params;
    for (ZenParamDescr *param : params[group])
      if (param)
        param->Attach(nullptr, -1);
    m_params[group].params.clear();
    m_params[group].owns = true;
  }
  m_modifiesInput = false;
}

int ZenOperatorDescr::CallFunction(const Zobject *, Zobject *, const Zctuple *,
                                   Zctuple *) {
  throw ZenException(__FILE__, __LINE__, 21003, 0);
}

int ZenOperatorDescr::Execute(ZenProcLine *, ZenProcCall *) {
  throw ZenException(__FILE__, __LINE__, 21003, 0);
}

bool ZenOperatorDescr::GetOwnChaptersTuple(ZenTuple &out) const {
  F_destroy_tuple(&out);
  return false;
}

bool ZenOperatorDescr::GetOwnChapters(std::list<std::string> &out) const {
  out.clear();
  return false;
}

ZenParamDescr *ZenOperatorDescr::AddParam(int group, int64_t position,
                                          const char *name,
                                          const char *defaultType,
                                          const char *semType) {
  ZenVarType type(group < Zen::ParInputControl ? ZenVarType::KindIconic
                                               : ZenVarType::KindControl,
                  0);
  auto *param = new ZenParamDescr(group, name, type, defaultType, semType);
  try {
    return SetParam(group, position, param);
  } catch (...) {
    delete param;
    throw;
  }
}

void ZenOperatorDescr::ResetParamCounts(const int64_t counts[4]) {
  for (int group = 0; group < Zen::ParGroupCount; ++group) {
    ClearGroup(group);
    m_params[group].params.resize(static_cast<size_t>(counts[group]),
                                  nullptr);
  }
}

bool ZenOperatorDescr::ContainsParam(const std::string &name) const {
  for (int group = 0; group < Zen::ParGroupCount; ++group)
    if (FindParam(group, name))
      return true;
  return false;
}

ZenParamDescr *ZenOperatorDescr::FindParam(int group,
                                           const std::string &name) const {
  for (ZenParamDescr *param : m_params[group].params)
    if (param && param->GetName() == name)
      return param;
  return nullptr;
}

ZenParamDescr *ZenOperatorDescr::GetParamAt(uint64_t flatPosition) const {
  for (int group = 0; group < Zen::ParGroupCount; ++group) {
    const auto &list = m_params[group].params;
    if (flatPosition < list.size())
      return list[flatPosition];
    flatPosition -= list.size();
  }
  return nullptr;
}

bool ZenOperatorDescr::IsSameGroup(int group,
                                   const ZenOperatorDescr &other) const {
  const auto &mine = m_params[group].params;
  const auto &theirs = other.m_params[group].params;
  if (mine.size() != theirs.size())
    return false;
  for (size_t i = 0; i < mine.size(); ++i) {
    const ZenParamDescr *a = mine[i];
    const ZenParamDescr *b = theirs[i];
    if (!a || !b) {
      if (a != b)
        return false;
      continue;
    }
    if (a->GetName() != b->GetName() || a->GetType() != b->GetType() ||
        a->GetDefaultType() != b->GetDefaultType() ||
        a->GetSemTypeId() != b->GetSemTypeId())
      return false;
  }
  return true;
}

bool ZenOperatorDescr::IsSameSignature(const ZenOperatorDescr &other) const {
  for (int group = 0; group < Zen::ParGroupCount; ++group)
    if (!IsSameGroup(group, other))
      return false;
  return true;
}

bool ZenOperatorDescr::NeedsGuiWindow() const {
  switch (m_windowClass) {
  case 1:
  case 4:
  case 5:
  case 6:
  case 7:
    return true;
  default:
    return false;
  }
}

void ZenOperatorDescr::RemoveParam(int group, const std::string &name) {
  auto &list = m_params[group].params;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it && (*it)->GetName() == name) {
      ZenParamDescr *param = *it;
      list.erase(it);
      if (m_params[group].owns)
        delete param;
      return;
    }
  }
}

void ZenOperatorDescr::RenameParam(int group, const std::string &oldName,
                                   const std::string &newName) {
  if (ZenParamDescr *param = FindParam(group, oldName))
    param->SetName(newName);
}

void ZenOperatorDescr::MoveParam(int group, int64_t position,
                                 const std::string &name) {
  auto &list = m_params[group].params;
  auto it = std::find_if(list.begin(), list.end(), [&](ZenParamDescr *p) {
    return p && p->GetName() == name;
  });
  if (it == list.end())
    return;
  // The position comes from the user's edit of an interface: check it.
  if (position < 0 || static_cast<uint64_t>(position) >= list.size())
    ThrowBadPosition(position, list.size());
  auto target = list.begin() + static_cast<std::ptrdiff_t>(position);
  if (target < it)
    std::rotate(target, it, it + 1);
  else
    std::rotate(it, it + 1, target + 1);
}
