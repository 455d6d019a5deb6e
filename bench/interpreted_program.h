// Support for benchmarks that run a program written as line texts on the
// main execution instance, as the IDE does: the program window's
// subscriptions (every line, the procedures' publishers, the instance) and
// a breakpoint manager holding a breakpoint are in place while it runs.
// Also the same loop in python3, timed in the same run, and a counting
// allocator hook (include counting_allocator.h in one file per benchmark).
#ifndef ZEPH_BENCH_INTERPRETED_PROGRAM_H
#define ZEPH_BENCH_INTERPRETED_PROGRAM_H

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenBreakpointMngr.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenVarType.h"

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace bench {

/// Listens where the program window listens; counts what it hears and
/// tells when all threads have stopped.
class WindowListener : public ZbSubscriber {
public:
  void Watch(ZbPublisher &publisher) {
    new ZbSubscriptionOC<WindowListener, ZbChangeContext>(
        &publisher, this, &WindowListener::OnChange);
  }
  void WatchInstance(ZenExecInstMain &inst) {
    new ZbSubscriptionOC<WindowListener, ZbObjChangeContext<ZenExecInst>>(
        &inst.GetChangePublisher(), this, &WindowListener::OnInstChange);
  }
  ~WindowListener() override { UnsubscribeAll(); }

  void OnChange(ZbChangeContext *) {
    std::lock_guard<std::mutex> guard(lock);
    ++heard;
  }
  void OnInstChange(ZbObjChangeContext<ZenExecInst> *context) {
    std::lock_guard<std::mutex> guard(lock);
    ++heard;
    if (context->GetType() == ZenExecInstMain::ChangeAllStopped) {
      ++ends;
      changed.notify_all();
    }
  }
  void WaitForEnd(int count) {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [&] { return ends >= count; });
  }
  int Ends() {
    std::lock_guard<std::mutex> guard(lock);
    return ends;
  }

private:
  std::mutex lock;
  std::condition_variable changed;
  int ends = 0;
  long heard = 0;
};

/// A program of line texts with the IDE's listeners around it.
class InterpretedProgram {
public:
  InterpretedProgram() {
    ZenExecInstEditMutex::CreateInstance();
    ZenBreakpointMngr::CreateInstance();
    if (!ZenExternProcMngr::Instance())
      ZenExternProcMngr::CreateInstance();
    program = std::make_unique<ZenProgram>();
  }
  ~InterpretedProgram() {
    inst.reset();
    listener.reset();
    program.reset();
  }

  ZenProcedure *Main() { return program->GetMainProcedure(); }

  /// A procedure with control inputs `ins` and control outputs `outs`.
  ZenProcedure *AddProcedure(const std::string &name,
                             const std::vector<std::string> &ins,
                             const std::vector<std::string> &outs) {
    ZenProcedure *proc = program->AddProcedure(name);
    for (size_t i = 0; i < ins.size(); ++i)
      proc->GetInterface()->SetParam(
          2, i, new ZenParamDescr(2, ins[i], ZenVarType(1, 0), "", ""));
    for (size_t i = 0; i < outs.size(); ++i)
      proc->GetInterface()->SetParam(
          3, i, new ZenParamDescr(3, outs[i], ZenVarType(1, 0), "", ""));
    return proc;
  }

  /// Appends the lines; false when one does not come out valid.
  bool Write(ZenProcedure *proc, const std::vector<std::string> &texts) {
    std::vector<ZenProcLine *> lines;
    for (const std::string &text : texts)
      lines.push_back(proc->AddLineFromText(text, 0));
    proc->GetBody()->LinkControlFlow(false, true);
    for (ZenProcLine *line : lines)
      if (!line || !line->IsValid()) {
        std::fprintf(stderr, "invalid line: %s\n", line ? line->GetText().c_str() : "?");
        return false;
      }
    return true;
  }

  /// Subscribes as the program window would and sets a breakpoint on
  /// `breakpointLine` of the main procedure (a line the loop never reaches).
  void Prepare(uint64_t breakpointLine) {
    inst = program->GetExecInst(0);
    listener = std::make_unique<WindowListener>();
    listener->WatchInstance(*inst);
    for (ZenProcedure *proc : procedures) {
      listener->Watch(proc->GetProcPublisher());
      listener->Watch(proc->GetCallPublisher());
      for (uint64_t i = 0; i < proc->GetLineCount(); ++i)
        listener->Watch(proc->GetLine(i)->GetPublisher());
    }
    if (ZenProcLine *line = Main()->GetLine(breakpointLine))
      line->SetBreakpoint(true);
  }
  void Watch(ZenProcedure *proc) { procedures.push_back(proc); }

  /// Runs the program to its end.
  void Run() {
    int ends = listener->Ends();
    inst->StartRun(8, true);
    listener->WaitForEnd(ends + 1);
  }
  void Reset() { inst->Reset(); }

  /// The integer value of a main-procedure variable; -1 when it has none.
  Zlong Value(const std::string &name) {
    ZenTuple value;
    if (ZenVariableInst *var = Main()->FindVariableInst(name, 0))
      var->GetTuple(value);
    return value.Length() == 1 ? value[0].GetL() : -1;
  }

  std::unique_ptr<ZenProgram> program;
  std::shared_ptr<ZenExecInstMain> inst;
  std::unique_ptr<WindowListener> listener;
  std::vector<ZenProcedure *> procedures;
};

/// Nanoseconds per pass of `body` (Python source using `n`, `s` and `i`)
/// in python3, at top level or inside a function; negative when python3 is
/// not there. Best of three.
inline double PythonNsPerPass(long passes, bool inFunction) {
  std::string loop = "    for i in range(1, n + 1):\n        s = s + i\n";
  std::string script =
      "import time\nn = " + std::to_string(passes) + "\nbest = None\n";
  if (inFunction)
    script += "def f(n):\n    s = 0\n    for i in range(1, n + 1):\n"
              "        s = s + i\n    return s\n"
              "for _ in range(3):\n    t = time.perf_counter_ns()\n"
              "    s = f(n)\n    t = time.perf_counter_ns() - t\n"
              "    best = t if best is None or t < best else best\n";
  else
    script += "for _ in range(3):\n    t = time.perf_counter_ns()\n    s = 0\n" +
              loop + "    t = time.perf_counter_ns() - t\n"
                     "    best = t if best is None or t < best else best\n";
  script += "assert s == n * (n + 1) // 2\nprint(best / n)\n";
  // The script is the module itself, so the first form runs at top level.
  std::string command = "python3 - 2>/dev/null <<'ZEPH_EOF'\n" + script + "ZEPH_EOF\n";
  FILE *pipe = popen(command.c_str(), "r");
  if (!pipe)
    return -1;
  double ns = -1;
  if (std::fscanf(pipe, "%lf", &ns) != 1)
    ns = -1;
  pclose(pipe);
  return ns;
}

} // namespace bench

#endif
