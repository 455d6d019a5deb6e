//===- ZenProcDocu.cpp - Documentation of an operation --------------------===//

#include "codemodel/docu/ZenProcDocu.h"

#include "codemodel/docu/ZenProcDocuFormal.h"
#include "codemodel/docu/ZenProcDocuHtml.h"
#include "codemodel/docu/ZenProcDocuXml.h"
#include "infra/ZbException.h"
#include "operatordb/ZenOperatorDescr.h"

#include <new>

std::string ZenProcDocu::DefaultLanguage = "en_US";

ZenProcDocu::ZenProcDocu(ZenOperatorDescr *interface)
    : m_interface(interface), m_language(DefaultLanguage),
      m_fallbackLanguage(DefaultLanguage) {}

ZenProcDocu::ZenProcDocu(xmlDocPtr document)
    : m_language(DefaultLanguage), m_fallbackLanguage(DefaultLanguage) {
  if (document)
    m_xmlParts[ZenProcDocuXml::KindDocu].reset(
        new ZenProcDocuXml(document, ZenProcDocuXml::KindDocu));
}

ZenProcDocu::ZenProcDocu(const ZenProcDocu &other)
    : m_interface(other.m_interface), m_language(other.m_language),
      m_fallbackLanguage(other.m_fallbackLanguage),
      m_fallbackEnabled(other.m_fallbackEnabled) {
  if (other.m_formal) {
    m_formal.reset(new ZenProcDocuFormal(this, *other.m_formal));
  } else if (xmlDocPtr source = other.GetXmlPart(ZenProcDocuXml::KindDocu)) {
    xmlDocPtr copy = xmlCopyDoc(source, 1);
    if (!copy)
      throw ZbException(__FILE__, __LINE__, 20030,
                        "allocation of xml documentation failed");
    m_xmlParts[ZenProcDocuXml::KindDocu].reset(
        new ZenProcDocuXml(copy, ZenProcDocuXml::KindDocu));
  }
}

ZenProcDocu::~ZenProcDocu() = default;

//===----------------------------------------------------------------------===//
// Model
//===----------------------------------------------------------------------===//

ZenProcDocuFormal &ZenProcDocu::GetFormal() const {
  if (m_formal)
    return *m_formal;
  std::unique_ptr<ZenProcDocuFormal> formal(
      new (std::nothrow) ZenProcDocuFormal(const_cast<ZenProcDocu *>(this)));
  if (!formal)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "allocation of formal documentation failed");
  ZenProcDocuSlot::RegisterAll();
  formal->SeedFromInterface();
  if (xmlDocPtr document = GetXmlPart(ZenProcDocuXml::KindDocu))
    if (xmlNodePtr root = xmlDocGetRootElement(document))
      formal->ReadXml(root);
  m_formal = std::move(formal);
  m_xmlParts[ZenProcDocuXml::KindDocu].reset();
  return *m_formal;
}

void ZenProcDocu::CreateFormal() {
  m_formal.reset();
  GetFormal();
}

xmlDocPtr ZenProcDocu::GetXmlPart(int kind) const {
  if (kind < 0 || kind > 1 || !m_xmlParts[kind])
    return nullptr;
  return m_xmlParts[kind]->GetDocument();
}

std::string ZenProcDocu::GetProcedureName() const {
  if (m_interface)
    return m_interface->GetName();
  xmlDocPtr document = GetXmlPart(ZenProcDocuXml::KindDocu);
  xmlNodePtr root = document ? xmlDocGetRootElement(document) : nullptr;
  xmlChar *id = root ? xmlGetProp(root, BAD_CAST "id") : nullptr;
  std::string name = id ? reinterpret_cast<const char *>(id) : "";
  xmlFree(id);
  return name;
}

xmlDocPtr ZenProcDocu::GetXmlDocument() const {
  if (xmlDocPtr document = GetXmlPart(ZenProcDocuXml::KindDocu))
    return document;
  return BuildXmlPart(ZenProcDocuXml::KindDocu, 0);
}

bool ZenProcDocu::IsEmpty() const {
  if (!m_formal && !GetXmlPart(ZenProcDocuXml::KindDocu))
    return true;
  return GetFormal().IsEmpty();
}

