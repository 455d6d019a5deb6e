#include "utilities/ZbScratchBuffer.h"
#include "utilities/text/ZenNumber.h"
#include "utilities/text/ZenPathUtils.h"
#include "utilities/text/ZenQuotedText.h"
#include "utilities/text/ZenString.h"

#include "zarvik/zmemory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// Code of the ZbException that `call` raises, or 0.
int RaisedCode(const std::function<void()> &call) {
  try {
    call();
  } catch (const ZbException &e) {
    return e.GetCode();
  }
  return 0;
}

} // namespace

TEST(ZbScratchBuffer, AllocationFailureRaisesMemoryError) {
  const std::string longText(5000, 'x');
  struct Case {
    const char *what;
    std::function<void()> call;
  } cases[] = {
      {"FormatString", [&] { FormatString("%s", longText.c_str()); }},
      {"EscapeString", [] { EscapeString("a", ZenEscapeFull, '\''); }},
      {"UnescapeString", [] { UnescapeString("'a'", true, '\''); }},
      {"Resize", [] { ZbScratchBuffer(16); }},
  };
  for (const Case &c : cases) {
    ZMemFailNextAllocations(1);
    EXPECT_EQ(RaisedCode(c.call), 20020) << c.what;
    ZMemFailNextAllocations(0);
  }
  // Short texts are formatted on the stack and need no allocation.
  ZMemFailNextAllocations(1);
  EXPECT_EQ(FormatString("%d", 5), "5");
  ZMemFailNextAllocations(0);
}

TEST(ZbScratchBuffer, BuffersAndLibraryTextsAreReleased) {
  int savedTrace = ZTraceMemory;
  ZTraceMemory = 1;
  int64_t live = ZMemCheckLiveBlocks();
  std::string longText(3000, 'y');
  EXPECT_EQ(FormatString("%s%s", longText.c_str(), longText.c_str()).size(),
            6000u);
  EXPECT_EQ(EscapeString("a\tb", ZenEscapeFull, '"'), "\"a\\tb\"");
  EXPECT_EQ(UnescapeString("\"a\\tb\"", true, '"'), "a\tb");
  EXPECT_EQ(Utf8ToCodeset("caf\xc3\xa9", "ISO-8859-1"), "caf\xe9");
  EXPECT_EQ(AbsolutePath("/a/../b"), "/b");
  {
    ZbScratchBuffer buffer(8);
    buffer.Resize(4096)[4095] = 'z';
  }
  EXPECT_EQ(ZMemCheckLiveBlocks(), live);
  ZTraceMemory = savedTrace;
}
