// The summary graph: one summary field plotted against another over the run
// entries, as a scatter plot (filled circles) or a line graph (the circles
// joined in ascending X). Points, order, axis scaling, plot coordinates and
// labels are computed here; the drawing goes onto any plot surface in the fixed
// frame x -10 to 105, y -8 to 112 with the plot square (0, 0)-(100, 100).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/core/app_state.h"
#include "gui/plot/surface.h"

namespace orvane::summary {

struct GraphPoint {
  double X = 0, Y = 0;
  // The number of points before this one in ascending-X order.
  int Rank = 0;
};

// The graph state, rebuilt at every drawing; the axis bounds survive where an
// axis is flat.
struct SummaryGraphState {
  std::vector<GraphPoint> GraphPoints;
  int GraphPointCount = 0;
  // GraphOrder[r]: the point of rank r (ascending X; equal X later entry first).
  std::vector<int> GraphOrder;
  // Entry of each point (index into the run list).
  std::vector<int> PointEntry;
  double GraphYMin = 0, GraphYMax = 0;
  double AxisXLow = 0, AxisXHigh = 0, AxisYLow = 0, AxisYHigh = 0;
  double XStep = 0, YStep = 0;
  // 0, plus 1 when all X are equal, plus 2 when all Y are equal.
  int FlatMode = 0;
  // Entries left out because their X or Y value is a text that is not a number (a title, an
  // identifier, a value beyond the range of a number): never drawn at a made-up 0.
  int NotNumberX = 0, NotNumberY = 0, NotNumberEntries = 0;
  // The value labels as drawn (with their leading blank), left to right and
  // top to bottom.
  std::vector<std::string> XLabels, YLabels;
};

// The entries the graph runs over: names[e] and values[e] for e < count.
struct GraphEntries {
  const std::vector<std::string>& names;
  const std::vector<core::SummaryValues>& values;
  int count;
};

// The text of a value: no value for "N/A" or "not read" (blanks trimmed, told where the
// tables show them) and for a blank; 0 for "BREACH"; a number for a text that reads whole as
// a finite number (blanks around it trimmed); anything else is not a number.
enum class GraphValueRead { Number, NoValue, NotNumber };
GraphValueRead ReadGraphValue(const std::string& text, double& value);

// Widens [low, high] (low < high) to whole steps of 1, 2 or 5 times a power of
// ten. False, with nothing changed, when the range cannot be scaled (not
// finite, empty or reversed).
bool Scaling(double& low, double& high, double& step);

// Points of fields xField and yField over the entries (fields outside the
// entry values give none), their order and the Y extremes.
void CollectSummaryGraphData(const GraphEntries& entries, int xField, int yField,
                             SummaryGraphState& g);

// Plot coordinates of a point by the axis bounds and FlatMode.
double PlotX(const SummaryGraphState& g, double X);
double PlotY(const SummaryGraphState& g, double Y);

// The colours of a drawing: points (ColorList 0), axes and texts (ColorList 1).
struct GraphColors {
  plot::Color points = 0;
  plot::Color texts = 0;
};

// The radius of a point, in typographic points, and its radius in x units on the picture.
inline constexpr double kPointRadiusPoints = 3;
double PointRadius(const plot::Surface& pic, double dpi);

// The left x of a Y value label: -7, or further left so that the label ends kYLabelGap units
// before the Y axis; a label too long for the margin goes inside the square, right of its tic.
inline constexpr double kYLabelGap = 0.5;
double YLabelLeft(plot::Surface& pic, const std::string& label);

// The steps of the drawing, in calling order.
void DrawSummaryFrame(plot::Surface& pic);
void DrawSummaryXAxis(plot::Surface& pic, SummaryGraphState& g, const std::string& title,
                      const GraphColors& colors);
void DrawSummaryYAxis(plot::Surface& pic, SummaryGraphState& g, const std::string& title,
                      const GraphColors& colors);
// Points: filled with the point colour inside a ring of the text colour, kPointRadiusPoints in
// radius at the picture's dpi (never less than half a unit); the ring's width grows with the dpi.
void DrawSummaryPoints(plot::Surface& pic, const SummaryGraphState& g, const GraphColors& colors,
                       double dpi = 96);
void DrawSummaryLines(plot::Surface& pic, const SummaryGraphState& g);

// The title of field f of table 0 (empty outside the titles).
std::string SummaryFieldTitle(const core::AppState& s, int field);

// The whole drawing over the run list of s: false (nothing drawn) when no
// entry gives a point. The caller clears the picture first.
struct SummaryGraphRequest {
  int xField = 0, yField = 0;
  bool scatter = false;
  // Dots per inch of the picture: the size of the points.
  double dpi = 96;
};
bool DrawSummaryGraph(plot::Surface& pic, const GraphEntries& entries, const core::AppState& s,
                      const SummaryGraphRequest& request, const GraphColors& colors,
                      SummaryGraphState& g);

// What a drawing over s left out, for the user: "" when every entry with both values gave a
// point, else how many runs are not plotted and the field (or fields) whose text is not a
// number.
std::string NotPlottedMessage(const SummaryGraphState& g, const core::AppState& s,
                              const SummaryGraphRequest& request);

// Window captions of the drawing.
std::string SummaryGraphCaption(bool scatter, const std::string& savedFile);
inline constexpr const char* kNoDataCaption = "Summary Graphics [ No Data ]";
inline constexpr const char* kNoGraphMessage = "Cannot draw a summary graph";

}  // namespace orvane::summary
