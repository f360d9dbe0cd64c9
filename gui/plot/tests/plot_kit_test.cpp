// Scaling, ticks, labels, legend, notices and the title block, checked on a recording surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gui/plot/colors.h"
#include "gui/plot/plot_kit.h"
#include "testsupport/testsupport.h"

namespace orvane::plot {
namespace {

// The recorded texts with their top-left corner in the surface's current user units.
struct PrintedText {
  std::string text;
  double x, y;
};

std::vector<PrintedText> Texts(const RecordingSurface& pic) {
  std::vector<PrintedText> out;
  for (const DrawItem& it : pic.Items()) {
    if (it.kind == DrawItem::Text) out.push_back({it.text, pic.UserX(it.x1), pic.UserY(it.y1)});
  }
  return out;
}

std::vector<std::string> EventTexts(const Surface& pic, PlotEvent::Kind kind) {
  std::vector<std::string> out;
  for (const PlotEvent& e : pic.Events()) {
    if (e.kind == kind) out.push_back(e.text);
  }
  return out;
}

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitColorList(nullptr);
    InitLineLists(nullptr);
    kit.Message = [this](std::string_view title, std::string_view text) {
      messages.push_back(std::string(title) + "|" + std::string(text));
    };
  }
  void Load(int series, std::vector<std::pair<float, float>> pts) {
    SeriesEntry& s = kit.Series[series];
    s.PointCount = 0;
    for (auto [x, y] : pts) s.Set(s.PointCount++, x, y);
  }
  // The kit's current extents.
  void View(double xmin, double xmax, double ymin, double ymax) {
    kit.XMin = xmin;
    kit.XMax = xmax;
    kit.YMin = ymin;
    kit.YMax = ymax;
  }
  PlotKit kit;
  std::vector<std::string> messages;
};

TEST_F(KitTest, ScalingStepsFollowTheLeadingDigit) {
  const struct {
    double range, step;
  } cases[] = {{37, 5},   {60, 10},    {25, 5},    {20, 2},     {10, 2},
               {100, 20}, {1000, 100}, {0.5, 0.2}, {0.12, 0.2}, {0.05, 0.02}};
  for (const auto& c : cases) {
    PlotKit k;
    k.XMin = 0;
    k.XMax = c.range;
    k.YMin = 0;
    k.YMax = c.range;
    double xs = 0, ys = 0;
    k.Scaling(xs, ys);
    EXPECT_NEAR(xs, c.step, 1e-12) << "range " << c.range;
    EXPECT_NEAR(ys, c.step, 1e-12) << "range " << c.range;
  }
}

TEST_F(KitTest, ScalingSnapsOutwardToWholeSteps) {
  const struct {
    double min, max, snappedMin, snappedMax;
  } cases[] = {{3, 40, 0, 40},     {3, 40.0004, 0, 40}, {3, 40.001, 0, 45},
               {-0.5, 10, -2, 10}, {-2, 10, -2, 10},    {-2.5, 10, -4, 10}};
  for (const auto& c : cases) {
    PlotKit k;
    k.XMin = c.min;
    k.XMax = c.max;
    k.YMin = c.min;
    k.YMax = c.max;
    double xs = 0, ys = 0;
    k.Scaling(xs, ys);
    EXPECT_NEAR(k.XMin, c.snappedMin, 1e-9) << c.min << " " << c.max;
    EXPECT_NEAR(k.XMax, c.snappedMax, 1e-9) << c.min << " " << c.max;
    EXPECT_NEAR(k.YMin, c.snappedMin, 1e-9);
    EXPECT_NEAR(k.YMax, c.snappedMax, 1e-9);
  }
}

TEST_F(KitTest, SinglePointWidensAndSnapsToTenths) {
  Load(0, {{5, 7}});
  kit.SeriesCount = 1;
  kit.FirstDraw = true;
  int current = -1;
  kit.PageCurrent = [&](int g) { current = g; };
  ASSERT_TRUE(kit.SortMaterial(3));
  EXPECT_EQ(current, 3);
  EXPECT_NEAR(kit.XMin, 4.9, 1e-12);
  EXPECT_NEAR(kit.XMax, 5.1, 1e-12);
  EXPECT_NEAR(kit.YMin, 6.9, 1e-12);
  EXPECT_NEAR(kit.YMax, 7.1, 1e-12);
  EXPECT_DOUBLE_EQ(kit.XMinInit[3], kit.XMin);
  double xs = 0, ys = 0;
  kit.Scaling(xs, ys);
  EXPECT_NEAR(xs, 0.2, 1e-12);
  EXPECT_NEAR(ys, 0.2, 1e-12);
  EXPECT_NEAR(kit.XMin, 4.8, 1e-9);
  EXPECT_NEAR(kit.XMax, 5.2, 1e-9);
  EXPECT_NEAR(kit.YMin, 6.8, 1e-9);
  EXPECT_NEAR(kit.YMax, 7.2, 1e-9);
  // Without FirstDraw again: extents computed, still false.
  EXPECT_FALSE(kit.SortMaterial(3));
  EXPECT_NEAR(kit.XMin, 4.9, 1e-12);
}

TEST_F(KitTest, SortMaterialWithoutSeriesChangesNothing) {
  kit.XMin = 1;
  kit.XMax = 2;
  kit.SeriesCount = 0;
  kit.FirstDraw = true;
  EXPECT_FALSE(kit.SortMaterial(0));
  EXPECT_EQ(kit.XMin, 1);
  EXPECT_EQ(kit.XMax, 2);
  EXPECT_TRUE(kit.FirstDraw);
}

TEST_F(KitTest, FirstPointOfSeriesZeroAlwaysCounts) {
  Load(0, {{-50, -60}});
  kit.Series[0].PointCount = 0;  // the stored point stays in the store
  Load(1, {{1, 1}, {2, 3}});
  kit.SeriesCount = 2;
  kit.FirstDraw = true;
  ASSERT_TRUE(kit.SortMaterial(0));
  EXPECT_EQ(kit.XMin, -50);
  EXPECT_EQ(kit.YMin, -60);
}

