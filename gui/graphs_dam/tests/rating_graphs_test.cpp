// The rating table readers on the listings OrvaneSim writes and on hand-made listings of the
// layouts without a principal spillway or with three auxiliary spillways, and the rating,
// headcut and breach width graphs on a recording surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <sstream>

#include "deck/cards.h"
#include "deck/vbconv.h"
#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/text_input.h"
#include "gui/graphs_dam/result_graphs.h"
#include "gui/plot/colors.h"
#include "testsupport/sim_runs.h"

namespace orvane::graphs_dam {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// A routing row after its time as the simulator writes it for a dam with a principal spillway:
// inflow, principal spillway, no auxiliary spillway, overtopping and total discharges, levels.
constexpr const char* kRowAfterTime =
    "    20.000     0.000                                   0.000     0.000    115.00     99.00";

std::vector<std::string> Events(const plot::Surface& pic, plot::PlotEvent::Kind kind) {
  std::vector<std::string> out;
  for (const auto& e : pic.Events()) {
    if (e.kind == kind) out.push_back(e.text);
  }
  return out;
}

// The numbers of the rating rows split at blanks (blank columns drop out).
std::vector<std::vector<double>> RatingTokens(const std::vector<std::string>& lines) {
  std::vector<std::vector<double>> rows;
  size_t i = 0;
  while (i < lines.size() &&
         lines[i].find("Spillway and Overtop Discharge Rating") == std::string::npos) {
    ++i;
  }
  for (++i; i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    std::vector<double> v;
    double d;
    while (in >> d) v.push_back(d);
    if (v.empty() && !rows.empty()) break;
    if (!v.empty() && deck::FieldNumber(deck::Columns(lines[i], 1, 12))) rows.push_back(v);
  }
  return rows;
}

double MaxOf(const std::vector<std::vector<double>>& rows, size_t col) {
  double m = -1e30;
  for (const auto& r : rows) m = std::max(m, r.at(col));
  return m;
}

TEST(RatingReader, PrincipalSpillwayWithoutAuxiliaryReadsItsFiveColumns) {
  TempDir dir;
  for (const char* name : {"SampleDam", "GravelPit"}) {
    SCOPED_TRACE(name);
    const std::string control = testing::RunExample(dir, name);
    const auto lines = exchange::ReadTextLines(control.substr(0, control.size() - 3) + "OUT");
    ASSERT_TRUE(lines);
    const exchange::RatingTable t = exchange::ReadRatingTable(*lines);
    ASSERT_TRUE(t.headingFound);
    EXPECT_TRUE(t.hasPrincipal);
    EXPECT_EQ(t.auxCount, 0);
    const auto tokens = RatingTokens(*lines);
    ASSERT_EQ(t.rows.size(), tokens.size());
    ASSERT_FALSE(t.rows.empty());
    for (size_t i = 0; i < t.rows.size(); ++i) {
      const exchange::RatingRow& r = t.rows[i];
      ASSERT_GE(tokens[i].size(), 4u);
      EXPECT_DOUBLE_EQ(r.elevation, tokens[i][0]);
      EXPECT_DOUBLE_EQ(r.principal, tokens[i][1]);
      EXPECT_DOUBLE_EQ(r.overtop, tokens[i][2]);
      EXPECT_DOUBLE_EQ(r.total, tokens[i][3]);
      EXPECT_NE(r.elevation, 0.0);  // no false row from the title lines
      if (i > 0) {
        EXPECT_GT(r.elevation, t.rows[i - 1].elevation);
        EXPECT_GE(r.total, t.rows[i - 1].total);  // ratings grow with the elevation
      }
    }
  }
}

TEST(RatingReader, TwoAuxiliarySpillwaysOfMapleRun) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "MapleRun");
  const auto lines = exchange::ReadTextLines(control.substr(0, control.size() - 3) + "OUT");
  ASSERT_TRUE(lines);
  const exchange::RatingTable t = exchange::ReadRatingTable(*lines);
  EXPECT_TRUE(t.hasPrincipal);
  EXPECT_EQ(t.auxCount, 2);
  const auto tokens = RatingTokens(*lines);
  ASSERT_EQ(t.rows.size(), tokens.size());
  ASSERT_FALSE(t.rows.empty());
  for (size_t i = 0; i < t.rows.size(); ++i) {
    const exchange::RatingRow& r = t.rows[i];
    ASSERT_EQ(tokens[i].size(), 7u);  // the third spillway's column is blank
    EXPECT_DOUBLE_EQ(r.principal, tokens[i][1]);
    EXPECT_DOUBLE_EQ(r.aux[0], tokens[i][2]);
    EXPECT_DOUBLE_EQ(r.aux[1], tokens[i][3]);
    EXPECT_EQ(r.aux[2], 0.0);
    EXPECT_DOUBLE_EQ(r.overtop, tokens[i][4]);
    EXPECT_DOUBLE_EQ(r.total, tokens[i][5]);
    EXPECT_DOUBLE_EQ(r.tailwater, tokens[i][6]);
    // The total is the sum of the parts.
    EXPECT_NEAR(r.total, r.principal + r.aux[0] + r.aux[1] + r.overtop, 1e-3 * (1 + r.total));
  }
  EXPECT_GT(MaxOf(tokens, 2), 0);
  EXPECT_GT(MaxOf(tokens, 3), 0);
}

