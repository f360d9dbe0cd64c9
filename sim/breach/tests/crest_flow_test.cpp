// Flow over the dam crest: the weir-coefficient method against closed-form integrals along the
// crest, the broad-crested weir methods against critical flow, and the section helpers.
#include "sim/breach/crest_flow.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "sim/breach/backwater_steps.h"
#include "sim/breach/load.h"
#include "sim/common/constants.h"
#include "sim/common/hydraulics.h"
#include "sim/common/parallel.h"

namespace orvane::breach {
namespace {

constexpr double kCritical = 3.0876;  // sqrt(g) (2/3)^1.5: critical flow over a broad crest

struct Point {
  double station, crest;
};

// A dam of base 100 ft with upstream slope 3:1, crest width 12 ft, downstream slope 2.5:1 and
// one crest station per point, sections built as the loading builds them.
Model Dam(int method, const std::vector<Point>& profile, double upstreamR = 0.035,
          double crestR = 0.035, double downstreamR = 0.035) {
  Model m;
  m.OvertoppingMethod = method;
  m.CrestDischargeCoefficient = method == kMethodCoeff ? 3.0 : 0.0;
  const int n = static_cast<int>(profile.size());
  m.CREST_PROFILE.Count = n;
  m.CREST_PROFILE.Station.assign(n + 1, 0.0);
  m.CREST_PROFILE.Elevation.assign(n + 1, 0.0);
  m.CREST_SECTIONS.Points = n;
  m.CREST_SECTIONS.Vertices = 4;
  m.CREST_SECTIONS.Station.assign(n + 1, Column(5, 0.0));
  m.CREST_SECTIONS.Elevation.assign(n + 1, Column(5, 0.0));
  m.LowestCrestElevation = 1e20;
  const double b = 100.0;
  for (int i = 1; i <= n; ++i) {
    const double z = profile[i - 1].crest;
    m.CREST_PROFILE.Station[i] = profile[i - 1].station;
    m.CREST_PROFILE.Elevation[i] = z;
    m.LowestCrestElevation = std::min(m.LowestCrestElevation, z);
    Column& X = m.CREST_SECTIONS.Station[i];
    Column& Z = m.CREST_SECTIONS.Elevation[i];
    X = {0, 0.0, (z - b) * 3.0, (z - b) * 3.0 + 12.0, (z - b) * 3.0 + 12.0 + (z - b) * 2.5};
    Z = {0, b, z, z, b};
  }
  m.SECTION_ROUGHNESS.resize(n - 1);
  for (int s = 1; s <= n - 1; ++s) {
    m.SECTION_ROUGHNESS(1, s, 1) = upstreamR;
    m.SECTION_ROUGHNESS(2, s, 1) = crestR;
    m.SECTION_ROUGHNESS(3, s, 1) = downstreamR;
  }
  return m;
}

TEST(CrestCoeff, FlatCrestIsExactlyCLH15) {
  Model m = Dam(kMethodCoeff, {{0, 110}, {250, 110}});
  for (double h : {0.01, 0.5, 1.5, 4.0}) {
    double Q, qmax;
    TOTALQ(m, 110 + h, Q, qmax, 95.0);
    EXPECT_NEAR(Q, 3.0 * 250 * std::pow(h, 1.5), 1e-12 * Q) << h;
    EXPECT_NEAR(qmax, 3.0 * std::pow(h, 1.5), 1e-12) << h;
  }
}

TEST(CrestCoeff, SlopingAndVShapedCrestsMatchClosedFormIntegrals) {
  const double C = 3.0;
  // V-shaped crest, low point in the middle: over each wetted half the head grows linearly from
  // 0 to H over Lw, and the integral of C h^1.5 is C H^1.5 Lw / 2.5.
  Model v = Dam(kMethodCoeff, {{0, 112}, {60, 110}, {100, 112}});
  double Q, qmax;
  TOTALQ(v, 111.0, Q, qmax, 95.0);
  EXPECT_NEAR(Q, C * 1.0 * 30.0 / 2.5 + C * 1.0 * 20.0 / 2.5, 1e-9);
  // Both ends wet, heads 2 and 1 ft over 100 ft: 2 C L (H1^2.5 - H2^2.5) / (5 (H1 - H2)).
  Model s = Dam(kMethodCoeff, {{0, 110}, {100, 111}});
  TOTALQ(s, 112.0, Q, qmax, 95.0);
  EXPECT_NEAR(Q, 2 * C * 100 * (std::pow(2.0, 2.5) - 1.0) / 5, 1e-9);
  EXPECT_NEAR(qmax, C * std::pow(2.0, 1.5), 1e-12);
}

TEST(CrestCoeff, SubmergedCoefficientJoinsFreeAtTwoThirds) {
  Model m = Dam(kMethodCoeff, {{0, 110}, {100, 110}});
  const double H = 3.0, E = 113.0;
  double Qfree, Q, qmax;
  TOTALQ(m, E, Qfree, qmax, 95.0);
  TOTALQ(m, E, Q, qmax, 110.0 + 2 * H / 3);
  EXPECT_NEAR(Q, Qfree, 1e-6 * Qfree);
  // Submerged: q = (3 sqrt 3 / 2) C h2 sqrt(H - h2).
  const double h2 = 2.7;
  TOTALQ(m, E, Q, qmax, 110.0 + h2);
  EXPECT_NEAR(Q, 100 * 1.5 * std::sqrt(3.0) * 3.0 * h2 * std::sqrt(H - h2), 1e-5 * Q);
  TOTALQ(m, E, Q, qmax, E + 0.5);  // tailwater above the pool
  EXPECT_EQ(Q, 0.0);
}

TEST(CrestFlow, ZeroAtOrBelowTheLowestCrest) {
  for (int method : {kMethodCoeff, kMethodSimple}) {
    Model m = Dam(method, {{0, 111}, {50, 110}, {120, 111.5}});
    for (double E : {105.0, 109.99, 110.0}) {
      double Q = -1, qmax = -1;
      TOTALQ(m, E, Q, qmax, 95.0);
      EXPECT_EQ(Q, 0.0) << method << " " << E;
      EXPECT_EQ(qmax, 0.0) << method << " " << E;
    }
  }
}

TEST(CrestSimple, NeverAboveCriticalFlowAndIncreasing) {
  // Plain (n) and vegetated (retardance index) linings.
  for (double roughness : {0.035, 0.02, 5.0}) {
    SCOPED_TRACE(roughness);
    Model m = Dam(kMethodSimple, {{0, 110}, {200, 110}}, roughness, roughness, roughness);
    double previous = 0;
    for (double H = 0.01; H <= 6.0; H += 0.05) {
      double Q, qmax;
      TOTALQ(m, 110 + H, Q, qmax, 95.0);
      ASSERT_TRUE(std::isfinite(Q)) << H;
      // Within the head tolerance 0.0005 ft of the search.
      EXPECT_LE(qmax, kCritical * std::pow(H + 0.0005, 1.5)) << H;
      EXPECT_GT(qmax, 0.0) << H;
      EXPECT_NEAR(Q, 200 * qmax, 1e-9 * Q) << H;
      EXPECT_GE(Q, previous) << H;
      previous = Q;
    }
  }
}

TEST(CrestSimple, ApproachesCriticalFlowAsFrictionFades) {
  // On a 12-ft crest the friction loss shrinks against the head: q / qcritical rises towards 1.
  Column R = {0, 0.02, 0.02, 0.02};
  double previous = 0;
  for (double H : {0.5, 1.0, 2.0, 4.0, 6.0}) {
    Column X = {0, 0.0, 30.0, 42.0, 67.0};
    const Column Z = {0, 100.0, 110.0, 110.0, 100.0};
    const double ratio = QBWC(X, Z, R, 4, 110.0 + H, 90.0) / (kCritical * std::pow(H, 1.5));
    EXPECT_GT(ratio, previous) << H;
    previous = ratio;
  }
  EXPECT_GT(previous, 0.97);
  EXPECT_LE(previous, 1.0);
}

TEST(CrestSection, UniformFlowSegmentCarriesTheDepth) {
  // The crest is the upstream point; the first segment lies just below the critical slope (not
  // steep), the second is steep, so the control is point 2 at critical depth and the friction
  // slope over segment 1 equals its bed slope: the depth carries over unchanged and the head is
  // the critical specific energy yc + q^2 / (2 g yc^2).
  const double q = 20.0, n = 0.03;
  const double Sc = CRITSLOPE(q, n);
  const Column X = {0, 0.0, 100.0, 110.0}, Z = {0, 100.0 + 100.0 * Sc * (1 - 1e-9), 100.0, 95.0};
  const Column R = {0, n, n};
  Column S;
  double Zc;
  int kc;
  Column x = X;
  CRESTLOCATE(x, Z, 3, S, Zc, kc);
  ASSERT_EQ(kc, 1);
  ASSERT_EQ(HYDCNTLLOC(q, R, S, 3, 1), 2);
  const double yc = std::pow(q * q / 32.174, 0.3333333);
  EXPECT_NEAR(UQHEAD(q, x, Z, S, R, 3, kc, 90.0), yc + q * q / (64.348 * yc * yc), 1e-6);
}

TEST(CrestSimple, TailwaterAboveControlReducesFlow) {
  Model m = Dam(kMethodSimple, {{0, 110}, {100, 110}});
  double Qfree, Q, qmax;
  TOTALQ(m, 112.0, Qfree, qmax, 95.0);
  TOTALQ(m, 112.0, Q, qmax, 111.8);
  EXPECT_LT(Q, Qfree);
  EXPECT_GT(Q, 0.0);
  TOTALQ(m, 112.0, Q, qmax, 112.0);
  EXPECT_EQ(Q, 0.0);
}

// Repeated evaluations on one model (as the routing makes them while it settles the tailwater)
// give exactly what a fresh model gives for each call, whatever came before: tailwaters below
// and above the control, a changed elevation, a changed section and changed roughness.
TEST(CrestSimple, RepeatedEvaluationsMatchFreshModels) {
  const std::vector<Point> profile = {{0, 110.4}, {60, 110}, {100, 110.2}};
  Model reused = Dam(kMethodSimple, profile);
  struct Call {
    double E, T;
    double crest2;  // elevation of the crest points of the second section
    double roughness;
  };
  const Call calls[] = {
      {112.0, 95.0, 110, 0.035},    {112.0, 100.0, 110, 0.035},  {112.0, 111.8, 110, 0.035},
      {112.0, 111.9, 110, 0.035},   {112.0, 95.0, 110, 0.035},   {112.0, 111.8, 110, 0.035},
      {112.5, 95.0, 110, 0.035},    {112.5, 95.0, 110.1, 0.035}, {112.5, 95.0, 110.1, 0.05},
      {112.5, 111.95, 110.1, 0.05}, {112.5, 95.0, 110.1, 0.05}};
  for (const Call& c : calls) {
    Model fresh = Dam(kMethodSimple, profile, c.roughness, c.roughness, c.roughness);
    for (Model* m : {&reused, &fresh}) {
      m->CREST_SECTIONS.Elevation[2][2] = m->CREST_SECTIONS.Elevation[2][3] = c.crest2;
      for (int s = 1; s <= 2; ++s) {
        for (int face = 1; face <= 3; ++face) m->SECTION_ROUGHNESS(face, s, 1) = c.roughness;
      }
    }
    double Q1, q1, Q2, q2;
    TOTALQ(reused, c.E, Q1, q1, c.T);
    TOTALQ(fresh, c.E, Q2, q2, c.T);
    EXPECT_EQ(Q1, Q2) << c.E << " " << c.T;
    EXPECT_EQ(q1, q2) << c.E << " " << c.T;
    EXPECT_GT(Q1, 0.0);
  }
}

// A long crest of 41 stations (a valley-shaped crest with a small ripple, surveyed to the
// hundredth of a foot, so that stations 17 and 20, 19 and 24, 22 and 26 share their elevations),
// by the SIMPLE or the DETAILED method. Retardance lining on the downstream face, so that small
// heads put the control at the toe, where a high tailwater raises it. By the SIMPLE method the
// downstream face of station 24 is lined otherwise, so that it differs from station 19.
Model LongCrest(int method) {
  std::vector<Point> profile;
  for (int i = 0; i <= 40; ++i) {
    const double d = std::abs(i - 20) / 20.0;
    const double z = 110.0 + 3.0 * d * d * d + 0.05 * std::sin(i);
    profile.push_back({6.0 * i, std::round(100 * z) / 100});
  }
  Model m = Dam(kMethodSimple, profile, 0.035, 0.035, 5.0);
  m.SECTION_ROUGHNESS(3, 24, 1) = 4.0;
  if (method == kMethodDetailed) {
    // Six-point template (toe, berm, crest edges, a break on the downstream face, toe) with its
    // top moved to each crest elevation and its ends kept.
    m.OvertoppingMethod = kMethodDetailed;
    m.TEMPLATE_TABLE.Count = 6;
    m.TEMPLATE_TABLE.SegmentValue = {0, 0.035, 0.04, 5.0, 0.035, 5.0};
    const Column X = {0, 0.0, 20.0, 35.0, 50.0, 60.0, 80.0};
    const Column base = {0, 100.0, 104.0, 110.0, 110.0, 106.0, 100.0};
    for (int i = 1; i <= 41; ++i) {
      m.CREST_SECTIONS.Station[i] = X;
      m.CREST_SECTIONS.Elevation[i] = base;
      for (int j = 2; j <= 5; ++j)
        m.CREST_SECTIONS.Elevation[i][j] = base[j] + m.CREST_PROFILE.Elevation[i] - 110.0;
    }
  }
  return m;
}

struct ThreadsSetting {
  explicit ThreadsSetting(int n) { simc::SetParallelThreads(n); }
  ~ThreadsSetting() { simc::SetParallelThreads(0); }
};

// The unit discharge of station i of the model, worked out alone without any memo.
double StationAlone(const Model& model, int i, double E, double T) {
  const int nsta = model.CREST_PROFILE.Count;
  const int m = CrestSectionPoints(model);
  Column X = model.CREST_SECTIONS.Station[i];
  Column R(m + 1, 0.0);
  for (int j = 1; j <= m - 1; ++j) {
    R[j] = model.OvertoppingMethod == kMethodDetailed
               ? model.TEMPLATE_TABLE.SegmentValue[j]
               : model.SECTION_ROUGHNESS(j, std::min(i, nsta - 1), 1);
  }
  return std::max(QBWC(X, model.CREST_SECTIONS.Elevation[i], R, m, E, T), 0.0);
}

// The stations of a long crest, computed on several threads with the memos the routing's
// sequence of calls leaves behind, give bit for bit what one thread gives on a fresh model for
// each call, and what each station gives alone: repeated elevations, tailwaters below and above
// the control, back and forth, stations whose sections repeat. So does the total flow.
TEST(CrestFlow, ParallelStationsMatchOneThreadOnFreshModels) {
  struct Call {
    double E, T;
  };
  const Call calls[] = {{110.6, 95.0},  {110.6, 104.0}, {110.6, 101.0}, {111.3, 95.0},
                        {111.3, 104.0}, {110.6, 104.0}, {110.6, 95.0},  {112.4, 95.0},
                        {112.4, 111.9}, {112.4, 95.0},  {111.3, 104.0}, {113.5, 104.0},
                        {110.2, 104.0}, {113.5, 95.0},  {110.6, 101.0}, {111.3, 104.0}};
  for (int method : {kMethodSimple, kMethodDetailed}) {
    Model parallel = LongCrest(method);
    const int nsta = parallel.CREST_PROFILE.Count;
    const int m = CrestSectionPoints(parallel);
    int wetCalls = 0;
    for (const Call& c : calls) {
      Column q1, H1, C1, q2, H2, C2;
      double qmax1 = 0, qmax2 = 0;
      {
        ThreadsSetting threads(4);
        QFLOW(parallel, c.E, q1, H1, C1, qmax1, c.T, nsta, m);
      }
      {
        ThreadsSetting threads(1);
        Model fresh = LongCrest(method);
        QFLOW(fresh, c.E, q2, H2, C2, qmax2, c.T, nsta, m);
      }
      EXPECT_EQ(qmax1, qmax2) << method << " " << c.E << " " << c.T;
      int wet = 0;
      for (int i = 1; i <= nsta; ++i) {
        EXPECT_EQ(q1[i], q2[i]) << method << " " << c.E << " " << c.T << " station " << i;
        EXPECT_EQ(q1[i], StationAlone(parallel, i, c.E, c.T))
            << method << " " << c.E << " " << c.T << " station " << i;
        EXPECT_EQ(C1[i], C2[i]) << method << " " << c.E << " " << c.T << " station " << i;
        EXPECT_EQ(H1[i], H2[i]);
        wet += q1[i] > 0;
      }
      wetCalls += wet >= 8;  // enough stations to go to other threads
      // The total over the crest, from the flows of the reaches between stations kept from
      // the calls before, is the fresh model's too.
      double Q1 = 0, Q2 = 0;
      {
        ThreadsSetting threads(4);
        TOTALQ(parallel, c.E, Q1, qmax1, c.T);
      }
      Model fresh = LongCrest(method);
      TOTALQ(fresh, c.E, Q2, qmax2, c.T);
      EXPECT_EQ(Q1, Q2) << method << " " << c.E << " " << c.T;
    }
    EXPECT_GE(wetCalls, 8) << method;
  }
}

// The routing settles the tailwater at one elevation by a bisection, and then moves on to the next
// elevation: the tailwaters above the control raise the depths at the toe of the downstream face,
// and profiles of one trial discharge that differ there may meet further up. Every call still
// gives what each station gives alone, and so do calls on sections changed between them (crest
// raised, roughness of the upstream face changed: the upper part of a profile depends on both).
TEST(CrestFlow, TailwaterBisectionMatchesStationsAlone) {
  for (int method : {kMethodSimple, kMethodDetailed}) {
    Model model = LongCrest(method);
    const int nsta = model.CREST_PROFILE.Count;
    const int m = CrestSectionPoints(model);
    ThreadsSetting threads(1);
    for (const double E : {110.6, 111.3, 110.6}) {
      for (int change = 0; change < 3; ++change) {
        if (change == 1) {
          for (int j = 2; j <= 3; ++j) model.CREST_SECTIONS.Elevation[20][j] += 0.01;
        } else if (change == 2) {
          if (method == kMethodDetailed)
            model.TEMPLATE_TABLE.SegmentValue[1] = 0.05;
          else
            for (int s = 1; s < nsta; ++s) model.SECTION_ROUGHNESS(1, s, 1) = 0.05;
        }
        double lo = 100.5, hi = 104.0;
        for (int pass = 0; pass < 8; ++pass) {
          const double T = pass == 0 ? 95.0 : (lo + hi) / 2;
          Column q, H, C;
          double qmax = 0;
          QFLOW(model, E, q, H, C, qmax, T, nsta, m);
          for (int i = 1; i <= nsta; ++i) {
            ASSERT_EQ(q[i], StationAlone(model, i, E, T))
                << method << " " << E << " " << T << " change " << change << " station " << i;
          }
          if (pass > 0) (pass % 2 ? lo : hi) = T;
        }
      }
    }
  }
}

// The second routing lane, run at the same time as the first on other elevations, gives each call
// what one thread gives on a fresh model, and never moves the points of a section: points closer
// than 0.01 ft are moved by the first lane only, before the lanes are ready.
TEST(CrestFlow, SecondLaneMatchesFreshModelsAndLeavesSectionsAlone) {
  const double calls[][2] = {{110.6, 95.0}, {111.3, 104.0}, {110.6, 104.0}, {112.4, 111.9},
                             {112.4, 95.0}, {113.5, 104.0}, {110.2, 104.0}, {111.3, 95.0}};
  for (int method : {kMethodSimple, kMethodDetailed}) {
    Model model = LongCrest(method);
    for (int i = 1; i <= model.CREST_PROFILE.Count; i += 5) {
      model.CREST_SECTIONS.Station[i][2] = model.CREST_SECTIONS.Station[i][1] + 0.004;
    }
    const std::vector<Column> before = model.CREST_SECTIONS.Station;
    EXPECT_FALSE(CrestLanesReady(model));
    double Q = 0, qmax = 0;
    TOTALQ(model, 95.0, Q, qmax, 95.0);  // below the crest: locates every section
    EXPECT_TRUE(CrestLanesReady(model));
    EXPECT_NE(model.CREST_SECTIONS.Station, before);
    const std::vector<Column> spread = model.CREST_SECTIONS.Station;
    ThreadsSetting threads(4);
    for (std::size_t k = 0; k + 1 < std::size(calls); k += 2) {
      double lanesQ[2] = {0, 0};
      simc::ParallelLanes(2, 2, [&](int lane) {
        const double* c = calls[k + static_cast<std::size_t>(lane)];
        double qm = 0;
        TOTALQ(model, c[0], lanesQ[lane], qm, c[1], lane);
      });
      for (int lane = 0; lane < 2; ++lane) {
        const double* c = calls[k + static_cast<std::size_t>(lane)];
        Model fresh = LongCrest(method);
        fresh.CREST_SECTIONS.Station = before;
        double Qf = 0, qf = 0;
        TOTALQ(fresh, c[0], Qf, qf, c[1]);
        EXPECT_EQ(lanesQ[lane], Qf) << method << " lane " << lane << " " << c[0] << " " << c[1];
        EXPECT_GT(Qf, 0.0);
      }
    }
    EXPECT_EQ(model.CREST_SECTIONS.Station, spread);
  }
}

// A template that loses its last point changes every section while the points that remain keep
// their values: the memos forget what the longer sections gave. The downstream face is mild, so
// that the control lies at the last point.
TEST(CrestDetailed, FewerTemplatePointsMatchAFreshModel) {
  const auto mild = [](int points) {
    Model m = LongCrest(kMethodDetailed);
    for (int i = 1; i <= m.CREST_PROFILE.Count; ++i) {
      Column& Z = m.CREST_SECTIONS.Elevation[i];
      Z[5] = Z[4] - 0.05;
      Z[6] = Z[4] - 0.1;
    }
    m.TEMPLATE_TABLE.Count = points;
    return m;
  };
  const double E = 111.3;
  int changed = 0;
  for (const double T : {95.0, 110.8}) {
    Model reused = mild(6);
    double Q6, qmax, Q5, Qfresh;
    TOTALQ(reused, E, Q6, qmax, T);
    reused.TEMPLATE_TABLE.Count = 5;
    TOTALQ(reused, E, Q5, qmax, T);
    Model fresh = mild(5);
    TOTALQ(fresh, E, Qfresh, qmax, T);
    EXPECT_EQ(Q5, Qfresh) << T;
    changed += Q5 != Q6;
  }
  EXPECT_EQ(changed, 2);
}

TEST(CrestDetailed, TemplateSectionsNeverAboveCritical) {
  // Six-point template: toe, berm, crest edges, a break on the downstream face, toe.
  Model m;
  m.OvertoppingMethod = kMethodDetailed;
  m.TEMPLATE_TABLE.Count = 6;
  m.TEMPLATE_TABLE.SegmentValue = {0, 0.035, 0.04, 5.0, 0.035, 0.035};
  const Column X = {0, 0.0, 20.0, 35.0, 50.0, 60.0, 80.0};
  const Column base = {0, 100.0, 104.0, 110.0, 110.0, 106.0, 100.0};
  const int n = 3;
  const double crest[] = {0, 110.5, 110.0, 110.5};
  m.CREST_PROFILE.Count = n;
  m.CREST_PROFILE.Station = {0, 0.0, 80.0, 160.0};
  m.CREST_PROFILE.Elevation = {0, 110.5, 110.0, 110.5};
  m.CREST_SECTIONS.Station.assign(n + 1, X);
  m.CREST_SECTIONS.Elevation.assign(n + 1, base);
  for (int i = 1; i <= n; ++i) {
    for (int j = 2; j <= 5; ++j) m.CREST_SECTIONS.Elevation[i][j] = base[j] + crest[i] - 110.0;
  }
  double previous = 0;
  for (double E = 110.0; E <= 115.0; E += 0.25) {
    double Q = -1, qmax = -1;
    TOTALQ(m, E, Q, qmax, 95.0);
    ASSERT_TRUE(std::isfinite(Q));
    if (E <= 110.0) {
      EXPECT_EQ(Q, 0.0);
    } else {
      EXPECT_GT(Q, 0.0);
    }
    EXPECT_LE(qmax, kCritical * std::pow(E - 110.0 + 0.0005, 1.5)) << E;
    EXPECT_GE(Q, previous) << E;
    previous = Q;
  }
}

TEST(CrestSection, CrestPointAndSpacing) {
  // Two equal highest points: the downstream one is the crest.
  Column X = {0, 0.0, 30.0, 30.005, 60.0};
  const Column Z = {0, 100.0, 110.0, 110.0, 100.0};
  Column S;
  double Zc;
  int kc;
  CRESTLOCATE(X, Z, 4, S, Zc, kc);
  EXPECT_EQ(kc, 3);
  EXPECT_EQ(Zc, 110.0);
  // Points closer than 0.01 ft are spread to 0.01 ft, and stay so.
  EXPECT_NEAR(X[3], 30.01, 1e-6);
  EXPECT_NEAR(S[1], -10.0 / 30.0, 1e-12);
  EXPECT_EQ(S[2], 0.0);
  EXPECT_NEAR(S[3], 10.0 / (60.0 - X[3]), 1e-12);
}

TEST(CrestSection, ZeroBasedSectionGivesTheSameFlow) {
  Column x1 = {0, 0.0, 30.0, 30.005, 60.0};
  const Column z1 = {0, 100.0, 110.0, 110.0, 100.0}, r1 = {0, 0.035, 0.035, 0.035};
  std::vector<double> x0 = {0.0, 30.0, 30.005, 60.0}, z0 = {100.0, 110.0, 110.0, 100.0},
                      r0 = {0.035, 0.035, 0.035};
  const double q1 = QBWC(x1, z1, r1, 4, 112.0, 95.0);
  EXPECT_GT(q1, 0.0);
  EXPECT_EQ(QBWCVector(x0, z0, r0, 112.0, 95.0), q1);
  EXPECT_EQ(x0[2], x1[3]);  // the moved point comes back
}

TEST(CrestSection, WideChannelRelations) {
  // Manning on a wide channel: Sf = (n q / (1.49 y^(5/3)))^2, normal depth its inverse.
  const double q = 12.0, n = 0.04, S = 0.01;
  const double yn = NORMALDEPTH(q, S, n);
  EXPECT_NEAR(ESLOPE(q, n, yn), S, 1e-6);
  EXPECT_NEAR(ESLOPE(q, n, 2.0), std::pow(n * q / (1.49 * std::pow(2.0, 5.0 / 3.0)), 2), 1e-6);
  // Manning's n never below 0.02.
  EXPECT_NEAR(ESLOPE(q, 0.01, 2.0), std::pow(0.02 * q / (1.49 * std::pow(2.0, 5.0 / 3.0)), 2),
              1e-6);
  // Critical slope: friction slope at yc = (q^2/g)^(1/3).
  const double yc = std::cbrt(q * q / 32.174);
  EXPECT_NEAR(CRITSLOPE(q, n), ESLOPE(q, n, yc), 1e-6);
  // Control: the first segment steeper than critical from the start index on.
  const Column R = {0, n, n, n, n};
  const Column slopes = {0, 0.5, 0.0, 0.3, 0.0};
  EXPECT_EQ(HYDCNTLLOC(q, R, slopes, 5, 2), 3);
  EXPECT_EQ(HYDCNTLLOC(q, R, Column{0, 0.0, 0.0, 0.0, 0.0}, 5, 1), 5);
}

// The friction slope takes Manning's n of the lining's retardance curve, whose limits are kept
// per thread: bit for bit the curve's own n, below, at and between the limits of VR and above
// them, for indexes below 1 and for more curves in turn than are kept.
TEST(CrestSection, FrictionSlopeTakesTheRetardanceCurveBitForBit) {
  const double nmin = simc::sp(0.02f);
  const double y = 1.7;
  for (int round = 0; round < 3; ++round) {
    for (const double R : {0.035, 0.9, 1.0, 2.5, 5.0, 7.25, 9.0, 10.0}) {
      const double low = simc::sp(0.0025f) * std::pow(R, simc::sp(2.5f));
      for (const double q : {1e-4, 0.5 * low, low, 1.5 * low, 3.0, 35.999, 36.0, 36.0001, 500.0}) {
        const double n = std::max(simc::CMAN(q, R, nmin), nmin);
        const double s = n * q / (simc::kManning * std::pow(y, kFrictionExponent));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ESLOPE(q, R, y)),
                  std::bit_cast<std::uint64_t>(s * s))
            << "R " << R << " q " << q;
      }
    }
  }
}

