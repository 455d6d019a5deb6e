//===- ZenProcedureCopy.cpp - Duplicating a procedure ---------------------===//
//
// Duplicating, pasting, copying into libraries and making local procedures
// external all go through CreateCopy, which decides what the copy becomes,
// and CopyInto, which transfers signature, documentation, flags,
// protection and lines. Variables are not copied: the copied lines and
// parameters make them again.
//
//===----------------------------------------------------------------------===//

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "utilities/text/ZenIdentifier.h"
#include "utilities/text/ZenPathUtils.h"

#include <memory>
#include <mutex>

namespace {

std::mutex &DefaultExtLock() {
  static std::mutex lock;
  return lock;
}

std::string &DefaultExt() {
  static std::string ext = ".zphp";
  return ext;
}

const char *const LockedFileExt = ".zphp";

} // namespace

std::string ZenProcedure::GetDefaultProcFileExt() {
  std::lock_guard<std::mutex> guard(DefaultExtLock());
  return DefaultExt();
}

void ZenProcedure::SetDefaultProcFileExt(const std::string &ext) {
  std::lock_guard<std::mutex> guard(DefaultExtLock());
  DefaultExt() = ext;
}

ZenProcedure *ZenProcedure::CreateCopy(
    const std::string &newName, const std::string &directory,
    const std::string &extension, const std::string &filePath,
    ZenProgram *program, bool interfaceOnly,
    const std::map<ZenProcedure *, std::string> *nameMap) const {
  std::string name = newName;
  if (name.empty()) {
    auto entry = nameMap ? nameMap->find(const_cast<ZenProcedure *>(this))
                         : std::map<ZenProcedure *, std::string>::const_iterator();
    name = nameMap && entry != nameMap->end() ? entry->second
                                              : GetInterfaceName();
  }
  // The name becomes part of a file path: "/" or ".." would move the file
  // out of its directory.
  if (CheckIdentifier(name) != ZenIdentifierValid)
    throw ZenException(__FILE__, __LINE__, 21033,
                       "Copying of procedure failed: invalid name " + name);

  if (IsExternal() && (!m_externDescr || m_externDescr->GetLoadState() != Loaded))
    return nullptr;

  std::unique_ptr<ZenProcedure> copy;
  if (directory.empty() && (!IsExternal() || program)) {
    copy.reset(new (std::nothrow) ZenProcedure(KindUndefined, nullptr));
  } else {
    std::string dir = directory;
    if (dir.empty()) {
      dir = PathDirectory(GetFilePath());
      if (dir.empty())
        dir = "./";
    }
    std::string ext = extension.empty() ? GetDefaultProcFileExt() : extension;
    std::string path = filePath.empty() ? dir + name + ext : filePath;
    if (IsLocked() && ext != LockedFileExt &&
        !(IsExternal() && PathExtension(GetFilePath()) != LockedFileExt))
      return nullptr;
    copy.reset(new (std::nothrow) ZenProcedure(path, m_name, true));
  }
  if (!copy)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "creation of procedure failed");
  copy->SetName(name);
  CopyInto(copy.get(), interfaceOnly, nameMap);
  return copy.release();
}

void ZenProcedure::CopyInto(
    ZenProcedure *target, bool interfaceOnly,
    const std::map<ZenProcedure *, std::string> *nameMap) const {
  target->m_protectionState = m_protectionState;
  if (m_protectionState != 0)
    CopyPasswordData(target);
  target->m_accessMode = m_accessMode;
  target->m_activated = m_activated;
  target->m_legacyProtection = m_legacyProtection;
  if (target->IsExternal() && target->m_externDescr)
    target->m_externDescr->SetLoadState(Loaded);

  ZenProcInterface *source = GetInterface();
  ZenProcInterface *destination = target->GetInterface();
  int64_t counts[4] = {0, 0, 0, 0};
  GetParamCounts(counts);
  if (destination) {
    for (int group = 0; group < Zen::ParGroupCount; ++group)
      for (ZenParamDescr *param : destination->GetParams(group))
        ZenProcInterface::UnbindParam(param);
    destination->ResetParamCounts(counts);
  }
  target->SetShortDescription(source ? source->GetShortDescription() : "",
                              true);
  std::list<std::string> chapters;
  GetChapterList(chapters);
  if (destination)
    destination->SetChapters(chapters);

  if (source && destination)
    for (int group = 0; group < Zen::ParGroupCount; ++group) {
      const std::vector<ZenParamDescr *> &params = source->GetParams(group);
      for (size_t index = 0; index < params.size(); ++index) {
        const ZenParamDescr *param = params[index];
        if (!param)
          continue;
        auto made = std::make_unique<ZenParamDescr>(
            group, param->GetName(), param->GetType(), param->GetDefaultType(),
            param->GetSemType());
        destination->SetParam(group, static_cast<int64_t>(index), made.get());
        made.release();
      }
    }

  if (m_docu) {
    ZenProcDocu *docu = m_docu->Clone();
    if (!docu)
      throw ZbException(__FILE__, __LINE__, 20030, "copy of docu failed");
    target->SetDocu(docu, false);
  }

  if (!interfaceOnly) {
    uint64_t index = 0;
    for (ZenProcLine *line = m_body ? m_body->GetFirstLine() : nullptr; line;
         line = line->GetNext(), ++index) {
      ZenProcLine *clone = line->Clone();
      if (!clone)
        throw ZbException(__FILE__, __LINE__, 20030, "copy of line failed");
      if (nameMap)
        if (ZenProcedure *called = clone->GetCalledProcedure()) {
          auto entry = nameMap->find(called);
          if (entry != nameMap->end())
            clone->SetOperatorName(entry->second);
        }
      target->InsertLine(clone, index, false);
    }
    if (target->GetKind() == KindUndefined)
      target->SetKind(KindUnplaced);
    if (ZenProcBody *body = target->GetBody()) {
      body->LinkControlFlow(true, false);
      target->RevalidateVariables(true, 0);
      int64_t insertIndex = -1;
      if (m_body && m_body->GetInsertPosition()) {
        int64_t i = 0;
        for (ZenProcLine *line = m_body->GetFirstLine(); line;
             line = line->GetNext(), ++i)
          if (line == m_body->GetInsertPosition()) {
            insertIndex = i;
            break;
          }
      }
      // Line number n stands for "after the n-th line"; beyond the count
      // it is the last line.
      body->SetInsertLineNumber(insertIndex < 0 ? 0 : insertIndex + 1);
    }
  }
  target->m_jitCompiled = m_jitCompiled;
}
