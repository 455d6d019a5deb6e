#include "common/core/ZPPropertyMap.h"

#include <boost/uuid/random_generator.hpp>

#include <map>

namespace ZPCommon {

PropertyMap::PropertyMap(int typeTag) : m_typeTag(typeTag) {
  // Boost draws the bytes from the system's random source (getrandom).
  m_id = boost::uuids::random_generator()();
}

PropertyMap::PropertyMap(const PropertyMap &other) : PropertyMap(other.m_typeTag) { *this = other; }

PropertyMap &PropertyMap::operator=(const PropertyMap &other) {
  if (this == &other)
    return *this;
  m_id = other.m_id;
  m_properties = other.m_properties;
  m_typeTag = other.m_typeTag;
  std::vector<std::unique_ptr<PropertyMap>> children;
  for (const auto &child : other.m_children)
    children.push_back(child->Clone());
  m_children = std::move(children);
  return *this;
}

std::unique_ptr<PropertyMap> PropertyMap::Clone() const {
  return std::make_unique<PropertyMap>(*this);
}

bool PropertyMap::operator==(const PropertyMap &other) const {
  if (m_children.size() != other.m_children.size())
    return false;
  for (size_t i = 0; i < m_children.size(); ++i)
    if (!(*m_children[i] == *other.m_children[i]))
      return false;
  if (m_typeTag != other.m_typeTag || m_properties.size() != other.m_properties.size())
    return false;
  for (size_t i = 0; i < m_properties.size(); ++i)
    if (!(m_properties[i] == other.m_properties[i]))
      return false;
  return true;
}

Property *PropertyMap::FindProperty(const std::string &key) {
  for (Property &property : m_properties)
    if (property.GetName() == key)
      return &property;
  return nullptr;
}

const Property *PropertyMap::FindProperty(const std::string &key) const {
  return const_cast<PropertyMap *>(this)->FindProperty(key);
}

const Property *PropertyMap::FindPropertyById(const boost::uuids::uuid &id) const {
  const int index = IndexOfProperty(id);
  return index < 0 ? nullptr : &m_properties[static_cast<size_t>(index)];
}

int PropertyMap::IndexOfProperty(const boost::uuids::uuid &id) const {
  for (size_t i = 0; i < m_properties.size(); ++i)
    if (m_properties[i].GetId() == id)
      return static_cast<int>(i);
  return -1;
}

Property &PropertyMap::Find(const std::string &key) {
  if (Property *property = FindProperty(key))
    return *property;
  throw UnknownPropertyException(key);
}

const Property &PropertyMap::Find(const std::string &key) const {
  return const_cast<PropertyMap *>(this)->Find(key);
}

void PropertyMap::RemoveChildrenOfType(int tag) {
  std::vector<std::unique_ptr<PropertyMap>> kept;
  for (auto &child : m_children)
    if (child->GetTypeTag() != tag)
      kept.push_back(std::move(child));
  m_children = std::move(kept);
}

std::list<ValidationMessage> PropertyMap::Validate() const {
  std::list<ValidationMessage> out;
  ValidateInto(*this, out);
  return out;
}

void PropertyMap::ValidateInto(const PropertyMap &root, std::list<ValidationMessage> &out) const {
  for (const Property &property : m_properties)
    out.push_back(property.Validate(root));
  for (const auto &child : m_children)
    child->ValidateInto(root, out);
}

namespace {

/// Removed, added, then changed identifiers, each ascending.
template <typename Item, typename IdOf, typename Equal>
std::vector<PropertyChange> DiffById(const std::vector<const Item *> &before,
                                     const std::vector<const Item *> &after, IdOf idOf,
                                     Equal equal) {
  std::map<boost::uuids::uuid, const Item *> earlier, later;
  for (const Item *item : before)
    earlier.emplace(idOf(*item), item);
  for (const Item *item : after)
    later.emplace(idOf(*item), item);
  std::vector<PropertyChange> changes;
  for (const auto &entry : earlier)
    if (!later.count(entry.first))
      changes.push_back({PropertyChange::Removed, entry.first});
  for (const auto &entry : later)
    if (!earlier.count(entry.first))
      changes.push_back({PropertyChange::Added, entry.first});
  for (const auto &entry : earlier) {
    auto match = later.find(entry.first);
    if (match != later.end() && !equal(*entry.second, *match->second))
      changes.push_back({PropertyChange::Changed, entry.first});
  }
  return changes;
}

} // namespace

std::vector<PropertyChange> PropertyMap::Diff(const PropertyMap &other) const {
  std::vector<const Property *> before, after;
  for (const Property &property : m_properties)
    before.push_back(&property);
  for (const Property &property : other.m_properties)
    after.push_back(&property);
  return DiffById(
      before, after, [](const Property &p) { return p.GetId(); },
      [](const Property &a, const Property &b) { return a == b; });
}

std::vector<PropertyChange> DiffValidationMessages(const std::list<ValidationMessage> &before,
                                                   const std::list<ValidationMessage> &after) {
  std::vector<const ValidationMessage *> earlier, later;
  for (const ValidationMessage &message : before)
    earlier.push_back(&message);
  for (const ValidationMessage &message : after)
    later.push_back(&message);
  return DiffById(
      earlier, later, [](const ValidationMessage &m) { return m.PropertyId; },
      [](const ValidationMessage &a, const ValidationMessage &b) { return a == b; });
}

const ValidationMessage *FindValidationMessage(const std::list<ValidationMessage> &messages,
                                               const boost::uuids::uuid &propertyId) {
  for (const ValidationMessage &message : messages)
    if (message.PropertyId == propertyId)
      return &message;
  return nullptr;
}

std::list<ValidationMessage> SelectInvalidMessages(const std::list<ValidationMessage> &messages) {
  std::list<ValidationMessage> out;
  for (const ValidationMessage &message : messages)
    if (message.State == 0)
      out.push_back(message);
  return out;
}

} // namespace ZPCommon
