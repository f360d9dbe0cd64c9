// Readers of the dam simulator's result files as the dam graphs, the headcut advance and the
// erosion results window use them: the listing's routing table, drawdown sentences and echoed
// crest profile, the breach progression table (.HCT) and the breach erosion details (.BRE).
// Character positions are 1-based.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::graphs_dam {

// The lines of a text file (LF, CR LF or CR, a byte-order mark ignored); nullopt when it cannot
// be read or is no regular file of a readable size.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// The lines of a breach table (.HCT, .BRE) written whole; nullopt when it cannot be read or was
// cut short (a full disk, a stopped run): the simulator ends every record with a line end and
// writes every row of the table at the same width, so a cut file ends without a line end or
// in a row shorter than the first.
std::optional<std::vector<std::string>> ReadBreachTableLines(const std::string& path);

// Characters start .. start + width - 1 of a line (fewer where the line is shorter).
std::string_view Field(std::string_view line, size_t start, size_t width);
// The leading number of a field (blanks ignored, 0 when there is none).
double LeadingNumber(std::string_view field);
// The whole field as one number (blanks around it allowed); nullopt when it is none.
std::optional<double> WholeNumber(std::string_view field);

// The routing table of the listing: the rows after the "(hr)" units line that follows the
// line "Hydrograph Routing", up to the first blank line or the end of the file.
struct RoutingTable {
  bool headingFound = false;
  std::vector<std::string> rows;
};
RoutingTable ReadRoutingTable(const std::vector<std::string>& lines);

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

// Rows of the breach progression table and the breach erosion details (after their four
// heading lines, up to a blank line or the end).
struct ProgressionRow {
  double time = 0, waterSurface = 0, station = 0, baseElevation = 0, tailwater = 0;
  int stability = 0;
};
std::vector<ProgressionRow> ReadProgression(const std::vector<std::string>& lines);

struct ErosionRow {
  double time = 0, lowEdge = 0, highEdge = 0, centre = 0, width = 0, unitDischarge = 0,
         overtopDischarge = 0, controlElevation = 0;
};
std::vector<ErosionRow> ReadErosion(const std::vector<std::string>& lines);

}  // namespace orvane::graphs_dam