void ZenProcDocu::DropDerived() {
  m_xmlParts[0].reset();
  m_xmlParts[1].reset();
}

//===----------------------------------------------------------------------===//
// Procedure-level slots
//===----------------------------------------------------------------------===//

std::string ZenProcDocu::GetFormalData(const std::string &slot) const {
  return GetFormal().GetText(slot);
}

namespace {

void ReadList(const ZenProcDocuFormalBase &table, const std::string &name,
              std::list<std::string> &out) {
  const ZenProcDocuSlot *slot = table.GetSlot(name);
  const ZenProcDocuElement *element =
      table.FindElement(*slot, table.LanguageKey(*slot), name);
  if (!element) {
    out.clear();
    return;
  }
  element->GetData(out);
}

template <typename Value>
bool WriteValue(ZenProcDocuFormalBase &table, const std::string &name,
                const Value &value) {
  const ZenProcDocuSlot *slot = table.GetSlot(name);
  return table.SetData(*slot, table.LanguageKey(*slot), name, value);
}

template <>
bool WriteValue(ZenProcDocuFormalBase &table, const std::string &name,
                const std::string &text) {
  const ZenProcDocuSlot *slot = table.GetSlot(name);
  return table.SetText(*slot, table.LanguageKey(*slot), name, text);
}

ZenProcDocuFormalBase &ParamTable(const ZenProcDocuFormal &formal,
                                  const char *operation,
                                  const std::string &param) {
  ZenProcDocuFormalBase *table = formal.GetParamFormal(param);
  if (!table)
    throw ZbException(__FILE__, __LINE__, 20044,
                      "in %s: parameter for docu not defined: %s", operation,
                      param.c_str());
  return *table;
}

} // namespace

void ZenProcDocu::GetData(const std::string &slot,
                          std::list<std::string> &out) const {
  ReadList(GetFormal(), slot, out);
}

void ZenProcDocu::SetData(const std::string &slot, const std::string &text) {
  if (WriteValue(GetFormal(), slot, text))
    DropDerived();
}

void ZenProcDocu::SetData(const std::string &slot,
                          const std::list<std::string> &values) {
  if (WriteValue(GetFormal(), slot, values))
    DropDerived();
}

//===----------------------------------------------------------------------===//
// Parameter slots
//===----------------------------------------------------------------------===//

std::string ZenProcDocu::GetParamText(const std::string &param,
                                      const std::string &slot) const {
  return ParamTable(GetFormal(), "GetParamText", param).GetText(slot);
}

void ZenProcDocu::GetParamData(const std::string &param,
                               const std::string &slot,
                               std::list<std::string> &out) const {
  ReadList(ParamTable(GetFormal(), "GetParamData", param), slot, out);
}

void ZenProcDocu::SetParamData(const std::string &param,
                               const std::string &slot,
                               const std::string &text) {
  if (WriteValue(ParamTable(GetFormal(), "SetParamData", param), slot, text))
    DropDerived();
}

void ZenProcDocu::SetParamData(const std::string &param,
                               const std::string &slot,
                               const std::list<std::string> &values) {
  if (WriteValue(ParamTable(GetFormal(), "SetParamData", param), slot, values))
    DropDerived();
}

void ZenProcDocu::AddParam(const std::string &param) {
  GetFormal().AddParam(param);
  DropDerived();
}

void ZenProcDocu::RemoveParam(const std::string &param) {
  if (!GetFormal().RemoveParam(param))
    throw ZbException(__FILE__, __LINE__, 20044,
                      "RemoveParam: parameter in docu not defined: %s",
                      param.c_str());
  DropDerived();
}

void ZenProcDocu::RenameParam(const std::string &oldName,
                              const std::string &newName) {
  GetFormal().RenameParam(oldName, newName);
  DropDerived();
}

bool ZenProcDocu::IsListSlot(const std::string &slot) {
  const ZenProcDocuSlot *found = ZenProcDocuSlot::Find(slot);
  return found && found->isList;
}

std::string ZenProcDocu::WriteHtmlReference(const std::string &directory,
                                            const std::string &name,
                                            unsigned flags) const {
  // `name` is the page's language code, `flags` the reference check.
  return WriteProcDocuHtmlPage(*this, directory, name, static_cast<int>(flags));
}
