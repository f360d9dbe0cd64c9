// The geology adjustment: layer lines from the surface, the topsoil and the
// material lines, checked on small cases and on every example deck.

#include <gtest/gtest.h>

#include <cmath>

#include "sim/spillway/geoadj.h"
#include "sim/spillway/surface.h"
#include "sim/spillway/tests/harness.h"
#include "sim/spillway/xyline.h"

namespace orvane::spillway::test {
namespace {

struct Pt {
  float x, y;
};
using Line = std::vector<Pt>;

struct Case {
  Job job;
  Geometry geo;
  int32_t nlay = -1, warn = 0;
};

// Surface (0,100) (100,100) (200,80), inlet point 1, exit point 3, and the
// given material lines (NMAT = their number), with distinct properties.
Case setup(const std::vector<Line>& mats) {
  Case c;
  const Line surf = {{0, 100}, {100, 100}, {200, 80}};
  c.geo.NSURF = 3;
  c.geo.SURFSTA.assign(3);
  c.geo.SURFELEV.assign(3);
  for (int i = 1; i <= 3; ++i) {
    c.geo.SURFSTA(i) = surf[static_cast<std::size_t>(i - 1)].x;
    c.geo.SURFELEV(i) = surf[static_cast<std::size_t>(i - 1)].y;
  }
  Job& j = c.job;
  const int n = static_cast<int>(mats.size());
  j.NCOORD = n;
  j.NPTMAT.assign(n + 2);
  j.MATORDER.assign(n);
  for (auto* v : {&j.PINDEX, &j.DIAM, &j.PCLAY, &j.DENSITY, &j.KH}) v->assign(n + 2);
  for (int m = 1; m <= n + 2; ++m) {
    j.PINDEX(m) = static_cast<float>(m);
    j.DIAM(m) = 0.1f * static_cast<float>(m);
    j.PCLAY(m) = 10.0f * static_cast<float>(m);
    j.DENSITY(m) = 100.0f + static_cast<float>(m);
    j.KH(m) = 0.01f * static_cast<float>(m);
  }
  for (int m = 1; m <= n; ++m) {
    const Line& l = mats[static_cast<std::size_t>(m - 1)];
    j.MATORDER(m) = m;
    j.XMAT.assignColumn(m, static_cast<int>(l.size()));
    j.YMAT.assignColumn(m, static_cast<int>(l.size()));
    for (int i = 1; i <= static_cast<int>(l.size()); ++i) {
      j.XMAT(i, m) = l[static_cast<std::size_t>(i - 1)].x;
      j.YMAT(i, m) = l[static_cast<std::size_t>(i - 1)].y;
    }
    j.NPTMAT(m) = static_cast<int32_t>(l.size());
  }
  return c;
}

void run(Case& c, float tsdepth, int32_t iinlet, int32_t iexit, float valley) {
  GEOADJ(c.job, c.geo, c.job.NCOORD, 2, tsdepth, iinlet, iexit, valley, c.nlay, c.warn,
         c.job.NCOORD, 6, 10, 4);
}

Line layer(const Geometry& g, int32_t m) {
  Line l;
  for (int i = 1; i <= g.NPTLAY(m); ++i) l.push_back({g.LAYSTA(i, m), g.LAYELEV(i, m)});
  return l;
}

void expectLine(const Line& got, const Line& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 2e-3) << what << " point " << i + 1;
    EXPECT_NEAR(got[i].y, want[i].y, 2e-3) << what << " point " << i + 1;
  }
}

TEST(GEOADJ, TopsoilFillAndMaterialsBelowIt) {
  Case c = setup({{{0, 95}, {200, 75}}, {{0, 90}, {200, 70}}});
  run(c, 1.0f, 1, 3, 60);
  ASSERT_EQ(c.nlay, 4);
  EXPECT_EQ(c.geo.NLAYLINE, 4);
  EXPECT_EQ(c.warn, 0);
  // Topsoil fill (material 3), general fill (4), then materials 1 and 2.
  const int32_t mats[] = {3, 4, 1, 2};
  for (int m = 1; m <= 4; ++m) {
    EXPECT_EQ(c.geo.LAYMAT(m), mats[m - 1]);
    EXPECT_FLOAT_EQ(c.geo.LAYPI(m), static_cast<float>(mats[m - 1]));
    EXPECT_FLOAT_EQ(c.geo.LAYDENS(m), 100.0f + static_cast<float>(mats[m - 1]));
    EXPECT_FLOAT_EQ(c.geo.LAYKH(m), 0.01f * static_cast<float>(mats[m - 1]));
  }
  expectLine(layer(c.geo, 1), {{0, 100}, {100, 100}, {200, 80}}, "topsoil");
  // The topsoil is 1 ft thick between the inlet and the exit, with 0.01 ft transitions.
  expectLine(layer(c.geo, 2), {{0, 100}, {0.01f, 99}, {100, 99}, {199.99f, 79.002f}, {200, 80}},
             "general fill");
  expectLine(layer(c.geo, 3), {{0, 95}, {200, 75}}, "material 1");
  expectLine(layer(c.geo, 4), {{0, 90}, {200, 70}}, "material 2");
}

