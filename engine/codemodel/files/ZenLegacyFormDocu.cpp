//===- ZenLegacyFormDocu.cpp - Documentation trailer of line-oriented files ===//

#include "codemodel/files/ZenLegacyFormDocu.h"

#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/docu/ZenProcDocuXml.h"
#include "codemodel/files/ZenProtectedContent.h"
#include "infra/ZbBinDataBuffer.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace {

struct DocFree {
  void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

/// The element as text.
std::string Dump(xmlDocPtr document, xmlNodePtr element) {
  xmlBufferPtr buffer = xmlBufferCreate();
  if (!buffer)
    return std::string();
  std::string text;
  if (xmlNodeDump(buffer, document, element, 0, 0) >= 0)
    text.assign(reinterpret_cast<const char *>(xmlBufferContent(buffer)),
                static_cast<size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  return text;
}

} // namespace

bool ZenLegacyHasDocu(const ZenProcedure *procedure) {
  return procedure && procedure->GetDocu();
}

std::string ZenLegacyDocuText(const ZenProcedure *procedure) {
  ZenProcDocu *docu = procedure ? procedure->GetDocu() : nullptr;
  if (!docu || docu->IsEmpty())
    return std::string();
  xmlDocPtr source = docu->GetXmlDocument();
  xmlNodePtr root = source ? xmlDocGetRootElement(source) : nullptr;
  DocPtr document(root ? xmlNewDoc(BAD_CAST "1.0") : nullptr);
  xmlNodePtr copy =
      document ? xmlDocCopyNode(root, document.get(), 1) : nullptr;
  if (!copy)
    return std::string();
  xmlDocSetRootElement(document.get(), copy);
  xmlNodeSetName(copy, BAD_CAST "proc_docu");
  xmlSetProp(copy, BAD_CAST "id", BAD_CAST procedure->GetName().c_str());
  std::string text = Dump(document.get(), copy);
  return text.empty() ? text : text + "\n";
}

void ZenLegacyReadProgramDocus(
    FILE *file, ZenProgram *program,
    const std::map<std::string, std::string> &renamed) {
  if (!program)
    return;
  if (renamed.empty()) {
    ReadProcDocusFromFile(file, program);
    return;
  }
  ZbBinDataBuffer rest;
  if (ReadFileRest(file, rest) != 0 || rest.length < 20)
    return;
  DocPtr document(xmlReadMemory(reinterpret_cast<const char *>(rest.data),
                                static_cast<int>(rest.length), nullptr,
                                nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR |
                                    XML_PARSE_NOWARNING));
  xmlNodePtr root = document ? xmlDocGetRootElement(document.get()) : nullptr;
  for (xmlNodePtr child = root ? root->children : nullptr; child;
       child = child->next) {
    if (child->type != XML_ELEMENT_NODE ||
        xmlStrcmp(child->name, BAD_CAST "proc_docu") != 0)
      continue;
    xmlChar *id = xmlGetProp(child, BAD_CAST "id");
    std::string name = id ? reinterpret_cast<const char *>(id) : "";
    xmlFree(id);
    auto found = renamed.find(name);
    if (found != renamed.end())
      name = found->second;
    if (ZenProcedure *procedure =
            program->FindProcedure(name.c_str(), true, false, true))
      ReadProcDocuFromString(Dump(document.get(), child), procedure);
  }
}
