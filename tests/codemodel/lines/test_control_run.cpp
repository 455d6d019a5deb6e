//===- test_control_run.cpp - Control flow of running block statements ----===//

#include "control_test_support.h"

#include "infra/ZenException.h"

using namespace control_test;

namespace {

std::string Joined(const std::vector<std::string> &log) {
  std::string text;
  for (const std::string &entry : log)
    text += (text.empty() ? "" : " ") + entry;
  return text;
}

TEST(ControlRun, IfElseIfElse) {
  struct Case {
    const char *first;
    const char *second;
    const char *expected;
  };
  const Case cases[] = {
      {"1", "1", "[1] [9]"}, // the elseif condition is not evaluated
      {"0", "2", "[2] [9]"}, // 2 is true
      {"0", "0", "[3] [9]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.first) + "/" + c.second);
    Body b;
    b.Ctl("if", {c.first});
    b.Log("1");
    b.Ctl("elseif", {c.second});
    b.Log("2");
    b.Ctl("else");
    b.Log("3");
    b.Ctl("endif");
    b.Log("9");
    b.Link();
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log), c.expected);
  }
  // An if 1 with a failing elseif: the elseif is skipped unevaluated.
  Body b;
  b.Ctl("if", {"1"});
  b.Log("1");
  b.Ctl("elseif", {"1.0"});
  b.Ctl("endif");
  b.Link();
  Runner run(b.proc);
  EXPECT_EQ(Codes([&] { run.Run(); }).first, 0);
  EXPECT_EQ(Joined(b.log), "[1]");
}

TEST(ControlRun, InactiveElseIsPassedOver) {
  Body b;
  b.Ctl("if", {"1"});
  b.Log("1");
  b.Ctl("else", {}, false);
  b.Log("2");
  b.Ctl("endif");
  b.Link();
  Runner run(b.proc);
  run.Run();
  EXPECT_EQ(Joined(b.log), "[1] [2]");
}

TEST(ControlRun, WhileAndRepeat) {
  {
    Body b;
    b.Set("n", "0");
    b.Ctl("while", {"n < 3"});
    b.Set("n", "n + 1");
    b.Log("n");
    b.Ctl("endwhile");
    b.Link();
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log), "[1] [2] [3]");
  }
  {
    Body b;
    b.Ctl("while", {"0"});
    b.Log("1");
    b.Ctl("endwhile");
    b.Log("2");
    b.Link();
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log), "[2]");
  }
  {
    Body b;
    b.Set("n", "0");
    b.Ctl("repeat");
    b.Set("n", "n + 1");
    b.Log("n");
    b.Ctl("until", {"n >= 2"});
    b.Log("99");
    b.Link();
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log), "[1] [2] [99]");
  }
}

TEST(ControlRun, ConditionErrors) {
  struct Case {
    const char *condition;
    int code;
    int extCode;
  };
  const Case cases[] = {{"1.0", 21068, 1201}, {"[]", 21067, 1401},
                        {"[1,1]", 21067, 1401}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.condition);
    Body b;
    b.Ctl("if", {c.condition});
    b.Ctl("endif");
    b.Link();
    Runner run(b.proc);
    auto codes = Codes([&] { run.Run(); });
    EXPECT_EQ(codes.first, c.code);
    EXPECT_EQ(codes.second, c.extCode);
  }
}

TEST(ControlRun, SingleSteppingShowsTheLoopEndEachPass) {
  // Run mode 8 runs continuously, 1 single-steps; -1 runs continuously
  // with a run-to marker on the loop end.
  for (int mode : {8, 1, -1}) {
    Body b;
    b.Set("n", "0");
    b.Ctl("while", {"n < 3"});
    b.Set("n", "n + 1");
    auto *end = b.Ctl("endwhile");
    b.Link();
    Runner run(b.proc);
    run.inst->runMode = mode < 0 ? 8 : mode;
    if (mode < 0)
      end->SetRunToMarker(ZenProcLine::RunToAnyCall());
    run.Start();
    int atEnd = 0;
    while (run.pc) {
      atEnd += run.pc == end ? 1 : 0;
      run.Step();
    }
    EXPECT_EQ(atEnd, mode == 8 ? 0 : 3) << mode;
    end->SetRunToMarker(nullptr);
    EXPECT_EQ(run.Value("n"), "[3]");
  }
}