TEST(GEOADJ, NoTopsoilGivesNoTopsoilLayer) {
  for (const auto& [depth, inlet, exit] : {std::tuple{0.0f, 1, 3}, std::tuple{1.0f, 2, 2}}) {
    Case c = setup({{{0, 95}, {200, 75}}});
    run(c, depth, inlet, exit, 60);
    ASSERT_EQ(c.nlay, 2) << depth;
    EXPECT_EQ(c.geo.LAYMAT(1), 3);  // general fill, on the surface itself
    expectLine(layer(c.geo, 1), {{0, 100}, {100, 100}, {200, 80}}, "general fill");
    EXPECT_EQ(c.geo.LAYMAT(2), 1);
  }
}

TEST(GEOADJ, MaterialAboveTheTopsoilIsCutDownAndTheFillPinchesOut) {
  // Material 1 rises to 105 at station 100, above the topsoil bottom (99):
  // between the crossings at 40 and 160 it follows the topsoil bottom and
  // the general fill has no thickness, so the fill makes two layer lines.
  // Material 3 lies wholly beyond the surface and makes no line.
  Case c = setup({{{0, 95}, {100, 105}, {200, 75}}, {{0, 90}, {200, 70}}, {{300, 50}, {400, 40}}});
  run(c, 1.0f, 1, 3, 60);
  EXPECT_EQ(c.warn, 0);
  std::vector<int32_t> mats;
  for (int m = 1; m <= c.nlay; ++m) mats.push_back(c.geo.LAYMAT(m));
  EXPECT_EQ(mats, (std::vector<int32_t>{4, 5, 5, 1, 2}));
  expectLine(layer(c.geo, 2), {{0, 100}, {0.01f, 99}, {40, 99}}, "general fill, upstream");
  expectLine(layer(c.geo, 3), {{160, 87}, {199.99f, 79.002f}, {200, 80}},
             "general fill, downstream");
  expectLine(layer(c.geo, 4), {{0, 95}, {40, 99}, {100, 99}, {160, 87}, {200, 75}}, "material 1");
}

TEST(GEOADJ, EveryLayerLineAtOrAboveTheValleyFloor) {
  Case c = setup({{{0, 95}, {200, 75}}, {{0, 90}, {200, 70}}});
  run(c, 1.0f, 1, 3, 85);
  ASSERT_GE(c.nlay, 1);
  for (int m = 1; m <= c.nlay; ++m)
    for (int i = 1; i <= c.geo.NPTLAY(m); ++i) EXPECT_GE(c.geo.LAYELEV(i, m), 85.0f - 1e-4f);
  // Below the valley floor nothing has thickness: material 2 ends where it
  // meets the valley floor.
  const int32_t last = c.nlay;
  EXPECT_EQ(c.geo.LAYMAT(last), 2);
  expectLine(layer(c.geo, last), {{0, 90}, {50, 85}}, "material 2");
}

// Each example deck: the surface built, then the layer lines of the full
// surface; they lie at or below the surface, above the valley floor, with
// stations increasing.
TEST(GEOADJ, ExampleDecksLayerLinesLieUnderTheSurface) {
  for (const auto& e :
       fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SpillwayDecks")) {
    SCOPED_TRACE(e.path().filename().string());
    Loaded l = loadDeck(ReadLines(e.path()));
    Sim& sim = *l.sim;
    ASSERT_EQ(sim.run.INPERR, 0);
    const TempDir dir("spillway_geoadj_" + e.path().stem().string());
    sim.files.graphName = (dir / "g").string();
    sim.listing.create((dir / "g.OUT").string());
    UNTYCK(sim);
    ASSERT_EQ(sim.run.INPERR, 0);
    const Job& job = sim.job;
    Geometry& g = sim.geo;
    int32_t nlay = 0, warn = 0, maxnpt = 0;
    for (int m = 1; m <= job.NCOORD; ++m) maxnpt = std::max(maxnpt, job.NPTMAT(m));
    const Counts& k = sim.run.counts;
    GEOADJ(job, g, job.NCOORD, g.NSURF - 1, job.TSDEPTH, g.IINLET, job.IEXITEND, job.VALLEYELEV,
           nlay, warn, k.NMAT, k.MAXPTS, k.MAXLINEPTS, maxnpt);
    EXPECT_EQ(warn, 0);
    ASSERT_GE(nlay, job.NCOORD);
    // With ASCOORD surface type Y the spillway surface lies on the existing ground.
    if (job.SURFTYPE == 'Y') {
      ASSERT_EQ(g.NSURF, job.NEXIST);
      for (int i = 1; i <= g.NSURF; ++i) {
        EXPECT_FLOAT_EQ(g.SURFSTA(i), job.EXSTA(i));
        EXPECT_FLOAT_EQ(g.SURFELEV(i), job.EXELEV(i));
      }
    }
    for (int m = 1; m <= nlay; ++m) {
      ASSERT_GE(g.NPTLAY(m), 2) << "layer line " << m;
      for (int i = 1; i <= g.NPTLAY(m); ++i) {
        const float x = g.LAYSTA(i, m), y = g.LAYELEV(i, m);
        if (i > 1) {
          EXPECT_GT(x, g.LAYSTA(i - 1, m)) << "layer line " << m << " point " << i;
        }
        EXPECT_GE(y, job.VALLEYELEV - 1e-3f) << "layer line " << m << " point " << i;
        if (x >= g.SURFSTA(1) && x <= g.SURFSTA(g.NSURF)) {
          EXPECT_LE(y, YELEV(x, g.SURFSTA, g.SURFELEV, g.NSURF) + 2e-3f)
              << "layer line " << m << " above the surface at " << x;
        }
      }
    }
  }
}

}  // namespace
}  // namespace orvane::spillway::test
