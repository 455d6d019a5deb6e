// throw, dev_get_exception_data and dev_error_var: in running programs and
// line by line, with their errors.

#include "dev_lines_test_support.h"

#include "codemodel/lines/operations/ZenProcLineException.h"
#include "infra/ZenErrorCodeText.h"

#include <typeinfo>

using namespace devlines_test;
using namespace oplines_test;

namespace {

// In a running program --------------------------------------------------------

using ExceptionRun = RunningProgram;

TEST_F(ExceptionRun, ThrownTupleIsCaughtAndReadByName) {
  Line("try");
  Line("throw ([30001, 'my error', 42])");
  Line("Skipped := 1");
  Line("catch (Exc)");
  Line("dev_get_exception_data (Exc, 'error_code', Code)");
  Line("dev_get_exception_data (Exc, 'error_message', Msg)");
  Line("dev_get_exception_data (Exc, 'error_msg', ShortMsg)");
  Line("dev_get_exception_data (Exc, 'user_data', Data)");
  Line("dev_get_exception_data (Exc, 'operator', Op)");
  Line("dev_get_exception_data (Exc, ['error_code', 'procedure'], Two)");
  Line("endtry");
  Line("After := 1");
  Run();
  EXPECT_TRUE(log->uncaught.empty());
  EXPECT_EQ(Value("Exc"), "[30001, 'my error', 42]");
  EXPECT_EQ(Value("Skipped"), "[]"); // never assigned
  EXPECT_EQ(Value("Code"), "30001");
  EXPECT_EQ(Value("Msg"), "'" + ZenErrorCodeText(30000) + "'");
  EXPECT_EQ(Value("Msg"), "'User defined exception'");
  EXPECT_EQ(Value("ShortMsg"), Value("Msg"));
  EXPECT_EQ(Value("Data"), "['my error', 42]");
  EXPECT_EQ(Value("Op"), "''");
  EXPECT_EQ(Value("Two"), "[30001, '']");
  EXPECT_EQ(Value("After"), "1");
}

TEST_F(ExceptionRun, CaughtEngineErrorGivesEveryStandardItem) {
  Line("try");
  Line("dev_update_pc ('On')"); // line 2
  Line("catch (Exc)");
  const char *names[] = {"error_code",        "add_error_code",
                         "error_message",     "error_msg",
                         "add_error_message", "add_error_msg",
                         "program_line",      "proc_line",
                         "operator",          "call_stack_depth",
                         "procedure",         "user_data"};
  int n = 0;
  for (const char *name : names)
    Line("dev_get_exception_data (Exc, '" + std::string(name) + "', V" +
         std::to_string(n++) + ")");
  Line("endtry");
  Run();
  EXPECT_TRUE(log->uncaught.empty());
  EXPECT_EQ(Value("V0"), "1301");
  EXPECT_EQ(Value("V1"), "21064");
  EXPECT_NE(Value("V2"), "''");
  EXPECT_EQ(Value("V3"), Value("V2"));
  EXPECT_NE(Value("V4").find("has an invalid value"), std::string::npos)
      << Value("V4");
  EXPECT_EQ(Value("V5"), Value("V4"));
  EXPECT_EQ(Value("V6"), "2");
  EXPECT_EQ(Value("V7"), "2");
  // A raised error names the failing line by its whole text.
  EXPECT_EQ(Value("V8"), "'dev_update_pc (\\'On\\')'");
  EXPECT_EQ(Value("V9"), "1");
  EXPECT_EQ(Value("V10"), "'" + mainProc->GetName() + "'");
  EXPECT_EQ(Value("V11"), "[]"); // nothing after the eight slots
}

TEST_F(ExceptionRun, ErrorVariableReceivesTheExtendedCode) {
  Line("dev_error_var (Err, 1)");
  Line("dev_update_pc ('On')");
  Line("Saved := Err");
  Line("dev_error_var (Err, 0)");
  Line("dev_update_pc ('On')");
  Inst().SetGiveError(false);
  Run();
  EXPECT_TRUE(log->uncaught.empty());
  EXPECT_EQ(Value("Saved"), "1301");
  // Switched off: the second failure is not stored.
  EXPECT_EQ(Value("Err"), "2");
}

// throw -------------------------------------------------------------------------

using ThrowLine = ProgramFixture;

TEST_F(ThrowLine, RaisesTheUserExceptionWithACopyOfTheValue) {
  ZenProcLine *line = Add("throw", {"T"});
  ASSERT_EQ(typeid(*line), typeid(ZenProcLineThrowOp));
  EXPECT_EQ(line->NextLineToExecute(Frame()), nullptr);
  ZenTuple thrown(2, Zlong(30005));
  SetValue("T", thrown);
  try {
    Run(line);
    FAIL() << "throw returned";
  } catch (const ZenException &error) {
    EXPECT_EQ(error.GetCode(), 21001);
    EXPECT_EQ(error.GetExtCode(), 0);
    EXPECT_EQ(error.line, -1);
    EXPECT_EQ(error.callDepth, -1);
    auto *data = dynamic_cast<ZenException::UserThrowData *>(error.GetUserData());
    ASSERT_NE(data, nullptr);
    SetValue("T", ZenTuple(1, Zlong(7))); // the exception keeps its own copy
    EXPECT_EQ(data->GetTuple().ToString(), "[30005,30005]");
  }
}

TEST_F(ThrowLine, ValueErrorsCarryTheParameterNumber) {
  ZenProcLine *undefined = Add("throw", {"NeverSet"});
  ZenProcLine *empty = proc->AddLineFromText("gen_empty_obj (Obj)", 0);
  ZenProcLine *iconic = Add("throw", {"Obj"});
  ASSERT_NE(empty, nullptr);
  // An undefined variable fails while it is evaluated.
  EXPECT_EQ(Codes([&] { Run(undefined); }).second, 1301);
  // An iconic value: the library's kind error keeps its own number.
  ASSERT_EQ(Run(empty) % 2, 0); // 0 or 2: success
  EXPECT_EQ(Codes([&] { Run(iconic); }), std::make_pair(21012, 2460));
}

// dev_get_exception_data ------------------------------------------------------------

ZenTuple Texts(std::initializer_list<const char *> texts) {
  ZenTuple tuple;
  tuple.Resize(static_cast<Zlong>(texts.size()));
  Zlong i = 0;
  for (const char *text : texts)
    tuple[i++].TupleElementSetString(text);
  return tuple;
}

std::string Query(const ZenTuple &exception, const ZenTuple &names,
                  int expectedStatus = 0) {
  ZenTuple out(1, Zlong(-99));
  int status = ZenProcLineDevGetExcDataOp::QueryItems(
      exception, names, {0, 1, 2, 3, 4, 5, 6, 7}, out);
  EXPECT_EQ(status, expectedStatus);
  return status == 0 ? out.ToString() : std::to_string(status);
}

TEST(ExceptionData, ItemsOfTheStandardForm) {
  ZenTuple standard;
  standard.ParseText("[5, 21000, 'text', 'more', 12, 'op', 3, 'proc', 'u']");
  struct Case {
    const char *name;
    const char *answer;
  } cases[] = {
      {"error_code", "[5]"},
      {"add_error_code", "[21000]"},
      {"error_message", "['text']"},
      {"error_msg", "['text']"},
      {"add_error_message", "['more']"},
      {"add_error_msg", "['more']"},
      {"program_line", "[12]"},
      {"proc_line", "[12]"},
      {"operator", "['op']"},
      {"call_stack_depth", "[3]"},
      {"procedure", "['proc']"},
      {"user_data", "['u']"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Query(standard, Texts({c.name})), c.answer) << c.name;
  EXPECT_EQ(Query(standard, Texts({"error_code", "procedure"})), "[5,'proc']");
  // A tuple below 30000 that is only two long: the other slots are empty.
  ZenTuple shortOne;
  shortOne.ParseText("[5, 6]");
  EXPECT_EQ(Query(shortOne, Texts({"add_error_code", "operator"})), "[6,'']");
  EXPECT_EQ(Query(shortOne, Texts({"user_data"})), "[]");
}

TEST(ExceptionData, ItemsOfAUserException) {
  ZenTuple user;
  user.ParseText("[30001, 'my error', 42]");
  const std::string message = "['" + ZenErrorCodeText(30000) + "']";
  EXPECT_EQ(Query(user, Texts({"error_code"})), "[30001]");
  EXPECT_EQ(Query(user, Texts({"error_message"})), message);
  EXPECT_EQ(Query(user, Texts({"user_data"})), "['my error',42]");
  for (const char *name : {"add_error_code", "add_error_msg", "program_line",
                           "operator", "call_stack_depth", "procedure"})
    EXPECT_EQ(Query(user, Texts({name})), "['']") << name;
  EXPECT_TRUE(ZenProcLineDevGetExcDataOp::IsUserException(user));
  ZenTuple real;
  real.ParseText("[30001.0, 1]");
  EXPECT_FALSE(ZenProcLineDevGetExcDataOp::IsUserException(real));
}

TEST(ExceptionData, EmptyDataAndBadNames) {
  ZenTuple empty;
  EXPECT_EQ(Query(empty, Texts({"error_code", "error_message", "procedure"})),
            "['','','']");
  EXPECT_EQ(Query(empty, Texts({})), "[]");
  ZenTuple standard(8, Zlong(1));
  EXPECT_EQ(Query(standard, Texts({"user_data"})), "[]");
  Query(standard, Texts({"ERROR_CODE"}), 1302);
  Query(standard, Texts({"no_slot"}), 1302);
  Query(standard, Texts({"error_code", "user_data"}), 1402);
  Query(standard, Texts({"user_data", "error_code"}), 1402);
  Query(standard, ZenTuple(1, Zlong(0)), 1202);
}

using ExcDataLine = ProgramFixture;

TEST_F(ExcDataLine, ErrorsOfTheLine) {
  struct Case {
    const char *name;
    int code;
    int extCode;
    const char *message;
  } cases[] = {
      {"1", 21063, 1202, "Input parameter 2 ('Name') has the wrong type"},
      {"['user_data', 'operator']", 21062, 1402,
       "Slot 'user_data' on parameter 'Name' cannot be requested together "
       "with other slots"},
      {"'nonsense'", 21064, 1302,
       "Input parameter 2 ('Name') has an invalid value"},
      {"Undefined", 0, 1302, nullptr}, // the evaluation's own error
  };
  std::vector<ZenProcLine *> lines;
  for (const Case &c : cases)
    lines.push_back(Add("dev_get_exception_data", {"[1, 2]", c.name, "Out"}));
  ZenProcLine *badException =
      Add("dev_get_exception_data", {"Undefined", "'error_code'", "Out"});
  ZenProcLine *noOutput = Add("dev_get_exception_data", {"[1]", "'error_code'"});
  SetValue("Out", ZenTuple(1, Zlong(77)));
  for (size_t i = 0; i < lines.size(); ++i) {
    const Case &c = cases[i];
    std::string message;
    std::pair<int, int> codes = Codes([&] { Run(lines[i]); }, &message);
    if (c.code) {
      EXPECT_EQ(codes.first, c.code) << c.name;
    }
    EXPECT_EQ(codes.second, c.extCode) << c.name;
    if (c.message) {
      EXPECT_EQ(message, c.message) << c.name;
    }
  }
  EXPECT_EQ(Value("Out"), "77"); // a failing line stores nothing
  // A failing Exception input is labelled as input 1.
  EXPECT_EQ(Codes([&] { Run(badException); }).second, 1301);
  // Without an output expression.
  EXPECT_EQ(Codes([&] { Run(noOutput); }), std::make_pair(21072, 1302));
}

// dev_error_var -----------------------------------------------------------------

using ErrorVarLine = ProgramFixture;

TEST_F(ErrorVarLine, ModeSwitchesTheFramesErrorVariable) {
  struct Case {
    const char *mode;
    int on; // 1 on, 0 off, -1 fails
    int code;
    int extCode;
  } cases[] = {
      {"'yes'", 1, 0, 0},        {"'on'", 1, 0, 0},
      {"1", 1, 0, 0},            {"'no'", 0, 0, 0},
      {"'off'", 0, 0, 0},        {"0", 0, 0, 0},
      {"'true'", -1, 21064, 1302}, {"1.0", -1, 21063, 1202},
      {"[]", -1, 21062, 1402},   {"[1, 1]", -1, 21062, 1402},
  };
  ZenProcLine *first = Add("dev_error_var", {"Err", "1"});
  ASSERT_EQ(typeid(*first), typeid(ZenProcLineDevErrorVarOp));
  std::vector<ZenProcLine *> lines;
  for (const Case &c : cases)
    lines.push_back(Add("dev_error_var", {"Err", c.mode}));
  proc->RevalidateVariables(false, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    const Case &c = cases[i];
    ZenProcLine *line = lines[i];
    ASSERT_EQ(Run(first), 0);
    ZenParseTree *onTree = Frame()->GetErrorVariable();
    ASSERT_NE(onTree, nullptr);
    // Start from "on" or from "off" so that every change shows.
    if (c.on == 1)
      Frame()->SetErrorVariable(nullptr, ZenTuple());
    std::pair<int, int> codes = Codes([&] { Run(line); });
    EXPECT_EQ(codes, std::make_pair(c.code, c.extCode)) << c.mode;
    if (c.on == 1) {
      EXPECT_EQ(Frame()->GetErrorVariable(), line->GetParam(2, 0)->GetTree())
          << c.mode;
    } else if (c.on == 0) {
      EXPECT_EQ(Frame()->GetErrorVariable(), nullptr) << c.mode;
    } else { // a failing line keeps what was set
      EXPECT_EQ(Frame()->GetErrorVariable(), onTree) << c.mode;
    }
  }
}

TEST_F(ErrorVarLine, TheVariableMustBeAControlVariable) {
  ZenProcLine *empty = proc->AddLineFromText("gen_empty_obj (Obj)", 0);
  ZenProcLine *lines[] = {Add("dev_error_var", {"Obj", "1"}),
                          Add("dev_error_var", {"Err + 1", "1"})};
  ZenProcLine *off = Add("dev_error_var", {"Err + 1", "0"});
  ASSERT_NE(empty, nullptr);
  proc->RevalidateVariables(false, 0);
  ASSERT_EQ(Run(empty) % 2, 0); // 0 or 2: success
  ASSERT_EQ(proc->FindVariableInst("Obj", Frame()->GetCallIndex())
                ->GetValue()
                .GetTypeDescr()
                .kind,
            ZenVarType::KindIconic);
  struct Case {
    const char *errorVar;
    const char *message;
  } cases[] = {
      {"Obj",
       "Input parameter 1 ('ErrorVar') does not refer to a control variable"},
      {"Err + 1", "Input parameter 1 ('ErrorVar') is not a valid expression"},
  };
  for (size_t i = 0; i < 2; ++i) {
    const Case &c = cases[i];
    std::string message;
    EXPECT_EQ(Codes([&] { Run(lines[i]); }, &message),
              std::make_pair(21065, 1201))
        << c.errorVar;
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(Frame()->GetErrorVariable(), nullptr);
  }
  // Switching off does not look at the expression.
  EXPECT_EQ(Run(off), 0);
}

} // namespace
