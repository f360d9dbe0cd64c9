// The headcut advance step on a level spillway of one layer (Kh 1, built-in
// relations): threshold, notes, barrier, crest barrier and crest edge.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sim/spillway/cinteg.h"
#include "sim/spillway/sim.h"

namespace orvane::spillway {
namespace {

using detail::Integration;
using detail::Next;

// Level surface at 110 from station 0 to 300 over a valley floor at 100; one
// layer line on the surface with Kh 1; the crest edge at station 0.
struct Fixture {
  std::unique_ptr<Sim> sim = std::make_unique<Sim>();
  Vec1<int32_t> mcode{4, 1};
  Vec1<float> slope{4, 0.0f};
  CintegArgs a;
  IntegWarn W{};
  std::unique_ptr<Integration> in;

  explicit Fixture(float dt) {
    Geometry& g = sim->geo;
    for (auto* v : {&g.SURFSTA, &g.SURFELEV}) v->assign(3);
    const float x[] = {0, 150, 300};
    for (int i = 1; i <= 3; ++i) {
      g.SURFSTA(i) = x[i - 1];
      g.SURFELEV(i) = 110.0f;
    }
    g.NSURF = 3;
    g.LAYSTA.ensure(2, 1);
    g.LAYELEV.ensure(2, 1);
    g.LAYSTA(1, 1) = 0.0f;
    g.LAYSTA(2, 1) = 300.0f;
    g.LAYELEV(1, 1) = g.LAYELEV(2, 1) = 110.0f;
    g.NPTLAY.assign(1, 2);
    g.NLAYLINE = 1;
    for (auto* v : {&g.LAYKH, &g.LAYDIAM, &g.LAYCLAY, &g.LAYDENS, &g.LAYPI}) v->assign(1, 1.0f);
    sim->job.UNITQ.assign(12, 0.0f);
    sim->job.UNITQ(0) = dt;
    sim->job.CBDEPTH = -1.0f;
    sim->ana.sc.reset(10);
    a.VALLEYELEV = 100.0f;
    a.REACHMCODE = &mcode;
    a.REACHSLOPE = &slope;
    a.IEND = 2;
    a.NLAYLINE = 1;
    a.NQ = 10;
    a.ITOP = 2;
    a.ICRESTUP = 1;
    a.NPT = 3;
    a.NCELLS = 10;
    in = std::make_unique<Integration>(*sim, a, W);
  }

