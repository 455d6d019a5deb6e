//===- ZuiProgramCodeCounts.h - How big a program's code is --------*- C++ -*-===//
//
// The figures the program properties window shows about the code: program
// lines of the main procedure, of every local procedure (used or not) and of
// the used library procedures, and the counts of used and unused local,
// used external and used locked procedures. External procedures add no
// lines: their code is not the program's.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_PROGRAMPROPERTIES_ZUIPROGRAMCODECOUNTS_H
#define ZEPH_IDE_PROGRAMPROPERTIES_ZUIPROGRAMCODECOUNTS_H

#include <cstdint>

class ZenProgram;

struct ZuiProgramCodeCounts {
  int64_t linesOfCode = 0;
  int32_t usedLocal = 0;
  int32_t unusedLocal = 0;
  int32_t usedExtern = 0;
  int32_t usedProtected = 0;

  /// Throws the engine's 21030 when the program has no main procedure.
  static ZuiProgramCodeCounts Of(const ZenProgram &program);
};

#endif
