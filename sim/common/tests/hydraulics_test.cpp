#include "sim/common/hydraulics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sim/common/constants.h"

namespace orvane::simc {
namespace {

// The retardance relation written out in plain doubles.
double retardance(double vr, double ci) {
  const double L = std::log(vr);
  return std::exp(ci * (0.0133 * L * L - 0.0954 * L + 0.297) - 4.16);
}

TEST(Cman, ManningNBelowOneIsReturnedAsIs) {
  for (double vr : {0.0, 0.5, 100.0}) {
    EXPECT_EQ(CMAN(vr, sp(0.035f), 0.5), sp(0.035f));
    EXPECT_EQ(CMAN(static_cast<float>(vr), 0.035f, 0.5f), 0.035f);
  }
}

TEST(Cman, LimitsOfVrAndN) {
  // CI 5, VR 0.001: raised to 0.0025 x 5^2.5 = 0.13975; by hand n = 0.2279.
  const double low = 0.0025 * std::pow(5.0, 2.5);
  EXPECT_NEAR(CMAN(0.001, 5.0, 0.0), retardance(low, 5.0), 1e-7);
  EXPECT_NEAR(CMAN(0.001, 5.0, 0.0), 0.2279, 1e-4);
  // VR 100 is lowered to 36: by hand n = exp(5 (0.0133 ln36^2 - 0.0954 ln36 + 0.297) - 4.16).
  EXPECT_NEAR(CMAN(100.0, 5.0, 0.0), retardance(36.0, 5.0), 1e-7);
  EXPECT_NEAR(CMAN(100.0, 5.0, 0.0), 0.02930, 1e-4);
  // In between the relation applies as it stands; nmin is a floor.
  EXPECT_NEAR(CMAN(2.0, 4.0, 0.0), retardance(2.0, 4.0), 1e-7);
  EXPECT_EQ(CMAN(100.0, 5.0, 0.05), 0.05);
  for (double ci = 1; ci <= 10; ci += 0.5) {
    for (double vr = 0.001; vr < 100; vr *= 3) EXPECT_GE(CMAN(vr, ci, 0.02), 0.02);
  }
  // The spillway's single-precision evaluation agrees to float accuracy.
  EXPECT_NEAR(CMAN(2.0f, 4.0f, 0.0f), retardance(2.0, 4.0), 1e-6);
}

TEST(Dcrit, RectangleAndTriangleClosedForms) {
  const double g = sp(32.174f);
  struct Case {
    double Q, B;
  };
  for (const Case c : std::vector<Case>{{100, 10}, {5000, 50}, {0.5, 20}, {20000, 30}}) {
    const double expected = std::cbrt(c.Q * c.Q / (g * c.B * c.B));
    EXPECT_NEAR(DCRIT(c.Q, c.B, 0.0, 1.0, kDcritDam), expected, 1e-4) << c.Q;
    const float ef = std::cbrt(static_cast<float>(c.Q * c.Q / (32.2 * c.B * c.B)));
    EXPECT_NEAR(DCRIT(static_cast<float>(c.Q), static_cast<float>(c.B), 0.0f, 1.0f, kDcritSpillway),
                ef, 2e-4)
        << c.Q;
  }
  // Triangle (B = 0): Q^2 = g Z^2 y^5 / 2.
  for (double Z : {1.0, 3.0}) {
    for (double Q : {10.0, 400.0}) {
      const double expected = std::pow(2 * Q * Q / (g * Z * Z), 0.2);
      EXPECT_NEAR(DCRIT(Q, 0.0, Z, 1.0, kDcritDam), expected, 1e-4) << Z << " " << Q;
    }
  }
  // Trapezoid: the critical-flow relation holds at the depth found.
  const double B = 20, Z = 3, Q = 1500;
  const double y = DCRIT(Q, B, Z, 1.0, kDcritDam);
  const auto qf = [&](double d) {
    const double A = (B + Z * d) * d;
    return std::sqrt(g * A * A * A / (B + 2 * Z * d));
  };
  EXPECT_LT(qf(y - 1e-4), Q);
  EXPECT_GT(qf(y + 1e-4), Q);
}

TEST(Dcrit, NeverHangs) {
  int fail = 0;
  // A zero discharge: the first estimate is 0 and the bracketing search cannot grow it.
  const double y = DCRIT(0.0, 10.0, 2.0, 1.0, kDcritDam, &fail);
  EXPECT_EQ(fail, 1);
  EXPECT_LE(y, 1e-6);
  // The spillway variant makes its first secant pass and stops there with the depth 0.
  int failS = 0;
  EXPECT_EQ(DCRIT(0.0f, 10.0f, 2.0f, 1.0f, kDcritSpillway, &failS), 0.0f);
  EXPECT_EQ(failS, 0);
  // Infinite and NaN discharges end too.
  fail = 0;
  DCRIT(std::numeric_limits<double>::infinity(), 10.0, 2.0, 1.0, kDcritDam, &fail);
  EXPECT_EQ(fail, 1);
  DCRIT(std::numeric_limits<double>::quiet_NaN(), 10.0, 2.0, 1.0, kDcritDam);
  // A normal case leaves the flag alone.
  fail = 0;
  DCRIT(100.0, 10.0, 2.0, 1.0, kDcritDam, &fail);
  EXPECT_EQ(fail, 0);
}

TEST(Constants, SinglePrecisionValues) {
  EXPECT_EQ(sp(0.1f), 0.10000000149011612);
  EXPECT_EQ(kGravity, static_cast<double>(32.174f));
  EXPECT_EQ(kTwoG, static_cast<double>(64.348f));
  EXPECT_EQ(kTwoGHood, static_cast<double>(64.32f));
  EXPECT_EQ(kWaterUnitWeight, static_cast<double>(62.4f));
  EXPECT_EQ(kManning, static_cast<double>(1.49f));
  EXPECT_EQ(kManningHood, static_cast<double>(1.486f));
  EXPECT_EQ(kAcreFtPerCfsHour, static_cast<double>(0.08264f));
  EXPECT_EQ(kDcritDam.tol, 9.999999974752427e-05);
}

}  // namespace
}  // namespace orvane::simc
