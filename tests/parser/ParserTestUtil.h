//===- ParserTestUtil.h - Parsing texts in tests ----------------*- C++ -*-===//

#ifndef ZEPH_TESTS_PARSER_PARSERTESTUTIL_H
#define ZEPH_TESTS_PARSER_PARSERTESTUTIL_H

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenTextRange.h"
#include "parser/ZenParser.h"
#include "utilities/ZenParseTreeError.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

/// A range on ASCII text: byte and character columns agree.
inline ZenTextRange At(int begin, int end) {
  return ZenTextRange(begin, begin, end, end);
}

inline ZenTextRange ErrorRange(const ZenParseTreeError &e) {
  return ZenTextRange(e.begin[0], e.begin[1], e.end[0], e.end[1]);
}

/// One syntax error as the tests compare it.
struct ErrorInfo {
  int64_t code;
  ZenTextRange range;
  int category;
};

inline bool operator==(const ErrorInfo &a, const ErrorInfo &b) {
  return a.code == b.code && a.range == b.range && a.category == b.category;
}

inline std::ostream &operator<<(std::ostream &os, const ErrorInfo &e) {
  return os << "{" << e.code << " (" << e.range.startByte << ","
            << e.range.startChar << ")-(" << e.range.endByte << ","
            << e.range.endChar << ") cat " << e.category << "}";
}

/// The errors of a list in order.
inline std::vector<ErrorInfo> Errors(const ZenParseTreeErrorList &list) {
  std::vector<ErrorInfo> out;
  for (const ZenParseTreeError *e : list.errors)
    out.push_back({e->code, ErrorRange(*e), e->level});
  return out;
}

inline std::vector<int64_t> Codes(const ZenParseTreeErrorList &list) {
  std::vector<int64_t> out;
  for (const ZenParseTreeError *e : list.errors)
    out.push_back(e->code);
  return out;
}

/// An expression text parsed into a list of its own.
struct ParsedExpr {
  explicit ParsedExpr(const std::string &text) {
    ZenParseTree *raw = nullptr;
    count = ZenParseExpressionText(text, raw, &errors);
    tree.reset(raw);
  }
  std::string Text() const { return tree ? tree->GetText(false) : "<null>"; }

  ZenParseTreeErrorList errors{true};
  std::unique_ptr<ZenParseTree> tree;
  int count = 0;
};

/// A line text parsed into a list of its own.
struct ParsedLine {
  explicit ParsedLine(const std::string &text) {
    ZenParseTreeOperator *raw = nullptr;
    count = ZenParseLineText(text, raw, &errors);
    line.reset(raw);
  }
  /// The text of parameter `i`, "<null>" for a missing tree.
  std::string Param(int i) const {
    ZenParseTree *t = line ? line->GetParam(i) : nullptr;
    return t ? t->GetText(false) : "<null>";
  }

  ZenParseTreeErrorList errors{true};
  std::unique_ptr<ZenParseTreeOperator> line;
  int count = 0;
};

#endif
