// The material graph without Qt: loading the line table from the project, the layer order, the
// crossing check, and the drawing on a recording surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deck/project.h"
#include "gui/graphs_input/material_graph.h"
#include "gui/plot/colors.h"

namespace {

using namespace orvane;
using inputgraphs::MaterialGraph;
using inputgraphs::MaterialLine;

// A project whose first spillway has an erosion analysis, a surface and materials given as
// (station, elevation) rows.
struct Fixture {
  deck::Project p;
  std::vector<std::string> messages;
  MaterialGraph g;

  Fixture() {
    p.frmAuxSpillways.analysis[0] = deck::frmAuxSpillways::Analysis::optVexa;
    p.MaterialCounts[0] = 0;
    g.Message = [this](std::string_view t, std::string_view m) {
      messages.push_back(std::string(t) + "|" + std::string(m));
    };
  }
  void Surface(const std::vector<std::pair<const char*, const char*>>& pts) {
    for (size_t c = 0; c < pts.size(); ++c) {
      p.frmAuxSpillwayProfile.grdProfile.Set(1, static_cast<int>(c) + 1, pts[c].first);
      p.frmAuxSpillwayProfile.grdProfile.Set(2, static_cast<int>(c) + 1, pts[c].second);
    }
  }
  // Adds material k (record k) with its rows.
  void Material(const std::string& name,
                const std::vector<std::pair<const char*, const char*>>& rows,
                const std::string& index = "0.5") {
    const int k = ++p.MaterialCounts[0];
    p.MaterialOrder[0][k - 1] = static_cast<int16_t>(k);
    deck::MaterialRecord& r = p.MaterialRecords[0][k];
    r.Description = name;
    r.HeadcutIndex = index;
    for (size_t i = 0; i < rows.size(); ++i) {
      r.BoundaryPoints[0][i] = rows[i].first;
      r.BoundaryPoints[1][i] = rows[i].second;
    }
  }
};

MaterialGraph Lines(const std::vector<MaterialLine>& lines) {
  MaterialGraph g;
  g.lines = lines;
  g.materialCount = static_cast<int>(lines.size());
  g.order.assign(104, 0);
  return g;
}

TEST(MaterialGeometry, YintAtEndsOutsideAndAtAStep) {
  // Line 2 steps up at station 10 (two stations less than 0.0001 apart).
  MaterialGraph g = Lines({{{0, 10, 20}, {5, 6, 7}}, {{0, 9.99995, 10, 20}, {1, 2, 8, 9}}});
  struct Case {
    double x;
    double expected;
  } cases[] = {{0, 1}, {20, 9}, {-0.001, -1}, {20.001, -1}, {10, 8}, {5, 1.5}, {15, 8.5}};
  for (const Case& c : cases) {
    g.lines[0].x[0] = c.x;
    EXPECT_NEAR(g.YINT(1, 1, 2), c.expected, 1e-4) << c.x;
  }
  EXPECT_EQ(g.YINT(1, 9, 2), -1);  // no such point
}

TEST(MaterialGeometry, OrderFromTheTopLineDown) {
  // Line 2 lies 0.5 ft above the middle point of line 1: they change places.
  MaterialGraph g = Lines({{{0, 10, 20}, {5, 5, 5}}, {{5, 15}, {5.5, 5.5}}});
  g.STORDER();
  EXPECT_EQ(g.order[1], 2);
  EXPECT_EQ(g.order[2], 1);
  // Equal lines, or within 0.0001 ft, keep their order.
  MaterialGraph e = Lines({{{0, 20}, {5, 5}}, {{0, 20}, {5.00005, 5.00005}}});
  e.STORDER();
  EXPECT_EQ(e.order[1], 1);
  EXPECT_EQ(e.order[2], 2);
  // Three layers given bottom up come out top down.
  MaterialGraph t = Lines({{{0, 20}, {1, 1}}, {{0, 20}, {2, 2}}, {{0, 20}, {3, 3}}});
  t.STORDER();
  EXPECT_EQ((std::vector<int>{t.order[1], t.order[2], t.order[3]}), (std::vector<int>{3, 2, 1}));
}

TEST(MaterialGeometry, CrossingCodes) {
  const double shared[2][2][2] = {{{0, 0}, {10, 10}}, {{0, 0}, {10, -5}}};
  EXPECT_EQ(MaterialGraph::LCRCK(1, 2, shared), 0);
  const double parallel[2][2][2] = {{{0, 0}, {10, 10}}, {{0, 1}, {10, 11}}};
  EXPECT_EQ(MaterialGraph::LCRCK(1, 2, parallel), 0);
  const double crossing[2][2][2] = {{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}};
  EXPECT_EQ(MaterialGraph::LCRCK(1, 3, crossing), 103);
  const double apart[2][2][2] = {{{0, 0}, {10, 10}}, {{20, 10}, {30, 0}}};
  EXPECT_EQ(MaterialGraph::LCRCK(1, 2, apart), 0);
  // Crossing lines are found by CrossCheck and still ordered and drawn.
  MaterialGraph g = Lines({{{0, 10}, {0, 10}}, {{0, 10}, {10, 0}}});
  EXPECT_EQ(g.CrossCheck(), 102);
}

// Materials without coordinates are named in the message, by their number when they have no
// description, and left out; the others are drawn in the colours of their numbers.
TEST(MaterialLoad, MaterialsWithoutCoordinatesAreNamedAndTheOthersDrawn) {
  const std::vector<std::pair<const char*, const char*>> flat = {{"0", "95"}, {"100", "95"}};
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, bool>> materials;  // description, has coordinates
    const char* message;
    std::vector<int> drawn;  // the numbers of the materials drawn
  } cases[] = {
      {"a material added with no name",
       {{"Lean clay", true}, {"Shale", true}, {"", false}},
       "Material 3 contains no coordinate information. It is not drawn.",
       {1, 2}},
      {"a blank name",
       {{"Lean clay", true}, {"   ", false}, {"Shale", true}},
       "Material 2 contains no coordinate information. It is not drawn.",
       {1, 3}},
      {"two of three",
       {{"", false}, {"Rock", true}, {"Sand", false}},
       "Materials 1 and Sand contain no coordinate information. They are not drawn.",
       {2}},
      {"none has any",
       {{"Clay", false}, {"Sand", false}, {"", false}},
       "Materials Clay, Sand and 3 contain no coordinate information. They are not drawn.",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Surface({{"0", "100"}, {"100", "100"}});
    for (const auto& [name, points] : c.materials)
      f.Material(name, points ? flat : std::vector<std::pair<const char*, const char*>>{});
    EXPECT_EQ(f.g.Load(f.p), inputgraphs::MaterialLoad::Draw);
    EXPECT_EQ(f.messages, (std::vector<std::string>{std::string("Data Check|") + c.message}));
    EXPECT_EQ(f.g.positions, c.drawn);
    ASSERT_EQ(f.g.materialCount, static_cast<int>(c.drawn.size()));
    for (int L = 1; L <= f.g.materialCount; ++L)
      EXPECT_EQ(f.g.LineColor(L), inputgraphs::MaterialColor(c.drawn[L - 1])) << L;
    // The surface and the materials drawn; the legend lists those only, and the fill.
    plot::RecordingSurface pic(800, 600), legend(400, 300);
    f.g.legendPic = &legend;
    EXPECT_TRUE(f.g.DrawGenericGraph(pic));
    std::vector<std::string> entries;
    for (const plot::PlotEvent& e : pic.Events())
      if (e.kind == plot::PlotEvent::Legend) entries.push_back(e.text);
    EXPECT_EQ(entries.size(), c.drawn.empty() ? 0u : c.drawn.size() + 1);
  }
}

TEST(MaterialLoad, LinesMessagesAndPacking) {
  {
    Fixture f;
    f.Surface({{"0", "100"}, {"50", "98"}, {"100", "100"}});
    f.Material("Clay", {{"0", "95"}, {"", ""}, {"100", "95"}}, "0.123456");
    f.Material("Rock", {{"0", "90"}, {"100", "90"}});
    EXPECT_EQ(f.g.Load(f.p), inputgraphs::MaterialLoad::Draw);
    EXPECT_TRUE(f.messages.empty());
    ASSERT_EQ(f.g.lines.size(), 3u);
    // The blank row is skipped and the points packed.
    EXPECT_EQ(f.g.lines[0].x, (std::vector<double>{0, 100}));
    EXPECT_EQ(f.g.lines[2].count(), 3);  // the surface
    EXPECT_EQ(f.g.legendEntries[0], " Clay (0.123)");
    EXPECT_TRUE(f.g.GraphReady);
    EXPECT_EQ(f.g.Caption, "Material Graph");
  }
  {
    Fixture f;
    f.Surface({{"0", "100"}, {"100", "100"}});
    f.Material("Clay", {{"0", "95"}, {"100", "95"}});
    f.Material("Sand", {});
    EXPECT_EQ(f.g.Load(f.p), inputgraphs::MaterialLoad::Draw);
    EXPECT_EQ(f.messages, (std::vector<std::string>{"Data Check|Material Sand contains no "
                                                    "coordinate information. It is not drawn."}));
    EXPECT_TRUE(f.g.GraphReady);
    EXPECT_EQ(f.g.materialCount, 1);
  }
  {
    Fixture f;
    f.Surface({{"0", "100"}, {"100", "100"}});
    f.Material("Silt", {{"0", "95"}, {"50", ""}});
    EXPECT_EQ(f.g.Load(f.p), inputgraphs::MaterialLoad::Keep);
    EXPECT_EQ(f.messages,
              (std::vector<std::string>{"Data Check|Material Silt contains invalid data."}));
  }
  {
    // No erosion analysis: the surface alone; 30 columns give 21 points.
    Fixture f;
    f.p.frmAuxSpillways.analysis[0] = deck::frmAuxSpillways::Analysis::optNone;
    f.p.frmAuxSpillwayProfile.grdProfile = deck::TextGrid(3, 31);
    for (int c = 1; c <= 30; ++c) {
      f.p.frmAuxSpillwayProfile.grdProfile.Set(1, c, std::to_string(10 * c));
      f.p.frmAuxSpillwayProfile.grdProfile.Set(2, c, "100");
    }
    f.Material("Clay", {{"0", "95"}});
    EXPECT_EQ(f.g.Load(f.p), inputgraphs::MaterialLoad::Draw);
    EXPECT_EQ(f.g.materialCount, 0);
    ASSERT_EQ(f.g.lines.size(), 1u);
    EXPECT_EQ(f.g.lines[0].count(), 21);
    EXPECT_EQ(f.g.Caption, "Aux. Spillway Profile Graph");
    EXPECT_FALSE(f.g.GraphReady);
  }
  {
    // Past 99 materials: a message names the limit and 99 lines are loaded.
    Fixture f;
    f.Surface({{"0", "100"}, {"100", "100"}});
    for (int k = 0; k < 100; ++k) f.Material("M" + std::to_string(k), {{"0", "90"}, {"100", "90"}});
    f.p.MaterialCounts[0] = 100;
    EXPECT_EQ(f.g.Load(f.p), inputgraphs::MaterialLoad::Draw);
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_NE(f.messages[0].find("99"), std::string::npos);
    EXPECT_EQ(f.g.materialCount, 99);
  }
}

// The colours drawn on a recording surface.
std::vector<plot::Color> Colors(const plot::RecordingSurface& pic, plot::DrawItem::Kind kind) {
  std::vector<plot::Color> out;
  for (const plot::DrawItem& it : pic.Items())
    if (it.kind == kind && (out.empty() || out.back() != it.color)) out.push_back(it.color);
  return out;
}

TEST(MaterialDrawing, ScaleValleyFloorColoursAndLegend) {
  Fixture f;
  f.Surface({{"0", "100"}, {"100", "100"}});
  f.Material("A", {{"0", "97"}, {"100", "97"}}, "123456789");
  f.Material("B", {{"0", "94"}, {"100", "94"}}, "");
  f.Material("C", {{"0", "90"}, {"100", "90"}});
  f.p.AuxSpillwayRecords[0].ValleyFloorElevation = "95";
  ASSERT_EQ(f.g.Load(f.p), inputgraphs::MaterialLoad::Draw);
  plot::RecordingSurface pic(1000, 1000), legend(600, 600), panel(200, 400);
  f.g.legendPic = &legend;
  f.g.panelPic = &panel;
  ASSERT_TRUE(f.g.DrawGenericGraph(pic));
  // View x 0..100, y 90..100: the plot scale (-20, 89) to (132, 102.4).
  EXPECT_DOUBLE_EQ(pic.ScaleLeft(), -20);
  EXPECT_DOUBLE_EQ(pic.ScaleTop(), 89);
  EXPECT_DOUBLE_EQ(pic.ScaleLeft() + pic.ScaleWidth(), 132);
  EXPECT_NEAR(pic.ScaleTop() + pic.ScaleHeight(), 102.4, 1e-9);
  // "VALLEY FLOOR" printed from (20, 94.34) over a line at 95 from 10 to 90.
  bool found = false;
  for (const plot::DrawItem& it : pic.Items()) {
    if (it.kind != plot::DrawItem::Text || it.text != "VALLEY FLOOR") continue;
    EXPECT_NEAR(pic.UserX(it.x1), 20, 1e-9);
    EXPECT_NEAR(pic.UserY(it.y1), 94.34, 1e-9);
    found = true;
  }
  EXPECT_TRUE(found);
  // The surface fill, then the bands from the top down in 14, 15, 16.
  const plot::ColorLists& L = plot::Lists();
  std::vector<plot::Color> lines = Colors(pic, plot::DrawItem::Line);
  std::vector<plot::Color> bands;
  for (plot::Color c : lines)
    if (c != L.ColorList[1]) bands.push_back(c);
  EXPECT_EQ(bands, (std::vector<plot::Color>{L.ColorList[109], L.ColorList[14], L.ColorList[15],
                                             L.ColorList[16]}));
  // Legends: swatches 14, 15, 16 and the fill in 109; the index cut to five characters.
  EXPECT_EQ(Colors(panel, plot::DrawItem::FilledBox),
            (std::vector<plot::Color>{L.ColorList[14], L.ColorList[15], L.ColorList[16],
                                      L.ColorList[109]}));
  std::vector<std::string> texts;
  for (const plot::DrawItem& it : panel.Items())
    if (it.kind == plot::DrawItem::Text) texts.push_back(it.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{" Legend", " A (12345)", " B ()", " C (0.5)", " Fill"}));
  EXPECT_DOUBLE_EQ(panel.ScaleHeight(), 5 * 3 + 11);
  // The valley floor below the view draws no mark.
  f.g.valleyFloor = "85";
  f.g.XMin = 0;
  f.g.XMax = 100;
  f.g.YMin = 90;
  f.g.YMax = 100;
  ASSERT_TRUE(f.g.DrawGenericGraph(pic));
  for (const plot::PlotEvent& e : pic.Events()) EXPECT_NE(e.kind, plot::PlotEvent::Marker);
}

