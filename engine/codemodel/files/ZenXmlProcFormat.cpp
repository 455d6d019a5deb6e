//===- ZenXmlProcFormat.cpp - Element helpers and name checks -------------===//

#include "codemodel/files/ZenXmlProcFormat.h"

#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenIdentifier.h"
#include "utilities/text/ZenXmlChars.h"

#include <cstdlib>
#include <cstring>

const char *const ZenXmlRootName = "zephrel";
const char *const ZenXmlFileVersion = "1.2";

bool ZenXmlIsElement(xmlNodePtr node, const char *name) {
  return node && node->type == XML_ELEMENT_NODE &&
         (!name ||
          std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0);
}

xmlNodePtr ZenXmlFirstChild(xmlNodePtr parent, const char *name) {
  if (!parent)
    return nullptr;
  for (xmlNodePtr child = parent->children; child; child = child->next)
    if (ZenXmlIsElement(child, name))
      return child;
  return nullptr;
}

std::string ZenXmlAttribute(xmlNodePtr element, const char *name) {
  ZenXmlChars value(xmlGetProp(element, BAD_CAST name));
  return value.CStr() ? value.CStr() : "";
}

bool ZenXmlHasAttribute(xmlNodePtr element, const char *name) {
  return xmlHasProp(element, BAD_CAST name) != nullptr;
}

xmlNodePtr ZenXmlAddElement(xmlNodePtr parent, const char *name,
                            const std::string *text) {
  xmlNodePtr element = xmlNewTextChild(parent, nullptr, BAD_CAST name,
                                       text ? BAD_CAST text->c_str() : nullptr);
  if (!element)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "creation of XML element failed");
  return element;
}

std::string ZenXmlFirstText(xmlNodePtr element, bool *found) {
  xmlNodePtr child = element ? element->children : nullptr;
  bool isText = child && (child->type == XML_TEXT_NODE ||
                          child->type == XML_CDATA_SECTION_NODE);
  if (found)
    *found = child != nullptr;
  if (!isText || !child->content)
    return std::string();
  return reinterpret_cast<const char *>(child->content);
}

std::string ZenXmlRootFileVersion(xmlNodePtr node) {
  xmlNodePtr root =
      node && node->doc ? xmlDocGetRootElement(node->doc) : nullptr;
  return root ? ZenXmlAttribute(root, "file_version") : std::string();
}

void ZenCheckProcNameFromFile(const std::string &name, int code,
                              const std::string &fileName) {
  int32_t check = CheckIdentifier(name);
  if (check == ZenIdentifierValid || check == ZenIdentifierReserved)
    return;
  std::string message =
      ZbTranslate("Invalid procedure name '%s' in file '%s'");
  size_t at = message.find("%s");
  if (at != std::string::npos) {
    message.replace(at, 2, name);
    at = message.find("%s", at + name.size());
    if (at != std::string::npos)
      message.replace(at, 2, fileName);
  }
  throw ZenException(__FILE__, __LINE__, code, message);
}

std::string RemoveUnescapedLineBreaks(const std::string &text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') {
      out += text[i];
      continue;
    }
    // The nearest character before the break that is no white space; the
    // text's first character counts whatever it is.
    size_t j = out.size();
    while (j > 1 && (out[j - 1] == ' ' || out[j - 1] == '\t' ||
                     out[j - 1] == '\r' || out[j - 1] == '\n'))
      --j;
    if (j > 0 && out[j - 1] == '\\')
      out += '\n';
  }
  return out;
}
