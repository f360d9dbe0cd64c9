// The dam graphs on a recording surface: notices, the row limit, the view protocol, the
// hydraulic control and crest line of a breach run and the drawdown crosses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "deck/cards.h"
#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/text_input.h"
#include "gui/graphs_dam/dam_graphs.h"
#include "gui/graphs_dam/dam_section.h"
#include "gui/graphs_dam/result_graphs.h"
#include "gui/plot/colors.h"
#include "testsupport/sim_runs.h"

namespace orvane::graphs_dam {
namespace {

using orvane::testing::ReadFile;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

std::vector<std::string> Events(const plot::Surface& pic, plot::PlotEvent::Kind kind) {
  std::vector<std::string> out;
  for (const auto& e : pic.Events()) {
    if (e.kind == kind) out.push_back(e.text);
  }
  return out;
}

class DamGraphs : public ::testing::Test {
 protected:
  void SetUp() override {
    plot::InitColorList(nullptr);
    plot::InitLineLists(nullptr);
  }
  DamGraphTarget Target(const std::string& control) { return {kit, pic, control, nullptr}; }
  // A graph drawn as the window draws it first: a fresh kit on a cleared picture.
  DamGraphTarget Fresh(const std::string& control) {
    kit = plot::PlotKit{};
    kit.FirstDraw = true;
    pic.Cls();
    return Target(control);
  }
  plot::PlotKit kit;
  plot::RecordingSurface pic{900, 600};
};

// Graphs 2, 11 and 19 read one breach erosion table: the same rows from a whole file and from
// one whose last row has lost only its line end, and the notice from one cut in a row.
TEST_F(DamGraphs, EveryGraphTakesTheSameRowsOfTheBreachTable) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "SampleDam");
  const std::string bre = control.substr(0, control.size() - 3) + "BRE";
  const std::string whole = ReadFile(bre);
  ASSERT_EQ(whole.substr(whole.size() - 2), "\r\n");
  const auto lines = exchange::ReadTextLines(bre);
  ASSERT_TRUE(lines.has_value());
  const int rows = static_cast<int>(lines->size()) - 4;
  ASSERT_GT(rows, 10);
  struct Drawn {
    int graph2 = 0, graph11 = 0, graph19 = 0;
    std::vector<std::string> notices;
  };
  // Each graph drawn as the window draws it first: a fresh kit.
  auto draw = [&]() {
    Drawn d;
    auto fresh = [&]() {
      kit = plot::PlotKit{};
      kit.FirstDraw = true;
      pic.Cls();
      return Target(control);
    };
    auto notices = [&]() {
      for (const auto& n : Events(pic, plot::PlotEvent::Notice)) d.notices.push_back(n);
    };
    auto t2 = fresh();
    DrawHydrograph(t2, 2, 9, "Time (hr)", "Elevation (ft) ", "Reservoir Water Surface");
    d.graph2 = kit.Series[1].PointCount;
    notices();
    auto t11 = fresh();
    DrawDischargeGraph(t11, 11, "Time (hr)", "Unit Discharge (cfs/ft)",
                       "Max Overtopping/Breach Discharge");
    d.graph11 = kit.Series[0].PointCount;
    notices();
    auto t19 = fresh();
    DrawBREgraph(t19);
    d.graph19 = kit.Series[0].PointCount;
    notices();
    return d;
  };
  const Drawn w = draw();
  EXPECT_EQ(w.graph2, rows);
  EXPECT_EQ(w.graph19, rows);
  EXPECT_GT(w.graph11, rows);  // the overtopping values, then every breach row
  // The graphs draw their frames with no notice.
  EXPECT_TRUE(w.notices.empty());

  WriteFile(bre, whole.substr(0, whole.size() - 2));
  const Drawn bare = draw();
  EXPECT_EQ(bare.graph2, w.graph2);
  EXPECT_EQ(bare.graph11, w.graph11);
  EXPECT_EQ(bare.graph19, w.graph19);
  EXPECT_EQ(bare.notices, w.notices);

  // Cut in a row, as a full disk leaves it: each graph draws the rows before the cut and names
  // the file and the line of the cut row; none says it cannot draw, for a fault in the breach
  // table, when the listing is whole.
  const std::size_t cutAt = whole.size() / 10;
  WriteFile(bre, whole.substr(0, cutAt));
  const auto cutLines = exchange::ReadTextLines(bre);
  const int before = static_cast<int>(cutLines->size()) - 5;
  ASSERT_GT(before, 1);
  const Drawn cut = draw();
  EXPECT_EQ(cut.graph2, before);
  EXPECT_EQ(cut.graph19, before);
  EXPECT_EQ(cut.graph11, w.graph11 - (rows - before));
  const std::string named = "SampleDam.BRE Damaged at Line " + std::to_string(cutLines->size());
  EXPECT_EQ(cut.notices, (std::vector<std::string>{named, named, named}));

