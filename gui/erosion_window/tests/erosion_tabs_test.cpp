// The graphs of the erosion results window without Qt: the window's scaling, the topsoil line,
// the start of the hydrograph, the hydrograph and rating readers, the titles and captions.
#include "gui/erosion_window/erosion_tabs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "gui/core/app_state.h"
#include "gui/plot/colors.h"
#include "testsupport/testsupport.h"

namespace orvane::erosion_window {
namespace {

namespace fs = std::filesystem;
namespace gs = graphs_spillway;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

class ErosionTabs : public ::testing::Test {
 protected:
  void SetUp() override {
    plot::InitColorList(nullptr);
    plot::InitLineLists(nullptr);
    core::App().SelectedEntry.clear();
    core::App().auxTable.SpillwayRows.count = 0;
  }
};

// ---- Scaling ------------------------------------------------------------------------------

TEST_F(ErosionTabs, ScalingSnapsAsTheWindowDoes) {
  struct Case {
    double xmin, xmax, ymin, ymax;
    double xs, ys, sxmin, sxmax, symin, symax;
  };
  const Case cases[] = {
      {3, 10, 0, 7, 1, 1, 3, 10, 0, 7},            // range 7: step 1, kept
      {3, 10.2, 0, 7, 1, 1, 3, 11, 0, 7},          // widened to a whole step
      {0, 7, -4.2, 5, 1, 1, 0, 7, -5, 5},          // y toward zero, one step further down
      {0, 7, -4, 5, 1, 1, 0, 7, -5, 5},            // a whole negative minimum gains a step
      {0, 7, -0.5, 5, 1, 1, 0, 7, -1, 5},          // -0.5 with step 1
      {-4, 5, 0, 7, 1, 1, -4, 5, 0, 7},            // x: -4 stays -4
      {0, 7, 5, -4, 1, 1, 0, 7, -5, 5},            // y bounds given the wrong way round
      {0, 25, 0, 250, 5, 50, 0, 25, 0, 250},       // 25 -> 5, 250 -> 50
      {0, 0.5, 0, 600, 0.2, 100, 0, 0.6, 0, 600},  // 0.5 -> 0.2
  };
  for (const Case& c : cases) {
    plot::PlotKit k;
    k.Options = ErosionKitOptions();
    k.XMin = c.xmin;
    k.XMax = c.xmax;
    k.YMin = c.ymin;
    k.YMax = c.ymax;
    double xs = 0, ys = 0;
    k.Scaling(xs, ys);
    SCOPED_TRACE(std::to_string(c.xmin) + " " + std::to_string(c.xmax) + " " +
                 std::to_string(c.ymin) + " " + std::to_string(c.ymax));
    EXPECT_DOUBLE_EQ(xs, c.xs);
    EXPECT_DOUBLE_EQ(ys, c.ys);
    EXPECT_NEAR(k.XMin, c.sxmin, 1e-9);
    EXPECT_NEAR(k.XMax, c.sxmax, 1e-9);
    EXPECT_NEAR(k.YMin, c.symin, 1e-9);
    EXPECT_NEAR(k.YMax, c.symax, 1e-9);
  }
}

TEST_F(ErosionTabs, ANarrowZoomHighUpScalesWithoutError) {
  // 0.05 ft around 3,000 ft: 150,000 steps of 0.02 from zero.
  plot::PlotKit k;
  k.Options = ErosionKitOptions();
  std::string message;
  k.Message = [&](std::string_view, std::string_view m) { message = std::string(m); };
  k.XMin = 0;
  k.XMax = 10;
  k.YMin = 3000;
  k.YMax = 3000.05;
  double xs = 0, ys = 0;
  k.Scaling(xs, ys);
  EXPECT_EQ(message, "");
  EXPECT_DOUBLE_EQ(ys, 0.02);
  EXPECT_NEAR(k.YMin, 3000, 1e-6);
  EXPECT_NEAR(k.YMax, 3000.06, 1e-6);
}

TEST_F(ErosionTabs, TitlesStandOnTheirBaselineAndLeaveAWholeFontSize) {
  plot::PlotKit k;
  k.Options = ErosionKitOptions();
  plot::RecordingSurface pic(800, 600);
  pic.FontSize = 8.25;
  k.DrawNotAvailable(pic, "Spillway Erosion");
  EXPECT_EQ(pic.FontSize, 8);
  // The print position is the invisible point at (100 - w) / 2, 7 - h: the title stands clear
  // of the axis box, whose top is 7.2 percent down.
  const plot::DrawItem* point = nullptr;
  const plot::DrawItem* text = nullptr;
  for (const plot::DrawItem& it : pic.Items()) {
    if (it.kind == plot::DrawItem::Point) point = &it;
    if (it.kind == plot::DrawItem::Text) text = &it;
  }
  ASSERT_NE(point, nullptr);
  ASSERT_NE(text, nullptr);
  const double h = plot::RecordingSurface::LineHeightPx(16);
  EXPECT_NEAR(text->y1 + h, 0.07 * 600, 1e-6);
  EXPECT_EQ(text->fontSize, 16);
  EXPECT_EQ(text->color, plot::Lists().ColorList[1]);
}

TEST_F(ErosionTabs, AxisAndTicksUseEntrySevenAndTheYTitleStandsLower) {
  plot::ColorLists& L = plot::Lists();
  L.ColorList[7] = 0x123456;
  L.WidthList[7] = 2;
  plot::PlotKit k;
  k.Options = ErosionKitOptions();
  plot::RecordingSurface pic(1000, 1000);
  k.XMin = 0;
  k.XMax = 10;
  k.YMin = 0;
  k.YMax = 10;
  double xs = 0, ys = 0;
  k.DrawAxis(xs, ys, pic);
  k.DrawTic(xs, ys, pic);
  for (const plot::DrawItem& it : pic.Items()) {
    if (it.kind == plot::DrawItem::Line || it.kind == plot::DrawItem::Text) {
      EXPECT_EQ(it.color, 0x123456);
      if (it.kind == plot::DrawItem::Line) {
        EXPECT_EQ(it.width, 2);
      }
    }
  }
  plot::RecordingSurface labels(1000, 1000);
  k.SetAxisScale(labels);
  k.DrawLabel(labels, "Station (ft)", "Elevation(ft) ");
  std::vector<const plot::DrawItem*> texts;
  for (const plot::DrawItem& it : labels.Items()) {
    if (it.kind == plot::DrawItem::Text) texts.push_back(&it);
  }
  ASSERT_EQ(texts.size(), 11u);  // the x title, nine letters, the unit
  EXPECT_EQ(texts[1]->text, "E");
  EXPECT_NEAR(texts[1]->y1, 300, 1e-6);
  EXPECT_EQ(texts[9]->text, "n");
  EXPECT_NEAR(texts[9]->y1, 620, 1e-6);
  EXPECT_EQ(texts[10]->text, "(ft)");
  EXPECT_NEAR(texts[10]->y1, 688, 1e-6);
  // Across the picture by the whole number nearest to the scale's width (14.4 -> 14).
  EXPECT_NEAR(texts[10]->x1, 0.013 * 14 / 14.4 * 1000, 1e-6);
}

// ---- The topsoil line ------------------------------------------------------------------------

// A window's records with the spillway profile (record 2 for one geology line) through the
// given stations at elevation 100 and the extents around it.
struct TopsoilFixture {
  graphs_shared::ProfileSet lines{graphs_shared::ErosionWindowProfiles()};
  plot::PlotKit kit;
  plot::RecordingSurface pic{1000, 1000};
  explicit TopsoilFixture(std::initializer_list<double> stations) {
    int j = 0;
    for (double x : stations) lines.Set(2, j++, x, 100);
    lines[2].PointCount = static_cast<int16_t>(j);
    kit.Options = ErosionKitOptions();
    kit.XMin = -1000;
    kit.XMax = 1000;
    kit.YMin = 0;
    kit.YMax = 200;
    kit.SetAxisScale(pic);
    pic.DrawStyle = 3;
    pic.DrawWidth = 4;
    pic.ForeColor = 77;
  }
  plot::DumpSeries Draw(const std::string& depth, const std::string& low, const std::string& high) {
    return graphs_spillway::DrawTopsoilFill(pic, lines, 1, kit, depth, low, high);
  }
};

TEST_F(ErosionTabs, TopsoilLineNeedsADepth) {
  for (const char* depth : {"", "0", "-1", "abc"}) {
    TopsoilFixture f{0, 100, 200};
    const plot::DumpSeries d = f.Draw(depth, "0", "1000");
    EXPECT_TRUE(d.x.empty()) << depth;
    EXPECT_TRUE(f.pic.Items().empty()) << depth;
    EXPECT_EQ(f.pic.DrawStyle, 3);
    EXPECT_EQ(f.pic.DrawWidth, 4);
    EXPECT_EQ(f.pic.ForeColor, 77);
  }
}

TEST_F(ErosionTabs, TopsoilLineBetweenTheStationLimits) {
  struct Case {
    std::initializer_list<double> stations;
    const char *low, *high;
    std::vector<float> x;  // the ends of the drawn segments, in order
  };
  const Case cases[] = {
      // Whole profile inside the limits.
      {{100, 200, 300}, "50", "400", {100, 200, 300}},
      // A segment that starts before the lower limit is drawn from it on.
      {{0, 100, 200, 300}, "50", "400", {50, 100, 200, 300}},
      // One that ends beyond the upper limit is cut there.
      {{100, 200, 300}, "0", "250", {100, 200, 250}},
      // Starting before the lower and ending after the upper: from the lower limit to its end.
      {{0, 500}, "100", "200", {100, 500}},
      // Both limits empty: only the segment crossing station 0, from 0 to its end.
      {{-200, -100, 100, 200}, "", "", {0, 100}},
  };
  for (const Case& c : cases) {
    TopsoilFixture f(c.stations);
    const plot::DumpSeries d = f.Draw(" 1.5", c.low, c.high);
    EXPECT_EQ(d.name, "Topsoil");
    EXPECT_EQ(d.x, c.x) << c.low << " " << c.high;
    for (float y : d.y) EXPECT_FLOAT_EQ(y, 98.5f);
    // Dotted in entry 9 while drawing; solid in the background colour afterwards.
    bool line = false;
    for (const plot::DrawItem& it : f.pic.Items()) {
      if (it.kind != plot::DrawItem::Line) continue;
      line = true;
      EXPECT_EQ(it.style, 2);
      EXPECT_EQ(it.color, plot::Lists().ColorList[9]);
    }
    EXPECT_TRUE(line);
    EXPECT_EQ(f.pic.DrawStyle, 0);
    EXPECT_EQ(f.pic.ForeColor, f.pic.BackColor);
  }
}

// ---- Hydrograph and rating readers --------------------------------------------------------

std::string Fixed(double v, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
  return buf;
}

// A listing with the HYD echo, a routing table (time and AS1..AS3 columns) and a rating table
// with two auxiliary spillways.
std::string Listing(const std::string& hyd, int routingRows, bool rating = true,
                    bool lastRowAtEnd = false) {
  std::string s = " ORVANE    test\r\n";
  if (!hyd.empty()) s += hyd + "\r\n";
  s += " ASRATING  1\r\n ASRATING  2\r\n";
  if (rating) {
    s += "            Spillway and Overtop Discharge Rating\r\n";
    s += "   Elevation   Discharge   Discharge   Discharge   Discharge   Discharge   Discharge\r\n";
    for (int k = 0; k < 3; ++k) {
      const double e = 100 + k;
      s += Fixed(e, 12, 2) + Fixed(1, 12, 3) + Fixed(10.0 * k, 12, 3) + Fixed(20.0 * k, 12, 3) +
           Fixed(0, 12, 3) + Fixed(30.0 * k, 12, 3) + "\r\n";
    }
    s += "\r\n";
  }
  s += "                                  Hydrograph Routing\r\n\r\n\r\n";
  s += "      Time    Inflow       PS       AS1       AS2       AS3   Overtop     Total  Res. Surf "
       "Tailwater\r\n";
  s += "      (hr)     (cfs)     (cfs)     (cfs)     (cfs)     (cfs)     (cfs)     (cfs)    (feet) "
       "   "
       "(feet)\r\n";
  for (int k = 0; k < routingRows; ++k) {
    // Every field the simulator writes for a dam with three auxiliary spillways.
    s += Fixed(0.5 * k, 10, 2) + Fixed(1, 10, 3) + Fixed(2, 10, 3) + Fixed(3 + k, 10, 3) +
         Fixed(4 + 2 * k, 10, 3) + Fixed(5, 10, 3) + Fixed(0, 10, 3) + Fixed(14 + 3 * k, 10, 3) +
         Fixed(100 + 0.01 * k, 10, 2) + Fixed(90, 10, 2);
    if (!(lastRowAtEnd && k == routingRows - 1)) s += "\r\n";
  }
  if (!lastRowAtEnd) s += "\r\n";
  return s;
}

std::string HydCard(const std::string& step, const std::string& start) {
  // Echoed with one blank column: step in characters 22-31, start in 32-41.
  std::string l = " HYD       PMF       ";
  l += step + std::string(10 - step.size(), ' ');
  l += start + std::string(10 - start.size(), ' ');
  return l + "0C";
}

std::string Dg4(int n, double step) {
  std::string s = "GRAPH 4\r\n1\r\n 0 0 0\r\n 2\r\n";
  s += Fixed(step, 8, 5) + "    " + Fixed(n, 3, 0) + "\r\n";
  for (int k = 0; k < n; ++k) s += Fixed(10.0 * k, 10, 2) + "\r\n";
  s += "\r\n" + Fixed(step, 8, 5) + "    " + Fixed(n, 3, 0) + "\r\n  999.00\r\n";
  return s;
}

// A spillway deck whose HYD table's first row is `row`.
std::string DeckWithHydRow(const std::string& row) {
  return "VEXA      Run1_1              deck identifier\r\nHYD       9                   C\r\n" +
         row + "\r\n                    10        20\r\nENDTABLE\r\n";
}

TEST_F(ErosionTabs, HydrographStartFromTheDecksHydTable) {
  struct Case {
    std::string deck;
    std::optional<double> start;
  };
  const std::string step = std::string(20, ' ') + "0.25      ";
  const Case cases[] = {
      {DeckWithHydRow(step + "3.0"), 3.0},
      {DeckWithHydRow(step + "  1.5E1   "), 15.0},
      {DeckWithHydRow(step), 0.0},  // blank, as the spillway simulator reads it
      {DeckWithHydRow(std::string(20, ' ') + "0.25"), 0.0},               // the card ends before it
      {DeckWithHydRow(step + "x"), std::nullopt},                         // not a number
      {"VEXA      Run1_1\r\nASCOORD   1\r\nENDTABLE\r\n", std::nullopt},  // no HYD table
      {"VEXA      Run1_1\r\nHYD       9\r\n", std::nullopt},              // no row after it
  };
  for (const Case& c : cases) {
    const auto got = graphs_shared::HydrographStartOf(deck::ReadSpillwayDeckTables(c.deck));
    ASSERT_EQ(got.has_value(), c.start.has_value()) << c.deck;
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.start) << c.deck;
    }
  }
  EXPECT_FALSE(graphs_shared::HydrographStartOf(std::nullopt));  // no deck read
}

