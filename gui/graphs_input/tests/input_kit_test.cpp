// The input graph kit on a recording surface: scaling of the three variants, tick values,
// axis title layout, the flipped series line, the pointer modes on the kit's view, and the
// loaders over the input screens' models.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "deck/models.h"
#include "gui/graphs_input/input_kit.h"
#include "gui/graphs_input/input_loaders.h"
#include "gui/graphs_input/input_view.h"
#include "gui/plot/colors.h"
#include "gui/plot/plot_kit.h"

namespace {

using namespace orvane;
using inputgraphs::GraphWindowKind;
using inputgraphs::InputGraphKit;
using inputgraphs::InputGraphView;
using inputgraphs::VariantOf;

struct ScaleCase {
  const char* name;
  GraphWindowKind kind;
  double x0, x1, y0, y1;
  double xStep, yStep, xMin, xMax, yMin, yMax;
};

TEST(InputKitScaling, SnapsViewsOfTheThreeVariants) {
  const GraphWindowKind G = GraphWindowKind::Generic, H = GraphWindowKind::Hydrograph,
                        S = GraphWindowKind::Structure;
  const ScaleCase cases[] = {
      {"230 by 8.4", G, 0, 230, 1012.3, 1020.7, 50, 1, 0, 250, 1012, 1021},
      {"negative bounds", G, -3.2, 7.5, -12.5, -2.1, 2, 2, -4, 8, -14, -2},
      {"range of exactly 1000", G, 0, 1000, 0, 1000, 100, 100, 0, 1000, 0, 1000},
      {"large x step doubled", G, 0, 2.5e6, 0, 10, 1e6, 2, 0, 3e6, 0, 10},
      {"large x step kept (hydrograph)", H, 0, 2.5e6, 0, 10, 5e5, 2, 0, 2.5e6, 0, 10},
      {"large x step kept (structure)", S, 0, 2.5e6, 0, 10, 5e5, 2, 0, 2.5e6, 0, 10},
      {"one point widened", G, 5, 5, 100, 100, 0.002, 0.002, 5, 5.002, 100, 100.002},
      // A crest at 7000 ft varying by 1.5 ft: 7000 / 0.2 needs more than 16 bits.
      {"7000-ft crest", G, 0, 600, 7000, 7001.5, 100, 0.2, 0, 600, 7000, 7001.6},
      // A storage table at one elevation of 1000 ft: 1000 / 0.002 likewise.
      {"flat 1000 ft", S, 0, 400, 1000, 1000, 50, 0.002, 0, 400, 1000, 1000.002},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    InputGraphKit kit(VariantOf(c.kind));
    kit.XMin = c.x0;
    kit.XMax = c.x1;
    kit.YMin = c.y0;
    kit.YMax = c.y1;
    double xs = 0, ys = 0;
    kit.Scaling(xs, ys);
    EXPECT_DOUBLE_EQ(xs, c.xStep);
    EXPECT_DOUBLE_EQ(ys, c.yStep);
    EXPECT_NEAR(kit.XMin, c.xMin, 1e-9 * std::max(1.0, std::fabs(c.xMin)));
    EXPECT_NEAR(kit.XMax, c.xMax, 1e-9 * std::max(1.0, std::fabs(c.xMax)));
    EXPECT_NEAR(kit.YMin, c.yMin, 1e-9 * std::max(1.0, std::fabs(c.yMin)));
    EXPECT_NEAR(kit.YMax, c.yMax, 1e-9 * std::max(1.0, std::fabs(c.yMax)));
    // The same ranges again: the same steps, the bounds unchanged.
    const double b[4] = {kit.XMin, kit.XMax, kit.YMin, kit.YMax};
    double xs2 = 0, ys2 = 0;
    kit.Scaling(xs2, ys2);
    EXPECT_EQ(xs2, xs);
    EXPECT_EQ(ys2, ys);
    EXPECT_EQ(kit.XMin, b[0]);
    EXPECT_EQ(kit.YMax, b[3]);
  }
}

TEST(InputKitScaling, NonFiniteViewFallsBackAndStopsTheDrawing) {
  for (GraphWindowKind kind :
       {GraphWindowKind::Generic, GraphWindowKind::Hydrograph, GraphWindowKind::Structure}) {
    InputGraphKit kit(VariantOf(kind));
    std::vector<std::string> messages;
    kit.Message = [&](std::string_view t, std::string_view m) {
      messages.push_back(std::string(t) + "|" + std::string(m));
    };
    kit.Series.assign(1, {});
    kit.Shown.assign(1, true);
    kit.Series[0].push(0, -1e308);
    kit.Series[0].push(1, 1e308);  // the y span is not finite
    plot::RecordingSurface pic(800, 600);
    EXPECT_FALSE(kit.DrawGenericGraph(pic));  // no step: nothing drawn past the clearing
    ASSERT_EQ(pic.Items().size(), 1u);
    EXPECT_EQ(pic.Items()[0].kind, plot::DrawItem::Clear);
    if (kind == GraphWindowKind::Generic) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], "Warning|Scaling error, unable to draw graph.");
    }
    // After a good drawing a failing view falls back to the last good one.
    kit.Series[0].clear();
    kit.Series[0].push(0, 0);
    kit.Series[0].push(50, 50);
    kit.ResetView();
    ASSERT_TRUE(kit.DrawGenericGraph(pic));
    kit.XMin = 0;
    kit.XMax = 1;
    kit.YMin = -INFINITY;
    kit.YMax = 1;
    EXPECT_TRUE(kit.DrawGenericGraph(pic));
    EXPECT_EQ(kit.YMin, 0);
    EXPECT_EQ(kit.YMax, 50);
  }
}

