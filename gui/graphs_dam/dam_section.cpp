/*
 * Draws graph 5 in one pass: the section reader fills the profile set, the shared sort builds the
 * layer table, and the shared drawing paints from both. Failure of either early step ends in the
 * notice.
 */
#include "gui/graphs_dam/dam_section.h"

#include "deck/vbconv.h"
#include "gui/graphs_dam/graph_common.h"
#include "gui/graphs_shared/layers.h"
#include "gui/plot/colors.h"

namespace orvane::graphs_dam {

void DrawDamGraph(DamGraphTarget& t, graphs_shared::ProfileSet& lines, int graph) {
  plot::PlotKit& k = t.kit;
  k.PlotKind = 1;
  t.damaged.clear();
  const detail::Remembered r = detail::Remember(k);
  for (int i = 0; i <= 7; ++i) k.Series[i].PointCount = 0;
  if (deck::VbTrim(t.controlFilePath).empty()) return;
  const graphs_shared::DamSection sec = graphs_shared::ReadDamData(t.controlFilePath, lines);
  k.SeriesCount = 1;
  graphs_shared::PointCounts counts{};
  counts[0] = lines[0].PointCount;
  graphs_shared::LayerTable table;
  if (!sec.listingRead ||
      !graphs_shared::SortVexaMaterial(lines, 1, graph, counts, true, k, table)) {
    // A listing that could not be read is named below the notice.
    if (!sec.listingRead) detail::NoteUnreadable(t, "OUT");
    detail::Prepare(t);
    k.DrawNotAvailable(t.pic, "Dam Graph Not Available");
    k.DrawDamageNotices(t.pic, t.damaged);
    return;
  }
  // The view was remembered before the sort, so putting it back here lets a zoomed frame win over
  // the extents the sort left.
  if (r.set()) detail::Restore(k, r);
  detail::Prepare(t);
  k.DrawNotAvailable(t.pic, "Dam");
  double xs = 0, ys = 0;
  k.DrawAxis(xs, ys, t.pic);
  k.DrawTic(xs, ys, t.pic);
  k.DrawLabel(t.pic, "Station (ft)", "Elevation (ft)");
  graphs_shared::VexaOptions vo;
  vo.valleyAtBottom = true;
  graphs_shared::DrawVexaGraph(t.pic, lines, table, k, sec.valleyFloor, vo);
  graphs_shared::RedrawAxisBox(k, t.pic);
  k.SetAxisScale(t.pic);
  // The ground line at the level of the section's fourth point.
  t.pic.ForeColor = plot::Lists().ColorList[1];
  t.pic.DrawWidth = 1;
  t.pic.DrawStyle = 0;
  const double y3 = lines[0].PY(3);
  // Mirrors the level within the frame, since Line gets its y measured from the opposite end: with
  // extents 100 to 200, level 130 is drawn at 170. The marker keeps the unmirrored level.
  const double m = k.YMin + k.YMax - y3;
  t.pic.Line(k.XMin, m, k.XMax, m);
  plot::LogMarker(t.pic, "ground", k.XMin, y3, k.XMax, y3);
  k.StoreViewAndRestore(graph);
}

}  // namespace orvane::graphs_dam
