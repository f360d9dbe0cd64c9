// Tabular data listing: one table of (elevation, value) pairs under a "Listing of Tabular Data-"
// heading, five pairs to a line.
#pragma once

#include <string_view>

#include "sim/breach/model.h"
#include "sim/common/format.h"

namespace orvane::breach {

// Lists the pairs (x(i), y(i)), i = 1..n of the 1-based columns x and y. kind chooses the value
// edit: 0 F8.0, 1 F8.2, 2 F8.5; any other kind writes the heading only. Pairs beyond the columns'
// size are not listed.
void OUTPUT(const Column& x, const Column& y, int n, simc::Channel& out, std::string_view title,
            int kind);

// The kind the main program chooses for a column: 1 when its last value is at most 10,000, else 0.
int OutputKind(const Column& y, int n);

}  // namespace orvane::breach
