//===- ZenProcDocuFormal.cpp - Slot tables of a documentation -------------===//

#include "codemodel/docu/ZenProcDocuFormal.h"

#include "codemodel/docu/ZenProcDocuHtml.h"

#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "infra/ZbException.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/text/ZenString.h"
#include "utilities/text/ZenXmlChars.h"

#include <cstring>
#include <vector>

namespace {

bool IsElement(xmlNodePtr node, const char *name) {
  return node && node->type == XML_ELEMENT_NODE &&
         (!name ||
          std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0);
}

std::string Attribute(xmlNodePtr element, const char *name) {
  ZenXmlChars value(xmlGetProp(element, BAD_CAST name));
  return value.CStr() ? value.CStr() : "";
}

const char *FirstText(xmlNodePtr element) {
  for (xmlNodePtr child = element->children; child; child = child->next)
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
      return reinterpret_cast<const char *>(child->content ? child->content
                                                           : BAD_CAST "");
  return nullptr;
}

xmlNodePtr AddText(xmlNodePtr parent, const std::string &name,
                   const std::string &text) {
  // Text children: '&' and '<' are escaped, never read as markup.
  return xmlNewTextChild(parent, nullptr, BAD_CAST name.c_str(),
                         BAD_CAST text.c_str());
}

} // namespace

//===----------------------------------------------------------------------===//
// One slot table
//===----------------------------------------------------------------------===//

const ZenProcDocuSlot *
ZenProcDocuFormalBase::GetSlot(const std::string &name) const {
  // A registry cleared meanwhile is filled again for the tables still alive.
  ZenProcDocuSlot::RegisterAll();
  const ZenProcDocuSlot *slot = ZenProcDocuSlot::Find(name);
  if (!slot)
    throw ZbException(__FILE__, __LINE__, 20044,
                      "access to unknown or unsupported proc docu slot: %s",
                      name.c_str());
  if (slot->isParamSlot != m_isParamLevel)
    throw ZbException(__FILE__, __LINE__, 20015,
                      m_isParamLevel
                          ? "passed proc docu element as param docu slot: %s"
                          : "passed param docu element as proc docu slot: %s",
                      slot->name.c_str());
  return slot;
}

std::string ZenProcDocuFormalBase::LanguageKey(const ZenProcDocuSlot &slot) const {
  return slot.languageDependent && m_owner ? m_owner->GetLanguage()
                                           : std::string();
}

const ZenProcDocuElement *
ZenProcDocuFormalBase::FindElement(const ZenProcDocuSlot &slot,
                                   const std::string &key,
                                   const std::string &name) const {
  auto entry = m_slots.find(name);
  if (entry == m_slots.end() || entry->second.elements.empty())
    return nullptr;
  const auto &elements = entry->second.elements;
  if (!slot.languageDependent)
    return &elements.begin()->second;
  std::vector<std::string> candidates{key};
  auto addCandidate = [&candidates](const std::string &candidate) {
    for (const std::string &present : candidates)
      if (present == candidate)
        return;
    candidates.push_back(candidate);
  };
  if (m_owner && m_owner->IsFallbackEnabled()) {
    addCandidate(m_owner->GetFallbackLanguage());
    addCandidate("en_US");
    addCandidate("");
  }
  for (const std::string &candidate : candidates) {
    auto found = elements.find(candidate);
    if (found != elements.end())
      return &found->second;
  }
  return nullptr;
}

std::string ZenProcDocuFormalBase::GetText(const std::string &name) const {
  const ZenProcDocuSlot *slot = GetSlot(name);
  const ZenProcDocuElement *element =
      FindElement(*slot, LanguageKey(*slot), name);
  return element ? element->GetText() : std::string();
}

ZenProcDocuElement &ZenProcDocuFormalBase::FindOrCreate(
    const ZenProcDocuSlot &slot, const std::string &key,
    const std::string &name) {
  ZenProcDocuSlotEntry &entry = m_slots[name];
  if (!entry.slot)
    entry.slot = &slot;
  ZenProcDocuElement &element = entry.elements[key];
  if (!element.GetSlot())
    element.SetSlot(&slot);
  return element;
}

bool ZenProcDocuFormalBase::SetText(const ZenProcDocuSlot &slot,
                                    const std::string &key,
                                    const std::string &name,
                                    const std::string &text) {
  if (text.empty())
    return RemoveElement(key, name);
  return FindOrCreate(slot, key, name).SetText(text);
}

bool ZenProcDocuFormalBase::SetData(const ZenProcDocuSlot &slot,
                                    const std::string &key,
                                    const std::string &name,
                                    const std::list<std::string> &values) {
  if (values.empty())
    return RemoveElement(key, name);
  return FindOrCreate(slot, key, name).SetData(values);
}