struct RunFiles {
  TempDir dir{"erosion_tabs"};
  ErosionWindowData d;
  RunFiles() {
    d.SpillwayDeckFile = (dir.path() / "Run1_1.D2D").string();
    d.ListingFile = (dir.path() / "Run.OUT").string();
    WriteFile(d.SpillwayDeckFile, "VEXA      Run1_1              deck identifier\r\n");
  }
};

TEST_F(ErosionTabs, HydrographFileStartsAtTheDecksStart) {
  RunFiles r;
  // The dam listing's HYD card does not move the spillway simulator's hydrograph.
  WriteFile(r.d.ListingFile, Listing(HydCard("0.25", "0.0"), 3));
  WriteFile(r.d.SpillwayDeckFile, DeckWithHydRow(std::string(20, ' ') + "0.5       2.0"));
  WriteFile(r.dir.path() / "Run1_1.DG4", Dg4(12, 0.5));
  graphs_shared::PointCounts counts{};
  ASSERT_TRUE(ReadHydData(r.d, counts));
  const graphs_shared::ProfileLine& l = r.d.spill.lines[0];
  EXPECT_EQ(l.Name, "Inflow");
  EXPECT_EQ(l.PointCount, 12);
  EXPECT_EQ(counts[0], 12);
  EXPECT_DOUBLE_EQ(l.X[0], 2.0);
  EXPECT_DOUBLE_EQ(l.X[11], 2.0 + 11 * 0.5);
  EXPECT_DOUBLE_EQ(l.Y[11], 110);

  // Without the listing the file is still drawn: the deck gives its times.
  fs::remove(r.d.ListingFile);
  graphs_shared::PointCounts c2{};
  ASSERT_TRUE(ReadHydData(r.d, c2));
  EXPECT_DOUBLE_EQ(r.d.spill.lines[0].X[0], 2.0);

  // A start that is no number, or a deck without its HYD table: the times are unknown and
  // nothing is stored, though the file is there.
  for (const std::string& deck :
       {DeckWithHydRow(std::string(20, ' ') + "0.5       two"),
        std::string("VEXA      Run1_1              deck identifier\r\n")}) {
    WriteFile(r.d.SpillwayDeckFile, deck);
    r.d.spill.lines[0].PointCount = 0;
    graphs_shared::PointCounts c3{};
    EXPECT_FALSE(ReadHydData(r.d, c3)) << deck;
    EXPECT_EQ(r.d.spill.lines[0].PointCount, 0);
    EXPECT_EQ(c3[0], 0);
  }
}

