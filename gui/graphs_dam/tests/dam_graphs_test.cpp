// The dam graphs on a recording surface: notices, the row limit, the view protocol, the
// hydraulic control and crest line of a breach run and the drawdown crosses.
#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/text_input.h"
#include "gui/graphs_dam/dam_graphs.h"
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
  // The graphs draw their frames; a frame's notice is its title, never "Not Available".
  for (const auto& n : w.notices) EXPECT_EQ(n.find("Not Available"), std::string::npos) << n;

  WriteFile(bre, whole.substr(0, whole.size() - 2));
  const Drawn bare = draw();
  EXPECT_EQ(bare.graph2, w.graph2);
  EXPECT_EQ(bare.graph11, w.graph11);
  EXPECT_EQ(bare.graph19, w.graph19);
  EXPECT_EQ(bare.notices, w.notices);

  // Cut in a row, as a full disk leaves it: each graph says it cannot draw.
  WriteFile(bre, whole.substr(0, whole.size() / 10));
  const Drawn cut = draw();
  EXPECT_EQ(cut.notices,
            (std::vector<std::string>{"Reservoir Water Surface Graph Not Available",
                                      "Max Overtopping/Breach Discharge Graph Not Available",
                                      "Headcut/Breach Width Graph Not Available"}));
}

TEST_F(DamGraphs, MissingListingGivesTheNotice) {
  TempDir dir;
  WriteFile(dir / "run.OVC", "ORVANE    01/01/2009x\r\n");
  auto t = Target((dir / "run.OVC").string());
  DrawHydrographs(t);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            std::vector<std::string>{"Hydrograph Graph Not Available"});
  kit.FirstDraw = true;
  DrawHeadGraph(t, 1, 8, "Time (hr)", "Head (ft)", "Maximum Overtopping Head");
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            std::vector<std::string>{"Maximum Overtopping Head Graph Not Available"});
  DrawHydrograph(t, 20, 10, "Time (hr)", "Elevation (ft) ", "Tailwater");
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice),
            std::vector<std::string>{"Tailwater Graph Not Available"});
  // A file name without "." finds nothing either; an empty path draws nothing at all.
  auto noDot = Target((dir / "run").string());
  DrawHydrographs(noDot);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Notice).size(), 1u);
  pic.Cls();
  auto empty = Target("  ");
  DrawHydrographs(empty);
  EXPECT_FALSE(pic.Drawn());
}

TEST_F(DamGraphs, HydrographsAreCutAtTwentyThousandRows) {
  TempDir dir;
  std::string text = "                Hydrograph Routing\r\n\r\n\r\n   x\r\n   x\r\n      (hr)\r\n";
  for (int i = 0; i < 20005; ++i) {
    char row[64];
    std::snprintf(row, sizeof row, "%10.2f%10.3f\r\n", i * 0.25, 100.0 + i % 7);
    text += row;
  }
  WriteFile(dir / "big.OUT", text);
  WriteFile(dir / "big.OVC", "ORVANE    01/01/2009Big\r\n");
  auto t = Target((dir / "big.OVC").string());
  DrawHydrographs(t);
  EXPECT_EQ(kit.Series[0].PointCount, 20000);
  EXPECT_EQ(kit.Series[6].PointCount, 20000);
  EXPECT_FLOAT_EQ(kit.Series[0].X[19999], 19999 * 0.25f);
  // A blank discharge column gives points at 0.
  EXPECT_EQ(kit.Series[3].Y[5], 0.0f);
  EXPECT_EQ(Events(pic, plot::PlotEvent::Legend),
            (std::vector<std::string>{"Inflow", "PS", "AS1", "AS2", "AS3", "Overtop", "Total"}));
  EXPECT_EQ(kit.XMin, 0);  // graph 0 never stores initial extents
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
