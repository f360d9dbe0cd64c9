#include "gui/graphs_dam/result_graphs.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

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

namespace {

using namespace detail;

void Notice(DamGraphTarget& t, const std::string& text) {
  Prepare(t);
  t.kit.DrawNotAvailable(t.pic, text);
  t.kit.DrawDamageNotices(t.pic, t.damaged);
}

bool ResultExists(const DamGraphTarget& t, const char* ext) {
  const auto path = exchange::ResultFilePath(deck::VbTrim(t.controlFilePath), ext);
  // A regular file that can be read; opening a FIFO to find out would block.
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec) && ::access(path->c_str(), R_OK) == 0;
}

std::string NotAvailable(const std::string& title) {
  return title + " Graph Not Available";
}

// The listing could not be read: the notice, naming the file.
void Unreadable(DamGraphTarget& t, const std::string& title) {
  NoteUnreadable(t, "OUT");
  Notice(t, NotAvailable(title));
}

// The data sorted for the graph; the notice when they do not sort.
bool Sorted(DamGraphTarget& t, int graph, const std::string& notice) {
  if (t.kit.SortMaterial(graph)) return true;
  Notice(t, notice);
  return false;
}

// In the remembered view (when one was zoomed): title, axes, ticks, axis titles, curves with
// legend, title block, scale and view ending.
void DrawAll(DamGraphTarget& t, const Remembered& view, int graph, const std::string& title,
             const std::string& xTitle, const std::string& yTitle, bool ratingNote) {
  if (view.set()) Restore(t.kit, view);
  Prepare(t);
  DrawFrame(t, title, xTitle, yTitle, ratingNote ? 2 : 1);
  t.kit.DrawTitleBlock(t.pic, t.controlFilePath, ratingNote);
  Finish(t, graph);
}

int Capped(size_t n) {
  return static_cast<int>(std::min<size_t>(n, plot::kMaxPoints));
}

}  // namespace

void DrawRatingGraph(DamGraphTarget& t, int graph, int column, const std::string& xTitle,
                     const std::string& yTitle, const std::string& title) {
  PlotKit& k = t.kit;
  const auto [r, file, lines] = Begin(t, 7);
  if (!file) return;
  if (!lines) return Unreadable(t, title);
  const std::string notice = NotAvailable(title);
  k.SeriesCount = 1;
  plot::SeriesEntry& s = k.Series[0];
  int n = 0;
  if (column == 8) {
    const exchange::TailwaterRating tw = exchange::ReadTailwaterRating(*lines);
    if (!tw.found) return Notice(t, notice);
    n = Capped(tw.discharge.size());
    for (int i = 0; i < n; ++i) {
      s.Set(i, static_cast<float>(tw.discharge[i]), static_cast<float>(tw.elevation[i]));
    }
    s.Name = "Tailwater";
  } else {
    const exchange::RatingTable rt = exchange::ReadRatingTable(*lines);
    NoteDamage(t, "OUT", rt.damage);
    if (!rt.headingFound) return Notice(t, notice);
    n = Capped(rt.rows.size());
    for (int i = 0; i < n; ++i) {
      s.Set(i, static_cast<float>(rt.rows[i].principal), static_cast<float>(rt.rows[i].elevation));
    }
    s.Name = "PS";
  }
  s.PointCount = n;
  if (n == 0) return Notice(t, notice);
  if (!Sorted(t, graph, notice)) return;
  DrawAll(t, r, graph, title, xTitle, yTitle, graph == 10);
}