TEST_F(ErosionTabs, WithoutHydrographFileTheRoutingColumnOfTheSpillway) {
  RunFiles r;
  WriteFile(r.d.ListingFile, Listing(HydCard("0.25", "1.0"), 4));
  for (int n : {1, 2}) {
    r.d.SpillwayNumber = n;
    graphs_shared::PointCounts counts{};
    ASSERT_TRUE(ReadHydData(r.d, counts));
    const graphs_shared::ProfileLine& l = r.d.spill.lines[0];
    EXPECT_EQ(counts[0], 0);  // the routing path leaves the counts
    ASSERT_EQ(l.PointCount, 4);
    EXPECT_DOUBLE_EQ(l.X[0], 0);  // the table's own times
    EXPECT_DOUBLE_EQ(l.X[3], 1.5);
    // Spillway 1: characters 31-40; spillway 2: characters 41-50.
    EXPECT_DOUBLE_EQ(l.Y[3], n == 1 ? 6 : 10);
  }
  // A last row that is the file's last line: the listing was cut inside its table, and that
  // line is named rather than drawn.
  WriteFile(r.d.ListingFile, Listing(HydCard("0.25", "1.0"), 5, true, true));
  r.d.spill.damaged.clear();
  graphs_shared::PointCounts counts{};
  ASSERT_TRUE(ReadHydData(r.d, counts));
  EXPECT_EQ(r.d.spill.lines[0].PointCount, 4);
  ASSERT_EQ(r.d.spill.damaged.size(), 1u);
  EXPECT_NE(r.d.spill.damaged[0].find(" Damaged at Line "), std::string::npos);
  // More than 20,000 rows: the first 20,000.
  WriteFile(r.d.ListingFile, Listing(HydCard("0.25", "1.0"), 20005));
  ASSERT_TRUE(ReadHydData(r.d, counts));
  EXPECT_EQ(r.d.spill.lines[0].PointCount, 20000);
  // A discharge of asterisks (too wide for its field) and a row that ends before the spillway's
  // field: each row is left out, the first named, never drawn as 0; the row after them is read.
  std::string cut = Listing(HydCard("0.25", "1.0"), 2, true, true);
  cut.replace(cut.rfind("     4.000"), 10, "**********");  // spillway 1 of row 2
  cut += "\r\n      1.00     1.000\r\n" + Fixed(1.5, 10, 2) + Fixed(1, 10, 3) + Fixed(2, 10, 3) +
         Fixed(6, 10, 3) + Fixed(8, 10, 3) + Fixed(5, 10, 3) + Fixed(0, 10, 3) + Fixed(21, 10, 3) +
         Fixed(100.03, 10, 2) + Fixed(90, 10, 2) + "\r\n\r\n";
  WriteFile(r.d.ListingFile, cut);
  r.d.SpillwayNumber = 1;
  r.d.spill.damaged.clear();
  ASSERT_TRUE(ReadHydData(r.d, counts));
  const graphs_shared::ProfileLine& l = r.d.spill.lines[0];
  ASSERT_EQ(l.PointCount, 2);
  EXPECT_DOUBLE_EQ(l.Y[0], 3);
  EXPECT_DOUBLE_EQ(l.X[1], 1.5);
  EXPECT_DOUBLE_EQ(l.Y[1], 6);
  ASSERT_EQ(r.d.spill.damaged.size(), 1u);
  EXPECT_NE(r.d.spill.damaged[0].find(" Damaged at Line 17"), std::string::npos)
      << r.d.spill.damaged[0];
  // No routing heading: nothing.
  WriteFile(r.d.ListingFile, " HYD\r\n");
  r.d.spill.lines[0].PointCount = 0;
  EXPECT_FALSE(ReadHydData(r.d, counts));
  EXPECT_EQ(r.d.spill.lines[0].PointCount, 0);
}

