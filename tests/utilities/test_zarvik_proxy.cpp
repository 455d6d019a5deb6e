// The proxy's process-wide services: instance, encoding, paths, system
// parameters and their guards, version information, errors.
#include "zarvik_test_support.h"

#include "infra/ZenException.h"
#include "utilities/text/ZenPath.h"
#include "utilities/library/ZenZarvikTuple.h"

#include <gtest/gtest.h>

#include <zarvik/zerror.h>
#include <zarvik/zproc.h>
#include <zarvik/ztext.h>

#include <stdexcept>
#include <thread>

using namespace zarvik_test;

namespace {

std::string SystemText(const char *name) {
  ZenTuple value;
  ZenZarvik::GetSystem(ZenTuple(name), value);
  return value.Length() == 1 && value.GetElemType(0) == Z_TYPE_STRING
             ? value.GetS(0)
             : "";
}

} // namespace

TEST(ZarvikProxy, ConcurrentInstanceCallsCreateOneProxy) {
  DropProxy();
  ZenZarvik *seen[2] = {nullptr, nullptr};
  std::thread a([&] { seen[0] = ZenZarvik::Instance(); });
  std::thread b([&] { seen[1] = ZenZarvik::Instance(); });
  a.join();
  b.join();
  ASSERT_NE(seen[0], nullptr);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(ZenZarvik::Instance(), seen[0]);
  EXPECT_EQ(ZenZarvik::Instance()->GetOperatorCount(), ZGVGet_NumOp());
  EXPECT_FALSE(ZenZarvik::Instance()->GetHelpLanguage().empty());
}

TEST(ZarvikProxy, StartupSetsLibraryState) {
  DropProxy();
  ZenZarvik::Instance();
  EXPECT_EQ(SystemText("use_window_thread"), "true");
  EXPECT_EQ(ZDoLowError, 0);
  ZenTuple checks;
  ASSERT_EQ(T_get_check(&checks), Z_MSG_TRUE);
  std::string all = ZenJoinTupleLines(checks);
  for (const char *off : {"~clear", "~ref_clear", "~give_error",
                          "~ref_give_error"})
    EXPECT_NE(all.find(std::string(off) + "\n"), std::string::npos) << off;
}

TEST(ZarvikProxy, Utf8GuardRestoresTheEncodingItSaw) {
  ASSERT_EQ(ZenZarvik::SetLibraryEncoding(Z_ENCODING_LOCAL8BIT), Z_MSG_TRUE);
  {
    ZenZarvik::SetUtf8EncodingGuard guard(true);
    EXPECT_EQ(ZenZarvik::GetLibraryEncoding(), Z_ENCODING_UTF8);
  }
  EXPECT_EQ(ZenZarvik::GetLibraryEncoding(), Z_ENCODING_LOCAL8BIT);
  {
    ZenZarvik::SetUtf8EncodingGuard guard(false);
    EXPECT_EQ(ZenZarvik::GetLibraryEncoding(), Z_ENCODING_LOCAL8BIT);
    ZenZarvik::SetLibraryEncoding(Z_ENCODING_UTF8);
  }
  EXPECT_EQ(ZenZarvik::GetLibraryEncoding(), Z_ENCODING_LOCAL8BIT);
  ZenZarvik::SetLibraryEncoding(Z_ENCODING_UTF8);
}

TEST(ZarvikProxy, SystemGuardRestoresAlsoOnException) {
  ASSERT_NE(ZenZarvik::Instance(), nullptr);  // runs the start-up
  std::string before = SystemText("do_low_error");
  ASSERT_EQ(before, "false"); // the start-up switched it off
  ZenZarvik::SetSystem(ZenTuple("do_low_error"), ZenTuple("true"));
  try {
    ZenZarvik::SetSystemGuard guard("do_low_error", "false");
    EXPECT_EQ(SystemText("do_low_error"), "false");
    throw std::runtime_error("leave the scope");
  } catch (const std::runtime_error &) {
  }
  EXPECT_EQ(SystemText("do_low_error"), "true");
  {
    ZenZarvik::SetSystemGuard guard("border_width", Zlong{7});
    ZenTuple width;
    ZenZarvik::GetSystem(ZenTuple("border_width"), width);
    EXPECT_EQ(width.GetL(0), 7);
  }
  ZenZarvik::SetSystem(ZenTuple("do_low_error"), ZenTuple("false"));
}

TEST(ZarvikProxy, ExchangeSystemHandsBackTheOldValue) {
  ZenTuple old("stale");
  EXPECT_EQ(ZenZarvik::ExchangeSystem(ZenTuple("int_zooming"),
                                      ZenTuple("false"), old),
            Z_MSG_TRUE);
  ASSERT_EQ(old.Length(), 1);
  EXPECT_STREQ(old.GetS(0), "true");
  EXPECT_EQ(SystemText("int_zooming"), "false");
  ZenZarvik::SetSystem(ZenTuple("int_zooming"), old);
  EXPECT_NE(ZenZarvik::SetSystem(ZenTuple("no_such_parameter"), old),
            Z_MSG_TRUE);
}

