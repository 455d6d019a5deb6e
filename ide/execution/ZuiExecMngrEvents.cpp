// The execution manager's answers to the engine's questions during a run:
// exceptions, par_join deadlocks, invalid program lines, and the messages
// of the compiler. All run on the GUI thread while the engine thread that
// asked waits for the answer in the context.

#include "execution/ZuiExecMngr.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/compiled/ZenJitCompilerContext.h"
#include "execution/ZenDeadLockContext.h"
#include "execution/ZenExceptionContext.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenExecutionContext.h"
#include "execution/ZenProcCall.h"
#include "gui/ZuiExceptionText.h"
#include "infra/ZenException.h"
#include "utilities/events/ZenEventLogger.h"
#include "widgets/ZuiMessageBox.h"

#include <QMessageBox>

namespace {
void Post(int kind, const QString &title, const QString &text, bool consoleOnly) {
  ZenEventLogger::Instance()->Post(
      ZenEventLogEntry(kind, title.toStdString(), text.toStdString(), consoleOnly, false));
}

struct ExceptionTitle {
  const char *title;
  int kind;
};

ExceptionTitle TitleOfCode(int code) {
  if (code == 21000 || code == 21002 || code == 21012)
    return {QT_TR_NOOP("ZARVIK Error"), ZenEventLogEntry::LibError};
  if (code == 21001)
    return {QT_TR_NOOP("User-defined Exception"), ZenEventLogEntry::Exception};
  if ((code >= 21060 && code <= 21065) || code == 21067 || code == 21068 ||
      (code >= 21070 && code <= 21078) || (code >= 21080 && code <= 21083) || code == 22000)
    return {QT_TR_NOOP("Internal Error"), ZenEventLogEntry::ExecError};
  return {QT_TR_NOOP("Exception"), ZenEventLogEntry::Exception};
}

// The parameter an error concerns, from the extended error code: kind 2
// for control inputs, 0 for iconic inputs; -1 and -1 for the whole line.
std::pair<int, int> ErrorParam(long long extended) {
  for (long long base : {1201, 1301, 1401})
    if (extended >= base && extended <= base + 19)
      return {2, static_cast<int>(extended - base)};
  if (extended >= 1501 && extended <= 1509)
    return {0, static_cast<int>(extended - 1501)};
  return {-1, -1};
}
} // namespace

QWidget *ZuiExecMngr::DialogParent() const {
  return hooks.dialogParent ? hooks.dialogParent() : owner;
}

void ZuiExecMngr::OnExceptionContext(ZbChangeContext *context) {
  auto *report = dynamic_cast<ZenExceptionContext *>(context);
  if (!report || report->GetType() != ZenExceptionContext::Kind)
    return;
  ZenException exception = report->GetException();
  const bool carryOn = ShowProgramException(report->GetExecInst(), exception);
  const int64_t answer = report->GetAnswer();
  if (answer != 1 && answer != 3)
    report->SetAnswer(carryOn ? 0 : 2);
}

bool ZuiExecMngr::ShowProgramException(ZenExecInst *instance, ZbException &exception) {
  std::shared_ptr<ZenExecInst> current = CurrentInstance();
  if (!current)
    return false;
  if (!instance)
    instance = current.get();
  auto *engineError = dynamic_cast<ZenException *>(&exception);
  if (engineError) {
    const ExceptionTitle title = TitleOfCode(engineError->GetCode());
    Post(title.kind, tr(title.title), ZbExceptionToText(exception), true);
  } else {
    Post(ZenEventLogEntry::Exception, tr("Exception"), tr("unknown exception"), false);
  }
  const bool unhandled = instance->GetPendingException() == nullptr;
  if (ZuiMessageBox::AskContinueAfterException(DialogParent(), exception, unhandled) ==
      QMessageBox::Yes)
    return true;
  instance->DropPendingException();
  ZenProcCall *call = instance->GetInnermostCall();
  if (!call || !call->GetProcedure() || call->GetProcedure()->IsLocked())
    return false;
  ZenProcLine *line = call->GetCurrentLine();
  if (!line || !engineError)
    return false;
  const std::pair<int, int> param = ErrorParam(engineError->GetExtCode());
  if (hooks.markErrorParam)
    hooks.markErrorParam(line, param.first, param.second);
  return false;
}

void ZuiExecMngr::ShowDeadlockDialog(ZbChangeContext *context) {
  auto *deadlock = dynamic_cast<ZenDeadLockContext *>(context);
  if (!deadlock || deadlock->GetType() != ZenExecInst::ChangeDeadLock)
    return;
  const int answer = ZuiMessageBox::YesNo(
      nullptr,
      tr("The run command that is currently executed is designed to run only the selected "
         "thread.\nHowever, this thread is waiting within a par_join command for other threads "
         "to finish.\n\nYou can now stop the execution, e.g., for stepping through the different "
         "threads in single step mode, or wake up all waiting threads for continuing the "
         "execution."),
      true, tr("Deadlock by par_join Detected"), false, tr("Wake Up All Threads And Continue"),
      tr("Stop"));
  deadlock->SetAnswer(answer == QMessageBox::No ? 1 : 0);
}

