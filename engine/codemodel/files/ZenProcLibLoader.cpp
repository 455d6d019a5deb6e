//===- ZenProcLibLoader.cpp - Reading procedure libraries -----------------===//
//
// A library is read into the objects it has: procedures whose names the
// file still holds keep their objects (pointers held elsewhere stay valid)
// and get interface, body and documentation anew; the rest are dropped with
// the reader.
//
//===----------------------------------------------------------------------===//

#include "codemodel/files/ZenLoaderBase.h"

#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/files/ZenProtectedContent.h"
#include "codemodel/files/ZenXmlProcFormat.h"
#include "infra/ZbGuard.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/events/ZenEventLogger.h"
#include "utilities/text/ZenIdentifier.h"

#include <algorithm>
#include <map>
#include <new>

namespace {

bool EndsWith(const std::string &text, const char *suffix) {
  size_t length = std::char_traits<char>::length(suffix);
  return text.size() >= length &&
         text.compare(text.size() - length, length, suffix) == 0;
}

bool IsLibraryFileName(const std::string &lowerName) {
  for (const char *ext : {".zppl", ".kvtool", ".zpp", ".kvt"})
    if (EndsWith(lowerName, ext))
      return true;
  return false;
}

bool IsUsableName(const std::string &name) {
  int32_t check = CheckIdentifier(name);
  return check == ZenIdentifierValid || check == ZenIdentifierReserved;
}

} // namespace

ZenProcLibLoader::ZenProcLibLoader(ZenProcLibrary *library)
    : ZenLoaderBase(library ? library->GetFilePath() : std::string(), 1, 1,
                    true),
      library(library) {}

ZenProcLibLoader::~ZenProcLibLoader() {
  for (ZenProcedure *procedure : heldProcs) {
    ZenProcLibrary::ForgetProcedure(procedure);
    delete procedure;
  }
}

int ZenProcLibLoader::Read() {
  if (!library)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "ProcLibLoader: access to library failed");
  library->ClearLoadError();
  if (!IsUsableName(library->GetName()))
    throw ZenException(__FILE__, __LINE__, 21044, std::string());

  ZbGuard guard(this);
  library->SetFileTime(GetFileTime());
  library->SetLoadState(ZenProcLibrary::FileOpen);
  if (!IsLibraryFileName(LowerFileName()))
    return 1;

  library->TakeProcedures(heldProcs);
  ReadXml();
  library->SetLoadState(ZenProcLibrary::Loaded);
  if (library->UsesObsoleteProtection())
    ZenEventLogger::Instance()->Post(
        ZenEventLogEntry(ZenEventLogEntry::FileWarning,
                         ZbTranslate("Obsolete Protection Format"),
                         library->GetFilePath(), false, false));
  return 0;
}

namespace {

// The library element: protection and the per-language descriptions.
void ReadLibraryElement(ZenProcLibrary *library, xmlNodePtr element) {
  if (ZenXmlAttribute(element, "prot") == "1") {
    library->SetProtectionState(2, false);
    library->ClearModified();
    xmlNodePtr xb = ZenXmlFirstChild(element, "xb");
    if (!xb)
      throw ZenException(__FILE__, __LINE__, 21022, std::string());
    uint8_t digest[16], salt[8];
    DecipherXmlElement(
        xb, digest, salt,
        ZenKeySchemeFromFileVersion(ZenXmlRootFileVersion(element)));
    library->SetPasswordData(digest, salt);
  }
  for (xmlNodePtr docu = element->children; docu; docu = docu->next) {
    if (!ZenXmlIsElement(docu, "docu"))
      continue;
    for (xmlNodePtr item = docu->children; item; item = item->next) {
      bool isShort = ZenXmlIsElement(item, "short");
      if (!isShort && !ZenXmlIsElement(item, "abstract"))
        continue;
      std::string lang = ZenXmlAttribute(item, "lang");
      std::string text = ZenXmlFirstText(item);
      if (isShort)
        library->SetShortDescription(lang, text);
      else
        library->SetAbstract(lang, text);
    }
  }
}

} // namespace

void ZenProcLibLoader::ReadXml() {
  xmlNodePtr root = ReadXmlDocument();
  if (!root)
    throw ZenException(__FILE__, __LINE__, 21026,
                       ZbTranslate("invalid zppl procedure library file"));
  const bool oldLoops = xmlContext->document.GetVersion() < 11;

  for (xmlNodePtr node = root->children; node; node = node->next)
    if (ZenXmlIsElement(node, "library"))
      ReadLibraryElement(library, node);

  // Built procedures by name (byte order); they return to the library only
  // once the whole file was read.
  std::map<std::string, ZenProcedure *> built;
  try {
    for (xmlNodePtr node = root->children; node; node = node->next) {
      if (!ZenXmlIsElement(node, "procedure"))
        continue;
      std::string name = ZenXmlAttribute(node, "name");
      // Names from the file end up in paths and lookups: only identifiers.
      ZenCheckProcNameFromFile(name, 21026, fileName);
      ZenProcedure *&procedure = built[name];
      if (!procedure) {
        auto held = std::find_if(
            heldProcs.begin(), heldProcs.end(),
            [&](ZenProcedure *p) { return p && p->GetName() == name; });
        if (held != heldProcs.end()) {
          procedure = *held;
          heldProcs.erase(held);
          procedure->CreateParts();
          procedure->ClearBody();
        } else {
          procedure = new (std::nothrow) ZenProcedure(library, name);
          if (!procedure)
            throw ZbException(__FILE__, __LINE__, 20030,
                              "Allocation of procedure while loading failed");
        }
        procedure->SetName(name);
      }
      procedure->SetPrivate(ZenXmlAttribute(node, "access") == "local");
      library->SetLoadState(3);
      ReadProcInterfaceFromXmlNode(procedure, node);
      ReadProcDocuFromXmlNode(procedure, node);
    }
    for (xmlNodePtr node = root->children; node; node = node->next) {
      if (!ZenXmlIsElement(node, "procedure"))
        continue;
      library->SetLoadState(5);
      ReadProcBodyFromXmlNode(built[ZenXmlAttribute(node, "name")], node,
                              oldLoops);
      library->SetLoadState(6);
    }
  } catch (...) {
    // The library stays without procedures; whatever was built goes with
    // the reader, which forgets and deletes it.
    for (auto &entry : built)
      if (entry.second)
        heldProcs.push_back(entry.second);
    throw;
  }
  for (auto &entry : built)
    library->AddProcedure(entry.second);
}
