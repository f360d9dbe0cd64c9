/*
 * Checks the erosion stress routines by working out each expected number from a closed-form
 * relation or a bisection and comparing it with the routine's outputs. Face gives the reference
 * for stress on a dam face, and ManningDepth does so for an exit channel. The channel tests pass
 * ManningDepth in as the normal-depth solver, so their tables can be compared tightly with no
 * solver tolerance in between; the listing test also runs the default solver once and compares the
 * two listings. Profile columns are 1-based, so slot 0 of those vectors is a filler that shifts
 * the data into place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sim/breach/stress.h"
#include "testsupport/testsupport.h"

namespace orvane::breach {
namespace {

// Widens a single-precision constant to double. 1.0E-20f widened is not the same double as 1e-20,
// so an exact comparison with a value that began as a float needs the float literal.
double F(float v) {
  return v;
}

// Face flow depth and stress from Manning's equation on the face slope.
struct FaceFlow {
  double y, tau;
};
// Z is horizontal run per unit of drop, so the sine of the slope is 1 / sqrt(1 + Z^2). Depth comes
// from q = 1.49 / n * y^(5/3) * sqrt(sinth) solved for y, hence the power 0.6. For Z 3, n 0.035, q
// 4: sinth 0.316, y about 0.342 and tau about 6.74.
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
      SCOPED_TRACE(::testing::Message() << "Z " << c.Z << " n " << c.n << " code " << code);
      EmbankmentFace face{c.Z, c.n, Cf, static_cast<double>(code), ns, false};
      // The maximum and the integral start above zero so that an update can be told from an
      // overwrite. The -1 in tau and taue shows whether they were written.
      double taumax = 0.5, integral = 2.0, tau = -1, taue = -1;
      EMBSTRESSEVAL(c.q, face, DT, taumax, integral, tau, taue);
      const FaceFlow ff = Face(c.n, c.q, c.Z);
      EXPECT_NEAR(tau, ff.tau, 1e-6 * ff.tau);
      double expect = ff.tau;
      // The reductions stack as the code falls: 3 none, 2 the grain roughness ratio squared, 1
      // that and the cover factor. With n 0.035 a total stress of 6.74 becomes 1.34 at code 2
      // (times 0.199) and 0.40 at code 1 (times a further 0.3).
      if (code < 3) expect *= (ns / c.n) * (ns / c.n);
      if (code < 2) expect *= 1 - Cf;
      EXPECT_NEAR(taue, expect, 1e-6 * expect);
      // The running maximum follows the total stress, while the integral adds the effective stress
      // times the step.
      EXPECT_EQ(taumax, std::max(0.5, tau));
      EXPECT_NEAR(integral, 2.0 + DT * taue, 1e-12);
    }
  }
}

TEST(EmbStressEval, RetardanceCurveAndGrainRoughnessFloor) {
  // A retardance index gives n from the vegetal relation at VR = q; a grain roughness above it
  // takes over.
  const double q = 3.0, Z = 3.0, CI = 5.0;
  // With index 5 and q 3, L is 1.099 and the relation gives n of about 0.044. That is above both
  // the 0.02 floor and the grain roughness 0.0156, so the vegetal value itself is what gets
  // tested.
  double L = std::log(q);
  double nveg = std::exp(CI * (0.0133 * L * L - 0.0954 * L + 0.297) - 4.16);
  nveg = std::max(nveg, 0.02);
  double taumax = 0, integral = 0, tau, taue;
  EmbankmentFace face{Z, CI, 0.5, 3, 0.0156, false};
  EMBSTRESSEVAL(q, face, 1.0, taumax, integral, tau, taue);
  EXPECT_NEAR(tau, Face(nveg, q, Z).tau, 1e-4 * tau);
  // The same field holds either a retardance index or a Manning's n: 5 was taken as an index, 0.01
  // is taken as n.
  face.Retardance = 0.01;  // Manning's n below the grain roughness
  EMBSTRESSEVAL(q, face, 1.0, taumax, integral, tau, taue);
  EXPECT_NEAR(tau, Face(0.0156, q, Z).tau, 1e-5 * tau);
}

TEST(EmbStressEval, NoFlowBareSoilAndNoSlope) {
  EmbankmentFace face{3.0, 0.035, 0.5, 1, 0.0156, false};
  double taumax = 4, integral = 3, tau = 9, taue = 9;
  // Without flow both stresses must be cleared, but the maximum and the integral carry over from
  // earlier steps and must survive.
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
  // Reset so the check below does not depend on what the bare soil call did to the maximum; its
  // stress of about 7.7 exceeds 4.
  taumax = 4;
  EMBSTRESSEVAL(5.0, face, 1.0, taumax, integral, tau, taue);
  EXPECT_EQ(tau, 0);
  EXPECT_EQ(taue, 0);
  EXPECT_EQ(taumax, 4);
  EXPECT_EQ(integral, 3);
}

TEST(RrAllow, ThreeSlopeRanges) {
  const double D50 = 0.75, Cu = 1.7, T = 2.0, P = 0.4;
  // The expected discharges are functions of the slope S = 1 / Z: qs for flat slopes, qf for steep
  // ones, and qt for the capacity of flow through the riprap layer.
  auto qs = [&](double S) { return 3.262 * std::pow(D50, 1.786) / std::pow(S, 0.768); };
  auto qf = [&](double S) { return 4.3 * std::pow(D50, 1.89) / std::pow(S, 0.58); };
  auto qt = [&](double S) {
    return 2.48 * std::sqrt(32.174 * D50) * std::pow(S, 0.58) / std::pow(Cu, 2.22) * P * T;
  };
  // Between S 0.1 and 0.17 the two relations are blended linearly; at Z 8 the weight of qf is
  // 0.025 / 0.07, about 0.36. The last two cases take different sides of the minimum: at 2:1 qt
  // (2.01) is below qf (3.73), at 1:1 qf (2.50) is below qt (3.00).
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
  // qt captured a thickness of 2.0 and is proportional to it, so dividing by 2.0 and multiplying
  // by 0.2 gives the capacity of the thin layer, about 0.20.
  EXPECT_NEAR(qa, qt(0.5) / 2.0 * 0.2, 1e-5 * qa);
}

// Normal depth of a trapezoid from Manning's equation with a constant n, by bisection.
double ManningDepth(double Q, double B, double Z, double S, double n) {
  // Flow grows with depth, so the root stays bracketed as long as the normal depth is below 100.
  // The 200 halvings run well past double precision, which leaves no visible solver error.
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
  // Reach 5 runs from station 400 to 700, past this end, yet still gets a row with its full
  // length: what counts is where a reach starts.
  spw.ExitChannelEnd = 600;
  spw.ProfileCount = 6;
  // Reaches: 1 level inlet (rising: skipped), 2 code 1, 3 code 2, 4 code 3 with n above 0.02,
  // 5 a code far out of range (no reduction); point 6 ends the profile.
  spw.Station = {0, 0, 100, 200, 300, 400, 700};
  // Reach k lies between points k and k + 1 and takes its roughness, cover and code from point k.
  spw.BedElevation = {0, 100, 100.5, 99, 97, 94, 90};
  spw.Retardance = {0, 0.03, 0.035, 0.04, 0.045, 0.03, 0.03};
  spw.CoverFactor = {0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.5};
  spw.MaintenanceCode = {0, 1, 1, 2, 3, 1e30, 1};
  const std::vector<double> Q = {0, 150, 420, 380, 10};
  // Stands in for the solver with the same argument list. The unnamed arguments are ignored, and
  // CI is used directly as Manning's n, which fits the small values in this profile.
  auto dnorm = [](double Q, double B, double Z, double, double S, double CI, double, double) {
    return ManningDepth(Q, B, Z, S, CI);
  };
  const double D = 0.5;  // inches
  StabilityTable tab = ExitChannelStability(spw, Q, D, dnorm);
  EXPECT_EQ(tab.PeakDischarge, 420);
  ASSERT_EQ(tab.Rows.size(), 4u);
  // For D 0.5 this is about 0.0228, above the 0.0156 floor. It is also above 0.02, so code 3
  // expects no reduction here, and below the n of the four reaches, so no row is marked.
  const double nsc = std::max(std::pow(D, 1.0 / 6.0) / 39, 0.0156);
  double best = -1;
  size_t bestRow = 0;
  for (size_t r = 0; r < tab.Rows.size(); ++r) {
    const StabilityRow& row = tab.Rows[r];
    // Reach 1 rises and has no row, so row 0 is reach 2.
    const int k = static_cast<int>(r) + 2;
    SCOPED_TRACE(k);
    EXPECT_EQ(row.Reach, k);
    const double dz = spw.BedElevation[k] - spw.BedElevation[k + 1];
    const double dx = spw.Station[k + 1] - spw.Station[k];
    // Depth and stress use the sine of the slope, while the printed percentage is the tangent, dz
    // / dx.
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
      case 1:
        expect *= (1 - spw.CoverFactor[k]) * std::pow(nsc / n, 2);
        break;
      case 2:
        expect *= std::pow(nsc / n, 2);
        break;
      case 3:
        expect *= nsc < 0.02 ? std::pow(nsc / 0.02, 2) : 1.0;
        break;
      default:
        break;  // no reduction
    }
    EXPECT_NEAR(row.EffectiveStress, expect, 1e-12 + 1e-6 * expect);
    EXPECT_FALSE(row.Marked);
    // The strict comparison leaves the flag with the first row if two were equal.
    if (row.EffectiveStress > best) {
      best = row.EffectiveStress;
      bestRow = r;
    }
  }
  // 1e30 does not fit an int, and a plain conversion would be undefined; the code is expected to
  // be held at the largest int, where no reduction applies.
  EXPECT_EQ(tab.Rows[3].Code, 2147483647);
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
  // For D 2 the grain roughness is about 0.0288 against n 0.016. Uncapped, the squared ratio would
  // multiply the stress by about 3.2.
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

namespace orvane::breach {
namespace {

using orvane::testing::SplitLines;

// Reads one fixed-width number. Leading blanks are skipped, but a field with no number makes stod
// throw, which fails the test.
double Field(const std::string& line, size_t from, size_t width) {
  return std::stod(line.substr(from, width));
}

TEST(ComputeStability, WritesTheListingTable) {
  Model model;
  // If this diameter were used, the grain roughness would fall to its 0.0156 floor and reach 3,
  // with n 0.025, would lose its mark.
  model.ParticleDiameter = 0.01;  // the dam face's soil: not the channel's
  model.AUX_SPILLWAY_DATA.Count = 1;
  // Slot 0 is unused, as spillways are numbered from 1. The resize has to come before the
  // reference is taken, since it may move the elements.
  model.AUX_SPILLWAY_DATA.Spillway.resize(2);
  AuxSpillway& spw = model.AUX_SPILLWAY_DATA.Spillway[1];
  spw.FillDepth = 2.0;  // the channel's surface material, inches: grain roughness 0.0288
  spw.Label = "EAST";
  spw.BottomWidth = 40;
  spw.SideSlope = 3;
  spw.ExitChannelEnd = 1000;
  spw.ProfileCount = 4;
  spw.Station = {0, 0, 100, 200, 400};
  spw.BedElevation = {0, 100, 101, 99, 95};
  spw.Retardance = {0, 0.035, 0.035, 0.025, 0.035};
  spw.CoverFactor = {0, 0.5, 0.6, 0.7, 0.8};
  spw.MaintenanceCode = {0, 1, 1, 2, 1};
  auto dnorm = [](double Q, double B, double Z, double, double S, double CI, double, double) {
    return ManningDepth(Q, B, Z, S, CI);
  };
  simc::Channel out = simc::Channel::memory();
  // The peak 900.6 is printed as 901, but the velocity and stresses below are computed from the
  // unrounded value.
  const std::vector<double> Q = {0, 250.4, 900.6, 300};
  COMPUTESTABILITY(model, Q, 1, out, dnorm);
  // The simulator's normal depth gives the same table (to its 0.0001 ft tolerance).
  simc::Channel out2 = simc::Channel::memory();
  COMPUTESTABILITY(model, Q, 1, out2);
  const std::vector<std::string> L2 = SplitLines(out2.captured());
  const std::vector<std::string> L = SplitLines(out.captured());
  ASSERT_GE(L.size(), 12u);
  EXPECT_EQ(L[0], "");
  EXPECT_EQ(L[1], std::string(10, ' ') +
                      "Erosionally Effective Stress for Stability Analysis  of Aux. Exit Channel");
  EXPECT_EQ(L[2], std::string(10, ' ') +
                      "(Refer to Tech. Manual 215, Chapt. 3, for allowable stresses.)");
  EXPECT_EQ(L[3], std::string(32, ' ') + "Auxilliary Spillway");
  EXPECT_EQ(L[4], std::string(15, ' ') + "ID =      EAST;  Discharge =     901. cfs;" +
                      "   Bottom Width =    40. ft");
  EXPECT_EQ(L[5], "");
  EXPECT_EQ(L[6], std::string(76, ' ') + "Total Effective");
  EXPECT_EQ(L[7], std::string(11, ' ') +
                      " Reach   From    To    Slope  Manning's   Cover  Maint Velocity  Stress  "
                      "Stress");
  EXPECT_EQ(L[8], std::string(11, ' ') +
                      "  No.    Sta     Sta     %        n      Factor   Code   ft/s   lb/ft^2 "
                      "lb/ft^2");
  // Reach 1 rises: rows for reaches 2 and 3. Reach 2 (n 0.035, code 1) is not marked; reach 3
  // (n 0.025 below the grain roughness, code 2) is marked.
  ASSERT_EQ(L.size(), 14u);
  // Rows are read by column offset, so a change in any field's width shifts the checks after it.
  const std::string& r2 = L[9];
  const std::string& r3 = L[10];
  EXPECT_EQ(r2.substr(0, 15), std::string(11, ' ') + "   2");
  EXPECT_EQ(r3.substr(0, 15), std::string(11, ' ') + "   3");
  EXPECT_EQ(Field(r2, 16, 8), 100);
  EXPECT_EQ(Field(r2, 24, 8), 200);
  EXPECT_NEAR(Field(r2, 32, 7), 2.0, 1e-9);
  EXPECT_NEAR(Field(r2, 39, 8), 0.035, 1e-9);
  EXPECT_NEAR(Field(r2, 47, 10), 0.6, 1e-9);
  EXPECT_EQ(Field(r2, 57, 7), 1);
  const double sinth = 2 / std::hypot(2.0, 100.0);
  const double y = ManningDepth(900.6, 40, 3, sinth, 0.035);
  // The tolerances are half a unit of the last decimal expected in print: two decimals for
  // velocity, five for the stresses.
  EXPECT_NEAR(Field(r2, 64, 8), 900.6 / ((40 + 3 * y) * y), 0.005);
  const double tau = 62.4 * y * sinth;
  EXPECT_NEAR(Field(r2, 72, 10), tau, 0.000005);
  const double nsc = std::pow(2.0, 1.0 / 6.0) / 39;
  // Code 1 applies both reductions: 0.4 for cover times (0.0288 / 0.035)^2, about 0.27 of the
  // total stress.
  EXPECT_NEAR(Field(r2, 82, 8), (1 - 0.6) * tau * std::pow(nsc / 0.035, 2), 0.000005);
  // After column 90 comes the mark, which takes no space when absent, then five characters that
  // are either " max." or blanks. A marked row is therefore one character longer.
  EXPECT_EQ(r2.size(), 90u + 5u);
  EXPECT_EQ(r3.size(), 90u + 6u);
  EXPECT_EQ(r3[90], '*');
  // The larger effective stress belongs to reach 3 (unreduced: ratio capped at 1).
  EXPECT_EQ(r2.substr(90), "     ");
  EXPECT_EQ(r3.substr(91), " max.");
  EXPECT_EQ(L[11], "");
  EXPECT_EQ(L[12], "* -- Warning -- Computed value of soil grain roughness greater than specified");
  EXPECT_EQ(L[13], std::string(11, ' ') + "value of total roughness: check inputs.");
  ASSERT_EQ(L2.size(), L.size());
  for (size_t i = 0; i < L.size(); ++i) {
    // Only the two data rows depend on the solver. A depth error of 0.0001 ft at this 2% slope
    // moves the stress by about 62.4 x 0.0001 x 0.02 = 0.000125, well inside 0.001. The text
    // before the velocity and the marks at the end must still match exactly.
    if (i == 9 || i == 10) {
      EXPECT_EQ(L2[i].substr(0, 64), L[i].substr(0, 64));
      EXPECT_NEAR(Field(L2[i], 72, 10), Field(L[i], 72, 10), 0.001);
      EXPECT_EQ(L2[i].substr(90), L[i].substr(90));
    } else {
      EXPECT_EQ(L2[i], L[i]);
    }
  }
}

}  // namespace
}  // namespace orvane::breach
