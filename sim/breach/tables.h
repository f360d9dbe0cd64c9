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

// The note, after the routing table, of a peak pool above the last elevation of the storage
// table or of an auxiliary spillway's rating table, whose values the run extended; nothing when
// the pool stays within them.
void WriteTablesExceededNote(const Model& m, const RunState& rs, simc::Channel& out);

}  // namespace orvane::breach