// Listings of the two layouts the examples lack, as the simulator writes them.
std::string Echo(int aux) {
  std::string s = " OPTION    SIMPLE    EARTH\n";
  for (int k = 0; k < aux; ++k) {
    s += (k % 2 ? " ASRATING  " : " assurface ") + std::to_string(k + 1) + "AS\n ENDTABLE\n";
  }
  return s;
}

TEST(RatingReader, LayoutsWithoutPrincipalSpillwayAndWithThreeAuxiliary) {
  {
    // No principal spillway, no auxiliary one: elevation, overtop at 49, tailwater at 73.
    std::string text = Echo(0) +
                       "\n\n                                           Spillway and Overtop "
                       "Discharge Rating\n   Elevation                                     "
                       "OverTop                 TW Elev\n";
    char row[128];
    for (int i = 0; i < 3; ++i) {
      std::snprintf(row, sizeof row, "%12.2f%36s%12.3f%12s%12.2f\n", 100.0 + i, "", 10.0 * i, "",
                    99.0 + i);
      text += row;
    }
    text += "\n";
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const exchange::RatingTable t = exchange::ReadRatingTable(lines);
    EXPECT_FALSE(t.hasPrincipal);
    EXPECT_EQ(t.auxCount, 0);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].elevation, 100.0);
    EXPECT_EQ(t.rows[2].overtop, 20.0);
    EXPECT_EQ(t.rows[2].total, 20.0);  // no total column: the total is the overtop flow
    EXPECT_EQ(t.rows[2].tailwater, 101.0);
    EXPECT_EQ(t.rows[2].principal, 0.0);
  }
  {
    // Three auxiliary spillways (one card in lower case): every field filled.
    std::string text = Echo(3) +
                       "\n\n                              Spillway and Overtop Discharge Rating\n"
                       "   Elevation  Prin. Spw.          A1          A2          A3     "
                       "OverTop       Total     TW Elev\n";
    char row[128];
    for (int i = 0; i < 2; ++i) {
      std::snprintf(row, sizeof row, "%12.2f%12.4f%12.4f%12.4f%12.4f%12.4f%12.4f%12.2f\n",
                    200.0 + i, 1.0 + i, 2.0 + i, 3.0 + i, 4.0 + i, 5.0 + i, 15.0 + 5 * i, 190.0);
      text += row;
    }
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const exchange::RatingTable t = exchange::ReadRatingTable(lines);
    EXPECT_TRUE(t.hasPrincipal);
    EXPECT_EQ(t.auxCount, 3);
    ASSERT_EQ(t.rows.size(), 1u);  // the listing's last line is no whole row
    ASSERT_EQ(t.damage.line, lines.size());
    lines.push_back("");
    const exchange::RatingTable ended = exchange::ReadRatingTable(lines);
    ASSERT_EQ(ended.rows.size(), 2u);  // up to the blank line
    EXPECT_FALSE(ended.damage);
    const exchange::RatingRow& r = ended.rows[1];
    EXPECT_EQ(r.principal, 2.0);
    EXPECT_EQ(r.aux[0], 3.0);
    EXPECT_EQ(r.aux[1], 4.0);
    EXPECT_EQ(r.aux[2], 5.0);
    EXPECT_EQ(r.overtop, 6.0);
    EXPECT_EQ(r.total, 20.0);
    EXPECT_EQ(r.tailwater, 190.0);
  }
}