  // Missing while the listing says a breach started (the run wrote it): each graph names it,
  // the water surface without its control line, the unit discharge with its overtopping values
  // alone, the width with none; the headcut position likewise without the progression table.
  std::filesystem::remove(bre);
  const Drawn missing = draw();
  EXPECT_EQ(missing.graph2, 0);
  EXPECT_EQ(missing.graph11, w.graph11 - rows);
  EXPECT_EQ(missing.graph19, 0);
  const std::string gone = "SampleDam.BRE not found";
  EXPECT_EQ(missing.notices, (std::vector<std::string>{gone, gone,
                                                       "Headcut/Breach Width Graph "
                                                       "Not Available",
                                                       gone}));
  std::filesystem::remove(control.substr(0, control.size() - 3) + "HCT");
  auto t18 = Fresh(control);
  DrawHCTgraph(t18);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            (std::vector<std::string>{"Headcut Position Graph Not Available",
                                      "SampleDam.HCT not found"}));
}

// Result files removed after the run: the headcut position, the headcut / breach width and the
// dam section say that they cannot draw and name the file that is missing, as every graph of
// the listing does; "No Headcut Formed" only from a listing that was read.
TEST_F(DamGraphs, MissingResultFilesAreNamedNeverTakenForARunWithoutAHeadcut) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "SampleDam");
  const std::string stem = control.substr(0, control.size() - 3);
  std::map<std::string, std::string> kept;
  for (const char* ext : {"OUT", "HCT", "BRE"}) kept[ext] = ReadFile(stem + ext);
  const std::string pos = "Headcut Position Graph Not Available",
                    width = "Headcut/Breach Width Graph Not Available",
                    dam = "Dam Graph Not Available", noOut = "SampleDam.OUT not found",
                    noHct = "SampleDam.HCT not found";
  using Notices = std::vector<std::string>;
  const struct {
    std::vector<const char*> removed;
    Notices graph18, graph19, graph5;  // the notices; none when drawn
  } cases[] = {
      {{"OUT"}, {}, {}, {dam, noOut}},
      {{"HCT"}, {pos, noHct}, {}, {}},
      {{"OUT", "HCT"}, {pos, noOut}, {}, {dam, noOut}},
      {{"OUT", "HCT", "BRE"}, {pos, noOut}, {width, noOut}, {dam, noOut}},
  };
  for (const auto& c : cases) {
    std::string names;
    for (const auto& [ext, text] : kept) WriteFile(stem + ext, text);
    for (const char* ext : c.removed) {
      std::filesystem::remove(stem + ext);
      names += std::string(ext) + " ";
    }
    SCOPED_TRACE(names);
    auto t18 = Fresh(control);
    DrawHCTgraph(t18);
    EXPECT_EQ(Events(pic, plot::PlotEvent::Notice), c.graph18);
    EXPECT_EQ(kit.Series[0].PointCount > 0, c.graph18.empty());
    auto t19 = Fresh(control);
    DrawBREgraph(t19);
    EXPECT_EQ(Events(pic, plot::PlotEvent::Notice), c.graph19);
    EXPECT_EQ(kit.Series[0].PointCount > 0, c.graph19.empty());
    auto t5 = Fresh(control);
    graphs_shared::ProfileSet lines;
    DrawDamGraph(t5, lines);
    EXPECT_EQ(Events(pic, plot::PlotEvent::Notice), c.graph5);
    EXPECT_EQ(lines[0].PointCount >= 4, c.graph5.empty());
  }
}

// A run whose listing says no breach started wrote no breach tables: their absence is no fault,
// and no graph names them.
TEST_F(DamGraphs, ARunWithoutABreachNamesNoBreachTable) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "MapleRun");
  ASSERT_FALSE(std::filesystem::exists(control.substr(0, control.size() - 3) + "BRE"));
  auto t2 = Fresh(control);
  DrawHydrograph(t2, 2, 9, "Time (hr)", "Elevation (ft) ", "Reservoir Water Surface");
  EXPECT_GT(kit.Series[0].PointCount, 10);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice), std::vector<std::string>{});
  auto t18 = Fresh(control);
  DrawHCTgraph(t18);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice), std::vector<std::string>{"No Headcut Formed"});
}