// Texts drawn, by their position in the text scale of a 1000 x 1000 picture.
struct Placed {
  std::string text;
  double x, y;
};

std::vector<Placed> Texts(const plot::RecordingSurface& pic) {
  std::vector<Placed> out;
  for (const plot::DrawItem& it : pic.Items())
    if (it.kind == plot::DrawItem::Text) out.push_back({it.text, it.x1 / 10, it.y1 / 10});
  return out;
}

const Placed* Find(const std::vector<Placed>& texts, const std::string& t) {
  for (const Placed& p : texts)
    if (p.text == t) return &p;
  return nullptr;
}

TEST(InputKitDrawing, YTitleColumnUnitAndXTitle) {
  struct Case {
    const char* title;
    const char* first;  // first printed character of the name
    double start, spacing;
    const char* unit;
    double ux, uy;
  } cases[] = {
      {"Elevation (ft)", "E", 26.5, 3.5, "(ft)", 2.5, 60.45},
      // 16 letters before "(": from 4 with the spacing round(100 / 16 + 0.5) = 7 the column
      // would run far past the picture; it is laid out a line apart (1 % of the height at the
      // labels' 6-point font) from 4 instead, its unit right below the letters.
      {"Abcdefghijklmnop (u)", "A", 4, 1, "(u)", 2.6, 4 + 16 * 1},
      // No "(": printed whole and across.
      {"Discharge", nullptr, 0, 0, "Discharge", 3 - 0.9, 60.45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    InputGraphKit kit(VariantOf(GraphWindowKind::Generic));
    kit.Series[0].push(0, 0);
    kit.Series[0].push(10, 10);
    kit.YAxisTitle = c.title;
    kit.XAxisTitle = "Station Feet";
    plot::RecordingSurface pic(1000, 1000);
    ASSERT_TRUE(kit.DrawGenericGraph(pic));
    const auto texts = Texts(pic);
    if (c.first) {
      const Placed* p = Find(texts, c.first);
      ASSERT_NE(p, nullptr);
      EXPECT_NEAR(p->x, 3, 1e-9);
      EXPECT_NEAR(p->y, c.start, 1e-9);
      // The second letter one spacing lower.
      const Placed* q = Find(texts, std::string(1, c.title[1]));
      ASSERT_NE(q, nullptr);
      EXPECT_NEAR(q->y, c.start + c.spacing, 1e-9);
    }
    const Placed* u = Find(texts, c.unit);
    ASSERT_NE(u, nullptr);
    EXPECT_NEAR(u->x, c.ux, 1e-9);
    EXPECT_NEAR(u->y, c.uy, 1e-9);
    const Placed* x = Find(texts, "Station Feet");
    ASSERT_NE(x, nullptr);
    EXPECT_NEAR(x->y, 85, 1e-9);
  }
}

TEST(InputKitDrawing, StructureLabelsAndHydrographXTitle) {
  InputGraphKit s(VariantOf(GraphWindowKind::Structure));
  s.Series.assign(3, {});
  s.Shown = {false, true, false};
  s.Series[1].push(0, 590);
  s.Series[1].push(2000, 635);
  s.XAxisTitle = "Storage Volume (acre ft)";
  plot::RecordingSurface pic(1000, 1000);
  ASSERT_TRUE(s.DrawGenericGraph(pic));
  auto texts = Texts(pic);
  EXPECT_EQ(Find(texts, "E")->y, 20);
  EXPECT_EQ(Find(texts, "n")->y, 52);
  EXPECT_NEAR(Find(texts, "(ft)")->x, 2.3, 1e-9);
  EXPECT_NEAR(Find(texts, "(ft)")->y, 58.8, 1e-9);
  EXPECT_NEAR(Find(texts, "Storage Volume (acre ft)")->x, 45, 1e-9);
  EXPECT_EQ(pic.ForeColor, plot::Lists().ColorList[3]);
  for (const auto& e : pic.Events()) EXPECT_NE(e.kind, plot::PlotEvent::Title);

  InputGraphKit h(VariantOf(GraphWindowKind::Hydrograph));
  h.Series[0].push(0, 0);
  h.Series[0].push(10, 100);
  h.XAxisTitle = "Time (hrs)";
  h.GraphTitle = "MR-100YR";
  plot::RecordingSurface hp(1000, 1000);
  ASSERT_TRUE(h.DrawGenericGraph(hp));
  texts = Texts(hp);
  EXPECT_NEAR(Find(texts, "Time (hrs)")->y, 87.5, 1e-9);
  // The title: bold, 12 points, centred, its foot at 6.5.
  const Placed* t = Find(texts, "MR-100YR");
  ASSERT_NE(t, nullptr);
  const double w = 8 * plot::RecordingSurface::CharWidthPx(12) / 10;
  EXPECT_NEAR(t->x, (100 - w) / 2, 1e-9);
  // On a picture too low for its foot to stand at 6.5 %, it starts at the top edge, whole.
  plot::RecordingSurface low(1000, 150);
  ASSERT_TRUE(h.DrawGenericGraph(low));
  const plot::PlotEvent* title = nullptr;
  for (const auto& e : low.Events())
    if (e.kind == plot::PlotEvent::Title) title = &e;
  ASSERT_NE(title, nullptr);
  EXPECT_NEAR(title->v[1], 0, 1e-9);
}

TEST(InputKitDrawing, TickValuesAndTheFlippedClippedLine) {
  EXPECT_EQ(plot::TickText(12.349), " 12.34");
  EXPECT_EQ(plot::TickText(-1.239), "-1.23");
  InputGraphKit kit(VariantOf(GraphWindowKind::Generic));
  kit.Series[0].push(10, 10);
  kit.Series[0].push(50, 40);
  kit.Series[0].push(90, 10);
  kit.XMax = 100;
  kit.YMax = 50;
  plot::RecordingSurface pic(1000, 1000);
  ASSERT_TRUE(kit.DrawGenericGraph(pic));
  std::vector<std::string> xl, yl;
  for (const auto& e : pic.Events()) {
    if (e.kind == plot::PlotEvent::XLabel) xl.push_back(e.text);
    if (e.kind == plot::PlotEvent::YLabel) yl.push_back(e.text);
  }
  EXPECT_EQ(xl, (std::vector<std::string>{" 0", " 20", " 40", " 60", " 80", " 100"}));
  EXPECT_EQ(yl.size(), 11u);
  EXPECT_EQ(yl.back(), " 50");
  // The last two lines are the series, y flipped: (10, 10) lies 10 above the box's foot.
  const auto& items = pic.Items();
  ASSERT_GE(items.size(), 2u);
  const plot::DrawItem& up = items[items.size() - 2];
  pic.Scale(-24, -50 / 9.5, 120, 50 + 50.0 / 3);
  EXPECT_NEAR(up.x1, pic.PxX(10), 1e-6);
  EXPECT_NEAR(up.y1, pic.PxY(40), 1e-6);
  EXPECT_NEAR(up.x2, pic.PxX(50), 1e-6);
  EXPECT_NEAR(up.y2, pic.PxY(10), 1e-6);
  // Zoomed into the left quarter, the line stops at the box.
  kit.XMin = 0;
  kit.XMax = 25;
  ASSERT_TRUE(kit.DrawGenericGraph(pic));
  pic.Scale(-6, -50 / 9.5, 25 + 5, 50 + 50.0 / 3);
  const plot::DrawItem& last = pic.Items().back();
  EXPECT_NEAR(std::max(last.x1, last.x2), pic.PxX(25), 1e-6);
}

// The events of one kind in the drawing log.
std::vector<plot::PlotEvent> EventsOf(const plot::RecordingSurface& pic, plot::PlotEvent::Kind k) {
  std::vector<plot::PlotEvent> out;
  for (const plot::PlotEvent& e : pic.Events())
    if (e.kind == k) out.push_back(e);
  return out;
}

// A table with no point to plot says so, in a message and across the cleared picture, and
// draws no axes; a table of one point draws it on axes around it, with both titles.
TEST(InputKitDrawing, NoPointSaysSoAndOnePointIsDrawnOnAxesAroundIt) {
  deck::frmStructureTable oneRow;
  oneRow.grdTable = deck::TextGrid(51, 5);
  const char* row[] = {"100", "", "5", "2"};  // elevation, no discharge, storage, area
  for (int c = 0; c < 4; ++c) oneRow.grdTable.Set(1, c + 1, row[c]);
  deck::frmHydrographData oneFlow;
  oneFlow.increment = deck::frmHydrographData::Increment::optVariable;
  oneFlow.txtTitle = "Flood";
  oneFlow.varTable.Set(1, 0, "0");
  oneFlow.varTable.Set(1, 1, "500");
  deck::frmHydrographData noFlow = oneFlow;
  noFlow.varTable.Set(1, 0, "");
  deck::frmDamSurface noCrest;
  deck::frmDamSurface oneCrest;
  oneCrest.grdTable.Set(1, 3, "120");
  oneCrest.grdTable.Set(2, 3, "634");
  const std::string structureNotice =
      "Nothing to plot: the structure table needs two rows or more with an elevation and a PS "
      "discharge, storage volume or surface area.";
  struct Case {
    const char* name;
    GraphWindowKind kind;
    std::function<void(InputGraphKit&)> load;
    std::string notice;        // empty: drawn
    std::vector<double> axes;  // xmin xmax ymin ymax of the drawn view
    std::string xTitle;
  } cases[] = {
      {"empty structure table",
       GraphWindowKind::Structure,
       [](InputGraphKit& k) {
         inputgraphs::StructureMenu m;
         inputgraphs::LoadStructureData(k, deck::frmStructureTable(), m);
       },
       structureNotice,
       {},
       ""},
      {"one structure row",
       GraphWindowKind::Structure,
       [&](InputGraphKit& k) {
         inputgraphs::StructureMenu m;
         inputgraphs::LoadStructureData(k, oneRow, m);
       },
       structureNotice,
       {},
       ""},
      {"hydrograph without a first row",
       GraphWindowKind::Hydrograph,
       [&](InputGraphKit& k) { inputgraphs::LoadHydrographData(k, noFlow, true); },
       "Nothing to plot: the hydrograph's first row does not have both a time and a discharge.",
       {},
       ""},
      {"emptied crest profile",
       GraphWindowKind::Generic,
       [&](InputGraphKit& k) { inputgraphs::LoadDamCrestProfileData(k, noCrest); },
       "Nothing to plot: the crest profile has no station with an elevation.",
       {},
       ""},
      {"hydrograph of one row of 500 cfs",
       GraphWindowKind::Hydrograph,
       [&](InputGraphKit& k) { inputgraphs::LoadHydrographData(k, oneFlow, true); },
       "",
       {-1, 1, 475, 525},
       "Time (hrs)"},
      {"crest of one station",
       GraphWindowKind::Generic,
       [&](InputGraphKit& k) { inputgraphs::LoadDamCrestProfileData(k, oneCrest); },
       "",
       {114, 126, 600, 670},
       "Station Feet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputGraphKit kit(VariantOf(c.kind));
    std::vector<std::string> messages;
    kit.Message = [&](std::string_view t, std::string_view m) {
      messages.push_back(std::string(t) + "|" + std::string(m));
    };
    c.load(kit);
    plot::RecordingSurface pic(c.notice.empty() ? 1000 : 300, 1000);
    const bool drawn = kit.DrawGenericGraph(pic);
    const auto notices = EventsOf(pic, plot::PlotEvent::Notice);
    const auto axes = EventsOf(pic, plot::PlotEvent::Axes);
    if (!c.notice.empty()) {
      EXPECT_FALSE(drawn);
      EXPECT_EQ(messages, (std::vector<std::string>{"Data Check|" + c.notice}));
      // The notice, on as many lines as the picture's width asks for.
      std::string said;
      for (const plot::PlotEvent& n : notices) said += (said.empty() ? "" : " ") + n.text;
      EXPECT_EQ(said, c.notice);
      EXPECT_GE(notices.size(), 1u);
      EXPECT_TRUE(axes.empty());
      EXPECT_TRUE(pic.Drawn());
      continue;
    }
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(notices.empty());
    ASSERT_EQ(axes.size(), 1u);
    EXPECT_EQ((std::vector<double>(axes[0].v, axes[0].v + 4)), c.axes);
    const auto x = EventsOf(pic, plot::PlotEvent::XTitle);
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0].text, c.xTitle);
    EXPECT_EQ(EventsOf(pic, plot::PlotEvent::YTitle).size(), 1u);
    // The point: a filled square inside the box.
    const auto points = EventsOf(pic, plot::PlotEvent::Marker);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].text, "point");
    int squares = 0;
    for (const plot::DrawItem& it : pic.Items())
      if (it.kind == plot::DrawItem::FilledBox) ++squares;
    EXPECT_EQ(squares, 1);
  }
}