TEST(ControlRun, ForLoops) {
  struct Case {
    const char *start;
    const char *end;
    const char *step;
    const char *visited;
    const char *after;
  };
  const Case cases[] = {
      {"1", "3", "1", "[1] [2] [3]", "[4]"},
      {"3", "1", "-1", "[3] [2] [1]", "[0]"},
      {"1", "2.5", "1", "[1] [2]", "[3]"},
      {"3", "0.5", "-1", "[3] [2] [1]", "[0]"},
      {"-5", "-2.5", "1", "[-5] [-4] [-3]", "[-2]"},
      {"0.5", "1.5", "0.5", "[0.5] [1] [1.5]", "[2]"},
      {"1", "0", "1", "", "[1]"},
      {"1", "2", "0", "", "[1]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.start) + " to " + c.end + " by " + c.step);
    Body b;
    b.Ctl("for", {"i", c.start, c.end, c.step});
    b.Log("i");
    b.Ctl("endfor");
    b.Link();
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log), c.visited);
    EXPECT_EQ(run.Value("i"), c.after);
  }
}

TEST(ControlRun, ForLoopStepBeyondTheIntegerRangeEnds) {
  Body b;
  b.Ctl("for", {"i", "9223372036854775806", "9223372036854775807", "1"});
  b.Log("i");
  b.Ctl("endfor");
  b.Log("99");
  b.Link();
  Runner run(b.proc);
  EXPECT_LT(run.Run(100), 100);
  EXPECT_EQ(Joined(b.log),
            "[9223372036854775806] [9223372036854775807] [99]");
  EXPECT_EQ(run.Value("i"), "[9223372036854775807]");

  Body down;
  down.Ctl("for", {"i", "-9223372036854775807", "-9223372036854775807 - 1", "-1"});
  down.Log("i");
  down.Ctl("endfor");
  down.Link();
  Runner back(down.proc);
  EXPECT_LT(back.Run(100), 100);
  EXPECT_EQ(down.log.size(), 2u);
}

TEST(ControlRun, ForLoopFollowsTheIndexUnlessCompatible) {
  for (bool compatible : {false, true}) {
    SCOPED_TRACE(compatible);
    Body b;
    auto *loop = b.Ctl<ZenProcLineForOp>("for", {"i", "1", "5", "1"});
    b.Log("i");
    b.Ctl("if", {"i == 1"});
    b.Set("i", "10");
    b.Ctl("endif");
    b.Ctl("endfor");
    b.Link();
    loop->SetCompatibilityMode(compatible);
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log),
              compatible ? "[1] [2] [3] [4] [5]" : "[1]");
    EXPECT_EQ(run.Value("i"), compatible ? "[6]" : "[11]");
  }
}

TEST(ControlRun, ForLoopIndexTurningRealOrString) {
  {
    Body b;
    b.Ctl("for", {"i", "1", "3", "1"});
    b.Log("i");
    b.Set("i", "i + 0.5");
    b.Ctl("endfor");
    b.Link();
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log), "[1] [2.5]");
  }
  {
    Body b;
    b.Ctl("for", {"i", "1", "3", "1"});
    b.Set("i", "'text'");
    b.Ctl("endfor");
    b.Link();
    Runner run(b.proc);
    EXPECT_EQ(Codes([&] { run.Run(); }).first, 21080);
  }
}

TEST(ControlRun, ForLoopBoundErrors) {
  struct Case {
    const char *start;
    const char *end;
    int code;
    int extCode;
  };
  const Case cases[] = {{"[1,2]", "3", 21062, 1401},
                        {"1", "'x'", 21080, 1202}};
  for (const Case &c : cases) {
    Body b;
    b.Ctl("for", {"i", c.start, c.end, "1"});
    b.Ctl("endfor");
    b.Link();
    Runner run(b.proc);
    std::string message;
    try {
      run.Run();
    } catch (const ZbException &e) {
      EXPECT_EQ(e.GetCode(), c.code);
      EXPECT_EQ(e.GetExtCode(), c.extCode);
      message = e.GetMessage();
    }
    if (c.code == 21062) {
      EXPECT_EQ(message,
                "Input parameter 1 ('Start') must evaluate to one numeric value");
    }
  }
}

