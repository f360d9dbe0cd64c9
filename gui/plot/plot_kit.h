// The plot kit of the graph windows: data extents of the loaded series, tick steps and snapped
// axes, the axis box, ticks and axis titles, the curves with their legend, the title line and
// notices, the title block, and the view bookkeeping of a graph window. Windows that draw with
// other margins or snapping use the kit's options.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/plot/surface.h"

namespace orvane::plot {

constexpr int kMaxSeries = 102;
constexpr int kMaxPoints = 30001;
constexpr int kGraphSlots = 23;

// One loaded series: its points (single precision) and its legend name. The point store keeps
// values past PointCount from earlier drawings, as the shared point arrays do.
struct SeriesEntry {
  std::string Name;
  int PointCount = 0;
  std::vector<float> X, Y;
  // Stores point k (0 .. kMaxPoints - 1); false when k is beyond the store.
  bool Set(int k, float x, float y);
  float PlotX(int k) const { return k < static_cast<int>(X.size()) ? X[k] : 0.0f; }
  float PlotY(int k) const { return k < static_cast<int>(Y.size()) ? Y[k] : 0.0f; }
};

// The result of the last successful Scaling.
struct ScaleCache {
  double XStep = 0, YStep = 0, XMin = 0, XMax = 0, YMin = 0, YMax = 0, XRange = 0, YRange = 0;
};

// Variants of the kit for the windows that share it.
struct KitOptions {
  // Right margin of the axis scale: xr/5 always (true) or xr/10 for one series (false).
  bool WideRightAlways = false;
  // y minimum snapped toward zero, one step further down when it was negative.
  bool YSnapTowardZero = false;
  // A whole-step count beyond this magnitude is a scaling error.
  int64_t StepCountLimit = 2147483647;
  // An x step above this is doubled (0: never).
  double XStepDoubleAbove = 0;
  // The smallest y range; a narrower one is widened upward to it.
  double MinYRange = 0.001;
  // y bounds given in the wrong order are swapped before scaling (else: a degenerate range).
  bool SwapYBounds = false;
  // Pen of the axis box and the ticks: 0 the foreground colour at width 1, n > 0 colour entry
  // n with the width of line entry n.
  int AxisPenEntry = 0;
  // The letters of the y title start this percentage of the picture's height from the top,
  // one letter every 4 percent; the unit in parentheses stands at YUnitTop percent (negative:
  // right below the letters).
  double YTitleTop = 15;
  double YUnitTop = -1;
};

// The smallest font size, in points, that a text of a graph is printed at when a small picture
// has no room for its own size.
constexpr double kMinFontSize = 6;

// Fits one line of text into a width (user units): the font size is lowered from the current
// one as far as needed, not below kMinFontSize (a size already below it stays), and a text
// still too wide is cut to end with kEllipsis (nothing when not even the mark fits). The font
// is left at the size found; returns the text to print.
std::string FitTextWidth(Surface& pic, std::string_view text, double width);

// A row of a column laid out by FitTextStack: the wanted row it shows (-1: the ellipsis row
// standing for the rows left out) and its top in user units.
struct StackRow {
  int index = 0;
  double top = 0;
};
// Lays out a column of text rows (the letters of a y title and its unit, the entries of a
// legend) wanted at the tops `wanted` (user units, top to bottom) within [top, bottom]: as
// wanted when each row ends within the range and a line of text below the one before;
// otherwise a line of text apart, the column starting as wanted but moved up to end within
// the range. When the range cannot hold every row, the font is lowered down to kMinFontSize;
// when it still cannot, the rows after the first ones are left out and a row with kEllipsis
// stands for them, the last keepLast rows (a unit) always shown. The font is left at the size
// found; `asWanted` tells whether the rows stand where wanted.
std::vector<StackRow> FitTextStack(Surface& pic, const std::vector<double>& wanted, int keepLast,
                                   double top, double bottom, bool* asWanted = nullptr);

// Prints the column of a y title: rows[k] (its letters one a row, then its unit) wanted with
// its top at wanted[k], laid out by FitTextStack within [top, bottom] (the unit always shown),
// the letters at letterX and the unit at unitX, unlogged. Where the notices across the top
// reach over the column, it starts below them; a row that would reach the y tick values
// printed beside it or past `right` (the plot box) is moved left, then printed smaller and
// shortened; the unit first takes the nearest place below the letters clear of the values.
// An empty last row is no unit and is left out. Rows that stand where wanted within
// [top, wantedBottom] (when that reaches lower than `bottom`) keep those places. The font is
// left as it was.
void PrintYTitleColumn(Surface& pic, std::vector<double> wanted, std::vector<std::string> rows,
                       double letterX, double unitX, double top, double bottom,
                       double right = 1e300, double wantedBottom = -1e300);

// Prints a line with its top-left corner at (x, y) that ends within the scale's width: moved
// left as far as it needs (not past the left edge), then printed smaller and shortened
// (FitTextWidth). The font is left as it was; the role set before it applies.
void PrintWithinWidth(Surface& pic, double x, double y, std::string_view text);

// Prints a block of lines at the picture's foot (a title block, a caption), line k wanted with
// its top-left corner at at[k] (user units): each line below the one before and below the rows
// printed under the plot box so far (FootBottom). A block printed before the axes (no row
// under the box yet) moves up as far as it needs to end at the picture's foot and keeps the
// plot box above it (FootTop); a line that still does not end within the picture is left out.
// Each line as PrintWithinWidth prints it.
void PrintFootBlock(Surface& pic, const std::vector<std::pair<double, double>>& at,
                    const std::vector<std::string>& lines);

// Clears a graph's picture to the background colour with a solid one-pixel pen in copy mode, then
// makes it visible through show (when given).
void ClearGraphPicture(Surface& pic, const std::function<void()>& show = {});

// The curves a legend names, by their points drawn: the indexes of those with points. A curve
// without any (an outlet the run does not have, a relation that could not be drawn) keeps its
// colour and line but gets no entry: a legend names only what is drawn.
std::vector<int> NamedCurves(const std::vector<int>& pointsDrawn);

class PlotKit {
 public:
  PlotKit();

