// Fixture trees of procedure files and libraries for the search-path and
// lookup tests, written at run time under a fresh directory in /tmp.

#ifndef ZEPH_TESTS_EXTERNPROC_PATHS_TEST_SUPPORT_H
#define ZEPH_TESTS_EXTERNPROC_PATHS_TEST_SUPPORT_H

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcSourceData.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace paths_test {

/// A directory under /tmp, removed with everything in it at the end.
class TempTree {
public:
  TempTree() {
    char pattern[] = "/tmp/zeph_paths_XXXXXX";
    const char *made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    m_root = std::string(made ? made : "/tmp") + "/";
  }
  ~TempTree() {
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
  }
  TempTree(const TempTree &) = delete;
  TempTree &operator=(const TempTree &) = delete;

  /// The root, ending with "/".
  const std::string &Root() const { return m_root; }
  std::string Path(const std::string &relative) const {
    return m_root + relative;
  }
  /// Makes the directory with its parents; answers its path with "/".
  std::string Dir(const std::string &relative) const {
    std::filesystem::create_directories(Path(relative));
    std::string path = Path(relative);
    return path.back() == '/' ? path : path + "/";
  }
  /// Writes `text` to the file, making its directory; answers its path.
  std::string File(const std::string &relative, const std::string &text) const {
    const std::string path = Path(relative);
    std::filesystem::create_directories(
        std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  /// A procedure file whose body holds the given lines.
  std::string Proc(const std::string &relative,
                   const std::vector<std::string> &lines = {},
                   bool local = false) const {
    std::string body;
    for (const std::string &line : lines)
      body += "<l>" + line + "</l>\n";
    return File(relative,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<zephrel file_version=\"1.2\" zarvik_version=\"23.05.0.0\">\n"
                "<procedure name=\"" +
                    std::filesystem::path(relative).stem().string() + "\"" +
                    (local ? " access=\"local\"" : "") +
                    ">\n<interface/>\n<body>\n" + body +
                    "</body>\n</procedure>\n"
                    "</zephrel>\n");
  }
  /// A library file holding procedures of the given names.
  std::string Library(const std::string &relative,
                      const std::vector<std::string> &names) const {
    std::string procedures;
    for (const std::string &name : names)
      procedures += "<procedure name=\"" + name +
                    "\">\n<interface/>\n<body>\n</body>\n</procedure>\n";
    return File(relative,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<zephrel file_version=\"1.2\" zarvik_version=\"23.05.0.0\">\n"
                "<library/>\n" +
                    procedures + "</zephrel>\n");
  }
  void Link(const std::string &target, const std::string &relative) const {
    std::filesystem::create_directory_symlink(target, Path(relative));
  }
  void Remove(const std::string &relative) const {
    std::filesystem::remove_all(Path(relative));
  }

private:
  std::string m_root;
};

/// A fresh external procedure manager for each test.
class ManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
  }
  void TearDown() override {
    // Torn down while still the instance: libraries leave its indices.
    Manager().ReleaseAll();
    delete ZenExternProcMngr::DetachInstance();
  }
  ZenExternProcMngr &Manager() { return *ZenExternProcMngr::Instance(); }

  /// A search path of `kind` with sub-directories.
  ZenProcSourceData *AddPath(const std::string &path, int kind) {
    return Manager().GetSourceData(path, kind, true, nullptr, nullptr);
  }
  /// The names of a record's procedures, in record order.
  static std::vector<std::string> Names(const ZenProcSourceData *record) {
    std::vector<std::string> names;
    for (ZenProcedure *procedure : record->procedures)
      names.push_back(procedure->GetName());
    return names;
  }

  TempTree tree;
};

/// Records the kinds delivered by one publisher.
class KindRecorder : public ZbSubscriber {
public:
  explicit KindRecorder(ZbPublisher &publisher) {
    new ZbSubscriptionOC<KindRecorder, ZbChangeContext>(
        &publisher, this, &KindRecorder::OnChange);
  }
  void OnChange(ZbChangeContext *context) {
    kinds.push_back(context->GetType());
  }
  size_t Count(int kind) const {
    size_t count = 0;
    for (int seen : kinds)
      count += seen == kind;
    return count;
  }
  std::vector<int> kinds;
};

} // namespace paths_test

#endif
