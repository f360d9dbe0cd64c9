// The summary graph's data rules, scaling and drawing on a recording surface.
#include "gui/summary/summary_graph.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace orvane::summary;
using orvane::core::SummaryValues;
using orvane::plot::DrawItem;
using orvane::plot::PlotEvent;
using orvane::plot::RecordingSurface;

// Entries with field 1 as X and field 2 as Y.
struct Runs {
  std::vector<std::string> names;
  std::vector<SummaryValues> values;
  void Add(const std::string& name, const std::string& x, const std::string& y) {
    names.push_back(name);
    SummaryValues v;
    v.fill("N/A");
    v[1] = x;
    v[2] = y;
    values.push_back(v);
  }
  GraphEntries Entries() const { return {names, values, static_cast<int>(names.size())}; }
};

TEST(SummaryGraph, ScalingOfTheWorkedExamples) {
  struct Case {
    double low, high, step, newLow, newHigh;
  };
  for (const Case& c :
       {Case{0, 10, 2, 0, 10}, Case{3.7, 8.2, 0.5, 3.5, 8.5}, Case{-3.7, 8.2, 2, -4, 10},
        Case{-4, 6, 2, -6, 6}, Case{-0.2, 2.3, 0.5, -0.5, 2.5}, Case{150, 975, 100, 100, 1000},
        Case{0, 0.15, 0.2, 0, 0.2}}) {
    double low = c.low, high = c.high, step = -1;
    ASSERT_TRUE(Scaling(low, high, step)) << c.low << " " << c.high;
    EXPECT_DOUBLE_EQ(step, c.step) << c.low << " " << c.high;
    EXPECT_NEAR(low, c.newLow, 1e-12) << c.low << " " << c.high;
    EXPECT_NEAR(high, c.newHigh, 1e-12) << c.low << " " << c.high;
  }
}

TEST(SummaryGraph, ScalingOfHugeAndUnusableRanges) {
  // Quotients far past 32 bits still give whole bounds.
  double low = 3e12, high = 9.5e12, step = 0;
  ASSERT_TRUE(Scaling(low, high, step));
  EXPECT_DOUBLE_EQ(step, 1e12);
  EXPECT_DOUBLE_EQ(low, 3e12);
  EXPECT_DOUBLE_EQ(high, 1e13);
  // Nothing changes for a range that cannot be scaled.
  for (auto [l, h] : {std::pair{1.0, 1.0}, std::pair{2.0, 1.0}, std::pair{-1e308, 1e308}}) {
    double a = l, b = h, s = 7;
    EXPECT_FALSE(Scaling(a, b, s));
    EXPECT_EQ(a, l);
    EXPECT_EQ(b, h);
    EXPECT_EQ(s, 7);
  }
}

