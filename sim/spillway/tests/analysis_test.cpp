// The integrity analysis end to end: every example deck run by TarvoSim, its
// run summary blocks, result lines and final eroded profiles read back and
// checked against the geometry (profile inside the ground, area balance), plus
// the outcomes the examples are built for and the per-width independence.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim/spillway/analysis.h"
#include "sim/spillway/driver.h"
#include "sim/spillway/surface.h"
#include "sim/spillway/tests/harness.h"

namespace orvane::spillway::test {
namespace {

struct Pt {
  double x, z;
};

// One block of the final eroded profile file.
struct Dg6Block {
  std::vector<std::string> lines;
  double valley = 0;
  std::vector<Pt> surface, eroded;
  int nlay = 0;
  std::vector<std::string> layerNames;
};

double num(const std::string& s) {
  return std::stod(s);
}

std::vector<Pt> points(const std::vector<std::string>& l, std::size_t& i, int n) {
  std::vector<Pt> p;
  for (int k = 0; k < n; ++k, ++i)
    p.push_back({num(l.at(i).substr(0, 10)), num(l.at(i).substr(14, 10))});
  return p;
}

std::vector<Dg6Block> readDg6(const fs::path& path) {
  const auto l = ReadLines(path);
  std::vector<Dg6Block> blocks;
  std::size_t i = 0;
  while (i < l.size()) {
    Dg6Block b;
    const std::size_t start = i;
    EXPECT_EQ(l[i].rfind("GRAPH 6 VEXA 01.0.0   ", 0), 0u) << l[i];
    i += 2;
    b.valley = num(l.at(i).substr(43, 10));
    ++i;
    const int ns = std::stoi(l.at(i).substr(0, 2));
    ++i;
    b.surface = points(l, i, ns);
    const int ne = std::stoi(l.at(i).substr(0, 3));
    ++i;
    b.eroded = points(l, i, ne);
    b.nlay = std::stoi(l.at(i).substr(0, 2));
    ++i;
    for (int m = 0; m < b.nlay; ++m) {
      const int n = std::stoi(l.at(i).substr(0, 2));
      b.layerNames.push_back(l.at(i).substr(12, 10));
      ++i;
      points(l, i, n);
    }
    b.lines.assign(l.begin() + static_cast<long>(start), l.begin() + static_cast<long>(i));
    blocks.push_back(b);
  }
  return blocks;
}

// Elevation of a polyline at x (the lowest of coincident points at a vertical step).
double elevationAt(const std::vector<Pt>& p, double x) {
  double best = 1e30;
  for (std::size_t i = 1; i < p.size(); ++i) {
    const Pt& a = p[i - 1];
    const Pt& b = p[i];
    if (x < a.x - 1e-9 || x > b.x + 1e-9) continue;
    const double z =
        b.x - a.x < 1e-9 ? std::min(a.z, b.z) : a.z + (b.z - a.z) * (x - a.x) / (b.x - a.x);
    best = std::min(best, z);
  }
  return best;
}

double areaAbove(const std::vector<Pt>& p, double valley) {
  double a = 0;
  for (std::size_t i = 1; i < p.size(); ++i)
    a += (p[i].x - p[i - 1].x) * ((p[i].z + p[i - 1].z) / 2 - valley);
  return a;
}

std::vector<double> bottomWidths(const std::vector<std::string>& deck) {
  std::vector<double> w;
  for (const auto& l : deck) {
    if (l.rfind("BTMWIDTH", 0) != 0) continue;
    const std::string c = l + std::string(80, ' ');
    for (int k = 20; k < 70; k += 10) {
      const std::string f = c.substr(k, 10);
      if (f.find_first_not_of(' ') != std::string::npos) w.push_back(num(f));
    }
  }
  return w;
}

struct Outputs {
  std::vector<std::string> listing, dis;
  std::vector<Dg6Block> dg6;
};

Outputs runDeck(const std::string& tag, const std::string& file,
                const std::vector<std::string>& deck) {
  const TempDir dir("spillway_integ_" + tag);
  writeDeck(dir / file, deck);
  runTarvo(dir.path(), {file});
  Outputs r;
  const std::string stem = fs::path(file).stem().string();
  r.listing = ReadLines(dir / (stem + ".OUT"));
  r.dis = ReadLines(dir / (stem + ".DIS"));
  if (fs::exists(dir / (stem + ".DG6"))) r.dg6 = readDg6(dir / (stem + ".DG6"));
  return r;
}

std::vector<std::string> exampleNames() {
  std::vector<std::string> names;
  for (const auto& e :
       fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SpillwayDecks"))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Indices of the result lines ("Spillway ---") in a listing.
std::vector<std::size_t> resultLines(const std::vector<std::string>& l) {
  std::vector<std::size_t> r;
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i].rfind(std::string(11, ' ') + "Spillway ---", 0) == 0) r.push_back(i);
  return r;
}

bool contains(const std::vector<std::string>& l, const std::string& text) {
  return std::any_of(l.begin(), l.end(),
                     [&](const std::string& s) { return s.find(text) != std::string::npos; });
}

TEST(IntegrityRun, EveryExampleGivesBlocksResultLinesAndAnErodedProfileInsideTheGround) {
  const auto names = exampleNames();
  ASSERT_GE(names.size(), 5u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto deck = exampleDeck(name);
    const Outputs r = runDeck("all_" + name, name, deck);
    const auto widths = bottomWidths(deck);
    const auto results = resultLines(r.listing);
    // Every width of the examples completes: one block, one result line, one profile each.
    ASSERT_EQ(results.size(), widths.size());
    ASSERT_EQ(r.dis.size(), 33 * widths.size());
    ASSERT_EQ(r.dg6.size(), widths.size());
    for (std::size_t w = 0; w < widths.size(); ++w) {
      SCOPED_TRACE(w);
      const auto b = r.dis.begin() + static_cast<long>(33 * w);
      const std::vector<std::string> dis(b, b + 33);
      for (const std::string& line : dis)
        EXPECT_TRUE(line == "N/A" || line == "Breach" || line.size() == 10 || line.size() == 8)
            << line;
      EXPECT_DOUBLE_EQ(num(dis[3]), widths[w]);

      // The result line agrees with the block: duration, and the distance or the breach.
      const std::string& res = r.listing[results[w]];
      EXPECT_EQ(res.substr(23, 9),
                std::string(9 - std::to_string(static_cast<int>(num(dis[1]))).size() - 2, ' ') +
                    std::to_string(static_cast<int>(num(dis[1]))) + ".0");
      if (dis[5] == "Breach") {
        EXPECT_NE(res.find(">>>BREACH<<<"), std::string::npos);
        EXPECT_NE(r.listing[results[w] + 1].find("Depth ="), std::string::npos);
        EXPECT_NO_THROW(num(dis[6]));
      } else {
        EXPECT_EQ(dis[6], "N/A");
        EXPECT_NEAR(num(res.substr(40, 7)), num(dis[5]), 0.51);
      }

      // Final eroded profile: inside the ground, above the valley floor, stations in order.
      const Dg6Block& g = r.dg6[w];
      ASSERT_GE(g.eroded.size(), 2u);
      for (std::size_t i = 0; i < g.eroded.size(); ++i) {
        const Pt& p = g.eroded[i];
        if (i > 0) {
          EXPECT_GE(p.x, g.eroded[i - 1].x);
        }
        EXPECT_GE(p.z, g.valley - 0.005) << p.x;
        EXPECT_LE(p.z, elevationAt(g.surface, p.x) + 0.01 + 0.005) << p.x;
      }
      // Areas: 0 <= eroded <= original, percentage = 100 x ratio, and the
      // eroded area equals the area between the two profiles of the graph file.
      const double orig = num(dis[28]), eroded = num(dis[29]), pct = num(dis[30]);
      EXPECT_GE(eroded, -0.005);
      EXPECT_LE(eroded, orig + 0.005);
      EXPECT_NEAR(pct, 100 * eroded / orig, 0.01);
      const double between = areaAbove(g.surface, g.valley) - areaAbove(g.eroded, g.valley);
      EXPECT_NEAR(between, eroded, 0.5 + 0.002 * orig);
    }
  }
}

TEST(IntegrityRun, ExamplesShowTheirOutcomes) {
  // A well-vegetated spillway under a small flood: no headcut, nothing eroded.
  Outputs r = runDeck("birch", "BirchHollow.AS1", exampleDeck("BirchHollow.AS1"));
  EXPECT_TRUE(contains(r.listing, "             No headcut formed in the spillway."));
  ASSERT_EQ(r.dis.size(), 33u);
  for (int i = 8; i < 17; ++i) EXPECT_EQ(r.dis[i], "N/A") << i + 1;
  EXPECT_EQ(r.dis[29], "      0.00");
  EXPECT_EQ(r.dg6.at(0).eroded.size(), r.dg6.at(0).surface.size());

  // Bare sand under a long flood: the headcut breaches the crest.
  r = runDeck("sandy", "SandyFork.AS1", exampleDeck("SandyFork.AS1"));
  EXPECT_TRUE(contains(r.listing, ">>>BREACH<<<"));
  ASSERT_EQ(r.dis.size(), 33u);
  EXPECT_EQ(r.dis[5], "Breach");
  const auto it = std::find_if(r.listing.begin(), r.listing.end(), [](const std::string& s) {
    return s.find("time equal approximately") != std::string::npos;
  });
  ASSERT_NE(it, r.listing.end());
  EXPECT_EQ(num(it->substr(it->find("approximately") + 14, 7)), num(r.dis[6]));
  // The breached crest: the most upstream headcut stands at the upstream edge of the crest.
  EXPECT_EQ(r.dis[4], "       40.");

  // Layers under topsoil and general fill with a crest barrier: its depth
  // defaults to the crest height above the valley floor, at most 20 ft, and it
  // stands 0.1 ft downstream of the point before the crest point.
  r = runDeck("oak", "OakRidge.AS1", exampleDeck("OakRidge.AS1"));
  EXPECT_TRUE(contains(
      r.listing,
      "             Crest Barrier placed at Station  130.10 with a depth of    20.00 feet."));
  ASSERT_EQ(r.dg6.size(), 2u);
  std::vector<std::string> names = r.dg6[0].layerNames;
  EXPECT_GE(r.dg6[0].nlay, 5);
  for (const char* n :
       {"T/S_Fill  ", "Gen_Fill  ", "Lean Clay ", "Sandy Silt", "Gravel    ", "Sandstone "})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST(IntegrityRun, EachWidthStandsOnItsOwn) {
  // Two widths against the second alone: the same block apart from the counts.
  auto both = exampleDeck("OakRidge.AS1");
  auto single = both;
  setCols(single, "BTMWIDTH", 21, "140       " + std::string(10, ' '));
  const Outputs a = runDeck("indep_both", "OakRidge.AS1", both);
  const Outputs b = runDeck("indep_single", "OakRidge.AS1", single);
  ASSERT_EQ(a.dis.size(), 66u);
  ASSERT_EQ(b.dis.size(), 33u);
  for (int i = 0; i < 31; ++i) EXPECT_EQ(a.dis[33 + i], b.dis[i]) << "line " << i + 1;
  ASSERT_EQ(a.dg6.size(), 2u);
  ASSERT_EQ(b.dg6.size(), 1u);
  EXPECT_EQ(std::vector<std::string>(a.dg6[1].lines.begin() + 2, a.dg6[1].lines.end()),
            std::vector<std::string>(b.dg6[0].lines.begin() + 2, b.dg6[0].lines.end()));
  EXPECT_EQ(a.listing[resultLines(a.listing).at(1)], b.listing[resultLines(b.listing).at(0)]);

  // The same for the breaching deck with a second, narrower width first.
  auto sandyBoth = exampleDeck("SandyFork.AS1");
  setCols(sandyBoth, "BTMWIDTH", 21, "30        50        ");
  const Outputs c = runDeck("indep_sandy", "SandyFork.AS1", sandyBoth);
  const Outputs d = runDeck("indep_sandy1", "SandyFork.AS1", exampleDeck("SandyFork.AS1"));
  ASSERT_EQ(c.dis.size(), 66u);
  for (int i = 0; i < 31; ++i) EXPECT_EQ(c.dis[33 + i], d.dis[i]) << "line " << i + 1;

  // With a barrier and a crest barrier that the headcuts reach and exceed: the
  // event steps and heights of the first width do not leak into the second.
  auto barred = exampleDeck("SandyFork.AS1");
  setCols(barred, "ASCOORD", 41, "120.0     12.0      " + std::string(10, ' '));
  auto barredBoth = barred;
  setCols(barredBoth, "BTMWIDTH", 21, "30        50        ");
  const Outputs e = runDeck("indep_barred", "SandyFork.AS1", barredBoth);
  const Outputs f = runDeck("indep_barred1", "SandyFork.AS1", barred);
  ASSERT_EQ(e.dis.size(), 66u);
  ASSERT_EQ(f.dis.size(), 33u);
  EXPECT_EQ(f.dis[5], "Breach");
  EXPECT_EQ(f.dis[18], "    120.00");
  EXPECT_TRUE(
      contains(f.listing, "The first headcut to exceed barrier depth at the crest barrier"));
  for (int i = 0; i < 31; ++i) EXPECT_EQ(e.dis[33 + i], f.dis[i]) << "line " << i + 1;
}

// Oak Ridge under eight times its flood with a 4-ft crest barrier: the most upstream headcut
// reaches the barrier at the crest 17.6 ft high and so undermines it. The listing and the
// run summary both tell of a breach, at the same time and with the same depth.
TEST(IntegrityRun, HeadcutDeeperThanTheCrestBarrierBreachesInBothFiles) {
  auto deck = exampleDeck("OakRidge.AS1");
  setCols(deck, "ASCOORD", 51, "4.0       ");
  const char* flows[] = {"0         320       1200      3040      5760",
                         "8640      10560     11200     10640     9200",
                         "7520      6000      4720      3680      2800",
                         "2080      1520      1120      800       560",
                         "360       224       120       48        0"};
  for (int row = 2; row <= 6; ++row) setRowCols(deck, "HYD", row, 21, flows[row - 2]);
  const Outputs r = runDeck("cbx", "OakRidge.AS1", deck);
  ASSERT_EQ(r.dis.size(), 66u);
  const auto results = resultLines(r.listing);
  ASSERT_EQ(results.size(), 2u);
  // The first width (80 ft): the barrier is exceeded at 14 h with the headcut 17.6 ft high.
  EXPECT_EQ(r.dis[5], "Breach");
  EXPECT_EQ(r.dis[6], "   14.00");
  EXPECT_EQ(r.dis[7], "      17.6");
  EXPECT_NE(r.listing[results[0]].find(">>>BREACH<<<"), std::string::npos);
  EXPECT_EQ(r.listing[results[0] + 1], "                 Depth =   17.6 ft");
  const long at = findBlock(r.listing, {"             The headcut BREACHED the spillway crest at",
                                        "             time equal approximately   14.00 hours."});
  ASSERT_GE(at, 0);
  EXPECT_LT(static_cast<std::size_t>(at), results[0]);
  // Every width: "Breach" in the summary exactly when the result line shows the breach.
  for (std::size_t w = 0; w < 2; ++w)
    EXPECT_EQ(r.dis[33 * w + 5] == "Breach",
              r.listing[results[w]].find(">>>BREACH<<<") != std::string::npos)
        << w;
}

// A later start of the same flood shifts the clock times of its events, never the duration
// of significant flow (line 2) nor the erosion.
TEST(IntegrityRun, FlowDurationDoesNotCountTheStartTime) {
  auto later = exampleDeck("CedarCreek.AS1");
  setRowCols(later, "HYD", 1, 31, "5.0       ");
  const Outputs a = runDeck("dur0", "CedarCreek.AS1", exampleDeck("CedarCreek.AS1"));
  const Outputs b = runDeck("dur5", "CedarCreek.AS1", later);
  ASSERT_EQ(a.dis.size(), 33u);
  ASSERT_EQ(b.dis.size(), 33u);
  EXPECT_EQ(a.dis[1], "       29.");
  EXPECT_EQ(b.dis[1], a.dis[1]);
  // Headcut, stations, heights, reach values and areas: the same.
  for (int i : {0, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16, 28, 29, 30})
    EXPECT_EQ(b.dis[i], a.dis[i]) << "line " << i + 1;
  // The time of the reach failure is a clock time: 5 h later.
  ASSERT_NE(a.dis[8], "N/A");
  EXPECT_NEAR(num(b.dis[8]), num(a.dis[8]) + 5, 0.005);
  const auto ra = resultLines(a.listing), rb = resultLines(b.listing);
  ASSERT_EQ(ra.size(), 1u);
  ASSERT_EQ(rb.size(), 1u);
  EXPECT_EQ(a.listing[ra[0]], b.listing[rb[0]]);
}

// Mill Run's own headcut relation (its MORDU card): a material ten times harder to erode
// (headcut index x 10) loses less ground at every width, never more.
TEST(IntegrityRun, MillRunRelationErodesHarderMaterialLess) {
  const auto deck = exampleDeck("MillRun.AS2");
  auto harder = deck;
  const char* index[] = {"3.0", "9.0", "450.0"};
  for (int row = 1; row <= 3; ++row) setRowCols(harder, "ASMATERIAL", row, 61, index[row - 1]);
  const Outputs a = runDeck("mordu1", "MillRun.AS2", deck);
  const Outputs b = runDeck("mordu10", "MillRun.AS2", harder);
  ASSERT_EQ(a.dis.size(), 66u);
  ASSERT_EQ(b.dis.size(), 66u);
  for (std::size_t w = 0; w < 2; ++w) {
    SCOPED_TRACE(w);
    EXPECT_GT(num(a.dis[33 * w + 29]), 0.0);
    EXPECT_LT(num(b.dis[33 * w + 29]), num(a.dis[33 * w + 29]));
  }
}

TEST(IntegrityRun, WidthWithoutFlowSectionIsSkippedAndReportsNoDistance) {
  // A width of 0 ft with vertical sides (side slope 0): no flow section. It is
  // skipped with a message and writes no block; its result line gives no
  // distance; the next width runs as alone. (A negative width is refused.)
  auto deck = exampleDeck("OakRidge.AS1");
  setCols(deck, "ASDATA", 41, "0.0       ");
  setCols(deck, "BTMWIDTH", 21, "0         80        ");
  const Outputs r = runDeck("skip", "OakRidge.AS1", deck);
  auto single = exampleDeck("OakRidge.AS1");
  setCols(single, "ASDATA", 41, "0.0       ");
  setCols(single, "BTMWIDTH", 21, "80        " + std::string(10, ' '));
  const Outputs s = runDeck("skip_single", "OakRidge.AS1", single);
  EXPECT_TRUE(
      contains(r.listing, " ***** Message - No Integrity Analysis, bottom width plus side slope"));
  const auto results = resultLines(r.listing);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(r.listing[results[0]].substr(32), std::string(8, ' ') + "    N/A");
  EXPECT_EQ(r.listing[results[1]], s.listing[resultLines(s.listing).at(0)]);
  ASSERT_EQ(r.dis.size(), 33u);
  for (int i = 0; i < 31; ++i) EXPECT_EQ(r.dis[i], s.dis[i]) << "line " << i + 1;
}

TEST(IntegrityRun, HighestFirstPointKeepsTheWholeProfile) {
  // The profile starts at its highest point: a level reach of 1 ft is put in
  // front and the last point (the valley end) is still there.
  auto deck = exampleDeck("SandyFork.AS1");
  const std::size_t row = lineOf(deck, "ASSPRFL") + 1;
  deck[row] = "          40.0      431.0     70.0      430.0     170.0     424.0";
  deck[row + 1] = "          260.0     400.0";
  std::size_t s = lineOf(deck, "ASSURFACE");
  deck.erase(deck.begin() + static_cast<long>(s + 1));
  const Outputs r = runDeck("highfirst", "SandyFork.AS1", deck);
  ASSERT_EQ(r.dg6.size(), 1u);
  const auto& surf = r.dg6[0].surface;
  ASSERT_EQ(surf.size(), 5u);
  EXPECT_DOUBLE_EQ(surf.front().x, 39.0);
  EXPECT_DOUBLE_EQ(surf.front().z, 431.0);
  EXPECT_DOUBLE_EQ(surf.back().x, 260.0);
  EXPECT_DOUBLE_EQ(surf.back().z, 400.0);
  EXPECT_EQ(r.dis.size(), 33u);
}

// A job loaded and built in process, ready for the bottom-width runs, with
// its listing in dir/name.OUT.
Loaded builtJob(const std::string& example, const fs::path& dir, const std::string& name) {
  Loaded l = loadDeck(exampleDeck(example));
  Sim& sim = *l.sim;
  sim.files.graphName = (dir / name).string();
  sim.listing.create((dir / (name + ".OUT")).string());
  UNTYCK(sim);
  ROUTE_ESF(sim);
  return l;
}

// Replaces the job's spillway surface by the given points (uniform roughness,
// no cover, maintenance code 3) and keeps it as the surface of every width.
void setBareSurface(Sim& sim, const std::vector<Pt>& pts) {
  Geometry& g = sim.geo;
  const int n = static_cast<int>(pts.size());
  for (auto* v : {&g.SURFSTA, &g.SURFELEV, &g.SURFCI, &g.SURFCOVER, &g.SURFROOT})
    v->assign(n, 0.0f);
  g.SURFMAINT.assign(n, 3);
  for (int i = 1; i <= n; ++i) {
    g.SURFSTA(i) = static_cast<float>(pts[i - 1].x);
    g.SURFELEV(i) = static_cast<float>(pts[i - 1].z);
    g.SURFCI(i) = 0.03f;
    g.SURFROOT(i) = 0.499f;
  }
  g.NSURF = n;
  saveSurface(sim);
}

TEST(IntegrityRun, VerticalPairWithoutRunStaysOneVerticalDrop) {
  // Two vertical reaches in a row, the first without horizontal run: they
  // merge into one vertical drop of their combined height, analysed as such.
  const TempDir dir("spillway_vertical_pair");
  Loaded l = builtJob("SandyFork.AS1", dir.path(), "vp");
  Sim& sim = *l.sim;
  ASSERT_EQ(sim.run.INPERR, 0);
  Geometry& g = sim.geo;
  const std::vector<Pt> pts = {{0, 430},   {40, 431},    {70, 431}, {170, 424},
                               {170, 414}, {170.1, 404}, {260, 400}};
  const int n = static_cast<int>(pts.size());
  setBareSurface(sim, pts);
  EXPECT_TRUE(UNTSET(sim, 50.0f));
  EXPECT_EQ(sim.ana.INTEGWARN[1], 0);
  EXPECT_EQ(g.NSURF, n - 1);
  sim.listing.close();
  EXPECT_TRUE(contains(ReadLines(dir / "vp.OUT"),
                       "             Reach   4:  20.00 ft Vertical at Station    170."));
}

TEST(IntegrityRun, VerticalWithNegligibleDropIsRejected) {
  // A vertical reach of 0.08 ft below the crest: the two lines of the
  // integration, then the error of the integrity run; no block, no distance.
  const TempDir dir("spillway_small_drop");
  Loaded l = builtJob("SandyFork.AS1", dir.path(), "sd");
  Sim& sim = *l.sim;
  ASSERT_EQ(sim.run.INPERR, 0);
  const std::vector<Pt> pts = {{0, 430},   {40, 431},          {70, 431},
                               {170, 424}, {170.0005, 423.92}, {260, 400}};
  setBareSurface(sim, pts);
  EXPECT_FALSE(UNTSET(sim, 50.0f));
  EXPECT_EQ(sim.ana.INTEGWARN[1], 5);
  EXPECT_EQ(sim.run.INPERR, 1);
  sim.listing.close();
  const auto out = ReadLines(dir / "sd.OUT");
  EXPECT_GE(
      findBlock(out,
                {" INAPPROPRIATE INPUT:  Adverse or zero drop vertical downstream of crest.",
                 " Execution terminated", "", " ***** Error(111) - Integrity Analysis terminated.",
                 "", std::string(20, ' ') + "Adverse slope reach or vertical with negligible drop",
                 std::string(20, ' ') + "Downstream of crest."}),
      0);
}

TEST(IntegrityRun, TooManyScenariosEndTheWidthWithItsError) {
  // With room for a single headcut scenario the integration stops with code 4:
  // the error text, no block, no distance.
  Loaded l = loadDeck(exampleDeck("SandyFork.AS1"));
  Sim& sim = *l.sim;
  ASSERT_EQ(sim.run.JOBSTAT, 0);
  const TempDir dir("spillway_capacity");
  sim.files.graphName = (dir / "cap").string();
  ASSERT_TRUE(sim.listing.create((dir / "cap.OUT").string()));
  UNTYCK(sim);
  ASSERT_EQ(sim.run.INPERR, 0);
  ROUTE_ESF(sim);
  saveSurface(sim);
  sim.run.counts.NCELLS = 1;
  EXPECT_FALSE(UNTSET(sim, 50.0f));
  EXPECT_EQ(sim.ana.INTEGWARN[1], 4);
  EXPECT_EQ(sim.run.NERROR, 1);
  sim.listing.close();
  const auto out = ReadLines(dir / "cap.OUT");
  const long at = findBlock(
      out, {"", " ***** Error(111) - Integrity Analysis terminated.", "",
            std::string(20, ' ') + "Too many possible headcuts or too many points in eroded",
            std::string(20, ' ') + "surface.  Program array Dimensions exceeded."});
  EXPECT_GE(at, 0);
  EXPECT_FALSE(fs::exists(dir / "cap.DG6"));
}

}  // namespace
}  // namespace orvane::spillway::test
