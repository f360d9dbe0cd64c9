/*
 * Widens single-precision constants to double, keeping their float rounding, and computes a
 * roughness from them.
 */
#pragma once
namespace orvane::breach {
inline constexpr double sp(float v) { return v; }
}
#include <cmath>
namespace orvane::breach {
inline double CMAN(double VR, double CI, double nmin) {
  if (CI < sp(1.0f)) return CI;
  double x = VR;
  if (x > sp(36.0f)) x = sp(36.0f);
  double lo = sp(0.0025f) * std::pow(CI, sp(2.5f));
  /* With CI at least 1 this bound is positive, so the logarithm is defined even for VR = 0. */
  if (x < lo) x = lo;
  double L = std::log(x);
  double n = std::exp(CI * (sp(0.0133f) * L * L - sp(0.0954f) * L + sp(0.297f)) - sp(4.16f));
  return n < nmin ? nmin : n;
}
}