// The result files of a SampleDam run damaged as a full disk, an overflowing field or an editor
// leaves them: each graph draws only what the files hold whole, never a 0 in place of a value it
// could not read, and names the damaged file and line below its title.
TEST_F(DamGraphs, DamagedFilesAreNamedAndNeverDrawnAsZero) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "SampleDam");
  const std::string stem = control.substr(0, control.size() - 3);
  const std::string listing = ReadFile(stem + "OUT"), breach = ReadFile(stem + "BRE");
  using Lines = std::vector<std::string>;
  const Lines out = *exchange::ReadTextLines(stem + "OUT");
  const Lines bre = *exchange::ReadTextLines(stem + "BRE");
  auto join = [](const Lines& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
  };
  // The line of the row whose first `width` characters, trimmed, are `time`, after `heading`.
  auto rowOf = [&](const std::string& heading, std::size_t width, const std::string& time) {
    std::size_t i = 0;
    while (i < out.size() && out[i].find(heading) == std::string::npos) ++i;
    while (i < out.size() && deck::TrimField(out[i].substr(0, width)) != time) ++i;
    EXPECT_LT(i, out.size()) << heading << " " << time;
    return i;
  };
  const std::size_t routing = rowOf("Hydrograph Routing", 10, "3.50");
  const std::size_t stress = rowOf("Stress on", 12, "3.75");
  const std::size_t rating = rowOf("Spillway and Overtop Discharge Rating", 12, "100.50");
  auto replaced = [&](Lines lines, std::size_t row, std::size_t first, std::size_t last) {
    lines[row].replace(first - 1, last - first + 1, std::string(last - first + 1, '*'));
    return join(lines);
  };
  std::string tabbed = out[routing];
  for (std::size_t p; (p = tabbed.find("  ")) != std::string::npos;) tabbed.replace(p, 2, "\t");
  Lines tabs = out;
  tabs[routing] = tabbed;
  Lines blank = bre;
  blank.insert(blank.begin() + 4 + 16, "");
  Lines timeless = out;
  timeless[routing].replace(0, 10, std::string(10, ' '));
  Lines parted = out;
  parted.insert(parted.begin() + static_cast<std::ptrdiff_t>(routing), "");
  // The 3.50 h row cut short in the middle of the listing: inside its level, and after its
  // principal spillway's discharge (before the overtopping and total discharges and the levels).
  Lines cutLevel = out, cutFlow = out;
  cutLevel[routing].resize(85);
  cutFlow[routing].resize(45);

  struct Drawn {
    std::vector<float> x, y;
    std::string name;
    std::vector<std::string> notices;
    // The bottom of the lowest notice and the top of the highest stroke, in pixels.
    double noticeBottom = 0, topStroke = 1e9;
  };
  enum Graph { Levels = 2, Tailwater = 20, Head = 1, All = 0, Stress = 4, Ratings = 10, Unit = 11 };
  auto draw = [&](Graph g, int series) {
    kit = plot::PlotKit{};
    kit.FirstDraw = true;
    pic.Cls();
    DamGraphTarget t = Target(control);
    switch (g) {
      case Levels:
        DrawHydrograph(t, 2, 9, "T", "E", "Reservoir Water Surface");
        break;
      case Tailwater:
        DrawHydrograph(t, 20, 10, "T", "E", "Tailwater");
        break;
      case Head:
        DrawHeadGraph(t, 1, 8, "T", "H", "Maximum Overtopping Head");
        break;
      case All:
        DrawHydrographs(t);
        break;
      case Stress:
        DrawStressGraph(t, 4, "T", "P");
        break;
      case Ratings:
        DrawAllRatingGraph(t, 10, "Q", "E", "Discharge Ratings");
        break;
      case Unit:
        DrawDischargeGraph(t, 11, "T", "Q", "Max Overtopping/Breach Discharge");
        break;
    }
    Drawn d;
    const plot::SeriesEntry& s = kit.Series[series];
    d.x.assign(s.X.begin(), s.X.begin() + s.PointCount);
    d.y.assign(s.Y.begin(), s.Y.begin() + s.PointCount);
    d.name = s.Name;
    d.notices = Events(pic, plot::PlotEvent::Notice);
    for (const plot::DrawItem& it : pic.Items()) {
      if (it.kind == plot::DrawItem::Text) {
        if (it.text.find(" Damaged at Line ") != std::string::npos) {
          d.noticeBottom =
              std::max(d.noticeBottom, it.y1 + plot::RecordingSurface::LineHeightPx(it.fontSize));
        }
      } else if (it.kind == plot::DrawItem::Polyline) {
        for (std::size_t k = 1; k < it.points.size(); k += 2)
          d.topStroke = std::min(d.topStroke, it.points[k]);
      } else if (it.kind == plot::DrawItem::Circle) {
        d.topStroke = std::min(d.topStroke, it.y1 - it.x2);
      } else if (it.kind == plot::DrawItem::Point) {
        // The title places its text with a dot in the background colour.
        if (it.color != pic.BackColor) d.topStroke = std::min(d.topStroke, it.y1);
      } else if (it.kind != plot::DrawItem::Clear) {
        d.topStroke = std::min({d.topStroke, it.y1, it.y2});
      }
    }
    return d;
  };
  auto has = [](const std::vector<float>& v, float value) {
    return std::find(v.begin(), v.end(), value) != v.end();
  };
  const std::string outName = "SampleDam.OUT Damaged at Line ";
  struct Case {
    const char* what;
    std::string listing, breach;
    Graph graph;
    int series;
    std::size_t damagedLine;  // 0: no notice
    std::function<void(const Drawn&)> check;
  };
  const std::vector<Case> cases = {
      {"level of the 3.50 h row overflowed", replaced(out, routing, 81, 90), breach, Levels, 0,
       routing + 1,
       [&](const Drawn& d) {
         EXPECT_FALSE(has(d.x, 3.5f));
         EXPECT_TRUE(has(d.x, 3.25f) && has(d.x, 3.75f));
         EXPECT_GT(*std::min_element(d.y.begin(), d.y.end()), 100.0f);
       }},
      {"the head at that step", replaced(out, routing, 81, 90), breach, Head, 0, routing + 1,
       [&](const Drawn& d) { EXPECT_FALSE(has(d.x, 3.5f)); }},
      {"listing cut inside the 3.50 h row", listing.substr(0, listing.find(out[routing]) + 45),
       breach, Levels, 0, routing + 1,
       [&](const Drawn& d) {
         EXPECT_EQ(d.x.back(), 3.25f);
         EXPECT_GT(*std::min_element(d.y.begin(), d.y.end()), 114.0f);
       }},
      {"the tailwater of the cut listing", listing.substr(0, listing.find(out[routing]) + 45),
       breach, Tailwater, 0, routing + 1,
       [&](const Drawn& d) {
         EXPECT_EQ(d.x.back(), 3.25f);
         EXPECT_GT(*std::min_element(d.y.begin(), d.y.end()), 98.0f);
       }},
      {"the inflow of the cut listing", listing.substr(0, listing.find(out[routing]) + 45), breach,
       All, 0, routing + 1,
       [&](const Drawn& d) {
         EXPECT_EQ(d.x.back(), 3.25f);
         EXPECT_GT(*std::min_element(d.y.begin(), d.y.end()), 19.0f);
       }},
      {"tabs in place of the blanks of a routing row: the row left out", join(tabs), breach, All, 0,
       routing + 1,
       [&](const Drawn& d) {
         EXPECT_FALSE(has(d.x, 3.5f));
         EXPECT_TRUE(has(d.x, 3.25f) && has(d.x, 3.75f));
       }},
      {"the stress table's % Allow overflowed at the 100 % row", replaced(out, stress, 37, 48),
       breach, Stress, 0, stress + 1,
       [&](const Drawn& d) {
         EXPECT_EQ(d.x.back(), 3.5f);  // the last row read whole
         EXPECT_FLOAT_EQ(d.y.back(), 96.2f);
       }},
      {"a rating row's total overflowed", replaced(out, rating, 37, 48), breach, Ratings, 5,
       rating + 1,
       [&](const Drawn& d) {
         EXPECT_FALSE(has(d.y, 100.5f));
         EXPECT_TRUE(has(d.y, 100.4f) && has(d.y, 100.6f));
       }},
      {"the breach table's unit discharge overflowed", listing, replaced(bre, 9, 61, 72), Unit, 0,
       10,
       [&](const Drawn& d) {
         // The routing times up to 3.75 h, the last overtopping value, then the breach rows
         // but the damaged one.
         EXPECT_EQ(d.x.size(), 16 + bre.size() - 5);
         EXPECT_FALSE(has(d.x, 5.25f));
       }},
      {"a blank line in the breach table is passed over by the unit discharge", listing,
       join(blank), Unit, 0, 0,
       [&](const Drawn& d) { EXPECT_EQ(d.x.size(), 16 + bre.size() - 4); }},
      // The simulator writes no blank line into the breach table: the hydraulic control ends
      // there, and the blank line is named.
      {"and ends the hydraulic control, named", listing, join(blank), Levels, 1, 21,
       [&](const Drawn& d) { EXPECT_EQ(d.x.size(), 16u); }},
      {"a routing row without its time is named, the rows after it drawn", join(timeless), breach,
       Levels, 0, routing + 1,
       [&](const Drawn& d) {
         EXPECT_FALSE(has(d.x, 3.5f));
         EXPECT_TRUE(has(d.x, 3.25f) && has(d.x, 3.75f) && has(d.x, 16.25f));
       }},
      {"a routing row cut inside its level: no level made of what is left", join(cutLevel), breach,
       Levels, 0, routing + 1,
       [&](const Drawn& d) {
         EXPECT_FALSE(has(d.x, 3.5f));
         EXPECT_TRUE(has(d.x, 3.25f) && has(d.x, 3.75f) && has(d.x, 16.25f));
         EXPECT_GT(*std::min_element(d.y.begin(), d.y.end()), 100.0f);
       }},
      {"its head: no 0 at that step", join(cutLevel), breach, Head, 0, routing + 1,
       [&](const Drawn& d) {
         EXPECT_FALSE(has(d.x, 3.5f));
         EXPECT_TRUE(has(d.x, 3.25f) && has(d.x, 3.75f));
       }},
      {"a routing row cut before its outflows: no total of 0", join(cutFlow), breach, All, 6,
       routing + 1,
       [&](const Drawn& d) {
         EXPECT_EQ(d.name, "Total");
         EXPECT_FALSE(has(d.x, 3.5f));
         EXPECT_TRUE(has(d.x, 3.25f) && has(d.x, 3.75f) && has(d.x, 16.25f));
         for (std::size_t i = 0; i < d.x.size(); ++i) {
           if (d.x[i] >= 3.0f && d.x[i] <= 4.0f) {
             EXPECT_GT(d.y[i], 1000.0f) << d.x[i];
           }
         }
       }},
      {"nor a tailwater of 0", join(cutFlow), breach, Tailwater, 0, routing + 1,
       [&](const Drawn& d) {
         EXPECT_FALSE(has(d.x, 3.5f));
         EXPECT_GT(*std::min_element(d.y.begin(), d.y.end()), 98.0f);
       }},
      {"a blank line in the routing table ends it, named", join(parted), breach, All, 0,
       routing + 1,
       [&](const Drawn& d) {
         EXPECT_EQ(d.x.back(), 3.25f);
         EXPECT_EQ(d.x.size(), 14u);  // 0.00 h to 3.25 h
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(stem + "OUT", c.listing);
    WriteFile(stem + "BRE", c.breach);
    const Drawn d = draw(c.graph, c.series);
    ASSERT_FALSE(d.x.empty());
    c.check(d);
    const std::string file = c.breach == breach ? outName : "SampleDam.BRE Damaged at Line ";
    EXPECT_EQ(d.notices, c.damagedLine
                             ? std::vector<std::string>{file + std::to_string(c.damagedLine)}
                             : std::vector<std::string>{});
    // The notice stands above the plot box: nothing but text is drawn over it.
    EXPECT_LE(d.noticeBottom, d.topStroke);
  }
}

// A hood inlet whose pipe has a Manning's n below 0.005: OrvaneSim warns of it at each set-up of
// the inlet, and the set-up for the rating table writes the warning right after the routing rows.
// The hydrographs draw every routing row with no notice and the run summary's scan gets through,
// counting the warning; a routing row damaged in the warning's place is still named.
TEST_F(DamGraphs, AHoodInletWarningAfterTheRoutingRowsIsNoDamage) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "HeronLake");
  const std::string deck = ReadFile(control);
  const std::string card = "PSpDATA   1         24                  0.012";
  ASSERT_NE(deck.find(card), std::string::npos);
  std::string low = deck;
  low.replace(low.find(card) + card.size() - 5, 5, "0.004");
  WriteFile(control, low);
  const auto run = testing::RunProgram(std::string(ORVANE_BIN_DIR) + "/OrvaneSim",
                                       {"HeronLake.OVC"}, dir / "HeronLake");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string out = control.substr(0, control.size() - 3) + "OUT";
  const std::vector<std::string> lines = *exchange::ReadTextLines(out);
  // The warning stands right after the last routing row, as the run wrote it.
  std::size_t units = 0;
  while (units < lines.size() && deck::TrimField(lines[units]).rfind("(hr)", 0) != 0) ++units;
  std::size_t warning = units + 1;
  while (warning < lines.size() && !deck::TrimField(lines[warning]).empty() &&
         lines[warning].rfind("^^^^^ Warning", 0) != 0)
    ++warning;
  ASSERT_LT(warning, lines.size());
  ASSERT_EQ(lines[warning].rfind("^^^^^ Warning -- Principal Spillway pipe Manning's", 0), 0u);
  const int rows = static_cast<int>(warning - units - 1);
  ASSERT_GT(rows, 100);  // 0 to 110 hours, hourly

  auto draw = [&](std::vector<std::string>& notices) {
    kit = plot::PlotKit{};
    kit.FirstDraw = true;
    pic.Cls();
    DamGraphTarget t = Target(control);
    DrawHydrographs(t);
    notices = Events(pic, plot::PlotEvent::Notice);
    return kit.Series[0].PointCount;
  };
  std::vector<std::string> notices;
  EXPECT_EQ(draw(notices), rows);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(kit.Series[0].X[rows - 1], 110.0f);
  exchange::DamSummaryEntries e;
  double unitDischarge = 0;
  EXPECT_TRUE(exchange::ScanListingSummary(lines, e, unitDischarge));
  const auto warned = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Warning") != std::string::npos || l.find("WARNING") != std::string::npos;
  });
  EXPECT_EQ(e[40], std::to_string(warned));

  // The last routing row overflowed in its inflow, then without its time: named, left out.
  for (const std::string& damaged :
       {lines[warning - 1].substr(0, 10) + "**********" + lines[warning - 1].substr(20),
        std::string(10, ' ') + lines[warning - 1].substr(10)}) {
    std::vector<std::string> edited = lines;
    edited[warning - 1] = damaged;
    std::string text;
    for (const std::string& l : edited) text += l + "\r\n";
    WriteFile(out, text);
    EXPECT_EQ(draw(notices), rows - 1);
    EXPECT_EQ(notices,
              std::vector<std::string>{"HeronLake.OUT Damaged at Line " + std::to_string(warning)});
    EXPECT_FALSE(exchange::ScanListingSummary(edited, e, unitDischarge));
  }
}

