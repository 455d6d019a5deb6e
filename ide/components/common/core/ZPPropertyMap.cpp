#include "common/core/ZPPropertyMap.h"

#include <boost/uuid/random_generator.hpp>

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

std::list<ValidationMessage> SelectInvalidMessages(const std::list<ValidationMessage> &messages) {
  std::list<ValidationMessage> out;
  for (const ValidationMessage &message : messages)
    if (message.State == 0)
      out.push_back(message);
  return out;
}

} // namespace ZPCommon
