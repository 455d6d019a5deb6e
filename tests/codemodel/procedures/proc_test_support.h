#ifndef ZEPH_TESTS_CODEMODEL_PROC_TEST_SUPPORT_H
#define ZEPH_TESTS_CODEMODEL_PROC_TEST_SUPPORT_H

#include "codemodel/lines/ZenProcLine.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "operatordb/ZenOperatorDB.h"

#include <memory>
#include <string>
#include <vector>

namespace proc_test {

/// The simplest concrete line: a call of whatever operation it is given.
class TestLine : public ZenProcLine {
public:
  TestLine(const ZenOperationId &id, const std::string &name,
           const int64_t *counts)
      : ZenProcLine(id, name, counts) {}
  TestLine(const TestLine &other) : ZenProcLine(other) {}
  ZenProcLine *Clone() const override { return new TestLine(*this); }
  int GetLineKind() const override { return 0; }
  int GetDisplayClass() const override { return 1; }
  using ZenProcLine::SetFlagsQuiet;
};

inline TestLine *MakeLine(const std::string &name,
                          const int64_t *counts = nullptr) {
  return new TestLine(ZenOperatorDB::Instance()->FindOperation(name), name,
                      counts);
}

/// A line with no operation (flags 0x10) and no parameters; handy as a
/// cheap body element.
inline TestLine *MakeUnresolved(const std::string &name = "nothing_known") {
  return new TestLine(ZenOperationId(), name, nullptr);
}

/// Records the kinds delivered by one publisher.
class KindRecorder : public ZbSubscriber {
public:
  explicit KindRecorder(ZbPublisher &publisher) {
    new ZbSubscriptionOC<KindRecorder, ZbChangeContext>(
        &publisher, this, &KindRecorder::OnChange);
  }
  void OnChange(ZbChangeContext *context) {
    kinds.push_back(context->GetType());
    values.push_back(context->GetValue());
  }
  std::vector<int> kinds;
  std::vector<int64_t> values;
};

} // namespace proc_test

#endif