class ResultGraphs : public ::testing::Test {
 protected:
  void SetUp() override {
    plot::InitColorList(nullptr);
    plot::InitLineLists(nullptr);
    kit.FirstDraw = true;
  }
  DamGraphTarget Target(const std::string& control) { return {kit, pic, control, nullptr}; }
  std::vector<std::string> Listing(const std::string& control) {
    return *exchange::ReadTextLines(control.substr(0, control.size() - 3) + "OUT");
  }
  float MaxX(int s) const {
    const auto& e = kit.Series[s];
    return *std::max_element(e.X.begin(), e.X.begin() + e.PointCount);
  }
  plot::PlotKit kit;
  plot::RecordingSurface pic{900, 600};
};

TEST_F(ResultGraphs, AllRatingsOfMapleRunHaveTheMaximaOfItsColumns) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "MapleRun");
  auto t = Target(control);
  DrawAllRatingGraph(t, 10, "Discharge (cfs)", "Elevation (ft)", "Discharge Ratings");
  ASSERT_EQ(kit.SeriesCount, 6);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Legend),
            (std::vector<std::string>{"PS", "AS 1", "AS 2", "AS 3", "Overtop", "Total"}));
  const auto tokens = RatingTokens(Listing(control));
  EXPECT_FLOAT_EQ(MaxX(1), static_cast<float>(MaxOf(tokens, 2)));
  EXPECT_FLOAT_EQ(MaxX(2), static_cast<float>(MaxOf(tokens, 3)));
  EXPECT_EQ(MaxX(3), 0.0f);  // the spillway the run lacks
  EXPECT_FLOAT_EQ(MaxX(4), static_cast<float>(MaxOf(tokens, 4)));
  EXPECT_FLOAT_EQ(MaxX(5), static_cast<float>(MaxOf(tokens, 5)));
  EXPECT_EQ(kit.Series[0].PointCount, static_cast<int>(tokens.size()));
  const auto texts = Events(pic, plot::PlotEvent::Text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "* Note: Plot assumes low tailwater."),
            texts.end());

  // Graph 9: the two spillways, named by position.
  pic.Cls();
  kit.FirstDraw = true;
  DrawAuxRatingGraph(t, 9, "Discharge (cfs)", "Elevation (ft)", "Auxiliary Spillway Ratings");
  EXPECT_EQ(kit.SeriesCount, 2);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Legend), (std::vector<std::string>{"Aux. 1", "Aux. 2"}));
  // NOBREACH: no breach progression table.
  pic.Cls();
  DrawHCTgraph(t);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice), std::vector<std::string>{"No Headcut Formed"});
}

