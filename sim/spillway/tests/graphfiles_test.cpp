// Graph files: record layouts, counts too wide for their fields, and the
// blocks of every example deck read back and checked against each other.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "sim/spillway/graphfiles.h"
#include "sim/spillway/surface.h"
#include "sim/spillway/tests/harness.h"

namespace orvane::spillway::test {
namespace {

TEST(GraphFiles, CountFields) {
  struct Case {
    long long n;
    int w, blanks;
    const char* text;
  } cases[] = {
      {7, 2, 4, " 7    "}, {99, 2, 4, "99    "}, {100, 2, 4, "100   "}, {12345, 2, 4, "12345 "},
      {0, 3, 0, "  0"},    {999, 3, 0, "999"},   {1000, 3, 0, "1000"},  {150, 2, 0, "150"},
  };
  for (const auto& c : cases) EXPECT_EQ(countField(c.n, c.w, c.blanks), c.text) << c.n;
}

TEST(GraphFiles, HydrographOrdinatesEndTwoAfterTheLastFall) {
  struct Case {
    std::vector<float> q;
    int32_t n;
  } cases[] = {
      {{0, 10, 50, 20, 5, 0.05f, 0.05f}, 7},
      {{0, 10, 50, 20, 5, 5, 5, 5}, 7},
      {{0, 10, 50, 40, 5, 5, 5, 5, 5, 5}, 7},
      {{0, 1, 2, 3, 3.05f}, 0},  // never falls by more than 0.1
      {{5}, 0},
      {{5, 4}, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(graphOrdinates(c.q.data(), static_cast<int32_t>(c.q.size())), c.n) << c.q.size();
}

// A Sim whose graph files go to dir/name.
std::unique_ptr<Sim> graphSim(const fs::path& dir, const std::string& name) {
  auto sim = std::make_unique<Sim>();
  sim->files.graphName = (dir / name).string();
  sim->listing.create((dir / (name + ".OUT")).string());
  sim->run.HDRTEXT = "Test header" + std::string(39, ' ');
  sim->run.RUNDATE = "12/14/2026";
  sim->run.RUNTIME = "10:11:12";
  return sim;
}

TEST(GraphFiles, FinalErodedHeadingAndExistingProfileValleyValue) {
  const TempDir dir("spillway_graph_kinds");
  auto sim = graphSim(dir.path(), "dam");
  Geometry& g = sim->geo;
  g.NSURF = 2;
  g.SURFSTA.assign(2);
  g.SURFELEV.assign(2);
  g.SURFSTA(1) = 0;
  g.SURFELEV(1) = 1000;
  g.SURFSTA(2) = 100;
  g.SURFELEV(2) = 980.5f;
  g.IHIGHPT = 1;
  sim->job.IEXITEND = 2;
  sim->job.SURFTYPE = 'N';
  GFILEOPEN(*sim, 6, 0.0f, 0.0f, 0, 25.9f);
  GFILEOPEN(*sim, 5, 0.0f, 0.0f, 0, 1000.0f);
  g.SURFELEV(2) = 40.0f;
  GFILEOPEN(*sim, 5, 0.0f, 0.0f, 0, 1000.0f);
  // The graph files are renamed from their temporaries when the run ends.
  EXPECT_FALSE(fs::exists(dir / "dam.DG6"));
  ASSERT_TRUE(closeOutputs(*sim));
  const std::string full = (dir / "dam").string();
  const auto dg6 = ReadLines(dir / "dam.DG6");
  ASSERT_GE(dg6.size(), 3u);
  EXPECT_EQ(dg6[0], "GRAPH 6 VEXA 01.0.0   " + full + ".DG6 FINAL ERODED+GEOL. BW=   25");
  EXPECT_EQ(dg6[1], "Test header" + std::string(39, ' ') + "  12/14/2026    10:11:12");
  EXPECT_EQ(dg6[2], "N          0.00          0.00        100.00          0.00");
  const auto dg5 = ReadLines(dir / "dam.DG5");
  ASSERT_EQ(dg5.size(), 2u * 8u);  // two blocks: 5 records, no existing points, 2 surface points
  EXPECT_EQ(dg5[0], "GRAPH 5 VEXA 01.0.0   " + full + ".DG5 EXIST.+ASPROFILE CR= 1000.00");
  EXPECT_EQ(dg5[2].substr(47), "    980.50");      // valley 0: the last surface elevation
  EXPECT_EQ(dg5[8 + 2].substr(47), "      0.00");  // less than 50 ft above: the valley
  EXPECT_EQ(dg5[4], " 0");
  EXPECT_EQ(dg5[5], " 2");
  EXPECT_EQ(dg5[6], "      0.00       1000.00");
}

TEST(GraphFiles, MaterialLineOfHundredPointsKeepsLaterColumns) {
  const TempDir dir("spillway_graph_wide");
  auto sim = graphSim(dir.path(), "dam");
  Job& job = sim->job;
  job.NCOORD = 1;
  job.NPTMAT.assign(1, 100);
  job.XMAT.assignColumn(1, 100);
  job.YMAT.assignColumn(1, 100);
  for (int i = 1; i <= 100; ++i) {
    job.XMAT(i, 1) = static_cast<float>(i);
    job.YMAT(i, 1) = 50;
  }
  job.MATDESC.assign(1, "Lean Clay ");
  job.MATNAME.assign(1, std::string(30, ' '));
  GFILEOPEN(*sim, 1, 10.0f, 5.0f, 0, 0.0f);
  ASSERT_TRUE(closeOutputs(*sim));
  const auto dg1 = ReadLines(dir / "dam.DG1");
  ASSERT_EQ(dg1.size(), 105u);
  EXPECT_EQ(dg1[3].substr(0, 6), " 1    ");
  EXPECT_EQ(dg1[4].substr(0, 16), "100   Lean Clay ");  // description still at column 7
}

TEST(GraphFiles, OpenFailureIsReportedAndCounted) {
  const TempDir dir("spillway_graph_fail");
  auto sim = graphSim(dir.path(), "dam");
  fs::create_directories(dir / "dam.DG4");  // a folder where the file is written
  GFILEOPEN(*sim, 4, 0.0f, 50.0f, 0, 50.0f);
  sim->listing.close();
  EXPECT_EQ(sim->run.NERROR, 1);
  const auto out = ReadLines(dir / "dam.OUT");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], "  ERROR IN OPENING FILE, UNIT =  20");
  EXPECT_EQ(out[1].rfind("  GFileOpen Open file error, iostat =  ", 0), 0u);
}

// --- Every example deck, run end to end ------------------------------------

struct XY {
  double x, y;
};
using Pts = std::vector<XY>;

double num(const std::string& s) {
  return std::stod(s);
}

Pts readPoints(const std::vector<std::string>& r, std::size_t& i, int n) {
  Pts p;
  for (int k = 0; k < n; ++k, ++i) {
    EXPECT_EQ(r[i].size(), 24u) << r[i];
    EXPECT_EQ(r[i].substr(10, 4), "    ");
    p.push_back({num(r[i].substr(0, 10)), num(r[i].substr(14, 10))});
  }
  return p;
}

// Elevation of a line at x (linear; the first station of equals), or NAN outside it.
double at(const Pts& p, double x) {
  if (p.empty() || x < p.front().x - 1e-9 || x > p.back().x + 1e-9) return NAN;
  for (std::size_t i = 1; i < p.size(); ++i)
    if (x <= p[i].x + 1e-9) {
      const double dx = p[i].x - p[i - 1].x;
      return dx <= 0 ? p[i - 1].y : p[i - 1].y + (x - p[i - 1].x) * (p[i].y - p[i - 1].y) / dx;
    }
  return p.back().y;
}

void expectIncreasing(const Pts& p, bool strictly, const std::string& what) {
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (strictly) {
      EXPECT_GT(p[i].x, p[i - 1].x) << what << " point " << i + 1;
    } else {
      EXPECT_GE(p[i].x, p[i - 1].x) << what << " point " << i + 1;
    }
  }
}

std::vector<fs::path> exampleDecks() {
  std::vector<fs::path> decks;
  for (const auto& e :
       fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SpillwayDecks"))
    decks.push_back(e.path());
  std::sort(decks.begin(), decks.end());
  return decks;
}

// The deck's cards of one control word (columns 1-10 starting with word).
std::vector<std::string> cardsOf(const std::vector<std::string>& deck, const std::string& word) {
  std::vector<std::string> r;
  for (const auto& l : deck)
    if (l.rfind(word, 0) == 0) r.push_back(l);
  return r;
}

TEST(GraphFiles, EveryExampleDeckWritesItsBlocksInTheCurrentFolder) {
  const auto decks = exampleDecks();
  ASSERT_FALSE(decks.empty());
  for (const fs::path& path : decks) {
    const std::string stem = path.stem().string();
    SCOPED_TRACE(stem);
    const TempDir dir("spillway_graph_" + stem);
    fs::create_directories(dir / "decks");
    const auto deck = ReadLines(path);
    writeDeck(dir / "decks" / path.filename(), deck);
    runTarvo(dir.path(), {"decks/" + path.filename().string()});
    for (int k = 1; k <= 6; ++k)
      EXPECT_FALSE(fs::exists(dir / "decks" / (stem + ".DG" + std::to_string(k))));

    // Job values from the deck itself.
    const bool existing = [&] {
      const auto c = cardsOf(deck, "ASCOORD");
      return !c.empty() && c[0].size() > 30 && c[0].substr(30, 10).find('Y') != std::string::npos;
    }();
    const double valley = num(cardsOf(deck, "POOLDATA").at(0).substr(60, 10));
    std::vector<double> widths;
    {
      const std::string w = cardsOf(deck, "BTMWIDTH").at(0) + std::string(80, ' ');
      for (int c = 20; c < 70; c += 10)
        if (w.substr(c, 10).find_first_not_of(' ') != std::string::npos)
          widths.push_back(num(w.substr(c, 10)));
    }

    // Geology block: the material lines of the deck, stations not decreasing.
    const std::string geoName = stem + (existing ? ".DG2" : ".DG1");
    EXPECT_FALSE(fs::exists(dir / (stem + (existing ? ".DG1" : ".DG2"))));
    const auto g = ReadLines(dir / geoName);
    ASSERT_GE(g.size(), 4u);
    EXPECT_EQ(g[0].rfind("GRAPH " + std::string(existing ? "2" : "1") + " VEXA 01.0.0   " +
                             geoName + " GEOLOGY SURFACES",
                         0),
              0u);
    const int ncoord = std::stoi(g[3].substr(0, 2));
    EXPECT_EQ(ncoord, static_cast<int>(cardsOf(deck, "ASCOORD").size()));
    std::size_t i = 4;
    std::vector<Pts> materials;
    for (int m = 0; m < ncoord; ++m) {
      const int n = std::stoi(g[i].substr(0, 2));
      ++i;
      materials.push_back(readPoints(g, i, n));
      expectIncreasing(materials.back(), false, "material line");
    }
    EXPECT_EQ(i, g.size());  // one block per job

    // Hydrograph blocks: one per bottom width.
    const auto h = ReadLines(dir / (stem + ".DG4"));
    std::size_t at4 = 0;
    for (double w : widths) {
      ASSERT_LT(at4 + 5, h.size());
      EXPECT_EQ(h[at4], "GRAPH 4 VEXA 01.0.0   " + stem + ".DG4 HYDROGRAPHS In+Out");
      EXPECT_EQ(h[at4 + 2].size(), 26u);
      EXPECT_EQ(h[at4 + 2].substr(0, 20), " 0          0.00    ");
      EXPECT_DOUBLE_EQ(num(h[at4 + 2].substr(20, 6)), w);
      EXPECT_EQ(h[at4 + 3], " 2");
      EXPECT_EQ(h[at4 + 4].size(), 15u);
      EXPECT_EQ(h[at4 + 4].substr(8, 4), "    ");
      const int n = std::stoi(h[at4 + 4].substr(12, 3));
      EXPECT_GT(n, 0);
      at4 += 5;
      for (int k = 0; k < n; ++k, ++at4) EXPECT_EQ(h.at(at4).size(), 10u);
    }
    EXPECT_EQ(at4, h.size());

    if (existing) {
      EXPECT_FALSE(fs::exists(dir / (stem + ".DG5")));
      continue;
    }
    // Existing-profile block: first record, existing ground and spillway surface.
    const auto p = ReadLines(dir / (stem + ".DG5"));
    ASSERT_GE(p.size(), 6u);
    ASSERT_GE(p[0].size(), 8u);
    EXPECT_EQ(p[0].substr(0, p[0].size() - 8),
              "GRAPH 5 VEXA 01.0.0   " + stem + ".DG5 EXIST.+ASPROFILE CR=");
    const double crestElev = num(p[0].substr(p[0].size() - 8));
    EXPECT_EQ(p[2].size(), 57u);
    EXPECT_EQ(p[2][0], 'N');
    std::size_t j = 5;
    const Pts ex = readPoints(p, j, std::stoi(p[4].substr(0, 2)));
    const int nsurf = std::stoi(p[j].substr(0, 2));
    ++j;
    const Pts surf = readPoints(p, j, nsurf);
    EXPECT_EQ(j, p.size());
    expectIncreasing(ex, true, "existing ground");
    expectIncreasing(surf, true, "spillway surface");
    // The crest of the record is the highest point of the surface; record 3
    // gives the crest station and the valley floor.
    double top = -1e30;
    for (const auto& q : surf) top = std::max(top, q.y);
    EXPECT_NEAR(crestElev, top, 0.006);
    EXPECT_NEAR(num(p[2].substr(47, 10)), valley, 0.006);
    EXPECT_NEAR(at(surf, num(p[2].substr(19, 10))), top, 0.006);
    // Both lines end at the valley floor and never lie below it.
    EXPECT_NEAR(ex.back().y, valley, 0.006);
    EXPECT_NEAR(surf.back().y, valley, 0.006);
    for (const auto& q : ex) EXPECT_GE(q.y, valley - 0.006);
    for (const auto& q : surf) EXPECT_GE(q.y, valley - 0.006);
    // Where the surface was cut, it ends at the valley floor: its last point
    // lies on the existing ground's cut, never above the ground there.
    const double groundAtEnd = at(ex, surf.back().x);
    if (!std::isnan(groundAtEnd)) {
      EXPECT_LE(surf.back().y, groundAtEnd + 0.006);
    }
    // Every material line lies at or below the existing ground.
    for (const auto& m : materials)
      for (const auto& q : m) {
        const double e = at(ex, q.x);
        if (!std::isnan(e)) {
          EXPECT_LE(q.y, e + 0.011) << "material above the ground at " << q.x;
        }
      }
    // The existing ground is the top material line, cut at the valley floor.
    for (const auto& q : ex) {
      double best = -1e30;
      for (const auto& m : materials)
        if (!std::isnan(at(m, q.x))) best = std::max(best, at(m, q.x));
      EXPECT_NEAR(q.y, best, 0.011) << q.x;
    }
  }
}

}  // namespace
}  // namespace orvane::spillway::test
