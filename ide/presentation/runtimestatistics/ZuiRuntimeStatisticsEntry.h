//===- ZuiRuntimeStatisticsEntry.h - One row of the runtime statistics -*- C++ -*-===//
#ifndef ZEPH_IDE_RUNTIMESTATISTICS_ZUIRUNTIMESTATISTICSENTRY_H
#define ZEPH_IDE_RUNTIMESTATISTICS_ZUIRUNTIMESTATISTICSENTRY_H

#include <cstdint>
#include <string>

class ZenProcedure;
class ZenProcLine;

/// Times in seconds. Aggregated rows and the main procedure's row have
/// neither procedure nor line.
struct ZuiRuntimeStatisticsEntry {
  /// The five figures of one kind of time.
  struct Times {
    double total = 0;
    double average = 0;
    double minimum = 0;
    double maximum = 0;
    double last = 0;
    double Figure(int which) const {
      const double figures[] = {total, average, minimum, maximum, last};
      return figures[which];
    }
  };
  std::string name;
  int32_t calls = 0;
  ZenProcedure *procedure = nullptr;
  ZenProcLine *line = nullptr;
  Times exec;
  Times op;
};

#endif
