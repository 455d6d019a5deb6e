// Helpers of the proxy tests: temporary help directories and a fresh proxy.
#ifndef ZEPH_TESTS_UTILITIES_ZARVIK_TEST_SUPPORT_H
#define ZEPH_TESTS_UTILITIES_ZARVIK_TEST_SUPPORT_H

#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"

#include <zarvik/zoperators.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace zarvik_test {

/// A unique directory under /tmp, removed with its files at scope end.
class TempDir {
public:
  TempDir() {
    char pattern[] = "/tmp/zeph_h11_XXXXXX";
    const char *made = mkdtemp(pattern);
    m_path = made ? made : "";
  }
  ~TempDir() {
    if (!m_path.empty())
      std::system(("rm -rf '" + m_path + "'").c_str());
  }
  const std::string &Path() const { return m_path; }
  void Write(const std::string &name, const std::string &text) const {
    std::ofstream(m_path + "/" + name) << text;
  }

private:
  std::string m_path;
};

/// Points the library's "help_dir" at `dir` for the scope.
class ScopedHelpDir {
public:
  explicit ScopedHelpDir(const std::string &dir)
      : m_guard("help_dir", dir.c_str()) {}

private:
  ZenZarvik::SetSystemGuard m_guard;
};

/// Ends the current proxy so that the next use starts the library anew.
inline void DropProxy() { delete ZenZarvik::DetachInstance(); }

/// Lines "<n>\t<name>", as many as the library has operators, plus `extra`
/// (negative: fewer).
inline std::string CountFileText(int extra) {
  std::string text;
  for (int i = 0; i < ZGVGet_NumSysOp() + extra; ++i)
    text += std::to_string(i) + "\top\n";
  return text;
}

/// All five help files of `language` in `dir`, with a count file of
/// `countText`.
inline void WriteHelpFiles(const TempDir &dir, const std::string &language,
                           const std::string &countText) {
  for (const char *kind : {"ref", "idx", "key", "sta"})
    dir.Write("operators_" + language + "." + kind, "");
  dir.Write("operators_" + language + ".num", countText);
}

} // namespace zarvik_test

#endif
