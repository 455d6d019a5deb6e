//===- parser.cpp - Fuzzing the program-line parser -----------------------===//
//
// The first byte chooses the entry point, the rest is the text. Every parse
// must end without a crash, a leak or undefined behaviour, and must leave
// the parser fit for the next text.
//
//===----------------------------------------------------------------------===//

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "parser/ZenParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Rendering a damaged tree (a dict entry without its value) raises by
// design; only crashes, leaks and undefined behaviour count.
void Render(const ZenParseTree *tree) {
  try {
    if (tree)
      (void)tree->GetText(false);
  } catch (...) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
  ZenParseTreeErrorList errors(true);
  try {
    if (data[0] & 1) {
      ZenParseTreeOperator *raw = nullptr;
      int count = ZenParseLineText(text, raw, &errors);
      std::unique_ptr<ZenParseTreeOperator> line(raw);
      if (count != static_cast<int>(errors.errors.size()))
        std::abort();
      for (int i = 0; line && i < line->GetParamCount(); ++i)
        Render(line->GetParam(i));
    } else {
      ZenParseTree *raw = nullptr;
      int count = ZenParseExpressionText(text, raw, &errors);
      std::unique_ptr<ZenParseTree> tree(raw);
      if (count != static_cast<int>(errors.errors.size()))
        std::abort();
      Render(tree.get());
    }
  } catch (...) {
    // Exceptions of node construction leave the entry point by design.
  }
  return 0;
}
