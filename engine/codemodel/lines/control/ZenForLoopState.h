//===- ZenForLoopState.h - Running state of a for loop per call -*- C++ -*-===//
//
// One for-loop line keeps one state for each procedure call that runs it,
// selected by the call's id. Numbers are integers while Start and Step are
// integers; the loop may fall back to reals, never the other way round.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENFORLOOPSTATE_H
#define ZENGINE_CODEMODEL_ZENFORLOOPSTATE_H

#include <cstdint>

class ZenForLoopState {
public:
  /// An integer in integer mode, else a real.
  union Number {
    int64_t i;
    double d;
  };

  /// Starts the loop: integer mode when Start and Step are both integers
  /// (a real End is then truncated); ascending when Step > 0.
  void StartInteger(int64_t start, int64_t step, double end);
  void StartReal(double start, double step, double end);
  /// The loop test; stores and returns whether the loop goes on.
  bool EvaluateCondition();
  /// Adds the step when the loop runs and control came back to its line;
  /// true when it did.
  bool AdvanceIfPending();
  /// The loop variable turned out real: continue with reals.
  void LeaveIntegerMode();
  double GetCurrentAsReal() const {
    return integerMode ? static_cast<double>(current.i) : current.d;
  }

  Number current{0};
  Number step{0};
  Number end{0};
  bool advancePending = false;
  bool integerMode = false;
  bool ascending = false;
  bool running = false;
  /// The step would leave the integer range: the loop is over.
  bool stepOverflowed = false;
};

#endif