  // Current extents (0 = unset) and the per-graph initial and view extents.
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
  std::array<double, kGraphSlots> XMinInit{}, XMaxInit{}, YMinInit{}, YMaxInit{};
  std::array<double, kGraphSlots> XMinView{}, XMaxView{}, YMinView{}, YMaxView{};
  bool FirstDraw = false;
  std::vector<SeriesEntry> Series;  // kMaxSeries entries
  int SeriesCount = 0;
  int PlotKind = 0;
  ScaleCache Cache;
  KitOptions Options;
  // Lines the graph prints below the x title after its axes (a title block, its note): on a
  // picture too low for them the plot box leaves room for them, as for the tick values and the
  // x title. A block printed before the axes keeps its own room (Surface::FootTop).
  int FootLines = 0;

  // Called by SortMaterial: the graph's page becomes visible / current.
  std::function<void(int graph)> PageVisible, PageCurrent;
  // Message boxes raised while drawing (title, text).
  std::function<void(std::string_view title, std::string_view text)> Message;

  // Data extents of the loaded series; true when usable and stored as the graph's initial
  // extents (only while FirstDraw is set).
  bool SortMaterial(int graph);
  // Tick steps; snaps the current extents outward to whole steps.
  void Scaling(double& xStep, double& yStep);
  // Scaling, the axis scale on the picture and the plot box.
  void DrawAxis(double& xStep, double& yStep, Surface& pic);
  // Tick marks and tick values; a step that is 0 or not finite draws no ticks on its axis.
  void DrawTic(double xStep, double yStep, Surface& pic);
  // The two axis titles; the y title runs downward one character per line.
  void DrawLabel(Surface& pic, std::string_view xTitle, std::string_view yTitle);
  // One centred line near the top: a graph title, or a notice ("... Graph Not Available").
  void DrawNotAvailable(Surface& pic, std::string_view text);
  // The files the graph could not read whole (DamageNotice), one centred line each below the
  // title, drawn as the notices are; a notice repeated in the list is drawn once.
  void DrawDamageNotices(Surface& pic, const std::vector<std::string>& notices);
  // The curves of the series table, clipped to the plot box, and the legend (two or more).
  void DrawLegend(Surface& pic);
  // "FILE = name,  PROJECT ID = ..." at the foot; the tailwater note when ratingNote is set.
  void DrawTitleBlock(Surface& pic, const std::string& controlFilePath, bool ratingNote);

