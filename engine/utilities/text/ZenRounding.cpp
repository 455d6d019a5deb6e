//===- ZenRounding.cpp - Rounding half up to decimal places ---------------===//

#include "utilities/text/ZenRounding.h"

#include <cmath>

double RoundToDecimals(double x, int n) {
  if (n > 0) {
    for (int i = 0; i < n; ++i)
      x *= 10;
    x = std::floor(x + 0.5);
    for (int i = 0; i < n; ++i)
      x /= 10;
    return x;
  }
  for (int i = 0; i < -n; ++i)
    x /= 10;
  x = std::floor(x + 0.5);
  for (int i = 0; i < -n; ++i)
    x *= 10;
  return x;
}
