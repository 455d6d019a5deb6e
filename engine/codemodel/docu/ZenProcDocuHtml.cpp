//===- ZenProcDocuHtml.cpp - Operator reference and HTML page -------------===//

#include "codemodel/docu/ZenProcDocuHtml.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/docu/ZenProcDocuFormal.h"
#include "codemodel/docu/ZenProcDocuManual.h"
#include "codemodel/docu/ZenProcDocuMarkdown.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenIdentifier.h"
#include "utilities/ZenProgramVersion.h"
#include "utilities/library/ZenZarvik.h"

#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const xmlChar *X(const char *text) {
  return reinterpret_cast<const xmlChar *>(text);
}

xmlNodePtr AddElement(xmlNodePtr parent, const char *name) {
  return xmlNewChild(parent, nullptr, X(name), nullptr);
}

// Plain texts go in as text nodes, so "&" stays a character.
xmlNodePtr AddText(xmlNodePtr parent, const char *name,
                   const std::string &text) {
  return xmlNewTextChild(parent, nullptr, X(name), X(text.c_str()));
}

void SetAttr(xmlNodePtr element, const char *name, const std::string &value) {
  xmlNewProp(element, X(name), X(value.c_str()));
}

std::string Identifier(const std::string &name) {
  return MakeIdentifier(name, true, false);
}

std::string Translated(const char *text) { return ZbTranslate(text); }

// The slots whose texts go in as they are; every other text is Markdown.
bool IsPlainTextSlot(const std::string &name) {
  return name == "example" || name == "short" || name == "description" ||
         name == "default_value";
}

std::string SlotText(const ZenProcDocuFormalBase *table, const char *name) {
  if (!table || !table->GetSlots().count(name))
    return std::string();
  return table->GetText(name);
}

// Language list of the reference: the documentation's language, its
// fallback, "en_US" and the empty key, each once.
std::vector<std::string> LookupLanguages(const ZenProcDocu &docu) {
  std::vector<std::string> out;
  for (const std::string &key :
       {docu.GetLanguage(), docu.GetFallbackLanguage(), std::string("en_US"),
        std::string()}) {
    bool present = false;
    for (const std::string &have : out)
      present = present || have == key;
    if (!present)
      out.push_back(key);
  }
  return out;
}

const ZenProcDocuElement *PickElement(const ZenProcDocuSlotEntry &entry,
                                      const ZenProcDocuSlot &slot,
                                      const std::vector<std::string> &keys) {
  if (!slot.languageDependent) {
    for (const auto &keyed : entry.elements)
      if (!keyed.second.IsEmpty())
        return &keyed.second;
    return nullptr;
  }
  for (const std::string &key : keys) {
    auto found = entry.elements.find(key);
    if (found != entry.elements.end() && !found->second.IsEmpty())
      return &found->second;
  }
  return nullptr;
}

void WriteSlotElement(const ZenProcDocu &docu, xmlNodePtr element,
                      const ZenProcDocuSlot &slot,
                      const ZenProcDocuElement &value, const std::string &path,
                      const std::list<std::string> &paramNames,
                      int checkReferences) {
  const std::string elementName = slot.ReferenceElement();
  if (elementName == "ignore")
    return;
  if (slot.isList) {
    xmlNodePtr container = element;
    if (!elementName.empty()) {
      container = AddElement(element, elementName.c_str());
      if (!slot.label.empty())
        SetAttr(container, "title", slot.label);
    }
    const std::string item =
        slot.refItemElement.empty() ? "item" : slot.refItemElement;
    for (const std::string &text : value.GetValues()) {
      if (text.empty())
        continue;
      if (slot.refItemAttribute.empty()) {
        AddText(container, item.c_str(), text);
        continue;
      }
      xmlNodePtr node = item == "opref" ? AddText(container, item.c_str(), text)
                                        : AddElement(container, item.c_str());
      SetAttr(node, slot.refItemAttribute.c_str(), text);
    }
    return;
  }
  const std::string text = value.GetText();
  if (text.empty())
    return;
  xmlNodePtr child = IsPlainTextSlot(slot.name)
                         ? AddText(element, elementName.c_str(), text)
                         : AddElement(element, elementName.c_str());
  if (!slot.label.empty())
    SetAttr(child, "title", slot.label);
  if (!IsPlainTextSlot(slot.name))
    MarkdownToHtmlContent(&docu, child, text, path, paramNames,
                          checkReferences);
}

