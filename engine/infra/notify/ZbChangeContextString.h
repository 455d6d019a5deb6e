//===- ZbChangeContextString.h - Change context with a text -----*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBCHANGECONTEXTSTRING_H
#define ZENGINE_INFRA_ZBCHANGECONTEXTSTRING_H

#include "infra/notify/ZbChangeContext.h"

#include <string>

class ZbChangeContextString : public ZbChangeContext {
public:
  ZbChangeContextString(const std::string &text, int32_t type, int64_t value = 0)
      : ZbChangeContext(type, value), m_text(text) {}
  /// Empty text: what a subscription builds from a type code alone.
  explicit ZbChangeContextString(int32_t type) : ZbChangeContext(type) {}

  const std::string &GetText() const { return m_text; }

private:
  std::string m_text;
};

#endif
