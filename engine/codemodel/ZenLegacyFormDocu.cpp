//===- ZenLegacyFormDocu.cpp - Documentation trailer of line-oriented files ===//

#include "codemodel/ZenLegacyFormDocu.h"

#include "codemodel/ZenProcDocu.h"
#include "codemodel/ZenProcedure.h"
#include "codemodel/ZenProgram.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace {

struct DocFree {
  void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

bool HasElementChild(xmlNodePtr node) {
  for (xmlNodePtr child = node ? node->children : nullptr; child;
       child = child->next)
    if (child->type == XML_ELEMENT_NODE)
      return true;
  return false;
}

/// Files may come from anywhere: no network, no entities, no noise.
DocPtr Parse(const std::string &text) {
  if (text.size() < 20)
    return nullptr;
  return DocPtr(xmlReadMemory(text.data(), static_cast<int>(text.size()),
                              nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR |
                                  XML_PARSE_NOWARNING));
}

/// A documentation whose XML part is a copy of `element`.
void Install(ZenProcedure *procedure, xmlNodePtr element) {
  xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
  if (!document)
    return;
  xmlNodePtr copy = xmlDocCopyNode(element, document, 1);
  if (!copy) {
    xmlFreeDoc(document);
    return;
  }
  xmlDocSetRootElement(document, copy);
  procedure->SetDocu(new ZenProcDocu(document), false);
}

} // namespace

bool ZenLegacyHasDocu(const ZenProcedure *procedure) {
  return procedure && procedure->GetDocu();
}

std::string ZenLegacyDocuText(const ZenProcedure *procedure) {
  ZenProcDocu *docu = procedure ? procedure->GetDocu() : nullptr;
  xmlDocPtr source = docu ? docu->GetXmlDocument() : nullptr;
  xmlNodePtr root = source ? xmlDocGetRootElement(source) : nullptr;
  if (!HasElementChild(root))
    return std::string();
  DocPtr document(xmlNewDoc(BAD_CAST "1.0"));
  xmlNodePtr copy =
      document ? xmlDocCopyNode(root, document.get(), 1) : nullptr;
  if (!copy)
    return std::string();
  xmlDocSetRootElement(document.get(), copy);
  xmlNodeSetName(copy, BAD_CAST "proc_docu");
  xmlSetProp(copy, BAD_CAST "id", BAD_CAST procedure->GetName().c_str());
  xmlBufferPtr buffer = xmlBufferCreate();
  if (!buffer)
    return std::string();
  std::string text;
  if (xmlNodeDump(buffer, document.get(), copy, 0, 0) >= 0)
    text.assign(reinterpret_cast<const char *>(xmlBufferContent(buffer)),
                static_cast<size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  return text.empty() ? text : text + "\n";
}

void ZenLegacyReadProgramDocus(
    const std::string &text, ZenProgram *program,
    const std::map<std::string, std::string> &renamed) {
  DocPtr document = Parse(text);
  xmlNodePtr root = document ? xmlDocGetRootElement(document.get()) : nullptr;
  if (!root || !program)
    return;
  for (xmlNodePtr child = root->children; child; child = child->next) {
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
      Install(procedure, child);
  }
}

void ZenLegacyReadProcedureDocu(const std::string &text,
                                ZenProcedure *procedure) {
  DocPtr document = Parse(text);
  xmlNodePtr root = document ? xmlDocGetRootElement(document.get()) : nullptr;
  if (root && procedure)
    Install(procedure, root);
}
