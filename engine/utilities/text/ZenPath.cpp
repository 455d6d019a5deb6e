//===- ZenPath.cpp - A normalised path value with its style ---------------===//

#include "utilities/text/ZenPath.h"

#include "utilities/text/ZenPathUtils.h"

ZenPath::ZenPath(const std::string &text, uint8_t style)
    : m_style(style), m_path(NormalizePath(text, style != 0)),
      m_dashPrefix(text.compare(0, 2, "- ") == 0) {}

ZenPath ZenPath::Append(const ZenPath &other) const {
  return ZenPath(m_path + other.m_path, other.m_style);
}
