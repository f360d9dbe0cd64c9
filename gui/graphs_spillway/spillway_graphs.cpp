/*
 * Reads the material profiles of a spillway deck, sorts them into layers and draws them as the
 * spillway geology graph with its legend. DrawASGeologyGraph leads: ReadSortedProfiles fills the
 * window's SpillwayGraphState and sets the kit's extents, then the axes, layers, ticks and legend
 * are drawn from both. The state outlives the drawing, so its curves and damage notices can be
 * read afterwards. RunSummary stands apart and copies values out of the application's shared
 * state.
 */
#include "gui/graphs_spillway/spillway_graphs.h"

#include <algorithm>

#include "gui/core/app_state.h"
#include "gui/graphs_spillway/legend.h"
#include "gui/plot/colors.h"

namespace orvane::graphs_spillway {

RunSummaryValues RunSummary() {
  const core::AppState& a = core::App();
  RunSummaryValues v;
  v.ProjectDirectory = a.ProjectDirectory;
  v.SelectedEntry = a.SelectedEntry;
  v.SummaryRowNames = a.SummaryRows.names;
  v.SummaryRowCount = a.SummaryRows.count;
  v.SpillwayRowNames = a.auxTable.SpillwayRows.names;
  v.DisplayRowCount = a.auxTable.SpillwayRows.count;
  v.SpillwayNumber = a.auxTable.SpillwayNumber;
  return v;
}

namespace {

// Sets the wide right margin for the length of a drawing.
class WideMargin {
 public:
  // The former setting is kept and put back by the destructor, so the early return of a failed
  // drawing restores it too.
  explicit WideMargin(plot::PlotKit& k) : k_(k), was_(k.Options.WideRightAlways) {
    k.Options.WideRightAlways = true;
  }
  ~WideMargin() { k_.Options.WideRightAlways = was_; }

 private:
  plot::PlotKit& k_;
  bool was_;
};

}  // namespace

// Only the counts are zeroed; coordinates and names stay in the records, so readers must go by the
// counts.
void ClearProfiles(SpillwayGraphState& s) {
  s.damaged.clear();
  for (int i = 0; i < graphs_shared::kProfileRecords; ++i) {
    s.counts[i] = 0;
    s.lines[i].PointCount = 0;
  }
}

bool ReadSortedProfiles(const std::string& spillwayDeckFile, SpillwayGraphState& s, int graph,
                        plot::PlotKit& k, const graphs_shared::SortOptions& options) {
  ClearProfiles(s);
  s.geology =
      graphs_shared::ReadSpillwayProfiles(spillwayDeckFile, s.lines, s.counts, s.ProfileCount);
  // Copied before the test below, so that a failed drawing can still show which files were
  // damaged.
  s.damaged = s.geology.damaged;
  if (!s.geology.geologyRead) return false;
  // A geology of one level line (a single material added with a flat top) has no height of
  // its own: the spillway profile frames it.
  graphs_shared::SortOptions o = options;
  // The spillway profile lies in the record after the materials' count: with a ProfileCount of 3
  // it is record 4.
  if (s.geology.profileRead) o.frameRecord = s.ProfileCount + 1;
  return graphs_shared::SortVexaMaterial(s.lines, s.ProfileCount, graph, s.counts, false, k,
                                         s.layers, o);
}

void DrawLegendPanel(SpillwayGraphTarget& t, const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    plot::PlotEvent e;
    e.kind = plot::PlotEvent::Legend;
    e.text = n;
    t.pic.Log(e);
  }
  // Called for an empty list as well, so that a failed drawing passes on no names instead of
  // leaving the earlier ones in place.
  if (t.legend) t.legend(names);
}

std::vector<std::string> MaterialNames(const SpillwayGraphState& s) {
  std::vector<std::string> names;
  // Only the materials read whole: a geology file cut inside a material block lists none of
  // the materials from that block on.
  const int n = std::clamp<int>(std::min<int>(s.ProfileCount, s.geology.materials), 0,
                                s.lines.Options().records);
  for (int i = 0; i < n; ++i) names.push_back(s.lines[i].MaterialName);
  return names;
}

void AppendDrawnLayers(const SpillwayGraphState& s, std::vector<plot::DumpSeries>& out) {
  // The layer table is indexed from 1 and walked from its last entry down, which puts the top row
  // first in the dump.
  for (int k = s.layers.count; k >= 1; --k) {
    const int m = s.layers.order[k];
    if (!s.lines.ValidRecord(m)) continue;
    const graphs_shared::ProfileLine& l = s.lines[m];
    plot::DumpSeries d;
    d.name = l.MaterialName;
    // The point count is capped by the stored X values, and a negative count gives an empty curve.
    const int n = std::max(0, std::min<int>(l.PointCount, static_cast<int>(l.X.size())));
    for (int j = 0; j < n; ++j) {
      d.x.push_back(static_cast<float>(l.X[j]));
      d.y.push_back(static_cast<float>(l.Y[j]));
    }
    out.push_back(std::move(d));
  }
}

// This appends, so s.drawn has to be emptied before a new drawing, as DrawASGeologyGraph does.
void RecordDrawnLayers(SpillwayGraphState& s) {
  AppendDrawnLayers(s, s.drawn);
}

void DrawASGeologyGraph(SpillwayGraphTarget& t, int graph) {
  plot::PlotKit& k = t.kit;
  SpillwayGraphState& s = t.state;
  const WideMargin wide(k);
  // Taken before the read, because sorting the layers overwrites the kit's limits.
  const KeptView kept = KeptView::Of(k);
  s.drawn.clear();
  if (!ReadSortedProfiles(t.spillwayDeckFile, s, graph, k)) {
    plot::ClearGraphPicture(t.pic, t.show);
    k.DrawNotAvailable(t.pic, "Spillway Geology Graph Not Available");
    k.DrawDamageNotices(t.pic, s.damaged);
    kept.Restore(k);
    DrawLegendPanel(t, {});
    return;
  }
  // A zoomed or panned view replaces the new extents; on a first drawing the limits are 0 to 0,
  // not usable, and the graph's own extents stand.
  if (kept.usable()) kept.Restore(k);
  plot::ClearGraphPicture(t.pic, t.show);
  k.DrawNotAvailable(t.pic, "Spillway Geology");
  k.DrawDamageNotices(t.pic, s.damaged);
  k.DrawTitleBlock(t.pic, t.controlFilePath, false);
  double xs = 0, ys = 0;
  // The axis step values xs and ys are passed on to DrawTic below, so the axis has to be drawn
  // first.
  k.DrawAxis(xs, ys, t.pic);
  k.DrawLabel(t.pic, "Station (ft)", "Elevation (ft)");
  graphs_shared::DrawVexaGraph(t.pic, s.lines, s.layers, k,
                               graphs_shared::ValleyFloorOf(s.geology.header[2]));
  RecordDrawnLayers(s);
  graphs_shared::RedrawAxisBox(k, t.pic);
  // The tick values keep clear of the legend panel laid over the picture.
  if (t.legend) KeepLegendPanelArea(t.pic);
  k.DrawTic(xs, ys, t.pic);
  DrawLegendPanel(t, MaterialNames(s));
  k.SetAxisScale(t.pic);
  k.StoreViewAndRestore(graph);
}

}  // namespace orvane::graphs_spillway