TEST_F(ResultGraphs, SampleDamRatingsHaveNoFalsePointAndGraphNineShowsItsNotice) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "SampleDam");
  auto t = Target(control);
  const auto tokens = RatingTokens(Listing(control));
  ASSERT_FALSE(tokens.empty());
  DrawAllRatingGraph(t, 10, "Discharge (cfs)", "Elevation (ft)", "Discharge Ratings");
  for (int s = 0; s < 6; ++s) {
    const auto& e = kit.Series[s];
    EXPECT_EQ(*std::min_element(e.Y.begin(), e.Y.begin() + e.PointCount),
              static_cast<float>(tokens[0][0]));
  }
  EXPECT_FLOAT_EQ(MaxX(4), static_cast<float>(MaxOf(tokens, 2)));  // characters 25-36
  EXPECT_FLOAT_EQ(MaxX(5), static_cast<float>(MaxOf(tokens, 3)));  // characters 37-48
  EXPECT_EQ(MaxX(1), 0.0f);

  pic.Cls();
  DrawAuxRatingGraph(t, 9, "Discharge (cfs)", "Elevation (ft)", "Auxiliary Spillway Ratings");
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            std::vector<std::string>{"Auxiliary Spillway Ratings Graph Not Available"});

  pic.Cls();
  kit.FirstDraw = true;
  DrawRatingGraph(t, 8, 2, "Discharge (cfs)", "Elevation (ft)", "Principal Spillway Rating");
  ASSERT_EQ(kit.Series[0].PointCount, static_cast<int>(tokens.size()));
  EXPECT_EQ(kit.Series[0].Y[0], static_cast<float>(tokens[0][0]));
  EXPECT_FLOAT_EQ(MaxX(0), static_cast<float>(MaxOf(tokens, 1)));

  // Graph 21: the echoed TAILWATER rows.
  pic.Cls();
  kit.FirstDraw = true;
  DrawRatingGraph(t, 21, 8, "Discharge (cfs)", "Elevation (ft)", "Tailwater Rating");
  const exchange::TailwaterRating tw = exchange::ReadTailwaterRating(Listing(control));
  ASSERT_TRUE(tw.found);
  ASSERT_EQ(kit.Series[0].PointCount, static_cast<int>(tw.discharge.size()));
  EXPECT_EQ(kit.Series[0].X[0], 0.0f);
  EXPECT_EQ(kit.Series[0].Y[0], 99.0f);
  EXPECT_EQ(kit.Series[0].X[3], 400.0f);
  EXPECT_EQ(kit.Series[0].Y[3], 102.0f);
}

TEST_F(ResultGraphs, HeadcutAndWidthOfSampleDam) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "SampleDam");
  auto t = Target(control);
  DrawBREgraph(t);
  const auto& s = kit.Series[0];
  ASSERT_GT(s.PointCount, 1);
  for (int i = 1; i < s.PointCount; ++i) EXPECT_GE(s.Y[i], s.Y[i - 1]);  // never shrinks
  // The last point is the final width of the listing.
  double finalWidth = 0;
  for (const auto& l : Listing(control)) {
    if (l.rfind("Final breach width was", 0) == 0)
      finalWidth = deck::VbVal(deck::Columns(l, 23, 34));
  }
  EXPECT_FLOAT_EQ(s.Y[s.PointCount - 1], static_cast<float>(finalWidth));

  pic.Cls();
  kit.FirstDraw = true;
  DrawHCTgraph(t);
  EXPECT_GT(kit.Series[0].PointCount, 1);
  EXPECT_EQ(kit.Series[0].Name, "Station");
  EXPECT_TRUE(Events(pic, plot::PlotEvent::Notice).empty());
}

// A run that stopped on an input error left a listing that ends on the simulator's error and
// no breach table: each graph says the run stopped, none names the listing damaged or says "No
// Headcut Formed", as if the run had found that.
TEST_F(ResultGraphs, AListingOfARunThatStoppedIsSaid) {
  TempDir dir;
  WriteFile(dir / "run.OVC", "ORVANE    01/01/2009x\r\n");
  WriteFile(dir / "run.OUT",
            " STROUTE             590.0     FEET\r\n ENDRUN\r\n\r\n\r\n Execution terminated.\r\n"
            " Reason--Must have Elev. to Start Routing.                 \r\n");
  auto t = Target((dir / "run.OVC").string());
  const std::string stopped =
      "run.OUT: the run stopped on an error: Must have Elev. to Start Routing.";
  const struct {
    const char* title;
    std::function<void()> draw;
  } cases[] = {
      {"Principal Spillway Rating",
       [&] {
         DrawRatingGraph(t, 8, 2, "Discharge (cfs)", "Elevation (ft)", "Principal Spillway Rating");
       }},
      {"Headcut Position", [&] { DrawHCTgraph(t); }},
      {"Headcut/Breach Width", [&] { DrawBREgraph(t); }},
  };
  for (const auto& c : cases) {
    pic.Cls();
    kit.FirstDraw = true;
    c.draw();
    EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
              (std::vector<std::string>{std::string(c.title) + " Graph Not Available", stopped}))
        << c.title;
  }
}

