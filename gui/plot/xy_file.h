// The series file of the kit's small host window: lines "x y"; a line "# NAME" starts a series
// called NAME; blank lines are skipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gui/plot/graph_dump.h"

namespace orvane::plot {

struct XyFile {
  std::vector<DumpSeries> series;
  std::string error;  // why the file could not be read; empty when it was
};

XyFile ReadXyFile(const std::string& path);

}  // namespace orvane::plot
