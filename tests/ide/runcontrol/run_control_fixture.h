// The real main window with the environment's dev_ operators, a program
// opened from a file through the program commands, and the execution
// commands triggered as the user does. Modal questions are answered from
// the event loop; nothing waits for a person.
#ifndef ZEPH_TESTS_IDE_RUNCONTROL_RUN_CONTROL_FIXTURE_H
#define ZEPH_TESTS_IDE_RUNCONTROL_RUN_CONTROL_FIXTURE_H

#include "ide/execution/exec_gui_support.h"
#include "main_window_fixture.h"
#include "temp_dir_support.h"

#include "client/actionhandler/ZuiProgramFiles.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "devops/ZuiDevOperatorHandler.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "execution/ZuiExecMngr.h"
#include "operatordb/ZenOperatorDB.h"
#include "utilities/ZenTuple.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTextStream>
#include <QTimer>

namespace run_control_test {

const QString Examples = QStringLiteral(ZEPH_EXAMPLES_DIR);

/// Answers every message box with `button` while it lives and keeps the
/// texts it saw.
class MessageBoxAnswerer : public QObject {
public:
  explicit MessageBoxAnswerer(QMessageBox::StandardButton button) : button(button) {
    connect(&poll, &QTimer::timeout, this, [this] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible())
        return;
      texts << box->text();
      if (QAbstractButton *answer = box->button(this->button))
        answer->click();
      else
        box->reject();
    });
    poll.start(10);
  }
  QMessageBox::StandardButton button;
  QStringList texts;

private:
  QTimer poll;
};

class RunControlTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (ZenOperatorDB::Instance())
      ZuiDevOperatorHandler::CreateInstance();
    Start();
    handler = ZuiProgActionHandler::Instance();
    ASSERT_NE(handler, nullptr);
    execution = ZuiExecMngr::Instance();
    ASSERT_NE(execution, nullptr);
    program = ZuiProgramFiles::CurrentProgram();
  }
  void TearDown() override {
    // A test that closed the main window took its manager with it.
    execution = ZuiExecMngr::Instance();
    if (execution && execution->IsRunning()) {
      execution->RequestStop(true, nullptr, nullptr);
      exec_gui_test::WaitUntil([this] { return !execution->IsRunning(); }, 20000);
    }
    instance.reset();
    program->ClearModified();
    program->Clear();
    MainWindowTest::TearDown();
  }

  /// Opens a program file as the user does.
  void Open(const QString &file) {
    handler->OpenProgramSlot(file);
    Flush();
    instance = program->GetExecInst(0);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(execution->GetCurrentRootInst(), instance.get());
    // The instance starts at the new main procedure.
    ZenProcCall *bottom = instance->GetCall(0);
    ASSERT_NE(bottom, nullptr);
    ASSERT_EQ(bottom->GetProcedure(), program->GetMainProcedure());
  }
  /// Writes a main procedure of these lines to a file and opens it.
  void OpenLines(const QStringList &lines) {
    const QString file = QString::fromStdString(dir.File("program.zeph"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream stream(&out);
    stream << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zephrel file_version=\"1.2\">\n"
              "<procedure name=\"main\">\n<interface/>\n<body>\n";
    for (QString line : lines)
      stream << "<l>" << line.toHtmlEscaped() << "</l>\n";
    stream << "</body>\n<docu id=\"main\">\n<parameters/>\n</docu>\n</procedure>\n</zephrel>\n";
    out.close();
    Open(file);
  }
  QAction *Action(const char *name) const {
    auto *action = window->findChild<QAction *>(QLatin1String(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  /// Triggers an execution command and waits until the program has stopped.
  bool Command(const char *action) {
    return AndWaitForStop([&] { Action(action)->trigger(); });
  }
  /// Starts something that runs the program and waits until it stopped.
  bool AndWaitForStop(const std::function<void()> &start) {
    QSignalSpy stopped(execution, &ZuiExecMngr::HasStopped);
    start();
    return exec_gui_test::WaitUntil([&] { return stopped.count() > 0 && !execution->IsRunning(); }, 20000);
  }
  bool WaitStopped(int ms = 20000) {
    return exec_gui_test::WaitUntil(
        [this] { return !execution->IsExecuting() && !execution->IsRunning(); }, ms);
  }
  /// The procedure and line index of the innermost call's counter.
  std::pair<std::string, int> Pc() const {
    ZenProcCall *call = instance->GetInnermostCall();
    if (!call || !call->GetProcedure())
      return {std::string(), -1};
    return {call->GetProcedure()->GetName(), call->GetCurrentLineIndex()};
  }
  /// The index of the first line of `procedure` whose text begins so.
  static int LineOf(ZenProcedure *procedure, const std::string &start) {
    for (uint64_t i = 0; i < procedure->GetLineCount(); ++i) {
      const std::string text = procedure->GetLine(i)->GetText();
      const size_t first = text.find_first_not_of(' ');
      if (first != std::string::npos && text.compare(first, start.size(), start) == 0)
        return static_cast<int>(i);
    }
    return -1;
  }
  ZenTuple ValueOf(const char *name) const {
    ZenTuple value;
    if (ZenVariableInst *var = program->GetMainProcedure()->FindVariableInst(name, 0))
      var->GetTuple(value);
    return value;
  }

  ZuiProgActionHandler *handler = nullptr;
  ZuiExecMngr *execution = nullptr;
  ZenProgram *program = nullptr;
  std::shared_ptr<ZenExecInstMain> instance;
  file_test::TempDir dir;
};

} // namespace run_control_test

#endif