// The procedure's semantic type as the reference shows it, for example
// "multichannel-image" or "integer-vector{1}".
std::string ComposeSemType(const ZenProcDocuFormalBase &table,
                           const ZenParamDescr &param) {
  std::string prefix;
  const std::string channel = SlotText(&table, "multichannel");
  if (channel == "true")
    prefix = "multichannel-";
  else if (channel == "false")
    prefix = "singlechannel-";
  else if (!channel.empty())
    prefix = "(multichannel-)";
  std::string suffix;
  const int dimension = param.GetType().dimension;
  if (dimension < 0) {
    suffix = "-vector";
  } else if (dimension >= 1) {
    suffix = "-vector{" + std::to_string(dimension) + "}";
  } else {
    const std::string multi = SlotText(&table, "multivalue");
    if (multi == "true")
      suffix = "-array";
    else if (!multi.empty() && multi != "false")
      suffix = "(-array)";
  }
  std::string semType = SlotText(&table, "sem_type");
  if (semType.empty())
    semType = param.GetSemType();
  return prefix + semType + suffix;
}

bool IsSafeFileName(const std::string &name) {
  if (name.empty())
    return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) && c > 0) && c != '_')
      return false;
  return true;
}

} // namespace

std::list<std::string> ProcedureParamNames(const ZenProcedure *procedure) {
  std::list<std::string> names;
  ZenProcInterface *interface = procedure ? procedure->GetInterface() : nullptr;
  if (!interface)
    return names;
  for (int group = 0; group < 4; ++group)
    for (const ZenParamDescr *param : interface->GetParams(group))
      if (param)
        names.push_back(param->GetName());
  return names;
}

ZenProcedure *FindProcedureOfDocu(const ZenProcDocu *docu) {
  if (!docu)
    return nullptr;
  // The interface knows its procedure; the searches cover the rest.
  if (auto *interface =
          dynamic_cast<ZenProcInterface *>(docu->GetOwningOperation()))
    if (ZenProcedure *procedure = interface->GetProcedure())
      if (procedure->GetDocu() == docu)
        return procedure;
  if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance()) {
    std::list<ZenProcedure *> all;
    manager->GetAllProcedures(all);
    for (ZenProcedure *procedure : all)
      if (procedure && procedure->GetDocu() == docu)
        return procedure;
  }
  ZenEngine *engine = ZenEngine::Existing();
  ZenProgram *program = engine ? engine->GetProgramAt(0) : nullptr;
  for (size_t i = 0; program && i < program->GetProcedureCount(); ++i) {
    ZenProcedure *procedure = program->GetProcedureAt(i);
    if (procedure && procedure->GetDocu() == docu)
      return procedure;
  }
  return nullptr;
}

void WriteSlotTableReference(const ZenProcDocuFormalBase &table,
                             xmlNodePtr element, int checkReferences) {
  const ZenProcDocu *docu = table.GetOwner();
  if (!docu || !element)
    return;
  const std::vector<std::string> keys = LookupLanguages(*docu);
  ZenProcedure *procedure = FindProcedureOfDocu(docu);
  const std::string path = procedure ? procedure->GetQualifiedName() : "";
  const std::list<std::string> names = ProcedureParamNames(procedure);
  if (!path.empty())
    AddText(element, "path", path);
  // The slot map is ordered by name, byte by byte.
  for (const auto &entry : table.GetSlots()) {
    const ZenProcDocuSlot *slot =
        entry.second.slot ? entry.second.slot : ZenProcDocuSlot::Find(entry.first);
    if (!slot)
      continue;
    if (const ZenProcDocuElement *value = PickElement(entry.second, *slot, keys))
      WriteSlotElement(*docu, element, *slot, *value, path, names,
                       checkReferences);
  }
}

