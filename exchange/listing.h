// The dam simulator's listing (NAME.OUT) as the programs outside the simulator read it: the
// routing table, the drawdown sentences and the echoed crest profile. The readers take the
// listing's lines (exchange::ReadTextLines) and return plain data; callers do their own
// presentation.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::exchange {

// The routing table: the first line at or after `from` whose text is "Hydrograph Routing",
// its units line (the first line of the next eleven that starts with "(hr)", blank lines
// allowed before it) and the rows after the units line, up to the first blank line, a line
// "Spillway and Overtop Discharge Rating" or the end of the file (its last line included). A
// table without a units line has no rows.
struct RoutingTable {
  bool headingFound = false;
  bool unitsFound = false;
  std::size_t heading = 0;  // index of the heading line
  std::size_t end = 0;      // index of the first line after the rows (lines.size() at the end)
  std::vector<std::string> rows;
};
RoutingTable ReadRoutingTable(const std::vector<std::string>& lines, std::size_t from = 0);

// The drawdown events: start, target reached, final level (time in hours, level in feet).
// An event that is absent or whose numbers cannot be read has time -1 and level 0.
struct DrawdownEvents {
  double time[3] = {-1, -1, -1};
  double level[3] = {0, 0, 0};
};
DrawdownEvents ReadDrawdown(const std::vector<std::string>& lines);

// The lowest crest elevation of the echoed crest-profile table (card columns 21 to 30 of its
// rows; a zero is replaced by the next value); nullopt when the listing echoes no such card.
std::optional<double> LowestCrestElevation(const std::vector<std::string>& lines);

// The whole field as one number (blanks around it allowed); nullopt when it is none.
std::optional<double> WholeNumber(std::string_view field);

}  // namespace orvane::exchange
