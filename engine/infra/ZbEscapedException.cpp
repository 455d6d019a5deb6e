#include "infra/ZbEscapedException.h"

#include "infra/ZbException.h"
#include "utilities/events/ZenEventLogger.h"

std::string ZbDescribeException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ZbException &e) {
    return e.GetText();
  } catch (const std::exception &e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void ZbReportEscapedException(std::exception_ptr error, const char *where) {
  std::string text = "Uncaught exception in " + std::string(where) + ": " + ZbDescribeException(error);
  ZenEventLogger::Instance()->Post(
      ZenEventLogEntry(ZenEventLogEntry::InternalError, "Internal Error", text, true, false));
}
