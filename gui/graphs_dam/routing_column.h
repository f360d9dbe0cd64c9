// One field of the listing's routing table as the dam graphs plot it, against the time of each
// row. A blank field gives no value: a spillway the dam does not have, the overtopping of a dam
// without spillways, the tailwater of a table-rated principal spillway before the breach. Such a
// row is left out of the curve, never drawn as 0, and the rows left out are named.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "exchange/listing.h"

namespace orvane::graphs_dam {

struct RoutingColumn {
  std::vector<float> time, value;     // the rows whose field holds a number, in table order
  std::size_t rows = 0;               // the rows looked at (at most the limit given)
  float firstTime = 0, lastTime = 0;  // the times of the first and last rows looked at
  std::size_t blank = 0;              // of them, the rows whose field is blank (left out)
  std::size_t leadingBlank = 0;       // the blank rows before the first row that gives a value
  // The times of the first and last blank rows and of the first row with a value, as the
  // listing writes them.
  std::string firstBlankTime, lastBlankTime, firstGivenTime;
};

// Field `field` (1 to 10) of the first `maxRows` rows of the table.
RoutingColumn ReadRoutingColumn(const exchange::RoutingTable& table, int field,
                                std::size_t maxRows);

// What the listing `file` does not give of `what` (a tailwater, a principal spillway discharge):
// "FILE gives no WHAT" when no row gives it, "FILE gives no WHAT before T h" when only the rows
// before time T leave it blank, else "FILE gives no WHAT at N times from A h to B h"; empty when
// every row gives it.
std::string BlankRowsNotice(const std::string& file, const std::string& what,
                            const RoutingColumn& column);

}  // namespace orvane::graphs_dam