TEST_F(KitTest, ScalingReusesTheCacheForAMovedView) {
  kit.XMin = 3;
  kit.XMax = 40;
  kit.YMin = 0;
  kit.YMax = 37;
  double xs = 0, ys = 0;
  kit.Scaling(xs, ys);
  const double x0 = kit.XMin, x1 = kit.XMax;
  kit.Scaling(xs, ys);
  EXPECT_EQ(kit.XMin, x0);
  EXPECT_EQ(kit.XMax, x1);
  // A pan by 1.3: same ranges, the bounds stay unsnapped and the steps are kept.
  kit.XMin += 1.3;
  kit.XMax += 1.3;
  double xs2 = 0, ys2 = 0;
  kit.Scaling(xs2, ys2);
  EXPECT_EQ(kit.XMin, x0 + 1.3);
  EXPECT_EQ(xs2, xs);
  EXPECT_EQ(ys2, ys);
}

TEST_F(KitTest, NonFiniteOrHugeExtentsTakeTheFailurePath) {
  kit.XMin = 0;
  kit.XMax = 10;
  kit.YMin = 0;
  kit.YMax = 10;
  double xs = 0, ys = 0;
  kit.Scaling(xs, ys);
  ASSERT_TRUE(messages.empty());
  const double values[] = {NAN, INFINITY, -INFINITY};
  for (double v : values) {
    messages.clear();
    kit.XMin = 0;
    kit.XMax = v;
    kit.YMin = 0;
    kit.YMax = 5;
    double a = 0, b = 0;
    kit.Scaling(a, b);
    ASSERT_EQ(messages.size(), 1u) << v;
    EXPECT_EQ(messages[0], "Warning|Scaling error, unable to draw graph.");
    EXPECT_EQ(kit.XMax, 10);
    EXPECT_EQ(a, xs);
  }
  // A range of 0.05 about 3e9 needs a step count beyond 32 bits.
  messages.clear();
  kit.Cache = {};
  kit.XMin = 3e9;
  kit.XMax = 3e9 + 0.05;
  kit.YMin = 0;
  kit.YMax = 1;
  kit.Scaling(xs, ys);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(KitTest, TickTextTruncatesWithATolerance) {
  EXPECT_EQ(TickText(2.679), " 2.67");
  EXPECT_EQ(TickText(-0.057), "-.05");
  EXPECT_EQ(TickText(0.5), " .5");
  EXPECT_EQ(TickText(-0.25), "-.25");
  EXPECT_EQ(TickText(1000), " 1000");
  double x = 0.5;
  for (int i = 0; i < 13; ++i) x += 0.1;  // 1.7999999999999998
  ASSERT_NE(x, 1.8);
  EXPECT_EQ(TickText(x), " 1.8");
}

TEST_F(KitTest, TicksOfASeriesFromHalfToOnePointEight) {
  RecordingSurface pic;
  Load(0, {{0.5f, 0}, {1.8f, 1}});
  kit.SeriesCount = 1;
  kit.FirstDraw = true;
  ASSERT_TRUE(kit.SortMaterial(0));
  double xs = 0, ys = 0;
  kit.DrawAxis(xs, ys, pic);
  kit.DrawTic(xs, ys, pic);
  const auto labels = EventTexts(pic, PlotEvent::XLabel);
  ASSERT_FALSE(labels.empty());
  bool has18 = false;
  for (const auto& l : labels) {
    EXPECT_NE(l, " 1.79");
    has18 = has18 || l == " 1.8";
  }
  EXPECT_TRUE(has18);
}

// Each x tick value stands centred on its tick mark, by the surface's own text widths (the
// sign blank not counted), at any span, font size and picture width.
TEST_F(KitTest, XTickValuesAreCentredOnTheirTicks) {
  const struct {
    double xmin, xmax, step, fontSize;
    int width;
  } cases[] = {{0, 100, 20, 8.25, 900},
               {-5, 5, 2.5, 8.25, 600},
               {1000, 6000, 1000, 12, 900},
               {0, 0.5, 0.1, 8.25, 400},
               {0, 72, 12, 6, 1600}};
  for (const auto& c : cases) {
    RecordingSurface pic(c.width, 500);
    pic.FontSize = c.fontSize;
    kit.XMin = c.xmin;
    kit.XMax = c.xmax;
    kit.YMin = 0;
    kit.YMax = 10;
    kit.SetAxisScale(pic);
    kit.DrawTic(c.step, 5, pic);
    // The x tick marks are the vertical lines across the lower side, in drawing order, as
    // are the x tick values after the y ones.
    std::vector<double> ticks;
    std::vector<const DrawItem*> labels;
    for (const DrawItem& it : pic.Items()) {
      if (it.kind == DrawItem::Line && it.x1 == it.x2) ticks.push_back(it.x1);
    }
    const auto xlabels = EventTexts(pic, PlotEvent::XLabel);
    for (const DrawItem& it : pic.Items()) {
      if (it.kind == DrawItem::Text) labels.push_back(&it);
    }
    ASSERT_EQ(ticks.size(), xlabels.size()) << c.xmin << ".." << c.xmax;
    ASSERT_GE(labels.size(), xlabels.size());
    labels.erase(labels.begin(), labels.end() - static_cast<long>(xlabels.size()));
    const double cw = RecordingSurface::CharWidthPx(c.fontSize);
    for (size_t i = 0; i < ticks.size(); ++i) {
      const std::string& text = labels[i]->text;
      ASSERT_EQ(text, xlabels[i]);
      const size_t lead = text.find_first_not_of(' ');
      const double centre = labels[i]->x1 + cw * (lead + (text.size() - lead) / 2.0);
      EXPECT_NEAR(centre, ticks[i], 0.01) << text << " of " << c.xmin << ".." << c.xmax;
    }
  }
}

// The y tick values and the legend names stand with their middle on their tick or sample line
// at every picture size: the gap does not grow with the picture (recording metrics: a line is
// 13.75 pixels at 8.25 points).
TEST_F(KitTest, YValuesAndLegendNamesAreCentredOnTheirMarks) {
  const struct {
    int width, height;
  } sizes[] = {{900, 600}, {1000, 700}, {800, 600}, {1580, 900}, {1600, 1000}, {2400, 1600}};
  for (const auto& z : sizes) {
    const std::string where = std::to_string(z.width) + "x" + std::to_string(z.height);
    RecordingSurface pic(z.width, z.height);
    for (int i = 0; i < 3; ++i) {
      Load(i, {{0, float(i)}, {10, float(i + 1)}});
      kit.Series[i].Name = "S" + std::to_string(i);
    }
    kit.SeriesCount = 3;
    View(0, 10, 0, 2500);
    double xs = 0, ys = 0;
    kit.DrawAxis(xs, ys, pic);
    kit.DrawTic(xs, ys, pic);
    kit.DrawLegend(pic);
    // Tick marks across the left side of the box, bottom up; legend lines right of the box.
    std::vector<double> ticks, lines;
    for (const DrawItem& it : pic.Items()) {
      if (it.kind != DrawItem::Line || it.y1 != it.y2) continue;
      if (pic.UserX(it.x1) < kit.XMin && pic.UserX(it.x2) > kit.XMin) ticks.push_back(it.y1);
      if (pic.UserX(it.x1) > kit.XMax) lines.push_back(it.y1);
    }
    std::vector<const PlotEvent*> values, names;
    for (const PlotEvent& e : pic.Events()) {
      if (e.kind == PlotEvent::YLabel) values.push_back(&e);
      if (e.kind == PlotEvent::Legend) names.push_back(&e);
    }
    ASSERT_EQ(values.size(), 6u) << where;  // 0 to 2500 by 500
    ASSERT_EQ(ticks.size(), values.size()) << where;
    for (size_t k = 0; k < values.size(); ++k) {
      EXPECT_NEAR((values[k]->v[1] + values[k]->v[3]) / 2, ticks[k], 1e-6)
          << where << " " << values[k]->text;
      EXPECT_NEAR(values[k]->v[3] - values[k]->v[1], RecordingSurface::LineHeightPx(8.25), 1e-9);
    }
    ASSERT_EQ(names.size(), 3u) << where;
    ASSERT_EQ(lines.size(), 3u) << where;
    for (size_t k = 0; k < names.size(); ++k)
      EXPECT_NEAR((names[k]->v[1] + names[k]->v[3]) / 2, lines[k], 1e-6) << where;
  }
}

// Tick values that would overlap are thinned to every n-th from the first, n the smallest
// that keeps a blank's width between neighbours (recording metrics: 5.5 pixels a character at
// 8.25 points; the scale is in pixels).
TEST_F(KitTest, XTickValuesNeverOverlap) {
  const struct {
    const char* name;
    double spacing;
    std::vector<std::string> texts;
    int stride;
  } cases[] = {
      {"apart", 20, {"1", "2", "3", "4"}, 1},
      {"a blank apart", 28, {" 12.5", " 13.5", " 14.5"}, 1},  // the sign blank not counted
      {"less than a blank apart", 27, {" 12.5", " 13.5", " 14.5"}, 2},
      {"touching", 40, {"10^-2.0", "10^-1.4", "10^-0.8", "10^-0.2", "10^0.4"}, 2},
      {"three deep", 15, {"10^-2.0", "10^-1.4", "10^-0.8", "10^-0.2", "10^0.4", "10^1.0"}, 3},
      {"one wide label", 30, {"1", "2", "-10000.5", "4", "5", "6"}, 2},
      {"a single label", 1, {"123456"}, 1},
      {"none", 10, {}, 1},
  };
  for (const auto& c : cases) {
    RecordingSurface pic(900, 600);
    pic.ScalePixels();
    std::vector<double> x;
    for (size_t k = 0; k < c.texts.size(); ++k) x.push_back(100 + c.spacing * k);
    EXPECT_EQ(TickLabelStride(pic, x, c.texts), c.stride) << c.name;
    PrintXTickLabels(pic, x, 10, c.texts);
    std::vector<std::string> want;
    for (size_t k = 0; k < c.texts.size(); k += c.stride) want.push_back(c.texts[k]);
    EXPECT_EQ(EventTexts(pic, PlotEvent::XLabel), want) << c.name;
    // No two printed labels overlap.
    const auto t = Texts(pic);
    for (size_t k = 1; k < t.size(); ++k)
      EXPECT_GE(t[k].x, t[k - 1].x + pic.TextWidth(t[k - 1].text)) << c.name;
  }
  // The kit's axis on a narrow picture: every tick is drawn, fewer values printed, the first at
  // the axis' start.
  RecordingSurface narrow(200, 300);
  View(0, 10000, 0, 10);
  kit.SetAxisScale(narrow);
  kit.DrawTic(1000, 5, narrow);
  int ticks = 0;
  for (const DrawItem& it : narrow.Items()) ticks += it.kind == DrawItem::Line && it.x1 == it.x2;
  EXPECT_EQ(ticks, 11);
  const auto labels = EventTexts(narrow, PlotEvent::XLabel);
  ASSERT_FALSE(labels.empty());
  EXPECT_LT(labels.size(), 11u);
  EXPECT_EQ(labels[0], " 0");
}

// The last x tick value at the right end of an axis that reaches the picture's edge or a panel
// laid over the picture (a legend) is moved left to end there, whole; where that would bring it
// onto the value before it, it is left out. A panel beside other rows changes nothing.
TEST(XTickLabels, EndBeforeThePanelOrTheEdge) {
  const struct {
    const char* what;
    double panelLeft, panelTop, panelBottom;  // pixels; no panel when left is 0
    double before, lastX;                     // the last two ticks, in pixels
    bool moved, printed;
  } cases[] = {
      {"inside the picture", 0, 0, 0, 100, 150, false, true},
      {"past the picture's edge", 0, 0, 0, 100, 198, true, true},
      {"under a panel beside the row", 170, 0, 100, 100, 168, true, true},
      {"a panel above the row", 170, 0, 5, 100, 168, false, true},
      {"moved onto the value before", 170, 0, 100, 150, 168, true, false},
  };
  for (const auto& c : cases) {
    RecordingSurface pic(200, 100);
    pic.ScalePixels();
    if (c.panelLeft > 0) pic.KeepPanel(c.panelLeft, c.panelTop, c.panelBottom);
    const std::vector<double> x = {20, c.before, c.lastX};
    const std::vector<std::string> texts = {"0", "100", "400"};
    PrintXTickLabels(pic, x, 10, texts);
    const auto t = Texts(pic);
    const double edge = c.panelLeft > 0 && c.panelBottom > 10 ? c.panelLeft : 200;
    const bool printed = t.size() == 3;
    EXPECT_EQ(printed, c.printed) << c.what;
    if (!printed) continue;
    const double right = t[2].x + pic.TextWidth("400");
    EXPECT_LE(right, edge + 1e-9) << c.what;
    const double centred = c.lastX - pic.TextWidth("400") / 2;
    EXPECT_EQ(std::fabs(t[2].x - centred) > 1e-9, c.moved) << c.what;
  }
}

TEST_F(KitTest, TickAboveTheTopByRoundingIsNotDrawn) {
  RecordingSurface pic;
  kit.XMin = 0;
  kit.XMax = 1;
  kit.YMin = 0;
  kit.YMax = 0.3;  // 0.1 + 0.1 + 0.1 is above 0.3
  kit.SetAxisScale(pic);
  kit.DrawTic(0.5, 0.1, pic);
  EXPECT_EQ(EventTexts(pic, PlotEvent::YLabel), (std::vector<std::string>{" 0", " .1", " .2"}));
}

TEST_F(KitTest, ZeroOrNonFiniteStepsDrawNoTicks) {
  RecordingSurface pic;
  kit.XMin = 0;
  kit.XMax = 10;
  kit.YMin = 0;
  kit.YMax = 10;
  kit.SetAxisScale(pic);
  for (double step : std::vector<double>{0.0, -1.0, NAN, INFINITY}) {
    pic.Cls();
    kit.DrawTic(step, step, pic);
    EXPECT_TRUE(EventTexts(pic, PlotEvent::XLabel).empty());
    EXPECT_TRUE(EventTexts(pic, PlotEvent::YLabel).empty());
  }
  // A step far below the precision of the values ends without hanging.
  kit.YMin = 1e17;
  kit.YMax = 1e17 + 1e3;
  pic.Cls();
  kit.DrawTic(1, 1e-3, pic);
  EXPECT_LE(EventTexts(pic, PlotEvent::YLabel).size(), 10000u);
}

TEST_F(KitTest, YTitleRunsDownwardWithItsUnitApart) {
  RecordingSurface pic;
  pic.Scale(0, 0, 120, 100);
  kit.DrawLabel(pic, "Time (hr)", "Elevation (ft)");
  const auto texts = Texts(pic);
  const std::string name = "Elevation";
  ASSERT_EQ(texts.size(), 1 + name.size() + 1);  // x title, letters, unit
  EXPECT_EQ(texts[0].text, "Time (hr)");
  EXPECT_NEAR(texts[0].x, 0.45 * 120, 1e-9);
  EXPECT_NEAR(texts[0].y, 81.5, 1e-9);
  for (size_t i = 0; i < name.size(); ++i) {
    EXPECT_EQ(texts[1 + i].text, std::string(1, name[i]));
    EXPECT_NEAR(texts[1 + i].y, 15 + 4.0 * i, 1e-9);
    EXPECT_NEAR(texts[1 + i].x, 0.02 * 120, 1e-9);
  }
  // The blank at 51 % prints nothing, the "(" line at 55 % stays empty, "(ft)" at 59 %.
  EXPECT_EQ(texts.back().text, "(ft)");
  EXPECT_NEAR(texts.back().y, 59, 1e-9);
  EXPECT_EQ(EventTexts(pic, PlotEvent::YTitle), std::vector<std::string>{"Elevation (ft)"});
}

TEST_F(KitTest, XTitleOnNarrowScales) {
  const struct { double width, expectedX; } cases[] = {{0.67, 0.45}, {0.4, 0.45 * 0.4}};
  for (const auto& c : cases) {
    RecordingSurface pic;
    pic.Scale(0, 0, c.width, 1);
    kit.DrawLabel(pic, "X", "Y");
    EXPECT_NEAR(Texts(pic)[0].x, c.expectedX, 1e-9) << c.width;
  }
}

TEST_F(KitTest, LegendEntriesStepDownBySixPercent) {
  RecordingSurface pic;
  for (int i = 0; i < 3; ++i) {
    Load(i, {{0, float(i)}, {10, float(i + 1)}});
    kit.Series[i].Name = "S" + std::to_string(i);
  }
  kit.SeriesCount = 3;
  View(0, 10, 0, 10);
  kit.DrawLegend(pic);
  std::vector<double> lineY;
  for (const DrawItem& it : pic.Items()) {
    if (it.kind == DrawItem::Line && pic.UserX(it.x1) > 10) lineY.push_back(pic.UserY(it.y1));
  }
  ASSERT_EQ(lineY.size(), 3u);
  EXPECT_NEAR(lineY[0], 1.0, 1e-6);
  EXPECT_NEAR(lineY[1], 1.6, 1e-6);
  EXPECT_NEAR(lineY[2], 2.2, 1e-6);
  EXPECT_EQ(EventTexts(pic, PlotEvent::Legend), (std::vector<std::string>{"S0", "S1", "S2"}));
  // Curves take colours, widths and styles of entries i + 2.
  int polylines = 0;
  for (const DrawItem& it : pic.Items()) {
    if (it.kind == DrawItem::Polyline) {
      EXPECT_EQ(it.color, Lists().ColorList[polylines + 2]);
      EXPECT_EQ(it.width, Lists().WidthList[polylines + 2]);
      ++polylines;
    }
  }
  EXPECT_EQ(polylines, 3);
}

// A view zoomed below a curve's peak cuts the curve at the top of the plot box: it leaves at
// the edge and comes back at the edge, and nothing is drawn along the edge in between.
TEST_F(KitTest, AZoomedCurveIsCutAtTheTop) {
  RecordingSurface pic;
  Load(0, {{0, 0}, {5, 20}, {10, 0}});
  kit.SeriesCount = 1;
  View(0, 10, 0, 10);
  kit.DrawLegend(pic);
  struct Piece {
    double x1, y1, x2, y2;
  };
  std::vector<Piece> pieces;  // in data units
  auto data = [&](double px, double py) {
    return std::pair{pic.UserX(px), kit.YMax + kit.YMin - pic.UserY(py)};
  };
  for (const DrawItem& it : pic.Items()) {
    if (it.kind == DrawItem::Line) {
      const auto [x1, y1] = data(it.x1, it.y1);
      const auto [x2, y2] = data(it.x2, it.y2);
      pieces.push_back({x1, y1, x2, y2});
    } else if (it.kind == DrawItem::Polyline) {
      for (size_t k = 2; k + 1 < it.points.size(); k += 2) {
        const auto [x1, y1] = data(it.points[k - 2], it.points[k - 1]);
        const auto [x2, y2] = data(it.points[k], it.points[k + 1]);
        pieces.push_back({x1, y1, x2, y2});
      }
    }
  }
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(pieces[0].x2, 2.5, 0.05);
  EXPECT_NEAR(pieces[0].y2, 10, 0.05);
  EXPECT_NEAR(pieces[1].x1, 7.5, 0.05);
  EXPECT_NEAR(pieces[1].y1, 10, 0.05);
  for (const Piece& p : pieces) EXPECT_FALSE(p.y1 > 9.9 && p.y2 > 9.9) << p.x1 << ".." << p.x2;
}

TEST_F(KitTest, OneSeriesHasNoLegendAndASinglePointIsADot) {
  RecordingSurface pic;
  Load(0, {{20, 20}});
  kit.Series[0].Name = "Only";
  kit.SeriesCount = 1;
  kit.XMin = 0;
  kit.XMax = 10;
  kit.YMin = 0;
  kit.YMax = 10;
  kit.DrawLegend(pic);
  EXPECT_TRUE(EventTexts(pic, PlotEvent::Legend).empty());
  int circles = 0;
  for (const DrawItem& it : pic.Items()) circles += it.kind == DrawItem::Circle;
  EXPECT_EQ(circles, 1);  // outside the box, still drawn
}

TEST_F(KitTest, NotAvailableRoundsTheFontAndCentres) {
  RecordingSurface pic;
  pic.FontSize = 8.25;
  kit.DrawNotAvailable(pic, "Tailwater Graph Not Available");
  EXPECT_EQ(pic.FontSize, 8);
  EXPECT_EQ(EventTexts(pic, PlotEvent::Notice),
            std::vector<std::string>{"Tailwater Graph Not Available"});
  const auto t = Texts(pic);
  ASSERT_EQ(t.size(), 1u);
  pic.FontSize = 16;  // the notice is measured and printed at 16 points
  const double w = pic.TextWidth(t[0].text), h = pic.TextHeight(t[0].text);
  EXPECT_NEAR(t[0].x, (100 - w) / 2, 1e-9);
  EXPECT_NEAR(t[0].y + h, 7, 1e-9);
  pic.Cls();
  kit.DrawNotAvailable(pic, "Hydrographs");
  EXPECT_EQ(EventTexts(pic, PlotEvent::Title), std::vector<std::string>{"Hydrographs"});
  // The headcut notices use half the vertical scale.
  pic.Cls();
  kit.DrawNotAvailable(pic, "No Headcut Formed");
  EXPECT_EQ(pic.ScaleHeight(), 50);
}

// The printed texts of a recording surface as boxes in pixels (empty texts print nothing).
struct TextBox {
  std::string text;
  double left, top, right, bottom;
};
std::vector<TextBox> TextBoxes(const RecordingSurface& pic) {
  std::vector<TextBox> out;
  for (const DrawItem& it : pic.Items()) {
    if (it.kind != DrawItem::Text || it.text.empty()) continue;
    const double w = RecordingSurface::CharWidthPx(it.fontSize) * CharacterCount(it.text);
    out.push_back(
        {it.text, it.x1, it.y1, it.x1 + w, it.y1 + RecordingSurface::LineHeightPx(it.fontSize)});
  }
  return out;
}

// Every text whole within the picture, no two texts over each other, none below the least
// font size; the failures listed by text.
void ExpectReadable(const RecordingSurface& pic, const std::string& where) {
  const auto boxes = TextBoxes(pic);
  constexpr double e = 1e-6;
  for (const DrawItem& it : pic.Items())
    if (it.kind == DrawItem::Text && !it.text.empty()) {
      EXPECT_GE(it.fontSize, kMinFontSize - e) << where << " " << it.text;
    }
  for (size_t i = 0; i < boxes.size(); ++i) {
    const TextBox& a = boxes[i];
    EXPECT_TRUE(a.left >= -e && a.top >= -e && a.right <= pic.pixelWidth() + e &&
                a.bottom <= pic.pixelHeight() + e)
        << where << " outside: \"" << a.text << "\" " << a.left << " " << a.top << " " << a.right
        << " " << a.bottom;
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const TextBox& b = boxes[j];
      const bool apart = a.right <= b.left + e || b.right <= a.left + e || a.bottom <= b.top + e ||
                         b.bottom <= a.top + e;
      EXPECT_TRUE(apart) << where << " \"" << a.text << "\" over \"" << b.text << "\"";
    }
  }
}