TEST(SummaryGraph, PointsOrderAndValueRules) {
  Runs r;
  r.Add("A", "5", "1");
  r.Add("skip", " N/A ", "3");
  r.Add("B", "2", "4");
  r.Add("C", "5", "2");
  r.Add("skipY", "1", "N/A");
  r.Add("D", "BREACH", "0");
  r.Add("E", " 1 ", "7");
  // Texts that are not numbers: never drawn at a made-up 0, counted by field.
  r.Add("junkY", "BREACH", "junk");
  r.Add("hugeX", "1e400", "7");
  r.Add("titleX", "PMF", "7");
  r.Add("both", "12 ft", "x");
  r.Add("blankX", "  ", "7");  // no value, as N/A
  SummaryGraphState g;
  CollectSummaryGraphData(r.Entries(), 1, 2, g);
  ASSERT_EQ(g.GraphPointCount, 5);
  std::vector<std::string> order;
  for (int i : g.GraphOrder) order.push_back(r.names[g.PointEntry[i]]);
  // D at X 0, then E and B, then C before A (of equal X the later entry first).
  EXPECT_EQ(order, (std::vector<std::string>{"D", "E", "B", "C", "A"}));
  EXPECT_EQ(g.GraphPoints[3].X, 0);  // D
  EXPECT_EQ(g.GraphPoints[3].Y, 0);
  EXPECT_EQ(g.GraphYMin, 0);
  EXPECT_EQ(g.GraphYMax, 7);
  for (int i = 0; i < g.GraphPointCount; ++i) EXPECT_EQ(g.GraphOrder[g.GraphPoints[i].Rank], i);
  EXPECT_EQ(g.NotNumberEntries, 4);
  EXPECT_EQ(g.NotNumberX, 3);
  EXPECT_EQ(g.NotNumberY, 2);

  orvane::core::AppState s;
  s.SummaryFieldNames[0][1] = "Hydrograph Title";
  s.SummaryFieldNames[0][2] = "Peak Outflow";
  EXPECT_EQ(NotPlottedMessage(g, s, {1, 2, true}),
            "4 runs are not plotted: the value of Hydrograph Title or Peak Outflow is not a "
            "number.");
  Runs one;
  one.Add("A", "PMF", "3");
  one.Add("B", "2", "4");
  CollectSummaryGraphData(one.Entries(), 1, 2, g);
  EXPECT_EQ(g.GraphPointCount, 1);
  EXPECT_EQ(NotPlottedMessage(g, s, {1, 2, true}),
            "1 run is not plotted: the value of Hydrograph Title is not a number.");
  Runs numbers;
  numbers.Add("A", "1", "3");
  CollectSummaryGraphData(numbers.Entries(), 1, 2, g);
  EXPECT_EQ(NotPlottedMessage(g, s, {1, 2, true}), "");
}

std::vector<const DrawItem*> Of(const RecordingSurface& pic, DrawItem::Kind kind) {
  std::vector<const DrawItem*> out;
  for (const DrawItem& it : pic.Items())
    if (it.kind == kind) out.push_back(&it);
  return out;
}

