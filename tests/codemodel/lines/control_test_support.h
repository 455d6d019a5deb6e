// Bodies of control lines for the control-flow tests, and a tiny driver.
#ifndef ZEPH_TESTS_CODEMODEL_CONTROL_TEST_SUPPORT_H
#define ZEPH_TESTS_CODEMODEL_CONTROL_TEST_SUPPORT_H

#include "../../execution/exec_test_support.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/control/ZenProcLineControlCatch.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/lines/control/ZenProcLineControlOp.h"
#include "codemodel/lines/control/ZenProcLineControlSwitch.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "infra/ZbException.h"
#include "operatordb/ZenOperatorDB.h"
#include "parser/ZenParser.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/library/ZenZarvik.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace control_test {

/// A statement of the tests: `target := expr` or, without target, records
/// the value of `expr` in the log it was given.
class TestOp : public ZenProcLine {
public:
  TestOp(std::vector<std::string> *log, bool assigns)
      : ZenProcLine(ZenOperationId(), assigns ? "set" : "record", Counts()),
        log(log), assigns(assigns) {
    SetFlags(0xFFFFFFFFu, false, false);
  }
  TestOp(const TestOp &other)
      : ZenProcLine(other), log(other.log), assigns(other.assigns) {}
  ZenProcLine *Clone() const override { return new TestOp(*this); }
  int GetLineKind() const override { return 0; }
  int GetDisplayClass() const override { return 1; }
  int Execute(ZenProcCall *call) override {
    ZenLocalValueContainer value;
    GetParam(2, 0)->GetTree()->EvaluateLocked(call->GetCallIndex(), value,
                                              nullptr);
    if (assigns)
      GetParam(3, 0)->GetTree()->AssignValue(call->GetCallIndex(), value, -1,
                                             false);
    else if (log)
      log->push_back(ZenTuple(value.GetTuple()).ToString());
    return 0;
  }

  std::vector<std::string> *log;
  bool assigns;

private:
  static const int64_t *Counts() {
    static const int64_t counts[4] = {0, 0, 1, 1};
    return counts;
  }
};

/// Builds the main procedure of a program line by line.
struct Body {
  Body() : proc(program.GetMainProcedure()) {
    EXPECT_NE(ZenZarvik::Instance(), nullptr);
  }

  ZenProcBody &GetBody() { return *proc->GetBody(); }

  /// A control line from its keyword; for `for` the texts are Index,
  /// Start, End and Step, otherwise the input texts in order.
  template <class T = ZenProcLineControlOp>
  T *Ctl(const std::string &keyword, std::vector<std::string> texts = {},
         bool active = true) {
    ZenOperationId id = ZenOperatorDB::Instance()->FindOperation(keyword);
    ZenProcLine *line = ZenProcLineControlOp::Create(id, keyword, nullptr);
    EXPECT_NE(line, nullptr) << keyword;
    if (keyword == "for" && texts.size() == 4) {
      line->SetParamText(3, 0, texts[0], false, false, false);
      for (uint64_t i = 0; i < 3; ++i)
        line->SetParamText(2, i, texts[i + 1], false, false, false);
    } else if (keyword != "catch") {
      for (uint64_t i = 0; i < texts.size(); ++i)
        line->SetParamText(2, i, texts[i], false, false, false);
    }
    if (keyword == "catch")
      line->SetParamText(3, 0, texts.empty() ? "Exc" : texts[0], false, false,
                         false);
    if (!active)
      line->SetActive(false, false);
    Append(line);
    return dynamic_cast<T *>(line);
  }
  TestOp *Set(const std::string &target, const std::string &expr) {
    return Op(expr, target, true);
  }
  TestOp *Log(const std::string &expr) { return Op(expr, "Unused", false); }

  /// Appends and makes sure every control parameter has its tree.
  ZenProcLine *Append(ZenProcLine *line) {
    GetBody().InsertLine(line, GetBody().GetLineCount());
    for (int group = 2; group < 4; ++group)
      for (uint64_t i = 0; i < line->GetParamCount(group); ++i) {
        ZenProcLineParam *param = line->GetParam(group, i);
        if (param->GetTree() || param->GetStoredText().empty())
          continue;
        ZenParseTree *tree = nullptr;
        ZenParseTreeErrorList errors(true);
        ZenParseExpressionText(param->GetStoredText(), tree, &errors);
        EXPECT_NE(tree, nullptr) << param->GetStoredText();
        param->SetTree(tree);
        param->ResolveVariables();
      }
    return line;
  }
  void Link(bool markForLoops = false) {
    GetBody().LinkControlFlow(false, markForLoops);
  }
  ZenProcLine *Line(uint64_t index) { return GetBody().GetLine(index); }

  ZenProgram program;
  ZenProcedure *proc;
  std::vector<std::string> log;

private:
  TestOp *Op(const std::string &expr, const std::string &target,
             bool assigns) {
    auto *line = new TestOp(&log, assigns);
    line->SetParamText(2, 0, expr, false, false, false);
    line->SetParamText(3, 0, target, false, false, false);
    Append(line);
    line->SetFlags(0xFFFFFFFFu, false, false);
    return line;
  }
};

/// Runs one call frame line by line as the interpreter does.
struct Runner {
  explicit Runner(ZenProcedure *procedure)
      : inst(std::make_shared<exec_test::Inst>()),
        call(inst->Push(procedure)) {
    inst->runMode = 8;
  }
  void Start() {
    ZenProcLine *first = call->GetProcedure()->GetBody()->GetFirstLine();
    pc = first ? first->FindExecutableLine(call, false) : nullptr;
  }
  /// Executes the current line; false at the end.
  bool Step() {
    if (!pc)
      return false;
    pc->Execute(call);
    pc = pc->NextLineToExecute(call);
    return true;
  }
  /// Runs to the end; the number of lines executed.
  int Run(int limit = 10000) {
    Start();
    int steps = 0;
    while (steps < limit && Step())
      ++steps;
    return steps;
  }
  /// The value of a variable of the frame as text.
  std::string Value(const std::string &name) {
    ZenVariableInst *value =
        call->GetProcedure()->FindVariableInst(name, call->GetCallIndex());
    if (!value || !value->IsDefined())
      return "<none>";
    return ZenTuple(value->GetValue().GetTuple()).ToString();
  }

  std::shared_ptr<exec_test::Inst> inst;
  ZenProcCall *call;
  ZenProcLine *pc = nullptr;
};

/// The code and extended code of what `body` throws; {0, 0} when nothing.
inline std::pair<int, int> Codes(const std::function<void()> &body) {
  try {
    body();
  } catch (const ZbException &e) {
    return {e.GetCode(), e.GetExtCode()};
  }
  return {0, 0};
}

} // namespace control_test

#endif