void DrawAuxRatingGraph(DamGraphTarget& t, int graph, const std::string& xTitle,
                        const std::string& yTitle, const std::string& title) {
  PlotKit& k = t.kit;
  const auto [r, file, lines] = Begin(t, 2);
  if (!file) return;
  if (!lines) return Unreadable(t, title);
  const std::string notice = NotAvailable(title);
  k.SeriesCount = 3;
  const exchange::RatingTable rt = exchange::ReadRatingTable(*lines);
  NoteDamage(t, "OUT", rt.damage);
  // Without an auxiliary spillway there is nothing to draw: the notice, not a blank frame.
  if (!rt.headingFound || rt.rows.empty() || rt.auxCount == 0) return Notice(t, notice);
  const int n = Capped(rt.rows.size());
  for (int a = 0; a < rt.auxCount; ++a) {
    plot::SeriesEntry& s = k.Series[a];
    for (int i = 0; i < n; ++i) {
      s.Set(i, static_cast<float>(rt.rows[i].aux[a]), static_cast<float>(rt.rows[i].elevation));
    }
    s.PointCount = n;
    s.Name = "Aux. " + std::to_string(a + 1);
  }
  k.SeriesCount = rt.auxCount;
  k.SortMaterial(graph);
  DrawAll(t, r, graph, title, xTitle, yTitle, graph == 10);
}

void DrawAllRatingGraph(DamGraphTarget& t, int graph, const std::string& xTitle,
                        const std::string& yTitle, const std::string& title) {
  PlotKit& k = t.kit;
  const auto [r, file, lines] = Begin(t, 4);
  if (!file) return;
  if (!lines) return Unreadable(t, title);
  const std::string notice = NotAvailable(title);
  k.SeriesCount = 5;
  const exchange::RatingTable rt = exchange::ReadRatingTable(*lines);
  NoteDamage(t, "OUT", rt.damage);
  if (!rt.headingFound || rt.rows.empty()) return Notice(t, notice);
  static const char* const kNames[6] = {"PS", "AS 1", "AS 2", "AS 3", "Overtop", "Total"};
  const int n = Capped(rt.rows.size());
  for (int c = 0; c < 6; ++c) {
    plot::SeriesEntry& s = k.Series[c];
    for (int i = 0; i < n; ++i) {
      const exchange::RatingRow& row = rt.rows[i];
      const double x = c == 0   ? row.principal
                       : c < 4  ? row.aux[c - 1]
                       : c == 4 ? row.overtop
                                : row.total;
      s.Set(i, static_cast<float>(x), static_cast<float>(row.elevation));
    }
    s.PointCount = n;
    s.Name = kNames[c];
  }
  k.SeriesCount = 6;
  k.SortMaterial(graph);
  DrawAll(t, r, graph, title, xTitle, yTitle, graph == 10);
}

namespace {

// Graphs 18 and 19: one column of a breach table against time.
void DrawBreachTable(DamGraphTarget& t, int graph, const char* ext, const std::string& yTitle,
                     const std::string& title) {
  PlotKit& k = t.kit;
  const auto [r, file, none] = Begin(t, 6, false);
  if (!file) return;
  const std::string notice = NotAvailable(title);
  if (!ResultExists(t, ext)) {
    // There but not a file that can be read: named, as a missing one is.
    if (exchange::ResultFilePath(deck::VbTrim(t.controlFilePath), ext)) {
      NoteUnreadable(t, ext);
      return Notice(t, notice);
    }
    // Missing while the listing says a breach started: no run without a headcut.
    if (NoteMissingBreachTable(t, ext)) return Notice(t, notice);
    // A run that stopped on an error wrote none: said, not taken for a run without a headcut.
    if (auto stopped = exchange::RunStoppedNotice(deck::VbTrim(t.controlFilePath))) {
      exchange::AddNotice(t.damaged, std::move(*stopped));
      return Notice(t, notice);
    }
    // Only the listing tells a run without a headcut: without it the listing is named.
    if (!ResultLines(t, "OUT")) {
      NoteUnreadable(t, "OUT");
      return Notice(t, notice);
    }
    return Notice(t, graph == 18 ? std::string("No Headcut Formed") : notice);
  }
  k.SeriesCount = 1;
  plot::SeriesEntry& s = k.Series[0];
  int n = 0;
  if (graph == 18) {
    const auto rows = ProgressionRows(t);
    if (!rows) NoteUnreadable(t, ext);
    if (!rows || rows->empty()) return Notice(t, notice);
    n = Capped(rows->size());
    for (int i = 0; i < n; ++i) {
      s.Set(i, static_cast<float>((*rows)[i].time), static_cast<float>((*rows)[i].station));
    }
    s.Name = "Station";
  } else {
    const auto rows = ErosionRows(t);
    if (!rows) NoteUnreadable(t, ext);
    if (!rows || rows->empty()) return Notice(t, notice);
    n = Capped(rows->size());
    for (int i = 0; i < n; ++i) {
      s.Set(i, static_cast<float>((*rows)[i].time), static_cast<float>((*rows)[i].width));
    }
    s.Name = "Width";
  }
  s.PointCount = n;
  if (!Sorted(t, graph, notice)) return;
  // A flat curve in a 0.2 window around its middle (also in a remembered view).
  if (r.set()) Restore(k, r);
  if (k.YMax - k.YMin < 0.1) {
    const double c = (k.YMax + k.YMin) / 2;
    k.YMax = c + 0.1;
    k.YMin = c - 0.1;
  }
  DrawAll(t, Remembered{}, graph, title, "Time (hrs)", yTitle, false);
}

}  // namespace

