//===- ZenProcLibSaver.cpp - Writing procedure libraries ------------------===//

#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/files/ZenProcedureOrder.h"
#include "codemodel/files/ZenProtectedContent.h"
#include "codemodel/files/ZenXmlProcFormat.h"
#include "infra/ZbException.h"
#include "infra/ZbGuard.h"
#include "utilities/text/ZenString.h"

#include <algorithm>
#include <vector>

namespace {

// The protected element of a library only carries the password data; its
// content is never looked at.
const char *const kLibraryFiller = "wrdlbrmft";

void AddTexts(xmlNodePtr docu, const char *name,
              const std::map<std::string, std::string> &texts) {
  for (const auto &entry : texts) {
    if (entry.second.empty())
      continue;
    xmlNodePtr element = ZenXmlAddElement(docu, name, &entry.second);
    if (!entry.first.empty())
      xmlSetProp(element, BAD_CAST "lang", BAD_CAST entry.first.c_str());
  }
}

bool HasText(const std::map<std::string, std::string> &texts) {
  for (const auto &entry : texts)
    if (!entry.second.empty())
      return true;
  return false;
}

} // namespace

ZenProcLibSaver::ZenProcLibSaver(ZenProcLibrary *library, bool withChecksum)
    : ZenLoaderBase(library ? library->GetFilePath() : std::string(), 0, 1,
                    withChecksum),
      library(library) {}

ZenProcLibSaver::~ZenProcLibSaver() = default;

void ZenProcLibSaver::CollectProcedures(std::list<ZenProcedure *> &out) const {
  if (library)
    for (ZenProcedure *procedure : library->GetProcedures())
      out.push_back(procedure);
}

int ZenProcLibSaver::WriteLibraryXml() {
  ZenXmlFileContext &context = NewXmlContext();
  context.document.NewDocument(ZenXmlRootName, ZenXmlFileVersion);
  xmlNodePtr root = context.document.GetRoot();
  ZenNameChecksum checksum;
  ZenXmlWriteOptions options;
  options.renderLineText = renderLineText;
  if (withChecksum) {
    context.checksum = &checksum;
    options.checksum = &checksum;
  }

  xmlNodePtr element = ZenXmlAddElement(root, "library");
  if (library->GetProtectionState() != 0) {
    xmlSetProp(element, BAD_CAST "prot", BAD_CAST "1");
    xmlNodePtr body = ZenXmlAddElement(element, "body");
    std::string filler = kLibraryFiller;
    ZenXmlAddElement(body, "c", &filler);
    EncipherXmlElement(body, library->GetPasswordDigest(),
                       library->GetPasswordSalt());
  }
  if (HasText(library->GetShortDescriptions()) ||
      HasText(library->GetAbstracts())) {
    xmlNodePtr docu = ZenXmlAddElement(element, "docu");
    AddTexts(docu, "short", library->GetShortDescriptions());
    AddTexts(docu, "abstract", library->GetAbstracts());
  }

  std::list<ZenProcedure *> collected;
  CollectProcedures(collected);
  std::vector<ZenProcedure *> sorted;
  for (ZenProcedure *procedure : collected)
    if (procedure)
      sorted.push_back(procedure);
  std::stable_sort(sorted.begin(), sorted.end(), CompareProceduresByName);
  for (ZenProcedure *procedure : sorted)
    WriteProcToXmlNode(root, procedure, options, 0);

  if (withChecksum) {
    xmlSetProp(root, BAD_CAST "cs",
               BAD_CAST std::to_string(checksum.GetValue()).c_str());
    context.checksum = nullptr;
  }
  return context.document.Save(file, 0);
}

int ZenProcLibSaver::Write() {
  if (!library)
    throw ZbException(__FILE__, __LINE__, 20016, "no library to save");
  const std::string lower = LowerFileName();
  if (!EndsWith(lower, "zppl") && !EndsWith(lower, "zpp") &&
      !EndsWith(lower, "kvtool") && !EndsWith(lower, "kvt"))
    return 1;
  {
    ZbGuard guard(this);
    CommitFile(WriteLibraryXml());
  }
  library->ClearObsoleteProtection();
  library->SetFileTime(GetFileTime());
  library->SetLoadState(ZenProcLibrary::Loaded);
  library->ClearModified();
  library->ResolveImports();
  return 0;
}
