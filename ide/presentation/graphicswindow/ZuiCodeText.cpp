#include "graphicswindow/ZuiCodeText.h"

std::string ZuiQuotedText(const std::string &text) { return "'" + text + "'"; }

std::string ZuiTupleLiteral(const ZenTuple &tuple) {
  std::string text;
  tuple.ToString(text, 0, ZenTuple::TextUtf8, "[", ",", "]");
  return text;
}

std::string ZuiFirstElementText(const ZenTuple &tuple) {
  return tuple.length > 0 ? tuple.At(0).GetString() : std::string();
}