void WriteSignatures(const ZenProcDocu &docu, xmlNodePtr root) {
  const ZenOperatorDescr *interface = docu.GetOwningOperation();
  if (!interface || !root)
    return;
  xmlNodePtr signatures = AddElement(root, "signatures");
  SetAttr(signatures, "title", Translated("Signature"));
  SetAttr(signatures, "interface", "zephrel");
  xmlNodePtr signature = AddElement(signatures, "signature");
  SetAttr(signature, "id", interface->GetName());
  SetAttr(signature, "name", interface->GetName());
  xmlNodePtr parameters = AddElement(signature, "parameters");
  for (int group = 0; group < 4; ++group)
    for (const ZenParamDescr *param : interface->GetParams(group)) {
      if (!param)
        continue;
      xmlNodePtr node = AddElement(parameters, "parameter");
      SetAttr(node, "id", param->GetName());
      SetAttr(node, "name", param->GetName());
      SetAttr(node, "type", group < 2 ? "iconic" : "control");
      SetAttr(node, "mode", group % 2 == 0 ? "input" : "output");
    }
}

void WriteParameterReferences(const ZenProcDocu &docu, xmlNodePtr root,
                              int checkReferences) {
  const ZenOperatorDescr *interface = docu.GetOwningOperation();
  if (!interface || !root)
    return;
  static const char *const kModes[] = {"input_object", "output_object",
                                       "input_control", "output_control"};
  xmlNodePtr parameters = AddElement(root, "parameters");
  SetAttr(parameters, "title", Translated("Parameters"));
  const ZenProcDocuFormal &formal = docu.GetFormal();
  for (int group = 0; group < 4; ++group)
    for (const ZenParamDescr *param : interface->GetParams(group)) {
      if (!param)
        continue;
      const ZenProcDocuFormalBase *table = formal.GetParamFormal(param->GetName());
      if (!table)
        continue;
      xmlNodePtr node = AddElement(parameters, "parameter");
      SetAttr(node, "id", param->GetName());
      SetAttr(node, "name", param->GetName());
      SetAttr(node, "mode", kModes[group]);
      SetAttr(node, "semtype", ComposeSemType(*table, *param));
      if (group >= 2) {
        std::list<std::string> types;
        if (table->GetSlots().count("type_list"))
          if (const ZenProcDocuSlot *slot = ZenProcDocuSlot::Find("type_list"))
            if (const ZenProcDocuElement *element =
                    table->FindElement(*slot, table->LanguageKey(*slot),
                                       "type_list"))
              types = element->GetValues();
        if (types.empty()) {
          std::string type = SlotText(table, "default_type");
          if (type.empty())
            type = param->GetDefaultType();
          if (type.empty())
            type = "any";
          xmlNodePtr subtype = AddElement(node, "subtype");
          SetAttr(subtype, "name", type);
          SetAttr(subtype, "default", "true");
        }
        const std::string min = SlotText(table, "value_min");
        const std::string max = SlotText(table, "value_max");
        if (!min.empty() || !max.empty()) {
          xmlNodePtr range = AddElement(node, "value_range");
          SetAttr(range, "title", Translated("Typical range of values"));
          if (!min.empty())
            AddText(range, "min", min);
          if (!max.empty())
            AddText(range, "max", max);
        }
      } else {
        SetAttr(AddElement(node, "type"), "name", "object");
      }
      WriteSlotTableReference(*table, node, checkReferences);
    }
}

