//===- ZPPropertyMap.h - The generic record of the common components -*- C++ -*-===//
//
// An ordered set of named, typed, validated properties plus owned child
// maps. Derived classes only pass their type tag and define properties.
//
//===----------------------------------------------------------------------===//

#ifndef ZP_COMMON_CORE_ZPPROPERTYMAP_H
#define ZP_COMMON_CORE_ZPPROPERTYMAP_H

#include "common/core/ZPException.h"
#include "common/core/ZPProperty.h"

#include <boost/uuid/uuid.hpp>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace ZPCommon {

/// One difference between two versions of a map (or of its messages).
struct PropertyChange {
  enum KindValue { Changed = 0, Removed = 1, Added = 2 };
  int Kind;
  boost::uuids::uuid Id;
  bool operator==(const PropertyChange &other) const {
    return Kind == other.Kind && Id == other.Id;
  }
};

class PropertyMap {
public:
  explicit PropertyMap(int typeTag);
  PropertyMap(const PropertyMap &other);
  PropertyMap &operator=(const PropertyMap &other);
  virtual ~PropertyMap() = default;

  virtual std::unique_ptr<PropertyMap> Clone() const;
  virtual bool operator==(const PropertyMap &other) const;
  bool operator!=(const PropertyMap &other) const { return !(*this == other); }

  int GetTypeTag() const { return m_typeTag; }
  bool IsOfType(int tag) const { return m_typeTag == tag; }
  const boost::uuids::uuid &GetId() const { return m_id; }

  /// Stores the value (its type decides the text form and equality) and
  /// runs the property's change handler. Unknown key: UnknownPropertyException.
  template <typename T> void SetValue(const std::string &key, const T &value) {
    Property &property = Find(key);
    property.SetValue(value);
    property.RunOnChange(*this);
  }
  void SetValue(const std::string &key, const char *value) { SetValue(key, std::string(value)); }
  /// Unknown key: UnknownPropertyException; another stored type: bad_any_cast.
  template <typename T> const T &GetValue(const std::string &key) const {
    return Find(key).GetValue<T>();
  }

  Property *FindProperty(const std::string &key);
  const Property *FindProperty(const std::string &key) const;
  const Property *FindPropertyById(const boost::uuids::uuid &id) const;
  int IndexOfProperty(const boost::uuids::uuid &id) const;
  const std::vector<Property> &GetProperties() const { return m_properties; }

  const std::vector<std::unique_ptr<PropertyMap>> &GetChildren() const { return m_children; }
  void SetChildren(std::vector<std::unique_ptr<PropertyMap>> children) {
    m_children = std::move(children);
  }
  void RemoveChildrenOfType(int tag);
  template <typename T> void SetChildrenOfType(int tag, const std::vector<T> &items) {
    RemoveChildrenOfType(tag);
    for (const T &item : items)
      if (item.GetTypeTag() == tag)
        m_children.push_back(item.Clone());
  }
  template <typename T> std::vector<T *> GetChildrenOfType(int tag) const {
    std::vector<T *> out;
    for (const auto &child : m_children)
      if (child->GetTypeTag() == tag)
        out.push_back(static_cast<T *>(child.get()));
    return out;
  }

  /// One message per property of the whole tree, depth first; every
  /// validator sees this map as the root.
  std::list<ValidationMessage> Validate() const;
  /// What differs in `other`, the later version: removed, then added,
  /// then changed properties, each in ascending identifier order.
  std::vector<PropertyChange> Diff(const PropertyMap &other) const;

protected:
  template <typename T>
  void DefineProperty(const std::string &key, const boost::uuids::uuid &id, const T &defaultValue,
                      Property::Validator validator) {
    Property property(key, id, std::move(validator));
    property.SetValue(defaultValue);
    m_properties.push_back(std::move(property));
  }
  void DefineProperty(const std::string &key, const boost::uuids::uuid &id,
                      const char *defaultValue, Property::Validator validator) {
    DefineProperty(key, id, std::string(defaultValue), std::move(validator));
  }

private:
  Property &Find(const std::string &key);
  const Property &Find(const std::string &key) const;
  void ValidateInto(const PropertyMap &root, std::list<ValidationMessage> &out) const;

  std::vector<Property> m_properties;
  std::vector<std::unique_ptr<PropertyMap>> m_children;
  int m_typeTag;
  boost::uuids::uuid m_id;
};

/// As PropertyMap::Diff, over messages keyed by their property.
std::vector<PropertyChange> DiffValidationMessages(const std::list<ValidationMessage> &before,
                                                   const std::list<ValidationMessage> &after);
/// The first message for the property, or null.
const ValidationMessage *FindValidationMessage(const std::list<ValidationMessage> &messages,
                                               const boost::uuids::uuid &propertyId);
/// The messages whose state is invalid, in order.
std::list<ValidationMessage> SelectInvalidMessages(const std::list<ValidationMessage> &messages);

/// A map class's property identifiers: the class namespace is computed once.
#define ZP_PROPERTY_ID(className, key)                                                             \
  ([]() -> const boost::uuids::uuid & {                                                            \
    static const boost::uuids::uuid id =                                                           \
        ::ZPCommon::NameUuid(::ZPCommon::ClassNamespace(className), key);                          \
    return id;                                                                                     \
  }())

} // namespace ZPCommon

#endif