// Without its listing every graph of a run says so, naming the file: a missing listing is
// not taken for an empty result (the graphs of the listing's rating and structure tables drew
// a blank picture).
TEST_F(DamGraphs, MissingListingGivesTheNotice) {
  TempDir dir;
  WriteFile(dir / "run.OVC", "ORVANE    01/01/2009x\r\n");
  auto t = Target((dir / "run.OVC").string());
  using Notices = std::vector<std::string>;
  DrawHydrographs(t);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            (Notices{"Hydrograph Graph Not Available", "run.OUT not found"}));
  kit.FirstDraw = true;
  DrawHeadGraph(t, 1, 8, "Time (hr)", "Head (ft)", "Maximum Overtopping Head");
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            (Notices{"Maximum Overtopping Head Graph Not Available", "run.OUT not found"}));
  DrawHydrograph(t, 20, 10, "Time (hr)", "Elevation (ft) ", "Tailwater");
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            (Notices{"Tailwater Graph Not Available", "run.OUT not found"}));
  const struct {
    const char* title;
    std::function<void()> draw;
  } others[] = {
      {"Principal Spillway Rating",
       [&] { DrawRatingGraph(t, 8, 2, "Q", "E", "Principal Spillway Rating"); }},
      {"Auxiliary Spillway Rating",
       [&] { DrawAuxRatingGraph(t, 9, "Q", "E", "Auxiliary Spillway Rating"); }},
      {"Discharge Ratings", [&] { DrawAllRatingGraph(t, 10, "Q", "E", "Discharge Ratings"); }},
      {"Max Overtopping/Breach Discharge",
       [&] { DrawDischargeGraph(t, 11, "T", "q", "Max Overtopping/Breach Discharge"); }},
      {"Overtopping Stress", [&] { DrawStressGraph(t, 4, "T", "%"); }},
      {"Dam Crest Profile", [&] { DrawProfileGraph(t); }},
      {"Reservoir Storage Volume",
       [&] { DrawStructureGraph(t, 0, 7, 3, "V", "E", "Reservoir Storage Volume"); }},
  };
  for (const auto& o : others) {
    pic.Cls();
    o.draw();
    EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
              (Notices{std::string(o.title) + " Graph Not Available", "run.OUT not found"}))
        << o.title;
  }
  // A file name without "." finds nothing either; an empty path draws nothing at all.
  auto noDot = Target((dir / "run").string());
  DrawHydrographs(noDot);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice).size(), 2u);
  pic.Cls();
  auto empty = Target("  ");
  DrawHydrographs(empty);
  EXPECT_FALSE(pic.Drawn());
}

