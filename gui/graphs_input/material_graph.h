// The material graph of an auxiliary spillway without Qt: the line table loaded from the
// project (the material boundary lines of the geology page and the surface profile), their
// top-to-bottom order, and the drawing: the surface with the ground beneath it filled, each
// material band filled in its colour, axes, ticks, titles, the valley floor and the legends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "deck/project.h"
#include "gui/graphs_input/input_kit.h"

namespace orvane::inputgraphs {

// Material lines the line table holds besides the surface.
inline constexpr int kMaxMaterialLines = 99;

// One line of the table: stations and elevations in feet.
struct MaterialLine {
  std::vector<double> x, y;
  int count() const { return static_cast<int>(x.size()); }
};

// The scrolling legend panel of the graph view: its list height and scroll range in the
// frame's units (the frame is 600 high).
struct LegendPanelLayout {
  int listHeight = 0;
  int scrollMax = 0;  // frame height - list height: negative when the list does not fit
  int largeChange = 0, smallChange = 0;
  bool scrollShown = false;
};
// `stretch` (1 or more) lengthens the list where the frame is too low for a row of text.
LegendPanelLayout LayoutMaterialLegend(int materials, double stretch = 1);

// The point sizes of the legend panel's rows and of its bold " Legend" heading.
inline constexpr double kMaterialLegendRowFont = 6;
inline constexpr double kMaterialLegendHeadingFont = 8;

// The colour entry of material position k (1 ..): 13 + k, from entry 14 again past 96.
int MaterialColor(int k);

// What a load asks of the window.
enum class MaterialLoad {
  Draw,          // draw the graph
  ClearAndHide,  // nothing to draw: clear the picture, hide the legends
  Keep           // invalid data: leave the pictures as they are
};

class MaterialGraph : public ViewKit {
 public:
  MaterialGraph();

  // Line L (1 .. materialCount + 1) is lines[L - 1]; the last is the surface.
  std::vector<MaterialLine> lines;
  // Number of material lines: 0 in profile mode (no erosion analysis). A material without
  // coordinates has no line.
  int materialCount = 0;
  // The material number (its position on the geology page) of each material line: its colour.
  std::vector<int> positions;
  // LineOrder: order[k] is the line drawn k-th from the top (k = 1 .. materialCount).
  std::vector<int> order;
  // Legend entry of each position (" name (index)") and the material names.
  std::vector<std::string> legendEntries, materialNames;
  // The valley-floor elevation text of the spillway.
  std::string valleyFloor;
  // The erosion analysis is chosen for the spillway (the legend box is shown).
  bool materialMode = false;
  std::string GraphTitle, XAxisTitle, YAxisTitle, Caption;
  // Set after a complete material load; a resize redraws only then.
  bool GraphReady = false;

  // Pictures of the legend view and of the legend panel (may be null).
  plot::Surface* legendPic = nullptr;
  plot::Surface* panelPic = nullptr;

  // LoadMaterialGraphData: the line table from the project's current spillway, ordered.
  // Messages go to Message ("Data Check"); materials without coordinates are named in one and
  // left out, the others drawn.
  MaterialLoad Load(const deck::Project& p);

  // Full redraw of graph and legends; false when nothing was drawn.
  bool DrawGenericGraph(plot::Surface& pic) override;
  bool FindMinMax();
  void Scaling(double& xStep, double& yStep) { ScaleView(*this, xStep, yStep); }
  void DrawGraphTitle(const std::string& title, plot::Surface& pic);
  void DrawAxis(plot::Surface& pic);
  void DrawTic(double xStep, double yStep, plot::Surface& pic);
  void DrawLabel(plot::Surface& pic);
  void DrawASProfFill(plot::Surface& pic);
  void DrawGraph(plot::Surface& pic);
  void DrawLegend(plot::Surface* legend, plot::Surface* panel);
  void SetPlotScale(plot::Surface& pic) const;

  // The colour entry of material line L (1 ..).
  int LineColor(int L) const;

  // YINT on the line table (lines and points from 1); -1 outside line i2.
  double YINT(int i1, int j1, int i2) const;
  // STORDER: order[1 .. materialCount] from the top line down.
  void STORDER();
  // LCRCK: 100 i1 + i2 when the two segments cross, else 0 (seg[s][e] = {station, elevation}
  // of end e of segment s).
  static int LCRCK(int i1, int i2, const double seg[2][2][2]);
  // CrossCheck: the first crossing code of the material lines, or 0.
  int CrossCheck() const;
};

}  // namespace orvane::inputgraphs
