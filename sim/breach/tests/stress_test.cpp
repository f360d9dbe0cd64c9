#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/breach/stress.h"

namespace orvane::breach {
namespace {

double F(float v) { return v; }

// Face flow depth and stress from Manning's equation on the face slope.
struct FaceFlow {
  double y, tau;
};
FaceFlow Face(double n, double q, double Z) {
  const double sinth = 1 / std::sqrt(1 + Z * Z);
  const double y = std::pow(n * q / (1.49 * std::sqrt(sinth)), 0.6);
  return {y, 62.4 * y * sinth};
}

TEST(EmbStressEval, FaceStressAndEffectiveStressByMaintenanceCode) {
  struct Case {
    double Z, n, q;
  } cases[] = {{3.0, 0.035, 4.0}, {2.0, 0.05, 10.0}, {3.0, 0.02, 1.5}};
  const double ns = 0.0156, Cf = 0.7, DT = 0.25;
  for (const Case& c : cases) {
    for (int code : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "Z " << c.Z << " n " << c.n << " code " << code);
      EmbankmentFace face{c.Z, c.n, Cf, static_cast<double>(code), ns, false};
      double taumax = 0.5, integral = 2.0, tau = -1, taue = -1;
      EMBSTRESSEVAL(c.q, face, DT, taumax, integral, tau, taue);
      const FaceFlow ff = Face(c.n, c.q, c.Z);
      EXPECT_NEAR(tau, ff.tau, 1e-6 * ff.tau);
      double expect = ff.tau;
      if (code < 3) expect *= (ns / c.n) * (ns / c.n);
      if (code < 2) expect *= 1 - Cf;
      EXPECT_NEAR(taue, expect, 1e-6 * expect);
      EXPECT_EQ(taumax, std::max(0.5, tau));
      EXPECT_NEAR(integral, 2.0 + DT * taue, 1e-12);
    }
  }
}

TEST(EmbStressEval, RetardanceCurveAndGrainRoughnessFloor) {
  // A retardance index gives n from the vegetal relation at VR = q; a grain roughness above it
  // takes over.
  const double q = 3.0, Z = 3.0, CI = 5.0;
  double L = std::log(q);
  double nveg = std::exp(CI * (0.0133 * L * L - 0.0954 * L + 0.297) - 4.16);
  nveg = std::max(nveg, 0.02);
  double taumax = 0, integral = 0, tau, taue;
  EmbankmentFace face{Z, CI, 0.5, 3, 0.0156, false};
  EMBSTRESSEVAL(q, face, 1.0, taumax, integral, tau, taue);
  EXPECT_NEAR(tau, Face(nveg, q, Z).tau, 1e-4 * tau);
  face.Retardance = 0.01;  // Manning's n below the grain roughness
  EMBSTRESSEVAL(q, face, 1.0, taumax, integral, tau, taue);
  EXPECT_NEAR(tau, Face(0.0156, q, Z).tau, 1e-5 * tau);
}

TEST(EmbStressEval, NoFlowBareSoilAndNoSlope) {
  EmbankmentFace face{3.0, 0.035, 0.5, 1, 0.0156, false};
  double taumax = 4, integral = 3, tau = 9, taue = 9;
  EMBSTRESSEVAL(0.0, face, 1.0, taumax, integral, tau, taue);
  EXPECT_EQ(tau, 0);
  EXPECT_EQ(taue, 0);
  EXPECT_EQ(taumax, 4);
  EXPECT_EQ(integral, 3);

  face.BareSoilSurface = true;
  taue = 9;
  EMBSTRESSEVAL(5.0, face, 1.0, taumax, integral, tau, taue);
  EXPECT_NEAR(tau, Face(0.035, 5.0, 3.0).tau, 1e-5);
  EXPECT_EQ(integral, 3);  // never grows on bare soil
  EXPECT_EQ(taue, 9);      // not an output on bare soil

  // A face without downhill slope gives zero stresses, not the previous step's.
  face = EmbankmentFace{-3.0, 0.035, 0.5, 1, 0.0156, false};
  tau = taue = 9;
  taumax = 4;
  EMBSTRESSEVAL(5.0, face, 1.0, taumax, integral, tau, taue);
  EXPECT_EQ(tau, 0);
  EXPECT_EQ(taue, 0);
  EXPECT_EQ(taumax, 4);
  EXPECT_EQ(integral, 3);
}

TEST(RrAllow, ThreeSlopeRanges) {
  const double D50 = 0.75, Cu = 1.7, T = 2.0, P = 0.4;
  auto qs = [&](double S) { return 3.262 * std::pow(D50, 1.786) / std::pow(S, 0.768); };
  auto qf = [&](double S) { return 4.3 * std::pow(D50, 1.89) / std::pow(S, 0.58); };
  auto qt = [&](double S) {
    return 2.48 * std::sqrt(32.174 * D50) * std::pow(S, 0.58) / std::pow(Cu, 2.22) * P * T;
  };
  struct Case {
    double Z, expect;
  } cases[] = {
      {20.0, qs(0.05)},
      {10.0, qs(0.1)},  // exactly 10:1 is the flat relation
      {8.0, qs(0.125) + (qf(0.125) - qs(0.125)) * (0.125 - 0.1) / 0.07},
      {4.0, qf(0.25)},
      {2.5, qf(0.4)},  // exactly 2.5:1 has no flow-through limit
      {2.0, std::min(qf(0.5), qt(0.5))},
      {1.0, std::min(qf(1.0), qt(1.0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Z);
    double qa = -1;
    RRALLOW(D50, c.Z, Cu, T, P, qa);
    EXPECT_NEAR(qa, c.expect, 1e-5 * c.expect);
  }
  // The flow-through capacity controls on steep slopes with thin riprap.
  double qa;
  RRALLOW(D50, 2.0, Cu, 0.2, P, qa);
  EXPECT_NEAR(qa, qt(0.5) / 2.0 * 0.2, 1e-5 * qa);
}

// Normal depth of a trapezoid from Manning's equation with a constant n, by bisection.
double ManningDepth(double Q, double B, double Z, double S, double n) {
  double lo = 0, hi = 100;
  for (int i = 0; i < 200; ++i) {
    double y = (lo + hi) / 2;
    double A = (B + Z * y) * y, P = B + 2 * y * std::sqrt(Z * Z + 1);
    double Qy = 1.486 / n * A * std::pow(A / P, 0.667) * std::sqrt(S);
    (Qy < Q ? lo : hi) = y;
  }
  return (lo + hi) / 2;
}

TEST(ExitChannelStability, RowsFollowManningAndTheMaintenanceCodes) {
  AuxSpillway spw;
  spw.BottomWidth = 40;
  spw.SideSlope = 3;
  spw.ExitChannelEnd = 600;
  spw.ProfileCount = 6;
  // Reaches: 1 level inlet (rising: skipped), 2 code 1, 3 code 2, 4 code 3 with n above 0.02,
  // 5 code 7 (no reduction); point 6 ends the profile.
  spw.Station = {0, 0, 100, 200, 300, 400, 700};
  spw.BedElevation = {0, 100, 100.5, 99, 97, 94, 90};
  spw.Retardance = {0, 0.03, 0.035, 0.04, 0.045, 0.03, 0.03};
  spw.CoverFactor = {0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.5};
  spw.MaintenanceCode = {0, 1, 1, 2, 3, 7, 1};
  const std::vector<double> Q = {0, 150, 420, 380, 10};
  auto dnorm = [](double Q, double B, double Z, double, double S, double CI, double, double) {
    return ManningDepth(Q, B, Z, S, CI);
  };
  const double D = 0.5;  // inches
  StabilityTable tab = ExitChannelStability(spw, Q, D, dnorm);
  EXPECT_EQ(tab.PeakDischarge, 420);
  ASSERT_EQ(tab.Rows.size(), 4u);
  const double nsc = std::max(std::pow(D, 1.0 / 6.0) / 39, 0.0156);
  double best = -1;
  size_t bestRow = 0;
  for (size_t r = 0; r < tab.Rows.size(); ++r) {
    const StabilityRow& row = tab.Rows[r];
    const int k = static_cast<int>(r) + 2;
    SCOPED_TRACE(k);
    EXPECT_EQ(row.Reach, k);
    const double dz = spw.BedElevation[k] - spw.BedElevation[k + 1];
    const double dx = spw.Station[k + 1] - spw.Station[k];
    const double sinth = dz / std::hypot(dz, dx);
    const double n = spw.Retardance[k];
    const double y = ManningDepth(420, 40, 3, sinth, n);
    const double A = (40 + 3 * y) * y;
    EXPECT_NEAR(row.Velocity, 420 / A, 1e-6 * row.Velocity);
    EXPECT_NEAR(row.Stress, 62.4 * y * sinth, 1e-6 * row.Stress);
    EXPECT_NEAR(row.SlopePercent, dz / dx * 100, 1e-9);
    EXPECT_EQ(row.n, n);
    EXPECT_EQ(row.Cover, spw.CoverFactor[k]);
    double expect = row.Stress;
    switch (row.Code) {
      case 1: expect *= (1 - spw.CoverFactor[k]) * std::pow(nsc / n, 2); break;
      case 2: expect *= std::pow(nsc / n, 2); break;
      case 3: expect *= nsc < 0.02 ? std::pow(nsc / 0.02, 2) : 1.0; break;
      default: break;  // no reduction
    }
    EXPECT_NEAR(row.EffectiveStress, expect, 1e-12 + 1e-6 * expect);
    EXPECT_FALSE(row.Marked);
    if (row.EffectiveStress > best) {
      best = row.EffectiveStress;
      bestRow = r;
    }
  }
  EXPECT_EQ(tab.Rows[3].Code, 7);
  EXPECT_EQ(tab.Rows[3].EffectiveStress, tab.Rows[3].Stress);
  for (size_t r = 0; r < tab.Rows.size(); ++r) EXPECT_EQ(tab.Rows[r].Max, r == bestRow);
}

TEST(ExitChannelStability, MarksCoarseSoilAndStopsAtTheChannelEnd) {
  AuxSpillway spw;
  spw.BottomWidth = 20;
  spw.SideSlope = 2;
  spw.ProfileCount = 3;
  spw.Station = {0, 0, 100, 200};
  spw.BedElevation = {0, 100, 98, 96};
  spw.Retardance = {0, 0.016, 0.03, 0.03};  // smoother than the grain roughness of 2 in soil
  spw.CoverFactor = {0, 0.5, 0.5, 0.5};
  spw.MaintenanceCode = {0, 2, 2, 2};
  auto dnorm = [](double Q, double B, double Z, double, double S, double CI, double, double) {
    return ManningDepth(Q, B, Z, S, CI);
  };
  spw.ExitChannelEnd = 100;  // the second reach starts at the end
  StabilityTable tab = ExitChannelStability(spw, std::vector<double>{0, 100}, 2.0, dnorm);
  ASSERT_EQ(tab.Rows.size(), 1u);
  EXPECT_TRUE(tab.Rows[0].Marked);
  EXPECT_EQ(tab.Rows[0].EffectiveStress, tab.Rows[0].Stress);  // ratio capped at 1
  EXPECT_TRUE(tab.Rows[0].Max);

  spw.ExitChannelEnd = 0;  // at or before the first station: no rows
  EXPECT_TRUE(ExitChannelStability(spw, std::vector<double>{100}, 2.0, dnorm).Rows.empty());
  // A series without flow peaks at 1e-20.
  spw.ExitChannelEnd = 500;
  EXPECT_EQ(ExitChannelStability(spw, std::vector<double>{0, 0}, 0.0, dnorm).PeakDischarge,
            F(1.0E-20f));
}

}  // namespace
}  // namespace orvane::breach