void DrawProfileGraph(DamGraphTarget& t) {
  PlotKit& k = t.kit;
  const auto [r, file, lines] = Begin(t, 7);
  if (!file) return;
  if (!lines) return Unreadable(t, "Dam Crest Profile");
  const std::string title = "Dam Crest Profile";
  const std::string notice = NotAvailable(title);
  k.SeriesCount = 1;
  const exchange::CrestProfile crest = exchange::ReadCrestProfile(*lines);
  plot::SeriesEntry& s = k.Series[0];
  const int n = Capped(crest.station.size());
  for (int i = 0; i < n; ++i) {
    s.Set(i, static_cast<float>(crest.station[i]), static_cast<float>(crest.elevation[i]));
  }
  s.PointCount = n;
  s.Name = "Crest";
  if (n == 0) return Notice(t, notice);
  if (!Sorted(t, 3, notice)) return;
  if (!r.set() && k.YMax - k.YMin < 10) {
    // A flat or nearly flat crest in a 10 ft window around its mean (halves to even).
    const double c = std::nearbyint((k.YMax + k.YMin) / 2);
    k.YMax = c + 5;
    k.YMin = c - 5;
  }
  DrawAll(t, r, 3, title, "Station (ft)", "Elevation (ft) ", false);
}

void DrawDischargeGraph(DamGraphTarget& t, int graph, const std::string& xTitle,
                        const std::string& yTitle, const std::string& title) {
  PlotKit& k = t.kit;
  const auto [r, file, lines] = Begin(t, 1);
  if (!file) return;
  if (!lines) return Unreadable(t, title);
  const std::string notice = NotAvailable(title);
  k.SeriesCount = 1;
  // The time base: the routing times, all at 0.
  const exchange::RoutingTable routing = exchange::ReadRoutingTable(*lines);
  NoteDamage(t, "OUT", routing.damage);
  if (!routing.headingFound || routing.values.empty()) return Notice(t, notice);
  if (routing.values.size() > static_cast<size_t>(plot::kMaxPoints)) return;
  plot::SeriesEntry& s = k.Series[0];
  const int base = static_cast<int>(routing.values.size());
  for (int i = 0; i < base; ++i) {
    s.Set(i, static_cast<float>(routing.values[i].Time().Or0()), 0.0f);
  }
  s.PointCount = base;
  const exchange::OvertopFlow flow = exchange::ReadOvertopFlow(*lines);
  NoteDamage(t, "OUT", flow.damage);
  if (flow.riprap && !flow.found) return Notice(t, notice);
  // Each row sets every routing time within 0.001 h of its time (the times rise, so the
  // matches are found by a search rather than a walk over the whole base).
  int last = 0;
  for (size_t j = 0; j < flow.time.size(); ++j) {
    const double tj = flow.time[j];
    const float* first =
        std::lower_bound(s.X.data(), s.X.data() + base, static_cast<float>(tj - 0.002),
                         [](float a, float b) { return a < b; });
    for (int i = static_cast<int>(first - s.X.data()); i < base; ++i) {
      const double d = static_cast<double>(s.X[i]) - tj;
      if (d >= 0.001) break;
      if (d > -0.001) {
        s.Y[i] = static_cast<float>(flow.discharge[j]);
        last = i;
      }
    }
  }
  s.Name = flow.found && !flow.riprap ? "Discharge" : "Discharge (cfs/ft)";
  // The unit discharge through the breach follows the last overtopping value; blank lines in
  // the breach table are passed over.
  if (ResultExists(t, "BRE")) {
    const auto bre = ErosionRows(t, exchange::BlankLines::PassOver);
    if (!bre) return Notice(t, notice);
    for (const exchange::ErosionRow& row : *bre) {
      ++last;
      if (last >= plot::kMaxPoints) return;
      s.Set(last, static_cast<float>(row.time), static_cast<float>(row.unitDischarge));
    }
    s.PointCount = last + 1;
  } else {
    // The overtopping part alone, with the breach table named when the run wrote one.
    NoteMissingBreachTable(t, "BRE");
    if (last == 0) return Notice(t, notice);
    s.PointCount = last + 1;
  }
  if (!Sorted(t, graph, notice)) return;
  DrawAll(t, r, graph, title, xTitle, yTitle, false);
}