TEST(CrestSection, OddSectionsGiveFiniteBoundedFlow) {
  // Sections that stress the backwater stepping: flat everywhere, an adverse crest, a long flat
  // crest with a steep face, and points piled on each other.
  const std::vector<std::pair<Column, Column>> sections = {
      {{0, 0.0, 10.0, 20.0, 30.0}, {0, 110.0, 110.0, 110.0, 110.0}},
      {{0, 0.0, 30.0, 42.0, 67.0}, {0, 100.0, 109.5, 110.0, 100.0}},
      {{0, 0.0, 1.0, 501.0, 502.0}, {0, 100.0, 110.0, 110.0, 100.0}},
      {{0, 0.0, 0.0, 0.0, 0.0}, {0, 100.0, 110.0, 110.0, 100.0}},
  };
  for (double roughness : {0.02, 0.1, 8.0}) {
    const Column R = {0, roughness, roughness, roughness};
    for (const auto& [x0, z] : sections) {
      for (double H : {0.0006, 0.01, 0.3, 2.0, 9.0}) {
        for (double T : {90.0, 110.0 + 0.5 * H, 110.0 + 0.95 * H}) {
          Column x = x0;
          const double q = QBWC(x, z, R, 4, 110.0 + H, T);
          // (A slightly negative last secant trial is possible here; the per-station
          // discharge takes it as 0.)
          ASSERT_TRUE(std::isfinite(q)) << roughness << " " << H << " " << T;
          EXPECT_LE(q, kCritical * std::pow(H + 0.0005, 1.5)) << roughness << " " << H;
        }
      }
    }
  }
}