TEST_F(ErosionTabs, RatingColumnOfTheSpillway) {
  RunFiles r;
  WriteFile(r.d.ListingFile, Listing(HydCard("0.25", "0.0"), 2));
  for (int n : {1, 2}) {
    r.d.SpillwayNumber = n;
    ASSERT_EQ(ReadRatingData(r.d), RatingRead::Read);
    const graphs_shared::ProfileLine& l = r.d.spill.lines[0];
    ASSERT_EQ(l.PointCount, 3);
    EXPECT_DOUBLE_EQ(l.Y[2], 102);
    // Spillway 1: characters 25-36; spillway 2: characters 37-48.
    EXPECT_DOUBLE_EQ(l.X[2], n == 1 ? 20 : 40);
  }
  // The listing's table has two auxiliary spillways: none for spillway 3.
  r.d.SpillwayNumber = 3;
  EXPECT_EQ(ReadRatingData(r.d), RatingRead::NoHeading);
  WriteFile(r.d.ListingFile, Listing(HydCard("0.25", "0.0"), 2, false));
  EXPECT_EQ(ReadRatingData(r.d), RatingRead::NoHeading);
  r.d.ListingFile.clear();
  EXPECT_EQ(ReadRatingData(r.d), RatingRead::NoListing);
}

TEST_F(ErosionTabs, RatingTabWithoutTableShowsItsNotice) {
  RunFiles r;
  WriteFile(r.d.ListingFile, Listing(HydCard("0.25", "0.0"), 2, false));
  plot::RecordingSurface pic;
  DrawSpillwayRatingGraph(r.d, pic);
  std::vector<std::string> notices;
  bool axes = false;
  for (const plot::PlotEvent& e : pic.Events()) {
    if (e.kind == plot::PlotEvent::Notice) notices.push_back(e.text);
    axes = axes || e.kind == plot::PlotEvent::Axes;
  }
  // Below it, the run's files that are missing: its summary and its hydrograph.
  EXPECT_EQ(notices, (std::vector<std::string>{"Aux. Spillway Rating Graph Not Available",
                                               "Run1_1.DIS not found", "Run1_1.DG4 not found"}));
  EXPECT_FALSE(axes);
}

