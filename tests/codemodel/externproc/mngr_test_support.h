// A fresh external procedure manager per test, a recorder of what it
// publishes, and scratch directories under /tmp.

#ifndef ZEPH_TESTS_EXTERNPROC_MNGR_TEST_SUPPORT_H
#define ZEPH_TESTS_EXTERNPROC_MNGR_TEST_SUPPORT_H

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcSourceData.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbChangeContextString.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mngr_test {

class MngrTest : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    char pattern[] = "/tmp/zeph_mngr_XXXXXX";
    const char *made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root = std::string(made) + "/";
  }
  void TearDown() override {
    delete ZenExternProcMngr::DetachInstance();
    std::error_code error;
    std::filesystem::remove_all(root, error);
  }
  ZenExternProcMngr *Mngr() const { return ZenExternProcMngr::Instance(); }

  /// Makes the directory (with parents); its path ends in "/".
  std::string Dir(const std::string &relative) const {
    std::filesystem::create_directories(root + relative);
    return root + relative + "/";
  }
  /// A file with some text; scanning never reads it.
  std::string File(const std::string &relative) const {
    const std::string path = root + relative;
    std::filesystem::create_directories(
        std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << "x";
    return path;
  }
  /// An external procedure of `path` whose body counts as read, so that it
  /// can be bound without a reader.
  static ZenProcedure *ReadyProcedure(const std::string &path) {
    auto *procedure = new ZenProcedure(path, "", true);
    procedure->GetExternProcDescr()->SetLoadState(ZenProcedure::Loaded);
    return procedure;
  }

  std::string root;
};

/// Records kind, object and text of every change on one publisher.
class Recorder : public ZbSubscriber {
public:
  explicit Recorder(ZbPublisher &publisher) {
    new ZbSubscriptionOC<Recorder, ZbChangeContext>(&publisher, this,
                                                    &Recorder::OnChange);
  }
  void OnChange(ZbChangeContext *context) {
    kinds.push_back(context->GetType());
    const void *object = nullptr;
    if (auto *p = dynamic_cast<ZbObjChangeContext<ZenProcedure> *>(context))
      object = p->GetObject();
    else if (auto *l = dynamic_cast<ZbObjChangeContext<ZenProcLibrary> *>(
                 context))
      object = l->GetObject();
    else if (auto *c = dynamic_cast<ZbObjChangeContext<ZenProcLineProcedure> *>(
                 context))
      object = c->GetObject();
    objects.push_back(object);
    if (auto *s = dynamic_cast<ZbChangeContextString *>(context))
      texts.push_back(s->GetText());
  }
  void Clear() {
    kinds.clear();
    objects.clear();
    texts.clear();
  }
  std::vector<int> kinds;
  std::vector<const void *> objects;
  std::vector<std::string> texts;
};

} // namespace mngr_test

#endif