TEST(SummaryGraph, FrameAxesLabelsAndPointsOnARecordingSurface) {
  Runs r;
  for (auto [x, y] : {std::pair{"-0.2", "0"}, std::pair{"2.3", "10"}, std::pair{"1", "4"}})
    r.Add("r", x, y);
  orvane::core::AppState s;
  s.SummaryFieldNames[0][1] = "Peak Outflow";
  s.SummaryFieldNames[0][2] = "Stage";
  RecordingSurface pic(1150, 1200);
  SummaryGraphState g;
  ASSERT_TRUE(DrawSummaryGraph(pic, r.Entries(), s, {1, 2, true}, {0xFF, 0x10}, g));
  // The frame in the fixed frame (one user unit is 10 pixels here).
  const auto boxes = Of(pic, DrawItem::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_DOUBLE_EQ(pic.UserX(boxes[0]->x1), 0);
  EXPECT_DOUBLE_EQ(pic.UserY(boxes[0]->y1), 0);
  EXPECT_DOUBLE_EQ(pic.UserX(boxes[0]->x2), 100);
  EXPECT_DOUBLE_EQ(pic.UserY(boxes[0]->y2), 100);
  EXPECT_DOUBLE_EQ(g.AxisXLow, -0.5);
  EXPECT_DOUBLE_EQ(g.AxisXHigh, 2.5);
  EXPECT_EQ(g.XLabels, (std::vector<std::string>{"-.5", " 0", " .5", " 1", " 1.5", " 2", " 2.5"}));
  EXPECT_EQ(g.YLabels, (std::vector<std::string>{" 10", " 8", " 6", " 4", " 2", " 0"}));
  // Seven X tics pointing up into the box, six Y tics pointing right.
  int xTics = 0, yTics = 0;
  for (const DrawItem* l : Of(pic, DrawItem::Line)) {
    const double x1 = pic.UserX(l->x1), y1 = pic.UserY(l->y1), x2 = pic.UserX(l->x2),
                 y2 = pic.UserY(l->y2);
    if (std::abs(y1 - 100) < 1e-9 && std::abs(y2 - 99) < 1e-9 && x1 == x2) ++xTics;
    if (std::abs(x1) < 1e-9 && std::abs(x2 - 1) < 1e-9 && y1 == y2) ++yTics;
  }
  EXPECT_EQ(xTics, 7);
  EXPECT_EQ(yTics, 6);
  // Titles where they belong, texts in the text colour.
  std::vector<std::string> texts;
  for (const DrawItem* t : Of(pic, DrawItem::Text)) {
    texts.push_back(t->text);
    EXPECT_EQ(t->color, 0x10);
    if (t->text == "Peak Outflow") {
      EXPECT_NEAR(pic.UserX(t->x1), 30, 1e-9);
      EXPECT_NEAR(pic.UserY(t->y1), 106, 1e-9);
    }
    if (t->text == "Stage") {
      EXPECT_NEAR(pic.UserX(t->x1), -8, 1e-9);
      EXPECT_NEAR(pic.UserY(t->y1), -6, 1e-9);
    }
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), " 0"), texts.end());
  // One filled circle per point, inside the square, ringed in the text colour.
  const auto circles = Of(pic, DrawItem::Circle);
  ASSERT_EQ(circles.size(), 3u);
  for (const DrawItem* c : circles) {
    EXPECT_TRUE(c->filled);
    EXPECT_EQ(c->fill, 0xFF);
    EXPECT_EQ(c->color, 0x10);
    EXPECT_GE(pic.UserX(c->x1), 0);
    EXPECT_LE(pic.UserX(c->x1), 100);
    EXPECT_GE(pic.UserY(c->y1), 0);
    EXPECT_LE(pic.UserY(c->y1), 100);
  }
  EXPECT_TRUE(Of(pic, DrawItem::Polyline).empty());  // a scatter plot has no line
  // The axes go into the drawing log.
  const auto axes = std::find_if(pic.Events().begin(), pic.Events().end(),
                                 [](const PlotEvent& e) { return e.kind == PlotEvent::Axes; });
  ASSERT_NE(axes, pic.Events().end());
  EXPECT_DOUBLE_EQ(axes->v[4], 0.5);
  EXPECT_DOUBLE_EQ(axes->v[5], 2);
}