void DrawStressGraph(DamGraphTarget& t, int graph, const std::string& xTitle,
                     const std::string& yTitle) {
  PlotKit& k = t.kit;
  const auto [r, file, lines] = Begin(t, 1);
  if (!file) return;
  if (!lines) return Unreadable(t, "Overtopping Stress");
  k.SeriesCount = 1;
  const exchange::EchoedOptions options = exchange::ReadEchoedOptions(*lines);
  const std::string title = options.riprap ? "Overtopping Unit Discharge" : "Overtopping Stress";
  const std::string notice = NotAvailable(title);
  const exchange::RoutingTable routing = exchange::ReadRoutingTable(*lines);
  NoteDamage(t, "OUT", routing.damage);
  if (!routing.headingFound || routing.values.empty()) return Notice(t, notice);
  if (routing.values.size() > static_cast<size_t>(plot::kMaxPoints)) return;
  plot::SeriesEntry& g = k.Series[0];
  plot::SeriesEntry& e = k.Series[1];
  const int base = static_cast<int>(routing.values.size());
  for (int i = 0; i < base; ++i) {
    const float x = static_cast<float>(routing.values[i].Time().Or0());
    g.Set(i, x, 0.0f);
    e.Set(i, x, 0.0f);
  }
  g.PointCount = e.PointCount = base;
  auto matches = [&](int i, double time) {
    return std::abs(static_cast<double>(g.X[i]) - time) < 0.001;
  };
  const exchange::StressTable stress = exchange::ReadStressTable(*lines);
  NoteDamage(t, "OUT", stress.damage);
  // Rows that end at a damaged one: the curves end at the last time a row was placed on, so
  // that the routing times after it draw no value the table did not give.
  int lastPlaced = -1;
  if (stress.found) {
    // One walk over the rising times: points before a row's time carry the effective value
    // forward, the points within 0.001 h of it take the row; with a breach analysed the
    // curves end at the first point where either reaches 100 %.
    int p = 0;
    bool cut = false;
    auto carry = [&](int i) {
      if (i > 0 && e.Y[i] < e.Y[i - 1]) e.Y[i] = e.Y[i - 1];
    };
    auto checkCut = [&](int i) {
      if (options.breach && (g.Y[i] >= 100.0f || e.Y[i] >= 100.0f)) {
        g.PointCount = i;
        e.PointCount = i + 1;
        cut = true;
      }
      return cut;
    };
    for (size_t j = 0; j < stress.time.size() && !cut; ++j) {
      const double tj = stress.time[j];
      while (p < base && static_cast<double>(g.X[p]) - tj <= -0.001) {
        carry(p);
        if (checkCut(p)) break;
        ++p;
      }
      for (int i = p; i < base && !cut && static_cast<double>(g.X[i]) - tj < 0.001; ++i) {
        if (!matches(i, tj)) continue;
        g.Y[i] = static_cast<float>(stress.gross[j]);
        e.Y[i] = static_cast<float>(stress.effective[j]);
        lastPlaced = i;
        checkCut(i);
      }
    }
    if (!cut && stress.damage) {
      g.PointCount = e.PointCount = lastPlaced + 1;
    } else if (!cut && !stress.time.empty()) {
      // The points after the last row's matches carry its value.
      const double last = stress.time.back();
      while (p < base && static_cast<double>(g.X[p]) - last < 0.001) ++p;
      for (int i = std::max(p, 1); i < base; ++i) carry(i);
    }
    g.Name = "Gross";
    e.Name = "Effective*t";
    k.SeriesCount = 2;
  } else {
    const exchange::RiprapTable riprap = exchange::ReadRiprapTable(*lines);
    NoteDamage(t, "OUT", riprap.damage);
    if (!riprap.found) return Notice(t, notice);
    int p = 0;
    bool cut = false;
    for (size_t j = 0; j < riprap.time.size() && !cut; ++j) {
      const double tj = riprap.time[j];
      while (p < base && static_cast<double>(g.X[p]) - tj <= -0.001) ++p;
      for (int i = p; i < base && static_cast<double>(g.X[i]) - tj < 0.001; ++i) {
        if (!matches(i, tj)) continue;
        g.Y[i] = static_cast<float>(riprap.percent[j]);
        lastPlaced = i;
        if (g.Y[i] >= 100.0f) {
          g.PointCount = i + 1;
          cut = true;
          break;
        }
      }
    }
    if (!cut && riprap.damage) g.PointCount = lastPlaced + 1;
    g.Name = "Allowable (%)";
  }
  if (!Sorted(t, graph, notice)) return;
  DrawAll(t, r, graph, title, xTitle, yTitle, false);
}

