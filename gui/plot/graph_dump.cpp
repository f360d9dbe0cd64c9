/*
 * Turns a drawn graph into tab-separated text lines. SeriesOfKit copies the curves out of a kit's
 * table, and DumpGraph combines such series with the event log, header and readouts. DumpGraph
 * scans the log once per kind of line, so the output order is fixed by the code, and log order
 * counts only within a kind.
 */
#include "gui/plot/graph_dump.h"

#include <algorithm>

#include "deck/vbconv.h"

namespace orvane::plot {

std::vector<DumpSeries> SeriesOfKit(const PlotKit& kit) {
  std::vector<DumpSeries> out;
  // A negative SeriesCount gives no series, and one above kMaxSeries is cut to it.
  const int count = std::clamp(kit.SeriesCount, 0, kMaxSeries);
  for (int i = 0; i < count; ++i) {
    const SeriesEntry& s = kit.Series[i];
    DumpSeries d;
    d.name = s.Name;
    // A negative PointCount becomes zero points below, so the series keeps its place and name.
    const int n = std::min<int>(s.PointCount, static_cast<int>(s.X.size()));
    d.x.assign(s.X.begin(), s.X.begin() + std::max(0, n));
    d.y.assign(s.Y.begin(), s.Y.begin() + std::max(0, n));
    out.push_back(std::move(d));
  }
  return out;
}

std::vector<std::string> DumpGraph(const DumpHeader& header, const std::vector<PlotEvent>& events,
                                   bool drawn, const std::vector<DumpSeries>& series,
                                   const std::vector<std::string>& readouts) {
  std::vector<std::string> out;
  const char T = '\t';
  // The one-character string is needed because a literal plus a char would be pointer arithmetic.
  out.push_back("window" + std::string(1, T) + header.window);
  if (!header.pageLabel.empty()) {
    out.push_back(header.pageLabel + T + std::to_string(header.page));
  }
  auto texts = [&](PlotEvent::Kind kind, const char* label) {
    for (const PlotEvent& e : events) {
      if (e.kind == kind) out.push_back(std::string(label) + T + deck::VbTrim(e.text));
    }
  };
  texts(PlotEvent::Title, "title");
  texts(PlotEvent::Notice, "notice");
  // A single logged event of whatever kind, such as a notice, suppresses this line.
  if (!drawn && events.empty()) out.push_back("empty");
  for (size_t i = 0; i < series.size(); ++i) {
    const DumpSeries& s = series[i];
    const size_t n = std::min(s.x.size(), s.y.size());
    std::string line =
        "series" + std::string(1, T) + std::to_string(i) + T + s.name + T + std::to_string(n);
    if (n == 0) {
      // Eight empty fields stand in for the eight numbers, so a series line has 12 fields either
      // way.
      for (int k = 0; k < 8; ++k) line += T;
    } else {
      float xmin = s.x[0], xmax = s.x[0], ymin = s.y[0], ymax = s.y[0];
      for (size_t k = 0; k < n; ++k) {
        // A NaN after the first point fails the comparison and leaves the extremes unchanged; one
        // in the first point stays.
        xmin = std::min(xmin, s.x[k]);
        xmax = std::max(xmax, s.x[k]);
        ymin = std::min(ymin, s.y[k]);
        ymax = std::max(ymax, s.y[k]);
      }
      // First point, last point, then ranges: (1,5) (2,3) (4,4) gives 1 5 4 4 1 4 3 5.
      for (float v : {s.x[0], s.y[0], s.x[n - 1], s.y[n - 1], xmin, xmax, ymin, ymax}) {
        line += T + ShortestText(v);
      }
    }
    out.push_back(line);
  }
  for (const PlotEvent& e : events) {
    if (e.kind != PlotEvent::Axes) continue;
    std::string line = "axes";
    for (double v : e.v) line += T + ShortestText(v);
    out.push_back(line);
  }
  auto joined = [&](PlotEvent::Kind kind, const char* label) {
    std::string line = label;
    // Tracks events rather than text, so blank labels still yield a line with empty fields.
    bool any = false;
    for (const PlotEvent& e : events) {
      if (e.kind == kind) {
        line += T + deck::VbTrim(e.text);
        any = true;
      }
    }
    if (any) out.push_back(line);
  };
  joined(PlotEvent::XLabel, "xlabels");
  joined(PlotEvent::YLabel, "ylabels");
  texts(PlotEvent::XTitle, "xtitle");
  texts(PlotEvent::YTitle, "ytitle");
  joined(PlotEvent::Legend, "legend");
  texts(PlotEvent::Text, "text");
  for (const PlotEvent& e : events) {
    if (e.kind != PlotEvent::Marker) continue;
    // Unlike titles and labels, marker text is written untrimmed.
    std::string line = "marker" + std::string(1, T) + e.text;
    for (int k = 0; k < 4; ++k) line += T + ShortestText(e.v[k]);
    out.push_back(line);
  }
  for (const PlotEvent& e : events) {
    if (e.kind == PlotEvent::Message)
      out.push_back("message" + std::string(1, T) + e.text + T + e.text2);
  }
  for (const std::string& r : readouts) out.push_back("readout" + std::string(1, T) + r);
  return out;
}

}  // namespace orvane::plot