TEST(ControlRun, EachCallKeepsItsOwnLoopState) {
  Body b;
  b.Ctl("for", {"i", "1", "3", "1"});
  b.Log("i");
  b.Ctl("endfor");
  b.Link();
  Runner outer(b.proc);
  ZenProcCall *inner = outer.inst->Push(b.proc);
  ASSERT_NE(inner->GetCallIndex(), outer.call->GetCallIndex());
  outer.Start();
  for (int i = 0; i < 3; ++i) // for, record 1, for (advanced to 2)
    outer.Step();
  // A second call of the same procedure runs the whole loop meanwhile.
  Runner nested = outer;
  nested.call = inner;
  nested.Run();
  while (outer.Step()) {
  }
  EXPECT_EQ(Joined(b.log), "[1] [1] [2] [3] [2] [3]");
  EXPECT_EQ(outer.Value("i"), "[4]");
  auto *loop = dynamic_cast<ZenProcLineForOp *>(b.Line(0));
  ASSERT_NE(loop, nullptr);
  EXPECT_GE(loop->GetLoopStateCount(), 2);
}

TEST(ControlRun, SwitchSelectsAndFallsThrough) {
  struct Case {
    const char *value;
    bool withDefault;
    const char *expected;
  };
  const Case cases[] = {
      {"2", true, "[2] [0] [9]"}, {"1", true, "[1] [9]"},
      {"7", true, "[0] [9]"},     {"5", false, "[9]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    Body b;
    b.Ctl("switch", {c.value});
    b.Ctl("case", {"1"});
    b.Log("1");
    b.Ctl("break");
    b.Ctl("case", {"2"});
    b.Log("2");
    if (c.withDefault) {
      b.Ctl("default");
      b.Log("0");
    }
    b.Ctl("endswitch");
    b.Log("9");
    b.Link();
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log), c.expected);
  }
}

TEST(ControlRun, SwitchValueAndLabelErrors) {
  struct Case {
    const char *value;
    const char *label;
    int code;
    int extCode;
  };
  const Case cases[] = {{"2.0", "2", 21228, 1201},
                        {"[]", "2", 21228, 1401},
                        {"2", "n", 21229, 1301}};
  // The line parser takes constant labels only; a label given by a
  // variable is put in as an expression tree.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    Body b;
    b.Set("n", "2");
    b.Ctl("switch", {c.value});
    auto *label = b.Ctl("case", {"2"});
    b.Ctl("endswitch");
    b.Link();
    if (std::string(c.label) != "2") {
      ZenParseTree *tree = nullptr;
      ZenParseTreeErrorList errors(true);
      ZenParseExpressionText(c.label, tree, &errors);
      ZenProcLineParam *param = label->GetParam(2, 0);
      param->SetTree(tree);
      param->ResolveVariables();
      int64_t value = 0;
      EXPECT_FALSE(dynamic_cast<ZenProcLineCaseOp *>(label)->GetLabelValue(value, false));
    }
    Runner run(b.proc);
    auto codes = Codes([&] { run.Run(); });
    EXPECT_EQ(codes.first, c.code);
    EXPECT_EQ(codes.second, c.extCode);
  }
}

TEST(ControlRun, BreakAndContinueInNestedLoops) {
  {
    SCOPED_TRACE("break inside if inside while");
    Body b;
    b.Set("n", "0");
    b.Ctl("while", {"1"});
    b.Set("n", "n + 1");
    b.Ctl("if", {"n == 2"});
    b.Ctl("break");
    b.Ctl("endif");
    b.Log("n");
    b.Ctl("endwhile");
    b.Log("99");
    b.Link();
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log), "[1] [99]");
  }
  {
    SCOPED_TRACE("continue and break in a for inside a for");
    Body b;
    b.Ctl("for", {"i", "1", "2", "1"});
    b.Ctl("for", {"j", "1", "3", "1"});
    b.Ctl("if", {"j == 2"});
    b.Ctl("continue");
    b.Ctl("endif");
    b.Ctl("if", {"i == 2"});
    b.Ctl("break");
    b.Ctl("endif");
    b.Log("[i, j]");
    b.Ctl("endfor");
    b.Ctl("endfor");
    b.Link();
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log), "[1,1] [1,3]");
    EXPECT_EQ(run.Value("i"), "[3]");
  }
  {
    SCOPED_TRACE("break inside switch inside for");
    Body b;
    b.Ctl("for", {"i", "1", "2", "1"});
    b.Ctl("switch", {"i"});
    b.Ctl("case", {"1"});
    b.Ctl("break");
    b.Ctl("endswitch");
    b.Log("i");
    b.Ctl("endfor");
    b.Link();
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log), "[1] [2]");
  }
  {
    SCOPED_TRACE("continue inside repeat tests until at once");
    Body b;
    b.Set("n", "0");
    b.Ctl("repeat");
    b.Set("n", "n + 1");
    b.Ctl("continue");
    b.Log("n");
    b.Ctl("until", {"n >= 3"});
    b.Link();
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log), "");
    EXPECT_EQ(run.Value("n"), "[3]");
  }
  {
    SCOPED_TRACE("an inactive break is passed over");
    Body b;
    b.Ctl("for", {"i", "1", "2", "1"});
    b.Ctl("break", {}, false);
    b.Log("i");
    b.Ctl("endfor");
    b.Link();
    Runner run(b.proc);
    run.Run();
    EXPECT_EQ(Joined(b.log), "[1] [2]");
  }
}

