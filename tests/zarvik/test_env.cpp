#include <zarvik/zarvik.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

std::string Cwd() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

std::string LibraryCurDir() {
  char* dir = nullptr;
  EXPECT_EQ(ZGetCurDir(&dir), Z_MSG_TRUE);
  std::string result = dir ? dir : "";
  ZXFree(dir);
  return result;
}

std::string Resolved(const char* path) {
  char* result = nullptr;
  EXPECT_EQ(ZResolvePath(path, &result), Z_MSG_TRUE);
  std::string text = result ? result : "";
  ZXFree(result);
  return text;
}

std::string Take(char* text) {
  std::string copy = text ? text : "<null>";
  ZGetEnvFree(text);
  return copy;
}

// A scratch directory with a 5-byte file and a subdirectory; the library's
// current directory is restored afterwards.
class ZarvikFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zarvik-env-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    FILE* f = std::fopen((dir_ + "/data.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("hello", f);
    std::fclose(f);
    ASSERT_EQ(mkdir((dir_ + "/sub").c_str(), 0755), 0);
    saved_ = LibraryCurDir();
  }
  void TearDown() override {
    ZSetCurDir(nullptr, saved_.c_str(), Z_ENCODING_UTF8);
    std::remove((dir_ + "/data.txt").c_str());
    rmdir((dir_ + "/sub").c_str());
    rmdir(dir_.c_str());
  }
  std::string dir_, saved_;
};

}  // namespace

TEST(ZarvikEnv, GetEnvCopiesOrGivesNull) {
  setenv("ZARVIK_TEST_VALUE", "some value", 1);
  EXPECT_EQ(Take(ZGetEnv("ZARVIK_TEST_VALUE")), "some value");
  unsetenv("ZARVIK_TEST_VALUE");
  EXPECT_EQ(ZGetEnv("ZARVIK_TEST_VALUE"), nullptr);
  EXPECT_EQ(ZGetEnv(nullptr), nullptr);
  ZGetEnvFree(nullptr);
}

TEST(ZarvikEnv, RootComesFromTheEnvironmentElseFromTheLibraryFile) {
  const char* saved = getenv("ZARVIKROOT");
  std::string saved_value = saved ? saved : "";
  setenv("ZARVIKROOT", "/opt/zarvik-test", 1);
  EXPECT_EQ(Take(ZGetZarvikRoot()), "/opt/zarvik-test");
  EXPECT_EQ(Take(ZGetZarvikRootPh()), "/opt/zarvik-test");

  unsetenv("ZARVIKROOT");
  char library[PATH_MAX];
  ASSERT_NE(realpath(ZARVIK_LIBRARY_FILE, library), nullptr);
  std::string expected = library;
  expected = expected.substr(0, expected.rfind('/'));  // .../lib
  expected = expected.substr(0, expected.rfind('/'));  // its parent
  EXPECT_EQ(Take(ZGetZarvikRoot()), expected);
  if (saved) setenv("ZARVIKROOT", saved_value.c_str(), 1);
}

TEST_F(ZarvikFiles, CurDirIsTheLibrarysOwn) {
  std::string process_cwd = Cwd();
  ASSERT_EQ(ZSetCurDir(nullptr, dir_.c_str(), Z_ENCODING_UTF8), Z_MSG_TRUE);
  EXPECT_EQ(Cwd(), process_cwd);
  EXPECT_EQ(LibraryCurDir(), dir_);

  ASSERT_EQ(ZSetCurDir(ZTSProcHandle(), "sub/", Z_ENCODING_UTF8), Z_MSG_TRUE);  // relative to the current one
  EXPECT_EQ(LibraryCurDir(), dir_ + "/sub");
  EXPECT_EQ(Cwd(), process_cwd);

  EXPECT_EQ(ZSetCurDir(nullptr, "no-such-dir", Z_ENCODING_UTF8), Z_ERR_NOT_FOUND);
  EXPECT_EQ(ZSetCurDir(nullptr, (dir_ + "/data.txt").c_str(), Z_ENCODING_UTF8), Z_ERR_NOT_FOUND);
  EXPECT_EQ(LibraryCurDir(), dir_ + "/sub");  // unchanged by failures
  EXPECT_NE(ZSetCurDir(nullptr, nullptr, Z_ENCODING_UTF8), Z_MSG_TRUE);
  EXPECT_NE(ZSetCurDir(nullptr, dir_.c_str(), 7), Z_MSG_TRUE);
}

TEST_F(ZarvikFiles, ResolvePathKeepsAbsolutePaths) {
  ASSERT_EQ(ZSetCurDir(nullptr, dir_.c_str(), Z_ENCODING_UTF8), Z_MSG_TRUE);
  EXPECT_EQ(Resolved("a.txt"), dir_ + "/a.txt");
  EXPECT_EQ(Resolved("/etc/hosts"), "/etc/hosts");
  EXPECT_EQ(Resolved(""), dir_);
}

TEST_F(ZarvikFiles, StatDescribesFilesAndDirectories) {
  ASSERT_EQ(ZSetCurDir(nullptr, dir_.c_str(), Z_ENCODING_UTF8), Z_MSG_TRUE);
  Zstat_rec file{}, sub{};
  ASSERT_EQ(ZStat("data.txt", &file), Z_MSG_TRUE);  // relative to the library's directory
  EXPECT_EQ(file.size, 5);
  EXPECT_EQ(file.is_dir, 0);
  EXPECT_TRUE(S_ISREG(file.mode));
  EXPECT_LE(std::llabs(static_cast<long long>(file.mtime - std::time(nullptr))), 60);
  ASSERT_EQ(ZStat((dir_ + "/sub").c_str(), &sub), Z_MSG_TRUE);
  EXPECT_EQ(sub.is_dir, 1);

  Zstat_rec untouched{};
  untouched.size = 77;
  EXPECT_EQ(ZStat("missing.txt", &untouched), Z_ERR_NOT_FOUND);
  EXPECT_EQ(untouched.size, 77);
}

TEST_F(ZarvikFiles, AccessResolvesLikeOtherFileNames) {
  ASSERT_EQ(ZSetCurDir(nullptr, dir_.c_str(), Z_ENCODING_UTF8), Z_MSG_TRUE);
  EXPECT_EQ(ZAccess("data.txt", R_OK), 0);
  EXPECT_EQ(ZAccess((dir_ + "/data.txt").c_str(), F_OK), 0);
  EXPECT_NE(ZAccess("missing.txt", R_OK), 0);
  EXPECT_NE(ZAccess(nullptr, R_OK), 0);
}