TEST(SummaryGraph, LineGraphRunsLeftToRight) {
  Runs r;
  for (auto [x, y] : {std::pair{"9", "1"}, std::pair{"3", "5"}, std::pair{"6", "2"},
                      std::pair{"0", "8"}, std::pair{"6", "4"}})
    r.Add("r", x, y);
  orvane::core::AppState s;
  RecordingSurface pic(1150, 1200);
  SummaryGraphState g;
  ASSERT_TRUE(DrawSummaryGraph(pic, r.Entries(), s, {1, 2, false}, {1, 2}, g));
  const auto lines = Of(pic, DrawItem::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  const auto& p = lines[0]->points;
  ASSERT_EQ(p.size(), 10u);
  for (size_t i = 0; i < p.size(); i += 2) {
    EXPECT_GE(pic.UserX(p[i]), -1e-9);
    EXPECT_LE(pic.UserX(p[i]), 100 + 1e-9);
    EXPECT_GE(pic.UserY(p[i + 1]), -1e-9);
    EXPECT_LE(pic.UserY(p[i + 1]), 100 + 1e-9);
    if (i > 0) {
      EXPECT_GE(p[i], p[i - 2]);
    }
  }
  // Equal X: the later entry (Y 4) first.
  // Axes: X 0 to 9, Y 1 to 8, both in steps of 1.
  EXPECT_NEAR(pic.UserY(p[5]), 100 - (4 - 1) / 7.0 * 100, 1e-9);
  EXPECT_NEAR(pic.UserY(p[7]), 100 - (2 - 1) / 7.0 * 100, 1e-9);
}

TEST(SummaryGraph, FlatAxes) {
  orvane::core::AppState s;
  {
    // One entry: flat mode 3, one circle at the centre, no line.
    Runs r;
    r.Add("only", "12.5", "3");
    RecordingSurface pic(1150, 1200);
    SummaryGraphState g;
    ASSERT_TRUE(DrawSummaryGraph(pic, r.Entries(), s, {1, 2, false}, {1, 2}, g));
    EXPECT_EQ(g.FlatMode, 3);
    const auto circles = Of(pic, DrawItem::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(pic.UserX(circles[0]->x1), 50, 1e-9);
    EXPECT_NEAR(pic.UserY(circles[0]->y1), 50, 1e-9);
    EXPECT_TRUE(Of(pic, DrawItem::Polyline).empty());
    EXPECT_EQ(g.XLabels, std::vector<std::string>{" 12.5"});
    EXPECT_EQ(g.YLabels, std::vector<std::string>{" 3"});
  }
  {
    // Equal X: everything on x = 50, joined in reverse entry order.
    Runs r;
    r.Add("a", "2", "1");
    r.Add("b", "2", "9");
    r.Add("c", "2", "5");
    RecordingSurface pic(1150, 1200);
    SummaryGraphState g;
    ASSERT_TRUE(DrawSummaryGraph(pic, r.Entries(), s, {1, 2, false}, {1, 2}, g));
    EXPECT_EQ(g.FlatMode, 1);
    const auto& p = Of(pic, DrawItem::Polyline).at(0)->points;
    ASSERT_EQ(p.size(), 6u);
    std::vector<double> ys;
    for (size_t i = 0; i < p.size(); i += 2) {
      EXPECT_NEAR(pic.UserX(p[i]), 50, 1e-9);
      ys.push_back(pic.UserY(p[i + 1]));
    }
    EXPECT_NEAR(ys[0], 50, 1e-9);   // c first (Y 5 on an axis from 1 to 9)
    EXPECT_NEAR(ys[2], 100, 1e-9);  // a last
  }
  {
    // Equal Y: on y = 50.
    Runs r;
    r.Add("a", "4", "7");
    r.Add("b", "1", "7");
    RecordingSurface pic(1150, 1200);
    SummaryGraphState g;
    ASSERT_TRUE(DrawSummaryGraph(pic, r.Entries(), s, {1, 2, true}, {1, 2}, g));
    EXPECT_EQ(g.FlatMode, 2);
    for (const DrawItem* c : Of(pic, DrawItem::Circle)) EXPECT_NEAR(pic.UserY(c->y1), 50, 1e-9);
  }
}

TEST(SummaryGraph, NoUsableEntryDrawsNothing) {
  Runs r;
  r.Add("a", "N/A", "1");
  orvane::core::AppState s;
  RecordingSurface pic;
  SummaryGraphState g;
  EXPECT_FALSE(DrawSummaryGraph(pic, r.Entries(), s, {1, 2, true}, {1, 2}, g));
  EXPECT_TRUE(pic.Items().empty());
  // A count beyond the lists, and fields outside the values, give no point either.
  GraphEntries wide{r.names, r.values, 50};
  EXPECT_FALSE(DrawSummaryGraph(pic, wide, s, {60, 2, true}, {1, 2}, g));
  EXPECT_EQ(SummaryGraphCaption(true, ""), "Summary Graphics [ Scatter Plot ]");
  EXPECT_EQ(SummaryGraphCaption(false, "/p/a.bmp"),
            "Summary Graphics [ Line Plot ] ( file: /p/a.bmp )");
}

// Points were half a unit across at any size: two or three pixels of a pale colour on a
// window. They are kPointRadiusPoints in radius at the picture's dpi, ringed in the text colour
// with a ring that thickens with the dpi, and never smaller than half a unit.
TEST(SummaryGraph, PointsAreSizedForTheScreensDpi) {
  struct Case {
    int width;  // of the picture, in pixels (115 units across)
    double dpi;
    double radiusPx;  // expected
    int ring;         // pen width
  };
  const Case cases[] = {
      {575, 96, 4, 1},                       // 3 pt at 96 dpi; half a unit would be 2.5 px
      {575, 144, 6, 2},                      // 3 pt at 144 dpi
      {575, 192, 8, 2}, {11500, 96, 50, 1},  // a huge picture: half a unit is more than 3 pt
      {575, 0, 4, 1},                        // no dpi known: 96
  };
  for (const Case& c : cases) {
    Runs r;
    r.Add("a", "1", "4");
    r.Add("b", "3", "2");
    orvane::core::AppState s;
    RecordingSurface pic(c.width, 600);
    SummaryGraphState g;
    SummaryGraphRequest request{1, 2, false};
    request.dpi = c.dpi;
    ASSERT_TRUE(DrawSummaryGraph(pic, r.Entries(), s, request, {0x8FD5EE, 0}, g));
    const auto circles = Of(pic, DrawItem::Circle);
    ASSERT_EQ(circles.size(), 2u);
    for (const DrawItem* item : circles) {
      EXPECT_NEAR(item->x2, c.radiusPx, 1e-9) << c.width << " " << c.dpi;
      EXPECT_EQ(item->width, c.ring) << c.dpi;
      EXPECT_EQ(item->color, 0);  // the text colour around the pale point colour
      EXPECT_EQ(item->fill, 0x8FD5EE);
    }
    // The line graph's line keeps width 1.
    const auto lines = Of(pic, DrawItem::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->width, 1);
  }
}

// The Y value labels end before the Y axis: the label of a single run (its value with all its
// digits) was printed across the axis line. A label that fits left of the axis stays at -7.
TEST(SummaryGraph, YLabelsStayClearOfTheAxis) {
  struct Case {
    std::vector<std::string> ys;
    int width;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {{"420.8"}, 460, {" 420.8"}},  // a single run
      {{"1234.56789"}, 800, {" 1234.56789"}},
      {{"0", "10"}, 1150, {" 10", " 8", " 6", " 4", " 2", " 0"}},  // short labels: as designed
      {{"-0.125", "0.0625"}, 460, {" .2", " 0", "-.2"}},
  };
  for (const Case& c : cases) {
    Runs r;
    for (size_t i = 0; i < c.ys.size(); ++i)
      r.Add("r" + std::to_string(i), std::to_string(i), c.ys[i]);
    orvane::core::AppState s;
    RecordingSurface pic(c.width, 600);
    SummaryGraphState g;
    ASSERT_TRUE(DrawSummaryGraph(pic, r.Entries(), s, {1, 2, true}, {1, 2}, g));
    EXPECT_EQ(g.YLabels, c.labels);
    const double axis = pic.PxX(0), unit = pic.PxX(1) - pic.PxX(0);
    int seen = 0;
    for (const DrawItem* t : Of(pic, DrawItem::Text)) {
      const double y = pic.UserY(t->y1);
      if (y < -3 || y > 99) continue;  // the titles and the X labels
      ++seen;
      const double w = t->text.size() * RecordingSurface::CharWidthPx(pic.FontSize);
      EXPECT_LE(t->x1 + w, axis - kYLabelGap * unit + 1e-9) << t->text;
      EXPECT_GE(t->x1, 0) << t->text;
      if (w <= (7 - kYLabelGap) * unit)
        EXPECT_NEAR(pic.UserX(t->x1), -7, 1e-9) << t->text;  // it fits where designed
      else
        EXPECT_NEAR(pic.UserX(t->x1) + w / unit, -kYLabelGap, 1e-9) << t->text;
    }
    EXPECT_EQ(seen, static_cast<int>(c.labels.size()));
  }
  // A label longer than the margin goes inside the square, clear of the axis and its tic.
  RecordingSurface pic(460, 600);
  pic.Scale(-10, -8, 105, 112);
  EXPECT_DOUBLE_EQ(YLabelLeft(pic, std::string(40, '9')), 1 + kYLabelGap);
}

// Each Y value stands with its middle on its tic at every size of the picture, also the single
// value of a flat Y axis.
TEST(SummaryGraph, YValuesAreCentredOnTheirTics) {
  const struct {
    std::vector<std::string> ys;
    int width, height;
  } cases[] = {{{"0", "10"}, 600, 400},
               {{"0", "10"}, 1150, 1200},
               {{"-0.125", "0.0625"}, 900, 600},
               {{"3", "3"}, 1600, 1000}};
  for (const auto& c : cases) {
    Runs r;
    for (size_t i = 0; i < c.ys.size(); ++i)
      r.Add("r" + std::to_string(i), std::to_string(i), c.ys[i]);
    orvane::core::AppState s;
    RecordingSurface pic(c.width, c.height);
    SummaryGraphState g;
    ASSERT_TRUE(DrawSummaryGraph(pic, r.Entries(), s, {1, 2, true}, {1, 2}, g));
    std::vector<double> tics;  // top down, in pixels
    for (const DrawItem* l : Of(pic, DrawItem::Line))
      if (std::abs(pic.UserX(l->x1)) < 1e-9 && l->y1 == l->y2 && l->x2 > l->x1)
        tics.push_back(l->y1);
    std::vector<const PlotEvent*> values;
    for (const PlotEvent& e : pic.Events())
      if (e.kind == PlotEvent::YLabel) values.push_back(&e);
    ASSERT_EQ(values.size(), g.YLabels.size());
    ASSERT_EQ(tics.size(), values.size()) << c.ys.front();
    for (size_t k = 0; k < values.size(); ++k)
      EXPECT_NEAR((values[k]->v[1] + values[k]->v[3]) / 2, tics[k], 1e-6)
          << values[k]->text << " at " << c.width << "x" << c.height;
  }
}

// Each X value stands centred under its tic (its sign blank not counted), also the single
// value of a flat X axis.
TEST(SummaryGraph, XValuesAreCentredUnderTheirTics) {
  const std::vector<std::vector<std::string>> xsOfCases = {
      {"-0.2", "2.3", "1"}, {"150", "975", "400"}, {"12.5", "12.5"}};
  for (const auto& xs : xsOfCases) {
    Runs r;
    for (size_t i = 0; i < xs.size(); ++i) r.Add("r", xs[i], std::to_string(i));
    orvane::core::AppState s;
    RecordingSurface pic(900, 700);
    SummaryGraphState g;
    ASSERT_TRUE(DrawSummaryGraph(pic, r.Entries(), s, {1, 2, true}, {1, 2}, g));
    std::vector<double> tics;
    for (const DrawItem* l : Of(pic, DrawItem::Line))
      if (l->x1 == l->x2 && std::abs(pic.UserY(l->y1) - 100) < 1e-9) tics.push_back(l->x1);
    std::vector<const DrawItem*> labels;
    for (const DrawItem* t : Of(pic, DrawItem::Text))
      if (std::abs(pic.UserY(t->y1) - 101) < 1e-9) labels.push_back(t);
    ASSERT_EQ(labels.size(), g.XLabels.size()) << xs[0];
    ASSERT_EQ(tics.size(), labels.size()) << xs[0];
    const double cw = RecordingSurface::CharWidthPx(pic.FontSize);
    for (size_t i = 0; i < labels.size(); ++i) {
      const std::string& text = labels[i]->text;
      const size_t lead = text.find_first_not_of(' ');
      const double centre = labels[i]->x1 + cw * (lead + (text.size() - lead) / 2.0);
      EXPECT_NEAR(centre, tics[i], 0.01) << text;
    }
  }
}

}  // namespace
