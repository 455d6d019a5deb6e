//===- ZPI18NString.h - A translatable text with its arguments -----*- C++ -*-===//
//
// Messages of the common components stay untranslated until they are shown:
// the text carries its translation context and the texts for %1, %2, ...
//
//===----------------------------------------------------------------------===//

#ifndef ZP_COMMON_CORE_ZPI18NSTRING_H
#define ZP_COMMON_CORE_ZPI18NSTRING_H

#include <string>
#include <vector>

namespace ZPCommon {

class I18NString {
public:
  I18NString() = default;
  /// Text first, then context.
  I18NString(const char *text, const char *context);
  I18NString(const char *context, const std::string &text, const std::vector<std::string> &args);

  /// Appends one argument; calls chain.
  I18NString &Arg(const std::string &value);

  const std::string &GetContext() const { return m_context; }
  const std::string &GetText() const { return m_text; }
  const std::vector<std::string> &GetArgs() const { return m_args; }

  bool operator==(const I18NString &other) const {
    return m_context == other.m_context && m_text == other.m_text && m_args == other.m_args;
  }
  bool operator!=(const I18NString &other) const { return !(*this == other); }

private:
  std::string m_context;
  std::string m_text;
  std::vector<std::string> m_args;
};

/// The source text with its arguments put in place of %1, %2, ... (the
/// lowest-numbered placeholder takes the next argument, as Qt's arg does).
std::string UntranslatedI18NString(const I18NString &text);
/// Replaces the lowest-numbered %n placeholders of `text` by the arguments
/// in order; shared by the untranslated form and the Qt translation.
std::string SubstituteArguments(std::string text, const std::vector<std::string> &args);

} // namespace ZPCommon

#endif
