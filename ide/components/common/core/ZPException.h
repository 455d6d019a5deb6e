//===- ZPException.h - Exceptions of the common components ---------*- C++ -*-===//

#ifndef ZP_COMMON_CORE_ZPEXCEPTION_H
#define ZP_COMMON_CORE_ZPEXCEPTION_H

#include "common/core/ZPI18NString.h"

#include <string>

namespace ZPCommon {

/// Carries one untranslated message; thrown by value, caught by reference.
class Exception {
public:
  Exception() = default;
  explicit Exception(const I18NString &message) : m_message(message) {}
  virtual ~Exception() = default;

  const I18NString &GetMessage() const { return m_message; }

private:
  I18NString m_message;
};

/// A key that no property of the map has; the message stays empty.
class UnknownPropertyException : public Exception {
public:
  explicit UnknownPropertyException(const std::string &key) : m_key(key) {}
  const std::string &GetKey() const { return m_key; }

private:
  std::string m_key;
};

} // namespace ZPCommon

#endif
