//===- ZenProcDocu.h - Documentation of an operation ------------*- C++ -*-===//
//
// The documentation of a procedure or user operator. It holds texts and
// lists in named slots, on the procedure level and per parameter, most of
// them per language. As read from a file it is an XML part (root
// "proc_docu" or "docu"); the first access converts that into the formal
// part, which from then on is the only source. XML is rebuilt from the
// formal part when it is written, and dropped by the next change.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCDOCU_H
#define ZENGINE_CODEMODEL_ZENPROCDOCU_H

#include <libxml/tree.h>

#include <cstdio>
#include <list>
#include <memory>
#include <string>

class ZenOperatorDescr;
class ZenProcDocuFormal;
class ZenProcDocuXml;

class ZenProcDocu {
public:
  /// Language of new documentation objects; start-up sets the help language.
  static std::string DefaultLanguage;

  /// An empty documentation of `interface` (may be null).
  explicit ZenProcDocu(ZenOperatorDescr *interface = nullptr);
  /// Takes ownership of `document`, whose root is the documentation.
  explicit ZenProcDocu(xmlDocPtr document);
  /// Copies the formal part, or else the unread XML part.
  ZenProcDocu(const ZenProcDocu &other);
  ZenProcDocu &operator=(const ZenProcDocu &) = delete;
  virtual ~ZenProcDocu();

  ZenProcDocu *Clone() const { return new ZenProcDocu(*this); }
  ZenOperatorDescr *GetOwningOperation() const { return m_interface; }
  void SetOwningOperation(ZenOperatorDescr *interface) {
    m_interface = interface;
  }
  /// The interface's name; without an interface the "id" of the root of
  /// the documentation's XML as read (empty when that is missing too).
  std::string GetProcedureName() const;

  // Model ------------------------------------------------------------------
  /// Builds the formal part anew from the interface and the XML part.
  void CreateFormal();
  /// The formal part, created when missing.
  ZenProcDocuFormal &GetFormal() const;
  bool HasFormal() const { return m_formal != nullptr; }
  /// The XML part of that kind, or null; never built.
  xmlDocPtr GetXmlPart(int kind) const;
  /// The documentation as "proc_docu" XML: the XML part as read, or a
  /// snapshot built from the formal part.
  xmlDocPtr GetXmlDocument() const;
  /// Nothing beyond the interface's defaults.
  bool IsEmpty() const;

  // Procedure-level slots --------------------------------------------------
  std::string GetFormalData(const std::string &slot) const;
  void GetFormalData(std::string &out, const std::string &slot) const {
    out = GetFormalData(slot);
  }
  /// The values of a list slot; 20015 when a text slot holds a value.
  void GetData(const std::string &slot, std::list<std::string> &out) const;
  void SetData(const std::string &slot, const std::string &text);
  void SetData(const std::string &slot, const std::list<std::string> &values);

  // Parameter slots (20044 for an undocumented parameter) ------------------
  std::string GetParamText(const std::string &param,
                           const std::string &slot) const;
  void GetParamText(std::string &out, const std::string &param,
                    const std::string &slot) const {
    out = GetParamText(param, slot);
  }
  void GetParamData(const std::string &param, const std::string &slot,
                    std::list<std::string> &out) const;
  void SetParamData(const std::string &param, const std::string &slot,
                    const std::string &text);
  void SetParamData(const std::string &param, const std::string &slot,
                    const std::list<std::string> &values);

  void AddParam(const std::string &param);
  void RemoveParam(const std::string &param);
  void RenameParam(const std::string &oldName, const std::string &newName);

  // Language ---------------------------------------------------------------
  const std::string &GetLanguage() const { return m_language; }
  void SetLanguage(const std::string &language) { m_language = language; }
  const std::string &GetFallbackLanguage() const { return m_fallbackLanguage; }
  bool IsFallbackEnabled() const { return m_fallbackEnabled; }
  void SetFallbackEnabled(bool enabled) { m_fallbackEnabled = enabled; }

  // XML output -------------------------------------------------------------
  /// The root element as indented text, without XML declaration.
  void WriteXml(std::string &out) const;
  /// Writes the XML part of `kind` (built when missing) and a newline;
  /// returns the bytes of the element written.
  int WriteXmlToFile(FILE *file, int checkReferences, int kind) const;
  /// Fills `element` from the formal part (kind 0: documentation; kind 1:
  /// operator reference).
  void WriteXmlInto(xmlNodePtr element, int checkReferences, int kind) const;
  /// Writes the HTML reference page; its path, "" when none was written.
  std::string WriteHtmlReference(const std::string &directory,
                                 const std::string &name,
                                 unsigned flags) const;

  /// Whether the registry holds `slot` as a list slot.
  static bool IsListSlot(const std::string &slot);

private:
  /// Deletes both XML parts after a change.
  void DropDerived();
  /// Builds the XML part of `kind` from the formal part.
  xmlDocPtr BuildXmlPart(int kind, int checkReferences) const;

  ZenOperatorDescr *m_interface = nullptr;
  mutable std::unique_ptr<ZenProcDocuFormal> m_formal;
  mutable std::unique_ptr<ZenProcDocuXml> m_xmlParts[2];
  std::string m_language;
  std::string m_fallbackLanguage;
  bool m_fallbackEnabled = true;
};

/// The items of an edited list text: split at ',' outside quotes, brackets
/// and braces, trimmed, empty items dropped.
std::list<std::string> SplitDocuList(const std::string &text);
/// Whether every '_'-separated part of `path` is a chapter word.
bool IsValidChapterPath(const std::string &path);

#endif
