#include "common/core/ZPI18NString.h"

#include <climits>

namespace ZPCommon {

I18NString::I18NString(const char *text, const char *context)
    : m_context(context ? context : ""), m_text(text ? text : "") {}

I18NString::I18NString(const char *context, const std::string &text,
                       const std::vector<std::string> &args)
    : m_context(context ? context : ""), m_text(text), m_args(args) {}

I18NString &I18NString::Arg(const std::string &value) {
  m_args.push_back(value);
  return *this;
}

namespace {

/// The smallest placeholder number in `text` (1..99), or INT_MAX.
int LowestPlaceholder(const std::string &text) {
  int lowest = INT_MAX;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%' || !isdigit(static_cast<unsigned char>(text[i + 1])))
      continue;
    int number = text[i + 1] - '0';
    if (i + 2 < text.size() && isdigit(static_cast<unsigned char>(text[i + 2])))
      number = number * 10 + (text[i + 2] - '0');
    if (number > 0 && number < lowest)
      lowest = number;
  }
  return lowest;
}

} // namespace

std::string SubstituteArguments(std::string text, const std::vector<std::string> &args) {
  for (const std::string &arg : args) {
    const int number = LowestPlaceholder(text);
    if (number == INT_MAX)
      break;
    const std::string marker = "%" + std::to_string(number);
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, from)) {
      // "%1" must not be the start of "%10".
      const size_t end = at + marker.size();
      if (number < 10 && end < text.size() && isdigit(static_cast<unsigned char>(text[end]))) {
        result.append(text, from, end - from);
        from = end;
        continue;
      }
      result.append(text, from, at - from);
      result += arg;
      from = end;
    }
    result.append(text, from, std::string::npos);
    text = result;
  }
  return text;
}

std::string UntranslatedI18NString(const I18NString &text) {
  return SubstituteArguments(text.GetText(), text.GetArgs());
}

} // namespace ZPCommon