bool ZenProcDocuFormalBase::RemoveElement(const std::string &key,
                                          const std::string &name) {
  auto entry = m_slots.find(name);
  if (entry == m_slots.end() || !entry->second.elements.erase(key))
    return false;
  if (entry->second.elements.empty())
    m_slots.erase(entry);
  return true;
}

bool ZenProcDocuFormalBase::IsEmpty() const {
  const ZenOperatorDescr *interface = m_owner ? m_owner->GetOwningOperation()
                                              : nullptr;
  for (const auto &entry : m_slots) {
    const bool isShort = entry.first == "short";
    const bool isChapters = entry.first == "chapters";
    for (const auto &keyed : entry.second.elements) {
      const ZenProcDocuElement &element = keyed.second;
      if (interface && keyed.first.empty() && (isShort || isChapters)) {
        if (isShort && element.GetText() == interface->GetShortDescription())
          continue;
        if (isChapters) {
          std::list<std::string> chapters;
          interface->GetChapters(chapters);
          if (element.GetValues() == chapters)
            continue;
        }
      }
      if (!element.IsEmpty())
        return false;
    }
  }
  return true;
}

void ZenProcDocuFormalBase::ReadXml(xmlNodePtr element) {
  if (!IsElement(element, nullptr))
    return;
  const std::string name = reinterpret_cast<const char *>(element->name);
  ZenProcDocuSlot::RegisterAll();
  const ZenProcDocuSlot *slot = ZenProcDocuSlot::Find(name);
  if (!slot)
    return;
  const std::string key =
      slot->languageDependent ? Attribute(element, "lang") : std::string();
  if (slot->isList) {
    std::list<std::string> values;
    for (xmlNodePtr child = element->children; child; child = child->next) {
      if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
        if (child->content)
          values.splice(values.end(),
                        SplitString(reinterpret_cast<const char *>(child->content),
                                    ',', ZenSplitTrim));
      } else if (IsElement(child, "item")) {
        const char *text = FirstText(child);
        if (text && *text)
          values.push_back(text);
      }
    }
    SetData(*slot, key, name, values);
    return;
  }
  if (const char *text = FirstText(element))
    SetText(*slot, key, name, text);
}

void ZenProcDocuFormalBase::WriteXml(xmlNodePtr element) const {
  if (!element)
    return;
  for (const auto &entry : m_slots) {
    const bool isList = entry.second.slot && entry.second.slot->isList;
    for (const auto &keyed : entry.second.elements) {
      xmlNodePtr child = nullptr;
      if (isList) {
        const std::list<std::string> &values = keyed.second.GetValues();
        if (values.empty())
          continue;
        child = xmlNewChild(element, nullptr, BAD_CAST entry.first.c_str(),
                            nullptr);
        for (const std::string &value : values)
          if (!value.empty())
            AddText(child, "item", value);
      } else {
        const std::string text = keyed.second.GetText();
        if (text.empty())
          continue;
        child = AddText(element, entry.first, text);
      }
      if (child && !keyed.first.empty())
        xmlSetProp(child, BAD_CAST "lang", BAD_CAST keyed.first.c_str());
    }
  }
}

void ZenProcDocuFormalBase::WriteReference(xmlNodePtr element,
                                           bool checkReferences) const {
  WriteSlotTableReference(*this, element, checkReferences);
}

//===----------------------------------------------------------------------===//
// The procedure level and its parameters
//===----------------------------------------------------------------------===//

ZenProcDocuFormal::ZenProcDocuFormal(ZenProcDocu *owner,
                                     const ZenProcDocuFormal &source)
    : ZenProcDocuFormalBase(owner, source) {
  for (const auto &param : source.m_params)
    m_params[param.first].reset(
        new ZenProcDocuFormalBase(owner, *param.second));
}

bool ZenProcDocuFormal::IsEmpty() const {
  for (const auto &param : m_params)
    if (!param.second->IsEmpty())
      return false;
  return ZenProcDocuFormalBase::IsEmpty();
}

void ZenProcDocuFormal::ReadXml(xmlNodePtr root) {
  if (!IsElement(root, "proc_docu") && !IsElement(root, "docu"))
    return;
  for (xmlNodePtr child = root->children; child; child = child->next) {
    if (!IsElement(child, nullptr))
      continue;
    if (IsElement(child, "parameters"))
      ReadParamsXml(child);
    else
      ZenProcDocuFormalBase::ReadXml(child);
  }
}

