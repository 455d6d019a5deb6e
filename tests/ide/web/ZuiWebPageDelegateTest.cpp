// Only web and mail links from help pages reach the system's browser.
#include "web/ZuiWebPageDelegate.h"

#include <gtest/gtest.h>

namespace {
TEST(WebPageDelegate, OnlyWebAndMailLinksLeaveTheProgram) {
  const std::pair<const char *, bool> cases[] = {
      {"https://example.invalid/doc", true}, {"HTTP://example.invalid", true},
      {"mailto:support@example.invalid", true}, {"file:///etc/passwd", false},
      {"proc://main", false}, {"javascript:alert(1)", false}, {"", false}};
  for (const auto &c : cases)
    EXPECT_EQ(ZuiWebPageDelegate::MayOpenExternally(QUrl(c.first)), c.second) << c.first;
}
} // namespace
