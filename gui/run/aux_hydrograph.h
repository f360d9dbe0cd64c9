// The inflow of an auxiliary spillway from the routing table of the dam run's listing.
#pragma once

#include <string>

#include "gui/run/run_context.h"

namespace orvane::run {

// The hydrograph records of spillway n (1 to 3) for its deck, from the "Hydrograph Routing"
// table of the listing named like listingPath in the project directory (".OUT" added to a name
// without "."): a "HYD" card, the step card (step and first time), the spillway's outflow
// fields five to a card as the table prints them, "ENDTABLE"; CR LF lines. Empty when the
// listing has no routing table; empty after the message "Open Orvane Hydrograph File Error"
// when the listing cannot be read, a time is not a number or the table has fewer than two rows.
std::string BuildAuxHydrograph(RunContext& ctx, const std::string& listingPath, int spillway);

}  // namespace orvane::run
