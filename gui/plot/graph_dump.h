// The text dump of a drawn graph: one item a line, fields separated by one TAB, taken from the
// picture's drawing log and the series the graph drew.
#pragma once

#include <string>
#include <vector>

#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace orvane::plot {

// A curve as drawn: its name and points (single precision).
struct DumpSeries {
  std::string name;
  std::vector<float> x, y;
};

// The series 0 .. SeriesCount - 1 of a kit's table, named as in the table.
std::vector<DumpSeries> SeriesOfKit(const PlotKit& kit);

struct DumpHeader {
  std::string window;     // "xy", "result", "erosion"
  std::string pageLabel;  // "graph" or "tab"; empty for none
  int page = 0;
};

// The lines of the dump: window, graph/tab, title, notice, empty, series, axes, xlabels,
// ylabels, xtitle, ytitle, legend, text, marker, message, readout.
std::vector<std::string> DumpGraph(const DumpHeader& header, const std::vector<PlotEvent>& events,
                                   bool drawn, const std::vector<DumpSeries>& series,
                                   const std::vector<std::string>& readouts);

}  // namespace orvane::plot
