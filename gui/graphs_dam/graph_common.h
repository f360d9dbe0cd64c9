// Small helpers shared by the dam graphs: the remembered frame of a graph, the run's result
// files, the cleared picture and the parts of a drawing every graph has.
#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "deck/vbconv.h"
#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/result_files.h"
#include "exchange/text_input.h"
#include "gui/graphs_dam/dam_graphs.h"
#include "gui/graphs_dam/routing_column.h"
#include "gui/plot/colors.h"
#include "gui/plot/plot_kit.h"

namespace orvane::graphs_dam::detail {

struct Remembered {
  double xmin, xmax, ymin, ymax;
  bool set() const { return xmin != 0 || xmax != 0; }
};

inline Remembered Remember(const plot::PlotKit& k) {
  return {k.XMin, k.XMax, k.YMin, k.YMax};
}

inline void Restore(plot::PlotKit& k, const Remembered& r) {
  k.XMin = r.xmin;
  k.XMax = r.xmax;
  k.YMin = r.ymin;
  k.YMax = r.ymax;
}

// The lines of the run's result file with that extension; none when it is missing or cannot
// be read. The breach tables are read by their own readers (exchange/breach_tables.h).
inline std::optional<std::vector<std::string>> ResultLines(const DamGraphTarget& t,
                                                           const char* ext) {
  const auto path = exchange::ResultFilePath(deck::VbTrim(t.controlFilePath), ext);
  if (!path) return std::nullopt;
  return exchange::ReadTextLines(*path);
}

// Notes that the run's result file with that extension holds a row or block that could not be
// read whole; the drawing names it below its title.
inline void NoteDamage(DamGraphTarget& t, const char* ext, const exchange::Damage& damage) {
  if (!damage) return;
  const auto path = exchange::ResultFilePath(deck::VbTrim(t.controlFilePath), ext);
  const std::string notice = plot::DamageNotice(path.value_or(ext), damage.line);
  if (std::find(t.damaged.begin(), t.damaged.end(), notice) == t.damaged.end())
    t.damaged.push_back(notice);
}

// The run's result file with that extension could not be read (missing, or no file that can be
// read): named below the notice, so that a missing file is not taken for an empty result.
inline void NoteUnreadable(DamGraphTarget& t, const char* ext) {
  exchange::AddNotice(t.damaged,
                      exchange::UnreadableResultNotice(deck::VbTrim(t.controlFilePath), ext));
}

// The rows of a routing column left out for a blank field, named below the title as what the
// listing does not give (BlankRowsNotice); nothing when every row gives it.
inline void NoteBlankRows(DamGraphTarget& t, const std::string& what, const RoutingColumn& c) {
  const std::string control = deck::VbTrim(t.controlFilePath);
  const auto path = exchange::ResultFilePath(control, "OUT");
  const std::string name = path ? std::filesystem::path(*path).filename().string()
                                : exchange::ResultFileName(control, "OUT");
  const std::string notice = BlankRowsNotice(name, what, c);
  if (!notice.empty()) exchange::AddNotice(t.damaged, notice);
}

// Widens the current y extents to take in the points of a series from `from` on, drawn over
// extents that were not computed from them, so that none is cut off at the frame.
inline void IncludeY(plot::PlotKit& k, const plot::SeriesEntry& s, int from = 0) {
  const int n = std::min<int>(s.PointCount, static_cast<int>(s.Y.size()));
  for (int i = std::max(0, from); i < n; ++i) {
    k.YMin = std::min(k.YMin, static_cast<double>(s.Y[i]));
    k.YMax = std::max(k.YMax, static_cast<double>(s.Y[i]));
  }
}

// A breach table (ext "HCT" or "BRE") that is missing while the run's listing says the run wrote
// it (a breach started): named below the notice, so that the graph is not taken for that of a
// run without a breach. True when so.
inline bool NoteMissingBreachTable(DamGraphTarget& t, const char* ext) {
  if (!exchange::BreachTableMissing(deck::VbTrim(t.controlFilePath), ext)) return false;
  NoteUnreadable(t, ext);
  return true;
}

// The whole rows of the run's breach tables, by their readers, the damage noted; none when
// missing (named when the listing says the run wrote it) or unreadable.
inline std::optional<std::vector<exchange::ProgressionRow>> ProgressionRows(DamGraphTarget& t) {
  const auto path = exchange::ResultFilePath(deck::VbTrim(t.controlFilePath), "HCT");
  if (!path) {
    NoteMissingBreachTable(t, "HCT");
    return std::nullopt;
  }
  auto table = exchange::ReadProgressionFile(*path);
  if (!table) return std::nullopt;
  NoteDamage(t, "HCT", table->damage);
  return std::move(table->rows);
}
inline std::optional<std::vector<exchange::ErosionRow>> ErosionRows(
    DamGraphTarget& t, exchange::BlankLines blanks = exchange::BlankLines::EndTable) {
  const auto path = exchange::ResultFilePath(deck::VbTrim(t.controlFilePath), "BRE");
  if (!path) {
    NoteMissingBreachTable(t, "BRE");
    return std::nullopt;
  }
  auto table = exchange::ReadErosionFile(*path, blanks);
  if (!table) return std::nullopt;
  NoteDamage(t, "BRE", table->damage);
  return std::move(table->rows);
}

struct GraphStart {
  Remembered view;                                // the zoomed view before the drawing
  bool file = false;                              // a control file is open
  std::optional<std::vector<std::string>> lines;  // the run's listing, when read
};

// How every graph of a run starts: a line graph whose zoomed view is remembered, series 0 to
// upTo emptied and, with a control file open and withListing, the run's listing read.
inline GraphStart Begin(DamGraphTarget& t, int upTo, bool withListing = true) {
  plot::PlotKit& k = t.kit;
  k.PlotKind = 1;
  GraphStart start{Remember(k), !deck::VbTrim(t.controlFilePath).empty(), std::nullopt};
  t.damaged.clear();
  for (int i = 0; i <= upTo; ++i) k.Series[i].PointCount = 0;
  if (start.file && withListing) {
    start.lines = ResultLines(t, "OUT");
    // A listing cut short (it ends before "End of Run") is named by every graph drawn from it,
    // whether or not the graph's own table was cut: a table missing from it is no empty result.
    if (start.lines && !exchange::DamListingFinished(*start.lines)) {
      exchange::Damage cut;
      cut.Note(start.lines->empty() ? 0 : start.lines->size() - 1);
      NoteDamage(t, "OUT", cut);
    }
  }
  return start;
}

// A cleared, visible picture with solid lines in the graph background.
inline void Prepare(DamGraphTarget& t) {
  t.pic.BackColor = plot::Lists().ColorList[0];
  t.pic.DrawStyle = 0;
  t.pic.Mode = plot::DrawMode::Copy;
  t.pic.DrawWidth = 1;
  t.pic.Cls();
  if (t.show) t.show();
}

// Axes, ticks, titles and curves of a prepared picture, the plot box leaving room below the x
// title for the title block's lines that the graph prints next (footLines).
inline void DrawFrame(DamGraphTarget& t, const std::string& title, const std::string& xTitle,
                      const std::string& yTitle, int footLines = 1) {
  t.kit.FootLines = footLines;
  t.kit.DrawNotAvailable(t.pic, title);
  t.kit.DrawDamageNotices(t.pic, t.damaged);
  double xs = 0, ys = 0;
  t.kit.DrawAxis(xs, ys, t.pic);
  t.kit.DrawTic(xs, ys, t.pic);
  t.kit.DrawLabel(t.pic, xTitle, yTitle);
  t.kit.DrawLegend(t.pic);
}

// The scale of the axes kept on the picture and the view stored for graph `graph`.
inline void Finish(DamGraphTarget& t, int graph) {
  t.kit.SetAxisScale(t.pic);
  t.kit.StoreViewAndRestore(graph);
}

}  // namespace orvane::graphs_dam::detail
