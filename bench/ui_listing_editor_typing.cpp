// Typing into the listing editor itself: 1 000 lines typed key by key into
// a program of 10 000 lines, each key going through the editor's key
// handling, the synchronisation of text and program lines, the undo macro
// of the key with its follow-ups (indentation, block ends), the
// revalidation of the procedure and the colouring of the changed lines.
// Reports the time per keystroke (target: under 5 ms), typing at the top
// and in the middle; second argument: 1 for a program of assignments over
// 100 variables, 0 for a program of comments.
#include "gui/ZuiMainWndLink.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

constexpr int kProgramLines = 10000;
constexpr int kTypedLines = 1000;

void Key(QWidget *target, int key, const QString &text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
}

void TypeLinesIntoEditor(benchmark::State &state) {
  const bool middle = state.range(0) != 0;
  const bool assignments = state.range(1) != 0;
  int64_t keys = 0;
  std::chrono::duration<double> typing{0};
  for (auto _ : state) {
    state.PauseTiming();
    ZenProgram program;
    ZenProcedure *proc = program.GetMainProcedure();
    for (int i = 0; i < kProgramLines; ++i)
      proc->AddLineFromText(assignments ? "A" + std::to_string(i % 100) + " := A" +
                                              std::to_string((i + 1) % 100) + " + " +
                                              std::to_string(i)
                                        : "* note " + std::to_string(i),
                            0);
    proc->GetBody()->LinkControlFlow(false, true);
    proc->RefreshAfterEdit();
    QUndoStack stack;
    stack.setUndoLimit(5000);
    QWidget window;
    ZuiMainWndLink::Set(&window, {[&stack] { return &stack; }, {}});
    {
      ZuiProcListingEditorWdg editor(proc, nullptr);
      editor.resize(800, 600);
      editor.show();
      QApplication::processEvents();
      ZuiTextEdit *text = editor.GetForm()->ProcLines;
      text->setTextCursor(
          QTextCursor(text->document()->findBlockByNumber(middle ? kProgramLines / 2 : 0)));
      state.ResumeTiming();
      auto begin = std::chrono::steady_clock::now();
      for (int line = 0; line < kTypedLines; ++line) {
        const QString typed = assignments ? QString("B%1 := %2").arg(line % 50).arg(line)
                                          : QString("* typed %1").arg(line);
        for (QChar c : typed) {
          Key(text, 0, QString(c));
          ++keys;
        }
        Key(text, Qt::Key_Return, "\n");
        ++keys;
      }
      typing += std::chrono::steady_clock::now() - begin;
      state.PauseTiming();
      if (proc->GetLineCount() != static_cast<uint64_t>(kProgramLines + kTypedLines))
        state.SkipWithError("typed lines did not become program lines");
    }
    ZuiMainWndLink::Set(nullptr);
    stack.clear();
    state.ResumeTiming();
  }
  state.counters["keystrokes"] = static_cast<double>(keys);
  state.counters["ms_per_keystroke"] = typing.count() * 1e3 / static_cast<double>(keys);
}
BENCHMARK(TypeLinesIntoEditor)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ZenExecInstEditMutex::CreateInstance();
  ZenExternProcMngr::CreateInstance();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  delete ZenExternProcMngr::DetachInstance();
  return 0;
}
