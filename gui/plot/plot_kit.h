// The plot kit of the graph windows: data extents of the loaded series, tick steps and snapped
// axes, the axis box, ticks and axis titles, the curves with their legend, the title line and
// notices, the title block, and the view bookkeeping of a graph window. Windows that draw with
// other margins or snapping use the kit's options.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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

// Clears a graph's picture to the background colour with a solid one-pixel pen in copy mode, then
// makes it visible through show (when given).
void ClearGraphPicture(Surface& pic, const std::function<void()>& show = {});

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
  // title, drawn as the notices are.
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

 private:
  void Fail(double& xStep, double& yStep);
};

// The notice of a file a graph could not read whole: "NAME Damaged at Line N", the file's name
// without its folder and the first damaged line (from 1).
std::string DamageNotice(const std::string& path, std::size_t line);

// Prints a tick value centred on the tick at x with the surface's own text metrics (a leading
// blank that stands for the sign is not counted); y is the top of the text. The role set
// before it applies.
void PrintTickLabel(Surface& pic, double x, double y, std::string_view text);
// The tick labels of an x axis: label k (texts[k]) centred on its tick at x[k], each printed by
// PrintTickLabel with the role XLabel. Labels that would overlap are thinned: every label when
// each keeps the width of a blank from the next, otherwise every n-th from the first for the
// smallest n where they do (TickLabelStride). The ticks themselves are the caller's.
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