// ---- pointer modes ----

class Pointer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Data 0..50 by 0..50 frames to itself (step 5).
    view.kit.Series[0].push(0, 0);
    view.kit.Series[0].push(50, 50);
    view.modes.Frame();
  }
  // A picture position of data point (x, y).
  double Y(double y) const { return view.kit.YMin + view.kit.YMax - y; }
  void Click(double x, double y, int button = 1) {
    const double py = Y(y);
    view.modes.MouseDown(button, x, py, 0);
    view.modes.MouseUp(button, x, py, 0);
  }
  void Box(double x1, double y1, double x2, double y2) {
    const double p1 = Y(y1), p2 = Y(y2);
    view.modes.MouseDown(1, x1, p1, 0);
    view.modes.MouseMove(1, (x1 + x2) / 2, (p1 + p2) / 2, 0);
    view.modes.MouseMove(1, x2, p2, 0);
    view.modes.MouseUp(1, x2, p2, 0);
  }
  // The view asked for, before the drawing snapped it to whole steps.
  std::vector<double> View() const {
    const auto& r = view.RequestedView();
    return {r[0], r[1], r[2], r[3]};
  }
  plot::RecordingSurface pic{1000, 800};
  InputGraphView view{VariantOf(GraphWindowKind::Generic), pic};
};

