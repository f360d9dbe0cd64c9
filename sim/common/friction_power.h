// Powers of flow depths with the exponent of Manning's friction slope, many at a time.
#pragma once

#include "sim/common/constants.h"

namespace orvane::simc {

// The exponent of the depth in Manning's friction slope (5/3 as a single-precision value).
inline constexpr double kFrictionExponent = sp(1.6666667f);

// out[k] = std::pow(y[k], kFrictionExponent) for k < n, bit for bit. On processors with AVX2 and
// FMA most values are computed four at a time; a value whose rounding is not certain, or that
// lies outside the depths the fast form covers, is left to std::pow.
void FrictionPowers(const double* y, double* out, int n);

// Bounds of std::pow(y, kFrictionExponent): lo <= the library's value <= hi. Within about 2e-12
// (relative) of each other where a short table form covers y (2^-30 to 2^31), else both the
// library's value. For decisions that a nearby power cannot change, at a fraction of the cost of
// the power.
struct PowerBounds {
  double lo;
  double hi;
};
PowerBounds FrictionPowerBounds(double y);

}  // namespace orvane::simc
