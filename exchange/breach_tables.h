// The dam simulator's breach tables: the breach progression table (NAME.HCT) and the breach
// erosion details (NAME.BRE). Each is four heading lines and one row a time step, every row
// written at the same width (72 and 96 characters) and ended by a line end. Every reader of
// these files takes them through the readers here, so that one file gives the same rows to
// every window and every summary.
//
// The rules, the same for both tables:
// - lines end at LF, CR LF or a lone CR (the one line split);
// - the rows are the lines after the four heading lines up to the first blank line (spaces and
//   tabs only) or the end of the file; what follows a blank line is not read;
// - a table is cut short (a full disk, a stopped run) when a row is narrower than the first, or
//   when the file ends without a line end in a row that does not reach the table's last column:
//   a last row that is whole but has lost only its line end is taken;
// - each field is read by the one number rule (deck::FieldNumber); a blank or unreadable field
//   reads 0, and a row with a field that is neither blank nor a number is marked.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::exchange {

inline constexpr std::size_t kProgressionRowWidth = 72;
inline constexpr std::size_t kErosionRowWidth = 96;

// The lines of a breach table whose rows are `rowWidth` wide; nullopt when it cannot be read
// or was cut short.
std::optional<std::vector<std::string>> ReadBreachTableLines(const std::filesystem::path& path,
                                                             std::size_t rowWidth);

// The body of a breach table: the lines after its four heading lines, blank ones included.
std::vector<std::string> BreachTableBody(const std::vector<std::string>& lines);

struct ProgressionRow {
  double time = 0, waterSurface = 0, station = 0, baseElevation = 0, tailwater = 0;
  int stability = 0;    // the code (0 or 1), any value read kept within the int range
  bool numeric = true;  // every field that is not blank is a number
};
// The rows of the lines of a .HCT.
std::vector<ProgressionRow> ReadProgression(const std::vector<std::string>& lines);
// The rows of a .HCT file; nullopt when it cannot be read or was cut short.
std::optional<std::vector<ProgressionRow>> ReadProgressionFile(const std::filesystem::path& path);

struct ErosionRow {
  double time = 0, lowEdge = 0, highEdge = 0, centre = 0, width = 0, unitDischarge = 0,
         overtopDischarge = 0, controlElevation = 0;
  bool numeric = true;  // every field that is not blank is a number
};
// The rows of the lines of a .BRE.
std::vector<ErosionRow> ReadErosion(const std::vector<std::string>& lines);
// The rows of a .BRE file; nullopt when it cannot be read or was cut short.
std::optional<std::vector<ErosionRow>> ReadErosionFile(const std::filesystem::path& path);

}  // namespace orvane::exchange
