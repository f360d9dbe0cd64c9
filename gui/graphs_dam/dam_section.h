// Graph 5, the dam cross-section: the section read from the dam listing (its TEMPLATE table,
// or the trapezoid of the echoed cards) drawn through the spillway graphs' layer drawing, with
// the valley floor and the ground line.
#pragma once

#include <optional>
#include <string>

#include "gui/graphs_dam/dam_graphs.h"
#include "gui/graphs_spillway/profiles.h"

namespace orvane::graphs_dam {

// What readDamData found: the section is in record 0 of the set.
struct DamSection {
  bool listingRead = false;
  bool fromTemplate = false;
  std::optional<double> valleyFloor;  // the STROUTE echo, when the listing has one
};

// readDamData: the TEMPLATE rows (up to 3,002) or the four points of the trapezoid (no points
// when a slope is 0 or less) into record 0.
DamSection ReadDamData(const std::string& controlFilePath, graphs_spillway::ProfileSet& lines);

// Graph 5, "Dam": the section, its valley-floor marker and the ground line at the level of
// its fourth point; "Dam Graph Not Available" when the section cannot be drawn. Series "Dam"
// in the dump; marker "ground".
void DrawDamGraph(DamGraphTarget& t, graphs_spillway::ProfileSet& lines, int graph = 5);

}  // namespace orvane::graphs_dam
