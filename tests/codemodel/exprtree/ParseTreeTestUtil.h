//===- ParseTreeTestUtil.h - Helpers for expression tree tests --*- C++ -*-===//

#ifndef ZEPH_TESTS_CODEMODEL_PARSETREETESTUTIL_H
#define ZEPH_TESTS_CODEMODEL_PARSETREETESTUTIL_H

#include "codemodel/exprtree/ZenTextRange.h"
#include "infra/ZbException.h"
#include "parser/ZenParseState.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

/// A range on ASCII text: byte and character columns agree.
inline ZenTextRange Span(int begin, int end) {
  return ZenTextRange(begin, begin, end, end);
}

/// Collects the syntax errors recorded while it lives.
struct ErrorCollector {
  ZenParseTreeErrorList list{true};
  ZenParseErrorScope scope{&list};

  size_t Count() const { return list.errors.size(); }
  const ZenParseTreeError &At(size_t i) const {
    auto it = list.errors.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(i));
    return **it;
  }
};

/// The code, and the message when asked, of what `body` throws.
inline int CodeOf(const std::function<void()> &body, std::string *message = nullptr,
                  int *extCode = nullptr) {
  try {
    body();
  } catch (const ZbException &e) {
    if (message)
      *message = e.GetMessage();
    if (extCode)
      *extCode = e.GetExtCode();
    return e.GetCode();
  }
  return 0;
}

inline std::string TupleText(const ZenValueContainer &value) {
  return ZenTuple(value.GetTuple()).ToString();
}

#endif
