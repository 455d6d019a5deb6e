//===- ZenProcDocuFormal.h - Slot tables of a documentation -----*- C++ -*-===//
//
// The formal part of a documentation: one slot table for the procedure and
// one per parameter. Each slot entry keeps one element per language key; a
// slot that is not kept per language uses the empty key.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCDOCUFORMAL_H
#define ZENGINE_CODEMODEL_ZENPROCDOCUFORMAL_H

#include "codemodel/docu/ZenProcDocuSlot.h"

#include <libxml/tree.h>

#include <list>
#include <map>
#include <memory>
#include <string>

class ZenProcDocu;

struct ZenProcDocuSlotEntry {
  /// Ordered by language key; "" for slots not kept per language.
  std::map<std::string, ZenProcDocuElement> elements;
  const ZenProcDocuSlot *slot = nullptr;
};

class ZenProcDocuFormalBase {
public:
  using SlotMap = std::map<std::string, ZenProcDocuSlotEntry>;

  ZenProcDocuFormalBase(ZenProcDocu *owner, bool isParamLevel)
      : m_owner(owner), m_isParamLevel(isParamLevel) {}
  /// A copy of `source`'s content belonging to `owner`.
  ZenProcDocuFormalBase(ZenProcDocu *owner, const ZenProcDocuFormalBase &source)
      : m_owner(owner), m_slots(source.m_slots),
        m_isParamLevel(source.m_isParamLevel) {}
  ZenProcDocuFormalBase(const ZenProcDocuFormalBase &) = delete;
  ZenProcDocuFormalBase &operator=(const ZenProcDocuFormalBase &) = delete;
  virtual ~ZenProcDocuFormalBase() = default;

  /// Nothing beyond the interface's defaults.
  virtual bool IsEmpty() const;
  /// Reads one slot element.
  virtual void ReadXml(xmlNodePtr element);
  /// Appends one child per stored, non-empty element.
  virtual void WriteXml(xmlNodePtr element) const;
  /// The operator-reference form; this table writes nothing of its own.
  virtual void WriteReference(xmlNodePtr element, bool checkReferences) const;

  /// The registered slot; 20044 for an unknown name, 20015 for a slot of
  /// the other level.
  const ZenProcDocuSlot *GetSlot(const std::string &name) const;
  /// The owner's language for a slot kept per language, else "".
  std::string LanguageKey(const ZenProcDocuSlot &slot) const;
  /// The element a read uses, trying the fallback languages; or null.
  const ZenProcDocuElement *FindElement(const ZenProcDocuSlot &slot,
                                        const std::string &key,
                                        const std::string &name) const;
  std::string GetText(const std::string &name) const;
  void GetText(std::string &out, const std::string &name) const {
    out = GetText(name);
  }
  /// Returns whether the table changed; an empty text removes the element.
  bool SetText(const ZenProcDocuSlot &slot, const std::string &key,
               const std::string &name, const std::string &text);
  /// Returns whether the table changed; an empty list removes the element.
  bool SetData(const ZenProcDocuSlot &slot, const std::string &key,
               const std::string &name, const std::list<std::string> &values);
  bool RemoveElement(const std::string &key, const std::string &name);

  const SlotMap &GetSlots() const { return m_slots; }
  bool IsParamLevel() const { return m_isParamLevel; }
  ZenProcDocu *GetOwner() const { return m_owner; }

protected:
  ZenProcDocuElement &FindOrCreate(const ZenProcDocuSlot &slot,
                                   const std::string &key,
                                   const std::string &name);

  ZenProcDocu *m_owner;
  SlotMap m_slots;
  bool m_isParamLevel;
};

class ZenProcDocuFormal : public ZenProcDocuFormalBase {
public:
  using ParamMap = std::map<std::string, std::unique_ptr<ZenProcDocuFormalBase>>;

  explicit ZenProcDocuFormal(ZenProcDocu *owner)
      : ZenProcDocuFormalBase(owner, false) {}
  ZenProcDocuFormal(ZenProcDocu *owner, const ZenProcDocuFormal &source);

  bool IsEmpty() const override;
  /// Reads a "proc_docu" or "docu" root.
  void ReadXml(xmlNodePtr root) override;
  void WriteXml(xmlNodePtr root) const override;
  void WriteReference(xmlNodePtr element, bool checkReferences) const override;
  virtual void ReadParamsXml(xmlNodePtr parameters);

  /// Chapters and short description of a procedure interface, and an empty
  /// table per parameter of the interface.
  void SeedFromInterface();
  /// 20045 when the parameter already has a table.
  ZenProcDocuFormalBase *AddParam(const std::string &name);
  /// 20044 for an unknown old name, 20045 for an existing new one.
  ZenProcDocuFormalBase *RenameParam(const std::string &oldName,
                                     const std::string &newName);
  /// Returns whether the parameter had a table.
  bool RemoveParam(const std::string &name);
  ZenProcDocuFormalBase *GetParamFormal(const std::string &name) const;
  const ParamMap &GetParams() const { return m_params; }

private:
  ParamMap m_params;
};

#endif
