//===- ZenProcDocu.h - Documentation of an operation ------------*- C++ -*-===//
//
// The documentation of a procedure or user operator, read from its XML form
// (root "docu" or "proc_docu"): operation-level slots and per-parameter
// slots, each holding a text or a list of texts.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCDOCU_H
#define ZENGINE_CODEMODEL_ZENPROCDOCU_H

#include <libxml/tree.h>

#include <list>
#include <map>
#include <mutex>
#include <string>

class ZenOperatorDescr;

class ZenProcDocu {
public:
  /// Takes ownership of `document`, whose root is the documentation.
  explicit ZenProcDocu(xmlDocPtr document);
  virtual ~ZenProcDocu();
  ZenProcDocu(const ZenProcDocu &) = delete;
  ZenProcDocu &operator=(const ZenProcDocu &) = delete;

  /// A deep copy of the document, without owning operation.
  ZenProcDocu *Clone() const;
  ZenOperatorDescr *GetOwningOperation() const { return m_owner; }
  /// The documentation's XML, as the program files store it; null when
  /// there is none.
  xmlDocPtr GetXmlDocument() const { return m_document; }
  void SetOwningOperation(ZenOperatorDescr *owner) { m_owner = owner; }

  /// The text of an operation-level slot ("short", ...); a list slot gives
  /// its values joined by ", ".
  void GetFormalData(std::string &out, const std::string &slot) const;
  /// The values of an operation-level list slot; a text slot raises 20015.
  void GetData(const std::string &slot, std::list<std::string> &out) const;
  /// A parameter's text slot; an undocumented parameter raises 20044.
  void GetParamText(std::string &out, const std::string &param,
                    const std::string &slot) const;
  /// A parameter's list slot; 20044 for an undocumented parameter, 20015 for
  /// a text slot.
  void GetParamData(const std::string &param, const std::string &slot,
                    std::list<std::string> &out) const;
  /// Writes the HTML reference page; its path, "" when none was written.
  std::string WriteHtmlReference(const std::string &directory,
                                 const std::string &name,
                                 unsigned flags) const;

  /// Whether slot values of that name are lists.
  static bool IsListSlot(const std::string &slot);

private:
  struct Slot {
    bool isList = false;
    std::string text;
    std::list<std::string> values;
  };
  using SlotTable = std::map<std::string, Slot>;

  void EnsureFormal() const;
  static void ReadSlot(xmlNodePtr element, SlotTable &table);

  xmlDocPtr m_document;
  ZenOperatorDescr *m_owner = nullptr;
  mutable std::once_flag m_readOnce;
  mutable SlotTable m_slots;
  mutable std::map<std::string, SlotTable> m_params;
};

#endif
