//===- ZenExternProcLoader.cpp - Reading procedure files ------------------===//
//
// Fills an external procedure from its file. The procedure keeps the name
// its file gave it; the load state of its descriptor follows the reading
// (1 file open, 3 interface, 4 declarations, 5 body, 6 documentation,
// 8 loaded), so a nested request can tell a read under way from a done one.
//
//===----------------------------------------------------------------------===//

#include "codemodel/files/ZenLoaderBase.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/files/ZenLegacyFormReader.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/files/ZenXmlProcFormat.h"
#include "infra/ZbGuard.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/events/ZenEventLogger.h"
#include "utilities/text/ZenIdentifier.h"

namespace {

bool EndsWith(const std::string &text, const char *suffix) {
  size_t length = std::char_traits<char>::length(suffix);
  return text.size() >= length &&
         text.compare(text.size() - length, length, suffix) == 0;
}

void SetLoadState(ZenProcedure *procedure, int state) {
  if (ZenExternProcDescr *descr = procedure->GetExternProcDescr())
    descr->SetLoadState(state);
}

} // namespace

ZenExternProcLoader::ZenExternProcLoader(ZenProcedure *procedure)
    : ZenLoaderBase(procedure ? procedure->GetFilePath() : std::string(), 1,
                    1, true),
      procedure(procedure) {}

ZenExternProcLoader::~ZenExternProcLoader() = default;

int ZenExternProcLoader::Read() {
  if (!procedure)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "ExternProcLoader: access to procedure failed");
  if (ZenExternProcDescr *descr = procedure->GetExternProcDescr()) {
    descr->SetLoadError(nullptr);
    // The second of two files whose names differ only in case is not read.
    int clash = descr->GetPathClashMark();
    if (clash != 0 && clash != -1) {
      procedure->CreateParts();
      descr->SetLoadState(ZenProcedure::LoadUnloaded);
      return 0;
    }
  }
  int32_t nameCheck = CheckIdentifier(procedure->GetName());
  if (nameCheck != ZenIdentifierValid && nameCheck != ZenIdentifierReserved)
    throw ZenException(__FILE__, __LINE__, 21044, std::string());

  ZbGuard guard(this);
  procedure->CreateParts();
  if (ZenExternProcDescr *descr = procedure->GetExternProcDescr())
    descr->SetFileTime(GetFileTime());
  SetLoadState(procedure, 1);

  std::string lower = LowerFileName();
  if (EndsWith(lower, ".zphp") || EndsWith(lower, ".zph"))
    ReadXml();
  else if (EndsWith(lower, ".zpo")) {
    ZenLegacyFormReader reader(file, fileName);
    reader.SetRenderLineText(renderLineText);
    SetLoadState(procedure, 3);
    reader.ReadProcedureFile(procedure);
    SetLoadState(procedure, ZenProcedure::Loaded);
  } else
    return 1;

  if (procedure->HasLegacyProtection())
    ZenEventLogger::Instance()->Post(ZenEventLogEntry(
        ZenEventLogEntry::FileWarning,
        ZbTranslate("Obsolete Protection Format"), procedure->GetFilePath(),
        false, false));
  return 0;
}

void ZenExternProcLoader::ReadXml() {
  xmlNodePtr root = ReadXmlDocument();
  if (!root)
    throw ZenException(__FILE__, __LINE__, 21025,
                       ZbTranslate("invalid zphp procedure file"));
  const bool oldLoops = xmlContext->document.GetVersion() < 11;

  // Only the first procedure element counts; its name does not: the
  // procedure keeps the one its file gave it.
  xmlNodePtr element = ZenXmlFirstChild(root, "procedure");
  if (!element)
    throw ZenException(__FILE__, __LINE__, 21025,
                       ZbTranslate("no valid procedure node found"));
  procedure->SetPrivate(ZenXmlAttribute(element, "access") == "local");
  SetLoadState(procedure, 3);
  ReadProcInterfaceFromXmlNode(procedure, element);
  SetLoadState(procedure, 5);
  ReadProcBodyFromXmlNode(procedure, element, oldLoops);
  SetLoadState(procedure, 6);
  ReadProcDocuFromXmlNode(procedure, element);
  SetLoadState(procedure, ZenProcedure::Loaded);
}