void ZuiExecMngr::ShowJitMessage(ZbChangeContext *context) {
  auto *jit = dynamic_cast<ZenJitCompilerContext *>(context);
  if (!jit || jit->GetType() != ZenJitCompilerContext::Kind)
    return;
  const QString name = QString::fromStdString(jit->procedureName);
  QString text;
  int kind = ZenEventLogEntry::JitWarning;
  if (jit->compilable) {
    text = tr("Procedure %1 was JIT compiled.").arg(name);
    kind = ZenEventLogEntry::JitInfo;
  } else if (!jit->blockingCallee.empty()) {
    text = tr("Procedure %1 is not JIT compiled executable, because it uses the not JIT compiled "
              "executable procedure %2")
               .arg(name, QString::fromStdString(jit->blockingCallee));
  } else if (jit->variableBreakpoint) {
    text = tr("Procedure %1 is not JIT compiled executable, because it contains active variable "
              "breakpoints.")
               .arg(name);
  } else {
    text = tr("Procedure %1 is not JIT compiled executable, because of line %2: %3.")
               .arg(name)
               .arg(jit->line)
               .arg(QString::fromStdString(jit->reason));
  }
  Post(kind, tr("JIT Execution"), text, false);
}

void ZuiExecMngr::OnExecutionContext(ZbChangeContext *context) {
  auto *execution = dynamic_cast<ZenExecutionContext *>(context);
  if (!execution || !execution->GetFrame())
    return;
  ZenProcCall *call = execution->GetFrame();
  if (execution->GetKind() == ZenExecutionContext::BeforeLine) {
    if (!call->IsFinished())
      ExecuteWindowOperator(execution, call);
    return;
  }
  if (execution->GetKind() == ZenExecutionContext::AfterLine) {
    AfterWindowOperator(execution, call);
    return;
  }
  if (execution->GetKind() != ZenExecutionContext::InvalidLine)
    return;
  if (call->IsFinished())
    return;
  ZenProcLine *line = call->GetCurrentLine();
  if (!line)
    return;
  if (hooks.markErrorParam)
    hooks.markErrorParam(line, -1, -1);
  if (ZuiMessageBox::AskContinueAfterInvalidLine(DialogParent(), line) != QMessageBox::Yes)
    execution->SetResult(-1);
}

namespace {
QString ValueText(const ZenValueContainer &value) {
  std::string text;
  value.ToString(text, 4, true, 10, 10, "[", ", ", "]", "{ ", ", ", " }", "", 0, '\'', false, 0);
  QString shown = QString::fromStdString(text);
  if (shown.length() > 1024)
    shown = shown.left(1024) + QStringLiteral("...");
  return shown;
}

// The executable line before the call's program counter.
ZenProcLine *LastExecutedLine(ZenProcCall *call) {
  ZenProcedure *procedure = call->GetProcedure();
  for (int i = call->GetCurrentLineIndex() - 1; procedure && i >= 0; --i) {
    ZenProcLine *line = procedure->GetLine(static_cast<uint64_t>(i));
    if (line && line->IsExecutable())
      return line;
  }
  return nullptr;
}
} // namespace

QString ZuiExecMngr::ShowVarBreakpointStop() {
  ZenExecInst *root = GetCurrentRootInst();
  ZenProcCall *call = root ? root->GetInnermostCall() : nullptr;
  if (!call)
    return QString();
  const std::vector<ZenProcCall::VariableChange> hits = call->GetVariableChanges();
  if (hits.empty())
    return QString();
  QString message;
  if (ZenProcLine *line = LastExecutedLine(call)) {
    message = tr("Zephrel has hit a breakpoint on a variable in line %1:\n'%2'")
                  .arg(line->GetLineIndex(true) + 1)
                  .arg(QString::fromStdString(line->GetText()));
  } else {
    message = tr("Zephrel has hit a breakpoint on a variable.");
  }
  for (const ZenProcCall::VariableChange &hit : hits) {
    // A variable that has gone since is left out; the report goes on.
    ZenVariable *variable = hit.variable.Get();
    if (!variable)
      continue;
    const QString name = QString::fromStdString(variable->GetName());
    message += QStringLiteral("\n\n");
    if (variable->GetTypeDescr().kind == ZenVarType::KindIconic)
      message += tr("Variable '%1' has changed its value").arg(name);
    else
      message += tr("Variable '%1' has changed its value from\n%2\nto\n%3")
                     .arg(name, ValueText(hit.oldValue), ValueText(hit.newValue));
  }
  if (hooks.showStatusMessage)
    hooks.showStatusMessage(message);
  Post(ZenEventLogEntry::ExecInfo, tr("Program Execution"), message, true);
  return message;
}
