// The plot kit of the input graph windows: one kit for the crest and spillway profiles, the
// ratings, the hydrograph and the structure table. It holds the loaded series, the view
// extents and the titles, and draws them on a surface: data extents, whole-step axis bounds,
// the title, the axis box, ticks with their values, the axis titles and the series line,
// clipped to the view. The windows differ only in the options of KitVariant.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace orvane::inputgraphs {

// The three windows built on the kit.
enum class GraphWindowKind { Generic, Hydrograph, Structure };

// How a window's drawing differs from the others'.
struct KitVariant {
  // Margins of the drawing frame as fractions of the x and y spans (left 0.24 and top 1/9.5
  // everywhere).
  double rightMargin = 0.2;
  double bottomMargin = 1.0 / 3.0;
  // An x tick step above 100000 is doubled.
  bool doubleLargeXStep = true;
  // A scaling failure is reported ("Scaling error, unable to draw graph.").
  bool scalingMessage = false;
  // The graph title is printed above the box.
  bool drawTitle = true;
  // Ordinate (text scale) of the x axis title.
  double xTitleTop = 85;
  // The structure graph's fixed label column ("Elevation(ft)") and x title at (45, 85).
  bool fixedLabels = false;
  // Points a series can hold.
  int capacity = 10000;
  // Colour of the coordinate read-out; negative: the foreground colour.
  plot::Color readoutColor = -1;
};

KitVariant VariantOf(GraphWindowKind kind);

// One series: points in the order loaded.
struct XYSeries {
  std::vector<double> x, y;
  int size() const { return static_cast<int>(x.size()); }
  void clear() {
    x.clear();
    y.clear();
  }
  void push(double px, double py) {
    x.push_back(px);
    y.push_back(py);
  }
};

// A kit whose view the pointer modes move: the view extents, the scaling kit and the redraw.
class ViewKit {
 public:
  virtual ~ViewKit() = default;
  // Shown view in data units; all four 0 is the reset state (the next drawing fits the data).
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
  // Message boxes raised while drawing (title, text).
  std::function<void(std::string_view title, std::string_view text)> Message;

  // The reset state of the view.
  void ResetView() { XMin = XMax = YMin = YMax = 0; }
  // Redraws in the current view; false when nothing was drawn.
  virtual bool DrawGenericGraph(plot::Surface& pic) = 0;
  // The read-out of picture point (X, Y): "( a , b )" with both values cut to hundredths.
  virtual std::string ReadoutText(double X, double Y) const;
  // The kit whose Scaling does the snapping (its cache is the last successful run).
  plot::PlotKit& Scaler() { return scaler_; }

 protected:
  void Report(std::string_view title, std::string_view text);
  // A degenerate view (zero width or height): fitted to the data by findMinMax, then put back
  // as it was unless it was in the reset state. False when findMinMax finds no data.
  bool FitDegenerateView(const std::function<bool()>& findMinMax);
  // The view and the tick steps, for the graph dump.
  void LogAxes(plot::Surface& pic, double xStep, double yStep) const;
  // The box around the view in the foreground colour, on the drawing frame already set.
  void DrawViewBox(plot::Surface& pic) const;
  // The scaler's ticks and numbers over the view.
  void DrawViewTics(double xStep, double yStep, plot::Surface& pic);
  plot::PlotKit scaler_;
};

class InputGraphKit : public ViewKit {
 public:
  explicit InputGraphKit(KitVariant variant);

  const KitVariant& Variant() const { return variant_; }

  std::string GraphTitle, XAxisTitle, YAxisTitle;
  // The series; a series is drawn, and fits the view, while it is shown.
  std::vector<XYSeries> Series;
  std::vector<bool> Shown;
  // What the graph says, in a "Data Check" message and in the picture, when no shown series
  // holds a point: the loaders name their table and what it lacks.
  std::string EmptyNotice = "Nothing to plot: the table holds no point.";

  // Full redraw: the view fitted to the data when degenerate in the reset state, snapped to
  // whole steps, then title, box, ticks, axis titles and the series. False when nothing was
  // drawn (no points: the title and EmptyNotice on the cleared picture, and the message; or
  // no usable step: the picture is left cleared). The picture keeps the drawing frame
  // afterwards.
  bool DrawGenericGraph(plot::Surface& pic) override;
  // Sets the view to the extents of the shown series, a span of none (one point, or points
  // on one level) widened around it; false when no shown series holds a point.
  bool FindMinMax();
  // Whether a shown series holds a point.
  bool HasShownPoints() const;
  // Tick steps; snaps the view outward to whole steps (see plot::PlotKit::Scaling).
  void Scaling(double& xStep, double& yStep);
  void DrawGenericTitle(const std::string& title, plot::Surface& pic);
  void DrawAxis(plot::Surface& pic);
  void DrawTic(double xStep, double yStep, plot::Surface& pic);
  void DrawLabel(plot::Surface& pic);
  // The series lines; a series of one point is a small square.
  void DrawGraph(plot::Surface& pic);
  // The cleared picture with the title and EmptyNotice across its middle.
  void DrawEmptyNotice(plot::Surface& pic);
  // The drawing frame of the current view on the picture.
  void SetPlotScale(plot::Surface& pic) const;

  // Snaps the view to whole steps with the scaler (see plot::PlotKit::Scaling).
 private:
  KitVariant variant_;
};

// Halves go to the even whole number.
double RoundEven(double v);

// A graph title centred at the top of the picture (on the 0 to 100 frame it leaves set), 12
// points bold in the foreground colour; the font is put back afterwards.
void PrintGraphTitle(const std::string& title, plot::Surface& pic);
// The Y-axis title down the left of the 0 to 100 frame: logged for the graph dump, then the
// name before its "(" one letter a line and the rest on one line below them, at letter row
// n + 0.7 after an n-letter name when unitAfterName, at row 9.7 otherwise.
// On a picture too low for that spacing, the column rule of the plot kit (PrintYTitleColumn),
// ending above `bottom` (percent of the height).
void PrintYAxisTitle(const std::string& title, bool unitAfterName, plot::Surface& pic,
                     double bottom = 100);

// A pixel row of the picture in percent of its height (100 on a picture without height).
double PercentOfHeight(const plot::Surface& pic, double px);

// Scaling of a view kit: the kit's extents snapped by its scaler.
void ScaleView(ViewKit& kit, double& xStep, double& yStep);

// A value cut toward zero to hundredths (a product within rounding of a whole number counts
// as that number), as tick values and read-outs show it.
double CutToHundredths(double v);

}  // namespace orvane::inputgraphs