TEST_F(DamGraphs, HydrographsAreCutAtTwentyThousandRows) {
  TempDir dir;
  std::string text = "                Hydrograph Routing\r\n\r\n\r\n   x\r\n   x\r\n      (hr)\r\n";
  for (int i = 0; i < 20005; ++i) {
    // Time, inflow, principal spillway, no auxiliary spillway, overtopping, total, levels.
    char row[128];
    std::snprintf(row, sizeof row, "%10.2f%10.3f%10.3f%30s%10.3f%10.3f%10.2f%10.2f\r\n", i * 0.25,
                  100.0 + i % 7, 1.0, "", 0.0, 1.0, 110.0, 90.0);
    text += row;
  }
  WriteFile(dir / "big.OUT", text);
  WriteFile(dir / "big.OVC", "ORVANE    01/01/2009Big\r\n");
  auto t = Target((dir / "big.OVC").string());
  DrawHydrographs(t);
  EXPECT_EQ(kit.Series[0].PointCount, 20000);
  EXPECT_EQ(kit.Series[6].PointCount, 20000);
  EXPECT_FLOAT_EQ(kit.Series[0].X[19999], 19999 * 0.25f);
  // The blank discharge columns (no auxiliary spillway) give no curve: no points at 0, and the
  // legend names only the curves drawn.
  for (int s = 2; s <= 4; ++s) EXPECT_EQ(kit.Series[s].PointCount, 0) << s;
  EXPECT_EQ(Events(pic, plot::PlotEvent::Legend),
            (std::vector<std::string>{"Inflow", "PS", "Overtop", "Total"}));
  EXPECT_EQ(kit.XMin, 0);  // graph 0 never stores initial extents
}

