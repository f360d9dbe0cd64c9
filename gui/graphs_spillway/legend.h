// The material legend panel beside a geology graph: its layout (frame, list height, scroll
// range and steps), the drawing of its rows (a colour swatch and the material name per row
// under the heading " Legend") on the list picture and, in columns of 20, on a copy picture.
#pragma once

#include <string>
#include <vector>

#include "gui/plot/surface.h"

namespace orvane::graphs_spillway {

// Where the panel sits in its graph picture (scaled 0..1000 both ways) and the frame's own
// scale (0..frameUnits down).
struct LegendGeometry {
  double left = 870, top = 120, width = 130, height = 600;
  double scrollWidth = 25;
  int frameUnits = 600;
};

struct LegendLayout {
  int listHeight = 0;   // frame units: (rows x 50 + 100) x stretch
  int scrollMax = 0;    // frame height - list height (negative when the rows do not fit)
  int largeChange = 0;  // |scrollMax| / 8, halves to even
  int smallChange = 0;  // |scrollMax| / 16, halves to even
  bool scrollShown = false;
};

// The layout for a number of rows (LayoutLegendPanel). `stretch` (1 or more) lengthens the
// list where the frame is too low for a row of text every 50 units.
LegendLayout LayoutLegend(int rows, const LegendGeometry& g = {}, double stretch = 1);

// The stretch that gives each row (5 list units) at least rowPx pixels and the heading (6 list
// units above the first row) at least headingPx, when one list unit is unitPx pixels high.
double LegendStretch(double unitPx, double rowPx, double headingPx);

// A list of `units` list units lengthened by a stretch from LegendStretch.
int StretchedUnits(int units, double stretch);

// The heights in pixels of a legend row's text (rowFont points) and of the bold heading
// " Legend" (headingFont points) on pic; pic is left scaled in pixels, bold, at headingFont.
struct LegendTextPx {
  double row = 0, heading = 0;
};
LegendTextPx MeasureLegendText(plot::Surface& pic, double rowFont, double headingFont);

// Row i (from 1) of the copy picture: the swatch's top-left corner.
struct CopyCell {
  double x = 0, y = 0;
};
CopyCell CopyRowPosition(int i);

// The colour entry of row i (from 1): 13 + i, taking entries 14 to 109 again from the start
// past row 96.
int LegendColorEntry(int i);

struct LegendStyle {
  double headingFont = 10;
  double rowFont = 4;
  double copyFont = 6;
};

// Tells a graph picture where the panel of geometry g lies over it (Surface::KeepPanel), so
// that the texts printed after it keep clear of it.
void KeepLegendPanelArea(plot::Surface& graphPic, const LegendGeometry& g = {});

// DrawMaterialLegend: clears both pictures, scales them and draws the heading and the rows.
// copyPic may be null. On the list picture the heading and each name that is wider than the
// room right of its swatch are printed smaller, down to the least size, then shortened with an
// ellipsis (plot::FitTextWidth). Each row's name is also logged on `log` (when given) as a legend
// entry of the graph dump.
void DrawMaterialLegend(plot::Surface* copyPic, plot::Surface& listPic,
                        const std::vector<std::string>& names, plot::Surface* log = nullptr,
                        const LegendStyle& style = {});

}  // namespace orvane::graphs_spillway
