// Procedures, lines and listeners of the variable tests.
#ifndef ZEPH_TESTS_CODEMODEL_VARIABLE_TEST_UTIL_H
#define ZEPH_TESTS_CODEMODEL_VARIABLE_TEST_UTIL_H

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "infra/ZbException.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace var_test {

/// A program line whose type answers and executability the test sets.
class TestLine : public ZenProcLine {
public:
  TestLine() : ZenProcLine(ZenOperationId(), "test_line", kNoParams) {}
  ZenProcLine *Clone() const override { return nullptr; }
  int GetLineKind() const override { return 0; }
  int GetDisplayClass() const override { return 1; }
  bool IsExecutable() const override { return executable; }
  void DeduceVariableType(ZenVariable *, ZenVarType &out, int mode) override {
    ++deduceCalls;
    lastMode = mode;
    out = deduced;
  }

  bool executable = true;
  ZenVarType deduced{0, -1};
  int deduceCalls = 0;
  int lastMode = -1;

private:
  static constexpr int64_t kNoParams[4] = {0, 0, 0, 0};
};

/// A local procedure with lines owned by its body.
struct Proc {
  explicit Proc(const std::string &name = "p")
      : procedure(new ZenProcedure(ZenProcedure::KindLocal, nullptr, name)) {}

  /// A new line appended to the body.
  TestLine *AddLine() {
    TestLine *line = new TestLine;
    procedure->GetBody()->InsertLine(line, procedure->GetBody()->GetLineCount());
    return line;
  }
  ZenVariable *Use(const std::string &name, ZenVarType type, ZenProcLine *line, bool writes) {
    return procedure->GetOrCreateVariableForUse(name, type, line, true, writes);
  }
  ZenProcedure *operator->() const { return procedure.get(); }
  ZenProcedure *Get() const { return procedure.get(); }

  std::unique_ptr<ZenProcedure> procedure;
};

/// Records the change kinds (and carried objects) a publisher delivers.
class Listener : public ZbSubscriber {
public:
  explicit Listener(ZbPublisher &publisher) {
    new ZbSubscriptionOC<Listener, ZbChangeContext>(&publisher, this, &Listener::On);
  }
  void On(ZbChangeContext *context) {
    kinds.push_back(context->GetType());
    if (auto *v = dynamic_cast<ZbObjChangeContext<ZenVariable> *>(context))
      variables.push_back(v->GetObject());
    if (auto *i = dynamic_cast<ZbObjChangeContext<ZenVariableInst> *>(context))
      insts.push_back(i->GetObject());
  }
  int Count(int kind) const {
    int n = 0;
    for (int k : kinds)
      n += k == kind ? 1 : 0;
    return n;
  }
  void Reset() {
    kinds.clear();
    variables.clear();
    insts.clear();
  }

  std::vector<int> kinds;
  std::vector<ZenVariable *> variables;
  std::vector<ZenVariableInst *> insts;
};

inline ZenTuple Ints(std::initializer_list<Zlong> values) {
  std::vector<Zlong> v(values);
  return ZenTuple(static_cast<Zlong>(v.size()), v.data());
}

inline std::string Text(const ZenVariableInst *inst) {
  ZenTuple t;
  inst->GetTuple(t);
  return t.ToString();
}

inline int CodeOf(const std::function<void()> &action) {
  try {
    action();
  } catch (const ZbException &e) {
    return e.GetCode();
  }
  return 0;
}

} // namespace var_test

#endif
