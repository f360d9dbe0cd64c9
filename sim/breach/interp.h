// Table lookup with linear extension above the table.
#pragma once

#include "sim/breach/model.h"

namespace orvane::breach {

// y at x on the table (xc[1..n], yc[1..n]), xc not decreasing; both 1-based.
// Below the first row: y(1). Inside: linear between the bracketing rows (a
// vertical step gives the lower row's y). Above the last row: the last segment
// extended from its upper end; when that segment has no rise in x, y(n).
// A one-row table gives y(1) everywhere; an empty one gives 0.
inline double INTERP(double x, const double* xc, const double* yc, int n) {
  if (n <= 0) return 0.0;
  if (x < xc[1] || n == 1) return yc[1];
  for (int k = 2; k <= n; ++k) {
    if (xc[k] >= x) {
      const double d = xc[k] - xc[k - 1];
      if (d > 0) return yc[k - 1] + (x - xc[k - 1]) * (yc[k] - yc[k - 1]) / d;
      return yc[k - 1];
    }
  }
  const double d = xc[n] - xc[n - 1];
  if (d > 0) return yc[n] + (x - xc[n]) * (yc[n] - yc[n - 1]) / d;
  return yc[n];
}

inline double INTERP(double x, const Column& xc, const Column& yc, int n) {
  return INTERP(x, xc.data(), yc.data(), n);
}

}  // namespace orvane::breach
