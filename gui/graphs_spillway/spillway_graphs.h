// The spillway graphs of the result graph window (graph 12, the spillway geology, and the
// graphs of later parts), drawn through the plot kit from the spillway deck and the spillway
// simulator's graph files. Each window keeps its own records and line count in a
// SpillwayGraphState; the run-summary values come from RunSummary().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/graphs_shared/layers.h"
#include "gui/graphs_shared/profiles.h"
#include "gui/plot/graph_dump.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace orvane::graphs_spillway {

// The run-summary values the spillway graphs and the erosion results window read, taken in
// one place from the application's shared state.
struct RunSummaryValues {
  std::string ProjectDirectory;
  std::string SelectedEntry;
  std::vector<std::string> SummaryRowNames;
  int SummaryRowCount = 0;
  std::vector<std::string> SpillwayRowNames;
  int DisplayRowCount = 0;
  int SpillwayNumber = 0;
};
RunSummaryValues RunSummary();

// What a result window keeps of its spillway graphs between drawings.
struct SpillwayGraphState {
  explicit SpillwayGraphState(graphs_shared::ProfileOptions options = {}) : lines(options) {}
  graphs_shared::ProfileSet lines;
  int16_t ProfileCount = 0;
  graphs_shared::PointCounts counts{};
  graphs_shared::LayerTable layers;
  graphs_shared::GeologyRead geology;  // the graph file read last (its headings)
  graphs_shared::DeckValues deck;
  // The curves of the graph drawn last, in drawing order, for the graph dump.
  std::vector<plot::DumpSeries> drawn;
  // The notices of the files the drawing could not read whole (plot::DamageNotice).
  std::vector<std::string> damaged;
};

// The plot limits from before a drawing (a zoomed or panned view), put back once the drawing
// has set the graph's own extents.
struct KeptView {
  double xmin, xmax, ymin, ymax;
  static KeptView Of(const plot::PlotKit& k) { return {k.XMin, k.XMax, k.YMin, k.YMax}; }
  // Any view kept (the limits are 0 .. 0 before the first drawing).
  bool set() const { return !(xmin == 0 && xmax == 0); }
  // A view kept that is not empty.
  bool usable() const { return set() && xmin < xmax && ymin < ymax; }
  void Restore(plot::PlotKit& k) const {
    k.XMin = xmin;
    k.XMax = xmax;
    k.YMin = ymin;
    k.YMax = ymax;
  }
};

// Empties the state's profiles and point counts.
void ClearProfiles(SpillwayGraphState& s);

// Reads the profiles of the spillway deck into the emptied state and sorts the material layers
// of graph `graph` (its extents become the kit's); false when the deck has no geology or the
// layers have no extent, even with the spillway profile framing a flat geology.
bool ReadSortedProfiles(const std::string& spillwayDeckFile, SpillwayGraphState& s, int graph,
                        plot::PlotKit& k, const graphs_shared::SortOptions& options = {});

// What a spillway graph draws into.
struct SpillwayGraphTarget {
  plot::PlotKit& kit;
  plot::Surface& pic;
  SpillwayGraphState& state;
  std::string spillwayDeckFile;
  std::string controlFilePath;
  // Makes the picture visible when it is prepared.
  std::function<void()> show;
  // Draws the material legend panel of the graph with these names (may be empty).
  std::function<void(const std::vector<std::string>& names)> legend;
};

// Graph 12, "Spillway Geology": the material lines of the run's geology file ordered top to
// bottom in their colours, the valley floor and the material legend; the notice "Spillway
// Geology Graph Not Available" without a readable geology file. Ends in the wide axis scale
// it drew with.
void DrawASGeologyGraph(SpillwayGraphTarget& t, int graph = 12);

// Logs the legend rows for the graph dump and draws the panel.
void DrawLegendPanel(SpillwayGraphTarget& t, const std::vector<std::string>& names);

// The names of the legend: records 0 .. count - 1 that the geology file gave whole.
std::vector<std::string> MaterialNames(const SpillwayGraphState& s);

// Appends the drawn layers of the state's table (top row first) to `out`, or to its dump list.
void AppendDrawnLayers(const SpillwayGraphState& s, std::vector<plot::DumpSeries>& out);
void RecordDrawnLayers(SpillwayGraphState& s);

}  // namespace orvane::graphs_spillway
