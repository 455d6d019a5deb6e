//===- ZenProcDocuSlot.h - Documentation slots and their values -*- C++ -*-===//
//
// The slot registry names every documentation slot that exists: its level
// (procedure or parameter), whether it holds a text or a list, whether it is
// kept per language, its display label and its names in the operator
// reference. A `ZenProcDocuElement` holds the strings of one slot under one
// language key.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCDOCUSLOT_H
#define ZENGINE_CODEMODEL_ZENPROCDOCUSLOT_H

#include <list>
#include <map>
#include <memory>
#include <string>

class ZenProcDocuSlot {
public:
  using RegistryMap = std::map<std::string, std::unique_ptr<ZenProcDocuSlot>>;

  std::string name;
  std::string label;
  bool languageDependent = false;
  bool isList = false;
  bool isParamSlot = false;
  std::string refElement;
  std::string refItemAttribute;
  std::string refItemElement;

  /// `refElement` when set or for a list slot, else the slot's name.
  std::string ReferenceElement() const;

  /// The process-wide registry, created empty on first use.
  static RegistryMap &Registry();
  /// Finds or inserts `name`, then sets every field.
  static ZenProcDocuSlot *Register(const std::string &name,
                                   const std::string &label,
                                   bool languageDependent, bool isList,
                                   bool isParamSlot,
                                   const std::string &refElement,
                                   const std::string &refItemAttribute,
                                   const std::string &refItemElement);
  /// Registers the built-in slots; nothing when the registry holds any.
  static void RegisterAll();
  static void ClearRegistry();
  /// The registered slot of that name, or null.
  static const ZenProcDocuSlot *Find(const std::string &name);
};

class ZenProcDocuElement {
public:
  explicit ZenProcDocuElement(const ZenProcDocuSlot *slot = nullptr)
      : m_slot(slot) {}

  /// "" for no string, the string for one, else all joined with ",".
  std::string GetText() const;
  /// No string, or exactly one empty string.
  bool IsEmpty() const;
  /// Returns whether the element changed; a list slot's text is split into
  /// items first.
  bool SetText(const std::string &text);
  /// List slots only (20015 otherwise); returns whether the element changed.
  bool SetData(const std::list<std::string> &values);
  /// List slots only (20015 otherwise).
  void GetData(std::list<std::string> &out) const;

  const std::list<std::string> &GetValues() const { return m_values; }
  const ZenProcDocuSlot *GetSlot() const { return m_slot; }
  void SetSlot(const ZenProcDocuSlot *slot) { m_slot = slot; }

private:
  std::string SlotName() const { return m_slot ? m_slot->name : ""; }
  bool IsListSlot() const { return m_slot && m_slot->isList; }

  std::list<std::string> m_values;
  const ZenProcDocuSlot *m_slot;
};

#endif