void ZenProcDocuFormal::ReadParamsXml(xmlNodePtr parameters) {
  if (!IsElement(parameters, "parameters"))
    return;
  // Without an interface there is nothing to check the names against: the
  // parameters of the XML are taken as they are.
  const bool keepAll = !m_owner || !m_owner->GetOwningOperation();
  for (xmlNodePtr param = parameters->children; param; param = param->next) {
    if (!IsElement(param, "parameter"))
      continue;
    const std::string id = Attribute(param, "id");
    ZenProcDocuFormalBase *table = GetParamFormal(id);
    if (!table && keepAll)
      table = AddParam(id);
    if (!table)
      continue;
    const std::string semType = Attribute(param, "semtype");
    if (!semType.empty())
      if (const ZenProcDocuSlot *slot = ZenProcDocuSlot::Find("sem_type"))
        table->SetText(*slot, table->LanguageKey(*slot), slot->name, semType);
    const std::string defaultValue = Attribute(param, "default");
    if (!defaultValue.empty())
      if (const ZenProcDocuSlot *slot = ZenProcDocuSlot::Find("default_value"))
        table->SetText(*slot, table->LanguageKey(*slot), slot->name,
                       defaultValue);
    for (xmlNodePtr child = param->children; child; child = child->next)
      if (IsElement(child, nullptr))
        table->ReadXml(child);
  }
}

void ZenProcDocuFormal::WriteXml(xmlNodePtr root) const {
  const ZenOperatorDescr *interface = m_owner ? m_owner->GetOwningOperation()
                                              : nullptr;
  if (!root || !interface)
    return;
  xmlSetProp(root, BAD_CAST "id", BAD_CAST interface->GetName().c_str());
  ZenProcDocuFormalBase::WriteXml(root);
  xmlNodePtr parameters = xmlNewChild(root, nullptr, BAD_CAST "parameters",
                                      nullptr);
  for (const auto &param : m_params) {
    xmlNodePtr element = xmlNewChild(parameters, nullptr,
                                     BAD_CAST "parameter", nullptr);
    xmlSetProp(element, BAD_CAST "id", BAD_CAST param.first.c_str());
    param.second->WriteXml(element);
  }
}

void ZenProcDocuFormal::WriteReference(xmlNodePtr root,
                                       bool checkReferences) const {
  if (ZenProcDocu *docu = GetOwner())
    WriteOperatorReference(*docu, root, checkReferences);
}

void ZenProcDocuFormal::SeedFromInterface() {
  ZenOperatorDescr *interface = m_owner ? m_owner->GetOwningOperation()
                                        : nullptr;
  if (!interface)
    return;
  if (dynamic_cast<ZenProcInterface *>(interface)) {
    const std::string key = ZenProcDocu::DefaultLanguage;
    ZenProcDocuSlot::RegisterAll();
    if (const ZenProcDocuSlot *slot = ZenProcDocuSlot::Find("chapters")) {
      std::list<std::string> chapters;
      interface->GetChapters(chapters);
      SetData(*slot, key, slot->name, chapters);
    }
    if (const ZenProcDocuSlot *slot = ZenProcDocuSlot::Find("short"))
      SetText(*slot, key, slot->name, interface->GetShortDescription());
  }
  for (int group = 0; group < 4; ++group)
    for (const ZenParamDescr *param : interface->GetParams(group))
      // A name used twice keeps one table.
      if (param && !GetParamFormal(param->GetName()))
        AddParam(param->GetName());
}

ZenProcDocuFormalBase *ZenProcDocuFormal::AddParam(const std::string &name) {
  std::unique_ptr<ZenProcDocuFormalBase> &table = m_params[name];
  if (table)
    throw ZbException(__FILE__, __LINE__, 20045,
                      "AddParam: parameter in docu already defined: %s",
                      name.c_str());
  table.reset(new ZenProcDocuFormalBase(m_owner, true));
  return table.get();
}

ZenProcDocuFormalBase *
ZenProcDocuFormal::RenameParam(const std::string &oldName,
                               const std::string &newName) {
  auto old = m_params.find(oldName);
  if (old == m_params.end())
    throw ZbException(__FILE__, __LINE__, 20044,
                      "RenameParam: parameter in docu not defined: %s",
                      oldName.c_str());
  if (oldName == newName)
    return old->second.get();
  if (m_params.count(newName))
    throw ZbException(__FILE__, __LINE__, 20045,
                      "RenameParam: parameter in docu already defined: %s",
                      newName.c_str());
  std::unique_ptr<ZenProcDocuFormalBase> table = std::move(old->second);
  m_params.erase(old);
  ZenProcDocuFormalBase *result = table.get();
  m_params[newName] = std::move(table);
  return result;
}

bool ZenProcDocuFormal::RemoveParam(const std::string &name) {
  return m_params.erase(name) != 0;
}

ZenProcDocuFormalBase *
ZenProcDocuFormal::GetParamFormal(const std::string &name) const {
  auto it = m_params.find(name);
  return it == m_params.end() ? nullptr : it->second.get();
}
