#ifndef ZEPH_TESTS_CODEMODEL_PROC_OWNER_TEST_SUPPORT_H
#define ZEPH_TESTS_CODEMODEL_PROC_OWNER_TEST_SUPPORT_H

#include "proc_test_support.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "infra/notify/ZbChangeContextString.h"

#include <string>
#include <vector>

namespace proc_owner_test {

/// A fresh external procedure manager for one test, gone afterwards.
class ScopedManager {
public:
  ScopedManager() {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
  }
  ~ScopedManager() { delete ZenExternProcMngr::DetachInstance(); }
  ZenExternProcMngr *operator->() const { return ZenExternProcMngr::Instance(); }
  ZenExternProcMngr &operator*() const { return *ZenExternProcMngr::Instance(); }
};

/// Records the kinds and, for text changes, the texts of one publisher.
class TextRecorder : public ZbSubscriber {
public:
  explicit TextRecorder(ZbPublisher &publisher) {
    new ZbSubscriptionOC<TextRecorder, ZbChangeContext>(
        &publisher, this, &TextRecorder::OnChange);
  }
  void OnChange(ZbChangeContext *context) {
    kinds.push_back(context->GetType());
    if (auto *text = dynamic_cast<ZbChangeContextString *>(context))
      texts.push_back(text->GetText());
  }
  int Count(int kind) const {
    int n = 0;
    for (int k : kinds)
      n += k == kind;
    return n;
  }
  std::vector<int> kinds;
  std::vector<std::string> texts;
};

} // namespace proc_owner_test

#endif
