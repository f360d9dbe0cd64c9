// Routing step, tailwater iteration, damping search and the breach progression rows, on small
// hand-built reservoirs whose storage and outflow are known in closed form.
#include "sim/breach/route.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sim/common/constants.h"

namespace orvane::breach {
namespace {

using simc::sp;

constexpr double kArea = 10.0;  // acres, a prismatic reservoir
constexpr double kBase = 100.0;

// Weir-like principal spillway given by the storage table: Q = c (E - base)^1.5.
double Rating(double c, double E) {
  return E > kBase ? c * std::pow(E - kBase, 1.5) : 0.0;
}

// A reservoir of constant area from 100 to 120 ft in steps of 0.1 ft, the principal spillway
// discharge in the table, no crest flow, no auxiliary spillway, one tailwater row.
Model Pool(double c = 50.0, int rows = 201) {
  Model m;
  m.TablePSDischarge = true;
  m.LowestCrestElevation = 1e20;
  m.TAILWATER_TABLE.Count = 1;
  m.TAILWATER_TABLE.Elevation = {0, 90.0};
  m.TAILWATER_TABLE.Discharge = {0, 0.0};
  ExpandedTable& t = m.EXPANDED_TABLE;
  t.Count = rows;
  t.Elevation.assign(static_cast<size_t>(rows) + 1, 0);
  t.Volume = t.PSDischarge = t.Elevation;
  for (int i = 1; i <= rows; ++i) {
    const double z = kBase + (i - 1) * 0.1;
    t.Elevation[i] = z;
    t.Volume[i] = kArea * (z - kBase);
    t.PSDischarge[i] = Rating(c, z);
  }
  return m;
}

struct Fixture {
  Model m;
  simc::Channel listing = simc::Channel::memory();
  simc::Channel hct = simc::Channel::memory();
  RoutingContext ctx{m, listing, &hct, nullptr, nullptr, {}};
  explicit Fixture(Model model) : m(std::move(model)) {}
};

TEST(Route, StepBalancesStorageAgainstMeanFlows) {
  const double K = sp(0.08264f);
  struct Case {
    double E1, I1, I2, dt;
  };
  for (const Case c :
       {Case{100.0, 0, 500, 1.0}, Case{105.0, 800, 200, 0.5}, Case{112.0, 50, 20, 0.2}}) {
    Fixture f(Pool());
    RouteStep s;
    s.E1 = c.E1;
    s.I1 = c.I1;
    s.I2 = c.I2;
    s.O1 = Rating(50, c.E1);
    s.S1 = kArea * (c.E1 - kBase);
    s.T1 = 3.0;
    s.T2 = 3.0 + c.dt;
    int fail = 0;
    ROUTE(f.ctx, s, fail);
    EXPECT_EQ(fail, 0);
    // The end state lies on the reservoir's own curves.
    EXPECT_NEAR(s.S2, kArea * (s.E2 - kBase), 1e-6);
    EXPECT_NEAR(s.O2, Rating(50, s.E2), 0.01 * Rating(50, s.E2) + 0.5);
    // Continuity: storage change equals the mean net inflow over the step (bracket 0.0001 ft).
    const double net = ((c.I1 + c.I2) / 2 - (s.O1 + s.O2) / 2) * c.dt * K;
    const double tol = 0.0001 * (kArea + c.dt * K * 50 * 1.5 * std::sqrt(20.0)) + 1e-9;
    EXPECT_NEAR(s.S2 - s.S1, net, tol) << c.E1;
    EXPECT_EQ(s.QD, 0);
    EXPECT_EQ(s.TW, 90.0);
  }
}

TEST(Route, SteadyStateStays) {
  Fixture f(Pool());
  RouteStep s;
  s.E1 = 104.0;
  s.O1 = Rating(50, 104.0);
  s.I1 = s.I2 = s.O1;
  s.S1 = kArea * 4.0;
  s.T2 = 1.0;
  int fail = 0;
  ROUTE(f.ctx, s, fail);
  EXPECT_NEAR(s.E2, 104.0, 0.0001);
  EXPECT_FALSE(f.m.DampingWarning);
  EXPECT_TRUE(f.hct.captured().empty());
}

TEST(Route, EstimateBelowFirstVolumeBracketsDownToTheTable) {
  Fixture f(Pool());
  RouteStep s;
  s.E1 = 100.5;
  s.O1 = 2000;  // far more than the pool holds: the estimate falls below the first volume
  s.S1 = kArea * 0.5;
  s.T2 = 1.0;
  int fail = 0;
  ROUTE(f.ctx, s, fail);
  EXPECT_GE(s.E2, 100.0);
  EXPECT_LT(s.E2, 100.5);
}

TEST(Route, RisingPoolWithOutflowAboveInflowIsDampedToTheInflow) {
  // A steep rating and a long step: the trapezoid rule would pass nearly twice the inflow.
  Fixture f(Pool(5000));
  RouteStep s;
  s.E1 = 100.0;
  s.I1 = s.I2 = 1000;
  s.O1 = 0;
  s.S1 = 0;
  s.T2 = 10.0;
  int fail = 0;
  ROUTE(f.ctx, s, fail);
  EXPECT_EQ(fail, 0);
  // Outflow equals the inflow at the elevation where the rating passes it (within the bracket).
  const double Eq = kBase + std::pow(1000.0 / 5000.0, 1.0 / 1.5);
  EXPECT_NEAR(s.E2, Eq, 0.01);
  EXPECT_NEAR(s.O2, 1000, 25);
  EXPECT_NEAR(s.S2, kArea * (s.E2 - kBase), 0.01);
}

TEST(Route, DampingShiftOfATenthSetsTheWarning) {
  // From the empty pool the undamped solution stands far above the damped one; from just below
  // the balance elevation it overshoots by a few hundredths only.
  const double Eq = kBase + std::pow(1000.0 / 5000.0, 1.0 / 1.5);
  for (double E1 : {100.0, Eq - 0.02}) {
    Fixture f(Pool(5000));
    RouteStep s;
    s.E1 = E1;
    s.O1 = Rating(5000, E1);
    s.S1 = kArea * (E1 - kBase);
    s.I1 = s.I2 = 1000;
    s.T2 = 40.0;
    int fail = 0;
    ROUTE(f.ctx, s, fail);
    EXPECT_NEAR(s.O2, 1000, 25) << E1;
    EXPECT_EQ(f.m.DampingWarning, E1 == 100.0) << E1;
  }
}

TEST(Route, FallingPoolWithOutflowBelowBothInflowsIsDamped) {
  // Outflow of a falling pool below both inflows cannot be; it is raised to the smaller inflow.
  Fixture f(Pool(5000));
  RouteStep s;
  s.E1 = 102.0;
  s.O1 = Rating(5000, 102.0);
  s.I1 = 3000;
  s.I2 = 2500;
  s.S1 = kArea * 2.0;
  s.T2 = 10.0;
  int fail = 0;
  ROUTE(f.ctx, s, fail);
  EXPECT_EQ(fail, 0);
  // The trapezoid rule would empty the pool; damping holds the outflow at the smaller inflow,
  // at the elevation where the rating passes it.
  EXPECT_NEAR(s.O2, 2500, 5);
  EXPECT_NEAR(s.E2, kBase + std::pow(2500.0 / 5000.0, 1.0 / 1.5), 0.01);
  EXPECT_TRUE(f.m.DampingWarning);
}

TEST(Route, UpperBracketIsFiniteOnAFlatTop) {
  Model m = Pool();
  ExpandedTable& t = m.EXPANDED_TABLE;
  EXPECT_NEAR(UpperBracket(t, kArea * 25), 125.0, 1e-9);  // extrapolated on the last two rows
  t.Volume[t.Count] = t.Volume[t.Count - 1];              // equal top volumes
  const double e = UpperBracket(t, kArea * 25);
  EXPECT_TRUE(std::isfinite(e));
  EXPECT_GT(e, 120.0);
  EXPECT_LE(e, 140.0);
  // A step whose storage runs over such a top still ends, within the finite bracket.
  Fixture f(std::move(m));
  RouteStep s;
  s.E1 = 119.0;
  s.S1 = kArea * 19;
  s.O1 = Rating(50, 119);
  s.I1 = s.I2 = 1e6;
  s.T2 = 5.0;
  int fail = 0;
  ROUTE(f.ctx, s, fail);
  EXPECT_TRUE(std::isfinite(s.E2));
  EXPECT_LE(s.E2, 140.0);
}

TEST(Route, NonFiniteOutflowEndsWithTheFailureFlag) {
  Fixture f(Pool());
  for (int i = 150; i <= f.m.EXPANDED_TABLE.Count; ++i)
    f.m.EXPANDED_TABLE.PSDischarge[i] = std::numeric_limits<double>::quiet_NaN();
  RouteStep s;
  s.E1 = 110.0;
  s.S1 = kArea * 10;
  s.O1 = Rating(50, 110);
  s.I1 = s.I2 = 20000;
  s.T2 = 1.0;
  int fail = 0;
  ROUTE(f.ctx, s, fail);  // must return
  EXPECT_GT(fail, 0);
}

TEST(Route, FailureDuringDampingReachesTheStepFlag) {
  // The falling pool of the damping case: the bisection works in [100, 102] and after its first
  // midpoint (101) stays at or below 100.5; the damping search then works up from there
  // (100.75, 100.625, ...). A rating that is not a number between 100.5 and 100.8 is met by the
  // damping search alone.
  Fixture f(Pool(5000));
  for (int i : {7, 8}) f.m.EXPANDED_TABLE.PSDischarge[i] = std::numeric_limits<double>::quiet_NaN();
  RouteStep s;
  s.E1 = 102.0;
  s.O1 = Rating(5000, 102.0);
  s.I1 = 3000;
  s.I2 = 2500;
  s.S1 = kArea * 2.0;
  s.T2 = 10.0;
  int fail = 0;
  ROUTE(f.ctx, s, fail);
  EXPECT_GT(fail, 0);
}

TEST(Route, ElevgetFailureReachesItsFlag) {
  Fixture f(Pool());
  for (int i = 1; i <= f.m.EXPANDED_TABLE.Count; ++i)
    f.m.EXPANDED_TABLE.PSDischarge[i] = std::numeric_limits<double>::quiet_NaN();
  double Ea = 110, Eb = 101, Qt = 100, S = 0;
  Outflows o;
  int own = 0;
  ELEVGET(f.ctx, Ea, Eb, Qt, S, o, own);
  EXPECT_GT(own, 0);
  EXPECT_LT(Ea, Eb);  // exchanged
}

TEST(TotalSpwFlow, TailwaterFollowsTheRatingOfTheOutflow) {
  Model m = Pool();
  TailwaterTable& tw = m.TAILWATER_TABLE;
  tw.Count = 3;
  tw.Elevation = {0, 90, 92, 96};
  tw.Discharge = {0, 0, 400, 1200};
  Fixture f(std::move(m));
  Outflows o;
  int fail = 0;
  for (double E : {100.0, 104.0, 110.0, 119.0}) {
    TOTALSPWFLOW(f.ctx, E, o, fail);
    const double Q = f.m.EXPANDED_TABLE.PSDischarge[static_cast<size_t>((E - 100) * 10 + 1.5)];
    EXPECT_NEAR(o.O, Q, 1e-6);
    double expect = 90;
    if (Q > 1200)
      expect = 96;
    else if (Q > 400)
      expect = 92 + (Q - 400) / 800 * 4;
    else if (Q > 0)
      expect = 90 + Q / 400 * 2;
    EXPECT_NEAR(f.m.LastTailwater, expect, 0.002) << E;
    EXPECT_EQ(f.m.LastTailwaterBeyondTable, Q > 1200) << E;
  }
  EXPECT_EQ(fail, 0);
}

TEST(TotalSpwFlow, SingleRowAndZeroFlowKeepTheFirstTailwater) {
  Fixture f(Pool());
  Outflows o;
  int fail = 0;
  TOTALSPWFLOW(f.ctx, 100.0, o, fail);
  EXPECT_EQ(o.O, 0);
  EXPECT_EQ(f.m.LastTailwater, 90.0);
  TOTALSPWFLOW(f.ctx, 115.0, o, fail);
  EXPECT_EQ(f.m.LastTailwater, 90.0);
  EXPECT_EQ(o.QAT, 0);
  EXPECT_EQ(o.QOT, 0);
}

TEST(TotalSpwFlow, RatingTableSpillwayPassesNothingAtItsCrest) {
  Model m = Pool();
  m.AUX_SPILLWAY_DATA.Count = 1;
  m.AUX_SPILLWAY_DATA.Spillway.resize(2);
  AuxSpillway& a = m.AUX_SPILLWAY_DATA.Spillway[1];
  a.Rating = true;
  a.CrestElevation = 108;
  a.RatingCount = 2;
  a.RatingElevation = {0, 108, 118};
  a.RatingDischarge = {0, 0, 1000};
  Fixture f(std::move(m));
  Outflows o;
  int fail = 0;
  TOTALSPWFLOW(f.ctx, 108.0, o, fail);
  EXPECT_EQ(o.QA[1], 0);
  TOTALSPWFLOW(f.ctx, 113.0, o, fail);
  EXPECT_NEAR(o.QA[1], 500, 1e-9);
  EXPECT_NEAR(o.QAT, 500, 1e-9);
  EXPECT_NEAR(o.O, o.QPS + 500, 1e-9);
}

TEST(Progression, RowsTakeTheTimeDecimalsAndFixedColumns) {
  simc::Channel out = simc::Channel::memory();
  WriteProgressionHeading(out);
  WriteProgressionRow(out, 2, 12.5, 123.456, 40, 98.5, true, 101.25);
  WriteProgressionRow(out, 0, 12.0, 123.456, 40, 98.5, false, 101.25);
  const std::string& s = out.captured();
  const std::string expectRows =
      "       12.50      123.46       40.00       98.50       1          101.25\r\n"
      "         12.      123.46       40.00       98.50       0          101.25\r\n";
  ASSERT_GE(s.size(), expectRows.size());
  EXPECT_EQ(s.substr(s.size() - expectRows.size()), expectRows);
  EXPECT_EQ(s.substr(0, 48), std::string(24, ' ') + "Breach Progression Table");
  // The heading is four lines.
  size_t lines = 0;
  for (char c : s) lines += c == '\n';
  EXPECT_EQ(lines, 6u);
}

}  // namespace
}  // namespace orvane::breach