// A blank field of the routing table gives no value (the tailwater of a table-rated principal
// spillway before the breach, a spillway the dam does not have): its rows are left out of the
// curve, never drawn at 0, the listing is named for what it does not give, and the axes keep to
// the values given.
TEST_F(DamGraphs, ABlankRoutingFieldIsLeftOutAndNamed) {
  TempDir dir;
  const std::string control = (dir / "run.OVC").string();
  WriteFile(control, "ORVANE    01/01/2009Run\r\n");
  // Rows every half hour: time, inflow, principal spillway, no auxiliary spillway, overtopping,
  // total, level and the tailwater (blank where the text is empty).
  auto listing = [](const std::vector<std::string>& tailwater) {
    std::string text =
        "                Hydrograph Routing\r\n\r\n\r\n   x\r\n   x\r\n      (hr)\r\n";
    for (std::size_t i = 0; i < tailwater.size(); ++i) {
      char row[128];
      std::snprintf(row, sizeof row, "%10.2f%10.3f%10.3f%30s%10.3f%10.3f%10.2f%10s\r\n", i * 0.5,
                    100.0 + 10.0 * i, 5.0 + i, "", 0.0, 5.0 + i, 110.0 + i, tailwater[i].c_str());
      text += row;
    }
    return text + "\r\nEnd of Run\r\n";
  };
  using Texts = std::vector<std::string>;
  using Floats = std::vector<float>;
  struct Case {
    const char* what;
    Texts tailwater;
    Floats x, y;
    Texts notices;
  };
  const Case cases[] = {
      {"blank before the breach",
       {"", "", "98.00", "99.50", "99.00"},
       {1.0f, 1.5f, 2.0f},
       {98.0f, 99.5f, 99.0f},
       {"run.OUT gives no tailwater before 1.00 h"}},
      {"blank between",
       {"98.00", "", "", "99.50", "99.00"},
       {0.0f, 1.5f, 2.0f},
       {98.0f, 99.5f, 99.0f},
       {"run.OUT gives no tailwater at 2 times from 0.50 h to 1.00 h"}},
      {"given on every row",
       {"98.00", "98.50", "99.00", "99.50", "99.00"},
       {0.0f, 0.5f, 1.0f, 1.5f, 2.0f},
       {98.0f, 98.5f, 99.0f, 99.5f, 99.0f},
       {}},
      {"blank on every row",
       {"", "", "", "", ""},
       {},
       {},
       {"Tailwater Graph Not Available", "run.OUT gives no tailwater"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir / "run.OUT", listing(c.tailwater));
    auto t = Fresh(control);
    DrawHydrograph(t, 20, 10, "Time (hr)", "Elevation (ft) ", "Tailwater");
    const plot::SeriesEntry& s = kit.Series[0];
    EXPECT_EQ(Floats(s.X.begin(), s.X.begin() + s.PointCount), c.x);
    EXPECT_EQ(Floats(s.Y.begin(), s.Y.begin() + s.PointCount), c.y);
    EXPECT_EQ(Events(pic, plot::PlotEvent::Notice), c.notices);
    if (!c.x.empty()) {
      // The time axis spans the table; the level axis the tailwater given, far from 0.
      EXPECT_EQ(kit.XMinView[20], 0);
      EXPECT_GE(kit.XMaxView[20], 2);
      EXPECT_GE(kit.YMinView[20], 97);
      EXPECT_LE(kit.YMinView[20], 98);
      EXPECT_GE(kit.YMaxView[20], 99.5);
    }
    // The hydrographs of the same rows: no curve for the auxiliary spillways the dam does not
    // have, and nothing missing to name.
    auto t0 = Fresh(control);
    DrawHydrographs(t0);
    EXPECT_EQ(Events(pic, plot::PlotEvent::Notice), Texts{});
    const int points[7] = {5, 5, 0, 0, 0, 5, 5};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(kit.Series[k].PointCount, points[k]) << k;
    EXPECT_EQ(kit.Series[1].Y[4], 9.0f);
  }
}

// The axes of the level graphs take in every curve drawn on them. GravelPit (principal spillway
// rated from its storage table) leaves the tailwater blank up to 2.5 h: the tailwater curve
// starts at 408.00 ft at 3.0 h and runs down to 400.15 ft at 15.0 h, on an axis near those
// levels. The same dam with its inflow ended at its peak (4400 cfs at 3.5 h) keeps its water at
// 408.68 ft or more, while the breach's hydraulic control (GravelPit.BRE) falls to 400.00 ft at
// 4.0 h: the reservoir axis takes in both.
TEST_F(DamGraphs, TheLevelAxesTakeInEveryCurveDrawn) {
  TempDir dir;
  const std::string gravel = testing::RunExample(dir, "GravelPit");
  std::string deck = ReadFile(gravel);
  const std::size_t from = deck.find("                    3700.0    4300.0    4400.0");
  ASSERT_NE(from, std::string::npos);
  const std::size_t to = deck.find("ENDTABLE", from);
  deck.replace(from, to - from, "                    3700.0    4300.0    4400.0    \r\n");
  std::filesystem::create_directories(dir / "PeakEnd");
  const std::string peak = (dir / "PeakEnd" / "PeakEnd.OVC").string();
  WriteFile(peak, deck);
  const auto run = testing::RunProgram(std::string(ORVANE_BIN_DIR) + "/OrvaneSim", {"PeakEnd.OVC"},
                                       dir / "PeakEnd");
  ASSERT_EQ(run.status, 0) << run.output;
  struct Case {
    const char* what;
    std::string control;
    int graph, column;
    float x0, y0;  // the first point of the curve
    std::vector<std::string> notices;
    double low, high;  // the lowest and highest values drawn
  };
  const Case cases[] = {
      {"GravelPit tailwater",
       gravel,
       20,
       10,
       3.0f,
       408.0f,
       {"GravelPit.OUT gives no tailwater before 3.0 h"},
       400.15,
       408.00},
      {"PeakEnd reservoir water surface", peak, 2, 9, 0.0f, 410.0f, {}, 400.00, 420.80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = Fresh(c.control);
    const std::string title = c.graph == 2 ? "Reservoir Water Surface" : "Tailwater";
    DrawHydrograph(t, c.graph, c.column, "Time (hr)", "Elevation (ft) ", title);
    ASSERT_GT(kit.Series[0].PointCount, 0);
    EXPECT_EQ(kit.Series[0].X[0], c.x0);
    EXPECT_FLOAT_EQ(kit.Series[0].Y[0], c.y0);
    EXPECT_EQ(Events(pic, plot::PlotEvent::Notice), c.notices);
    const double ymin = kit.YMinView[c.graph], ymax = kit.YMaxView[c.graph];
    EXPECT_LE(ymin, c.low);
    EXPECT_GE(ymin, c.low - 10);  // the axis keeps near the levels, never down to 0
    EXPECT_GE(ymax, c.high);
    // A redraw (a resize, the window activated) starts from the extents the drawing left in
    // the kit and gives the same axes.
    const double xmin = kit.XMinView[c.graph], xmax = kit.XMaxView[c.graph];
    kit.FirstDraw = true;
    pic.Cls();
    DrawHydrograph(t, c.graph, c.column, "Time (hr)", "Elevation (ft) ", title);
    EXPECT_EQ(kit.XMinView[c.graph], xmin);
    EXPECT_EQ(kit.XMaxView[c.graph], xmax);
    EXPECT_EQ(kit.YMinView[c.graph], ymin);
    EXPECT_EQ(kit.YMaxView[c.graph], ymax);
    float lowest = 1e9f, highest = -1e9f;
    for (const plot::DumpSeries& d : DrawnSeries(c.graph, kit)) {
      for (float y : d.y) {
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
      }
    }
    EXPECT_FLOAT_EQ(lowest, static_cast<float>(c.low));
    EXPECT_FLOAT_EQ(highest, static_cast<float>(c.high));
  }
}

TEST_F(DamGraphs, ReservoirGraphOfABreachRunDrawsTheControlAndTheCrest) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "SampleDam");
  auto t = Target(control);
  kit.FirstDraw = true;
  DrawHydrograph(t, 2, 9, "Time (hr)", "Elevation (ft) ", "Reservoir Water Surface");
  const auto bre = exchange::ReadTextLines(control.substr(0, control.size() - 3) + "BRE");
  ASSERT_TRUE(bre.has_value());
  EXPECT_EQ(kit.Series[1].PointCount, static_cast<int>(bre->size()) - 4);
  const auto series = DrawnSeries(2, kit);
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[1].name, "Hydraulic control");
  const auto texts = Events(pic, plot::PlotEvent::Text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "DAM CREST ELEVATION"), texts.end());
  int crest = 0;
  for (const auto& e : pic.Events()) {
    if (e.kind == plot::PlotEvent::Marker && e.text == "crest") {
      ++crest;
      EXPECT_DOUBLE_EQ(e.v[1], 125.0);
      EXPECT_DOUBLE_EQ(e.v[3], 125.0);
    }
  }
  EXPECT_EQ(crest, 1);
  // The title block names the control file and the project.
  const std::string block = texts.back();
  EXPECT_EQ(block.rfind("FILE = SampleDam.OVC,  PROJECT ID = ", 0), 0u) << block;
}

