//===- ZenPath.h - A normalised path value with its style -------*- C++ -*-===//
//
// The proxy hands out the installation root and the root of the standard
// procedures as ZenPath values; callers append relative parts to them. The
// style decides whether the normal form ends with "/" (1) or not (0).
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENPATH_H
#define ZENGINE_UTILITIES_ZENPATH_H

#include <cstdint>
#include <string>

class ZenPath {
public:
  ZenPath(const std::string &text, uint8_t style);

  /// This path's text directly followed by `other`'s, in `other`'s style:
  /// the second part brings its own separator ("/procedures").
  ZenPath Append(const ZenPath &other) const;

  const std::string &GetPath() const { return m_path; }
  uint8_t GetStyle() const { return m_style; }
  /// Whether the text given to the constructor began with "- ".
  bool HasDashPrefix() const { return m_dashPrefix; }

private:
  uint8_t m_style;
  std::string m_path;
  bool m_dashPrefix;
};

#endif
