#include "ZuiSignalHandlers.h"

#include "ZuiEmergencySave.h"
#include "ZuiProcessEnd.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t s_handling = 0;
int s_pipe[2] = {-1, -1};

/// "Abnormal program termination: received signal N\n" with write(2) only.
void WriteSignalMessage(int number) {
  char text[80] = "Abnormal program termination: received signal ";
  size_t length = sizeof("Abnormal program termination: received signal ") - 1;
  char digits[12];
  int count = 0;
  unsigned value = static_cast<unsigned>(number);
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && count < 11);
  while (count > 0)
    text[length++] = digits[--count];
  text[length++] = '\n';
  ssize_t ignored = write(STDERR_FILENO, text, length);
  (void)ignored;
}

void OnCrashSignal(int number) {
  WriteSignalMessage(number);
  signal(number, SIG_DFL);
  raise(number);
}

void OnTerminationSignal(int number) {
  if (s_handling) {
    WriteSignalMessage(number);
    _exit(-1);
  }
  const unsigned char byte = static_cast<unsigned char>(number);
  ssize_t ignored = write(s_pipe[1], &byte, 1);
  (void)ignored;
}

void Install(int number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(number, &action, nullptr);
}

} // namespace

void InstallSignalHandlers() {
  for (int number : {SIGABRT, SIGFPE, SIGILL, SIGSEGV, SIGBUS})
    Install(number, OnCrashSignal, SA_RESETHAND | SA_NODEFER);
  if (s_pipe[0] < 0 && pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
    return;
  auto *notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    unsigned char byte = 0;
    if (read(s_pipe[0], &byte, 1) != 1)
      return;
    s_handling = 1;
    WriteSignalMessage(byte);
    StopExecutionForSave();
    EmergencySave();
    EndProcess(-1);
  });
  for (int number : {SIGTERM, SIGHUP, SIGINT})
    Install(number, OnTerminationSignal, SA_RESTART);
}
