// dev_update_pc, dev_update_time, dev_set_system and dev_get_system: what
// they change or answer, and their errors.

#include "dev_lines_test_support.h"

#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/operations/ZenProcLineDevQuery.h"
#include "codemodel/lines/operations/ZenProcLineDevSetting.h"
#include "operatordb/ZenParamDescr.h"

#include <atomic>
#include <climits>
#include <thread>
#include <typeinfo>

using namespace devlines_test;
using namespace oplines_test;

namespace {

/// Keeps the engine-wide JIT switch as it was before the test.
class JitSwitchGuard {
public:
  JitSwitchGuard() : saved(ZenProcLine::GetExecProcsJitCompiled()) {}
  ~JitSwitchGuard() { ZenProcLine::SetExecProcsJitCompiled(saved); }

private:
  bool saved;
};

// dev_update_pc and dev_update_time -------------------------------------------

using UpdateLines = RunningProgram;

TEST_F(UpdateLines, SwitchTheMainInstanceFlags) {
  struct Case {
    const char *text;
    int flag; // the flag afterwards; -1: the line fails
    int code;
    int extCode;
  } cases[] = {
      {"dev_update_pc ('off')", 0, 0, 0},
      {"dev_update_pc ('off')", 0, 0, 0}, // unchanged: nothing published
      {"dev_update_pc ('on')", 1, 0, 0},
      {"dev_update_pc (0)", 0, 0, 0},
      {"dev_update_pc (1)", 1, 0, 0},
      {"dev_update_pc ('On')", -1, 21064, 1301},
      {"dev_update_time (0)", 0, 0, 0},
      {"dev_update_time ('on')", 1, 0, 0},
      {"dev_update_time ('off')", 0, 0, 0},
      {"dev_update_time (1.0)", -1, 21063, 1201},
      {"dev_update_time ([])", -1, 21062, 1401},
      {"dev_update_time ([1, 1])", -1, 21062, 1401},
      {"dev_update_time ({1})", -1, 21062, 1401}, // a vector reads as []
      {"dev_update_time (NeverSet)", -1, 0, 1301},
  };
  std::vector<ZenProcLine *> lines;
  for (const Case &c : cases)
    lines.push_back(mainProc->AddLineFromText(c.text, 0));
  ZenExecInstMain &main = Inst(false); // some lines are meant to fail
  ZenProcCall *frame = main.GetCall(0);
  ASSERT_NE(frame, nullptr);
  for (size_t i = 0; i < lines.size(); ++i) {
    const Case &c = cases[i];
    ASSERT_NE(lines[i], nullptr) << c.text;
    ASSERT_EQ(typeid(*lines[i]), typeid(ZenProcLineDevUpdateOp)) << c.text;
    const bool pcLine = std::string(c.text).find("_pc") != std::string::npos;
    const int code = pcLine ? ZenExecInstMain::ChangeUpdatePc
                            : ZenExecInstMain::ChangeUpdateTime;
    const bool before = pcLine ? main.GetUpdatePc() : main.GetUpdateTime();
    const size_t published = log->Count(code);
    std::pair<int, int> codes = Codes([&] { lines[i]->Execute(frame); });
    const bool after = pcLine ? main.GetUpdatePc() : main.GetUpdateTime();
    if (c.flag < 0) {
      if (c.code) {
        EXPECT_EQ(codes.first, c.code) << c.text;
      }
      EXPECT_EQ(codes.second, c.extCode) << c.text;
      EXPECT_EQ(after, before) << c.text;
    } else {
      EXPECT_EQ(codes, std::make_pair(0, 0)) << c.text;
      EXPECT_EQ(after, c.flag == 1) << c.text;
    }
    EXPECT_EQ(log->Count(code), published + (after != before ? 1 : 0))
        << c.text;
    if (!pcLine) { // frames time their lines while the time is shown
      EXPECT_EQ(frame->IsTimingOn(), main.GetUpdateTime()) << c.text;
    }
  }
}

// dev_set_system ----------------------------------------------------------------

using SetSystemLine = ProgramFixture;

TEST_F(SetSystemLine, NamesValuesAndErrors) {
  JitSwitchGuard keep;
  struct Case {
    const char *name;
    const char *value;
    bool before;
    int after; // -1: the line fails and changes nothing
    int code;
    int extCode;
  } cases[] = {
      {"'jit_enabled'", "'true'", false, 1, 0, 0},
      {"'jit_enabled'", "1", false, 1, 0, 0},
      {"'jit_enabled'", "'false'", true, 0, 0, 0},
      {"'jit_enabled'", "0", true, 0, 0, 0},
      {"'jit_enabled'", "2", false, -1, 21012, 1302},
      {"'jit_enabled'", "'yes'", false, -1, 21012, 1302},
      {"'jit_enabled'", "1.0", false, -1, 21012, 1202},
      {"'jit_enabled'", "[]", false, -1, 21012, 1402},
      {"'jit_enabled'", "[1, 'x']", false, -1, 21012, 1402},
      {"'all'", "'default'", true, 0, 0, 0},
      {"'all'", "'other'", true, -1, 21012, 1302},
      {"'all'", "0", true, -1, 21012, 1202},
      {"'all'", "['default', 'default']", true, -1, 21012, 1402},
      {"'jit'", "1", false, -1, 21012, 1301},
      {"'JIT_ENABLED'", "1", false, -1, 21012, 1301},
      {"['jit_enabled', 'all']", "1", false, -1, 21012, 1401},
      {"5", "1", false, -1, 21012, 1201},
      // The value is evaluated before the name is looked at.
      {"'jit'", "NeverSet", false, -1, 0, 1302},
      {"NeverSet", "1", false, -1, 0, 1301},
  };
  std::vector<ZenProcLine *> lines;
  for (const Case &c : cases)
    lines.push_back(Add("dev_set_system", {c.name, c.value}));
  ASSERT_EQ(typeid(*lines[0]), typeid(ZenProcLineDevSetSystemOp));
  for (size_t i = 0; i < lines.size(); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(std::string(c.name) + ", " + c.value);
    ZenProcLine::SetExecProcsJitCompiled(c.before);
    std::pair<int, int> codes = Codes([&] { Run(lines[i]); });
    if (c.code) {
      EXPECT_EQ(codes.first, c.code);
    }
    EXPECT_EQ(codes.second, c.extCode);
    bool expected = c.after < 0 ? c.before : c.after == 1;
    EXPECT_EQ(ZenProcLine::GetExecProcsJitCompiled(), expected);
  }
}

TEST_F(SetSystemLine, JitSwitchIsSharedSafelyBetweenThreads) {
  // Lines write the switch on the interpreter thread while the settings
  // and procedure calls use it on others.
  JitSwitchGuard keep;
  ZenProcLine *on = Add("dev_set_system", {"'jit_enabled'", "1"});
  ZenProcLine *off = Add("dev_set_system", {"'jit_enabled'", "0"});
  Frame();
  std::atomic<bool> done{false};
  std::atomic<int> seenOn{0};
  std::thread other([&] {
    while (!done.load()) {
      if (ZenProcLine::GetExecProcsJitCompiled())
        seenOn.fetch_add(1);
      ZenProcLine::SetExecProcsJitCompiled(false);
    }
  });
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(Run(on), 0);
    ASSERT_EQ(Run(off), 0);
  }
  done.store(true);
  other.join();
  EXPECT_FALSE(ZenProcLine::GetExecProcsJitCompiled());
}

