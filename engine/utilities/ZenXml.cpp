//===- ZenXml.cpp - One libxml2 document with its root element ------------===//

#include "utilities/ZenXml.h"

#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/ZenProgramVersion.h"
#include "utilities/text/ZenXmlChars.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <memory>

namespace {
constexpr size_t kReadChunk = 65536;
constexpr size_t kMinDocumentBytes = 20;

// Silent, and never fetches or expands anything the document points at.
constexpr int kParseOptions =
    XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET;

const xmlChar *X(const char *text) {
  return reinterpret_cast<const xmlChar *>(text);
}

// Replaces the first `placeholder` of a translated text by `value`. The
// translation is never used as a printf format, so a '%' in it is harmless.
std::string Fill(std::string text, const char *placeholder,
                 const std::string &value) {
  size_t at = text.find(placeholder);
  if (at != std::string::npos)
    text.replace(at, std::char_traits<char>::length(placeholder), value);
  return text;
}

// Decimal value of the leading digits; 0 when there are none.
int LeadingNumber(const std::string &piece) {
  long long value = 0;
  for (char c : piece) {
    if (c < '0' || c > '9')
      break;
    value = value * 10 + (c - '0');
    if (value > INT_MAX)
      return INT_MAX;
  }
  return static_cast<int>(value);
}

struct ParserContextDeleter {
  void operator()(xmlParserCtxtPtr ctxt) const {
    if (ctxt->myDoc)
      xmlFreeDoc(ctxt->myDoc);
    ctxt->myDoc = nullptr;
    xmlFreeParserCtxt(ctxt);
  }
};
using ParserContext = std::unique_ptr<xmlParserCtxt, ParserContextDeleter>;

[[noreturn]] void ThrowReadError(const char *fileName, const xmlError &error) {
  std::string message =
      Fill(ZbTranslate("Reading of file '%s' failed:", nullptr, -1, "Zb"), "%s",
           fileName ? fileName : "");
  message += '\n';
  message += ZbTranslate("The file is not a valid XML file.", nullptr, -1, "Zb");
  message += '\n';
  // libxml2 ends its text with a line feed; the message keeps four lines.
  std::string parserText = error.message ? error.message : "";
  while (!parserText.empty() &&
         (parserText.back() == '\n' || parserText.back() == '\r'))
    parserText.pop_back();
  message += Fill(ZbTranslate("Parser error: %s", nullptr, -1, "Zb"), "%s",
                  parserText);
  message += '\n';
  message += Fill(ZbTranslate("Parser level: %d", nullptr, -1, "Zb"), "%d",
                  std::to_string(static_cast<int>(error.level)));
  throw ZenException(__FILE__, __LINE__, 21020, error.code, message);
}
} // namespace

ZenXml::ZenXml(const char *rootName, const char *fileVersion) {
  if (rootName)
    NewDocument(rootName, fileVersion);
}

ZenXml::~ZenXml() { FreeDoc(); }

xmlDocPtr ZenXml::NewDocument(const char *rootName, const char *fileVersion) {
  FreeDoc();
  if (!rootName)
    return nullptr;
  xmlDocPtr doc = xmlNewDoc(X("1.0"));
  if (!doc)
    throw ZbException(__FILE__, __LINE__, 20030,
                      std::string("creation of XML document failed"));
  doc->encoding = xmlStrdup(X("UTF-8"));
  xmlNodePtr root = xmlNewDocNode(doc, nullptr, X(rootName), nullptr);
  if (!root) {
    xmlFreeDoc(doc);
    throw ZbException(__FILE__, __LINE__, 20030,
                      std::string("creation of XML document failed"));
  }
  xmlSetProp(root, X("file_version"), X(fileVersion));
  xmlSetProp(root, X("zarvik_version"), X(ZenGetProgramVersion().c_str()));
  xmlDocSetRootElement(doc, root);
  m_doc = doc;
  m_root = root;
  return m_doc;
}

void ZenXml::FreeDoc() {
  if (m_doc)
    xmlFreeDoc(m_doc);
  m_doc = nullptr;
  m_root = nullptr;
}

std::string ZenXml::GetFileVersion() const {
  xmlNodePtr root = GetRoot();
  if (!root)
    return std::string();
  ZenXmlChars value(xmlGetProp(root, X("file_version")));
  return value.CStr() ? value.CStr() : "";
}

int ZenXml::GetVersion(int *minor) const {
  std::string version;
  if (xmlNodePtr root = GetRoot()) {
    ZenXmlChars value(xmlGetProp(root, X("zarvik_version")));
    if (value.CStr())
      version = value.CStr();
  }
  // Pieces between '.', empty ones dropped.
  std::string parts[2];
  int count = 0;
  size_t start = 0;
  while (count < 2 && start <= version.size()) {
    size_t end = version.find('.', start);
    if (end == std::string::npos)
      end = version.size();
    if (end > start)
      parts[count++] = version.substr(start, end - start);
    start = end + 1;
  }
  if (minor)
    *minor = count >= 2 ? LeadingNumber(parts[1]) : 0;
  return count >= 1 ? LeadingNumber(parts[0]) : 0;
}

void ZenXml::ReadFile(const char *fileName, FILE *file) {
  FreeDoc();
  ParserContext ctxt(xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr));
  if (!ctxt)
    throw ZbException(__FILE__, __LINE__, 20030,
                      std::string("creation of XML parser failed"));
  xmlCtxtUseOptions(ctxt.get(), kParseOptions);

  std::unique_ptr<char[]> buffer(new char[kReadChunk]);
  size_t total = 0;
  while (file) {
    size_t n = fread(buffer.get(), 1, kReadChunk, file);
    if (n == 0)
      break;
    total += n;
    if (xmlParseChunk(ctxt.get(), buffer.get(), static_cast<int>(n), 0) != 0)
      if (const xmlError *error = xmlCtxtGetLastError(ctxt.get()))
        ThrowReadError(fileName, *error);
  }
  if (total < kMinDocumentBytes)
    return;
  if (xmlParseChunk(ctxt.get(), nullptr, 0, 1) != 0)
    if (const xmlError *error = xmlCtxtGetLastError(ctxt.get()))
      ThrowReadError(fileName, *error);
  m_doc = ctxt->myDoc;
  ctxt->myDoc = nullptr;
  m_root = m_doc ? xmlDocGetRootElement(m_doc) : nullptr;
}

xmlNodePtr ZenXml::ParseString(const char *text) {
  FreeDoc();
  if (!text)
    return nullptr;
  m_doc = xmlReadMemory(text, static_cast<int>(std::char_traits<char>::length(text)),
                        nullptr, nullptr, kParseOptions);
  m_root = m_doc ? xmlDocGetRootElement(m_doc) : nullptr;
  return m_root;
}

int ZenXml::Save(FILE *file, int indent) const {
  if (!m_doc)
    return 0;
  xmlIndentTreeOutput = indent;
  return xmlDocFormatDump(file, m_doc, 1);
}