TEST_F(Pointer, ZoomInClickHalvesAboutThePointAndStaysArmed) {
  ASSERT_EQ(view.kit.XMax, 50);
  view.modes.ZoomIn();
  Click(20, 30);
  EXPECT_EQ(View(), (std::vector<double>{7.5, 32.5, 17.5, 42.5}));
  EXPECT_EQ(view.kit.XMin, 5);  // snapped to the step 5
  EXPECT_EQ(view.kit.XMax, 35);
  EXPECT_TRUE(view.modes.ZoomInMode);  // a second press starts another zoom
  Box(10, 20, 30, 40);
  EXPECT_EQ(View(), (std::vector<double>{10, 30, 20, 40}));
}

TEST_F(Pointer, ReversedBoxGivesTheSameView) {
  view.modes.ZoomIn();
  Box(40, 10, 20, 30);  // lower right to upper left
  const auto a = View();
  view.modes.Frame();
  view.modes.ZoomIn();
  Box(20, 30, 40, 10);
  EXPECT_EQ(View(), a);
  EXPECT_EQ(a, (std::vector<double>{20, 40, 10, 30}));
}

TEST_F(Pointer, ZoomOutDoublesAboutTheClickOrTheBoxCentre) {
  view.modes.ZoomOut();
  Click(25, 25);
  EXPECT_EQ(View(), (std::vector<double>{-25, 75, -25, 75}));
  view.modes.Frame();
  view.modes.ZoomOut();
  Box(20, 20, 30, 30);
  EXPECT_EQ(View(), (std::vector<double>{-25, 75, -25, 75}));
}

