#include "common/core/ZPProperty.h"

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/string_generator.hpp>

namespace ZPCommon {

const boost::uuids::uuid &RootNamespace() {
  static const boost::uuids::uuid root =
      boost::uuids::string_generator()("{01234567-89ab-cdef-0123-456789abcdef}");
  return root;
}

boost::uuids::uuid NameUuid(const boost::uuids::uuid &space, const std::string &name) {
  return boost::uuids::name_generator_sha1(space)(name);
}

boost::uuids::uuid ClassNamespace(const std::string &className) {
  return NameUuid(RootNamespace(), className);
}

Property::Property(const std::string &name, const boost::uuids::uuid &id, Validator validator)
    : m_name(name), m_validator(std::move(validator)), m_id(id) {}

void Property::SetFromText(PropertyMap &owner, const std::string &text) {
  if (m_fromText)
    m_fromText(text, m_value);
  RunOnChange(owner);
}

ValidationMessage Property::Validate(const PropertyMap &root) const {
  if (m_validator)
    return m_validator(root, *this);
  return ValidationMessage{m_id, m_name, 1, I18NString()};
}

Property::Validator Property::NoValidation() {
  return [](const PropertyMap &, const Property &property) {
    return ValidationMessage{property.GetId(), property.GetName(), 1, I18NString()};
  };
}

} // namespace ZPCommon