// A result graph drawn whole on pictures from the usual size down to a window tiled low or
// narrow in a small frame: the seven hydrographs with their legend, a damage notice, the axis
// titles and the title block with its note. Every text stays readable; what cannot fit is left
// out in sight (an ellipsis), the plot box keeps below the title and the axis titles keep
// their units.
TEST_F(KitTest, ATiledGraphKeepsItsTextsWholeAndApart) {
  testing::TempDir dir;
  testing::WriteFile(dir / "RavenCreek.ovc",
                     "ORVANE    01/01/2009Raven Creek Dam, breach study of the upper basin\r\n");
  static const char* const kNames[7] = {"Inflow", "PS", "AS1", "AS2", "AS3", "Overtop", "Total"};
  const struct {
    int width, height;
  } sizes[] = {{900, 600}, {990, 240}, {990, 160}, {990, 120}, {330, 540},
               {250, 540}, {250, 400}, {330, 250}, {480, 180}, {250, 140}};
  for (const auto [width, height] : sizes) {
    const std::string where = std::to_string(width) + "x" + std::to_string(height);
    RecordingSurface pic(width, height);
    pic.FontSize = 8.25;
    for (int i = 0; i < 7; ++i) {
      Load(i, {{0, float(i)}, {10, float(100 * i)}});
      kit.Series[i].Name = kNames[i];
    }
    kit.Series[5].Name = "Overtopping of the embankment";  // a name wider than its room
    kit.SeriesCount = 7;
    View(0, 10, 0, 700);
    kit.FootLines = 2;
    kit.DrawNotAvailable(pic, "Hydrographs");
    kit.DrawDamageNotices(pic, {"RavenCreek.OUT Damaged at Line 88"});
    double xs = 0, ys = 0;
    kit.DrawAxis(xs, ys, pic);
    kit.DrawTic(xs, ys, pic);
    kit.DrawLabel(pic, "Time (hrs)", "Discharge (cfs)");
    kit.DrawLegend(pic);
    kit.DrawTitleBlock(pic, (dir / "RavenCreek.ovc").string(), true);
    ExpectReadable(pic, where);

    const auto boxes = TextBoxes(pic);
    auto find = [&](const std::string& text) {
      return std::find_if(boxes.begin(), boxes.end(),
                          [&](const TextBox& b) { return b.text == text; });
    };
    const auto title = find("Hydrographs");
    ASSERT_NE(title, boxes.end()) << where;
    kit.SetAxisScale(pic);
    EXPECT_GE(pic.PxY(kit.YMin), title->bottom - 1e-9) << where;  // the plot box's top
    // The y title keeps its unit beside the tick values; only on a picture both narrow and low
    // is it shortened, in sight.
    const bool unit = find("(cfs)") != boxes.end();
    const bool shortened = std::any_of(boxes.begin(), boxes.end(), [](const TextBox& b) {
      return b.text.rfind("(", 0) == 0 && b.text.size() > kEllipsis.size() &&
             b.text.substr(b.text.size() - kEllipsis.size()) == kEllipsis;
    });
    EXPECT_TRUE(unit || (height < 200 && shortened)) << where;
    EXPECT_NE(find("Time (hrs)"), boxes.end()) << where;
    // The legend shows every entry or an ellipsis in place of those left out; a name too wide
    // for the room right of the plot ends with an ellipsis.
    const auto legend = EventTexts(pic, PlotEvent::Legend);
    ASSERT_FALSE(legend.empty()) << where;
    if (legend.size() < 7) {
      EXPECT_EQ(legend.back(), std::string(kEllipsis)) << where;
    }
    for (const std::string& name : legend) EXPECT_NE(name, "Overtopping of the embankment");
    // The y tick values stand apart, the lowest one always printed.
    std::vector<const PlotEvent*> values;
    for (const PlotEvent& ev : pic.Events())
      if (ev.kind == PlotEvent::YLabel) values.push_back(&ev);
    ASSERT_FALSE(values.empty()) << where;
    EXPECT_EQ(values.front()->text, " 0");
    if (width == 900) {
      // The usual size: everything where the layout's shares put it.
      EXPECT_NEAR(title->bottom, 0.07 * 600, 1e-9);
      EXPECT_EQ(values.size(), 8u);  // 0 to 700 by 100
      EXPECT_EQ(legend.size(), 7u);
      const auto x = find("Time (hrs)");
      EXPECT_NEAR(x->top, pic.PxY(pic.ScaleTop() + 0.815 * pic.ScaleHeight()), 1e-6);
      const auto letter = find("D");
      ASSERT_NE(letter, boxes.end());
      EXPECT_NEAR(letter->top, 0.15 * 600, 1e-6);
      const auto block = std::find_if(boxes.begin(), boxes.end(), [](const TextBox& b) {
        return b.text.rfind("FILE = RavenCreek.ovc", 0) == 0;
      });
      ASSERT_NE(block, boxes.end());
      EXPECT_NEAR(block->top, 177.0 / 200 * 600, 1e-6);
    }
  }
}

