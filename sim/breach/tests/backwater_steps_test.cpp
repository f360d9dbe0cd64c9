// Bounds of friction slopes and of direct-step distances against the values the backwater
// computation rounds with std::pow.
#include "sim/breach/backwater_steps.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace orvane::breach {
namespace {

double Slope(double nq, double y) {
  const double s = nq / (simc::kManning * std::pow(y, kFrictionExponent));
  return s * s;
}

double Scale(double nq) {
  const double s = nq / simc::kManning;
  return s * s;
}

TEST(SlopeBounds, HoldTheRoundedSlopeTightly) {
  // Depths log-uniform over the covered scales and beyond, n q from 1e-4 to 1e4; inside the
  // cover the bounds hold the slope, lie within 2^-38 of each other, and their middle within
  // 2^-45 of it (the margin, 2^-40, does not hide a poor approximation).
  std::mt19937_64 gen(20261215);
  std::uniform_real_distribution<double> scale(-34.0, 34.0), flow(-13.0, 13.0);
  int bad = 0;
  for (int trial = 0; trial < 2'000'000; ++trial) {
    const double y = std::exp2(scale(gen)), nq = std::exp2(flow(gen));
    const double want = Slope(nq, y);
    double lo = NAN, hi = NAN;
    const bool covered = y >= 0x1p-30 && y < 0x1p31;
    // Alternately with and without fused multiply-adds (here from the C library).
    const bool got = trial % 2 ? SlopeBoundsOf<true>(Scale(nq), y, lo, hi)
                               : SlopeBoundsOf<false>(Scale(nq), y, lo, hi);
    const bool ok = covered ? got && lo <= want && want <= hi && hi - lo < 0x1p-38 * want &&
                                  std::fabs((lo + hi) / 2 - want) < 0x1p-45 * want
                            : !got;
    if (!ok && ++bad <= 5) {
      ADD_FAILURE() << "y = " << y << ", nq = " << nq << ": [" << lo << ", " << hi << "] against "
                    << want;
    }
  }
  EXPECT_EQ(bad, 0);
  // Values no bound is given for: zero, negative, infinite and NaN depths, and slopes out of the
  // range of normal values.
  const double inf = std::numeric_limits<double>::infinity();
  double lo, hi;
  for (double y : {0.0, -0.0, -1.0, inf, -inf, std::nan(""), 4.9e-324})
    EXPECT_FALSE(SlopeBoundsOf<false>(1.0, y, lo, hi)) << y;
  EXPECT_FALSE(SlopeBoundsOf<false>(0.0, 1.0, lo, hi));
  EXPECT_FALSE(SlopeBoundsOf<false>(1e-310, 1.0, lo, hi));
  EXPECT_FALSE(SlopeBoundsOf<false>(1e300, 1e-9, lo, hi));
}

// The exact values of the steps of a batch, as the backwater computation rounds them.
struct ExactStep {
  double dx, inverse, slope;
};

std::vector<ExactStep> Exact(const StepBatch& b, double nq) {
  std::vector<ExactStep> steps;
  double y = b.from, inverse = b.fromInverse, slope = Slope(nq, b.from);
  for (int k = 0; k < b.count; ++k) {
    const double y2 = b.depth[k];
    const double slope2 = Slope(nq, y2);
    const double inverse2 = 1 / (y2 * y2);
    const double Sfm = (slope + slope2) / 2;
    const double dx = (b.velocityHead * (inverse - inverse2) + y - y2) / (b.bedSlope - Sfm);
    steps.push_back({dx, inverse2, slope2});
    y = y2;
    inverse = inverse2;
    slope = slope2;
  }
  return steps;
}

TEST(BoundSteps, HoldTheDistancesOfTheSteps) {
  if (!HasStepBounds()) GTEST_SKIP() << "no AVX2 and FMA here";
  // Batches of rising and falling depths (steps of a twelfth of the depth or less; a third of
  // them steps of exactly a twelfth, as rounded, whose slopes follow from the slope before the
  // batch), discharges, roughness and bed slopes from steep to adverse, some right at the mean
  // friction slope of one step, so that its denominator is zero or nearly so. The slope before
  // the batch is exact, or as bounds carried from earlier batches.
  std::mt19937_64 gen(15122026);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  long lanes = 0, certain = 0;
  int bad = 0, zeroDenominators = 0;
  for (int trial = 0; trial < 200'000; ++trial) {
    const double q = std::exp2(-6 + 14 * unit(gen));
    const double nq = q * (0.02 + 0.5 * unit(gen));
    StepBatch b;
    b.count = 1 + static_cast<int>(unit(gen) * kStepBatch);
    b.from = std::exp2(-8 + 14 * unit(gen));
    const double sign = unit(gen) < 0.5 ? 1 : -1;
    const double rate = sign * unit(gen) / 12;
    b.clamped = unit(gen) < 0.35 ? static_cast<int>(sign) : 0;
    double y = b.from;
    for (int k = 0; k < b.count; ++k)
      b.depth[k] = y = b.clamped ? y + sign * (y / 12) : y + rate * y;
    b.fromInverse = 1 / (b.from * b.from);
    b.fromSlopeLo = b.fromSlopeHi = Slope(nq, b.from);
    if (unit(gen) < 0.5) {
      b.fromSlopeLo -= b.fromSlopeLo * 0x1p-41 * unit(gen);
      b.fromSlopeHi += b.fromSlopeHi * 0x1p-41 * unit(gen);
    }
    b.velocityHead = q * q / simc::kTwoG;
    b.slopeScale = Scale(nq);
    const double pick = unit(gen);
    const int at = static_cast<int>(unit(gen) * b.count);
    const double before = Slope(nq, at == 0 ? b.from : b.depth[at - 1]);
    b.bedSlope = pick < 0.1   ? (before + Slope(nq, b.depth[at])) / 2
                 : pick < 0.3 ? -0.1 * unit(gen)
                              : std::exp2(-14 + 14 * unit(gen));
    BoundSteps(b);
    const std::vector<ExactStep> exact = Exact(b, nq);
    EXPECT_EQ(b.certain >> b.count, 0);
    // The steps are taken in order: each is checked while those before it were certain.
    for (int k = 0; k < b.count && (b.certain >> k & 1); ++k) {
      const ExactStep& e = exact[k];
      const bool ok =
          b.dxLo[k] <= e.dx && e.dx <= b.dxHi[k] &&
          std::bit_cast<std::uint64_t>(b.inverse[k]) == std::bit_cast<std::uint64_t>(e.inverse) &&
          b.slopeLo[k] <= e.slope && e.slope <= b.slopeHi[k];
      if (!ok && ++bad <= 5) {
        ADD_FAILURE() << "trial " << trial << " step " << k << ": dx " << e.dx << " in ["
                      << b.dxLo[k] << ", " << b.dxHi[k] << "]";
      }
    }
    for (int k = 0; k < b.count; ++k) {
      ++lanes;
      if (b.certain >> k & 1) ++certain;
      const double mean = ((k == 0 ? Slope(nq, b.from) : exact[k - 1].slope) + exact[k].slope) / 2;
      if (b.bedSlope - mean == 0) {
        ++zeroDenominators;
        EXPECT_FALSE(b.certain >> k & 1) << "trial " << trial << ": a zero denominator";
      }
    }
  }
  EXPECT_EQ(bad, 0);
  EXPECT_GT(zeroDenominators, 1000);
  // Nearly every step gets bounds: those that do not are rare in real profiles.
  EXPECT_GT(certain, lanes * 9 / 10);
}

}  // namespace
}  // namespace orvane::breach
