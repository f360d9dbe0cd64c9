// Bounds of friction slopes and of the distances of the direct steps of a backwater profile,
// worked out without the power of the depth. Where only a test on a value matters (which side of
// a limit it lies on), bounds that pass the test alike settle it as the value itself would.
#pragma once

#include "sim/common/constants.h"

namespace orvane::breach {

// The exponent of the depth in Manning's friction slope (5/3 as a single-precision value).
inline constexpr double kFrictionExponent = simc::sp(1.6666667f);

// Bounds lo <= Sf <= hi (within about 2e-12 of each other) of the friction slope
//   Sf(y) = (nq / (kManning * std::pow(y, kFrictionExponent)))^2
// as the program rounds it, from slopeScale = s * s, s = nq / kManning. False (lo and hi unset)
// for depths outside 2^-30 to 2^31 and for slopes too small or too large for the bounds.
bool SlopeBounds(double slopeScale, double y, double& lo, double& hi);

// The direct steps of one batch (up to kStepBatch depths after the depth `from`) over a segment of
// bed slope `bedSlope`. The distance of step k is
//   dx = (v (1/y0^2 - 1/y1^2) + y0 - y1) / (S - (Sf(y0) + Sf(y1)) / 2)
// with v = q^2 / 2g, y0 the depth before the step, y1 = depth[k] and Sf as above. Step k gets
// bounds dxLo[k] <= dx <= dxHi[k] of that distance as the program rounds it, and bit k of
// `certain`; a step whose bounds cannot be given (a denominator near zero, depths or slopes out
// of range) has its bit clear. The steps of a batch are taken in order, so the slope bounds of
// the depth before a step are usable whenever that step is reached.
constexpr int kStepBatch = 8;

struct StepBatch {
  // In: the depth before the batch with its 1/y^2 (as 1 / (y * y)) and its slope bounds.
  double from = 0, fromInverse = 0, fromSlopeLo = 0, fromSlopeHi = 0;
  double depth[kStepBatch] = {};
  int count = 0;
  double velocityHead = 0;  // q * q / kTwoG
  double bedSlope = 0;
  double slopeScale = 0;  // s * s with s = nq / kManning
  // Out: by step, the distance bounds, 1 / (y * y) and the slope bounds of its depth.
  double dxLo[kStepBatch], dxHi[kStepBatch];
  double inverse[kStepBatch];
  double slopeLo[kStepBatch], slopeHi[kStepBatch];
  int certain = 0;
};

// True where this processor runs BoundSteps (AVX2 and FMA).
bool HasStepBounds();
void BoundSteps(StepBatch& batch);

}  // namespace orvane::breach