// A y title in a tall narrow picture beside tick values as wide as "2500": its letters read in
// order, from the first; a letter that cannot clear the values is never left out unmarked (the
// letters after it take the rows clear of them, and where those run out an ellipsis stands
// for the rest); the unit stays, shortened in sight where the picture is too narrow for it.
TEST_F(KitTest, AYTitleBesideWideTickValuesMarksWhatItLeavesOut) {
  const struct {
    int width, height;
  } sizes[] = {{900, 600}, {160, 340}, {150, 330}, {130, 300}, {140, 250}};
  for (const auto [width, height] : sizes) {
    const std::string where = std::to_string(width) + "x" + std::to_string(height);
    RecordingSurface pic(width, height);
    pic.FontSize = 8.25;
    Load(0, {{0, 0}, {250, 2080}});
    Load(1, {{0, 0}, {250, 1170}});
    kit.SeriesCount = 2;
    View(0, 250, 0, 2500);
    kit.DrawNotAvailable(pic, "Hydrographs");
    double xs = 0, ys = 0;
    kit.DrawAxis(xs, ys, pic);
    kit.DrawTic(xs, ys, pic);
    kit.DrawLabel(pic, "Time (hrs)", "Discharge (cfs)");
    std::string column;
    bool unit = false;
    for (const TextBox& b : TextBoxes(pic)) {
      if (b.left >= 0.3 * width) continue;
      if (b.text == kEllipsis || (b.text.size() == 1 && std::isalpha(b.text[0]) != 0))
        column += b.text;
      // The unit whole, or on a picture too narrow for it, shortened in sight.
      unit = unit || b.text == "(cfs)" ||
             (b.text.rfind("(", 0) == 0 && b.text.size() > kEllipsis.size() &&
              b.text.substr(b.text.size() - kEllipsis.size()) == kEllipsis);
    }
    const std::string word = "Discharge";
    const size_t mark = column.find(kEllipsis);
    if (mark == std::string::npos) {
      EXPECT_EQ(column, word) << where;
    } else {
      EXPECT_EQ(mark + kEllipsis.size(), column.size()) << where << ": " << column;
      EXPECT_EQ(word.rfind(column.substr(0, mark), 0), 0u) << where << ": " << column;
    }
    EXPECT_TRUE(unit) << where;
  }
}

