/*
 * Turns two text fields of the run entries into a graph on a plot surface. The values are first
 * read into points and sorted, then the axis steps choose rounded bounds and draw tics and labels,
 * and PlotX and PlotY use those bounds to place circles and the joining line. All steps share one
 * SummaryGraphState, so their order matters: collect, reset FlatMode, X axis, Y axis, then points
 * and lines. Flat axes, where all values are equal, have no range to scale and are put in the
 * middle of the square.
 */
#include "gui/summary/summary_graph.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "gui/plot/plot_kit.h"
#include "gui/summary/grouping.h"

namespace orvane::summary {

namespace {

// Returns a view into the caller's text, valid only as long as that text lives. A carriage return
// is removed at the end only, where a line read from a file may carry one.
std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
    t.remove_suffix(1);
  return t;
}

// A title or label: an invisible point at its top-left corner makes it the
// current position, then the text in the text colour.
void PlaceText(plot::Surface& pic, double x, double y, const std::string& text, plot::Color color,
               plot::Role role) {
  pic.ForeColor = pic.BackColor;
  pic.PSet(x, y, pic.BackColor);
  pic.ForeColor = color;
  pic.SetRole(role);
  pic.Print(text);
}

// An x tick value centred under its tick at x.
void PlaceTickLabel(plot::Surface& pic, double x, const std::string& text, plot::Color color) {
  // y = 101 lies just below the bottom edge of the square at 100.
  pic.ForeColor = color;
  pic.SetRole(plot::Role::XLabel);
  plot::PrintTickLabel(pic, x, 101, text);
}

// The tic count of a scaled axis: (high - low) / step to the nearest integer,
// halves to even; bounded, so a bad step never loops long.
int TicCount(double low, double high, double step) {
  // Counts steps, not tics: callers loop from 0 to n inclusive, so 0 to 10 by 2 gives 5 and six
  // tics. Rounding matters because 0.6 / 0.2 comes out slightly below 3 and truncation would lose
  // the last tic. A zero step gives infinity or NaN and therefore 0. The limit is applied before
  // the cast, so the int cannot overflow.
  const double n = (high - low) / step;
  if (!std::isfinite(n) || n < 0) return 0;
  return static_cast<int>(std::min(std::nearbyint(n), 1000.0));
}

}  // namespace

// Writes value only when the result is Number; in the other cases the caller's variable keeps what
// it held.
GraphValueRead ReadGraphValue(const std::string& text, double& value) {
  const std::string_view t = Trim(text);
  if (t.empty() || t == "N/A" || t == kNotRead) return GraphValueRead::NoValue;
  if (text == "BREACH") {
    value = 0;
    return GraphValueRead::Number;
  }
  const std::optional<double> v = deck::FieldNumber(t);
  // Infinities and NaN are refused here, so the sorting and the extremes later deal with finite
  // numbers only.
  if (!v || !std::isfinite(*v)) return GraphValueRead::NotNumber;
  value = *v;
  return GraphValueRead::Number;
}

// Worked example: 3 to 47 has range 44, so p = 10 and m = 5, which gives the step p / 2 = 5. The
// low end becomes 0, ten steps are needed, and the axis runs from 0 to 50. The arguments are
// written only after the last check, so a false return leaves them untouched.
bool Scaling(double& low, double& high, double& step) {
  if (!std::isfinite(low) || !std::isfinite(high) || !(low < high)) return false;
  const double range = high - low;
  if (!std::isfinite(range) || range <= 0) return false;
  // Truncation goes towards zero, so for a range below 1 p is usually the power of ten above it:
  // 0.05 gives k = -1, p = 0.1, m = 1 and a step of 0.02.
  const double k = std::trunc(std::log(range) / std::log(10.0));
  const double p = std::pow(10.0, k);
  // The small deduction keeps an exact multiple in its own class: range 20 with p = 10 gives m = 2
  // and step 2, where a plain truncation would give 3 and step 5.
  const double m = std::trunc(range / p - 0.001) + 1;
  double s;
  if (m >= 6)
    s = p;
  else if (m >= 3)
    s = p / 2;
  else
    s = p / 5;
  double newLow = std::trunc(low / s) * s;
  // Truncation moves a negative low upwards, so a step is taken off: -7 with step 2 becomes -6,
  // then -8. A negative low already on a step also moves one step further down.
  if (low < 0) newLow -= s;
  // The deduction lets a high that lies on a step end the axis: 50 from 0 by 5 takes 10 steps, not
  // 11.
  const double n = std::trunc((high - newLow) / s - 0.0001) + 1;
  const double newHigh = newLow + n * s;
  if (!std::isfinite(s) || s <= 0 || !std::isfinite(newLow) || !std::isfinite(newHigh))
    return false;
  low = newLow;
  high = newHigh;
  step = s;
  return true;
}