// The backwater head worked out in the plainest form: one direct step after the other, every
// power by std::pow.
double PlainHead(double q, const Column& X, const Column& Z, const Column& S, const Column& R,
                 int m, int kc, double T) {
  const double g = simc::sp(32.174f), twoG = simc::sp(64.348f);
  const auto energy = [&](double z, double y) { return z + y + q * q / (twoG * y * y); };
  const double yc = std::pow(q * q / g, simc::sp(0.3333333f));
  const int kctl = HYDCNTLLOC(q, R, S, m, kc);
  double y = Z[kctl] + yc < T ? T - Z[kctl] : yc;
  y = std::max(y, 1e-4);
  double e = energy(Z[kctl], y);
  for (int j = kctl - 1; j >= 1; --j) {
    double x = X[j + 1];
    double Sf1 = ESLOPE(q, R[j], y);
    if (std::fabs(Sf1 - S[j]) < 1.0000000222353253E-7) {
      e = energy(Z[j], y);
      continue;
    }
    const double length = X[j + 1] - X[j];
    const double feet = length + 1;
    const int steps = feet >= 20 ? 20 : feet >= 1 ? static_cast<int>(feet) : 1;
    double yt =
        S[j] > 0 ? NORMALDEPTH(q, S[j], R[j]) : simc::sp(1.1f) * ((e - Z[j]) + length * Sf1);
    if (!(yt > 1e-4)) yt = 1e-4;
    double dy = (yt - y) / steps;
    if (std::fabs(dy) < 0.0009999999747378752)
      dy = dy < 0 ? -0.0009999999747378752 : 0.0009999999747378752;
    double y2 = y;
    for (int pass = 0; x > X[j] && pass < 100000; ++pass) {
      double step = std::fabs(dy) > y / 12 ? std::copysign(y / 12, dy) : dy;
      y2 = y + step;
      if (step > 0 ? y2 > yt : y2 < yt) {
        if (step > 0 ? y >= yt - 9.999999747378752E-7 : y < yt + 9.999999747378752E-7) {
          x = X[j];
          y = yt;
          break;
        }
        y2 = yt;
      }
      y2 = std::max(y2, 1e-4);
      const double Sf2 = ESLOPE(q, R[j], y2);
      const double dx =
          (q * q / twoG * (1 / (y * y) - 1 / (y2 * y2)) + y - y2) / (S[j] - (Sf1 + Sf2) / 2);
      if (!std::isfinite(dx) || x - dx < X[j]) break;
      x -= dx;
      y = y2;
      Sf1 = Sf2;
    }
    const double rest = x - X[j];
    const double eAtX = Z[j] - rest * S[j] + y + q * q / (twoG * y * y);
    double lo = std::min(y, y2), hi = std::max(y, y2);
    double yp = (lo + hi) / 2, ep = energy(Z[j], yp), r = 1;
    for (int pass = 0; pass < 200; ++pass) {
      if (pass > 0 && (std::fabs(r) <= simc::sp(0.0001f) || hi - lo < simc::sp(0.0001f))) break;
      yp = std::max((lo + hi) / 2, 1e-4);
      ep = energy(Z[j], yp);
      r = (Sf1 + ESLOPE(q, R[j], yp)) / 2 * rest + eAtX - ep;
      (r <= 0 ? hi : lo) = yp;
    }
    e = ep;
    y = yp;
  }
  return e - Z[kc];
}

