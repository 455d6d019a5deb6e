//===- ZenEventLogEntry.h - One entry of the event log ----------*- C++ -*-===//

#ifndef ZENGINE_UTILITIES_ZENEVENTLOGENTRY_H
#define ZENGINE_UTILITIES_ZENEVENTLOGENTRY_H

#include <cstdint>
#include <ctime>
#include <list>
#include <string>

class ZenEventLogEntry {
public:
  enum EventCategory : int32_t {
    None = -42,
    ExecInfo = -41,
    JitInfo = -40,
    FileInfo = -39,
    ExecWarning = -38,
    JitWarning = -37,
    FileWarning = -36,
    LibLowLevelError = -35,
    ProcLineWarning = -34,
    ExecError = -33,
    LibError = -32,
    InternalError = -31,
    Exception = -30,
  };

  /// Stamped with the current time; numbered when posted.
  ZenEventLogEntry() : time(std::time(nullptr)) {}
  ZenEventLogEntry(int32_t category, const std::string &title, const std::string &description,
                   bool consoleOnly, bool unique)
      : category(category), time(std::time(nullptr)), title(title), description(description),
        consoleOnly(consoleOnly), unique(unique) {}

  /// Same category, title and description.
  bool SameEvent(const ZenEventLogEntry &other) const {
    return category == other.category && title == other.title &&
           description == other.description;
  }

  int64_t number = 0;
  int32_t category = None;
  int64_t time; ///< seconds since 1970-01-01 00:00 UTC
  std::string title;
  std::string description;
  /// Meant for the output console only; the status bar skips it.
  bool consoleOnly = false;
  /// Not queued for a consumer that already has the same event waiting.
  bool unique = false;
};

using ZenEventLogEntryList = std::list<ZenEventLogEntry>;

#endif
