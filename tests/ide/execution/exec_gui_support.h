// The pieces every execution-manager test needs: settings in a temporary
// directory, the program-edit mutex, the GUI-thread connector, a program
// written as line texts with its main instance, and waiting with the event
// loop running.
#ifndef ZEPH_TESTS_IDE_EXECUTION_EXEC_GUI_SUPPORT_H
#define ZEPH_TESTS_IDE_EXECUTION_EXEC_GUI_SUPPORT_H

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace exec_gui_test {

/// Runs the event loop until `done` holds or `ms` have passed.
inline bool WaitUntil(const std::function<bool()> &done, int ms = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

/// Settings, edit mutex and GUI connector once per test binary; a fresh
/// external procedure manager and program per test.
class ProgramFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Appends one line per text to `proc` (main when null) and links them.
  void Write(const std::vector<std::string> &texts, ZenProcedure *proc = nullptr);
  std::shared_ptr<ZenExecInstMain> MainInst();
  /// The single integer value of a main-procedure variable; -1 when none.
  long long Value(const std::string &name);

  std::unique_ptr<ZenProgram> program;
  ZenProcedure *mainProc = nullptr;
  std::shared_ptr<ZenExecInstMain> inst;
};

} // namespace exec_gui_test

#endif
