/*
 * Draws the dam routing results from the output file as time graphs: discharges together, head
 * over the crest, or one water level with its markers. The drawing functions share one path: Begin
 * supplies the text lines, a routing column is copied into the kit's series, the extents are
 * settled, then come the frame, title block and Finish. Input that cannot be plotted ends in a
 * notice instead. Series and extents live in the shared kit, so the order of steps matters, and
 * DrawnSeries must run while the kit still holds the graph.
 */
#include "gui/graphs_dam/dam_graphs.h"

#include <algorithm>

#include "deck/cards.h"
#include "deck/vbconv.h"
#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/result_files.h"
#include "exchange/text_input.h"
#include "gui/graphs_dam/graph_common.h"
#include "gui/plot/colors.h"

namespace orvane::graphs_dam {

using plot::PlotKit;
using plot::Surface;

namespace {

constexpr int kGraph0Rows = 20000;

using namespace detail;

// Replaces the graph with a message. Damage has to be noted on the target before this call,
// because the damage notices are drawn here as the last step.
void Notice(DamGraphTarget& t, const std::string& title) {
  Prepare(t);
  t.kit.DrawNotAvailable(t.pic, title + " Graph Not Available");
  t.kit.DrawDamageNotices(t.pic, t.damaged);
}

}  // namespace

void DrawHydrographs(DamGraphTarget& t) {
  PlotKit& k = t.kit;
  const auto [r, file, lines] = Begin(t, 6);
  if (!file) return;
  if (!lines) {
    NoteUnreadable(t, "OUT");
    return Notice(t, "Hydrograph");
  }
  const exchange::RoutingTable table = exchange::ReadRoutingTable(*lines);
  NoteDamage(t, "OUT", table.damage);
  if (!table.headingFound || table.values.empty()) return Notice(t, "Hydrograph");
  static const char* const kNames[7] = {"Inflow", "PS", "AS1", "AS2", "AS3", "Overtop", "Total"};
  static const char* const kWhat[7] = {"inflow",
                                       "principal spillway discharge",
                                       "auxiliary spillway 1 discharge",
                                       "auxiliary spillway 2 discharge",
                                       "auxiliary spillway 3 discharge",
                                       "overtopping discharge",
                                       "total discharge"};
  // Only the maxima grow in the loop, so both axes start at 0 and a negative discharge does not
  // extend the plot.
  k.XMin = k.XMax = k.YMin = k.YMax = 0;
  for (int f = 0; f < 7; ++f) {
    // Table columns 2 to 8 hold the seven discharges in the order of kNames: f = 0 reads column 2
    // (inflow) and f = 6 reads column 8 (total).
    const RoutingColumn c = ReadRoutingColumn(table, f + 2, kGraph0Rows);
    // Each outlet keeps its place (and so its colour and line); a column that no row gives is
    // an outlet the dam does not have, which draws no curve.
    if (!c.time.empty()) NoteBlankRows(t, kWhat[f], c);
    plot::SeriesEntry& s = k.Series[f];
    const int n = static_cast<int>(c.time.size());
    for (int i = 0; i < n; ++i) {
      s.Set(i, c.time[i], c.value[i]);
      if (c.time[i] > k.XMax) k.XMax = c.time[i];
      if (c.value[i] > k.YMax) k.YMax = c.value[i];
    }
    // Set for an empty column too, so the series then counts no points.
    s.PointCount = n;
    s.Name = kNames[f];
  }
  k.SeriesCount = 7;
  Prepare(t);
  if (r.set()) Restore(k, r);
  DrawFrame(t, "Hydrographs", "Time (hrs)", "Discharge (cfs)");
  k.DrawTitleBlock(t.pic, t.controlFilePath, false);
  Finish(t, 0);
}

// Plots the level above the lowest crest, with 0 for any level at or below it. The caller's column
// is one less than the table column that is read.
void DrawHeadGraph(DamGraphTarget& t, int graph, int column, const std::string& xTitle,
                   const std::string& yTitle, const std::string& title) {
  PlotKit& k = t.kit;
  const auto [r, file, lines] = Begin(t, 6);
  if (!file) return;
  if (!lines) {
    NoteUnreadable(t, "OUT");
    return Notice(t, title);
  }
  const auto crest = exchange::LowestCrestElevation(*lines);
  if (!crest) return Notice(t, title);
  k.SeriesCount = 1;
  const exchange::RoutingTable table = exchange::ReadRoutingTable(*lines);
  NoteDamage(t, "OUT", table.damage);
  if (!table.headingFound || table.values.empty()) return Notice(t, title);
  const RoutingColumn level = ReadRoutingColumn(table, column + 1, plot::kMaxPoints);
  NoteBlankRows(t, "reservoir level", level);
  if (level.time.empty()) return Notice(t, title);
  plot::SeriesEntry& s = k.Series[0];
  const int rows = static_cast<int>(level.time.size());
  const float crestF = static_cast<float>(*crest);
  for (int row = 0; row < rows; ++row) {
    const float e = level.value[row];
    // The test is made in float because the level is a float. With a crest of 100.3 the same level
    // is held as about 100.300003, which a double comparison would turn into a tiny head instead
    // of 0. The subtraction itself keeps the crest's double precision.
    const float y = crestF < e ? static_cast<float>(static_cast<double>(e) - *crest) : 0.0f;
    s.Set(row, level.time[row], y);
  }
  s.PointCount = rows;
  s.Name = "Head";
  if (!k.SortMaterial(graph)) return Notice(t, title);
  Prepare(t);
  if (r.set()) Restore(k, r);
  // A flat curve would give the axis no height. A head of 0 throughout becomes the range -0.0001
  // to 0.0001.
  if (k.YMax - k.YMin < 0.0001) {
    k.YMax += 0.0001;
    k.YMin -= 0.0001;
  }
  DrawFrame(t, title, xTitle, yTitle, graph == 10 ? 2 : 1);
  k.DrawTitleBlock(t.pic, t.controlFilePath, graph == 10);
  Finish(t, graph);
}

// Plots one level column against time. Column 9 is the reservoir level and also gets the hydraulic
// control curve or, without one, crosses at the drawdown events; another column is named as
// tailwater.
void DrawHydrograph(DamGraphTarget& t, int graph, int column, const std::string& xTitle,
                    const std::string& yTitle, const std::string& title) {
  PlotKit& k = t.kit;
  const auto [r, file, lines] = Begin(t, 6);
  if (!file) return;
  if (!lines) {
    NoteUnreadable(t, "OUT");
    return Notice(t, title);
  }
  const exchange::DrawdownEvents dd = exchange::ReadDrawdown(*lines);
  // Stays 1 although Series[1] is filled below: the control curve is drawn by hand, and
  // DrawnSeries adds it separately.
  k.SeriesCount = 1;
  const exchange::RoutingTable table = exchange::ReadRoutingTable(*lines);
  NoteDamage(t, "OUT", table.damage);
  if (!table.headingFound || table.values.empty()) return Notice(t, title);
  const RoutingColumn levels = ReadRoutingColumn(table, column, plot::kMaxPoints);
  NoteBlankRows(t, column == 9 ? "reservoir level" : "tailwater", levels);
  if (levels.time.empty()) return Notice(t, title);
  plot::SeriesEntry& s0 = k.Series[0];
  const int rows = static_cast<int>(levels.time.size());
  for (int row = 0; row < rows; ++row) s0.Set(row, levels.time[row], levels.value[row]);
  s0.PointCount = rows;
  s0.Name = "Level";
  if (!k.SortMaterial(graph)) return Notice(t, title);
  // Rows left out for a blank level keep their place on the time axis, which spans the table.
  k.XMin = std::min(k.XMin, static_cast<double>(levels.firstTime));
  k.XMax = std::max(k.XMax, static_cast<double>(levels.lastTime));

  plot::SeriesEntry& s1 = k.Series[1];
  s1.Name = "Hydraulic control";
  if (column == 9) {
    // The whole rows of the breach table; its damage is named, and the graph is drawn without
    // the curve when the table cannot be read at all.
    if (const auto erosion = ErosionRows(t)) {
      const int n = static_cast<int>(std::min<size_t>(erosion->size(), plot::kMaxPoints));
      for (int i = 0; i < n; ++i) {
        s1.Set(i, static_cast<float>((*erosion)[i].time),
               static_cast<float>((*erosion)[i].controlElevation));
      }
      s1.PointCount = n;
    }
    for (int i = 0; i < s1.PointCount; ++i) {
      if (s1.X[i] > k.XMax) k.XMax = s1.X[i];
    }
  }
  for (int e = 0; e < 3; ++e) {
    const double time = dd.time[e];
    // A negative time marks an event that did not occur.
    if (time < 0) continue;
    if (time > k.XMax) k.XMax = time;
    // An event is appended only if it is later than the last point and there is room, which keeps
    // the curve running forward in time. If the rows end at 24 and the events are at 20, 30 and
    // 36, only 30 and 36 are added, and XMax becomes 36.
    if (s0.PointCount > 0 &&
        s0.PointCount<plot::kMaxPoints&& static_cast<float>(time)> s0.X[s0.PointCount - 1]) {
      s0.Set(s0.PointCount, static_cast<float>(time), static_cast<float>(dd.level[e]));
      ++s0.PointCount;
    }
    if (time < k.XMin) k.XMin = time;
  }
  // The axis takes in every point drawn on it: the hydraulic control and the drawdown levels
  // appended to the curve lie outside the extents of the routing rows when the water stays high.
  IncludeY(k, s0, rows);
  IncludeY(k, s1);
  // A redraw starts from these, as the first drawing does.
  k.StoreInitialExtents(graph);
  // Must follow StoreInitialExtents, or the restored range would be stored as the graph's initial
  // one.
  if (r.set()) Restore(k, r);
  if (k.YMax - k.YMin < 0.0001) {
    k.YMax += 0.0001;
    k.YMin -= 0.0001;
  }
  Prepare(t);
  DrawFrame(t, title, xTitle, yTitle, graph == 10 ? 2 : 1);

  if (column == 9) {
    Surface& pic = t.pic;
    const double xr = k.XMax - k.XMin, yr = k.YMax - k.YMin;
    // Mirrors an elevation for CurrentY and LineTo, where larger values lie lower. With a range of
    // 100 to 120, elevation 105 maps to 115. LogMarker is given the elevation unmirrored.
    auto m = [&](double e) { return k.YMin + k.YMax - e; };
    auto markerPen = [&]() {
      pic.Mode = plot::DrawMode::Blackness;
      pic.DrawWidth = 1;
      pic.ForeColor = plot::Lists().ColorList[1];
    };
    if (s1.PointCount > 0) {
      const double t0 = s1.X[0], e0 = s1.Y[0];
      markerPen();
      pic.CurrentX = t0;
      pic.CurrentY = m(e0);
      for (int i = 1; i < s1.PointCount; ++i) {
        const double ti = s1.X[i], ei = s1.Y[i];
        // A point outside the ranges is skipped without moving the pen, so the next one inside is
        // joined to the last position. If the first elevation is at or below YMin, no segment is
        // drawn.
        if (pic.CurrentY < k.YMax && static_cast<float>(k.YMin) <= ei && ei <= k.YMax &&
            k.XMin <= ti && ti <= k.XMax) {
          pic.LineTo(ti, m(ei));
        }
      }
      pic.CurrentX = k.XMin + 0.05 * xr;
      pic.CurrentY = m(e0);
      if (pic.CurrentY < k.YMax) {
        // The first control elevation serves as the dam crest. Its line runs from 5% of the time
        // range to the first control point, and is left out if that point comes sooner.
        if (t0 > k.XMin + 0.05 * xr) {
          plot::LogMarker(pic, "crest", k.XMin + 0.05 * xr, e0, t0, e0);
          pic.LineTo(t0, m(e0));
        }
        pic.CurrentX = k.XMin + 0.25 * xr;
        pic.CurrentY = m(e0) + 0.066 * yr;
        pic.Print("DAM CREST ELEVATION");
      }
    } else if (dd.time[0] >= 0) {
      for (int e = 0; e < 3; ++e) {
        const double tt = dd.time[e], ee = dd.level[e];
        // Tested against the current extents, so a restored range hides the events outside it.
        if (tt < 0 || tt < k.XMin || tt > k.XMax || ee < k.YMin || ee > k.YMax) continue;
        markerPen();
        plot::LogMarker(pic, "cross", tt, ee, tt, ee);
        // The arms reach 2% of the time range to either side and 3% of the level range up and
        // down. The horizontal arm is dropped on the bottom edge and the vertical one on the right
        // edge.
        pic.CurrentX = tt - 0.02 * xr;
        pic.CurrentY = m(ee);
        if (pic.CurrentY < k.YMax) pic.LineTo(tt + 0.02 * xr, m(ee));
        pic.CurrentX = tt;
        pic.CurrentY = m(ee) - 0.03 * yr;
        if (tt < k.XMax) pic.LineTo(tt, m(ee) + 0.03 * yr);
      }
    }
  }
  k.DrawTitleBlock(t.pic, t.controlFilePath, graph == 10);
  Finish(t, graph);
}

// Lists the curves of the graph now in the kit. For graph 2 the control curve is added from
// Series[1], since SeriesCount does not include it.
std::vector<plot::DumpSeries> DrawnSeries(int graph, const PlotKit& kit) {
  std::vector<plot::DumpSeries> out = plot::SeriesOfKit(kit);
  if (graph == 2 && kit.SeriesCount == 1 && kit.Series[1].PointCount > 0) {
    const plot::SeriesEntry& s = kit.Series[1];
    plot::DumpSeries d;
    d.name = s.Name;
    // Copies only the first PointCount entries, as the arrays may hold more than the points in
    // use.
    d.x.assign(s.X.begin(), s.X.begin() + s.PointCount);
    d.y.assign(s.Y.begin(), s.Y.begin() + s.PointCount);
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace orvane::graphs_dam