TEST_F(ResultGraphs, BreachTableEdgeCases) {
  TempDir dir;
  WriteFile(dir / "run.OVC", "ORVANE    01/01/2009x\r\n");
  auto t = Target((dir / "run.OVC").string());
  const std::string head = "h1\nh2\nh3\nh4\n";
  const std::string kRest = "      15.339    6778.485      125.00";  // columns 61-96
  // No .BRE beside a listing that names no breach: the notice instead of a blank picture.
  WriteFile(dir / "run.OUT", "listing\r\n");
  DrawBREgraph(t);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            std::vector<std::string>{"Headcut/Breach Width Graph Not Available"});
  // The heading only (the simulator writes the headings with the first row): cut short, and
  // named.
  WriteFile(dir / "run.BRE", head);
  DrawBREgraph(t);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            (std::vector<std::string>{"Headcut/Breach Width Graph Not Available",
                                      "run.BRE Damaged at Line 5"}));
  // A blank line ends the rows, and is named since a row follows it; a constant width is
  // widened to 0.1 on each side.
  WriteFile(dir / "run.BRE",
            head + "        4.00      299.65      300.35      300.00       12.00" + kRest + "\n" +
                "        4.25      299.65      300.35      300.00       12.00" + kRest + "\n" +
                "   \n" + "        4.50      299.65      300.35      300.00       50.00" + kRest +
                "\n");
  pic.Cls();
  kit.FirstDraw = true;
  DrawBREgraph(t);
  EXPECT_EQ(kit.Series[0].PointCount, 2);
  EXPECT_NEAR(kit.YMinInit[19], 11.9, 1e-6);
  EXPECT_NEAR(kit.YMaxInit[19], 12.1, 1e-6);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            std::vector<std::string>{"run.BRE Damaged at Line 7"});
  // A blank line right after the heading: no rows, and the notices say so and name the line.
  WriteFile(dir / "run.HCT", head + "\n        4.00      128.03       89.00\n");
  pic.Cls();
  DrawHCTgraph(t);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            (std::vector<std::string>{"Headcut Position Graph Not Available",
                                      "run.HCT Damaged at Line 5"}));
}

TEST_F(ResultGraphs, CrestProfileFromTheEchoAndAFlatCrestWindow) {
  TempDir dir;
  auto t = Target(testing::RunExample(dir, "SampleDam"));
  DrawProfileGraph(t);
  const auto& s = kit.Series[0];
  ASSERT_EQ(s.PointCount, 8);
  EXPECT_EQ(s.X[0], 0.0f);
  EXPECT_EQ(s.Y[0], 131.0f);
  EXPECT_EQ(s.X[3], 200.0f);
  EXPECT_EQ(s.Y[3], 125.0f);
  EXPECT_EQ(s.X[7], 600.0f);
  EXPECT_EQ(s.Name, "Crest");

  // A flat crest (mean 100.5) is shown in a 10 ft window around 100.
  WriteFile(dir / "flat.OVC", "ORVANE    01/01/2009x\r\n");
  WriteFile(dir / "flat.OUT",
            " CRESTPRFL\r\n           0.0       100.0\r\n           50.0      101.0\r\n"
            " ENDTABLE\r\n CRESTPRFL\r\n           9.0       9.0\r\n ENDTABLE\r\n");
  auto f = Target((dir / "flat.OVC").string());
  pic.Cls();
  kit.FirstDraw = true;
  kit.XMin = kit.XMax = kit.YMin = kit.YMax = 0;  // framed to the data
  DrawProfileGraph(f);
  ASSERT_EQ(kit.Series[0].PointCount, 2);  // only the first table
  // 95 to 105 before the axis snaps them outward to its ticks.
  EXPECT_LE(kit.YMinView[3], 95.0);
  EXPECT_GE(kit.YMaxView[3], 105.0);
  EXPECT_GT(kit.YMinView[3], 90.0);
  EXPECT_LT(kit.YMaxView[3], 110.0);
}

