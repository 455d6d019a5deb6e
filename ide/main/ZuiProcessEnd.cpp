#include "ZuiProcessEnd.h"

#include "ZuiLog.h"
#include "utilities/ZenEventLogger.h"

#include <cstdio>
#include <unistd.h>

void EndProcess(int code) {
  ZenEventLogger::Shutdown();
  FlushLogs();
  std::fflush(nullptr);
  _exit(code);
}
