#include "utilities/text/ZenPathUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

TEST(ZenPathUtils, ExtractionTable) {
  struct Case {
    const char *path, *file, *base, *ext, *dir;
  } cases[] = {
      {"a/b", "b", "b", "", "a/"},
      {"a/", "", "", "", "a/"},
      {"c:\\x/y", "y", "y", "", "c:\\x/"},
      {"a/b.c.d", "b.c.d", "b.c", ".d", "a/"},
      {"dir.x/file", "file", "file", "", "dir.x/"},
      {"a/.hidden", ".hidden", "", ".hidden", "a/"},
      {"file.", "file.", "file", ".", ""},
      {".hidden", ".hidden", "", ".hidden", ""},
      {"a/b.TXT", "b.TXT", "b", ".TXT", "a/"},
      {"/x", "x", "x", "", "/"},
      {"x", "x", "x", "", ""},
      {"", "", "", "", ""},
      {"d\\e.f\\g", "g", "g", "", "d\\e.f\\"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PathFileName(c.path), c.file);
    EXPECT_EQ(PathBaseName(c.path), c.base);
    EXPECT_EQ(PathExtension(c.path), c.ext);
    EXPECT_EQ(PathDirectory(c.path), c.dir);
  }
  EXPECT_EQ(PathDirectoryOrDot("x"), ".\\");
  EXPECT_EQ(PathDirectoryOrDot("a/x"), "a/");
}

TEST(ZenPathUtils, NormalizeTable) {
  struct Case {
    const char *path, *plain, *trailing;
  } cases[] = {
      {"a\\b\\..\\c", "a/c", "a/c/"},
      {"./a//b/", "a/b", "a/b/"},
      {"../a/../b", "../b", "../b/"},
      {"a/../..", "..", "../"},
      {"a/b/../../../..", "../..", "../../"},
      {"../../a", "../../a", "../../a/"},
      {"/../a", "/a", "/a/"},
      {"/a/../../b", "/b", "/b/"},
      {"c:\\x\\..\\y", "C:/y", "C:/y/"},
      {"c:/..", "C:/", "C:/"},
      {"c:", "c:", "c:/"},
      {"c:x/y", "c:x/y", "c:x/y/"},
      {"//server//share", "//server/share", "//server/share/"},
      {"", ".", "./"},
      {".", ".", "./"},
      {"a/..", ".", "./"},
      {"/", "/", "/"},
      {"///", "//", "//"},
      {"- C:\\Procs\\", "- C:/Procs", "- C:/Procs/"},
      {"- ./x/../y", "- y", "- y/"},
      {"-x", "-x", "-x/"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(NormalizePath(c.path, false), c.plain);
    EXPECT_EQ(NormalizePath(c.path, true), c.trailing);
    // The normal form is a fixed point.
    EXPECT_EQ(NormalizePath(NormalizePath(c.path, false), false), c.plain);
  }
}

TEST(ZenPathUtils, AbsolutePathIsLexical) {
  char buffer[PATH_MAX];
  ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
  std::string cwd = buffer;
  std::string parent = cwd.substr(0, cwd.find_last_of('/'));
  if (parent.empty())
    parent = "/";
  struct Case {
    std::string path, absolute;
  } cases[] = {
      {"x/y.txt", cwd + "/x/y.txt"},
      {"./x//y/", cwd + "/x/y/"},
      {".", cwd},
      {"..", parent},
      // Components need not exist: nothing is looked up.
      {"no-such-dir/../z", cwd + "/z"},
      {"/a/./b/../c", "/a/c"},
      {"/..", "/"},
      {"/a/b/", "/a/b/"},
      {"- rel", "- " + cwd + "/rel"},
      {"- /a/../b", "- /b"},
      {"", ""},
      {"- ", "- "},
  };
  for (const Case &c : cases)
    EXPECT_EQ(AbsolutePath(c.path), c.absolute) << c.path;
}
