// The routing table (Hydrograph Routing) and the spillway and overtop discharge rating table of
// the listing. Their columns depend on the principal spillway and the number of auxiliary
// spillways; the field positions are fixed, as later readers take them by column.
#pragma once

#include "sim/breach/model.h"
#include "sim/breach/timeloop.h"
#include "sim/common/format.h"

namespace orvane::breach {

// The breach marker of a row at time t ("<-SurfFail", "<-BrchInit", "<-BrchForm" or blanks).
const char* BreachMarker(double t, const RunState& rs);

// The Hydrograph Routing table, with its title, heading and the tailwater note.
void WriteRoutingTable(const Model& m, const RunState& rs, simc::Channel& out);

// The Spillway and Overtop Discharge Rating table on the expanded storage table's elevations.
void WriteRatingTable(Model& m, const RunState& rs, simc::Channel& out);

}  // namespace orvane::breach