// The fitting rules on their own: a line too wide shrinks down to the least size, then ends
// with an ellipsis; a column too long for its room shrinks, then leaves out its middle rows
// for an ellipsis, keeping its last rows.
TEST(TextFitting, WidthAndColumn) {
  RecordingSurface pic(200, 100);
  pic.FontSize = 12;
  const double c12 = RecordingSurface::CharWidthPx(12);
  EXPECT_EQ(FitTextWidth(pic, "Discharge", 9 * c12), "Discharge");  // fits as it is
  EXPECT_EQ(pic.FontSize, 12);
  EXPECT_EQ(FitTextWidth(pic, "Discharge", 9 * c12 * 0.75), "Discharge");
  EXPECT_NEAR(pic.FontSize, 9, 1e-9);  // in proportion
  pic.FontSize = 12;
  const double c6 = RecordingSurface::CharWidthPx(kMinFontSize);
  const std::string cut = FitTextWidth(pic, "Discharge, inflow", 7 * c6);
  EXPECT_EQ(cut, "Discha" + std::string(kEllipsis));
  EXPECT_EQ(pic.FontSize, kMinFontSize);
  pic.FontSize = 12;
  EXPECT_EQ(FitTextWidth(pic, "Discharge, inflow", 11 * c6), "Discharge" + std::string(kEllipsis));
  pic.FontSize = 12;
  EXPECT_EQ(FitTextWidth(pic, "Discharge", 0.5 * c6), "");  // not even the mark fits
  pic.FontSize = 4;                                         // a size already below the least stays
  EXPECT_EQ(FitTextWidth(pic, "abc", 2 * RecordingSurface::CharWidthPx(4)),
            "a" + std::string(kEllipsis));
  EXPECT_EQ(pic.FontSize, 4);

  // Five rows wanted 20 px apart in a room of 100 px: as wanted.
  pic.FontSize = 12;
  const double l12 = RecordingSurface::LineHeightPx(12);  // 20 px
  bool as = false;
  auto rows = FitTextStack(pic, {0, 20, 40, 60, 80}, 1, 0, 100, &as);
  EXPECT_TRUE(as);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[4].top, 80);
  // Rows too close: a line apart from the first, moved up to end within the room.
  rows = FitTextStack(pic, {50, 55, 60}, 1, 0, 100, &as);
  EXPECT_FALSE(as);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NEAR(rows[0].top, 100 - 3 * l12, 1e-9);
  EXPECT_NEAR(rows[2].top - rows[1].top, l12, 1e-9);
  // Eight rows of 20 px in 100 px: smaller, down to the least size, whole when they fit then.
  rows = FitTextStack(pic, {0, 1, 2, 3, 4, 5, 6, 7}, 1, 0, 100);
  EXPECT_EQ(rows.size(), 8u);
  EXPECT_NEAR(pic.FontSize, 7.5, 1e-9);
  // Fifteen rows: at 6 points (10 px a line) ten fit: eight rows, the ellipsis, the last row.
  pic.FontSize = 12;
  std::vector<double> many(15);
  rows = FitTextStack(pic, many, 1, 0, 100);
  EXPECT_EQ(pic.FontSize, kMinFontSize);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[7].index, 7);
  EXPECT_EQ(rows[8].index, -1);
  EXPECT_EQ(rows[9].index, 14);
  EXPECT_NEAR(rows[9].top, 90, 1e-9);
  // No room for a line: nothing.
  pic.FontSize = 12;
  EXPECT_TRUE(FitTextStack(pic, {0, 1}, 1, 0, 5).empty());
}

