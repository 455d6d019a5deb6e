//===- ZenProcDocuManual.h - Procedure reference manual --------*- C++ -*-===//
//
// The procedure reference manual: every procedure available to the loaded
// program, grouped by library and chapter, as a table-of-contents XML
// document that the built-in stylesheet "toc_html.xsl" turns into the
// contents page, an index by name and one page per chapter.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCDOCUMANUAL_H
#define ZENGINE_CODEMODEL_ZENPROCDOCUMANUAL_H

#include <libxml/tree.h>
#include <libxslt/security.h>
#include <libxslt/xsltInternals.h>

#include <cstdio>
#include <list>
#include <map>
#include <string>

class ZenOperatorDescr;
class ZenProcedure;

/// One node of the table of contents while a document is built. Keys are
/// ordered byte by byte; equal procedure names keep their insertion order.
struct ProcTocNode {
  std::map<std::string, ProcTocNode> subchapters;
  std::multimap<std::string, ZenProcedure *> procedures;
};

/// The stylesheet of that name, parsed; null (with a message on standard
/// error) when it is unknown or does not parse. The caller frees it.
/// Parsing uses per-parser options only; no process-wide setting changes.
xsltStylesheetPtr LoadEmbeddedStylesheet(const std::string &fileName);

/// Installs security preferences on one transform context: no file or
/// network reads, no network writes, and file writes and new directories
/// only inside `*outputDir` (none at all for null or an empty text). The
/// text must outlive the context. Returns the preferences, which the caller
/// frees after the context; null when they could not be made (the context
/// is then left without a transform).
xsltSecurityPrefsPtr RestrictTransformOutput(xsltTransformContextPtr context,
                                             const std::string *outputDir);

/// The library name of a procedure whose documentation names none.
std::string DefaultLibraryName(const ZenOperatorDescr *interface);

/// The table of contents of the procedures of the engine's main program
/// and of the external procedure manager; owned by the caller.
xmlDocPtr BuildProcedureTocXml(const std::string &outputDir);
/// The same for the procedures given, in that order.
xmlDocPtr BuildProcedureTocXml(const std::string &outputDir,
                               const std::list<ZenProcedure *> &procedures);
/// Writes the node's procedures and sub-chapters below `parent`; depth 0
/// is a library node.
void WriteTocChapterXml(xmlNodePtr parent, const ProcTocNode &node,
                        int depth);
/// Builds and transforms the table of contents: the contents page goes to
/// `file`, the other pages into `outputDir`. Returns the bytes written to
/// `file`, or -1.
int WriteProcedureIndex(FILE *file, const std::string &outputDir);
int WriteProcedureIndex(FILE *file, const std::string &outputDir,
                        const std::list<ZenProcedure *> &procedures);

#endif
