#ifndef ZEPH_TESTS_EXTERNPROC_LIBRARY_TEST_SUPPORT_H
#define ZEPH_TESTS_EXTERNPROC_LIBRARY_TEST_SUPPORT_H

#include "../../temp_dir_support.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace library_test {

using file_test::TempDir;
using file_test::WriteText;

/// Moves the file's modification time `seconds` on; its new time.
inline int64_t AgeFile(const std::string &path, int seconds) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return -1;
  struct utimbuf times {};
  times.actime = status.st_atime;
  times.modtime = status.st_mtime + seconds;
  if (::utime(path.c_str(), &times) != 0)
    return -1;
  return static_cast<int64_t>(times.modtime);
}

/// One `procedure` element of the XML form with one control input and the
/// given line texts.
inline std::string ProcElement(const std::string &name,
                               const std::vector<std::string> &lines) {
  std::string text = "<procedure name=\"" + name +
                     "\">\n<interface>\n<ic>\n<par name=\"In\" "
                     "base_type=\"ctrl\" dimension=\"0\"/>\n</ic>\n"
                     "</interface>\n<body>\n";
  for (const std::string &line : lines)
    text += "<l>" + line + "</l>\n";
  return text + "</body>\n</procedure>\n";
}

inline std::string Document(const std::string &content) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<zephrel file_version=\"1.2\" zarvik_version=\"23.05.0.0\">\n" +
         content + "</zephrel>\n";
}

inline std::vector<std::string> LineTexts(const ZenProcedure *procedure) {
  std::vector<std::string> texts;
  for (uint64_t i = 0; i < procedure->GetLineCount(); ++i)
    texts.push_back(procedure->GetLine(i)->GetText());
  return texts;
}

/// Records the kinds one publisher delivers.
class KindRecorder : public ZbSubscriber {
public:
  explicit KindRecorder(ZbPublisher &publisher) {
    new ZbSubscriptionOC<KindRecorder, ZbChangeContext>(
        &publisher, this, &KindRecorder::OnChange);
  }
  void OnChange(ZbChangeContext *context) {
    kinds.push_back(context->GetType());
  }
  int Count(int kind) const {
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
  }
  std::vector<int> kinds;
};

/// A fresh external procedure manager per test; its teardown takes the
/// libraries and the procedures it holds.
class ManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    manager = ZenExternProcMngr::CreateInstance();
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override { delete ZenExternProcMngr::DetachInstance(); }

  ZenExternProcMngr *manager = nullptr;
  TempDir dir;
};

} // namespace library_test

#endif