TEST_F(Pointer, PanAndDrag) {
  view.modes.Pan();
  Click(25, 25);  // the centre
  EXPECT_EQ(View(), (std::vector<double>{0, 50, 0, 50}));
  Click(50, 25);  // the right edge: half a width to the right
  EXPECT_EQ(View(), (std::vector<double>{25, 75, 0, 50}));
  view.modes.Drag();
  view.modes.MouseDown(1, 10, Y(10), 0);
  view.modes.MouseUp(1, 15, Y(10), 0);  // the graph follows the pointer
  EXPECT_EQ(View(), (std::vector<double>{20, 70, 0, 50}));
}

TEST_F(Pointer, ReadoutCutsToHundredthsAndOnlyForTheLeftButton) {
  view.kit.Series[0].clear();
  view.kit.Series[0].push(-5, 50);
  view.kit.Series[0].push(20, 150);
  view.modes.Frame();
  view.modes.Pointer();
  view.modes.MouseDown(1, 12.3456, Y(101.999), 0);
  view.modes.MouseUp(1, 12.3456, Y(101.999), 0);
  view.modes.MouseDown(1, -1.239, Y(100), 0);
  view.modes.MouseDown(2, 3, Y(100), 0);  // right button: nothing
  ASSERT_EQ(view.readouts.size(), 2u);
  EXPECT_EQ(view.readouts[0], "( 12.34 , 101.99 )");
  EXPECT_EQ(view.readouts[1], "( -1.23 , 100 )");
}