// Starts from empty lists and zero counts. GraphPoints and PointEntry stay parallel, so
// PointEntry[i] leads from point i back to its run. Without points the Y extremes keep their
// former values.
void CollectSummaryGraphData(const GraphEntries& entries, int xField, int yField,
                             SummaryGraphState& g) {
  g.GraphPoints.clear();
  g.PointEntry.clear();
  g.GraphPointCount = 0;
  g.NotNumberX = g.NotNumberY = g.NotNumberEntries = 0;
  // The shortest of the stated count and the two vectors limits the loop, so neither is read past
  // its end.
  const int count = std::min<int>(
      entries.count, static_cast<int>(std::min(entries.names.size(), entries.values.size())));
  const bool fieldsOk = xField >= 0 && xField < core::kSummaryEntryFields && yField >= 0 &&
                        yField < core::kSummaryEntryFields;
  if (fieldsOk) {
    g.GraphPoints.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int e = 0; e < count; ++e) {
      const auto& v = entries.values[static_cast<size_t>(e)];
      GraphPoint p;
      const GraphValueRead x = ReadGraphValue(v[static_cast<size_t>(xField)], p.X);
      const GraphValueRead y = ReadGraphValue(v[static_cast<size_t>(yField)], p.Y);
      // A missing value is tested first, so an entry without an X is skipped silently even if its
      // Y is a text.
      if (x == GraphValueRead::NoValue || y == GraphValueRead::NoValue) continue;
      if (x == GraphValueRead::NotNumber || y == GraphValueRead::NotNumber) {
        // An entry with two bad values counts once for each field but only once in
        // NotNumberEntries, which is the number of runs reported.
        g.NotNumberX += x == GraphValueRead::NotNumber;
        g.NotNumberY += y == GraphValueRead::NotNumber;
        ++g.NotNumberEntries;
        continue;
      }
      g.GraphPoints.push_back(p);
      g.PointEntry.push_back(e);
    }
  }
  g.GraphPointCount = static_cast<int>(g.GraphPoints.size());
  // Ascending X; of equal X the later entry comes first.
  g.GraphOrder.resize(g.GraphPoints.size());
  std::iota(g.GraphOrder.begin(), g.GraphOrder.end(), 0);
  // Only indices are sorted; the points keep entry order. Breaking ties by index makes the result
  // definite although std::sort is not stable. X values 5, 2, 5 give the order 1, 2, 0.
  std::sort(g.GraphOrder.begin(), g.GraphOrder.end(), [&](int a, int b) {
    const double xa = g.GraphPoints[static_cast<size_t>(a)].X;
    const double xb = g.GraphPoints[static_cast<size_t>(b)].X;
    if (xa != xb) return xa < xb;
    return a > b;
  });
  // Rank is the inverse of GraphOrder: for the order 1, 2, 0 the points 0, 1, 2 get ranks 2, 0, 1.
  for (int r = 0; r < g.GraphPointCount; ++r)
    g.GraphPoints[static_cast<size_t>(g.GraphOrder[static_cast<size_t>(r)])].Rank = r;
  for (int i = 0; i < g.GraphPointCount; ++i) {
    const double y = g.GraphPoints[static_cast<size_t>(i)].Y;
    if (i == 0 || y < g.GraphYMin) g.GraphYMin = y;
    if (i == 0 || y > g.GraphYMax) g.GraphYMax = y;
  }
}

// Needs the bounds set by the X axis step. On an axis from 0 to 50, X = 20 lands at 40. A flat
// axis returns the middle without using the bounds, which may be equal or stem from an earlier
// drawing.
double PlotX(const SummaryGraphState& g, double X) {
  if (g.FlatMode & 1) return 50;
  return (X - g.AxisXLow) / (g.AxisXHigh - g.AxisXLow) * 100;
}

double PlotY(const SummaryGraphState& g, double Y) {
  if (g.FlatMode & 2) return 50;
  // Turned over because y grows downwards on the surface: on an axis from 0 to 50, Y = 20 lands at
  // 60.
  return 100 - (Y - g.AxisYLow) / (g.AxisYHigh - g.AxisYLow) * 100;
}

void DrawSummaryFrame(plot::Surface& pic) {
  // Must precede all other drawing, as later coordinates are in these units.
  pic.Scale(-10, -8, 105, 112);
  pic.DrawWidth = 1;
  pic.Box(0, 0, 100, 100, false);
}

