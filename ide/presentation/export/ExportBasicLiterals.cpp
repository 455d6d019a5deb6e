#include "presentation/export/ExportBasicLiterals.h"

#include "presentation/export/c/ExportCLiterals.h"

std::string BasicStringLiteral(const std::string &text) {
  std::string literal = "\"";
  // Whether the last byte was a control character, so the literal ends in
  // an open concatenation rather than in an open string. (Deciding this
  // from a trailing quote mistakes a doubled quote for it.)
  bool afterControl = false;
  for (unsigned char c : text) {
    if (c < 32) {
      if (afterControl) {
        literal.pop_back();
        literal += "Chr(" + std::to_string(c) + ") + \"";
      }
      else
        literal += "\" + Chr(" + std::to_string(c) + ") + \"";
      afterControl = true;
      continue;
    }
    afterControl = false;
    literal += c == '"' ? std::string("\"\"") : std::string(1, static_cast<char>(c));
  }
  if (afterControl) {
    // Drop the " + \"" that opened a string nothing went into.
    literal.erase(literal.size() - 4);
    return literal;
  }
  return literal + "\"";
}

std::string BasicRealText(double value) {
  std::string text = CRealLiteral(value);
  if (text.front() == '(')
    return text;
  if (text.find_first_of(".eE") == std::string::npos)
    return text + "#";
  if (text.back() == '.')
    return text + "0";
  return text;
}
