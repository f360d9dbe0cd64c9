// Graph 5, the dam cross-section: the section read from the dam listing (its TEMPLATE table,
// or the trapezoid of the echoed cards) drawn through the shared layer drawing, with the valley
// floor and the ground line.
#pragma once

#include "gui/graphs_dam/dam_graphs.h"
#include "gui/graphs_shared/dam_section_reader.h"
#include "gui/graphs_shared/profiles.h"

namespace orvane::graphs_dam {

// Graph 5, "Dam": the section, its valley-floor marker and the ground line at the level of
// its fourth point; "Dam Graph Not Available" when the section cannot be drawn. Series "Dam"
// in the dump; marker "ground".
void DrawDamGraph(DamGraphTarget& t, graphs_shared::ProfileSet& lines, int graph = 5);

}  // namespace orvane::graphs_dam