struct StepBoundsSetting {
  explicit StepBoundsSetting(bool on) { SetStepBounds(on); }
  ~StepBoundsSetting() { SetStepBounds(true); }
};

// The backwater head of UQHEAD is bit for bit the plain computation's, with the bounded steps
// (where this processor has them) and with the exact steps alone, over random sections (flat,
// adverse and steep segments, short and long), roughness values, discharges and tailwaters below
// and above the control.
TEST(CrestSection, HeadIsThePlainComputationBitForBit) {
  for (const bool bounds : {true, false}) {
    const StepBoundsSetting setting(bounds);
    std::mt19937_64 gen(15122026);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int cases = 0;
    for (int trial = 0; trial < 100000; ++trial) {
      const int m = 3 + static_cast<int>(unit(gen) * 6);
      Column X(m + 1, 0.0), Z(m + 1, 0.0), R(m + 1, 0.0);
      X[1] = 0;
      Z[1] = 100;
      for (int j = 2; j <= m; ++j) {
        X[j] = X[j - 1] + std::exp2(-3 + 11 * unit(gen));
        const double rise = unit(gen) < 0.2 ? 0.0 : (unit(gen) - 0.6) * 0.8;
        Z[j] = Z[j - 1] + rise * (X[j] - X[j - 1]);
        R[j - 1] = unit(gen) < 0.5 ? 0.02 + 0.1 * unit(gen) : 0.5 + 8 * unit(gen);
      }
      Column S;
      double Zc;
      int kc;
      CRESTLOCATE(X, Z, m, S, Zc, kc);
      if (kc >= m) continue;
      const double q = std::exp2(-6 + 12 * unit(gen));
      const double T = unit(gen) < 0.4 ? Z[m] - 1 : Zc + 3 * unit(gen) * std::cbrt(q * q / 32.174);
      const double want = PlainHead(q, X, Z, S, R, m, kc, T);
      const double got = UQHEAD(q, X, Z, S, R, m, kc, T);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
          << (bounds ? "bounded" : "exact") << " trial " << trial << ": " << got << " against "
          << want;
      ++cases;
    }
    EXPECT_GT(cases, 50000);
  }
}

