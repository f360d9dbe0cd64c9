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

}  // namespace orvane::simc