// Damage notices stand below the title line and above the plot box: the box's top margin grows
// to hold them, the bottom of the layout stays; a title alone changes nothing.
TEST_F(KitTest, NoticesStandAboveThePlotBox) {
  View(0, 10, 100, 120);
  auto boxTop = [&](RecordingSurface& pic) {
    kit.SetAxisScale(pic);
    return pic.PxY(kit.YMin);  // data YMax is drawn at picture y = YMin
  };
  auto lastTextBottom = [](const RecordingSurface& pic) {
    const DrawItem* last = nullptr;
    for (const DrawItem& it : pic.Items())
      if (it.kind == DrawItem::Text) last = &it;
    return last ? last->y1 + RecordingSurface::LineHeightPx(last->fontSize) : 0.0;
  };
  RecordingSurface plain(900, 600);
  const double top = boxTop(plain);
  const double bottom = plain.PxY(kit.YMax);  // the box's bottom edge
  EXPECT_NEAR(top, 600 * (1 / 9.5) / (1 / 9.5 + 1 + 0.36), 1e-9);

  RecordingSurface titled(900, 600);
  kit.DrawNotAvailable(titled, "Hydrographs");
  EXPECT_DOUBLE_EQ(boxTop(titled), top);

  for (int height : {600, 300}) {
    RecordingSurface pic(900, height);
    kit.DrawNotAvailable(pic, "Hydrographs");
    kit.DrawDamageNotices(pic, {"Run.OUT Damaged at Line 88", "Run.BRE Damaged at Line 12"});
    EXPECT_EQ(EventTexts(pic, PlotEvent::Notice).size(), 2u);
    const auto t = Texts(pic);
    ASSERT_EQ(t.size(), 3u);
    // Right below the title line, which ends at 7 % or, on a picture too low for it to stand
    // there whole, one line below the top edge.
    pic.FontSize = 16;
    EXPECT_NEAR(t[1].y, std::max(7.0, pic.TextHeight("Hydrographs")) + 1, 1e-9) << height;
    const double notices = lastTextBottom(pic);
    EXPECT_GE(boxTop(pic), notices) << height;
    EXPECT_NEAR(pic.PxY(kit.YMax), bottom * height / 600, 1e-9) << height;
  }
  // A file read twice (a sampled run that is also its own maximum overlay) is named once.
  RecordingSurface twice(900, 600);
  kit.DrawDamageNotices(twice, {"Run1_1.DG6 Damaged at Line 29", "Run1_4.DG6 Damaged at Line 3",
                                "Run1_1.DG6 Damaged at Line 29"});
  EXPECT_EQ(EventTexts(twice, PlotEvent::Notice).size(), 2u);
  // A notice wider than the middle 70 % of the picture is printed smaller, within it.
  RecordingSurface narrow(400, 600);
  const std::string wide = "A_rather_long_name_of_a_run.DG1 Damaged at Line 123456";
  kit.DrawDamageNotices(narrow, {wide});
  const DrawItem& printed = narrow.Items().back();
  ASSERT_EQ(printed.text, wide);
  EXPECT_LT(printed.fontSize, 16);
  const double px = RecordingSurface::CharWidthPx(printed.fontSize) * wide.size();
  EXPECT_GE(printed.x1, 0.15 * 400 - 1e-6);
  EXPECT_LE(printed.x1 + px, 0.85 * 400 + 1e-6);

  // The headcut notice on half the scale: the damage notice below it.
  RecordingSurface headcut(900, 600);
  kit.DrawNotAvailable(headcut, "Headcut Advance Graph Not Available");
  kit.DrawDamageNotices(headcut, {"Dam.HCT Damaged at Line 5"});
  const DrawItem* first = nullptr;
  const DrawItem* second = nullptr;
  for (const DrawItem& it : headcut.Items()) {
    if (it.kind != DrawItem::Text) continue;
    (first ? second : first) = &it;
  }
  ASSERT_NE(second, nullptr);
  EXPECT_GE(second->y1, first->y1 + RecordingSurface::LineHeightPx(first->fontSize));
  // A new drawing starts without them.
  headcut.Cls();
  EXPECT_DOUBLE_EQ(boxTop(headcut), top);
}