TEST_F(ResultGraphs, UnitDischargeJoinsTheStressTableAndTheBreach) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "SampleDam");
  auto t = Target(control);
  DrawDischargeGraph(t, 11, "Time (hr)", "Unit Discharge (cfs/ft)",
                     "Max Overtopping/Breach Discharge");
  const auto& s = kit.Series[0];
  ASSERT_GT(s.PointCount, 2);
  EXPECT_EQ(s.Name, "Discharge");
  double listed = -1;
  for (const auto& l : Listing(control)) {
    if (l.rfind("Maximum unit discharge, low point or breach, was", 0) == 0) {
      listed = deck::VbVal(deck::Columns(l, 49, 62));
    }
  }
  ASSERT_GT(listed, 0);
  EXPECT_NEAR(*std::max_element(s.Y.begin(), s.Y.begin() + s.PointCount), listed, 0.01);
  // Times rise through the overtopping part and on into the breach rows.
  for (int i = 1; i < s.PointCount; ++i) EXPECT_GE(s.X[i], s.X[i - 1]);

  // Hand-made: a stress row within 0.001 h of two routing times sets both; blank lines in the
  // breach file are passed over.
  WriteFile(dir / "u.OVC", "ORVANE    01/01/2009x\r\n");
  std::string out =
      " OPTION    SIMPLE    EARTH\n                Hydrograph Routing\n\n\n  x\n  x\n"
      "      (hr)\n";
  for (const char* time : {"      1.0000", "      1.0005", "      1.0020", "      2.0000"}) {
    out += std::string(time).substr(2) + kRowAfterTime + "\n";
  }
  out +=
      "\n   Stress on Vegetated Embankment Slope\n  a\n  b\n  c\n"
      "      1.0004        5.00\n      2.0000            \n\nEnd of Run\n";
  WriteFile(dir / "u.OUT", out);
  WriteFile(dir / "u.BRE",
            "h1\nh2\nh3\nh4\n"
            "        3.00      299.65      300.35      300.00        0.70"
            "       7.000     100.000      125.00\n\n"
            "        3.25      299.65      300.35      300.00        0.70"
            "       8.000     100.000      125.00\n");
  auto u = Target((dir / "u.OVC").string());
  pic.Cls();
  kit.FirstDraw = true;
  DrawDischargeGraph(u, 11, "Time (hr)", "Unit Discharge (cfs/ft)",
                     "Max Overtopping/Breach Discharge");
  // Two matched routing times, then every breach row, the blank line passed over; graph 19
  // ends its rows at the blank line.
  ASSERT_EQ(s.PointCount, 4);
  EXPECT_EQ(s.Y[0], 5.0f);
  EXPECT_EQ(s.Y[1], 5.0f);
  EXPECT_EQ(s.X[2], 3.0f);
  EXPECT_EQ(s.Y[2], 7.0f);
  EXPECT_EQ(s.X[3], 3.25f);
  EXPECT_EQ(s.Y[3], 8.0f);
  pic.Cls();
  kit.FirstDraw = true;
  DrawBREgraph(u);
  EXPECT_EQ(kit.Series[0].PointCount, 1);

  // A breach file cut to its headings (or part of them): the overtopping values alone, and the
  // file named, so that the peak drawn is not taken for the run's.
  for (const char* text : {"h1\nh2", "h1\nh2\nh3\nh4\n"}) {
    WriteFile(dir / "u.BRE", text);
    pic.Cls();
    kit.FirstDraw = true;
    DrawDischargeGraph(u, 11, "Time (hr)", "Unit Discharge (cfs/ft)",
                       "Max Overtopping/Breach Discharge");
    EXPECT_EQ(s.PointCount, 2);
    const auto notices = Events(pic, plot::PlotEvent::Notice);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].rfind("u.BRE Damaged at Line ", 0), 0u) << notices[0];
  }
}