TEST_F(Pointer, FrameRestoresTheDataAndKeepsItsFlags) {
  std::vector<plot::PointerShape> shapes;
  view.onPointerShape = [&](plot::PointerShape s) { shapes.push_back(s); };
  view.modes.ZoomOut();
  Click(25, 25);
  view.modes.Frame();
  EXPECT_EQ(view.kit.XMax, 50);
  EXPECT_EQ(view.kit.YMax, 50);
  EXPECT_FALSE(view.modes.ZoomInMode);
  EXPECT_EQ(view.modes.ZoomOutMode, 1);  // kept
  EXPECT_EQ(shapes.back(), plot::PointerShape::Default);
  // No zoom after Frame until a zoom command: a click only redraws.
  Click(10, 10);
  EXPECT_EQ(View(), (std::vector<double>{0, 50, 0, 50}));
}

// ---- loaders ----

TEST(InputLoaders, GridsByColumnAndRow) {
  InputGraphKit kit(VariantOf(GraphWindowKind::Generic));
  deck::frmDamSurface crest;
  const char* cells[][2] = {{"0", "634"},   {"70", "629"}, {"", "631"},
                            {"150", "abc"}, {"200", ""},   {" 520 ", " 628 "}};
  for (int c = 0; c < 6; ++c) {
    crest.grdTable.Set(1, c + 1, cells[c][0]);
    crest.grdTable.Set(2, c + 1, cells[c][1]);
  }
  EXPECT_EQ(inputgraphs::LoadDamCrestProfileData(kit, crest), "Dam Crest Profile");
  // Column 3 has no station (skipped), column 5 no elevation (dropped); text reads as 0.
  EXPECT_EQ(kit.Series[0].x, (std::vector<double>{0, 70, 150, 520}));
  EXPECT_EQ(kit.Series[0].y, (std::vector<double>{634, 629, 0, 628}));
  EXPECT_EQ(kit.XAxisTitle, "Station Feet");
  EXPECT_EQ(kit.YAxisTitle, "Elevation (ft)");

  deck::frmPSRatingTable tw;
  tw.grdTable.Set(1, 1, "590");
  tw.grdTable.Set(1, 2, "0");
  tw.grdTable.Set(3, 1, "592");
  tw.grdTable.Set(3, 2, "180");
  tw.grdTable.Set(4, 1, "594");  // no outflow: not plotted
  EXPECT_EQ(inputgraphs::LoadTailwaterRatingData(kit, tw), "Tailwater Rating Table");
  // The outflow across, the elevation up.
  EXPECT_EQ(kit.Series[0].x, (std::vector<double>{0, 180}));
  EXPECT_EQ(kit.Series[0].y, (std::vector<double>{590, 592}));
  EXPECT_EQ(kit.XAxisTitle, "Discharge (cfs)");

  deck::frmAuxRatingTable ar;
  ar.grdTable[1].Set(1, 1, "623");
  ar.grdTable[1].Set(1, 2, "0");
  ar.grdTable[1].Set(2, 1, "624");
  ar.grdTable[1].Set(2, 2, "60");
  EXPECT_EQ(inputgraphs::LoadAuxRatingData(kit, ar, 1), "Aux Spillway Rating Table");
  EXPECT_EQ(kit.Series[0].x, (std::vector<double>{623, 624}));
  EXPECT_EQ(kit.Series[0].y, (std::vector<double>{0, 60}));
  inputgraphs::LoadAuxRatingData(kit, ar, 0);
  EXPECT_EQ(kit.Series[0].size(), 0);
  inputgraphs::LoadAuxRatingData(kit, ar, 7);
  EXPECT_EQ(kit.Series[0].size(), 0);

  // The store holds 10,000 points.
  deck::frmAuxSpillwayProfile wide;
  wide.grdProfile = deck::TextGrid(3, 10010);
  for (int c = 1; c < 10010; ++c) {
    wide.grdProfile.Set(1, c, std::to_string(c));
    wide.grdProfile.Set(2, c, "1");
  }
  EXPECT_EQ(inputgraphs::LoadAuxSpillwayProfileData(kit, wide),
            "Auxiliary Spillway Surface Profile");
  EXPECT_EQ(kit.Series[0].size(), 10000);
  EXPECT_EQ(kit.Series[0].x.back(), 10000);
}

