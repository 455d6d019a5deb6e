//===- parser.cpp - Fuzzing the program-line parser -----------------------===//
//
// The first byte chooses the entry point, the rest is the text. Every parse
// must end without a crash, a leak or undefined behaviour, and must leave
// the parser fit for the next text.
//
//===----------------------------------------------------------------------===//

#include "codemodel/ZenLineParseResult.h"
#include "codemodel/ZenParseTree.h"
#include "parser/ZenParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
  ZenParseTreeErrorList errors(true);
  try {
    if (data[0] & 1) {
      ZenParseTreeOperator *line = nullptr;
      int count = ZenParseLineText(text, line, &errors);
      if (count != static_cast<int>(errors.errors.size()))
        std::abort();
      if (line) {
        for (int i = 0; i < line->GetParamCount(); ++i)
          if (ZenParseTree *tree = line->GetParam(i))
            (void)tree->GetText(false);
      }
      delete line;
    } else {
      ZenParseTree *tree = nullptr;
      int count = ZenParseExpressionText(text, tree, &errors);
      if (count != static_cast<int>(errors.errors.size()))
        std::abort();
      if (tree)
        (void)tree->GetText(false);
      delete tree;
    }
  } catch (const std::exception &) {
    // Exceptions of node construction leave the entry point by design.
  }
  return 0;
}
