#include "ZuiProcessEnd.h"

#include "ZuiLog.h"
#include "utilities/events/ZenEventLogger.h"

#include <cstdio>
#include <unistd.h>

void EndProcess(int code) {
  ZenEventLogger::Shutdown();
  FlushLogs();
  std::fflush(nullptr);
  _exit(code);
}
