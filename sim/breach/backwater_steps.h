// Bounds of friction slopes and of the distances of the direct steps of a backwater profile,
// worked out without the power of the depth. Where only a test on a value matters (which side of
// a limit it lies on), bounds that pass the test alike settle it as the value itself would.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "sim/common/constants.h"

namespace orvane::breach {

// The exponent of the depth in Manning's friction slope (5/3 as a single-precision value).
inline constexpr double kFrictionExponent = simc::sp(1.6666667f);

// The slope is slopeScale * y^(-2c), c = kFrictionExponent, and y^(-2c) is worked out as
// 2^(-2ce) * a^(2c) * (m a)^(-2c) for y = 2^e m, m in [1, 2), with a = 1 / the middle of m's
// interval among kEntries, so that |m a - 1| < 2^-10 and (m a)^(-2c) is a short binomial
// series. Tables (from long double), series and products stay within about 1e-14 of the exact
// slope; the program's rounded slope (std::pow within 0.51 ulp, then three roundings) within
// 1e-15. The margin kMargin leaves ample room for both, so the slope lies between the bounds.
namespace slope_table {
inline constexpr int kBits = 9;
inline constexpr int kEntries = 1 << kBits;
inline constexpr int kLowest = -30;  // exponents e covered
inline constexpr int kHighest = 30;
inline constexpr double kMargin = 0x1p-40;
// Slopes whose bounds are used: the relative error bounds hold for normal values.
inline constexpr double kSmallest = 0x1p-1000;
inline constexpr double kLargest = 0x1p1000;
inline constexpr int kStepRows = 4;  // at least the steps of a batch

struct Tables {
  double inverse[kEntries];
  double inversePower[kEntries];  // inverse^(2c)
  double twoPower[kHighest - kLowest + 1];
  double series[5];  // binomial coefficients of -2c, from the first
  // Bounds of the factor of the slope over k + 1 steps that each add (row 0) or take off (row 1)
  // a twelfth of the depth: y + y/12 rounded twice is y * 13/12 within 1.1 * 2^-53 (y * 11/12
  // alike), so the slope changes by (13/12)^(-2c) within 3.7 * 2^-53 a step. The room,
  // (k + 1) 2^-48 + 2^-50, holds that, the rounding of the slopes at both ends (under 2^-50
  // each) and of the product.
  double stepLo[2][kStepRows], stepHi[2][kStepRows];
  Tables();
};
extern const Tables kTables;
}  // namespace slope_table

// Bounds lo <= Sf <= hi (within about 2e-12 of each other) of the friction slope
//   Sf(y) = (nq / (kManning * std::pow(y, kFrictionExponent)))^2
// as the program rounds it, from slopeScale = s * s, s = nq / kManning. False (lo and hi unset)
// for depths outside 2^-30 to 2^31 and for slopes too small or too large for the bounds. kFused:
// with fused multiply-adds (only in code built for processors that have them).
template <bool kFused>
[[gnu::always_inline]] inline bool SlopeBoundsOf(double slopeScale, double y, double& lo,
                                                 double& hi) {
  using namespace slope_table;
  const Tables& t = kTables;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(y);
  // The sign bit puts negative values out of range.
  const std::uint64_t e = (bits >> 52) - (1023 + kLowest);
  if (e > static_cast<std::uint64_t>(kHighest - kLowest)) return false;
  const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFF) | 0x3FF0000000000000);
  const int i = static_cast<int>(bits >> (52 - kBits)) & (kEntries - 1);
  const auto madd = [](double a, double b, double c) {
    if constexpr (kFused) return std::fma(a, b, c);
    return a * b + c;
  };
  // m * inverse lies within 2^-10 of 1, so that the subtraction is exact.
  const double z = madd(m, t.inverse[i], -1);
  const double z2 = z * z;
  const double p =
      madd(z2, madd(z2, madd(z, t.series[4], t.series[3]), madd(z, t.series[2], t.series[1])),
           madd(z, t.series[0], 1));
  const double slope = slopeScale * (t.twoPower[e] * t.inversePower[i] * p);
  if (!(slope > kSmallest && slope < kLargest)) return false;
  const double room = slope * kMargin;
  lo = slope - room;
  hi = slope + room;
  return true;
}

// The direct steps of one batch (up to kStepBatch depths after the depth `from`) over a segment of
// bed slope `bedSlope`. The distance of step k is
//   dx = (v (1/y0^2 - 1/y1^2) + y0 - y1) / (S - (Sf(y0) + Sf(y1)) / 2)
// with v = q^2 / 2g, y0 the depth before the step, y1 = depth[k] and Sf as above. Step k gets
// bounds dxLo[k] <= dx <= dxHi[k] of that distance as the program rounds it, and bit k of
// `certain`; a step whose bounds cannot be given (a denominator near zero, depths or slopes out
// of range) has its bit clear. The steps of a batch are taken in order, so the slope bounds of
// the depth before a step are usable whenever that step is reached. Four steps (one vector) a
// batch: a longer batch waits longer for its depths at the start of a segment and works out more
// steps past its end.
constexpr int kStepBatch = 4;
static_assert(kStepBatch <= slope_table::kStepRows);

struct StepBatch {
  // In: the depth before the batch with its 1/y^2 (as 1 / (y * y)) and its slope bounds.
  double from = 0, fromInverse = 0, fromSlopeLo = 0, fromSlopeHi = 0;
  double depth[kStepBatch] = {};
  int count = 0;
  double velocityHead = 0;  // q * q / kTwoG
  double bedSlope = 0;
  double slopeScale = 0;  // s * s with s = nq / kManning
  // +1 (-1) when each step of the batch adds (takes off) a twelfth of the depth before it,
  // from + from / 12 as rounded: the slope bounds then follow from those of `from`.
  int clamped = 0;
  // Out: by step, the distance bounds, 1 / (y * y) and the slope bounds of its depth.
  double dxLo[kStepBatch], dxHi[kStepBatch];
  double inverse[kStepBatch];
  double slopeLo[kStepBatch], slopeHi[kStepBatch];
  int certain = 0;
};

// True where this processor runs BoundSteps (AVX2 and FMA) and the bounds are not turned off.
bool HasStepBounds();
// Turns the bounds off (false) or back on: tests run the exact steps everywhere with it.
void SetStepBounds(bool on);
void BoundSteps(StepBatch& batch);

}  // namespace orvane::breach