void DrawStructureGraph(DamGraphTarget& t, int pass, int graph, int column,
                        const std::string& xTitle, const std::string& yTitle,
                        const std::string& title) {
  PlotKit& k = t.kit;
  const auto [r, file, lines] = Begin(t, 1);
  if (!file) return;
  if (!lines) return Unreadable(t, title);
  const std::string notice = NotAvailable(title);
  k.SeriesCount = 1;
  exchange::ElevationPoints points;
  if (pass == 0) {
    points = exchange::ReadStructureColumn(*lines, column);
    if (!points.found) return Notice(t, notice);
    points.found = !points.value.empty();
    // A table with fewer than two values in the column: the generated volume table instead.
    if (points.value.size() <= 1) {
      points = exchange::ReadVolumeTable(*lines, false);
      NoteDamage(t, "OUT", points.damage);
      if (!points.found) return Notice(t, notice);
    }
  } else {
    points = exchange::ReadVolumeTable(*lines, true);
    NoteDamage(t, "OUT", points.damage);
    if (!points.found) return Notice(t, notice);
  }
  if (points.value.size() > static_cast<size_t>(plot::kMaxPoints)) return;
  plot::SeriesEntry& s = k.Series[0];
  const int n = static_cast<int>(points.value.size());
  for (int i = 0; i < n; ++i) {
    s.Set(i, static_cast<float>(points.value[i]), static_cast<float>(points.elevation[i]));
  }
  s.PointCount = n;
  s.Name = column == 4 ? "Area" : "Volume";
  if (!points.found) return Notice(t, notice);
  if (!k.SortMaterial(graph)) {
    if (pass == 0 && graph == 7) DrawStructureGraph(t, 1, graph, column, xTitle, yTitle, title);
    return;
  }
  DrawAll(t, r, graph, title, xTitle, yTitle, false);
}

void DrawHCTgraph(DamGraphTarget& t) {
  DrawBreachTable(t, 18, "HCT", "Position (ft)", "Headcut Position");
}

void DrawBREgraph(DamGraphTarget& t) {
  DrawBreachTable(t, 19, "BRE", "Width (ft)", "Headcut/Breach Width");
}

}  // namespace orvane::graphs_dam