// dev_get_system ----------------------------------------------------------------

TEST(GetSystemNumber, ReadsADecimalIntegerWithRangeCheck) {
  struct Case {
    const char *text;
    bool ok;
    int value;
  } cases[] = {
      {"0", true, 0},
      {"12abc", true, 12},
      {" -1", true, -1},
      {"+7", true, 7},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999999", false, 0},
      {"", false, 0},
      {"x1", false, 0},
      {"-", false, 0},
  };
  for (const Case &c : cases) {
    int value = 0;
    EXPECT_EQ(ZenProcLineDevGetSystemOp::ReadNumber(c.text, value), c.ok)
        << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

using GetSystemLine = ProgramFixture;

TEST_F(GetSystemLine, EnvironmentAndJitQueries) {
  JitSwitchGuard keep;
  ZenProcLine *both =
      Add("dev_get_system", {"['engine_environment', 'jit_enabled']", "R"});
  ZenProcLine *none = Add("dev_get_system", {"[]", "Empty"});
  ASSERT_EQ(typeid(*both), typeid(ZenProcLineDevGetSystemOp));
  ZenProcLine::SetExecProcsJitCompiled(false);
  EXPECT_EQ(Run(both), 0);
  EXPECT_EQ(Value("R"), "['Zephrel', 'false']");
  ZenProcLine::SetExecProcsJitCompiled(true);
  EXPECT_EQ(Run(both), 0);
  EXPECT_EQ(Value("R"), "['Zephrel', 'true']");
  EXPECT_EQ(Run(none), 0);
  EXPECT_EQ(Value("Empty"), "[]");
}

TEST_F(GetSystemLine, AnswersAreTypedValues) {
  // A string answer is a string tuple that dev_set_system takes back.
  JitSwitchGuard keep;
  ZenProcLine *get = Add("dev_get_system", {"'jit_enabled'", "Jit"});
  ZenProcLine *set = Add("dev_set_system", {"'jit_enabled'", "Jit"});
  ZenProcLine::SetExecProcsJitCompiled(true);
  ASSERT_EQ(Run(get), 0);
  ZenProcLine::SetExecProcsJitCompiled(false);
  EXPECT_EQ(Run(set), 0);
  EXPECT_TRUE(ZenProcLine::GetExecProcsJitCompiled());
}

TEST_F(GetSystemLine, QueryErrorsLeaveTheOutputAlone) {
  struct Case {
    const char *queries;
    int code;
    int extCode;
    const char *message;
  } cases[] = {
      {"5", 21063, 1201,
       "Input parameter 1 ('SystemQueries') has the wrong type"},
      {"['engine_environment', 5]", 21063, 1201, nullptr},
      {"'Call_stack'", 21064, 1301,
       "Input parameter 1 ('SystemQueries') has an invalid value"},
      {"'engine'", 21064, 1301, nullptr},
      {"['call_stack', 'jit_enabled']", 21062, 1301,
       "Input parameter 1 ('call_stack') has the wrong number of parameters"},
      {"['jit_enabled', 'line_validity_0']", 21062, 1301, nullptr},
      {"['parse_errors_0', 'jit_enabled']", 21062, 1301, nullptr},
      {"'inctrl_argument_x'", 21064, 1301,
       "Generic input parameter 1 ('inctrl_argument_') must be followed by a "
       "numerical argument"},
      {"'iniconic_argument_'", 21064, 1301, nullptr},
      // Numbers beyond int are refused, not scanned into garbage.
      {"'line_validity_99999999999999999999'", 21064, 1301, nullptr},
      {"'inctrl_argument_2147483648'", 21064, 1301, nullptr},
      {"'parse_errors_-2147483649'", 21064, 1301, nullptr},
      {"NeverSet", 0, 1301, nullptr},
  };
  std::vector<ZenProcLine *> lines;
  for (const Case &c : cases)
    lines.push_back(Add("dev_get_system", {c.queries, "Out"}));
  ZenProcLine *noOutput = Add("dev_get_system", {"'jit_enabled'"});
  SetValue("Out", ZenTuple(1, Zlong(77)));
  for (size_t i = 0; i < lines.size(); ++i) {
    const Case &c = cases[i];
    std::string message;
    std::pair<int, int> codes = Codes([&] { Run(lines[i]); }, &message);
    if (c.code) {
      EXPECT_EQ(codes.first, c.code) << c.queries;
    }
    EXPECT_EQ(codes.second, c.extCode) << c.queries;
    if (c.message) {
      EXPECT_EQ(message, c.message) << c.queries;
    }
    EXPECT_EQ(Value("Out"), "77") << c.queries;
  }
  EXPECT_EQ(Codes([&] { Run(noOutput); }), std::make_pair(21072, 1301));
}

TEST_F(GetSystemLine, LineValidityOfNeighbours) {
  ZenProcLine *before = Add("assign", {"1", "A"});
  ZenProcLine *self = Add("dev_get_system", {"'line_validity_0'", "Self"});
  ZenProcLine *prev = Add("dev_get_system", {"'line_validity_ -2'", "Prev"});
  ZenProcLine *past = Add("dev_get_system", {"'line_validity_1000'", "Past"});
  ZenProcLine *first = Add("dev_get_system", {"'line_validity_-99'", "First"});
  before->SetFlags(ZenProcLine::WrongParamType, true, false);
  ASSERT_EQ(Run(self), 0);
  ASSERT_EQ(Run(prev), 0);
  ASSERT_EQ(Run(past), 0);
  ASSERT_EQ(Run(first), 0);
  EXPECT_EQ(Value("Self"), std::to_string(self->GetFlags()));
  EXPECT_EQ(Value("Prev"), std::to_string(before->GetFlags()));
  EXPECT_NE(Value("Prev"), "0");
  EXPECT_EQ(Value("Past"), "-1");
  EXPECT_EQ(Value("First"), "-1");
}

TEST_F(GetSystemLine, ParseErrorsOfTheNextLine) {
  ZenProcLine *query = Add("dev_get_system", {"'parse_errors_1'", "Errors"});
  ZenProcLine *target = Add("assign", {"1", "A"});
  auto *errors = new ZenParseTreeErrorList(true);
  const int32_t later[4] = {0, 7, 0, 9};
  const int32_t earlier[4] = {0, 2, 0, 5};
  new ZenParseTreeError(errors, 21100, later, 0, "later");
  new ZenParseTreeError(errors, 21200, earlier, 0, "earlier");
  target->SetParseErrors(errors);
  ASSERT_EQ(Run(query), 0);
  EXPECT_EQ(Value("Errors"), "[21200, 3, 5, 21100, 8, 9]");

  target->SetParseErrors(new ZenParseTreeErrorList(true));
  ASSERT_EQ(Run(query), 0);
  EXPECT_EQ(Value("Errors"), "[]");

  // Without a list the single default element stays.
  target->SetParseErrors(nullptr);
  ASSERT_EQ(Run(query), 0);
  ZenTuple answer;
  ASSERT_TRUE(proc->FindVariableInst("Errors", Frame()->GetCallIndex())
                  ->GetValue()
                  .GetTuple(answer));
  EXPECT_EQ(answer.Length(), 1);
  EXPECT_EQ(answer.ElemType(0), Z_TYPE_UNDEF);
}

TEST_F(GetSystemLine, VariableTypes) {
  ZenProcLine *assign = Add("assign", {"[1, 2]", "A"});
  ZenProcLine *empty = proc->AddLineFromText("gen_empty_obj (Obj)", 0);
  ZenProcLine *control = Add("dev_get_system", {"'variable_type_A'", "TA"});
  ZenProcLine *iconic = Add("dev_get_system", {"'variable_type_Obj'", "TObj"});
  ZenProcLine *missing =
      Add("dev_get_system", {"'variable_type_Nope'", "TNope"});
  ZenProcLine *mixed = Add(
      "dev_get_system", {"['variable_type_Obj', 'engine_environment']", "TMix"});
  ASSERT_NE(empty, nullptr);
  proc->RevalidateVariables(false, 0);
  ASSERT_EQ(Run(assign), 0);
  const ZenVarType &type = proc->FindVariable("A")->GetTypeDescr();
  for (ZenProcLine *line : {control, iconic, missing, mixed})
    ASSERT_EQ(Run(line), 0);
  EXPECT_EQ(Value("TA"), "[" + std::to_string(type.kind) + ", " +
                             std::to_string(type.dimension) + ", '" +
                             type.GetName() + "']");
  EXPECT_EQ(Value("TObj"), "[4, 0, 'iconic']");
  EXPECT_EQ(Value("TNope"), "-1");
  // Later answers keep their order behind the three values.
  EXPECT_EQ(Value("TMix"), "[4, 0, 'iconic', 'Zephrel']");
}

// dev_get_system in a running program: the call stack and the caller's
// arguments.

class GetSystemRun : public RunningProgram {
protected:
  void SetUp() override {
    RunningProgram::SetUp();
    helper = program->AddProcedure("helper");
    ZenProcInterface *face = helper->GetInterface();
    face->SetParam(0, 0, new ZenParamDescr(0, "Img", ZenVarType(4, 0), "", ""));
    face->SetParam(2, 0, new ZenParamDescr(2, "In", ZenVarType(1, 0), "", ""));
    face->SetParam(3, 0, new ZenParamDescr(3, "Stack", ZenVarType(1, 0), "", ""));
    face->SetParam(3, 1, new ZenParamDescr(3, "Args", ZenVarType(1, 0), "", ""));
  }
  ZenProcedure *helper = nullptr;
};

TEST_F(GetSystemRun, CallStackAndCallerArguments) {
  Line(helper, "dev_get_system ('call_stack', Stack)");
  Line(helper, "dev_get_system (['inctrl_argument_0', 'inctrl_argument_5', "
               "'iniconic_argument_0', 'engine_environment'], Args)");
  Line("A := 1");
  Line("gen_empty_obj (Image)");
  Line("helper (Image, A  +  1, HStack, HArgs)");
  Line("dev_get_system ('call_stack', MainStack)");
  Line("dev_get_system ('inctrl_argument_0', MainArg)");
  Run();
  EXPECT_TRUE(log->uncaught.empty());
  const std::string name = "'" + mainProc->GetName() + "'";
  EXPECT_EQ(Value("HStack"), "[" + name + ", 3, 'helper', 1]");
  // The arguments' texts as stored, spaces and all.
  EXPECT_EQ(Value("HArgs"), "['A  +  1', '', 'Image', 'Zephrel']");
  EXPECT_EQ(Value("MainStack"), "[" + name + ", 4]");
  EXPECT_EQ(Value("MainArg"), "''");
}

} // namespace
