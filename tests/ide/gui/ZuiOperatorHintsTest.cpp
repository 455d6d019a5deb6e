// Hints about operators the environment replaces, and the expansion of the
// proposal tag in operator tool tips.
#include "gui/ZuiProgLineToolTip.h"

#include <gtest/gtest.h>

namespace {
TEST(OperatorHints, RecommendedAndReplacedOperators) {
  QString hint;
  EXPECT_FALSE(IsOperatorRecommended("set_hsi", hint, false));
  EXPECT_EQ(hint, "\nPlease use the operator 'dev_set_color'");
  EXPECT_FALSE(IsOperatorRecommended("disp_obj", hint, true));
  EXPECT_EQ(hint, "\nPlease use the operator '<a href=\"dev_display\">dev_display</a>'");
  EXPECT_FALSE(IsOperatorRecommended("gen_image1", hint, false));
  EXPECT_TRUE(hint.isEmpty());
  EXPECT_FALSE(IsOperatorRecommended("get_modules", hint, false));
  EXPECT_TRUE(hint.contains("File > Properties"));
  EXPECT_TRUE(IsOperatorRecommended("threshold", hint, false));
  EXPECT_TRUE(hint.isEmpty());
}

TEST(OperatorHints, ProposalTagExpansion) {
  const QString tag = OperatorProposalTag;
  bool warned = true;
  EXPECT_EQ(ExpandOperatorProposalTag("plain text", warned, false), "plain text");
  EXPECT_FALSE(warned);

  QString expanded = ExpandOperatorProposalTag("A" + tag + "disp_obj" + tag + "B", warned, false);
  EXPECT_TRUE(warned);
  EXPECT_TRUE(expanded.startsWith("A" + WarningBanner()));
  EXPECT_TRUE(expanded.contains("Using the operator 'disp_obj' in Zephrel is not recommended."));
  EXPECT_TRUE(expanded.endsWith("dev_display'B"));

  EXPECT_EQ(ExpandOperatorProposalTag("A" + tag + "threshold" + tag + "B", warned, false), "AB");
  EXPECT_FALSE(warned);

  SetNoOperatorComment(true);
  EXPECT_EQ(ExpandOperatorProposalTag("A" + tag + "disp_obj" + tag + "B", warned, false), "AB");
  EXPECT_FALSE(warned);
  SetNoOperatorComment(false);
}

TEST(OperatorHints, NullLinesHaveNoToolTip) {
  EXPECT_TRUE(ProgLineToolTip(nullptr, true, nullptr, -1).isEmpty());
  QString text = "x";
  EXPECT_FALSE(GetForLoopCompatibilityHint(nullptr, text, false));
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(MakeHtmlLink("a", ""), "<a href=\"a\">a</a>");
  EXPECT_EQ(MakeHtmlLink("a", "t"), "<a href=\"t\">a</a>");
}
} // namespace
