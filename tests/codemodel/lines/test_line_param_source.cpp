// The source text of one parameter expression, cut from the line's text.

#include "dev_lines_test_support.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"

#include <stdexcept>

using namespace devlines_test;

namespace {

using LineParamSource = RunningProgram;

TEST_F(LineParamSource, EachParameterOfTheParseResultGivesItsOwnText) {
  ZenProcLine *line = Line("  threshold (Image, Region, Low + 2 * 3, 255)");
  ZenParseTreeOperator *parsed = line->GetParseResult(true);
  ASSERT_NE(parsed, nullptr);
  const char *expected[] = {"Image", "Region", "Low + 2 * 3", "255"};
  ASSERT_EQ(parsed->GetParamCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(line->GetParamSourceText(parsed->GetParam(i)), expected[i]);
}

TEST_F(LineParamSource, AnOpenEndRunsToTheLineEndAndAStartBeyondItFails) {
  ZenProcLine *line = Line("threshold (Image, Region, Low, 255)");
  const std::string text = line->GetText();
  ZenParseTreeOperator *parsed = line->GetParseResult(true);
  ASSERT_NE(parsed, nullptr);
  ZenParseTree *tree = parsed->GetParam(2);
  ASSERT_NE(tree, nullptr);
  const int32_t start = tree->GetRange().startByte;
  ASSERT_GT(start, 0);
  tree->SetRange(ZenTextRange(start, start, -1, -1));
  EXPECT_EQ(line->GetParamSourceText(tree), text.substr(start));
  tree->SetRange(ZenTextRange(start, start, start - 1, start - 1));
  EXPECT_EQ(line->GetParamSourceText(tree), text.substr(start));
  const int32_t beyond = static_cast<int32_t>(text.size()) + 1;
  tree->SetRange(ZenTextRange(beyond, beyond, -1, -1));
  EXPECT_THROW(line->GetParamSourceText(tree), std::out_of_range);
  EXPECT_EQ(line->GetParamSourceText(nullptr), "");
}

} // namespace
