// The erosion phase relations and the headcut/material relations against
// values worked out by hand from their formulas (in double precision here).

#include "sim/spillway/relations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::spillway {
namespace {

constexpr double kRel = 2e-4;  // float arithmetic against double hand values

void near(double expected, double actual) {
  EXPECT_NEAR(actual, expected, kRel * std::max(1.0, std::fabs(expected)));
}

HeadcutRelations mordu(float thr, float thrExp, float a, float b, float min, bool semilog) {
  HeadcutRelations r;
  r.ALTREL = true;
  r.THRCOEF = thr;
  r.THREXP = thrExp;
  r.RATECOEF = a;
  r.RATEB = b;
  r.RATEMIN = min;
  r.SEMILOG = semilog;
  return r;
}

TEST(Relations, BuiltInRateAndThreshold) {
  const HeadcutRelations kelm;
  struct Case {
    float kh;
    double rate;
  };
  for (const Case& c :
       {Case{1.0f, 3.04}, Case{0.0001f, -0.79 * std::log(0.001) + 3.04}, Case{0.001f, 8.497},
        Case{100.0f, -0.79 * std::log(18.2) + 3.04}, Case{18.2f, 0.748}}) {
    SCOPED_TRACE(c.kh);
    EXPECT_NEAR(ADRCC(c.kh, kelm), c.rate, 1e-3);
  }
  EXPECT_EQ(ADVTH(0.01f, kelm), 0.0f);
  EXPECT_EQ(ADVTH(-1.0f, kelm), 0.0f);
  EXPECT_LT(ADVTH(0.0101f, kelm), 0.01f);
  near(std::pow(189.12 * std::exp(-3.23 / std::log(101.0)), 0.333), ADVTH(1.0f, kelm));
  const double kh = 5.0;
  near(std::pow(0.64 * 295.5 * std::sqrt(kh) * std::exp(-3.23 / std::log(101.0 * kh)), 0.333),
       ADVTH(5.0f, kelm));
}

TEST(Relations, MorduRateAndThreshold) {
  const HeadcutRelations semi = mordu(2.0f, 0.5f, -0.5f, 2.0f, 0.1f, true);
  EXPECT_FLOAT_EQ(ADRCC(1.0f, semi), 2.0f);
  EXPECT_FLOAT_EQ(ADRCC(1000.0f, semi), 0.1f);
  near(-0.5 * std::log(10.0) + 2.0, ADRCC(10.0f, semi));
  EXPECT_FLOAT_EQ(ADRCC(0.0f, semi), 10000.0f);
  EXPECT_FLOAT_EQ(ADRCC(0.0f, mordu(1, 1, 1, 1, 20000.0f, true)), 20000.0f);
  EXPECT_EQ(ADVTH(0.0f, semi), 0.0f);
  near(std::pow(2.0 * std::pow(4.0, 0.5), 0.333), ADVTH(4.0f, semi));
  const HeadcutRelations power = mordu(1.0f, 1.0f, 3.0f, -0.5f, 0.2f, false);
  near(3.0 * std::pow(4.0, -0.5), ADRCC(4.0f, power));
  EXPECT_FLOAT_EQ(ADRCC(10000.0f, power), 0.2f);
}

TEST(Relations, AdvanceDistance) {
  const HeadcutRelations kelm;
  const double T = std::pow(189.12 * std::exp(-3.23 / std::log(101.0)), 0.333);
  // (q H)^0.333 above the threshold: (E - T) C dt with C = 3.04 at Kh 1.
  near((std::pow(500.0, 0.333) - T) * 3.04 * 0.5, HDCA(100.0f, 5.0f, 1.0f, 0.5f, kelm));
  // Below the threshold: no advance, never a downstream one.
  EXPECT_EQ(HDCA(10.0f, 2.0f, 1.0f, 0.5f, kelm), 0.0f);
  // A non-positive q H gives no advance.
  EXPECT_EQ(HDCA(-5.0f, 2.0f, 0.001f, 1.0f, kelm), 0.0f);
  EXPECT_EQ(HDCA(5.0f, 0.0f, 0.001f, 1.0f, kelm), 0.0f);
}

TEST(Relations, DetachmentAndCriticalStress) {
  EXPECT_FLOAT_EQ(EROCC(-0.5f, 100.0f), 0.5f);
  EXPECT_FLOAT_EQ(EROCC(-0.00001f, 100.0f), 0.00001f);
  near(353.1 / 100.0, EROCC(0.0f, 100.0f));
  near(353.1 / 102.0 * std::exp(-0.121 * std::pow(25.0, 0.406) * std::pow(102.0 / 62.4, 3.1)),
       EROCC(25.0f, 102.0f));

  // Rows of the curve computed here: a diameter on a row gives that row's stress.
  const double rho = 62.4 / 32.2, gs = 2.65 * 62.4 - 62.4;
  const auto dg = [&](double r, double th) {
    return std::pow(std::sqrt(rho) * 0.00001 * r / std::sqrt(gs * th), 0.6667);
  };
  const double d5 = dg(4.744, 0.03647), t5 = gs * 0.03647 * d5;
  near(t5, TAUCC(static_cast<float>(12.0 * d5)));
  const double d20 = dg(129.5, 0.04725), t20 = gs * 0.04725 * d20;
  near(t20, TAUCC(static_cast<float>(12.0 * d20)));
  // Between rows 19 and 20: linear.
  const double d19 = dg(112.4, 0.04525), t19 = gs * 0.04525 * d19;
  const double mid = (d19 + d20) / 2;
  near((t19 + t20) / 2, TAUCC(static_cast<float>(12.0 * mid)));
  // 2 inches lies beyond row 29: the line through rows 28 and 29 is extended.
  const double d28 = dg(960.4, 0.05965), t28 = gs * 0.05965 * d28;
  const double d29 = dg(5000.0, 0.05965), t29 = gs * 0.05965 * d29;
  near(t28 + (2.0 / 12 - d28) / (d29 - d28) * (t29 - t28), TAUCC(2.0f));
  EXPECT_NEAR(12 * d29, 1.11, 0.01);
}

// Unit discharges of a constant flow: element 0 the step length.
Vec0<float> flow(int n, float q, float dt) {
  Vec0<float> u;
  u.assign(n + 1, q);
  u(0) = dt;
  return u;
}

TEST(Relations, CoverFailureByIntegralAndByStress) {
  // Manning's n 0.03 given directly, 1% slope, q = 1 cfs/ft, no cover.
  const double y = std::pow(0.03 * 1.0 / (1.486 * 0.1), 0.6);
  const double tau = 62.4 * y * 0.01;
  const double ns = 0.0156;  // grain roughness of 0.01 in is below its floor
  const double te = tau * (ns / 0.03) * (ns / 0.03);
  const double A = 1.04;                                     // plasticity index 0
  const int failStep = static_cast<int>(std::ceil(A / te));  // dt = 1 hr
  bool flag = false;
  float stepMax = -1;
  Vec0<float> u = flow(30, 1.0f, 1.0f);
  P1Result r =
      P1FAIL(0.03f, 0.0f, 1, 0.75f, 0.0f, 0.01f, 0.01f, 0.01f, 0.03f, 30, u, flag, stepMax);
  EXPECT_EQ(r.step, failStep);
  EXPECT_EQ(r.pctInt, 100);
  EXPECT_EQ(r.pctStress, static_cast<int>(std::floor(tau * 100 / 6.75 + 0.5)));  // T at 0.75 ft
  EXPECT_FLOAT_EQ(r.damage, 0.5f);
  EXPECT_FALSE(flag);
  EXPECT_EQ(stepMax, static_cast<float>(std::floor(te * 100 / A)));

  // Fewer steps than needed: no failure, both percentages from the totals.
  u = flow(10, 1.0f, 1.0f);
  r = P1FAIL(0.03f, 0.0f, 1, 0.3f, 0.0f, 0.01f, 0.01f, 0.01f, 0.03f, 10, u, flag, stepMax);
  EXPECT_EQ(r.step, 10);
  EXPECT_EQ(r.damage, 0.0f);
  EXPECT_EQ(r.pctInt, static_cast<int>(std::floor(10 * te * 100 / A + 0.5)));
  const double T03 = 6.75 - 7.29 * std::pow(std::fabs(0.6 - 1.5) / 3, 0.11111);
  EXPECT_EQ(r.pctStress, static_cast<int>(std::floor(tau * 100 / T03 + 0.5)));

  // A rooting depth of 0 leaves almost no allowable stress: failure by stress
  // in the first step, damage limited to the rooting depth.
  r = P1FAIL(0.03f, 0.0f, 1, 0.0f, 0.0f, 0.01f, 0.01f, 0.01f, 0.03f, 10, u, flag, stepMax);
  EXPECT_EQ(r.step, 1);
  EXPECT_EQ(r.pctStress, 100);
  EXPECT_EQ(r.damage, 0.0f);

  // Rooting 20 ft allows the same stress as 10 ft: same percentage.
  const P1Result a =
      P1FAIL(0.03f, 0.0f, 1, 20.0f, 0.0f, 0.01f, 0.01f, 0.01f, 0.03f, 10, u, flag, stepMax);
  const P1Result b =
      P1FAIL(0.03f, 0.0f, 1, 10.0f, 0.0f, 0.01f, 0.01f, 0.01f, 0.03f, 10, u, flag, stepMax);
  EXPECT_EQ(a.pctStress, b.pctStress);
  EXPECT_EQ(a.pctInt, b.pctInt);

  // No flow at all: held with zero percentages.
  u = flow(5, 0.0f, 1.0f);
  r = P1FAIL(0.03f, 0.0f, 1, 1.0f, 0.0f, 0.01f, 0.01f, 0.01f, 0.03f, 5, u, flag, stepMax);
  EXPECT_EQ(r.step, 5);
  EXPECT_EQ(r.pctInt, 0);
  EXPECT_EQ(r.pctStress, 0);
}

TEST(Relations, CoverBelowASteepReachTakesTheJump) {
  // A level point (no stress of its own) below a 20% reach: supercritical flow
  // arrives and jumps. q = 2, n 0.03 given directly on both reaches, no cover.
  const double q = 2, n = 0.03, ns = 0.0156, Su = 0.2;
  const double yu = std::pow(n * q / (1.486 * std::sqrt(Su)), 0.6);
  const double Vu = q / yu, Fru = Vu / std::sqrt(32.2 * yu);
  ASSERT_GT(Fru, 1.0);
  const auto seq = [](double fr, double y) { return (std::sqrt(8 * fr * fr + 1) - 1) * y / 2; };
  const double yj = seq(Fru, yu);  // the point's own depth (1000) is larger
  const double P = Vu * yu;
  const double Frj = (P / yj) / std::sqrt(32.2 * yj);
  const double yd = seq(Frj, yj);
  const double x = (P / yd) / std::sqrt(32.2 * yd) - 1;
  const double tauJ = 62.4 * yj * (2.819 * x + 0.4134 * x * x - 0.0201 * x * x * x) / 100;
  const double r2 = (ns / n) * (ns / n);
  const double tauU = 62.4 * yu * Su;
  const double te = std::max(tauU * r2, tauJ * r2);
  // Step share of the allowable integral (PI 10: 0.188 * 10 + 1.04) in 0.25 hr.
  const double A = 0.188 * 10 + 1.04;
  Vec0<float> u = flow(40, 2.0f, 0.25f);
  bool flag = false;
  float stepMax = 0;
  const P1Result r =
      P1FAIL(0.03f, 0.0f, 1, 0.75f, 10.0f, 0.01f, 0.0f, 0.2f, 0.03f, 40, u, flag, stepMax);
  EXPECT_EQ(r.step, static_cast<int>(std::ceil(A / (te * 0.25))));
  EXPECT_EQ(r.pctInt, 100);
  EXPECT_EQ(r.pctStress, static_cast<int>(std::floor(tauJ * 100 / 6.75 + 0.5)));
  EXPECT_EQ(stepMax, static_cast<float>(std::floor(te * 100 * 0.25 / A)));
}

TEST(Relations, CoverStepShareFlag) {
  // One long step uses more than half the integral: flagged, except with code 3.
  Vec0<float> u = flow(1, 1.0f, 20.0f);
  bool flag = false;
  float stepMax = 0;
  P1FAIL(0.03f, 0.0f, 1, 1.5f, 0.0f, 0.01f, 0.01f, 0.01f, 0.03f, 1, u, flag, stepMax);
  EXPECT_TRUE(flag);
  EXPECT_GT(stepMax, 50.0f);
  flag = false;
  P1FAIL(0.03f, 0.0f, 3, 1.5f, 0.0f, 0.01f, 0.01f, 0.01f, 0.03f, 1, u, flag, stepMax);
  EXPECT_FALSE(flag);
}

TEST(Relations, ConcentratedFlowStress) {
  EXPECT_EQ(P2STR(0.0f, 1.0f, 0.03f, 0.03f, 0.02f, 0.05f, 1.0f, 0.01f), 0.0f);
  // q = 2, channel 0.5 ft deep, n 0.03, 2% slope, exposed material 1 inch.
  const double q = 2, h = 0.5, S = 0.02;
  const double ya = std::pow(0.03 * q / (1.486 * std::sqrt(S)), 0.6);
  const double Fra = q / std::sqrt(32.2 * ya * ya * ya);
  const double nl = std::pow(1.0, 0.1667) / 39;
  const double Vg = (1.486 / nl) * std::pow(ya + h, 0.667) * std::sqrt(S);
  const double Frg = Vg / std::sqrt(32.2 * (ya + h));
  double expected;
  if (Frg < 1 && Fra < 1) {
    const double sf = std::pow(nl * q / (1.486 * std::pow(ya + h, 1.667)), 2);
    expected = 62.4 * (ya + h) * sf;
  } else {
    expected = 62.4 * (ya + h) * S;
  }
  // The upstream reach is not steeper: the point's own stress.
  near(expected, P2STR(2.0f, 0.5f, 0.03f, 0.03f, 0.02f, 0.02f, 1.0f, 0.01f));
  near(expected, P2STR(2.0f, 0.5f, 0.03f, 0.03f, 0.02f, 0.01f, 1.0f, 0.01f));
  // A much steeper reach upstream only raises it.
  EXPECT_GE(P2STR(2.0f, 0.5f, 0.03f, 0.03f, 0.02f, 0.5f, 1.0f, 0.01f), expected * (1 - kRel));
}

TEST(Relations, OverfallStress) {
  // Surface 10 -> 9 -> 5 -> 4 (reach slopes 0.1, 0.4, 0.1, then a last entry).
  Vec1<float> E(5);
  E(1) = 10;
  E(2) = 9;
  E(3) = 5;
  E(4) = 4;
  Vec1<float> S(5);
  S(1) = 0.1f;
  S(2) = 0.4f;
  S(3) = 0.1f;
  const double tw = 0.011 * 62.4 * 1.0 * std::pow(2.0, 0.582);
  // Headcut far upstream of its start: only the overfall term.
  near(tw, P3DCST(2.0f, 1, 100.0f, 10.0f, E, 3, S, 50.0f, 8.0f, 1.0f, 3.0f, 1.0f, 4));
  // Near its start with a base at 8.5: the walk meets point 3 (5 <= 8.5) with the
  // smallest slope so far, min(0.1, 0.4) = 0.1.
  const double y = std::pow((std::pow(1.0, 0.1667) / 39) * 3.0 / (1.486 * std::sqrt(0.1)), 0.6);
  const double td = 62.4 * y * 0.1 / std::cos(std::atan(0.1));
  near(std::max(td, tw), P3DCST(2.0f, 1, 100.0f, 10.0f, E, 3, S, 99.0f, 8.5f, 1.0f, 3.0f, 1.0f, 4));
  // H = 0: no overfall term, the downstream term alone.
  near(td, P3DCST(0.0f, 1, 100.0f, 10.0f, E, 3, S, 99.0f, 8.5f, 1.0f, 3.0f, 1.0f, 4));
}

}  // namespace
}  // namespace orvane::spillway
