// The dam graphs of the result graph window that read the routing table: graph 0 (routed
// hydrographs), graph 1 (overtopping head), graphs 2 and 20 (reservoir and tailwater levels
// with the breach's hydraulic control, the crest line and the drawdown events). Each reads
// its files afresh on every drawing and keeps the window's view protocol.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/plot/graph_dump.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace orvane::graphs_dam {

// What a dam graph draws into: the window's kit (extents, views, series), the graph's picture
// and the run's control file.
struct DamGraphTarget {
  plot::PlotKit& kit;
  plot::Surface& pic;
  std::string controlFilePath;
  // Makes the graph's picture visible (called when the picture is prepared).
  std::function<void()> show;
  // The notices of the files this drawing could not read whole (plot::DamageNotice).
  std::vector<std::string> damaged = {};
};

// Graph 0, "Hydrographs": seven discharges against time, at most 20,000 rows.
void DrawHydrographs(DamGraphTarget& t);
// Graph 1, "Maximum Overtopping Head": the water surface above the lowest crest elevation.
void DrawHeadGraph(DamGraphTarget& t, int graph, int column, const std::string& xTitle,
                   const std::string& yTitle, const std::string& title);
// Graphs 2 (column 9) and 20 (column 10): a level against time with the drawdown events; on
// graph 2 the hydraulic control of the breach, the crest line or the drawdown crosses.
void DrawHydrograph(DamGraphTarget& t, int graph, int column, const std::string& xTitle,
                    const std::string& yTitle, const std::string& title);

// The curves graph g drew, as the dump lists them (graph 2 adds the hydraulic control).
std::vector<plot::DumpSeries> DrawnSeries(int graph, const plot::PlotKit& kit);

}  // namespace orvane::graphs_dam