void WriteOperatorReference(const ZenProcDocu &docu, xmlNodePtr root,
                            int checkReferences) {
  ZenOperatorDescr *interface = docu.GetOwningOperation();
  if (!interface || !root)
    return;
  xmlNodePtr document = AddElement(root, "document");
  SetAttr(document, "proc", "yes");
  SetAttr(document, "title", Translated("Procedure Reference Manual"));
  SetAttr(document, "version", ZenGetProgramVersion());
  SetAttr(document, "interface", "zephrel");
  if (docu.GetLanguage().compare(0, 2, "de") == 0)
    SetAttr(document, "language", "de");
  if (auto *procInterface = dynamic_cast<ZenProcInterface *>(interface))
    if (ZenProcedure *procedure = procInterface->GetProcedure()) {
      SetAttr(document, "proc_access",
              procedure->GetState() != 0 ? "local" : "global");
      SetAttr(document, "proc_protection", procedure->GetProtectionState() != 0
                                               ? "protected"
                                               : "unprotected");
    }
  SetAttr(document, "zarvikroot", ZenZarvik::GetRootPath().GetPath());

  const ZenProcDocuFormal &formal = docu.GetFormal();
  const ZenProcDocuSlot *shortSlot = ZenProcDocuSlot::Find("short");
  const ZenProcDocuElement *shortText =
      shortSlot ? formal.FindElement(*shortSlot, formal.LanguageKey(*shortSlot),
                                     "short")
                : nullptr;
  if (!shortText || shortText->IsEmpty())
    SetAttr(AddElement(root, "summary"), "title", "Short Description");

  WriteSignatures(docu, root);

  std::string library = SlotText(&formal, "library");
  if (library.empty())
    library = DefaultLibraryName(interface);
  xmlNodePtr libraryChapter = AddElement(root, "chapter");
  SetAttr(libraryChapter, "class", "library");
  SetAttr(libraryChapter, "id", Identifier(library));
  SetAttr(libraryChapter, "name", library);
  SetAttr(libraryChapter, "level", "1");
  std::list<std::string> chapters;
  interface->GetChapters(chapters);
  int level = 2;
  for (const std::string &name : chapters) {
    xmlNodePtr chapter = AddElement(root, "chapter");
    SetAttr(chapter, "id", Identifier(name));
    SetAttr(chapter, "name", name);
    SetAttr(chapter, "level", std::to_string(level++));
  }

  WriteSlotTableReference(formal, root, checkReferences);
  WriteParameterReferences(docu, root, checkReferences);
}

xmlDocPtr BuildOperatorReferenceXml(const ZenProcDocu &docu,
                                    int checkReferences) {
  xmlDocPtr document = xmlNewDoc(X("1.0"));
  if (!document)
    return nullptr;
  xmlNodePtr root = xmlNewDocNode(document, nullptr, X("operator"), nullptr);
  xmlDocSetRootElement(document, root);
  WriteOperatorReference(docu, root, checkReferences);
  return document;
}

std::string WriteProcDocuHtmlPage(const ZenProcDocu &docu,
                                  const std::string &directory,
                                  const std::string &language,
                                  int checkReferences) {
  const std::string separator =
      !directory.empty() && directory.back() != '/' ? "/" : "";
  std::string name = "_tmp_proc_";
  if (const ZenOperatorDescr *interface = docu.GetOwningOperation()) {
    name = interface->GetName();
    if (!IsSafeFileName(name))
      name = MakeIdentifier(name, true, true);
    if (name.empty())
      name = "_tmp_proc_";
  }
  const std::string path = directory + separator + name + ".html";

  // The page is written in the requested language; the documentation's
  // own settings are back when this returns, also after an exception.
  struct LanguageScope {
    ZenProcDocu &docu;
    const std::string language;
    const bool fallback;
    ~LanguageScope() {
      docu.SetFallbackEnabled(fallback);
      docu.SetLanguage(language);
    }
  } scope{const_cast<ZenProcDocu &>(docu), docu.GetLanguage(),
          docu.IsFallbackEnabled()};
  if (!language.empty())
    scope.docu.SetLanguage(language);
  scope.docu.SetFallbackEnabled(true);

  std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "w+"),
                                              &std::fclose);
  if (!file)
    return path;
  xmlDocPtr kept = docu.GetXmlPart(1);
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> built(
      kept ? nullptr : BuildOperatorReferenceXml(docu, checkReferences),
      &xmlFreeDoc);
  xmlDocPtr document = kept ? kept : built.get();
  xsltStylesheetPtr sheet = LoadEmbeddedStylesheet("operator_html.xsl");
  if (!sheet || !document) {
    if (sheet)
      xsltFreeStylesheet(sheet);
    return path;
  }
  xsltTransformContextPtr context = xsltNewTransformContext(sheet, document);
  // The page stylesheet reads and writes nothing beside its result.
  xsltSecurityPrefsPtr prefs = RestrictTransformOutput(context, nullptr);
  xmlDocPtr result = prefs ? xsltApplyStylesheetUser(sheet, document, nullptr,
                                                     nullptr, nullptr, context)
                           : nullptr;
  if (result) {
    xsltSaveResultToFile(file.get(), result, sheet);
    xmlFreeDoc(result);
  }
  if (context)
    xsltFreeTransformContext(context);
  if (prefs)
    xsltFreeSecurityPrefs(prefs);
  xsltFreeStylesheet(sheet);
  return path;
}