// A listing of an OPTION card, a routing table of the given times and a stress table.
std::string StressListing(const std::string& option, const std::vector<double>& times,
                          const std::vector<std::array<double, 3>>& stress) {
  std::string out = " OPTION    " + option +
                    "\n                Hydrograph Routing\n\n\n  x\n  x\n"
                    "      (hr)\n";
  char row[160];
  for (double t : times) {
    std::snprintf(row, sizeof row, "%10.4f%s\n", t, kRowAfterTime);
    out += row;
  }
  out += "\n   Stress on Vegetated Embankment Slope (3.00H:1V)\n  a\n  b\n  c\n";
  for (const auto& s : stress) {
    std::snprintf(row, sizeof row, "%12.2f%12.2f%12.4f%12.1f%12.4f%12.4f%13.1f \n", s[0], 1.0, 1.0,
                  s[1], 1.0, 1.0, s[2]);
    out += row;
  }
  return out + "\n";
}

TEST_F(ResultGraphs, StressCurvesEndAtTheFirstCrossingWhenABreachIsAnalysed) {
  TempDir dir;
  {
    const std::string control = testing::RunExample(dir, "SampleDam");
    auto t = Target(control);
    DrawStressGraph(t, 4, "Time (hr)", "% of Allowable");
    const exchange::StressTable st = exchange::ReadStressTable(Listing(control));
    ASSERT_TRUE(st.found);
    size_t first = 0;
    while (first < st.time.size() && st.gross[first] < 100 && st.effective[first] < 100) ++first;
    ASSERT_LT(first, st.time.size());
    const auto& e = kit.Series[1];
    ASSERT_GT(e.PointCount, 0);
    EXPECT_FLOAT_EQ(e.X[e.PointCount - 1], static_cast<float>(st.time[first]));
    EXPECT_EQ(kit.Series[0].PointCount, e.PointCount - 1);
    EXPECT_EQ(Events(pic, plot::PlotEvent::Legend),
              (std::vector<std::string>{"Gross", "Effective*t"}));
  }
  WriteFile(dir / "s.OVC", "ORVANE    01/01/2009x\r\n");
  auto s = Target((dir / "s.OVC").string());
  const std::vector<double> times = {1.0, 1.25, 1.5, 1.75, 2.0};
  // NOBREACH: the curves run to the last time, above 100 %; the effective integral carries
  // forward over times without a row.
  WriteFile(dir / "s.OUT", StressListing("SIMPLE    EARTH               NOBREACH", times,
                                         {{1.25, 50, 10}, {1.5, 120, 30}, {1.7504, 90, 60}}));
  pic.Cls();
  kit.FirstDraw = true;
  DrawStressGraph(s, 4, "Time (hr)", "% of Allowable");
  ASSERT_EQ(kit.Series[0].PointCount, 5);
  ASSERT_EQ(kit.Series[1].PointCount, 5);
  EXPECT_EQ(kit.Series[0].Y[2], 120.0f);
  EXPECT_EQ(kit.Series[0].Y[3], 90.0f);  // within 0.001 h of 1.75
  EXPECT_EQ(kit.Series[0].Y[4], 0.0f);   // the gross keeps 0 where no row matched
  EXPECT_EQ(kit.Series[1].Y[0], 0.0f);
  EXPECT_EQ(kit.Series[1].Y[4], 60.0f);  // carried forward
  // A crossing at the first routing time: the gross has no point, the effective one.
  WriteFile(dir / "s.OUT", StressListing("SIMPLE    EARTH", times, {{1.0, 100, 0}}));
  pic.Cls();
  kit.FirstDraw = true;
  DrawStressGraph(s, 4, "Time (hr)", "% of Allowable");
  EXPECT_EQ(kit.Series[0].PointCount, 0);
  EXPECT_EQ(kit.Series[1].PointCount, 1);
  // A riprap slope without a riprap flow table: the notice under the riprap title.
  WriteFile(dir / "s.OUT",
            " OPTION    SIMPLE    RIPRAP\n                Hydrograph Routing\n\n\n  x\n  x\n"
            "      (hr)\n    1.0000" +
                std::string(kRowAfterTime) + "\n\nEnd of Run\n");
  pic.Cls();
  DrawStressGraph(s, 4, "Time (hr)", "% of Allowable");
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            std::vector<std::string>{"Overtopping Unit Discharge Graph Not Available"});
}

