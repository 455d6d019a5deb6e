//===- ZenProcDocuSlot.cpp - Documentation slots and their values ---------===//

#include "codemodel/docu/ZenProcDocuSlot.h"

#include "codemodel/docu/ZenProcDocu.h"
#include "infra/ZbException.h"
#include "utilities/ZbTranslate.h"

#include <vector>

namespace {

// Slots dropped by a clear stay alive: tables created before it still point
// at them.
std::vector<std::unique_ptr<ZenProcDocuSlot>> &RetiredSlots() {
  static std::vector<std::unique_ptr<ZenProcDocuSlot>> retired;
  return retired;
}

struct SlotRow {
  const char *name;
  const char *label;
  bool paramSlot;
  bool isList;
  bool languageDependent;
  const char *refElement;
  const char *refItemAttribute;
  const char *refItemElement;
};

const bool Proc = false, Param = true, Text = false, List = true,
           PerLang = true, Shared = false;

const SlotRow kSlots[] = {
    {"library", "Library", Proc, Text, PerLang, "ignore", "", ""},
    {"short", "Short Description", Proc, Text, PerLang, "summary", "", ""},
    {"abstract", "Description", Proc, Text, PerLang, "description", "", ""},
    {"warning", "Warning", Proc, Text, PerLang, "", "", ""},
    {"complexity", "Complexity", Proc, Text, PerLang, "", "", ""},
    {"attention", "Attention", Proc, Text, PerLang, "", "", ""},
    {"result_state", "Result", Proc, Text, PerLang, "result", "", ""},
    {"references", "References", Proc, Text, PerLang, "", "", ""},
    {"example", "Example", Proc, Text, PerLang, "", "", ""},
    {"chapters", "", Proc, List, PerLang, "ignore", "name", "chapter"},
    {"keywords", "Keywords", Proc, List, PerLang, "keywords", "id", "keyword"},
    {"alternatives", "Alternatives", Proc, List, Shared, "alternatives", "id",
     "opref"},
    {"see_also", "See also", Proc, List, Shared, "see", "id", "opref"},
    {"predecessor", "Possible Predecessors", Proc, List, Shared,
     "predecessors", "id", "opref"},
    {"successor", "Possible Successors", Proc, List, Shared, "successors",
     "id", "opref"},
    {"description", "", Param, Text, PerLang, "summary", "", ""},
    {"file_ext_descr", "", Param, List, PerLang, "file_ext_descrs", "",
     "file_ext_descr"},
    {"sem_type", "", Param, Text, Shared, "ignore", "", ""},
    {"default_type", "", Param, Text, Shared, "ignore", "", ""},
    {"default_value", "Default Value", Param, Text, Shared, "default", "", ""},
    {"value_function", "", Param, Text, Shared, "function", "", ""},
    {"assertion", "Restriction", Param, Text, Shared, "", "", ""},
    {"value_min", "", Param, Text, Shared, "ignore", "", ""},
    {"value_max", "", Param, Text, Shared, "ignore", "", ""},
    {"value_number", "Number of elements", Param, Text, Shared, "", "", ""},
    {"step_rec", "Recommended increment", Param, Text, Shared, "", "", ""},
    {"step_min", "Minimum increment", Param, Text, Shared, "", "", ""},
    {"mixed_type", "", Param, Text, Shared, "", "", ""},
    {"multivalue", "", Param, Text, Shared, "ignore", "", ""},
    {"multichannel", "", Param, Text, Shared, "ignore", "", ""},
    {"type_list", "", Param, List, Shared, "", "name", "subtype"},
    {"values", "Suggested Values", Param, List, Shared, "value_suggestions",
     "", "value"},
    {"value_list", "List of Values", Param, List, Shared, "value_list", "",
     "value"},
    {"file_ext", "", Param, List, Shared, "", "ext", "fileext"},
};

} // namespace

std::string ZenProcDocuSlot::ReferenceElement() const {
  return !refElement.empty() || isList ? refElement : name;
}

ZenProcDocuSlot::RegistryMap &ZenProcDocuSlot::Registry() {
  static RegistryMap registry;
  return registry;
}

ZenProcDocuSlot *ZenProcDocuSlot::Register(
    const std::string &name, const std::string &label, bool languageDependent,
    bool isList, bool isParamSlot, const std::string &refElement,
    const std::string &refItemAttribute, const std::string &refItemElement) {
  std::unique_ptr<ZenProcDocuSlot> &slot = Registry()[name];
  if (!slot)
    slot.reset(new ZenProcDocuSlot);
  slot->name = name;
  slot->label = label;
  slot->languageDependent = languageDependent;
  slot->isList = isList;
  slot->isParamSlot = isParamSlot;
  slot->refElement = refElement;
  slot->refItemAttribute = refItemAttribute;
  slot->refItemElement = refItemElement;
  return slot.get();
}

void ZenProcDocuSlot::RegisterAll() {
  if (!Registry().empty())
    return;
  for (const SlotRow &row : kSlots) {
    std::string label;
    if (std::string(row.label) == "Default Value")
      label = row.label;
    else if (*row.label)
      label = ZbTranslate(row.label, nullptr, -1, "Zb");
    Register(row.name, label, row.languageDependent, row.isList,
             row.paramSlot, row.refElement, row.refItemAttribute,
             row.refItemElement);
  }
}

void ZenProcDocuSlot::ClearRegistry() {
  RegistryMap &registry = Registry();
  for (auto &entry : registry)
    RetiredSlots().push_back(std::move(entry.second));
  registry.clear();
}

const ZenProcDocuSlot *ZenProcDocuSlot::Find(const std::string &name) {
  const RegistryMap &registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() ? nullptr : it->second.get();
}

//===----------------------------------------------------------------------===//
// ZenProcDocuElement
//===----------------------------------------------------------------------===//

std::string ZenProcDocuElement::GetText() const {
  if (m_values.empty())
    return std::string();
  if (m_values.size() == 1)
    return m_values.front();
  std::string text;
  for (const std::string &value : m_values) {
    if (&value != &m_values.front())
      text += ',';
    text += value;
  }
  return text;
}

bool ZenProcDocuElement::IsEmpty() const {
  return m_values.empty() || (m_values.size() == 1 && m_values.front().empty());
}

bool ZenProcDocuElement::SetText(const std::string &text) {
  if (IsListSlot())
    return SetData(SplitDocuList(text));
  if (m_values.size() == 1) {
    if (m_values.front() == text)
      return false;
    m_values.front() = text;
    return true;
  }
  m_values.clear();
  m_values.push_back(text);
  return true;
}

bool ZenProcDocuElement::SetData(const std::list<std::string> &values) {
  if (!IsListSlot())
    throw ZbException(__FILE__, __LINE__, 20015,
                      "SetData: accessing a text docu element like a list: %s",
                      SlotName().c_str());
  if (values == m_values)
    return false;
  m_values = values;
  return true;
}

void ZenProcDocuElement::GetData(std::list<std::string> &out) const {
  if (!IsListSlot())
    throw ZbException(__FILE__, __LINE__, 20015,
                      "GetData: accessing a text docu element like a list: %s",
                      SlotName().c_str());
  out = m_values;
}
