// A fresh temporary directory and whole-file text helpers for the tests
// that write files.
#ifndef ZEPH_TESTS_TEMP_DIR_SUPPORT_H
#define ZEPH_TESTS_TEMP_DIR_SUPPORT_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace file_test {

/// A fresh directory under /tmp, removed with everything in it (write
/// access is given back first, for tests that took it away).
class TempDir {
public:
  TempDir() {
    char pattern[] = "/tmp/zeph_test_XXXXXX";
    const char *made = mkdtemp(pattern);
    path = made ? made : "";
  }
  ~TempDir() {
    if (path.empty())
      return;
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 ignored);
    std::filesystem::remove_all(path, ignored);
  }
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  std::string File(const std::string &name) const { return path + "/" + name; }

  std::string path;
};

inline void WriteText(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string ReadText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace file_test

#endif
