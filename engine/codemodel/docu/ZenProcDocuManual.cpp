//===- ZenProcDocuManual.cpp - Procedure reference manual -----------------===//

#include "codemodel/docu/ZenProcDocuManual.h"

#include "codemodel/docu/ZenEmbeddedStylesheet.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/docu/ZenProcDocuFormal.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenEngine.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenIdentifier.h"
#include "utilities/ZenProgramVersion.h"

#include <libxml/parser.h>
#include <libxml/uri.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

const xmlChar *X(const char *text) {
  return reinterpret_cast<const xmlChar *>(text);
}

void SetAttr(xmlNodePtr element, const char *name, const std::string &value) {
  xmlNewProp(element, X(name), X(value.c_str()));
}

std::string Identifier(const std::string &name) {
  return MakeIdentifier(name, true, false);
}

// The stylesheets are our own; entities and attribute defaults of their
// DTD are applied, but nothing is loaded from outside.
constexpr int kStylesheetParseOptions =
    XML_PARSE_NOENT | XML_PARSE_DTDATTR | XML_PARSE_NOCDATA | XML_PARSE_NONET;
// Documents that a transform loads itself: no entity substitution, no DTD.
constexpr int kTransformParseOptions = XML_PARSE_NOCDATA | XML_PARSE_NONET;

// A local file path from what libxslt passes to the checks ("file:" URLs
// and %-escapes included); empty for anything else.
std::string LocalPath(const char *value) {
  if (!value)
    return std::string();
  std::string text = value;
  if (text.compare(0, 7, "file://") == 0)
    text = text.substr(7);
  else if (text.compare(0, 5, "file:") == 0)
    text = text.substr(5);
  else if (text.find("://") != std::string::npos)
    return std::string();
  if (text.find('%') != std::string::npos) {
    char *plain = xmlURIUnescapeString(text.c_str(), 0, nullptr);
    text = plain ? plain : "";
    xmlFree(plain);
  }
  return text;
}

bool IsInsideOutputDir(xsltTransformContextPtr context, const char *value) {
  const std::string *dir =
      context ? static_cast<const std::string *>(context->_private) : nullptr;
  if (!dir || dir->empty())
    return false;
  std::string path = LocalPath(value);
  if (path.empty())
    return false;
  namespace fs = std::filesystem;
  std::string base = fs::path(*dir).lexically_normal().string();
  if (base.empty() || base.back() != '/')
    base += '/';
  std::string target = fs::path(path).lexically_normal().string();
  if (!target.empty() && target.back() != '/')
    target += '/';
  return target.compare(0, base.size(), base) == 0;
}

int AllowInsideOutputDir(xsltSecurityPrefsPtr, xsltTransformContextPtr context,
                         const char *value) {
  return IsInsideOutputDir(context, value) ? 1 : 0;
}

void AddTocEntry(ProcTocNode &root, ZenProcedure *procedure) {
  std::string library;
  if (ZenProcDocu *docu = procedure->GetDocu()) {
    if (!docu->HasFormal())
      docu->CreateFormal();
    if (docu->HasFormal())
      library = docu->GetFormal().GetText("library");
  }
  if (library.empty())
    library = DefaultLibraryName(procedure->GetInterface());
  ProcTocNode *node = &root.subchapters[library];
  std::list<std::string> chapters;
  if (procedure->GetInterface())
    procedure->GetChapterList(chapters);
  for (const std::string &chapter : chapters)
    node = &node->subchapters[chapter];
  node->procedures.emplace(procedure->GetName(), procedure);
}

std::list<ZenProcedure *> CollectManualProcedures() {
  std::list<ZenProcedure *> out;
  ZenEngine *engine = ZenEngine::Existing();
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  if (!db)
    return out;
  db->CollectProcedures(engine ? engine->GetProgramAt(0) : nullptr, out, false,
                        false);
  return out;
}

} // namespace

xsltStylesheetPtr LoadEmbeddedStylesheet(const std::string &fileName) {
  const char *text = LookupEmbeddedStylesheet(fileName.c_str());
  if (!text) {
    std::fprintf(stderr, "Resource file %s does not exist.\n", fileName.c_str());
    return nullptr;
  }
  xmlDocPtr document = xmlReadMemory(text, static_cast<int>(std::strlen(text)),
                                     "", nullptr, kStylesheetParseOptions);
  xsltStylesheetPtr sheet = document ? xsltParseStylesheetDoc(document) : nullptr;
  if (!sheet) {
    if (document)
      xmlFreeDoc(document);
    std::fprintf(stderr,
                 "Failed to parse transformation %s.\nSome or all output "
                 "files will be in XML format!\n",
                 fileName.c_str());
  }
  return sheet;
}

xsltSecurityPrefsPtr RestrictTransformOutput(xsltTransformContextPtr context,
                                             const std::string *outputDir) {
  if (!context)
    return nullptr;
  xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
  if (!prefs)
    return nullptr;
  context->_private = const_cast<std::string *>(outputDir);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_FILE, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, AllowInsideOutputDir);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY,
                       AllowInsideOutputDir);
  if (xsltSetCtxtSecurityPrefs(prefs, context) != 0) {
    xsltFreeSecurityPrefs(prefs);
    return nullptr;
  }
  return prefs;
}