// The files each tab draws from that are missing or empty, named as the dam result graphs name
// them; a file that is there is not named.
TEST_F(ErosionTabs, MissingFileNoticesNameWhatEachTabLacks) {
  using Tabs = std::vector<std::vector<std::string>>;
  struct Case {
    std::vector<const char*> missing, empty, added;
    Tabs notices;
  };
  const std::vector<std::string> none;
  const Case cases[] = {
      {{}, {}, {}, {none, none, none, none}},
      {{"Run1_1.D2D"}, {}, {}, Tabs{}},  // every tab: filled below
      {{}, {"Run1_1.DIS"}, {}, Tabs{}},
      {{"Run1_1.DG1"}, {}, {}, {{"Run1_1.DG1 not found"}, {"Run1_1.DG1 not found"}, none, none}},
      // The reader takes the .DG2 in place of a .DG1.
      {{"Run1_1.DG1"}, {}, {"Run1_1.DG2"}, {none, none, none, none}},
      {{"Run1_1.DG5"}, {}, {}, {{"Run1_1.DG5 not found"}, {"Run1_1.DG5 not found"}, none, none}},
      {{"Run1_1.DG6"}, {}, {}, {none, {"Run1_1.DG6 not found"}, none, none}},
      {{"Run1_1.DG4"}, {}, {}, {none, none, {"Run1_1.DG4 not found"}, {"Run1_1.DG4 not found"}}},
      // The hydrograph tab reads the listing only without the .DG4.
      {{"Run.OUT"}, {}, {}, {none, none, none, {"Run.OUT not found"}}},
      {{"Run1_1.DG4", "Run.OUT"},
       {},
       {},
       {none,
        none,
        {"Run1_1.DG4 not found", "Run.OUT not found"},
        {"Run1_1.DG4 not found", "Run.OUT not found"}}},
      {{}, {"Run.OUT"}, {}, {none, none, none, {"Run.OUT Damaged at Line 1"}}},
  };
  for (Case c : cases) {
    if (c.missing == std::vector<const char*>{"Run1_1.D2D"})
      c.notices.assign(4, {"Run1_1.D2D not found"});
    if (c.empty == std::vector<const char*>{"Run1_1.DIS"})
      c.notices.assign(4, {"Run1_1.DIS Damaged at Line 1"});
    RunFiles r;
    for (const char* f :
         {"Run1_1.DIS", "Run1_1.DG1", "Run1_1.DG4", "Run1_1.DG5", "Run1_1.DG6", "Run.OUT"})
      WriteFile(r.dir.path() / f, "text\r\n");
    for (const char* f : c.missing) fs::remove(r.dir.path() / f);
    for (const char* f : c.empty) WriteFile(r.dir.path() / f, "");
    for (const char* f : c.added) WriteFile(r.dir.path() / f, "text\r\n");
    for (int tab = 0; tab < 4; ++tab) {
      EXPECT_EQ(MissingFileNotices(r.d, tab), c.notices[static_cast<size_t>(tab)])
          << (c.missing.empty() ? "" : c.missing[0]) << (c.empty.empty() ? "" : c.empty[0])
          << " tab " << tab;
    }
  }
  // A spillway routed by its rating alone (no deck of its own was run) has no deck or graph
  // files: none is named; its listing still is.
  RunFiles r;
  WriteFile(r.dir.path() / "Run1_1.DIS", "text\r\n");
  r.d.SpillwayAnalysed = false;
  for (int tab = 0; tab < 2; ++tab) EXPECT_EQ(MissingFileNotices(r.d, tab), none) << tab;
  for (int tab = 2; tab < 4; ++tab)
    EXPECT_EQ(MissingFileNotices(r.d, tab), std::vector<std::string>{"Run.OUT not found"}) << tab;
  WriteFile(r.d.ListingFile, "text\r\n");
  for (int tab = 0; tab < 4; ++tab) EXPECT_EQ(MissingFileNotices(r.d, tab), none) << tab;
}

