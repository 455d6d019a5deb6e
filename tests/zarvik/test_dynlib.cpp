#include <zarvik/zarvik.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

TEST(ZarvikDynLib, OpenLookupAndClose) {
  ZDynLibHandle library = nullptr;
  ASSERT_EQ(ZDynLibOpen(ZARVIK_TEST_PLUGIN, &library, 0), Z_MSG_TRUE) << ZDynLibLastError();
  EXPECT_STREQ(ZDynLibLastError(), "");

  void* function = nullptr;
  ASSERT_EQ(ZDynLibLookup(library, "zarvik_fixture_answer", &function, 0), Z_MSG_TRUE);
  EXPECT_EQ(reinterpret_cast<int (*)()>(function)(), 42);

  void* missing = nullptr;
  EXPECT_EQ(ZDynLibLookup(library, "no_such_symbol", &missing, 0), Z_ERR_DYNLIB);
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(std::string(ZDynLibLastError()).find("no_such_symbol"), std::string::npos) << ZDynLibLastError();

  EXPECT_EQ(ZDynLibClose(library), Z_MSG_TRUE);
  EXPECT_STREQ(ZDynLibLastError(), "");
}

TEST(ZarvikDynLib, FailureTextBelongsToTheThread) {
  ZDynLibHandle library = nullptr;
  EXPECT_EQ(ZDynLibOpen("/nonexistent/libnothing.so", &library, 0), Z_ERR_DYNLIB);
  EXPECT_EQ(library, nullptr);
  std::string text = ZDynLibLastError();
  EXPECT_NE(text.find("libnothing.so"), std::string::npos) << text;

  std::string other = "unset";
  std::thread([&] { other = ZDynLibLastError(); }).join();
  EXPECT_EQ(other, "");
  EXPECT_EQ(ZDynLibLastError(), text);
}

TEST(ZarvikDynLib, RefusesMissingArguments) {
  ZDynLibHandle library = nullptr;
  void* function = nullptr;
  EXPECT_EQ(ZDynLibOpen(nullptr, &library, 0), Z_ERR_DYNLIB);
  EXPECT_EQ(ZDynLibOpen(ZARVIK_TEST_PLUGIN, nullptr, 0), Z_ERR_DYNLIB);
  EXPECT_EQ(ZDynLibLookup(nullptr, "x", &function, 0), Z_ERR_DYNLIB);
  EXPECT_EQ(ZDynLibClose(nullptr), Z_ERR_DYNLIB);
  EXPECT_STRNE(ZDynLibLastError(), "");
}