void DrawSummaryXAxis(plot::Surface& pic, SummaryGraphState& g, const std::string& title,
                      const GraphColors& colors) {
  g.XLabels.clear();
  PlaceText(pic, 30, 106, title, colors.texts, plot::Role::XTitle);
  if (g.GraphPointCount == 0) return;
  // The first and last points in ascending order hold the smallest and largest X, so no separate
  // search is needed.
  const double first = g.GraphPoints[static_cast<size_t>(g.GraphOrder.front())].X;
  const double last = g.GraphPoints[static_cast<size_t>(g.GraphOrder.back())].X;
  if (first == last) {
    // Adds a bit to FlatMode, which must therefore be 0 at the start of a drawing: a second
    // addition would turn 1 into 2, the mark of a flat Y axis.
    g.FlatMode += 1;
    pic.Line(50, 100, 50, 99);
    g.XLabels.push_back(deck::VbStr(first));
    PlaceTickLabel(pic, 50, g.XLabels.back(), colors.texts);
    return;
  }
  double low = first, high = last, step = g.XStep;
  if (!Scaling(low, high, step)) return;
  g.AxisXLow = low;
  g.AxisXHigh = high;
  g.XStep = step;
  const int n = TicCount(low, high, step);
  const double spacing = 100 / ((high - low) / step);
  for (int i = 0; i <= n; ++i) {
    pic.Line(i * spacing, 100, i * spacing, 99);
    // Multiplying the step instead of adding it repeatedly keeps rounding errors from building up
    // along the axis.
    g.XLabels.push_back(deck::VbStr(low + step * i));
    PlaceTickLabel(pic, i * spacing, g.XLabels.back(), colors.texts);
  }
}

void DrawSummaryYAxis(plot::Surface& pic, SummaryGraphState& g, const std::string& title,
                      const GraphColors& colors) {
  g.YLabels.clear();
  PlaceText(pic, -8, -6, title, colors.texts, plot::Role::YTitle);
  if (g.GraphPointCount == 0) return;
  if (g.GraphYMin == g.GraphYMax) {
    g.FlatMode += 2;
    pic.Line(0, 50, 1, 50);
    g.YLabels.push_back(deck::VbStr(g.GraphYMin));
    PlaceText(pic, YLabelLeft(pic, g.YLabels.back()),
              plot::CentredTextTop(pic, 50, g.YLabels.back()), g.YLabels.back(), colors.texts,
              plot::Role::YLabel);
    return;
  }
  double low = g.GraphYMin, high = g.GraphYMax, step = g.YStep;
  if (!Scaling(low, high, step)) return;
  g.AxisYLow = low;
  g.AxisYHigh = high;
  g.YStep = step;
  const int n = TicCount(low, high, step);
  const double spacing = 100 / ((high - low) / step);
  for (int i = 0; i <= n; ++i) {
    pic.Line(0, i * spacing, 1, i * spacing);
    // Tics run from the top down, so the labels start at the high end: for 0 to 50 by 5, y = 0
    // shows 50 and y = 100 shows 0.
    g.YLabels.push_back(deck::VbStr(high - step * i));
    // Its middle on its tic, at any size of the picture.
    PlaceText(pic, YLabelLeft(pic, g.YLabels.back()),
              plot::CentredTextTop(pic, i * spacing, g.YLabels.back()), g.YLabels.back(),
              colors.texts, plot::Role::YLabel);
  }
}

double YLabelLeft(plot::Surface& pic, const std::string& label) {
  // A label 4 units wide starts at -7, one of 8 units at -8.5. One of 12 would start at -12.5,
  // beyond the left edge at -10, and goes to 1.5 instead.
  const double left = std::min(-7.0, -kYLabelGap - pic.TextWidth(label));
  // Too long for the margin: inside the square, right of its tic.
  return left >= pic.ScaleLeft() ? left : 1 + kYLabelGap;
}

// Three points at 96 dpi are 4 pixels. On a picture 460 pixels wide and 115 units across that is a
// radius of 1 unit. An unusable dpi counts as 96, and a picture without width gets the minimum of
// 0.5.
double PointRadius(const plot::Surface& pic, double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) dpi = 96;
  const double px = kPointRadiusPoints * dpi / 72;
  const double unitsPerPx =
      pic.pixelWidth() > 0 ? std::fabs(pic.ScaleWidth()) / pic.pixelWidth() : 0;
  return std::max(0.5, px * unitsPerPx);
}