TEST_F(DamGraphs, DrawdownRunShowsThreeCrosses) {
  TempDir dir;
  auto t = Target(testing::RunExample(dir, "HeronLake"));
  kit.FirstDraw = true;
  DrawHydrograph(t, 2, 9, "Time (hr)", "Elevation (ft) ", "Reservoir Water Surface");
  int crosses = 0;
  for (const auto& e : pic.Events()) crosses += e.kind == plot::PlotEvent::Marker;
  EXPECT_EQ(crosses, 3);
  // The later events are appended to the curve and widen the x range.
  EXPECT_GE(kit.XMaxView[2], 111.0);
}

TEST_F(DamGraphs, AZoomedViewSurvivesTheRedraw) {
  TempDir dir;
  auto t = Target(testing::RunExample(dir, "SampleDam"));
  kit.FirstDraw = true;
  DrawHeadGraph(t, 1, 8, "Time (hr)", "Head (ft)", "Maximum Overtopping Head");
  const double framedMax = kit.XMaxView[1];
  kit.XMin = 2;
  kit.XMax = 6;
  kit.YMin = 0;
  kit.YMax = 2;
  kit.FirstDraw = true;
  DrawHeadGraph(t, 1, 8, "Time (hr)", "Head (ft)", "Maximum Overtopping Head");
  EXPECT_EQ(kit.XMinView[1], 2);
  EXPECT_EQ(kit.XMaxView[1], 6);
  EXPECT_GT(framedMax, 6);
  EXPECT_EQ(kit.XMax, kit.XMaxInit[1]);  // back to the initial extents after drawing
}

}  // namespace
}  // namespace orvane::graphs_dam
