// Material lines against each other: order from the top down, the existing
// ground surface they form, and its gaps.

#include <gtest/gtest.h>

#include <vector>

#include "sim/spillway/geology.h"

namespace orvane::spillway {
namespace {

// Feeds small sets of material lines to GCHEXS and checks the top-down order, the ground surface
// and the gaps it reports. Each test turns literal points into a Job with materials(), passes it
// to run(), then reads both the returned Outcome and the Job, because GCHEXS writes the order, the
// surface and any shifted stations into the Job itself. A Job therefore serves one run, and each
// case builds its own.
struct Pt {
  float x, y;
};
using Line = std::vector<Pt>;

// Job arrays count from 1 and the vectors from 0, hence the m - 1 and i - 1. MATORDER is only
// sized here; GCHEXS fills it.
Job materials(const std::vector<Line>& lines) {
  Job job;
  const int n = static_cast<int>(lines.size());
  job.NCOORD = n;
  job.NPTMAT.assign(n);
  job.MATORDER.assign(n);
  for (int m = 1; m <= n; ++m) {
    const Line& l = lines[static_cast<std::size_t>(m - 1)];
    job.XMAT.assignColumn(m, static_cast<int>(l.size()));
    job.YMAT.assignColumn(m, static_cast<int>(l.size()));
    for (int i = 1; i <= static_cast<int>(l.size()); ++i) {
      job.XMAT(i, m) = l[static_cast<std::size_t>(i - 1)].x;
      job.YMAT(i, m) = l[static_cast<std::size_t>(i - 1)].y;
    }
    job.NPTMAT(m) = static_cast<int32_t>(l.size());
  }
  return job;
}

// The starting values differ from the results expected of a successful run, so an output left
// unwritten fails the check. IPT and VAL change meaning with STATUS: gap count and gap station at
// 0, the other material and a station for a crossing, the point and its station at -2.
struct Outcome {
  int32_t STATUS = 99, IPT = 99, NEXIST = 99, ITER = -1;
  float VAL = -1;
};

Outcome run(Job& job, int32_t nclear = 0) {
  Outcome o;
  GCHEXS(job, job.NCOORD, o.STATUS, o.IPT, o.VAL, o.NEXIST, o.ITER, nclear);
  return o;
}

// gapAt is the midpoint of the gap: lines ending at 10 and resuming at 20 give 15, and 50 to 80
// gives 65.
struct Case {
  const char* what;
  std::vector<Line> lines;
  std::vector<int32_t> order;  // MATORDER
  int32_t iter, gaps;
  float gapAt;
  Line surface;
};

TEST(GCHEXS, OrderSurfaceAndGaps) {
  const Case cases[] = {
      {"no overlap: one gap between the lines",
       {{{0, 10}, {10, 12}}, {{20, 8}, {30, 6}}},
       {1, 2},
       0,
       1,
       15,
       {{0, 10}, {10, 12}, {20, 8}, {30, 6}}},
      {"material 2 above material 1",
       {{{0, 5}, {10, 5}}, {{0, 8}, {10, 8}}},
       {2, 1},
       1,
       0,
       0,
       {{0, 8}, {10, 8}}},
      {"lower points within a higher line's range stay hidden",
       {{{0, 100}, {50, 100}}, {{0, 90}, {40, 90}, {50, 95}, {80, 80}}},
       {1, 2},
       0,
       1,
       65,
       {{0, 100}, {50, 100}, {80, 80}}},
      {"three layers, top one shortest",
       {{{0, 30}, {100, 20}}, {{0, 20}, {100, 10}, {150, 5}}, {{0, 10}, {100, 0}, {150, -5}}},
       {1, 2, 3},
       0,
       1,
       125,
       {{0, 30}, {100, 20}, {150, 5}}},
  };
  for (const auto& c : cases) {
    Job job = materials(c.lines);
    const Outcome o = run(job);
    EXPECT_EQ(o.STATUS, 0) << c.what;
    EXPECT_EQ(o.ITER, c.iter) << c.what;
    EXPECT_EQ(o.IPT, c.gaps) << c.what;
    EXPECT_FLOAT_EQ(o.VAL, c.gapAt) << c.what;
    for (std::size_t p = 0; p < c.order.size(); ++p)
      EXPECT_EQ(job.MATORDER(static_cast<int>(p + 1)), c.order[p]) << c.what;
    // Must stop the test on a mismatch, since the loop below indexes c.surface by NEXIST.
    ASSERT_EQ(o.NEXIST, static_cast<int32_t>(c.surface.size())) << c.what;
    for (int i = 1; i <= o.NEXIST; ++i) {
      EXPECT_FLOAT_EQ(job.EXSTA(i), c.surface[static_cast<std::size_t>(i - 1)].x) << c.what;
      EXPECT_FLOAT_EQ(job.EXELEV(i), c.surface[static_cast<std::size_t>(i - 1)].y) << c.what;
    }
  }
}

TEST(GCHEXS, CrossingLinesExhaustTheTrialsAndBuildNoSurface) {
  Job job = materials({{{0, 10}, {10, 0}}, {{0, 0}, {10, 10}}});
  const Outcome o = run(job);
  EXPECT_GT(o.STATUS, 0);
  EXPECT_EQ(o.ITER, 5);  // 2 x 2 + 1
  EXPECT_EQ(o.NEXIST, 0);
  // Either line of the crossing pair may be named first.
  EXPECT_TRUE((o.STATUS == 1 && o.IPT == 2) || (o.STATUS == 2 && o.IPT == 1));

  // Three lines where 1 and 2 cross: the bound is 3 x 3 + 1 trials.
  Job three = materials({{{0, 1055}, {200, 1060}, {800, 1020}},
                         {{0, 1060}, {200, 1050}, {800, 1018}},
                         {{0, 1040}, {800, 1010}}});
  const Outcome t = run(three);
  EXPECT_EQ(t.ITER, 10);
  EXPECT_EQ(t.STATUS, 1);
  EXPECT_EQ(t.IPT, 2);
  EXPECT_FLOAT_EQ(t.VAL, 200);
  EXPECT_EQ(t.NEXIST, 0);
}

TEST(GCHEXS, BackwardAndNearVerticalSteps) {
  // A step back of 0.05 ft is accepted and opened to 0.01 ft.
  Job small = materials({{{0, 10}, {100, 10}, {99.95f, 5}, {200, 5}}});
  Outcome o = run(small);
  EXPECT_EQ(o.STATUS, 0);
  // Point 3 moves from 99.95 to 0.01 ft past point 2 at 100, in the Job's own XMAT.
  EXPECT_NEAR(small.XMAT(3, 1), 100.01f, 1e-4);
  // A step back of 0.2 ft is refused: point 3 of material 2.
  Job back = materials({{{0, 20}, {300, 20}}, {{0, 10}, {100, 10}, {99.8f, 5}, {200, 5}}});
  // Filled with 7 so that the clearing checked below is visible even though the run is refused.
  back.EXSTA.assign(4, 7.0f);
  o = run(back, 4);
  EXPECT_EQ(o.STATUS, -2);
  EXPECT_EQ(o.IPT, 3);
  EXPECT_FLOAT_EQ(o.VAL, 99.8f);
  EXPECT_EQ(o.NEXIST, 0);
  EXPECT_EQ(back.EXSTA(4), 0.0f);  // NCLEAR entries cleared at entry
  // A vertical step shared by two lines moves on both to the same station.
  Job shared = materials({{{0, 20}, {50, 20}, {50, 10}, {100, 10}}, {{0, 5}, {50, 10}, {100, 5}}});
  o = run(shared);
  EXPECT_EQ(o.STATUS, 0);
  EXPECT_NEAR(shared.XMAT(3, 1), 50.01f, 1e-4);
  // Point 2 of material 2 coincides with the foot of the step at (50, 10), so it must move too for
  // the lines to keep touching; the top of the step stays at 50.
  EXPECT_NEAR(shared.XMAT(2, 2), 50.01f, 1e-4);
  EXPECT_EQ(shared.XMAT(2, 1), 50.0f);
}

TEST(GCHEXS, NoMaterialLineBuildsNoSurface) {
  Job job;
  job.MATORDER.assign(1);
  const Outcome o = run(job);
  EXPECT_EQ(o.STATUS, 0);
  EXPECT_EQ(o.NEXIST, 0);
}

}  // namespace
}  // namespace orvane::spillway
