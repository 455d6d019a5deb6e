//===- ZenProcDocu.cpp - Documentation of an operation --------------------===//

#include "codemodel/ZenProcDocu.h"

#include "infra/ZbException.h"
#include "utilities/ZenString.h"
#include "utilities/ZenXmlChars.h"

#include <cstring>
#include <set>

namespace {

bool IsElement(xmlNodePtr node, const char *name) {
  return node && node->type == XML_ELEMENT_NODE &&
         (!name || std::strcmp(reinterpret_cast<const char *>(node->name),
                               name) == 0);
}

std::string Attribute(xmlNodePtr element, const char *name) {
  ZenXmlChars value(xmlGetProp(element, reinterpret_cast<const xmlChar *>(name)));
  return value.CStr() ? value.CStr() : "";
}

const char *FirstText(xmlNodePtr element) {
  for (xmlNodePtr child = element->children; child; child = child->next)
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
      return reinterpret_cast<const char *>(child->content);
  return nullptr;
}

} // namespace

bool ZenProcDocu::IsListSlot(const std::string &slot) {
  static const std::set<std::string> lists = {
      "alternatives", "chapters",  "example",   "file_ext",
      "keywords",     "module",    "predecessor", "references",
      "see_also",     "successor", "type_list", "value_list",
      "values"};
  return lists.count(slot) != 0;
}

ZenProcDocu::ZenProcDocu(xmlDocPtr document) : m_document(document) {}

ZenProcDocu::~ZenProcDocu() {
  if (m_document)
    xmlFreeDoc(m_document);
}

void ZenProcDocu::ReadSlot(xmlNodePtr element, SlotTable &table) {
  std::string name = reinterpret_cast<const char *>(element->name);
  Slot slot;
  slot.isList = IsListSlot(name);
  if (slot.isList) {
    for (xmlNodePtr child = element->children; child; child = child->next) {
      if (child->type == XML_TEXT_NODE) {
        for (const std::string &piece :
             SplitString(reinterpret_cast<const char *>(child->content), ',',
                         ZenSplitTrim))
          slot.values.push_back(piece);
      } else if (IsElement(child, "item")) {
        const char *text = FirstText(child);
        if (text && *text)
          slot.values.push_back(text);
      }
    }
    if (slot.values.empty()) {
      table.erase(name);
      return;
    }
  } else {
    const char *text = FirstText(element);
    if (!text)
      return;
    if (!*text) {
      table.erase(name);
      return;
    }
    slot.text = text;
  }
  table[name] = std::move(slot);
}

void ZenProcDocu::EnsureFormal() const {
  std::call_once(m_readOnce, [this] {
    xmlNodePtr root = m_document ? xmlDocGetRootElement(m_document) : nullptr;
    if (!IsElement(root, "docu") && !IsElement(root, "proc_docu"))
      return;
    for (xmlNodePtr child = root->children; child; child = child->next) {
      if (!IsElement(child, nullptr))
        continue;
      if (!IsElement(child, "parameters")) {
        ReadSlot(child, m_slots);
        continue;
      }
      for (xmlNodePtr param = child->children; param; param = param->next) {
        if (!IsElement(param, "parameter"))
          continue;
        SlotTable &table = m_params[Attribute(param, "id")];
        std::string semType = Attribute(param, "semtype");
        if (!semType.empty())
          table["sem_type"].text = semType;
        std::string defaultValue = Attribute(param, "default");
        if (!defaultValue.empty())
          table["default_value"].text = defaultValue;
        for (xmlNodePtr slot = param->children; slot; slot = slot->next)
          if (IsElement(slot, nullptr))
            ReadSlot(slot, table);
      }
    }
  });
}

void ZenProcDocu::GetFormalData(std::string &out,
                                const std::string &slot) const {
  EnsureFormal();
  auto it = m_slots.find(slot);
  if (it == m_slots.end())
    out.clear();
  else if (it->second.isList)
    out = JoinStrings(it->second.values, ", ");
  else
    out = it->second.text;
}

void ZenProcDocu::GetData(const std::string &slot,
                          std::list<std::string> &out) const {
  EnsureFormal();
  out.clear();
  auto it = m_slots.find(slot);
  if (it == m_slots.end())
    return;
  if (!it->second.isList)
    throw ZbException(__FILE__, __LINE__, 20015,
                      "GetData: accessing a text docu element like a list: %s",
                      slot.c_str());
  out = it->second.values;
}

void ZenProcDocu::GetParamText(std::string &out, const std::string &param,
                               const std::string &slot) const {
  EnsureFormal();
  auto table = m_params.find(param);
  if (table == m_params.end())
    throw ZbException(__FILE__, __LINE__, 20044,
                      "in %s: parameter for docu not defined: %s",
                      "GetParamText", param.c_str());
  auto it = table->second.find(slot);
  if (it == table->second.end())
    out.clear();
  else if (it->second.isList)
    out = JoinStrings(it->second.values, ", ");
  else
    out = it->second.text;
}

void ZenProcDocu::GetParamData(const std::string &param,
                               const std::string &slot,
                               std::list<std::string> &out) const {
  EnsureFormal();
  out.clear();
  auto table = m_params.find(param);
  if (table == m_params.end())
    throw ZbException(__FILE__, __LINE__, 20044,
                      "in %s: parameter for docu not defined: %s",
                      "GetParamData", param.c_str());
  auto it = table->second.find(slot);
  if (it == table->second.end())
    return;
  if (!it->second.isList)
    throw ZbException(__FILE__, __LINE__, 20015,
                      "GetData: accessing a text docu element like a list: %s",
                      slot.c_str());
  out = it->second.values;
}

std::string ZenProcDocu::WriteHtmlReference(const std::string &,
                                            const std::string &,
                                            unsigned) const {
  // Reference pages come with the documentation output.
  return std::string();
}

ZenProcDocu *ZenProcDocu::Clone() const {
  xmlDocPtr copy = m_document ? xmlCopyDoc(m_document, 1) : nullptr;
  if (m_document && !copy)
    return nullptr;
  return new ZenProcDocu(copy);
}