TEST(MaterialDrawing, RangesLegendColumnsAndScrollBar) {
  MaterialGraph g = Lines({{{0, 0.0005}, {5, 5.005}}});
  g.materialCount = 0;  // the surface alone
  plot::RecordingSurface pic(800, 600);
  ASSERT_TRUE(g.DrawGenericGraph(pic));
  // x widened to 0.001 (then snapped to the step 0.002), y to 0.01 (snapped to 0.02), where
  // the input graphs widen y to 0.001 only (5 to 5.006).
  EXPECT_NEAR(g.XMax - g.XMin, 0.002, 1e-12);
  EXPECT_NEAR(g.YMax - g.YMin, 0.02, 1e-9);
  g.ResetView();
  g.lines = {{{0, 2.5e6}, {5, 6}}};
  ASSERT_TRUE(g.DrawGenericGraph(pic));
  EXPECT_EQ(g.XMax, 2.5e6);  // the step 500000 is not doubled
  bool title = false;
  for (const auto& e : pic.Events())
    if (e.kind == plot::PlotEvent::Title) title = e.text == "AS Profile Graph";
  EXPECT_TRUE(title);

  // 21 materials: the 21st entry starts the second legend column.
  MaterialGraph m;
  m.materialCount = 21;
  m.legendEntries.assign(21, " X ()");
  plot::RecordingSurface legend(600, 600);
  m.DrawLegend(&legend, nullptr);
  std::vector<std::pair<double, double>> boxes;
  for (const plot::DrawItem& it : legend.Items())
    if (it.kind == plot::DrawItem::FilledBox)
      boxes.push_back({legend.UserX(it.x1), legend.UserY(it.y1)});
  ASSERT_EQ(boxes.size(), 22u);
  EXPECT_NEAR(boxes[19].first, 3, 1e-9);
  EXPECT_NEAR(boxes[20].first, 26, 1e-9);
  EXPECT_NEAR(boxes[20].second, 12, 1e-9);

  EXPECT_TRUE(inputgraphs::LayoutMaterialLegend(11).scrollShown);   // 625 > 600
  EXPECT_FALSE(inputgraphs::LayoutMaterialLegend(10).scrollShown);  // 575
  EXPECT_EQ(inputgraphs::LayoutMaterialLegend(11).scrollMax, -25);
  EXPECT_EQ(inputgraphs::MaterialColor(96), 109);
  EXPECT_EQ(inputgraphs::MaterialColor(97), 14);
}

}  // namespace
