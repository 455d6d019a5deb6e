//===- ZPProperty.h - One named, typed, validated value -------------*- C++ -*-===//

#ifndef ZP_COMMON_CORE_ZPPROPERTY_H
#define ZP_COMMON_CORE_ZPPROPERTY_H

#include "common/core/ZPI18NString.h"

#include <boost/any.hpp>
#include <boost/uuid/uuid.hpp>

#include <functional>
#include <list>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>

namespace ZPCommon {

class PropertyMap;

/// The verdict of a validator; `State` 1 valid, 0 invalid.
struct ValidationMessage {
  boost::uuids::uuid PropertyId{};
  std::string PropertyName;
  int State = 1;
  I18NString Message;

  bool operator==(const ValidationMessage &other) const {
    return PropertyId == other.PropertyId && PropertyName == other.PropertyName &&
           State == other.State && Message == other.Message;
  }
};

/// The root of all property identifiers, fixed so that stored files keep them.
const boost::uuids::uuid &RootNamespace();
/// The version-5 UUID of `name` in `space`.
boost::uuids::uuid NameUuid(const boost::uuids::uuid &space, const std::string &name);
/// The namespace of a map class: the UUID of its class name in the root.
boost::uuids::uuid ClassNamespace(const std::string &className);

class Property {
public:
  using Validator = std::function<ValidationMessage(const PropertyMap &, const Property &)>;
  using OnChangeFunction = std::function<void(PropertyMap &, boost::any &)>;

  /// A selected value out of labelled options.
  struct Choice {
    int Value = 0;
    std::map<int, I18NString> Options;
    bool operator==(const Choice &other) const {
      return Value == other.Value && Options == other.Options;
    }
  };

  Property(const std::string &name, const boost::uuids::uuid &id, Validator validator);

  const std::string &GetName() const { return m_name; }
  const boost::uuids::uuid &GetId() const { return m_id; }
  const boost::any &GetValue() const { return m_value; }
  template <typename T> const T &GetValue() const { return boost::any_cast<const T &>(m_value); }

  std::string GetText() const { return m_toText ? m_toText(m_value) : std::string(); }
  void SetFromText(PropertyMap &owner, const std::string &text);

  void SetOnChange(OnChangeFunction callback) { m_onChange = std::move(callback); }
  void SetValidator(Validator validator) { m_validator = std::move(validator); }
  ValidationMessage Validate(const PropertyMap &root) const;

  /// Every value valid.
  static Validator NoValidation();

  /// Compares values only.
  bool operator==(const Property &other) const {
    return m_equals ? m_equals(m_value, other.m_value) : false;
  }
  bool operator!=(const Property &other) const { return !(*this == other); }

private:
  friend class PropertyMap;
  template <typename T> void SetValue(const T &value);
  void RunOnChange(PropertyMap &owner) {
    if (m_onChange)
      m_onChange(owner, m_value);
  }

  std::string m_name;
  boost::any m_value;
  std::function<bool(const boost::any &, const boost::any &)> m_equals;
  std::function<std::string(const boost::any &)> m_toText;
  std::function<void(const std::string &, boost::any &)> m_fromText;
  OnChangeFunction m_onChange;
  Validator m_validator;
  boost::uuids::uuid m_id;
};

namespace detail {

template <typename T> struct ValueText {
  static std::string To(const T &value) {
    std::stringstream out;
    if constexpr (std::is_enum<T>::value)
      out << static_cast<int>(value);
    else
      out << value;
    return out.str();
  }
  static void From(const std::string &text, T &value) {
    std::stringstream in(text);
    if constexpr (std::is_enum<T>::value) {
      int number = 0;
      in >> number;
      value = static_cast<T>(number);
    } else {
      in >> value;
    }
  }
};
template <> struct ValueText<std::string> {
  static std::string To(const std::string &value) { return value; }
  static void From(const std::string &text, std::string &value) { value = text; }
};
template <> struct ValueText<Property::Choice> {
  static std::string To(const Property::Choice &value) { return std::to_string(value.Value); }
  static void From(const std::string &text, Property::Choice &value) {
    value.Value = std::stoi(text);
  }
};
template <> struct ValueText<I18NString> {
  static std::string To(const I18NString &value) { return value.GetText(); }
  static void From(const std::string &, I18NString &) {}
};
template <> struct ValueText<std::list<I18NString>> {
  static std::string To(const std::list<I18NString> &) { return std::string(); }
  static void From(const std::string &, std::list<I18NString> &value) { value.clear(); }
};

} // namespace detail

template <typename T> void Property::SetValue(const T &value) {
  m_value = value;
  m_equals = [](const boost::any &a, const boost::any &b) {
    const T *other = boost::any_cast<T>(&b);
    const T *own = boost::any_cast<T>(&a);
    return other && own && *own == *other;
  };
  m_toText = [](const boost::any &a) {
    const T *own = boost::any_cast<T>(&a);
    return own ? detail::ValueText<T>::To(*own) : std::string();
  };
  m_fromText = [](const std::string &text, boost::any &a) {
    if (T *own = boost::any_cast<T>(&a))
      detail::ValueText<T>::From(text, *own);
  };
}

} // namespace ZPCommon

#endif