TEST(CrestSimple, ExampleDeckNeverAboveCriticalAlongTheCrest) {
  // The example dam: SIMPLE method, crest low point 125.0 over 200 ft, rising to 131 at both
  // abutments, 14-ft crest, 3:1 faces.
  simc::CardDeck deck;
  ASSERT_TRUE(deck.load(std::string(ORVANE_SOURCE_DIR) + "/examples/SampleDam/SampleDam.OVC"));
  Model m;
  simc::Channel listing = simc::Channel::memory();
  SET_MAX(m, deck);
  ASSERT_EQ(m.Status, 0);
  LOAD_DATA(m, deck, listing);
  ASSERT_EQ(m.Status, 0);
  ASSERT_EQ(m.OvertoppingMethod, kMethodSimple);
  ASSERT_EQ(m.LowestCrestElevation, 125.0);

  const Column& xs = m.CREST_PROFILE.Station;
  const Column& zs = m.CREST_PROFILE.Elevation;
  const int nsta = m.CREST_PROFILE.Count;
  // Critical flow integrated along the crest, the crest elevation linear between stations.
  const auto critical = [&](double E) {
    double total = 0;
    for (int k = 2; k <= nsta; ++k) {
      const int steps = 2000;
      const double dx = (xs[k] - xs[k - 1]) / steps;
      for (int s = 0; s < steps; ++s) {
        const double t = (s + 0.5) / steps;
        const double h = E - (zs[k - 1] + t * (zs[k] - zs[k - 1]));
        if (h > 0) total += kCritical * std::pow(h + 0.0005, 1.5) * dx;
      }
    }
    return total;
  };
  double previous = 0;
  for (double E = 124.0; E <= 131.0; E += 0.25) {
    double Q = -1, qmax = -1;
    TOTALQ(m, E, Q, qmax, 100.0);
    ASSERT_TRUE(std::isfinite(Q)) << E;
    if (E <= 125.0) {
      EXPECT_EQ(Q, 0.0) << E;
    } else {
      EXPECT_GT(Q, 0.0) << E;
      EXPECT_LE(Q, critical(E)) << E;
      EXPECT_LE(qmax, kCritical * std::pow(E - 125.0 + 0.0005, 1.5)) << E;
    }
    EXPECT_GE(Q, previous) << E;
    previous = Q;
  }
}

}  // namespace
}  // namespace orvane::breach
