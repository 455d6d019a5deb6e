//===- ZenProcDocuXml.cpp - Documentation as XML --------------------------===//

#include "codemodel/docu/ZenProcDocuXml.h"

#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/docu/ZenProcDocuFormal.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"
#include "utilities/ZenXml.h"

#include <cstring>
#include <memory>

ZenProcDocuXml::~ZenProcDocuXml() {
  if (m_document)
    xmlFreeDoc(m_document);
}

namespace {

struct BufferFree {
  void operator()(xmlBufferPtr buffer) const { xmlBufferFree(buffer); }
};
using BufferPtr = std::unique_ptr<xmlBuffer, BufferFree>;

BufferPtr DumpRoot(xmlDocPtr document) {
  xmlNodePtr root = document ? xmlDocGetRootElement(document) : nullptr;
  BufferPtr buffer(xmlBufferCreate());
  if (!buffer)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "allocation of xml documentation failed");
  if (root) {
    xmlIndentTreeOutput = 1;
    xmlNodeDump(buffer.get(), document, root, 0, 1);
  }
  return buffer;
}

/// A new documentation holding a copy of `element` as its XML part.
void Install(ZenProcedure *procedure, xmlNodePtr element) {
  xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
  if (!document)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "allocation of xml documentation failed");
  xmlNodePtr copy = xmlDocCopyNode(element, document, 1);
  if (!copy) {
    xmlFreeDoc(document);
    throw ZbException(__FILE__, __LINE__, 20030,
                      "allocation of xml documentation failed");
  }
  xmlDocSetRootElement(document, copy);
  procedure->SetDocu(new ZenProcDocu(document), false);
}

/// The rest of `file` as a document; empty when it does not parse.
bool ReadRest(FILE *file, const std::string &name, ZenXml &xml) {
  try {
    xml.ReadFile(name.c_str(), file);
  } catch (const ZbException &) {
    return false;
  }
  return xml.GetRoot() != nullptr;
}

} // namespace

//===----------------------------------------------------------------------===//
// Writers
//===----------------------------------------------------------------------===//

xmlDocPtr ZenProcDocu::BuildXmlPart(int kind, int checkReferences) const {
  if (kind < 0 || kind > 1)
    return nullptr;
  const ZenProcDocuFormal &formal = GetFormal();
  xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
  xmlNodePtr root = document
                        ? xmlNewDocNode(document, nullptr,
                                        BAD_CAST(kind == 0 ? "proc_docu"
                                                           : "operator"),
                                        nullptr)
                        : nullptr;
  if (!root) {
    if (document)
      xmlFreeDoc(document);
    throw ZbException(__FILE__, __LINE__, 20030,
                      "allocation of xml documentation failed");
  }
  xmlDocSetRootElement(document, root);
  m_xmlParts[kind].reset(new ZenProcDocuXml(document, kind));
  if (kind == ZenProcDocuXml::KindDocu)
    formal.WriteXml(root);
  else
    formal.WriteReference(root, checkReferences != 0);
  return document;
}

void ZenProcDocu::WriteXml(std::string &out) const {
  BufferPtr buffer = DumpRoot(GetXmlDocument());
  out.assign(reinterpret_cast<const char *>(xmlBufferContent(buffer.get())),
             static_cast<size_t>(xmlBufferLength(buffer.get())));
}

int ZenProcDocu::WriteXmlToFile(FILE *file, int checkReferences,
                                int kind) const {
  if (kind < 0 || kind > 1 || !file)
    return 0;
  xmlDocPtr document = GetXmlPart(kind);
  if (!document)
    document = BuildXmlPart(kind, checkReferences);
  if (kind == ZenProcDocuXml::KindReference)
    // A file of its own: declaration and the entities the reference uses.
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE operator [\n"
               "  <!ENTITY cr \"&#10;\">\n"
               "  <!ENTITY ldquo \"&#8220;\">\n"
               "  <!ENTITY rdquo \"&#8221;\">\n"
               "  <!ENTITY bdquo \"&#8222;\">\n"
               "  <!ENTITY nbsp  \"&#160;\">\n"
               "]>\n",
               file);
  BufferPtr buffer = DumpRoot(document);
  int written = xmlBufferDump(file, buffer.get());
  std::fputc('\n', file);
  return written;
}

void ZenProcDocu::WriteXmlInto(xmlNodePtr element, int checkReferences,
                               int kind) const {
  const ZenProcDocuFormal &formal = GetFormal();
  if (kind == ZenProcDocuXml::KindDocu)
    formal.WriteXml(element);
  else if (kind == ZenProcDocuXml::KindReference)
    formal.WriteReference(element, checkReferences != 0);
}

//===----------------------------------------------------------------------===//
// Readers
//===----------------------------------------------------------------------===//

void ReadProcDocusFromFile(FILE *file, ZenProgram *program) {
  if (!program)
    return;
  ZenXml xml;
  if (!ReadRest(file, program->GetFileNameOrName(true), xml))
    return;
  for (xmlNodePtr child = xml.GetRoot()->children; child;
       child = child->next) {
    if (child->type != XML_ELEMENT_NODE ||
        std::strcmp(reinterpret_cast<const char *>(child->name),
                    "proc_docu") != 0)
      continue;
    xmlChar *id = xmlGetProp(child, BAD_CAST "id");
    std::string name = id ? reinterpret_cast<const char *>(id) : "";
    xmlFree(id);
    if (ZenProcedure *procedure =
            program->FindProcedure(name.c_str(), true, false, true))
      Install(procedure, child);
  }
}

void ReadProcDocuFromFile(FILE *file, ZenProcedure *procedure) {
  if (!procedure)
    return;
  ZenXml xml;
  if (ReadRest(file, procedure->GetQualifiedName(), xml))
    Install(procedure, xml.GetRoot());
}

void ReadProcDocuFromString(const std::string &text, ZenProcedure *procedure) {
  if (!procedure)
    return;
  ZenXml xml;
  if (xmlNodePtr root = xml.ParseString(text.c_str()))
    Install(procedure, root);
}
