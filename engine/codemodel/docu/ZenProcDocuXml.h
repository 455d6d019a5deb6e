//===- ZenProcDocuXml.h - Documentation as XML ------------------*- C++ -*-===//
//
// An XML part of a documentation (kind 0: "proc_docu", kind 1: operator
// reference), and the readers that attach documentation found in the
// trailer of a line-oriented file or in a text to procedures.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCDOCUXML_H
#define ZENGINE_CODEMODEL_ZENPROCDOCUXML_H

#include <libxml/tree.h>

#include <cstdio>
#include <string>

class ZenProcedure;
class ZenProgram;

class ZenProcDocuXml {
public:
  enum Kind { KindDocu = 0, KindReference = 1 };

  /// Takes ownership of `document`.
  ZenProcDocuXml(xmlDocPtr document, int kind)
      : m_document(document), m_kind(kind) {}
  ZenProcDocuXml(const ZenProcDocuXml &) = delete;
  ZenProcDocuXml &operator=(const ZenProcDocuXml &) = delete;
  virtual ~ZenProcDocuXml();

  xmlDocPtr GetDocument() const { return m_document; }
  int GetKind() const { return m_kind; }

private:
  xmlDocPtr m_document;
  int m_kind;
};

/// Attaches each "proc_docu" child of the trailer's root to the program's
/// procedure named by its "id"; unknown names and unparsable text are
/// skipped.
void ReadProcDocusFromFile(FILE *file, ZenProgram *program);
/// The rest of the file becomes the procedure's documentation.
void ReadProcDocuFromFile(FILE *file, ZenProcedure *procedure);
/// The text becomes the procedure's documentation when it parses.
void ReadProcDocuFromString(const std::string &text, ZenProcedure *procedure);

#endif
