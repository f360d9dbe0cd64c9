// The dam simulator's breach tables: the breach progression table (NAME.HCT) and the breach
// erosion details (NAME.BRE). Each is four heading lines and one row a time step, every row
// written at the same width and ended by a line end.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::exchange {

// The lines of a breach table written whole; nullopt when it cannot be read or was cut short
// (a full disk, a stopped run): the simulator ends every record with a line end and writes every
// row of the table at the same width, so a cut file ends without a line end or in a row shorter
// than the first.
std::optional<std::vector<std::string>> ReadBreachTableLines(const std::string& path);

// The body of a breach table: the lines after its four heading lines, blank ones included
// (whether a blank line ends the rows or is passed over is the reader's choice).
std::vector<std::string> BreachTableBody(const std::vector<std::string>& lines);

// The rows of the body up to its first blank line, by column.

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

}  // namespace orvane::exchange
