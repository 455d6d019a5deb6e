#include "presentation/export/c/ExportCLiterals.h"

#include <cmath>
#include <cstdio>

std::string CStringLiteral(const std::string &text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c < 32 || c >= 127 || c == '?') {
      // '?' too: keeps trigraph sequences out of the literal.
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\%03o", c);
      out += buffer;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out + "\"";
}

std::string CIntegerLiteral(long long value) {
  if (value == (-9223372036854775807LL - 1))
    return "(-9223372036854775807LL - 1)";
  return std::to_string(value) + "LL";
}

std::string CRealLiteral(double value) {
  if (std::isnan(value))
    return "(0.0/0.0)";
  if (std::isinf(value))
    return value > 0 ? "(1.0/0.0)" : "(-1.0/0.0)";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  std::string text = buffer;
  if (text.find_first_of(".eE") == std::string::npos)
    text += ".0";
  return text;
}