TEST(ZarvikProxy, SystemInfoIsNormalised) {
  struct Case {
    const char *stored;
    const char *expected;
  } cases[] = {
      {"\"/data\\examples\\\\\"", "/data/examples/"}, // one '/' dropped
      {"\"/data\\examples\\\"", "/data/examples"},
      {"/data/examples'", "/data/examples"},
      {"/", ""},
  };
  for (const Case &c : cases) {
    ZenZarvik::SetSystemGuard guard("example_dir", c.stored);
    EXPECT_EQ(ZenZarvik::GetExampleDir(), c.expected) << c.stored;
  }
  EXPECT_EQ(ZenZarvik::GetSystemInfo("processor_num"), ""); // a number
  EXPECT_EQ(ZenZarvik::GetSystemInfo("parameters"), "");    // many texts
  EXPECT_EQ(ZenZarvik::GetSystemInfo("no_such_item"), "");
}

TEST(ZarvikProxy, RootPathsEndWithSeparator) {
  ZenPath root = ZenZarvik::GetRootPath();
  ASSERT_FALSE(root.GetPath().empty());
  EXPECT_EQ(root.GetPath().back(), '/');

  const char *saved = std::getenv("ZARVIK_SOURCE_DIR");
  std::string savedText = saved ? saved : "";
  unsetenv("ZARVIK_SOURCE_DIR");
  EXPECT_EQ(ZenZarvik::GetSourceRoot().GetPath(), root.GetPath());
  setenv("ZARVIK_SOURCE_DIR", "/opt/zeph/./src", 1);
  EXPECT_EQ(ZenZarvik::GetSourceRoot().GetPath(), "/opt/zeph/src/");
  EXPECT_EQ(ZenZarvik::GetSourceRoot()
                .Append(ZenPath("/procedures", 0))
                .GetPath(),
            "/opt/zeph/src/procedures");
  if (saved)
    setenv("ZARVIK_SOURCE_DIR", savedText.c_str(), 1);
  else
    unsetenv("ZARVIK_SOURCE_DIR");
}

TEST(ZarvikPath, StyleDashPrefixAndAppend) {
  EXPECT_EQ(ZenPath("/a/b/../c", 1).GetPath(), "/a/c/");
  EXPECT_EQ(ZenPath("/a/b/", 0).GetPath(), "/a/b");
  ZenPath dashed("- /x//y", 0);
  EXPECT_TRUE(dashed.HasDashPrefix());
  EXPECT_EQ(dashed.GetPath(), "- /x/y");
  EXPECT_FALSE(ZenPath("/x", 0).HasDashPrefix());
  ZenPath root("/root", 0);
  EXPECT_EQ(root.Append(ZenPath("/procedures", 0)).GetPath(),
            "/root/procedures");
  EXPECT_EQ(root.Append(ZenPath("procedures", 1)).GetPath(),
            "/rootprocedures/");
}

TEST(ZarvikVersion, MatchesTheLibrarysSystemValues) {
  EXPECT_EQ(ZenZarvik::GetFileVersion(), SystemText("file_version"));
  EXPECT_EQ(ZenZarvik::GetLastUpdate(), SystemText("last_update"));
  EXPECT_FALSE(ZenZarvik::GetFileVersion().empty());
}

TEST(ZarvikErrors, ThrowCarriesCodeNumberAndText) {
  std::string text = ZenZarvik::GetErrorText(Z_ERR_MISSING_OBJECT);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text, ZErrText(Z_ERR_MISSING_OBJECT));
  try {
    ThrowZarvikError(__FILE__, __LINE__, 21012, Z_ERR_MISSING_OBJECT);
    FAIL() << "no exception";
  } catch (const ZenException &e) {
    EXPECT_EQ(e.GetCode(), 21012);
    EXPECT_EQ(e.GetExtCode(), Z_ERR_MISSING_OBJECT);
    EXPECT_EQ(e.GetMessage(), "ZARVIK error: " + text);
  }
}

TEST(ZarvikErrors, ExtendedInfoNeedsACompleteRecord) {
  Zproc_handle ph = ZTSProcHandle();
  ZClearExtendedErrorInfo(ph);
  EXPECT_FALSE(ZenZarvik::GetExtendedErrorInfo(nullptr, nullptr, nullptr));

  ASSERT_EQ(ZSetExtendedErrorOperator(ph, "threshold", 77, "too dark"),
            Z_MSG_TRUE);
  EXPECT_TRUE(ZenZarvik::GetExtendedErrorInfo(nullptr, nullptr, nullptr));
  int64_t code = 0;
  std::string message, op;
  ASSERT_TRUE(ZenZarvik::GetExtendedErrorInfo(&code, &message, &op));
  EXPECT_EQ(code, 77);
  EXPECT_EQ(message, "too dark");
  EXPECT_EQ(op, "threshold");

  ZenException error(__FILE__, __LINE__, 21012, Z_ERR_MISSING_OBJECT);
  EXPECT_TRUE(error.FetchExtendedErrorInfo());
  EXPECT_EQ(error.GetMessage(), ZenZarvik::GetErrorText(Z_ERR_MISSING_OBJECT));
  EXPECT_EQ(error.GetExtendedErrorCode(), 77);
  EXPECT_EQ(error.extendedErrorMessage, "too dark");

  ZClearExtendedErrorInfo(ph);
  ZenException other(__FILE__, __LINE__, 21001, 5);
  EXPECT_FALSE(other.FetchExtendedErrorInfo());
  EXPECT_TRUE(other.GetMessage().empty()); // not a library error code
  EXPECT_EQ(other.GetExtendedErrorCode(), 0);
}
