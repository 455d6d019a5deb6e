//===- ZenRounding.h - Rounding half up to decimal places -------*- C++ -*-===//
//
// Shared by the engine (hit tests) and the GUI (axes, profiles, histogram
// ranges), so it lives here and not with the widgets.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENROUNDING_H
#define ZENGINE_UTILITIES_ZENROUNDING_H

/// `x` rounded half up (towards positive infinity) to `n` decimal places;
/// a negative `n` rounds to tens, hundreds and so on. Scaling is done by
/// repeated multiplication and division by 10, so 2.345 with 2 places is
/// 2.35 (234.50000000000003 before the floor).
double RoundToDecimals(double x, int n);

#endif