// A run whose spillway did not flow (its listing holds the simulator's stop on an inflow without
// discharge) wrote no hydrograph or eroded profiles: each tab says it did not flow, naming the
// spillway from the deck's identifier, instead of naming those files. Any other stop still
// names them.
TEST_F(ErosionTabs, ASpillwayThatDidNotFlowIsSaidInsteadOfItsMissingFiles) {
  const std::string noInflow =
      " ***** Error - Hydrograph does not contain values greater than\r\n"
      "                   zero.  Cannot continue\r\n\r\n";
  const std::vector<std::string> dry = {"Auxiliary spillway 1 (EAST) did not flow during the flood",
                                        "No erosion analysis was made (Run1_1.OUT)"};
  struct Case {
    std::string listing;
    const char* identifier;
    std::vector<std::string> notice;  // on every tab
  } cases[] = {
      {noInflow, "1         EAST", dry},
      {noInflow, "2", {"Auxiliary spillway 2 did not flow during the flood", dry[1]}},
      {noInflow,
       "deck identifier",
       {"The auxiliary spillway did not flow during the flood", dry[1]}},
      {" ***** Error(105) - Last surface point did not reach\r\n", "1         EAST", {}},
  };
  for (const Case& c : cases) {
    RunFiles r;
    WriteFile(r.d.SpillwayDeckFile,
              "VEXA      Run1_1    " + std::string(c.identifier) + "\r\nENDRUN\r\n");
    for (const char* f : {"Run1_1.DIS", "Run1_1.DG1", "Run1_1.DG5", "Run.OUT"})
      WriteFile(r.dir.path() / f, "text\r\n");
    WriteFile(r.dir.path() / "Run1_1.OUT", c.listing);
    EXPECT_EQ(NoFlowNotices(r.d), c.notice) << c.identifier;
    for (int tab = 0; tab < 4; ++tab) {
      std::vector<std::string> expected = c.notice;
      if (c.notice.empty() && tab == 1) expected.push_back("Run1_1.DG6 not found");
      if (c.notice.empty() && tab >= 2) expected.push_back("Run1_1.DG4 not found");
      EXPECT_EQ(MissingFileNotices(r.d, tab), expected) << c.identifier << " tab " << tab;
    }
  }
}

