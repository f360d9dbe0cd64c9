// Open-channel primitives: normal depth against Manning's equation, critical depth against the
// closed forms of a rectangle and a triangle.
#include "sim/breach/channel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/common/hydraulics.h"

namespace orvane::breach {
namespace {

// Manning's equation on a trapezoid: Q = (1.486 / n) A R^(2/3) sqrt(S).
double Manning(double y, double B, double Z, double n, double S) {
  const double A = (B + Z * y) * y;
  const double R = A / (B + 2 * y * std::sqrt(Z * Z + 1));
  return 1.486 / n * A * std::pow(R, 2.0 / 3.0) * std::sqrt(S);
}

// Depth at which Manning's equation passes Q, by bisection.
double ManningDepth(double Q, double B, double Z, double n, double S) {
  double lo = 0, hi = 100;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (Manning(mid, B, Z, n, S) < Q ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

TEST(Dnorm, PlainLiningSatisfiesManning) {
  struct Case {
    double Q, B, Z, n, S;
  };
  const Case cases[] = {
      {100, 10, 0, 0.035, 0.001},  // rectangle
      {500, 20, 0, 0.030, 0.01},   // rectangle, steep
      {250, 15, 3, 0.040, 0.002},  // trapezoid
      {40, 4, 2, 0.025, 0.05},     // small trapezoid, steep
  };
  for (const Case& c : cases) {
    const double q0 = c.Q / c.B;
    const double y = DNORM(c.Q, c.B, c.Z, 1.0, c.S, c.n, q0, 0.02);
    // The simulator's Manning law takes R^0.667: within 0.001 ft of the exact 2/3 law.
    EXPECT_NEAR(y, ManningDepth(c.Q, c.B, c.Z, c.n, c.S), 1e-3) << c.Q;
    EXPECT_NEAR(Manning(y, c.B, c.Z, c.n, c.S), c.Q, 2e-3 * c.Q) << c.Q;
  }
}

TEST(Dnorm, VegetatedLiningUsesManningNAtTheFlowsOwnVR) {
  const double Q = 300, B = 20, Z = 3, S = 0.005, CI = 5.0;
  const double y = DNORM(Q, B, Z, 1.0, S, CI, Q / B, 0.02);
  const double A = (B + Z * y) * y;
  const double R = A / (B + 2 * y * std::sqrt(Z * Z + 1));
  const double n = simc::CMAN(Q / A * R, CI, 0.02);
  EXPECT_GT(n, 0.02);
  EXPECT_NEAR(1.486 / n * A * std::pow(R, 0.667) * std::sqrt(S), Q, 1e-3 * Q);
}

TEST(Dnorm, DegenerateInputsEndWithoutNaN) {
  // Zero discharge: the small-depth exit.
  const double y0 = DNORM(0.0, 10, 2, 1.0, 0.01, 0.035, 1.0, 0.02);
  EXPECT_LT(y0, 1e-6);
  EXPECT_GE(y0, 0.0);
  // A first estimate of 0 (no unit discharge given) still finds the depth.
  const double y = DNORM(100, 10, 0, 1.0, 0.001, 0.035, 0.0, 0.02);
  EXPECT_NEAR(y, ManningDepth(100, 10, 0, 0.035, 0.001), 1e-3);
  // No slope, no normal depth.
  EXPECT_EQ(DNORM(100, 10, 0, 1.0, 0.0, 0.035, 10.0, 0.02), 0.0);
  EXPECT_EQ(DNORM(100, 10, 0, 1.0, -0.01, 0.035, 10.0, 0.02), 0.0);
}

TEST(Dcrit, ClosedFormsOfRectangleAndTriangle) {
  const double g = 32.174;
  for (double Q : {5.0, 50.0, 800.0}) {
    // Rectangle: yc = (Q^2 / (g B^2))^(1/3).
    const double B = 12.0;
    const double rect = simc::DCRIT(Q, B, 0.0, 1.0, simc::kDcritDam);
    EXPECT_NEAR(rect, std::cbrt(Q * Q / (g * B * B)), 1e-4) << Q;
    // Triangle: A = Z y^2, T = 2 Z y, so Q^2 = g Z^2 y^5 / 2.
    const double Z = 3.0;
    const double tri = simc::DCRIT(Q, 0.0, Z, 1.0, simc::kDcritDam);
    EXPECT_NEAR(tri, std::pow(2 * Q * Q / (g * Z * Z), 0.2), 1e-4) << Q;
  }
}

TEST(Cman, PlainAndVegetatedLinings) {
  EXPECT_EQ(simc::CMAN(10.0, 0.035, 0.05), 0.035);
  // The retardance relation, with VR limited to [0.0025 CI^2.5, 36].
  const auto law = [](double vr, double ci) {
    const double L = std::log(vr);
    return std::exp(ci * (0.0133 * L * L - 0.0954 * L + 0.297) - 4.16);
  };
  EXPECT_NEAR(simc::CMAN(1.0, 5.0, 0.0), law(1.0, 5.0), 1e-6);
  EXPECT_NEAR(simc::CMAN(0.001, 5.0, 0.0), law(0.0025 * std::pow(5.0, 2.5), 5.0), 1e-6);
  EXPECT_NEAR(simc::CMAN(100.0, 5.0, 0.0), law(36.0, 5.0), 1e-6);
  EXPECT_EQ(simc::CMAN(36.0, 1.0, 0.02), 0.02);
}

}  // namespace
}  // namespace orvane::breach