TEST(InputLoaders, Hydrograph) {
  deck::frmHydrographData h;
  h.txtTitle = " MR-100YR ";
  h.increment = deck::frmHydrographData::Increment::optVariable;
  const char* rows[][2] = {{"0", "12"}, {"1", "40"}, {"2", " 180"}, {"", "5"}, {"4", "9"}};
  for (int r = 0; r < 5; ++r) {
    h.varTable.Set(r + 1, 0, rows[r][0]);
    h.varTable.Set(r + 1, 1, rows[r][1]);
  }
  h.grdTable.Set(1, 0, "0");
  h.grdTable.Set(1, 1, "777");
  h.txtStartTime = "6";
  struct Case {
    const char* name;
    GraphWindowKind kind;
    bool constant;
    std::vector<double> x, y;
  } cases[] = {
      {"window adds the start time", GraphWindowKind::Hydrograph, false, {6, 7, 8}, {12, 40, 180}},
      {"generic window does not", GraphWindowKind::Generic, false, {0, 1, 2}, {12, 40, 180}},
      {"optConst reads grdTable", GraphWindowKind::Hydrograph, true, {6}, {777}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.increment = c.constant ? deck::frmHydrographData::Increment::optConst
                             : deck::frmHydrographData::Increment::optVariable;
    InputGraphKit kit(VariantOf(c.kind));
    EXPECT_EQ(inputgraphs::LoadHydrographData(kit, h, c.kind == GraphWindowKind::Hydrograph),
              "Hydrograph");
    EXPECT_EQ(kit.Series[0].x, c.x);
    EXPECT_EQ(kit.Series[0].y, c.y);
    EXPECT_EQ(kit.GraphTitle, " MR-100YR ");  // untrimmed
    EXPECT_EQ(kit.XAxisTitle, "Time (hrs)");
  }
  // A blank start time adds nothing; 17,001 points at most.
  h.txtStartTime = "   ";
  h.increment = deck::frmHydrographData::Increment::optVariable;
  h.varTable = deck::TextGrid(17010, 2);
  for (int r = 1; r < 17010; ++r) {
    h.varTable.Set(r, 0, std::to_string(r));
    h.varTable.Set(r, 1, "1");
  }
  InputGraphKit kit(VariantOf(GraphWindowKind::Hydrograph));
  inputgraphs::LoadHydrographData(kit, h, true);
  EXPECT_EQ(kit.Series[0].size(), 17001);
  EXPECT_EQ(kit.Series[0].x.front(), 1);
  InputGraphKit generic(VariantOf(GraphWindowKind::Generic));
  inputgraphs::LoadHydrographData(generic, h, false);
  EXPECT_EQ(generic.Series[0].size(), 5000);
}

TEST(InputLoaders, StructureSeriesAndViewMenu) {
  deck::frmStructureTable st;
  st.grdTable = deck::TextGrid(60, 5);
  // Storage in rows 3, 7 and 12; one discharge; an area row without elevation.
  st.grdTable.Set(3, 1, "590");
  st.grdTable.Set(3, 3, "0");
  st.grdTable.Set(7, 1, "600");
  st.grdTable.Set(7, 3, "55");
  st.grdTable.Set(12, 1, "610");
  st.grdTable.Set(12, 3, "310");
  st.grdTable.Set(12, 2, "40");
  st.grdTable.Set(13, 4, "7");
  st.grdTable.Set(55, 1, "700");  // after row 50: never read
  st.grdTable.Set(55, 3, "999");
  InputGraphKit kit(VariantOf(GraphWindowKind::Structure));
  inputgraphs::StructureMenu menu;
  inputgraphs::LoadStructureData(kit, st, menu);
  EXPECT_EQ(kit.Series[1].x, (std::vector<double>{0, 55, 310}));
  EXPECT_EQ(kit.Series[1].y, (std::vector<double>{590, 600, 610}));
  EXPECT_EQ(kit.Series[0].size(), 1);
  EXPECT_EQ(kit.Series[2].size(), 0);
  EXPECT_EQ(menu.enabled, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(menu.checked, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(kit.Shown, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(kit.XAxisTitle, "Storage Volume (acre ft)");
  EXPECT_FALSE(inputgraphs::SelectStructureSeries(kit, menu, 1));  // disabled

  // Areas added: the user picks them; a new Plot keeps them while they have two points.
  st.grdTable.Set(3, 4, "0");
  st.grdTable.Set(7, 4, "12.5");
  inputgraphs::LoadStructureData(kit, st, menu);
  EXPECT_EQ(menu.checked, (std::array<bool, 3>{false, true, false}));
  ASSERT_TRUE(inputgraphs::SelectStructureSeries(kit, menu, 3));
  EXPECT_EQ(kit.XAxisTitle, "Surface Area (acres)");
  inputgraphs::LoadStructureData(kit, st, menu);
  EXPECT_EQ(menu.checked, (std::array<bool, 3>{false, false, true}));
  st.grdTable.Set(7, 4, "");
  inputgraphs::LoadStructureData(kit, st, menu);  // area down to one point: storage again
  EXPECT_EQ(menu.checked, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(kit.Shown, (std::vector<bool>{false, true, false}));
}

}  // namespace
