// The dam simulator's result files as the dam graphs, the headcut advance and the erosion
// results window read them: whole files as lines, fields of their lines, and the readers of the
// listing and the breach tables (.HCT, .BRE) of the file library. Character positions are
// 1-based.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/text_input.h"

namespace orvane::graphs_dam {

// The lines of a text file (LF, CR LF or CR, a byte-order mark ignored); nullopt when it cannot
// be read or is no regular file of a readable size.
using exchange::ReadTextLines;

// The leading number of a field (blanks ignored, 0 when there is none).
double LeadingNumber(std::string_view field);

// The readers of the listing and the breach tables, where the graphs find them.
using exchange::BreachTableBody;
using exchange::DrawdownEvents;
using exchange::ErosionRow;
using exchange::LowestCrestElevation;
using exchange::ProgressionRow;
using exchange::ReadBreachTableLines;
using exchange::ReadDrawdown;
using exchange::ReadErosion;
using exchange::ReadProgression;
using exchange::ReadRoutingTable;
using exchange::RoutingTable;
using exchange::WholeNumber;

}  // namespace orvane::graphs_dam