TEST_F(ErosionTabs, HydrographAndRatingTabsReplaceSeriesZero) {
  RunFiles r;
  WriteFile(r.d.ListingFile, Listing(HydCard("0.25", "0.0"), 4));
  plot::RecordingSurface pic;
  DrawSpillwayRatingGraph(r.d, pic);
  ASSERT_EQ(r.d.drawn[3].size(), 1u);
  EXPECT_EQ(r.d.drawn[3][0].name, "Inflow");
  EXPECT_EQ(r.d.drawn[3][0].x.size(), 3u);
  DrawAuxHydrograph(r.d, pic);
  ASSERT_EQ(r.d.drawn[2].size(), 1u);
  EXPECT_EQ(r.d.drawn[2][0].x.size(), 4u);
  EXPECT_EQ(r.d.spill.lines[0].PointCount, 4);
  // The view is stored and the current extents return to the tab's data.
  plot::PlotKit& k = r.d.kit;
  EXPECT_DOUBLE_EQ(k.XMinInit[2], 0);
  EXPECT_DOUBLE_EQ(k.XMaxInit[2], 1.5);
  EXPECT_DOUBLE_EQ(k.XMin, 0);
  EXPECT_DOUBLE_EQ(k.XMax, 1.5);
  EXPECT_LE(k.XMinView[2], 0);
  EXPECT_GE(k.XMaxView[2], 1.5);
}

// ---- Rate and threshold tabs ----------------------------------------------------------------

TEST_F(ErosionTabs, RelationTabsTitledByTheDecksMorduCard) {
  struct Case {
    const char* deck;
    const char* rate;
    const char* threshold;
    std::vector<std::string> curves;
  };
  const Case cases[] = {
      {"VEXA      x\r\nENDRUN\r\n", "Rate Equation", "Threshold Equation", {"KELM"}},
      {"VEXA      x\r\nMORDU     90.0      0.5       -0.7      2.8       0.01      0\r\n"
       "ENDRUN\r\n",
       "Rate Equations",
       "Threshold Equations",
       {"KELM", "MORDU"}},
  };
  for (const Case& c : cases) {
    RunFiles r;
    WriteFile(r.d.SpillwayDeckFile, c.deck);
    LoadDeck(r.d);
    for (int tab : {4, 5}) {
      plot::RecordingSurface pic(900, 600);
      if (tab == 4) {
        DrawRateTab(r.d, pic);
      } else {
        DrawThresholdTab(r.d, pic);
      }
      std::vector<std::string> titles, curves;
      for (const plot::PlotEvent& e : pic.Events()) {
        if (e.kind == plot::PlotEvent::Title) titles.push_back(e.text);
      }
      for (const plot::DumpSeries& d : r.d.drawn[tab]) curves.push_back(d.name);
      EXPECT_EQ(titles, std::vector<std::string>{tab == 4 ? c.rate : c.threshold});
      EXPECT_EQ(curves, c.curves);
      // The window's title printer: the title's lower edge at 7 percent of the height.
      for (const plot::DrawItem& it : pic.Items()) {
        if (it.kind == plot::DrawItem::Text && it.fontSize == 16) {
          EXPECT_NEAR(it.y1 + plot::RecordingSurface::LineHeightPx(16), 42, 1e-6);
        }
      }
    }
    // The read-out converts with the fields of the tab drawn.
    EXPECT_EQ(EquationReadout(r.d, 5, 100, 900).rfind("(10^-2", 0), 0u)
        << EquationReadout(r.d, 5, 100, 900);
  }
}

// ---- Captions -----------------------------------------------------------------------------

TEST_F(ErosionTabs, CaptionLinesOfTheThreeModes) {
  RunFiles r;
  WriteFile(r.dir.path() / "Run1_1.DIS", "     1400.\r\n  24.\r\n 1533.0\r\n  80.0\r\n448.\r\n");
  struct Case {
    int mode;
    std::string l1, l2;
    double x;
  };
  const Case cases[] = {
      {1, "FILE = Run1_1", "Identifier = deck identifier", 20},
      {2, "Crest = 1533.0,   BW = 80.0,   FILE = Run1_1", "Identifier = deck identifier", 15},
      {3, "Crest = 1533.0,   BW = 80.0,   FILE = Run1_1", "Identifier = deck identifier", 20},
  };
  for (const Case& c : cases) {
    plot::RecordingSurface pic(1000, 2000);
    r.d.summary = gs::ReadErosionSummary(
        r.d.SpillwayDeckFile, graphs_shared::ReadDeckTables(r.d.SpillwayDeckFile), r.d.summary);
    gs::DrawErosionCaption(pic, c.mode, r.d.SpillwayDeckFile, r.d.summary, false);
    ASSERT_EQ(pic.Items().size(), 2u);
    EXPECT_EQ(pic.Items()[0].text, c.l1);
    EXPECT_EQ(pic.Items()[1].text, c.l2);
    EXPECT_NEAR(pic.Items()[0].x1, c.x * 10, 1e-6);
    EXPECT_NEAR(pic.Items()[0].y1, 1770, 1e-6);
    EXPECT_NEAR(pic.Items()[1].y1, 1860, 1e-6);
  }
}