std::string DefaultLibraryName(const ZenOperatorDescr *interface) {
  std::string name = ZbTranslate("No group assigned");
  if (!interface)
    return name;
  if (interface->GetKind() == ZenOperatorDescr::KindPluginOperator)
    return name + " (" + ZbTranslate("user defined operators") + ")";
  if (interface->GetKind() == ZenOperatorDescr::KindProcedure)
    if (auto *procInterface = dynamic_cast<const ZenProcInterface *>(interface))
      if (ZenProcedure *procedure = procInterface->GetProcedure())
        return name + " (" +
               (procedure->IsLocal(true) ? ZbTranslate("local procedures")
                                         : ZbTranslate("external procedures")) +
               ")";
  return name;
}

void WriteTocChapterXml(xmlNodePtr parent, const ProcTocNode &node, int depth) {
  if (!node.procedures.empty()) {
    xmlNodePtr target = parent;
    if (depth == 0) {
      target = xmlNewChild(parent, nullptr, X("chapter"), nullptr);
      SetAttr(target, "id", "no_chapter");
      SetAttr(target, "name", ZbTranslate("No chapter assigned"));
    }
    for (const auto &entry : node.procedures) {
      ZenProcedure *procedure = entry.second;
      xmlNodePtr op = xmlNewChild(target, nullptr, X("operator"), nullptr);
      SetAttr(op, "id", entry.first);
      SetAttr(op, "name", entry.first);
      SetAttr(op, "path", procedure ? procedure->GetFilePath() : "");
      const std::string summary =
          procedure ? procedure->GetShortDescription() : "";
      xmlNewTextChild(op, nullptr, X("summary"), X(summary.c_str()));
    }
  }
  for (const auto &entry : node.subchapters) {
    if (depth < 2) {
      xmlNodePtr chapter = xmlNewChild(parent, nullptr, X("chapter"), nullptr);
      SetAttr(chapter, "id", Identifier(entry.first));
      SetAttr(chapter, "name", entry.first);
      WriteTocChapterXml(chapter, entry.second, depth + 1);
    } else {
      WriteTocChapterXml(parent, entry.second, depth + 1);
    }
  }
}

xmlDocPtr BuildProcedureTocXml(const std::string &outputDir,
                               const std::list<ZenProcedure *> &procedures) {
  xmlDocPtr document = xmlNewDoc(X("1.0"));
  if (!document)
    return nullptr;
  xmlNodePtr toc = xmlNewDocNode(document, nullptr, X("toc"), nullptr);
  xmlDocSetRootElement(document, toc);
  SetAttr(toc, "header", ZbTranslate("Table of Contents: Procedures"));
  xmlNodePtr info = xmlNewChild(toc, nullptr, X("document"), nullptr);
  SetAttr(info, "proc", "yes");
  SetAttr(info, "output_path", outputDir);
  SetAttr(info, "title", ZbTranslate("Procedure Reference Manual"));
  SetAttr(info, "version", ZenGetProgramVersion());
  SetAttr(info, "interface", "zephrel");
  if (ZenProcDocu::DefaultLanguage.compare(0, 2, "de") == 0)
    SetAttr(info, "language", "de");

  ProcTocNode root;
  for (ZenProcedure *procedure : procedures)
    if (procedure)
      AddTocEntry(root, procedure);
  for (const auto &library : root.subchapters) {
    xmlNodePtr chapter = xmlNewChild(toc, nullptr, X("chapter"), nullptr);
    SetAttr(chapter, "class", "library");
    SetAttr(chapter, "id", Identifier(library.first));
    SetAttr(chapter, "name", library.first);
    WriteTocChapterXml(chapter, library.second, 0);
  }
  return document;
}

xmlDocPtr BuildProcedureTocXml(const std::string &outputDir) {
  return BuildProcedureTocXml(outputDir, CollectManualProcedures());
}

int WriteProcedureIndex(FILE *file, const std::string &outputDir,
                        const std::list<ZenProcedure *> &procedures) {
  if (!file)
    return -1;
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> document(
      BuildProcedureTocXml(outputDir, procedures), &xmlFreeDoc);
  xsltStylesheetPtr sheet = LoadEmbeddedStylesheet("toc_html.xsl");
  if (!sheet || !document) {
    if (sheet)
      xsltFreeStylesheet(sheet);
    return -1;
  }
  int written = -1;
  xsltTransformContextPtr context =
      xsltNewTransformContext(sheet, document.get());
  // The pages beside the contents page may go into the output directory,
  // nowhere else.
  if (xsltSecurityPrefsPtr prefs = RestrictTransformOutput(context, &outputDir)) {
    xsltSetCtxtParseOptions(context, kTransformParseOptions);
    xmlDocPtr result = xsltApplyStylesheetUser(sheet, document.get(), nullptr,
                                               nullptr, nullptr, context);
    xsltFreeTransformContext(context);
    context = nullptr;
    if (result) {
      written = xsltSaveResultToFile(file, result, sheet);
      xmlFreeDoc(result);
    }
    xsltFreeSecurityPrefs(prefs);
  }
  if (context)
    xsltFreeTransformContext(context);
  xsltFreeStylesheet(sheet);
  return written;
}

int WriteProcedureIndex(FILE *file, const std::string &outputDir) {
  return WriteProcedureIndex(file, outputDir, CollectManualProcedures());
}
