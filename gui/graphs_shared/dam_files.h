// Fields of the dam simulator's result files as the dam graphs, the headcut advance and the
// erosion results window take them apart. The files themselves are read by the file library:
// the listing (exchange/listing.h), the breach tables (exchange/breach_tables.h) and the text
// input (exchange/text_input.h), which this header brings along for the graphs.
#pragma once

#include <string_view>

#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/text_input.h"

namespace orvane::graphs_shared {

// The leading number of a field (blanks ignored, 0 when there is none).
double LeadingNumber(std::string_view field);

}  // namespace orvane::graphs_shared
