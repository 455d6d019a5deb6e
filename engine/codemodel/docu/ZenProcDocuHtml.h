//===- ZenProcDocuHtml.h - Operator reference and HTML page ----*- C++ -*-===//
//
// A procedure's reference page: the documentation's formal part written as
// an operator-reference XML document (root "operator"), then transformed
// with the built-in stylesheet "operator_html.xsl" into one HTML file.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCDOCUHTML_H
#define ZENGINE_CODEMODEL_ZENPROCDOCUHTML_H

#include <libxml/tree.h>

#include <list>
#include <string>

class ZenProcDocu;
class ZenProcDocuFormalBase;
class ZenProcedure;

/// Everything below the "operator" root: document, summary placeholder,
/// signatures, chapters, procedure-level slots and parameters. Nothing
/// without an interface.
void WriteOperatorReference(const ZenProcDocu &docu, xmlNodePtr root,
                            int checkReferences);
/// "path" and the slot elements of one slot table (procedure level or one
/// parameter), in byte order of the slot names.
void WriteSlotTableReference(const ZenProcDocuFormalBase &table,
                             xmlNodePtr element, int checkReferences);
void WriteSignatures(const ZenProcDocu &docu, xmlNodePtr root);
void WriteParameterReferences(const ZenProcDocu &docu, xmlNodePtr root,
                              int checkReferences);
/// A new document (owned by the caller) with the root "operator".
xmlDocPtr BuildOperatorReferenceXml(const ZenProcDocu &docu,
                                    int checkReferences);

/// Writes the page directory + "/" + name + ".html" and returns its path.
/// The name is the identifier form of the interface's name ("_tmp_proc_"
/// without interface), so a name can never lead out of the directory. A
/// non-empty `language` is used for this page only. When the file cannot
/// be opened nothing is written and the path is still returned.
std::string WriteProcDocuHtmlPage(const ZenProcDocu &docu,
                                  const std::string &directory,
                                  const std::string &language,
                                  int checkReferences);

/// The procedure whose stored documentation `docu` is, or null.
ZenProcedure *FindProcedureOfDocu(const ZenProcDocu *docu);

/// The parameter names of a procedure, group by group in signature order.
std::list<std::string> ProcedureParamNames(const ZenProcedure *procedure);

#endif
