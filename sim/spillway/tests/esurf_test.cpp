// The final eroded surface on a small spillway worked out by hand.

#include "sim/spillway/esurf.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "sim/spillway/sim.h"

namespace orvane::spillway {
namespace {

// Surface (0,10) (10,10) (20,8) (40,0) over a valley floor at 0, rooting depth
// 0.5 ft everywhere; room for 50 points and 4 scenarios.
std::unique_ptr<Sim> smallSpillway() {
  auto sim = std::make_unique<Sim>();
  Geometry& g = sim->geo;
  const float x[] = {0, 10, 20, 40}, z[] = {10, 10, 8, 0};
  for (auto* v : {&g.SURFSTA, &g.SURFELEV, &g.SURFROOT}) v->assign(4);
  for (int i = 1; i <= 4; ++i) {
    g.SURFSTA(i) = x[i - 1];
    g.SURFELEV(i) = z[i - 1];
    g.SURFROOT(i) = 0.5f;
  }
  g.NSURF = 4;
  sim->run.counts.NCELLS = 50;
  sim->ana.sc.reset(4);
  return sim;
}

// An ordinary headcut at station 14 (brink on the surface, 9.2) with its base
// at 6, begun at point 3.
void headcut(Sim& sim, int k, float base) {
  Scenarios& sc = sim.ana.sc;
  sc.HCSTATE(k) = 0;
  sc.HCSTA(k) = 14.0f;
  sc.HCTOPEL(k) = 9.2f;
  sc.HCBOTEL(k) = base;
  sc.HCPOINT(k) = 3;
  sc.HCENDSTEP(k) = 5;
}

TEST(ErodedSurface, LevelFloorFromAHeadcut) {
  auto sim = smallSpillway();
  headcut(*sim, 1, 6.0f);
  std::array<int32_t, 11> W{};
  int32_t kUp = -1, kHigh = -1, kAll = -1, tUp = 0, tHigh = 0;
  ESURF(*sim, 3, 0, 1, 0.0f, 1, kUp, kHigh, kAll, W, tUp, tHigh);
  EXPECT_EQ(W[1], 0);
  // The floor at 6 meets the surface lowered by the damage depth (0.5) of the
  // point where the headcut began: 20 + 20 (6 - 7.5) / (0 - 8) = 23.75; the
  // point (20, 6) lies on the straight floor and is dropped.
  const Geometry& g = sim->geo;
  const std::vector<std::array<float, 2>> expected = {{0, 10},      {10, 10},    {14, 9.2f},
                                                      {14.001f, 6}, {23.75f, 6}, {40, 0}};
  ASSERT_EQ(g.NERODED, 6);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_NEAR(g.ERSTA(i), expected[i - 1][0], 1e-4) << i;
    EXPECT_NEAR(g.ERELEV(i), expected[i - 1][1], 1e-4) << i;
  }
  // Areas above the floor from point 1: 270 before, 245.6516 after.
  const Analysis& a = sim->ana;
  EXPECT_NEAR(a.ORIGAREA, 270.0f, 1e-3);
  EXPECT_NEAR(a.ERODEDAREA, 270.0 - 245.6516, 2e-3);
  EXPECT_NEAR(a.ERODEDPCT, 100.0 * (270.0 - 245.6516) / 270.0, 1e-3);
  EXPECT_EQ(kUp, 1);
  EXPECT_EQ(kHigh, 1);
  EXPECT_EQ(kAll, 1);

  // Measured from the upstream edge of the crest at point 2 (station 10) instead.
  ESURF(*sim, 3, 0, 1, 0.0f, 2, kUp, kHigh, kAll, W, tUp, tHigh);
  EXPECT_NEAR(sim->ana.ORIGAREA, 170.0f, 1e-3);
  EXPECT_NEAR(sim->ana.ERODEDAREA, 270.0 - 245.6516, 2e-3);
}

TEST(ErodedSurface, NoScenarioAndLowHeadcuts) {
  auto sim = smallSpillway();
  std::array<int32_t, 11> W{};
  int32_t kUp = -1, kHigh = -1, kAll = -1, tUp = 0, tHigh = 0;
  ESURF(*sim, 3, 0, 0, 0.0f, 1, kUp, kHigh, kAll, W, tUp, tHigh);
  EXPECT_EQ(sim->geo.NERODED, 4);
  EXPECT_EQ(sim->ana.ERODEDAREA, 0.0f);
  EXPECT_EQ(sim->ana.ERODEDPCT, 0.0f);
  EXPECT_EQ(kUp + kHigh + kAll, 0);

  // A headcut exactly 0.51 ft high counts only as the most upstream of all; a
  // line-end scenario (negative state) is left out.
  headcut(*sim, 1, 0.0f);
  sim->ana.sc.HCTOPEL(1) = 0.51f;
  headcut(*sim, 2, 5.0f);
  sim->ana.sc.HCSTATE(2) = -1;
  ESURF(*sim, 3, 0, 2, 0.0f, 1, kUp, kHigh, kAll, W, tUp, tHigh);
  EXPECT_EQ(W[1], 0);
  EXPECT_EQ(kUp, 0);
  EXPECT_EQ(kHigh, 0);
  EXPECT_EQ(kAll, 1);
}

TEST(ErodedSurface, FloorBelowTheValleyStopsWithStatus3) {
  auto sim = smallSpillway();
  std::array<int32_t, 11> W{};
  int32_t kUp = 0, kHigh = 0, kAll = 0, tUp = 0, tHigh = 0;
  ESURF(*sim, 3, 0, 0, 0.0f, 1, kUp, kHigh, kAll, W, tUp, tHigh);
  headcut(*sim, 1, -1.0f);
  ESURF(*sim, 3, 0, 1, 0.0f, 1, kUp, kHigh, kAll, W, tUp, tHigh);
  EXPECT_EQ(W[1], 3);
  EXPECT_EQ(sim->geo.NERODED, 4);  // the previous profile stays

  // A base on the floor runs to the downstream end and closes on the floor.
  W[1] = 0;
  headcut(*sim, 1, 0.0f);
  ESURF(*sim, 3, 0, 1, 0.0f, 1, kUp, kHigh, kAll, W, tUp, tHigh);
  EXPECT_EQ(W[1], 0);
  EXPECT_FLOAT_EQ(sim->geo.ERSTA(sim->geo.NERODED), 40.0f);
  EXPECT_FLOAT_EQ(sim->geo.ERELEV(sim->geo.NERODED), 0.0f);
  EXPECT_FLOAT_EQ(sim->geo.ERELEV(sim->geo.NERODED - 1), 0.0f);
}

}  // namespace
}  // namespace orvane::spillway
