//===- ZbLineClock.h - The clock of line timing -----------------*- C++ -*-===//
//
// Call frames stamp the start and end of every line and of its operator
// while line timing is on, which it is by default: four readings per
// executed line. This clock reads the processor's time-stamp counter,
// scaled to seconds on the steady clock's scale, where the kernel itself
// keeps time with that counter (it then runs at a constant rate and agrees
// between processors); elsewhere it reads the steady clock. Only
// differences between its own readings are meaningful.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBLINECLOCK_H
#define ZENGINE_INFRA_ZBLINECLOCK_H

class ZbLineClock {
public:
  /// Seconds since an arbitrary start.
  static double Now();
  /// Whether readings come from the time-stamp counter.
  static bool UsesCounter();
};

#endif
