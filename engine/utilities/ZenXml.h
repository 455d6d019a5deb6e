//===- ZenXml.h - One libxml2 document with its root element ----*- C++ -*-===//
//
// Documents the engine writes carry the root attributes "file_version" and
// "zarvik_version". Files are read with a push parser that turns a syntax
// error into one ZenException 21020; XML from elsewhere is parsed without
// entity substitution, DTD loading or network access.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENXML_H
#define ZENGINE_UTILITIES_ZENXML_H

#include <libxml/tree.h>

#include <cstdio>
#include <string>

class ZenXml {
public:
  /// With a null root name the wrapper stays empty.
  ZenXml(const char *rootName = nullptr, const char *fileVersion = nullptr);
  ZenXml(const ZenXml &) = delete;
  ZenXml &operator=(const ZenXml &) = delete;
  ~ZenXml();

  /// Replaces the document by a new one; raises 20030 when libxml2 cannot
  /// create it.
  xmlDocPtr NewDocument(const char *rootName, const char *fileVersion);
  void FreeDoc();

  xmlDocPtr GetDocument() const { return m_doc; }
  xmlNodePtr GetRoot() const { return m_doc ? m_root : nullptr; }

  /// The root's "file_version"; empty when absent.
  std::string GetFileVersion() const;
  /// Major number of the root's "zarvik_version" (0 when absent), and the
  /// minor number when asked.
  int GetVersion(int *minor = nullptr) const;

  /// Reads and parses a whole file; `fileName` only names it in the error.
  /// Fewer than 20 bytes leave the wrapper empty without an error.
  void ReadFile(const char *fileName, FILE *file);
  /// Parses `text`; returns the root, or null (silently) when it fails.
  xmlNodePtr ParseString(const char *text);
  /// Writes the document formatted; 0 without a document.
  int Save(FILE *file, int indent) const;

private:
  xmlDocPtr m_doc = nullptr;
  xmlNodePtr m_root = nullptr;
};

#endif
