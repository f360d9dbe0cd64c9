// The generic x-y graph chain of the result graph window: a table of up to 5,000 points, its
// extents and a framed picture with axes, ticks, axis titles and legend. Nothing calls it.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace orvane::graphs_spillway {

struct GenericGraph {
  std::vector<std::array<double, 2>> GenericPoints;  // rows 1 to 5000 (row 0 unused)
  GenericGraph() : GenericPoints(5001, std::array<double, 2>{0, 0}) {}
  // FindArrayExtents: the kit's extents from rows 1 to 5.
  void FindArrayExtents(plot::PlotKit& kit) const;
  // FindMinMax: from rows 1 to 101; hydrograph windows widen by 10 % on each side.
  bool FindMinMax(plot::PlotKit& kit, bool hydrographCaption = false, int hydroFlag = 1) const;
  // DrawGenericGraph: frames the picture; failures through message("Error Message", ...).
  void DrawGenericGraph(plot::PlotKit& kit, plot::Surface& pic,
                        const std::function<void(std::string_view, std::string_view)>& message,
                        const std::function<void()>& processEvents = {}) const;
  void ShowGenericGraph(plot::PlotKit& kit, plot::Surface& pic,
                        const std::function<void(std::string_view, std::string_view)>& message) {
    FindArrayExtents(kit);
    DrawGenericGraph(kit, pic, message);
  }
};

}  // namespace orvane::graphs_spillway
