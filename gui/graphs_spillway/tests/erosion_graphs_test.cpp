#include "gui/graphs_spillway/erosion_graphs.h"

#include <gtest/gtest.h>

#include "exchange/spillway_results.h"
#include "gui/plot/colors.h"
#include "testsupport/testsupport.h"

namespace orvane::graphs_spillway {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

void Line(graphs_shared::ProfileSet& s, int k, std::vector<std::pair<double, double>> p) {
  for (size_t j = 0; j < p.size(); ++j) s.Set(k, static_cast<int>(j), p[j].first, p[j].second);
  s[k].PointCount = static_cast<int16_t>(p.size());
}

plot::PlotKit Kit(double x0, double x1, double y0, double y1) {
  plot::PlotKit k;
  k.XMin = x0;
  k.XMax = x1;
  k.YMin = y0;
  k.YMax = y1;
  return k;
}

int Count(const plot::RecordingSurface& pic, plot::DrawItem::Kind kind) {
  int n = 0;
  for (const auto& it : pic.Items()) n += it.kind == kind;
  return n;
}

TEST(DrawASProfFill, ShadesBelowTheProfileAndLeavesTheBackColour) {
  plot::InitColorList(nullptr);
  const plot::PlotKit k = Kit(0, 10, 0, 10);
  graphs_shared::ProfileSet s;
  Line(s, 3, {{0, 5}});
  plot::RecordingSurface pic;
  k.SetAxisScale(pic);
  DrawASProfFill(pic, s, 3, k, 10);
  EXPECT_EQ(Count(pic, plot::DrawItem::Line), 0);  // fewer than two points: nothing
  EXPECT_EQ(pic.ForeColor, pic.BackColor);
  EXPECT_EQ(pic.DrawWidth, 1);
  Line(s, 3, {{0, 5}, {10, 5}});
  DrawASProfFill(pic, s, 3, k, 10);
  ASSERT_EQ(Count(pic, plot::DrawItem::FilledBox), 1);
  for (const auto& it : pic.Items()) {
    if (it.kind == plot::DrawItem::FilledBox) {
      EXPECT_EQ(it.color, plot::Lists().ColorList[10]);
    }
  }
  // A record beyond the set draws nothing.
  plot::RecordingSurface none;
  DrawASProfFill(none, s, 103, k, 10);
  EXPECT_TRUE(none.Items().empty());
}

TEST(DrawDashedSegment, DashTable) {
  struct Case {
    double m, dash, gap;
  };
  for (const Case& c : {Case{0.1, 5, 4}, Case{0.2679, 5, 4}, Case{0.5, 10, 5}, Case{5, 10, 5},
                        Case{-0.1, 10, 5}, Case{-3.73, 10, 5}, Case{-4, 100, 50}}) {
    EXPECT_EQ(DashOfSlope(c.m).dash, c.dash) << c.m;
    EXPECT_EQ(DashOfSlope(c.m).gap, c.gap) << c.m;
  }
  plot::InitColorList(nullptr);
  plot::RecordingSurface pic;
  pic.Scale(-100, 0, 2000, 20);
  pic.DrawWidth = 3;
  pic.ForeColor = 7;
  DrawDashedSegment(0, 10, 1000, 10, 0, 0, 1000, 20, pic, 1);
  EXPECT_EQ(Count(pic, plot::DrawItem::FilledBox), 2);  // at 0 and 450; 900 + 300 passes the end
  EXPECT_EQ(pic.DrawWidth, 3);
  EXPECT_EQ(pic.ForeColor, 7);
}

TEST(ElevationWalks, HatchingAndBarrierFoot) {
  graphs_shared::ProfileSet s;
  Line(s, 0, {{10, 100}, {20, 110}, {30, 110}});
  EXPECT_FALSE(ElevationAt(s[0], 3, 5).has_value());
  EXPECT_DOUBLE_EQ(*ElevationAt(s[0], 3, 15), 105);
  EXPECT_FALSE(ElevationAt(s[0], 3, 31).has_value());
  EXPECT_DOUBLE_EQ(BarrierFoot(s[0], 3, 5, 999), 999);   // before the first station
  EXPECT_DOUBLE_EQ(BarrierFoot(s[0], 3, 10, 999), 999);  // on the first point
  EXPECT_DOUBLE_EQ(BarrierFoot(s[0], 3, 20, 999), 110);  // on a later point
  EXPECT_DOUBLE_EQ(BarrierFoot(s[0], 3, 15, 999), 105);
  EXPECT_DOUBLE_EQ(BarrierFoot(s[0], 3, 40, 999), 999);  // beyond the last
}

TEST(DrawASEGraph, HatchingBarrierAndLabel) {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  plot::Lists().WidthList[8] = 3;
  plot::Lists().ComboList[8] = 1;  // broken style: thin parallel lines
  const plot::PlotKit k = Kit(0, 100, 0, 20);
  graphs_shared::ProfileSet s;
  Line(s, 0, {{0, 10}, {50, 10}, {100, 10}});  // surface before erosion
  Line(s, 1, {{0, 10}, {50, 5}, {100, 12}});   // eroded: below it up to station 85.7
  graphs_shared::PointCounts c{};
  c[0] = 3;
  c[1] = 3;
  graphs_shared::DeckValues d;
  d.HasBarrier = true;
  d.BarrierStation = 5;
  plot::RecordingSurface pic;
  k.SetAxisScale(pic);
  DrawASEGraph(pic, s, c, k, d, "N 0 0 0 15");
  int hatch = 0, barrier = 0;
  const double s0 = k.YMin + k.YMax;
  for (const auto& it : pic.Items()) {
    if (it.kind != plot::DrawItem::Line || it.x1 != it.x2) continue;
    const double x = pic.UserX(it.x1);
    const double ya = s0 - pic.UserY(it.y1), yb = s0 - pic.UserY(it.y2);
    if (it.color == plot::Lists().ColorList[3]) {
      ++hatch;
      EXPECT_GT(std::max(ya, yb), std::min(ya, yb));
      EXPECT_LT(x, 85.8);  // only where the surface before erosion is above the eroded one
    }
    if (it.color == plot::Lists().ColorList[8]) ++barrier;
  }
  EXPECT_EQ(hatch, 85);   // one a unit from x = 1 to 85
  EXPECT_EQ(barrier, 3);  // at B, B + dx and B + 2 dx
  bool label = false;
  for (const auto& it : pic.Items()) {
    if (it.kind == plot::DrawItem::Text && it.text == "BARRIER") {
      label = true;
      EXPECT_GE(pic.UserX(it.x1), k.XMin - 1e-9);  // never left of XMin
    }
  }
  EXPECT_TRUE(label);
  // Mode 4 of the caption touches nothing.
  plot::RecordingSurface cap;
  DrawErosionCaption(cap, 4, "x/Run.D2D", {});
  EXPECT_TRUE(cap.Items().empty());
}

// The erosion graph's extents start from those of the material layers and take in every line
// it draws: a spillway surface above the highest material boundary, the eroded surface and the
// overlays of a sampled run; the points past a line's count are not drawn and not taken.
TEST(WidenToErosionLines, TakeInEveryLineDrawn) {
  using Points = std::vector<std::pair<double, double>>;
  struct Extents {
    double xmin, xmax, ymin, ymax;
  };
  struct Case {
    const char* what;
    Points profile;
    Points before, eroded;
    int erodedCount;  // the eroded surface's count (its stored points may run further)
    Points overlay;
    Extents want;
  };
  // The materials span stations -90 to 400 and elevations 580 to 616.
  const Case cases[] = {
      {"surface above the highest boundary",
       {{-90, 619}, {0, 621}, {45, 621}, {400, 589}},
       {},
       {},
       0,
       {},
       {-90, 400, 580, 621}},
      {"eroded below the materials and past their end",
       {{-90, 614}, {400, 586}},
       {{-90, 614}, {400, 586}},
       {{-90, 614}, {200, 575}, {420, 586}},
       3,
       {},
       {-90, 420, 575, 616}},
      {"eroded points past the count",
       {},
       {{-90, 614}},
       {{-90, 614}, {200, 575}, {420, 640}},
       1,
       {},
       {-90, 400, 580, 616}},
      {"an overlay's eroded surface",
       {},
       {},
       {},
       0,
       {{-120, 600}, {300, 570}},
       {-120, 400, 570, 616}},
      {"the materials alone", {}, {}, {}, 0, {}, {-90, 400, 580, 616}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plot::PlotKit k = Kit(-90, 400, 580, 616);
    graphs_shared::ProfileSet lines;
    Line(lines, 3, c.profile);
    graphs_shared::ProfileSet eroded;
    Line(eroded, 0, c.before);
    Line(eroded, 1, c.eroded);
    graphs_shared::PointCounts counts{};
    counts[0] = static_cast<int16_t>(c.before.size());
    counts[1] = static_cast<int16_t>(c.erodedCount);
    std::vector<ErosionOverlay> overlays;
    if (!c.overlay.empty()) {
      ErosionOverlay o;
      Line(o.lines, 1, c.overlay);
      o.counts[1] = static_cast<int16_t>(c.overlay.size());
      overlays.push_back(std::move(o));
    }
    WidenToErosionLines(k, lines, 3, &eroded, counts, overlays);
    EXPECT_DOUBLE_EQ(k.XMin, c.want.xmin);
    EXPECT_DOUBLE_EQ(k.XMax, c.want.xmax);
    EXPECT_DOUBLE_EQ(k.YMin, c.want.ymin);
    EXPECT_DOUBLE_EQ(k.YMax, c.want.ymax);
  }
}

TEST(FindSampleDeck, RowsAndMatches) {
  EXPECT_EQ(FindSampleDeck("Run1_2", {}, 0), -1);
  EXPECT_EQ(FindSampleDeck("Run1_2", {"Other1_1"}, 1), -2);
  EXPECT_EQ(FindSampleDeck("RUN1_9", {"Other1_1", "run1_4", "Run1_2"}, 3), 1);
  EXPECT_EQ(FindSampleDeck("NoUnderscore", {"a_1", "plain"}, 2), 1);
  EXPECT_FALSE(InstanceFile("/p", "plain", "DG6").has_value());
  EXPECT_FALSE(InstanceFile("/p", "_1", "DG6").has_value());
  EXPECT_FALSE(InstanceFile("/p", "../x1_2", "DG6").has_value());
  EXPECT_EQ(*InstanceFile("/p", "Run1_2", "DG6"), "/p/Run/Run1_2.DG6");
}

TEST(ReadErodedProfiles, CountLinesAndTheSkippedTitle) {
  TempDir dir;
  WriteFile(dir / "R.DG6",
            "h1\r\nh2\r\nN 1 2 3 40\r\n 2\r\n      0.00          1.00\r\n"
            "      5.00          2.00\r\nxx\r\n 3  geology\r\n 1\r\n      7.00          3.00\r\n");
  graphs_shared::ProfileSet s;
  graphs_shared::PointCounts c{};
  std::array<std::string, 4> h;
  ASSERT_TRUE(ReadErodedProfilesFile((dir / "R.DG6").string(), s, c, h));
  EXPECT_EQ(h[2], "N 1 2 3 40");
  EXPECT_EQ(c[0], 2);
  EXPECT_EQ(c[1], 0);  // "xx": no count, the end of the blocks
  EXPECT_EQ(c[2], 0);
  // A count: the title line is skipped and the block after it read.
  WriteFile(dir / "R.DG6",
            "h1\r\nh2\r\nN 1 2 3 40\r\n 2\r\n      0.00          1.00\r\n"
            "      5.00          2.00\r\n 0\r\n 3  geology\r\n 1\r\n      7.00          3.00\r\n");
  std::vector<std::string> damaged;
  ASSERT_TRUE(ReadErodedProfilesFile((dir / "R.DG6").string(), s, c, h, &damaged));
  EXPECT_EQ(c[1], 0);
  EXPECT_EQ(c[2], 1);
  EXPECT_DOUBLE_EQ(s[2].X[0], 7.0);
  EXPECT_DOUBLE_EQ(s[2].Y[0], 3.0);
  EXPECT_TRUE(damaged.empty());
  // Cut inside the second block: the first is read, the second not, and the line is named.
  WriteFile(dir / "R.DG6",
            "h1\r\nh2\r\nN 1 2 3 40\r\n 1\r\n      0.00          1.00\r\n 3\r\n"
            "      5.00          2.00\r\n      6.");
  c = {};
  ASSERT_TRUE(ReadErodedProfilesFile((dir / "R.DG6").string(), s, c, h, &damaged));
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[1], 0);
  EXPECT_EQ(damaged, std::vector<std::string>{"R.DG6 Damaged at Line 8"});
}

TEST(ReadHydrograph, LineFiveAndTheOrdinateCount) {
  TempDir dir;
  const std::string head = "1\r\n2\r\n3\r\n4\r\n";
  WriteFile(dir / "a.DG4", head + " 0.50000      3\r\n10\r\n20\r\n30\r\n40\r\nheading\r\n");
  exchange::Hydrograph h = exchange::ReadHydrographFile((dir / "a.DG4").string());
  ASSERT_EQ(h.discharge.size(), 3u);  // exactly n, not the next block's lines
  EXPECT_DOUBLE_EQ(h.time[2], 1.0);
  EXPECT_DOUBLE_EQ(h.discharge[2], 30);
  // A count of 1000 or more, widened by the simulator to four characters: every ordinate.
  std::string big = head + " 0.10000    1000\r\n";
  for (int k = 0; k < 1001; ++k) big += std::to_string(k) + "\r\n";
  WriteFile(dir / "c.DG4", big);
  h = exchange::ReadHydrographFile((dir / "c.DG4").string());
  ASSERT_EQ(h.discharge.size(), 1000u);
  EXPECT_DOUBLE_EQ(h.discharge[999], 999);
  EXPECT_NEAR(h.time[999], 99.9, 1e-9);
  EXPECT_FALSE(h.damage);
  // A count that overflowed its field, a step that is no number, a line too short or with no
  // blanks between its fields: no ordinate, line 5 named.
  for (const char* l5 : {" 0.50000    ***", " 0.5O000      3", " 0.50000     3", " 0.500009999",
                         " 0.50000 1    3"}) {
    WriteFile(dir / "d.DG4", head + l5 + "\r\n10\r\n20\r\n");
    h = exchange::ReadHydrographFile((dir / "d.DG4").string());
    EXPECT_TRUE(h.time.empty()) << l5;
    EXPECT_EQ(h.damage.line, 5u) << l5;
  }
}

TEST(ReadErosionSummary, RawAndRewrittenGiveTheSameValues) {
  TempDir dir;
  std::vector<std::string> raw(40);
  for (int i = 0; i < 40; ++i) raw[i] = "   " + std::to_string(100 + i) + ".0";
  raw[6] = "N/A";
  std::string a, b = "AS1 left\r\n";
  for (int i = 0; i < 40; ++i) {
    a += raw[i] + "\r\n";
    b += raw[i] + "\r\n";
    if (i == 3) b += "N/A\r\n";
  }
  WriteFile(dir / "A.DIS", a);
  WriteFile(dir / "B.DIS", b);
  const std::string card = "VEXA      05/01/2004          Mill Run auxiliary spillway\r\n";
  WriteFile(dir / "A.D2D", card);
  WriteFile(dir / "B.D2D", card);
  for (const char* deck : {"A.D2D", "B.D2D"}) {
    const ErosionSummary s = ReadErosionSummary(
        (dir / deck).string(), graphs_shared::ReadDeckTables((dir / deck).string()), {});
    EXPECT_TRUE(s.summaryRead);
    EXPECT_EQ(s.ErosionCrest, "102.0") << deck;
    EXPECT_EQ(s.ErosionBW, "103.0") << deck;
    EXPECT_EQ(s.ErosionBreachTime, "N/A") << deck;
    EXPECT_EQ(s.ErosionPercentEroded, "130.0") << deck;
    EXPECT_EQ(s.ErosionIdentifier, "Mill Run auxiliary spillway") << deck;
  }
  ErosionSummary prev;
  prev.ErosionCrest = "kept";
  EXPECT_EQ(ReadErosionSummary((dir / "none.D2D").string(), std::nullopt, prev).ErosionCrest,
            "kept");
}

}  // namespace
}  // namespace orvane::graphs_spillway
