// Material layers of a profile: the top-to-bottom order of material lines (compared where
// their station ranges overlap), the extents of a graph drawn from them, and the drawing of the
// ordered lines with the "VALLEY FLOOR" marker. The ordering works on plain polylines so that
// every graph that stacks material lines can use it.
#pragma once

#include <optional>
#include <vector>

#include "gui/graphs_shared/profiles.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace orvane::graphs_shared {

// One line to be ordered: its stations (increasing) and elevations.
struct LayerLine {
  std::vector<double> x, y;
  int count() const { return static_cast<int>(std::min(x.size(), y.size())); }
  // Whether the stations never decrease (found once, on first use).
  bool Increasing() const;

 private:
  mutable signed char increasing_ = -1;
};

struct OrderOptions {
  // Stations and elevations compared in single precision.
  bool singlePrecision = false;
  // Exchanges allowed at one position before the scan moves on: crossing lines have no
  // top-to-bottom order and would be exchanged without end. 0 means 2 x the line count + 2.
  int exchangeLimit = 0;
  // Each pair of positions compared once, in a plain double loop: an exchange ends that pair
  // and the scan goes on with the next one, instead of comparing the new line at the position
  // again from the next position on (exchangeLimit then does not apply).
  bool singlePass = false;
};

// YINT: the elevation of layer lineB (from 1) at the station of point pointA (from 1) of layer
// lineA, interpolated between the bracketing points of lineB; -1 when the station lies
// outside lineB or an index is out of range.
double YINT(const std::vector<LayerLine>& layers, int lineA, int pointA, int lineB,
            const OrderOptions& options = {});

// STORDER: the layer numbers (from 1) from top to bottom in elements 1 .. layers.size() of the
// result (element 0 is 0; the result has layers.size() + 3 elements).
std::vector<int> STORDER(const std::vector<LayerLine>& layers, const OrderOptions& options = {});

// The ordered layers of a graph: row k (1 .. count) holds the record index drawn in that row,
// row 1 the lowest layer and row count the top one.
struct LayerTable {
  std::vector<int> order;        // LayerOrder column 1; element 0 unused
  std::vector<int> pointCounts;  // LayerPointCounts: element k - 1 for row k
  int count = 0;
  // The lines ordered last and their order: a redraw of the same lines (a zoom, a pan, the
  // next graph of the same run) takes the order again instead of comparing every pair.
  struct OrderCache {
    std::vector<LayerLine> lines;
    OrderOptions options;
    std::vector<int> order;
    bool valid = false;
  } orderCache;
};

struct SortOptions {
  OrderOptions order;
  int maxLayers = kProfileRecords;  // rows the layer table takes
  // A record whose points frame the graph when the layers alone have no height or no width
  // (a geology of one level line); -1 for none.
  int frameRecord = -1;
};

// SortVexaMaterial: the extents of records 0 .. count - 1 (points 0 .. PointCount - 1) into the
// kit's current extents, widened by options.frameRecord when they are degenerate; false when
// count < 1 or the extent is still degenerate. Otherwise the
// extents become graph's initial extents, and the table is filled (STORDER unless keepOrder or
// a single line). counts(k) bounds the points of record k that the ordering compares.
bool SortVexaMaterial(const ProfileSet& lines, int count, int graph, const PointCounts& counts,
                      bool keepOrder, plot::PlotKit& kit, LayerTable& table,
                      const SortOptions& options = {});

struct VexaOptions {
  // The valley-floor line and label in black instead of the foreground colour.
  bool blackValley = false;
  // The starting point read back in single precision.
  bool singleStart = true;
  // The marker also at the plot's bottom (the dam section, whose toe is its lowest point).
  bool valleyAtBottom = false;
};

// DrawVexaGraph: the layers of the table from the top row down in their colours (entry m + 14
// for record m), clipped to the kit's current extents, then the picture scaled to the wide
// axis scale and, when valleyFloor lies above the plot's bottom, the valley-floor line with
// its label "VALLEY FLOOR" (logged as the marker "valley").
void DrawVexaGraph(plot::Surface& pic, ProfileSet& lines, const LayerTable& table,
                   const plot::PlotKit& kit, std::optional<double> valleyFloor,
                   const VexaOptions& options = {});

// The axis box again over what was drawn, in the axis scale (no new scaling, not logged): in
// the kit's axis pen when axisPen is set, otherwise in the frame pen (colour entry 1, solid,
// one pixel).
void RedrawAxisBox(plot::PlotKit& k, plot::Surface& pic, bool axisPen = false);

// The colour entry of material record m (14 .. 109, starting again at 14 past 109).
int MaterialColorEntry(int m);

}  // namespace orvane::graphs_shared