  // Scenario 1: brink at sta (on the surface), base at base, begun at sta0.
  Scenarios& headcut(float sta, float base, float sta0) {
    Scenarios& sc = sim->ana.sc;
    sc.NHC = 1;
    sc.HCSTATE(1) = 0;
    sc.HCSTA(1) = sta;
    sc.HCSTA0(1) = sta0;
    sc.HCTOPEL(1) = 110.0f;
    sc.HCBOTEL(1) = base;
    in->buildFace(sta);
    return sc;
  }
};

// Advance (ft) of the built-in relations at Kh 1 in dt hours.
double advanceOf(double q, double H, double dt) {
  const double T = std::pow(0.64 * 295.5 * std::exp(-3.23 / std::log(101.0)), 0.333);
  return (std::pow(q * H, 0.333) - T) * 3.04 * dt;
}

TEST(HeadcutAdvance, LowHeadcutDoesNotMove) {
  Fixture f(0.5f);
  Scenarios& sc = f.headcut(200.0f, 109.0f, 210.0f);
  // q with critical depth 1.2 ft against a headcut of 1.0 ft: no advance.
  const float q = static_cast<float>(std::sqrt(32.2 * std::pow(1.2, 1.0 / 0.3333)));
  float H = 1.0f;
  EXPECT_EQ(f.in->advance(1, 3, q, 1.2f, H), Next::Step);
  EXPECT_EQ(sc.HCSTA(1), 200.0f);
  EXPECT_EQ(f.sim->ana.MAXADV, 0.0f);
}

TEST(HeadcutAdvance, LargeAdvanceIsNoted) {
  Fixture f(0.5f);
  Scenarios& sc = f.headcut(200.0f, 105.0f, 210.0f);
  float H = 5.0f;
  EXPECT_EQ(f.in->advance(1, 3, 100.0f, 1.0f, H), Next::Step);
  const double A = advanceOf(100, 5, 0.5);
  EXPECT_GT(A, 3.0);
  EXPECT_NEAR(sc.HCSTA(1), 200.0 - A, 1e-3);
  EXPECT_NEAR(f.sim->ana.MAXADV, A, 1e-3);
  EXPECT_TRUE(f.sim->ana.ADVNOTE);
  EXPECT_FLOAT_EQ(H, 5.0f);
}

TEST(HeadcutAdvance, BarrierHoldsTheBrinkOfHeadcutsFromDownstream) {
  // dt chosen for an advance of 4.5 ft: from 103 past the barrier at 100.
  const double dt = 4.5 / advanceOf(100, 5, 1.0);
  Fixture f(static_cast<float>(dt));
  f.sim->job.BARFLAG = true;
  f.sim->job.BARSTA = 100.0f;
  Scenarios& sc = f.headcut(103.0f, 105.0f, 110.0f);
  float H = 5.0f;
  EXPECT_EQ(f.in->advance(1, 4, 100.0f, 1.0f, H), Next::Step);
  EXPECT_EQ(sc.HCSTA(1), 100.0f);
  EXPECT_EQ(sc.HCBARSTEP(1), 4);
  EXPECT_FLOAT_EQ(sc.HCBARHTA(1), 5.0f);
  // Later steps: the brink stays.
  EXPECT_EQ(f.in->advance(1, 5, 100.0f, 1.0f, H), Next::Step);
  EXPECT_EQ(sc.HCSTA(1), 100.0f);

  // A headcut that began upstream of the barrier passes it.
  Fixture g(static_cast<float>(dt));
  g.sim->job.BARFLAG = true;
  g.sim->job.BARSTA = 100.0f;
  Scenarios& sg = g.headcut(103.0f, 105.0f, 95.0f);
  H = 5.0f;
  g.in->advance(1, 4, 100.0f, 1.0f, H);
  EXPECT_NEAR(sg.HCSTA(1), 98.5f, 1e-3);
  EXPECT_EQ(sg.HCBARSTEP(1), Scenarios::kNever);
}

TEST(HeadcutAdvance, CrestEdgeAndCrestBarrier) {
  // Without a crest barrier the brink runs on to the crest edge, which ends the scenario.
  Fixture f(0.5f);
  Scenarios& sc = f.headcut(2.0f, 105.0f, 210.0f);
  float H = 5.0f;
  EXPECT_EQ(f.in->advance(1, 6, 100.0f, 1.0f, H), Next::EndScenario);
  EXPECT_EQ(sc.HCSTA(1), 0.0f);
  EXPECT_EQ(sc.HCENDSTEP(1), 6);

  // A crest barrier 3 ft deep at 50: a 2 ft headcut is held there ...
  Fixture g(1.0f);
  g.sim->job.CBDEPTH = 3.0f;
  g.sim->ana.CBSTA = 50.0f;
  Scenarios& s = g.headcut(52.0f, 108.0f, 210.0f);
  H = 2.0f;
  EXPECT_EQ(g.in->advance(1, 3, 100.0f, 1.0f, H), Next::Step);
  EXPECT_EQ(s.HCSTA(1), 50.0f);
  EXPECT_EQ(s.HCCBSTEP(1), 3);
  EXPECT_FLOAT_EQ(s.HCCBHT(1), 2.0f);
  EXPECT_TRUE(g.a.CBHIT);
  EXPECT_EQ(s.HCCBXSTEP(1), Scenarios::kNever);
  // ... and breaks through once it stands 3 ft high in a step that advances.
  s.HCBOTEL(1) = 107.0f;
  H = 3.0f;
  EXPECT_EQ(g.in->advance(1, 4, 100.0f, 1.0f, H), Next::EndScenario);
  EXPECT_EQ(s.HCCBXSTEP(1), 4);
  EXPECT_EQ(s.HCSTA(1), 50.0f);
}

}  // namespace
}  // namespace orvane::spillway