TEST(ControlRun, TryBodyEndingNormallySkipsCatch) {
  Body b;
  b.Set("Exc", "[7]");
  b.Ctl("try");
  b.Log("1");
  b.Ctl("catch", {"Exc"});
  b.Log("2");
  b.Ctl("endtry");
  b.Log("3");
  b.Link();
  Runner run(b.proc);
  run.Run();
  EXPECT_EQ(Joined(b.log), "[1] [3]");
  EXPECT_EQ(run.Value("Exc"), "[7]");
}

TEST(ControlRun, CatchWithoutExceptionStoresAnEmptyTuple) {
  Body b;
  b.Set("Exc", "[7]");
  auto *handler = b.Ctl<ZenProcLineCatchOp>("catch", {"Exc"});
  Runner run(b.proc);
  run.Run();
  handler->Execute(run.call);
  EXPECT_EQ(run.Value("Exc"), "[]");
}

TEST(ControlRun, ExceptionTuples) {
  std::vector<int> layout = {0, 1, 2, 3, 4, 5, 6, 7};
  ZenTuple tuple;

  ZenTuple thrown(2, Zlong(0));
  thrown.At(0).TupleElementSetLong(30001);
  thrown.At(1).TupleElementSetString("custom");
  ZenException userThrow(__FILE__, __LINE__, 21001,
                         new ZenException::UserThrowData(thrown));
  ZenProcLineCatchOp::BuildExceptionTuple(&userThrow, layout, tuple);
  EXPECT_EQ(tuple.ToString(), "[30001,'custom']");

  ZenException plain(__FILE__, __LINE__, 21001, std::string("no data"));
  ZenProcLineCatchOp::BuildExceptionTuple(&plain, layout, tuple);
  EXPECT_EQ(tuple.Length(), 0);

  ZenException failure(__FILE__, __LINE__, 21012, 1201, std::string("bad"));
  failure.line = 4;
  failure.operationName = "threshold";
  failure.callDepth = 1;
  failure.procedureName = "main";
  ZenProcLineCatchOp::BuildExceptionTuple(&failure, layout, tuple);
  ASSERT_EQ(tuple.Length(), 8);
  EXPECT_EQ(tuple.At(0).GetL(), 1201);
  EXPECT_EQ(tuple.At(1).GetL(), 21012);
  EXPECT_EQ(std::string(tuple.At(2).GetS()),
            ZenZarvik::GetErrorText(1201).empty() ? failure.GetCodeText()
                                                   : ZenZarvik::GetErrorText(1201));
  EXPECT_EQ(std::string(tuple.At(3).GetS()), failure.GetCodeText() + "\nbad");
  EXPECT_EQ(tuple.At(4).GetL(), 4);
  EXPECT_EQ(std::string(tuple.At(5).GetS()), "threshold");
  EXPECT_EQ(tuple.At(6).GetL(), 1);
  EXPECT_EQ(std::string(tuple.At(7).GetS()), "main");

  std::vector<int> reordered = {7, 0};
  ZenProcLineCatchOp::BuildExceptionTuple(&failure, reordered, tuple);
  EXPECT_EQ(tuple.ToString(), "['main',1201]");
}

} // namespace
