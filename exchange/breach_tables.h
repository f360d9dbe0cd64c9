// The dam simulator's breach tables: the breach progression table (NAME.HCT) and the breach
// erosion details (NAME.BRE). Each is four heading lines and one row a time step, every row
// written at the same width (72 and 96 characters) and ended by a line end. Every reader of
// these files takes them through the readers here, so that one file gives the same rows to
// every window and every summary.
//
// The rules, the same for both tables:
// - lines end at LF, CR LF or a lone CR (the one line split);
// - the rows are the lines after the four heading lines up to the first blank line (spaces and
//   tabs only) or the end of the file; a reader that passes blank lines over reads on to the
//   end of the file. The simulator writes no blank line into these files, so a blank line
//   followed by more rows is damage: the rows end there and the blank line is noted;
// - a row is taken only when it is whole (exchange::WholeRow): as wide as the table's rows, a
//   number for its time and blank or a number in every other field. A row cut short (a full
//   disk, a stopped run), holding asterisks or a tab is left out and its line noted; a last
//   row that is whole but has lost only its line end is taken;
// - the simulator writes a table's headings with its first row, so a table with text but no
//   whole row (the headings alone, or part of them) is damage at its first missing line; an
//   empty file is a table without rows (a drawdown run whose breach started writes no row).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exchange/text_input.h"

namespace orvane::exchange {

inline constexpr std::size_t kProgressionRowWidth = 72;
inline constexpr std::size_t kErosionRowWidth = 96;

// What ends the rows: the first blank line, or only the end of the file.
enum class BlankLines { EndTable, PassOver };

struct ProgressionRow {
  double time = 0, waterSurface = 0, station = 0, baseElevation = 0, tailwater = 0;
  int stability = 0;  // the code (0 or 1), any value read kept within the int range
};
struct ErosionRow {
  double time = 0, lowEdge = 0, highEdge = 0, centre = 0, width = 0, unitDischarge = 0,
         overtopDischarge = 0, controlElevation = 0;
};

// The whole rows of a table and the first line that could not be read whole.
template <class Row>
struct BreachTable {
  std::vector<Row> rows;
  Damage damage;
};

// The rows of the lines of a .HCT / .BRE.
BreachTable<ProgressionRow> ReadProgression(const std::vector<std::string>& lines,
                                            BlankLines blanks = BlankLines::EndTable);
BreachTable<ErosionRow> ReadErosion(const std::vector<std::string>& lines,
                                    BlankLines blanks = BlankLines::EndTable);
// The rows of a .HCT / .BRE file; nullopt when it cannot be read.
std::optional<BreachTable<ProgressionRow>> ReadProgressionFile(
    const std::filesystem::path& path, BlankLines blanks = BlankLines::EndTable);
std::optional<BreachTable<ErosionRow>> ReadErosionFile(const std::filesystem::path& path,
                                                       BlankLines blanks = BlankLines::EndTable);

}  // namespace orvane::exchange