TEST_F(ResultGraphs, StorageAndAreaFromTheStructureEchoOrTheVolumeTable) {
  TempDir dir;
  auto t = Target(testing::RunExample(dir, "SampleDam"));
  DrawStructureGraph(t, 0, 7, 3, "Volume (acre ft.)", "Elevation (ft)", "Reservoir Storage Volume");
  ASSERT_EQ(kit.Series[0].PointCount, 8);
  EXPECT_EQ(kit.Series[0].Y[1], 105.0f);
  EXPECT_EQ(kit.Series[0].X[1], 20.0f);
  EXPECT_EQ(kit.Series[0].X[7], 1485.0f);
  EXPECT_EQ(kit.Series[0].Name, "Volume");
  // The area graph drawn afresh, as a first drawing.
  auto drawArea = [&](DamGraphTarget& target) {
    pic.Cls();
    kit.FirstDraw = true;
    kit.XMin = kit.XMax = kit.YMin = kit.YMax = 0;
    DrawStructureGraph(target, 0, 6, 4, "Area (acres)", "Elevation (ft)", "Reservoir Surface Area");
  };
  drawArea(t);
  ASSERT_EQ(kit.Series[0].PointCount, 8);
  EXPECT_EQ(kit.Series[0].X[1], 8.0f);
  EXPECT_EQ(kit.Series[0].Y[7], 135.0f);

  // One value in the column: the generated volume table, whose row of 40 characters gives two
  // points.
  const std::vector<std::string> lines = {
      " STRUCTURE X",
      "                     100.0               0.0",
      "                     105.0",
      " ENDTABLE",
      " Listing of Tabular Data-Generated Volume",
      "     1   100.00    0.00  100.10    0.01  100.20    0.03  100.30    0.07  100.40    0.13",
      "     6   100.50    0.20  100.60    0.29    ",
      "",
      "End of Run"};
  EXPECT_EQ(exchange::ReadStructureColumn(lines, 3).value.size(), 1u);
  const exchange::ElevationPoints v = exchange::ReadVolumeTable(lines, false);
  ASSERT_EQ(v.value.size(), 7u);
  EXPECT_EQ(v.elevation[6], 100.6);
  EXPECT_EQ(v.value[6], 0.29);
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  WriteFile(dir / "v.OVC", "ORVANE    01/01/2009x\r\n");
  WriteFile(dir / "v.OUT", out);
  auto u = Target((dir / "v.OVC").string());
  drawArea(u);
  EXPECT_EQ(kit.Series[0].PointCount, 7);  // no area at all: the generated volumes
  EXPECT_TRUE(Events(pic, plot::PlotEvent::Notice).empty());

  // A volume that overflowed its field: the row is named below the title and left out, its
  // points never drawn at a volume of 0.
  std::string damaged;
  for (std::size_t i = 0; i < lines.size(); ++i)
    damaged +=
        (i == 5 ? lines[i].substr(0, 32) + "********" + lines[i].substr(40) : lines[i]) + "\n";
  WriteFile(dir / "v.OUT", damaged);
  drawArea(u);
  ASSERT_EQ(kit.Series[0].PointCount, 2);
  EXPECT_EQ(kit.Series[0].X[0], 0.2f);
  EXPECT_EQ(kit.Series[0].X[1], 0.29f);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            std::vector<std::string>{"v.OUT Damaged at Line 6"});

  // A listing cut short (before "End of Run") is named, also by a graph whose table was read
  // whole: a table beyond the cut would otherwise pass for one the run did not write.
  std::string cut;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) cut += lines[i] + "\n";
  WriteFile(dir / "v.OUT", cut);
  drawArea(u);
  EXPECT_EQ(kit.Series[0].PointCount, 7);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            std::vector<std::string>{"v.OUT Damaged at Line 8"});
  DrawRatingGraph(u, 8, 2, "Discharge (cfs)", "Elevation (ft)", "Principal Spillway Rating");
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            (std::vector<std::string>{"Principal Spillway Rating Graph Not Available",
                                      "v.OUT Damaged at Line 8"}));
}

}  // namespace
}  // namespace orvane::graphs_dam
