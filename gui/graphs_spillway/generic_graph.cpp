/*
 * Fits a plot kit's extents to stored x-y rows and draws a labelled frame from them. The kit
 * carries the shared state: the two extent searches write its minimum and maximum, and the drawing
 * reads them, so a search or the caller sets them first. The drawing runs the wider search itself
 * only when the kit arrives with a zero-width range.
 */
#include "gui/graphs_spillway/generic_graph.h"

#include <cmath>

#include "gui/plot/colors.h"

namespace orvane::graphs_spillway {

void GenericGraph::FindArrayExtents(plot::PlotKit& kit) const {
  kit.XMin = kit.XMax = GenericPoints[1][0];
  kit.YMin = kit.YMax = GenericPoints[1][1];
  for (int r = 2; r <= 5; ++r) {
    const double x = GenericPoints[r][0], y = GenericPoints[r][1];
    if (x > kit.XMax) kit.XMax = x;
    if (x < kit.XMin) kit.XMin = x;
    if (y > kit.YMax) kit.YMax = y;
    if (y < kit.YMin) kit.YMin = y;
  }
}

bool GenericGraph::FindMinMax(plot::PlotKit& kit, bool hydrographCaption, int hydroFlag) const {
  kit.XMin = kit.XMax = GenericPoints[1][0];
  kit.YMin = kit.YMax = GenericPoints[1][1];
  // Rows that were never filled hold (0, 0) and still count: 20 filled rows with x from 5 to 25
  // give an XMin of 0.
  for (int r = 1; r <= 101; ++r) {
    const double x = GenericPoints[r][0], y = GenericPoints[r][1];
    if (x < kit.XMin) {
      kit.XMin = x;
    } else if (x > kit.XMax) {
      kit.XMax = x;
    }
    if (y < kit.YMin) {
      kit.YMin = y;
    } else if (y > kit.YMax) {
      kit.YMax = y;
    }
  }
  if (hydrographCaption && hydroFlag == 0) {
    // Both spans are taken before any limit moves, so each side widens equally: 0 to 100 becomes
    // -10 to 110.
    const double dx = kit.XMax - kit.XMin, dy = kit.YMax - kit.YMin;
    kit.YMin -= 0.1 * dy;
    kit.YMax += 0.1 * dy;
    kit.XMin -= 0.1 * dx;
    kit.XMax += 0.1 * dx;
  }
  return true;
}

void GenericGraph::DrawGenericGraph(
    plot::PlotKit& kit, plot::Surface& pic,
    const std::function<void(std::string_view, std::string_view)>& message,
    const std::function<void()>& processEvents) const {
  if (processEvents) processEvents();
  const double x0 = kit.XMin, x1 = kit.XMax, y0 = kit.YMin, y1 = kit.YMax;
  if (kit.XMin == kit.XMax || kit.YMin == kit.YMax) {
    if (!FindMinMax(kit)) return;
  }
  // Computed extents stay only when both incoming x limits were 0; otherwise the incoming four are
  // put back.
  if (!(x0 == 0 && x1 == 0)) {
    kit.XMin = x0;
    kit.XMax = x1;
    kit.YMin = y0;
    kit.YMax = y1;
  }
  // Tested before the picture is cleared, so a failure leaves the old picture standing.
  if (!std::isfinite(kit.XMin) || !std::isfinite(kit.XMax) || !std::isfinite(kit.YMin) ||
      !std::isfinite(kit.YMax)) {
    if (message) message("Error Message", "Draw Graph Error: Overflow");
    return;
  }
  pic.BackColor = plot::Lists().ColorList[0];
  pic.Cls();
  double xs = 0, ys = 0;
  kit.Scaling(xs, ys);
  kit.DrawAxis(xs, ys, pic);
  kit.DrawTic(xs, ys, pic);
  pic.DrawWidth = 1;
  kit.DrawLabel(pic, "X Label", "Y Label");
  kit.DrawLegend(pic);
  const double dx = kit.XMax - kit.XMin, dy = kit.YMax - kit.YMin;
  pic.Scale(kit.XMin - 1.2 * dx / 5, kit.YMin - dy / 9.5, kit.XMax + dx / 5,
            kit.YMax + 1.2 * dy / 5);
}

}  // namespace orvane::graphs_spillway