// On a picture too low for the title line at 7 % of its height, the line moves down until it
// shows whole, and the plot box stays below it; the bottom of the layout does not move.
TEST_F(KitTest, ALowPictureShowsTheWholeTitleAboveThePlotBox) {
  View(0, 10, 100, 120);
  const double line = RecordingSurface::LineHeightPx(16);  // 26.7 px at 16 points
  for (const char* text : {"Spillway Erosion", "No Headcut Formed"}) {
    for (int height : {600, 381, 300, 170, 100, 60}) {
      RecordingSurface pic(900, height);
      kit.DrawNotAvailable(pic, text);
      const auto t = Texts(pic);
      ASSERT_EQ(t.size(), 1u);
      const double top = pic.PxY(t[0].y);
      const double scale = std::string(text) == "No Headcut Formed" ? 0.14 : 0.07;
      EXPECT_NEAR(top, std::max(0.0, scale * height - line), 1e-6) << text << " " << height;
      kit.SetAxisScale(pic);
      EXPECT_GE(pic.PxY(kit.YMin) + 1e-6, std::min(top + line, 0.5 * height))
          << text << " " << height;
    }
  }
}

TEST_F(KitTest, TitleBlockCentresOnTheProjectId) {
  testing::TempDir dir;
  const struct {
    std::string content;
    std::string line;
    double x;
  } cases[] = {
      {"ORVANE    01/01/2009Twenty-one characters\r\nOPTION\r\n",
       "FILE = dam.ovc,  PROJECT ID = Twenty-one characters", 29.5},
      {"ORVANE    01/01/2009\r\n", "FILE = dam.ovc,  NO PROJECT ID", 40},
      {"OPTION    X\r\nHYD       PMF       12345\r\n", "FILE = dam.ovc,  PROJECT ID = 12345",
       40 - (18.0 - 13) / 2},
  };
  for (const auto& c : cases) {
    testing::WriteFile(dir / "dam.ovc", c.content);
    RecordingSurface pic;
    kit.DrawTitleBlock(pic, (dir / "dam.ovc").string(), false);
    const auto t = Texts(pic);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, c.line);
    EXPECT_NEAR(t[0].x, c.x, 1e-9);
    EXPECT_NEAR(t[0].y, 177, 1e-9);
  }
  RecordingSurface pic;
  kit.DrawTitleBlock(pic, (dir / "dam.ovc").string(), true);
  EXPECT_EQ(Texts(pic).back().text, "* Note: Plot assumes low tailwater.");
  // On a narrow picture (a graph window tiled side by side) both lines stay within it.
  for (int width : {300, 120}) {
    RecordingSurface narrow(width, 400);
    narrow.FontSize = 8.25;
    testing::WriteFile(dir / "dam.ovc", cases[0].content);
    kit.DrawTitleBlock(narrow, (dir / "dam.ovc").string(), true);
    int lines = 0;
    for (const DrawItem& it : narrow.Items()) {
      if (it.kind != DrawItem::Text) continue;
      ++lines;
      const double w = RecordingSurface::CharWidthPx(it.fontSize) * it.text.size();
      EXPECT_GE(it.x1, -1e-9) << width << " " << it.text;
      if (it.fontSize > 6) {
        EXPECT_LE(it.x1 + w, width + 1e-6) << width << " " << it.text;
      }
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(narrow.FontSize, 8.25);
  }
  RecordingSurface none;
  kit.DrawTitleBlock(none, (dir / "missing.ovc").string(), false);
  kit.DrawTitleBlock(none, "  ", false);
  EXPECT_TRUE(Texts(none).empty());
}

TEST_F(KitTest, ReadoutTruncatesTowardZero) {
  EXPECT_EQ(ReadoutText(12.349, 10, 0, 20), "( 12.34 , 10 )");
  EXPECT_EQ(ReadoutText(-0.005, 20.005, 0, 20), "( 0 , 0 )");
  EXPECT_EQ(ReadoutText(0.5, 1, 0, 10), "( 0.5 , 9 )");
}

}  // namespace
}  // namespace orvane::plot