// A summary read whole, then cut short inside the bottom width: the value of the earlier read is
// not kept for it. The notice names the first damaged line among the values the caption shows,
// the breach time (line 7) and the percent eroded (line 31) only where mode 2 shows them.
TEST_F(ErosionTabs, CaptionOfASummaryCutShort) {
  RunFiles r;
  const fs::path dis = r.dir.path() / "Run1_1.DIS";
  const auto read = [&r] {
    r.d.summary = gs::ReadErosionSummary(
        r.d.SpillwayDeckFile, graphs_shared::ReadDeckTables(r.d.SpillwayDeckFile), r.d.summary);
  };
  const auto line1 = [&r](int mode) {
    plot::RecordingSurface pic(1000, 2000);
    gs::DrawErosionCaption(pic, mode, r.d.SpillwayDeckFile, r.d.summary, true);
    return pic.Items().empty() ? std::string() : pic.Items()[0].text;
  };
  using Notices = std::vector<std::string>;
  WriteFile(dis, "     1400.\r\n  24.\r\n 1533.0\r\n  80.0\r\n448.\r\n");
  read();
  EXPECT_EQ(line1(3), "Crest = 1533.0,   BW = 80.0,   FILE = Run1_1");
  EXPECT_EQ(gs::ErosionCaptionNotices(r.d.summary, 3, true), Notices{});
  EXPECT_EQ(gs::ErosionCaptionNotices(r.d.summary, 2, false), Notices{});
  // Five lines: the breach time and the percent eroded lie past the file's end.
  EXPECT_EQ(gs::ErosionCaptionNotices(r.d.summary, 2, true),
            Notices{"Run1_1.DIS Damaged at Line 5"});
  EXPECT_EQ(gs::ErosionCaptionNotices(r.d.summary, 1, true), Notices{});

  WriteFile(dis, "     1400.\r\n  24.\r\n 1533.0\r\n  8");
  read();
  EXPECT_EQ(r.d.summary.ErosionBW, "");
  EXPECT_EQ(line1(3), "Crest = 1533.0,   BW = not read,   FILE = Run1_1");
  EXPECT_EQ(gs::ErosionCaptionNotices(r.d.summary, 3, false),
            Notices{"Run1_1.DIS Damaged at Line 4"});

  // A summary that is gone keeps the values as they were, and names no line.
  fs::remove(dis);
  read();
  EXPECT_EQ(line1(3), "Crest = 1533.0,   BW = not read,   FILE = Run1_1");
  EXPECT_EQ(gs::ErosionCaptionNotices(r.d.summary, 3, false), Notices{});
}

// On a low picture the two caption lines stay apart and inside the picture.
TEST_F(ErosionTabs, CaptionLinesOfALowPictureStayApart) {
  RunFiles r;
  WriteFile(r.dir.path() / "Run1_1.DIS", "     1400.\r\n  24.\r\n 1533.0\r\n  80.0\r\n448.\r\n");
  r.d.summary = gs::ReadErosionSummary(
      r.d.SpillwayDeckFile, graphs_shared::ReadDeckTables(r.d.SpillwayDeckFile), r.d.summary);
  for (int height : {2000, 400, 300, 170, 120}) {
    plot::RecordingSurface pic(600, height);
    gs::DrawErosionCaption(pic, 2, r.d.SpillwayDeckFile, r.d.summary, false);
    ASSERT_EQ(pic.Items().size(), 2u);
    const double line = plot::RecordingSurface::LineHeightPx(pic.FontSize);
    const double y1 = pic.Items()[0].y1, y2 = pic.Items()[1].y1;
    if (line <= 0.045 * height) {  // room for a line in 9 units: where the lines always were
      EXPECT_NEAR(y1, 0.885 * height, 1e-6) << height;
      EXPECT_NEAR(y2, 0.93 * height, 1e-6) << height;
    } else {
      EXPECT_NEAR(y2, y1 + line, 1e-6) << height;  // the second line right below the first
      EXPECT_LE(y2 + line, height + 1e-6) << height;
      // Moved up only as far as it must.
      if (y1 < 0.885 * height - 1e-6) {
        EXPECT_NEAR(y2 + line, height, 1e-6) << height;
      }
    }
  }
}

TEST_F(ErosionTabs, CaptionOfGetGraphToOpen) {
  std::string deck;
  EXPECT_EQ(GraphToOpenCaption(deck, 0, "/p", "Run"), "Graphics [ Untitled ]");
  EXPECT_EQ(deck, "");
  EXPECT_EQ(GraphToOpenCaption(deck, 2, "/p", "Run"), "Graphics [ /p/Run.d2d ]");
  EXPECT_EQ(deck, "/p/Run.d2d");
  deck = "/q/A_1.D2D";
  EXPECT_EQ(GraphToOpenCaption(deck, 2, "/p", "Run"), "Graphics [ /q/A_1.D2D ]");
}

TEST_F(ErosionTabs, SampleRowsOfTheSpillwaySummaryMatchTheWholeRunName) {
  const std::vector<std::string> rows = {"Other1_1", "Dam1_3", "Dam1_7", "Dam1_2"};
  EXPECT_EQ(gs::FindSampleDeck("Dam", rows, 4, true), 1);
  EXPECT_EQ(gs::FindSampleDeck("dam", rows, 4, true), 1);
  // An instance name is no run name here.
  EXPECT_EQ(gs::FindSampleDeck("Dam_3", rows, 4, true), -2);
  EXPECT_EQ(gs::FindSampleDeck("Dam", rows, 0, true), -1);
}

}  // namespace
}  // namespace orvane::erosion_window