void DrawSummaryPoints(plot::Surface& pic, const SummaryGraphState& g, const GraphColors& colors,
                       double dpi) {
  const double radius = PointRadius(pic, dpi);
  // Saved because the ring width set below must not carry over to the line graph and later
  // drawing.
  const int width = pic.DrawWidth;
  // A ring in the text colour keeps a pale point colour visible on the background.
  pic.DrawWidth = std::max(1, static_cast<int>(std::lround((std::isfinite(dpi) ? dpi : 96) / 96)));
  auto circle = [&](double x, double y) {
    pic.FillColor = colors.points;
    pic.FillStyle = 0;
    pic.Circle(x, y, radius, colors.texts);
    pic.FillColor = pic.BackColor;
  };
  // With both axes flat all points coincide, so one circle in the middle stands for them.
  if (g.FlatMode == 3) {
    if (g.GraphPointCount > 0) circle(50, 50);
  } else {
    for (const GraphPoint& p : g.GraphPoints) circle(PlotX(g, p.X), PlotY(g, p.Y));
  }
  pic.DrawWidth = width;
}

void DrawSummaryLines(plot::Surface& pic, const SummaryGraphState& g) {
  if (g.FlatMode == 3 || g.GraphPointCount == 0) return;
  std::vector<double> xy;
  xy.reserve(static_cast<size_t>(g.GraphPointCount) * 2);
  // Walks by rank, not entry order, so the line runs from left to right. xy holds x and y in turn,
  // while Polyline is given the number of points, half the length of the array.
  for (int r = 0; r < g.GraphPointCount; ++r) {
    const GraphPoint& p = g.GraphPoints[static_cast<size_t>(g.GraphOrder[static_cast<size_t>(r)])];
    xy.push_back(PlotX(g, p.X));
    xy.push_back(PlotY(g, p.Y));
  }
  pic.Polyline(xy.data(), static_cast<size_t>(g.GraphPointCount));
}

std::string SummaryFieldTitle(const core::AppState& s, int field) {
  if (field < 0 || field >= core::kSummaryFieldSlots) return {};
  return s.SummaryFieldNames[0][static_cast<size_t>(field)];
}

bool DrawSummaryGraph(plot::Surface& pic, const GraphEntries& entries, const core::AppState& s,
                      const SummaryGraphRequest& request, const GraphColors& colors,
                      SummaryGraphState& g) {
  CollectSummaryGraphData(entries, request.xField, request.yField, g);
  // Leaves before the surface is touched. The counts in g are already filled, so NotPlottedMessage
  // can still explain why there is no graph.
  if (g.GraphPointCount == 0) return false;
  // The two axis steps add their bits to this, so it has to be cleared before them.
  g.FlatMode = 0;
  DrawSummaryFrame(pic);
  DrawSummaryXAxis(pic, g, SummaryFieldTitle(s, request.xField), colors);
  DrawSummaryYAxis(pic, g, SummaryFieldTitle(s, request.yField), colors);
  plot::PlotEvent axes;
  axes.kind = plot::PlotEvent::Axes;
  // Read after both axes are drawn. A flat axis contributes the bounds and step that were in g
  // before.
  const double v[6] = {g.AxisXLow, g.AxisXHigh, g.AxisYLow, g.AxisYHigh, g.XStep, g.YStep};
  std::copy(v, v + 6, axes.v);
  pic.Log(axes);
  DrawSummaryPoints(pic, g, colors, request.dpi);
  if (!request.scatter) DrawSummaryLines(pic, g);
  return true;
}

std::string NotPlottedMessage(const SummaryGraphState& g, const core::AppState& s,
                              const SummaryGraphRequest& request) {
  if (g.NotNumberEntries == 0) return {};
  std::string fields;
  if (g.NotNumberX > 0) fields = SummaryFieldTitle(s, request.xField);
  // A field used for both axes is named once. With different fields at fault and two runs left
  // out, the text reads "2 runs are not plotted: the value of A or B is not a number."
  if (g.NotNumberY > 0 && !(g.NotNumberX > 0 && request.yField == request.xField))
    fields += (fields.empty() ? "" : " or ") + SummaryFieldTitle(s, request.yField);
  const int n = g.NotNumberEntries;
  return std::to_string(n) + (n == 1 ? " run is" : " runs are") + " not plotted: the value of " +
         fields + " is not a number.";
}

std::string SummaryGraphCaption(bool scatter, const std::string& savedFile) {
  if (scatter)
    return savedFile.empty() ? "Summary Graphics [ Scatter Plot ]"
                             : "Summary Graphics [ Scatter Plot ] ( file: " + savedFile + " )";
  return savedFile.empty() ? "Summary Graphics [ Line Graph ]"
                           : "Summary Graphics [ Line Plot ] ( file: " + savedFile + " )";
}

}  // namespace orvane::summary
