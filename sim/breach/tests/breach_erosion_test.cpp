/*
 * Drives the headcut breach model of an embankment and checks the state it leaves behind.
 * BREACHINITIALIZE fills a BREACH_STATE from a section, a cover thickness and a crest profile, and
 * BREACHEROSION then changes that state in place, so a test that erodes has to initialize first.
 * Several tests overwrite single fields between the two calls to reach a geometry that is easy to
 * work out by hand. Single-step tests recompute the expected movement from the hydraulic formulas,
 * while the longer runs check rules that hold from step to step, such as finite values and a base
 * that does not rise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sim/breach/breach_state.h"
#include "sim/common/constants.h"

namespace orvane::breach {
namespace {

// Section of an embankment 10 ft high: crest 110, base 100, upstream slope 3, crest width 12,
// downstream slope 2.5.
const std::vector<double> kX = {0, 30, 42, 67};
const std::vector<double> kZ = {100, 110, 110, 100};

// The 3 is a one-based station number: station 3 of kX is 42, the downstream crest edge where the
// headcut starts.
BreachSection Section() {
  return BreachSection{kX, kZ, 3};
}

// Holds the profile's vectors itself, so a test keeps a Crest as a local and calls view() for each
// routine that needs the profile.
struct Crest {
  std::vector<double> X, Z;
  CrestProfileView view() const { return CrestProfileView{X, Z}; }
};

// The starting base lies below the crest by the cover thickness, but by no less than 0.5 ft and no
// lower than the toe at 100. A cover of 0.3 therefore gives 109.5, 2.0 gives 108 and 15.0 stops at
// 100. Bare soil ignores the thickness and starts at 110 with no width.
TEST(BreachInitialize, HeadcutAtDownstreamCrestEdge) {
  Crest crest{{0, 400, 1000}, {112, 110, 112}};
  struct Case {
    const char* name;
    bool bare;
    double d0;
    double zb;
  } cases[] = {
      {"vegetated", false, 0.0, 110 - simc::sp(0.5f)},
      {"thin riprap", false, 0.3, 110 - simc::sp(0.5f)},
      {"riprap", false, 2.0, 108},
      {"riprap below the toe", false, 15.0, 100},
      {"bare soil", true, 2.0, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BREACH_STATE st;
    // Set beforehand so that the last check of the loop shows that initialization clears a flag
    // left from earlier use.
    st.LargeErosionStep = true;
    BREACHINITIALIZE(Section(), c.d0, c.bare, crest.view(), st);
    EXPECT_EQ(st.Xh, 42);
    EXPECT_EQ(st.Zf, 110);
    EXPECT_DOUBLE_EQ(st.Zb, c.zb);
    EXPECT_EQ(st.ju, 2);
    EXPECT_EQ(st.jd, 3);
    // The face below the start point falls 10 ft over the 25 ft from 42 to 67, so the sine is
    // about 0.371.
    EXPECT_DOUBLE_EQ(st.sinTheta, 10 / std::hypot(10.0, 25.0));
    // The starting width is 1.4 times the headcut height: 0.7 for the vegetated case, 2.8 for the
    // 2 ft riprap. The constant has to be the single-precision 1.4, which differs from the double
    // by about 2e-8, more than EXPECT_DOUBLE_EQ lets pass.
    const double w = c.bare ? 0.0 : simc::sp(1.4f) * (110 - c.zb);
    EXPECT_DOUBLE_EQ(st.W, w);
    EXPECT_DOUBLE_EQ(st.XR - st.XL, w);
    EXPECT_DOUBLE_EQ((st.XL + st.XR) / 2, 400);  // the low station, nearest the middle
    EXPECT_EQ(st.ControlElevation, 110);
    EXPECT_FALSE(st.LargeErosionStep);
  }
}

// Each case starts with a width of 0.7, so the edges lie 0.35 either side of the chosen centre. A
// low stretch that spans the middle station 500 gives 500, otherwise its end nearest the middle is
// taken, and a profile with no low station falls back to the middle. At an end of the profile the
// breach is shifted inward with its width kept: centred on 0 it would run from -0.35 to 0.35, and
// becomes 0 to 0.7.
TEST(BreachInitialize, CentreOnTheLowPartOfTheCrestNearestItsMiddle) {
  struct Case {
    const char* name;
    Crest crest;
    double xl, xr;
  } cases[] = {
      {"low stretch spans the middle", {{0, 300, 700, 1000}, {112, 110, 110, 112}}, 499.65, 500.35},
      {"low stretch right of the middle",
       {{0, 600, 800, 1000}, {112, 110, 110, 112}},
       599.65,
       600.35},
      {"low stretch left of the middle",
       {{0, 100, 350, 1000}, {112, 110, 110, 112}},
       349.65,
       350.35},
      {"no low station", {{0, 500, 1000}, {111, 111, 111}}, 499.65, 500.35},
      {"low at the left end", {{0, 1000}, {110, 112}}, 0, 0.7},
      {"low at the right end", {{0, 1000}, {112, 110}}, 999.3, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BREACH_STATE st;
    BREACHINITIALIZE(Section(), 0.0, false, c.crest.view(), st);
    EXPECT_NEAR(st.XL, c.xl, 1e-6);
    EXPECT_NEAR(st.XR, c.xr, 1e-6);
    EXPECT_GE(st.XL, c.crest.X.front());
    EXPECT_LE(st.XR, c.crest.X.back());
  }
}

TEST(BreachInitialize, CrestStationExactlyAtTheToleranceDoesNotHang) {
  // A crest station whose elevation minus the tolerance equals the section crest exactly.
  const double z = 110 + simc::sp(0.001f);
  // Stations 0 and 200 both sit exactly on the limit and must still count as low, so the centre is
  // 200, the end of that stretch nearest the middle at 500.
  Crest crest{{0, 200, 1000}, {z, z, 112}};
  BREACH_STATE st;
  BREACHINITIALIZE(Section(), 0.0, false, crest.view(), st);
  EXPECT_NEAR((st.XL + st.XR) / 2, 200, 1e-9);
}

// Halfway between stations the result is the mean of the two elevations, such as (112 + 108) / 2 =
// 110 at 200. Beyond either end the end elevation is held rather than extrapolated.
TEST(Creste, InterpolatesAndHoldsTheEnds) {
  Crest crest{{0, 100, 300}, {110, 112, 108}};
  EXPECT_EQ(CRESTE(-5, crest.view()), 110);
  EXPECT_EQ(CRESTE(400, crest.view()), 108);
  EXPECT_DOUBLE_EQ(CRESTE(50, crest.view()), 111);
  EXPECT_DOUBLE_EQ(CRESTE(200, crest.view()), 110);
}

// Leaves gamma and su at their defaults; Model2 sets those two and leaves C instead.
HeadcutParams Model1() {
  HeadcutParams p;
  p.model = 1;
  p.Kd = 0.5;
  p.tauc = 0.5;
  p.C = 10;
  return p;
}

HeadcutParams Model2() {
  HeadcutParams p;
  p.model = 2;
  p.Kd = 0.5;
  p.tauc = 0.5;
  p.gamma = 120;
  p.su = 100;
  return p;
}

// Manning friction slope at depth y for unit discharge q, with a roughness of 0.02 and the depth
// standing in for the hydraulic radius. For q = 20 at the critical depth of 2.32 ft it is about
// 0.0044.
double Fs(double q, double y) {
  double r = 0.02 * q / (1.49 * std::pow(y, 5.0 / 3.0));
  return r * r;
}

TEST(BreachErosion, ZeroDischargeChangesNothing) {
  Crest crest{{0, 400, 1000}, {112, 110, 112}};
  BREACH_STATE st;
  BREACHINITIALIZE(Section(), 0.0, false, crest.view(), st);
  // Set by hand so that the final check can see it cleared: a step without flow leaves the
  // geometry alone but still resets this flag.
  st.HeadcutStable = true;
  BREACH_STATE before = st;
  BREACHEROSION(st, Section(), Model2(), crest.view(), 95, 1.0, 0.1, 0.0, 115);
  EXPECT_EQ(st.Xh, before.Xh);
  EXPECT_EQ(st.Zb, before.Zb);
  EXPECT_EQ(st.Zf, before.Zf);
  EXPECT_EQ(st.XL, before.XL);
  EXPECT_EQ(st.XR, before.XR);
  EXPECT_EQ(st.W, before.W);
  EXPECT_FALSE(st.HeadcutStable);
}

TEST(BreachErosion, DrownedStartStepDeepensAndWidensWithoutAdvance) {
  // The 0.5 ft starting headcut is drowned by the critical depth of 20 cfs/ft.
  Crest crest{{0, 400, 1000}, {112, 110, 112}};
  BREACH_STATE st;
  BREACHINITIALIZE(Section(), 0.0, false, crest.view(), st);
  const double q = 20, T = 95, dt = 0.1, E = 115;
  const double Zb0 = st.Zb, XL0 = st.XL, XR0 = st.XR;
  BREACHEROSION(st, Section(), Model1(), crest.view(), T, 1.0, dt, q, E);

  const double yc = std::cbrt(q * q / 32.174);
  const double sinth = 10 / std::hypot(10.0, 25.0);
  const double yn = std::pow(0.02 * q / (1.49 * std::sqrt(sinth)), 0.6);
  // The larger of two stresses counts: normal flow down the face gives about 14.2, critical flow
  // over the floor about 0.63, so the face governs here.
  const double tauf = std::max(62.4 * yn * sinth, 62.4 * yc * Fs(q, yc));
  const double tauFloor = 62.4 * yc * Fs(q, yc);
  // Excess stress over tauc = 0.5 times Kd = 0.5, about 6.8 ft per unit of time. Over dt = 0.1 the
  // base drops some 0.68 ft, from 109.5 to about 108.82.
  const double e = (tauf - 0.5) * 0.5;
  EXPECT_EQ(st.Xh, 42);
  EXPECT_EQ(st.Zf, 110);
  EXPECT_NEAR(st.Zb, Zb0 - e * dt, 1e-5);
  // Without excess stress on the floor this share has to be zero, as a negative value would stand
  // for a narrowing breach.
  const double w1 = tauFloor > 0.5 ? 1.4 * (tauFloor - 0.5) * 0.5 * dt : 0;
  const double w2 = 1.4 * (tauf - 0.5) * 0.5 * dt;
  // The larger widening is used, not the sum of both. It is about 0.96 ft here and is split evenly
  // between the two edges, which keeps the centre in place.
  const double dw = std::max(w1, w2);
  EXPECT_NEAR(st.XL, XL0 - dw / 2, 1e-5);
  EXPECT_NEAR(st.XR, XR0 + dw / 2, 1e-5);
  EXPECT_NEAR(st.W, st.XR - st.XL, 1e-12);
}

TEST(BreachErosion, Model1AdvanceFollowsTheOverfallEnergy) {
  Crest crest{{0, 400, 1000}, {112, 110, 112}};
  BREACH_STATE st;
  BREACHINITIALIZE(Section(), 0.0, false, crest.view(), st);
  st.Zb = 100;  // a 10 ft headcut at the downstream crest edge
  const double q = 2, dt = 0.1;
  BREACHEROSION(st, Section(), Model1(), crest.view(), 95, 0, dt, q, 115);
  // C times the cube root of headcut height times unit discharge: 10 * cbrt(10 * 2) is about 27.1,
  // so the step moves Xh by 2.71 to 39.29, still between the crest edges at 30 and 42.
  const double a = 10 * std::cbrt(10 * q);
  EXPECT_NEAR(st.Xh, 42 - a * dt, 1e-5);
  EXPECT_EQ(st.Zf, 110);  // still on the crest
  EXPECT_FALSE(st.HeadcutStable);
}

TEST(BreachErosion, Model2AdvanceLimitedByTheFaceRate) {
  Crest crest{{0, 400, 1000}, {112, 110, 112}};
  BREACH_STATE st;
  BREACHINITIALIZE(Section(), 0.0, false, crest.view(), st);
  st.Zb = 100;
  HeadcutParams p = Model2();
  p.su = 0;  // a weak soil block: the advance is set by the face
  const double q = 2, dt = 0.1;
  BREACHEROSION(st, Section(), p, crest.view(), 95, 0, dt, q, 115);
  // Equals 2 / sqrt(5), the sine of a face that falls 2 for each 1 of run.
  const double s2 = 0.8944272;
  const double yf = std::pow(0.02 * q / (1.49 * std::sqrt(s2)), 0.6);
  // The erosion rate normal to the face is divided by the sine to give horizontal movement. With a
  // face stress near 6.59 this is about 3.40, so Xh moves by 0.34 in the step.
  const double rf = (62.4 * yf * s2 - 0.5) * 0.5 / s2;
  // Asserted first because the face rate sets the advance only while the headcut counts as stable.
  ASSERT_TRUE(st.HeadcutStable);
  EXPECT_NEAR(st.Xh, 42 - rf * dt, 1e-5);
}

// The tailwater of 110.5 stands above the floor at 100 and even above the crest at 110. Only the
// advance has to stop; the base is merely required not to rise.
TEST(BreachErosion, TailwaterAboveTheFloorStopsTheAdvance) {
  Crest crest{{0, 400, 1000}, {112, 110, 112}};
  BREACH_STATE st;
  BREACHINITIALIZE(Section(), 0.0, false, crest.view(), st);
  st.Zb = 100;
  BREACHEROSION(st, Section(), Model1(), crest.view(), 110.5, 0, 0.1, 2.0, 115);
  EXPECT_EQ(st.Xh, 42);
  EXPECT_LE(st.Zb, 100);
}

TEST(BreachErosion, EdgesAboveThePoolStayUntilTheHeadcutReachesTheUpstreamEdge) {
  // The breach is centred on a crest stretch that stands above the pool.
  Crest crest{{0, 1000}, {111, 111}};
  BREACH_STATE st;
  BREACHINITIALIZE(Section(), 0.0, false, crest.view(), st);
  BREACH_STATE before = st;
  // The pool at 110.5 is above the section crest of 110 but below the profile's 111 at both breach
  // edges. The same discharge under a pool of 115 widens the breach by almost 1 ft in the drowned
  // start test.
  BREACHEROSION(st, Section(), Model1(), crest.view(), 95, 0, 0.1, 20.0, 110.5);
  EXPECT_EQ(st.XL, before.XL);
  EXPECT_EQ(st.XR, before.XR);
  EXPECT_EQ(st.W, before.W);
}

TEST(BreachErosion, LargeErosionStepIsFlagged) {
  Crest crest{{0, 400, 1000}, {112, 110, 112}};
  BREACH_STATE st;
  BREACHINITIALIZE(Section(), 0.0, false, crest.view(), st);
  HeadcutParams p = Model1();
  p.Kd = 50;  // lowers the base by more than 1 ft in one step
  // With the stress of the drowned start step, about 14.2, the rate would lower the base by some
  // 68 ft in this step, far beyond the 1 ft that raises the flag.
  BREACHEROSION(st, Section(), p, crest.view(), 95, 0, 0.1, 20.0, 115);
  EXPECT_TRUE(st.LargeErosionStep);
  // A quiet step never clears it.
  BREACHEROSION(st, Section(), p, crest.view(), 95, 0.1, 0.1, 0.0, 115);
  EXPECT_TRUE(st.LargeErosionStep);
}

// Runs steps at constant unit discharge and checks the invariants of the breach.
void CheckSequence(const HeadcutParams& p, bool bare, double q, double T, bool completes) {
  Crest crest{{0, 400, 1000}, {112, 110, 112}};
  BREACH_STATE st;
  BREACHINITIALIZE(Section(), 0.0, bare, crest.view(), st);
  double initiation = 0, completion = 0;
  int stepsWithInit = 0, stepsWithCompl = 0;
  const double dt = 0.05;
  for (int k = 0; k < 2000; ++k) {
    // Copied before each step, because the rules below compare the state with the one just before
    // it.
    BREACH_STATE before = st;
    const double t = k * dt;
    BREACHEROSION(st, Section(), p, crest.view(), T, t, dt, q, 115);
    // ASSERT leaves only this helper, so a failed run ends here while the caller still goes on to
    // its next CheckSequence call.
    ASSERT_TRUE(std::isfinite(st.Xh) && std::isfinite(st.Zb) && std::isfinite(st.Zf) &&
                std::isfinite(st.W));
    EXPECT_LE(st.Xh, before.Xh) << "step " << k;
    EXPECT_LE(st.Zb, before.Zb) << "step " << k;
    EXPECT_GE(st.Zb, kZ.front()) << "step " << k;
    EXPECT_GE(st.Xh, kX.front()) << "step " << k;
    EXPECT_GE(st.W, before.W) << "step " << k;
    EXPECT_GE(st.XL, crest.X.front());
    EXPECT_LE(st.XR, crest.X.back());
    // The slack allows for rounding when top and base meet, as they do at the start on bare soil.
    EXPECT_GE(st.Zf - st.Zb, -1e-12);
    // A change of the stored time marks the event. Counting the changes shows that the time is set
    // once and not overwritten by later steps, and it has to be the end of the step, t + dt.
    if (st.BreachInitiationTime != before.BreachInitiationTime) {
      ++stepsWithInit;
      initiation = st.BreachInitiationTime;
      EXPECT_DOUBLE_EQ(initiation, t + dt);
    }
    if (st.BreachCompletionTime != before.BreachCompletionTime) {
      ++stepsWithCompl;
      completion = st.BreachCompletionTime;
      EXPECT_DOUBLE_EQ(completion, t + dt);
      EXPECT_EQ(st.Xh, kX.front());
      EXPECT_EQ(st.Zf, kZ.front());
    }
  }
  EXPECT_EQ(stepsWithInit, 1);
  EXPECT_GT(initiation, 0);
  if (completes) {
    EXPECT_EQ(stepsWithCompl, 1);
    EXPECT_LE(initiation, completion);
  } else {
    // A tailwater above the remaining floor drowns the headcut: the breach stalls.
    EXPECT_EQ(stepsWithCompl, 0);
    EXPECT_GT(st.Xh, kX.front());
  }
}

TEST(BreachErosion, SequenceInvariantsModel1) {
  CheckSequence(Model1(), false, 20, 95, true);
  CheckSequence(Model1(), true, 20, 95, true);
  // The tailwater of 105 lies 5 ft above the base of the dam, so the breach still initiates but
  // never completes.
  CheckSequence(Model1(), false, 5, 105, false);
}

TEST(BreachErosion, SequenceInvariantsModel2) {
  CheckSequence(Model2(), false, 20, 95, true);
  CheckSequence(Model2(), true, 20, 95, true);
  CheckSequence(Model2(), false, 5, 105, false);
}

TEST(BreachErosion, TinyDischargeKeepsTheStateFinite) {
  Crest crest{{0, 400, 1000}, {112, 110, 112}};
  for (const HeadcutParams& p : {Model1(), Model2()}) {
    BREACH_STATE st;
    BREACHINITIALIZE(Section(), 0.0, false, crest.view(), st);
    st.Xh = 36;  // the headcut has left its start point and has almost no height
    // Height and discharge are both close to zero, so a division by either one or by the flow
    // depth would show up as an infinity or NaN.
    st.Zb = st.Zf - 1e-7;
    BREACHEROSION(st, Section(), p, crest.view(), 95, 0, 0.1, 1e-9, 115);
    EXPECT_TRUE(std::isfinite(st.Xh) && std::isfinite(st.Zb) && std::isfinite(st.Zf) &&
                std::isfinite(st.W));
  }
}

}  // namespace
}  // namespace orvane::breach

namespace orvane::breach {
namespace {

TEST(BreachErosion, VerticalSegmentsKeepTheStateFinite) {
  // A section with a vertical drop at the downstream crest edge and a vertical step upstream.
  const std::vector<double> X = {0, 20, 20, 30, 42, 42, 67};
  const std::vector<double> Z = {100, 104, 106, 110, 110, 107, 100};
  BreachSection sec{X, Z, 5};
  const std::vector<double> xc = {0, 400, 1000}, zc = {112, 110, 112};
  CrestProfileView crest{xc, zc};
  for (int model : {1, 2}) {
    HeadcutParams p;
    p.model = model;
    p.Kd = 0.5;
    p.tauc = 0.5;
    p.C = 10;
    p.gamma = 120;
    p.su = 100;
    BREACH_STATE st;
    BREACHINITIALIZE(sec, 0.0, false, crest, st);
    EXPECT_EQ(st.sinTheta, 1.0);  // the face leaving the start point is vertical
    EXPECT_EQ(st.ju, 4);
    EXPECT_EQ(st.jd, 5);
    // A completion time of 0 means not yet complete. The limit of 3000 steps keeps a stalled
    // breach from looping on, and the check after the loop then reports it.
    for (int k = 0; k < 3000 && st.BreachCompletionTime == 0; ++k) {
      double Xh = st.Xh, Zb = st.Zb;
      BREACHEROSION(st, sec, p, crest, 95, k * 0.05, 0.05, 20, 115);
      ASSERT_TRUE(std::isfinite(st.Xh) && std::isfinite(st.Zf) && std::isfinite(st.Zb) &&
                  std::isfinite(st.W) && std::isfinite(st.XL) && std::isfinite(st.XR))
          << "model " << model << " step " << k;
      ASSERT_LE(st.Xh, Xh);
      ASSERT_LE(st.Zb, Zb);
    }
    EXPECT_GT(st.BreachCompletionTime, 0) << "model " << model;
  }
}

}  // namespace
}  // namespace orvane::breach

namespace orvane::breach {
namespace {

TEST(BreachErosion, BaseNeverRisesWhereTheHeadcutClimbsACrestHump) {
  // The crest rises 1 ft upstream of the downstream crest edge: the headcut grows taller as it
  // cuts into it, its base stays where it was.
  const std::vector<double> X = {0, 30, 36, 42, 67};
  const std::vector<double> Z = {100, 110, 111, 110, 100};
  BreachSection sec{X, Z, 4};
  const std::vector<double> xc = {0, 400, 1000}, zc = {112, 110, 112};
  CrestProfileView crest{xc, zc};
  HeadcutParams p;
  p.model = 1;
  p.Kd = 0.01;  // slow deepening: the climb dominates
  p.tauc = 0.5;
  p.C = 10;
  BREACH_STATE st;
  BREACHINITIALIZE(sec, 0.0, false, crest, st);
  // The headcut starts 4 ft high, so the first advance is 10 * cbrt(4 * 2) * 0.02 = 0.4 ft. The 6
  // ft up to the hump take about 15 steps, well within the 200 allowed.
  st.Zb = 106;
  const double dt = 0.02;
  bool climbed = false;
  for (int k = 0; k < 200 && st.Xh > 36; ++k) {
    const double Zb = st.Zb, Zf = st.Zf;
    BREACHEROSION(st, sec, p, crest, 95, k * dt, dt, 2.0, 115);
    ASSERT_LE(st.Zb, Zb) << "step " << k;
    climbed = climbed || st.Zf > Zf;
  }
  EXPECT_TRUE(climbed);
  EXPECT_GT(st.Zf - st.Zb, 4.0);
}

}  // namespace
}  // namespace orvane::breach

namespace orvane::breach {
namespace {

TEST(BreachErosion, HeadcutLandingExactlyOnTheUpstreamEdgeInitiatesTheBreach) {
  const std::vector<double> xc = {0, 400, 1000}, zc = {112, 110, 112};
  CrestProfileView crest{xc, zc};
  BREACH_STATE st;
  BREACHINITIALIZE(Section(), 0.0, false, crest, st);
  st.Zb = 109;  // Hd q = 1: the model-1 advance rate is exactly C
  HeadcutParams p;
  p.model = 1;
  p.Kd = 0;
  p.C = 12;
  // The advance is 12 * cbrt(1 * 1) * 1.0 = 12 ft, from 42 to exactly 30. Landing on the edge has
  // to count as reaching it, and the time recorded is the end of the step, 2.0 + 1.0 = 3.0.
  BREACHEROSION(st, Section(), p, crest, 95, 2.0, 1.0, 1.0, 115);
  ASSERT_EQ(st.Xh, 30);  // exactly on the upstream crest edge
  EXPECT_EQ(st.BreachInitiationTime, 3.0);
  p.C = 1;
  // Moves past the edge in a step ending at 4.0, which must not replace the initiation time
  // already stored.
  BREACHEROSION(st, Section(), p, crest, 95, 3.0, 1.0, 1.0, 115);
  EXPECT_LT(st.Xh, 30);
  EXPECT_EQ(st.BreachInitiationTime, 3.0);
}

}  // namespace
}  // namespace orvane::breach