  // The axis scale of the current extents on the picture.
  void SetAxisScale(Surface& pic) const;
  // The pen of the axis box and ticks (AxisPenEntry).
  void SetAxisPen(Surface& pic) const;
  // The view protocol's ending: store the drawn view of graph g, return to its initial extents.
  void StoreViewAndRestore(int g);
  // The current extents become graph g's initial extents: those the view protocol returns to
  // after a drawing and a redraw starts from. A graph that widens its extents to lines beyond its
  // sorted data stores them again, so that a redraw takes in what the first drawing did.
  void StoreInitialExtents(int g);

 private:
  void Fail(double& xStep, double& yStep);
};

// The notice of a file a graph could not read whole: "NAME Damaged at Line N", the file's name
// without its folder and the first damaged line (from 1).
std::string DamageNotice(const std::string& path, std::size_t line);

// The top of a line of text whose middle stands at y (user units, y growing downward): half
// its height above y at the current font. A y tick value or a legend name printed there stays
// centred on its tick or sample line at every picture size.
double CentredTextTop(Surface& pic, double y, std::string_view text);
// Prints a y tick value with its left edge at x and its middle on the tick at y
// (CentredTextTop), with the role YLabel: printed smaller (not below kMinFontSize) where it
// would reach past `end` (a blank's width before its tick mark), and moved down to start at
// `top` where it would reach above it (a row printed over the axis). The font is left as it
// was.
void PrintYTickValue(Surface& pic, double x, double y, std::string_view text, double end = HUGE_VAL,
                     double top = -HUGE_VAL);

// Prints a tick value centred on the tick at x with the surface's own text metrics (a leading
// blank that stands for the sign is not counted); y is the top of the text. The role set
// before it applies.
void PrintTickLabel(Surface& pic, double x, double y, std::string_view text);
// The tick labels of an x axis: label k (texts[k]) centred on its tick at x[k], each printed by
// PrintTickLabel with the role XLabel. Labels that would overlap are thinned: every label when
// each keeps the width of a blank from the next, otherwise every n-th from the first for the
// smallest n where they do (TickLabelStride). A row that would reach into the block printed at
// the picture's foot (Surface::FootTop) or past the picture is left out; a row printed keeps
// its bottom as the foot's (Surface::KeepFootBottom). A label that would reach past the
// picture's right edge or under a panel laid over it (Surface::PanelLeftAt) is moved left to
// end there, or left out where it would then touch the label before it. The ticks themselves
// are the caller's.
void PrintXTickLabels(Surface& pic, const std::vector<double>& x, double y,
                      const std::vector<std::string>& texts);
int TickLabelStride(Surface& pic, const std::vector<double>& x,
                    const std::vector<std::string>& texts);
// A tick value as printed: v * 100 truncated toward zero (with a tolerance relative to the
// magnitude, so that repeated sums of a step print their intended value) and divided by 100,
// in the number text with a blank in place of a plus sign (" 1.8", "-.05").
std::string TickText(double v);

// A number in the general format with at most `digits` significant digits, shortest form,
// leading zero kept ("12.34", "0.5", "-3", "1.5E-05").
std::string GeneralText(double v, int digits);

// The coordinate read-out of a picture point: "( x , y )" with x = Fix(X * 100) / 100 in single
// precision and y = Fix((yMinView + yMaxView - Y) * 100) / 100.
std::string ReadoutText(double X, double Y, double yMinView, double yMaxView);

// Shortest text that reads back to the same single / double value ("0.1", "1e+20", "nan").
std::string ShortestText(float v);
std::string ShortestText(double v);

// A single value widened to double through its shortest decimal text (0.1f gives 0.1).
double WidenViaText(float v);

}  // namespace orvane::plot
