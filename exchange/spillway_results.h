// The spillway simulator's result files as the graphical program reads them: the run summary
// (.DIS), the geology and existing-profile graph files (.DG1, .DG2, .DG5), the hydrograph graph
// file (.DG4) and the eroded-profile graph file (.DG6). Plain data; the graphs and windows
// store and draw it themselves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/text_input.h"

namespace orvane::exchange {

// ---- The run summary (.DIS) ----------------------------------------------------------------

// The lines of the summary; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadSpillwaySummary(const std::filesystem::path& path);
// Whether the run manager has rewritten the summary: its first line is the spillway's name
// (no number) and "N/A" stands in line 6, so the simulator's lines from 3 on sit one or two
// lines further down.
bool SummaryRewritten(const std::vector<std::string>& lines);

// The summary as a reader of its values takes it: its lines, and whether the file ends inside
// its last line (no line end after it), as a file cut short by a full disk or a stopped run
// does; the simulator and the run manager end every line.
struct SpillwaySummaryFile {
  std::vector<std::string> lines;
  bool lastLineCut = false;
};
// The summary of a text already read, and of a file (nothing when it cannot be read).
SpillwaySummaryFile SpillwaySummaryFromText(std::string_view text);
std::optional<SpillwaySummaryFile> ReadSpillwaySummaryFile(const std::filesystem::path& path);

// The value of line n (from 1) of the summary, trimmed: a number or "N/A". Nothing when the
// file ends before that line or inside it, or when the line holds anything else (the asterisks
// of a value that overflowed its field, a blank line, a tab); `damage` then notes the line, or
// the file's last line when the file ends before it.
std::optional<std::string> SummaryValue(const SpillwaySummaryFile& summary, std::size_t n,
                                        Damage& damage);
// The text of line n (from 1) of a summary (the spillway's or the dam run's), trimmed, when
// the file gives it whole: SummaryValue's value, or a text such as a name, a title or a
// literal of the program. Nothing when the file ends before that line or inside it, or when
// the line holds a tab or another control character, is blank (unless `blankTaken`), or
// holds nothing but the asterisks of a field that overflowed; `damage` then notes the line as
// SummaryValue does.
std::optional<std::string> SummaryText(const SpillwaySummaryFile& summary, std::size_t n,
                                       Damage& damage, bool blankTaken = false);

// ---- The profile graph files (.DG1, .DG2, .DG5, .DG6) --------------------------------------

struct GraphPoint {
  double station = 0, elevation = 0;
};

// One block: a head line with the point count in columns 1-4 (a number, rounded half to even;
// a head whose columns 1-4 are no number, such as the next section's "GRAPH" line, ends the
// blocks) and the line's name in 5-16, then one line a point.
struct GraphBlock {
  int16_t count = 0;
  std::string name;                // columns 5-16 of the head, trimmed
  std::vector<GraphPoint> points;  // count points, each read whole
};

struct GraphFile {
  std::vector<std::string> headings;  // the lines before the blocks
  // Of a geology or existing-profile file: the line count of heading 4 (columns 1-4, the
  // leading number rounded half to even; nullopt, its line noted in `damage`, when the columns
  // are neither blank nor a number; nullopt when no 16-bit number) and the station limits
  // of heading 3 (columns 6-15 when it is longer than 5 characters, 33-43 when longer than 32,
  // trimmed; nullopt when shorter).
  std::optional<int16_t> lineCount;
  std::optional<std::string> stationLimitLow, stationLimitHigh;
  std::vector<GraphBlock> blocks;
  // False when the reading stopped early: at a head whose count is no whole number or is
  // negative (the end of the blocks; damaged when it holds asterisks or a tab), or at a block
  // that cannot be read whole: a point whose station or elevation is not a number (asterisks,
  // a tab), or the file ending inside the block. That block is not in `blocks` and `damage`
  // holds its first damaged line (the file's last line when it ends inside the block).
  bool complete = true;
  Damage damage;
};

// A geology (.DG1, .DG2, `geology` true) or existing-profile (.DG5) file: four heading lines, then
// blocks whose points hold the station in columns 1-10 and the elevation in 15-24; the geology
// file's line 4 starts with its line count. Nothing when the file cannot be read or has fewer
// than four lines.
std::optional<GraphFile> ReadProfileGraphFile(const std::filesystem::path& path, bool geology);

// The eroded-profile file (.DG6): up to three heading lines, then blocks whose points hold the
// station in columns 1-10 and the elevation in the last ten characters; the third line read
// where a head is expected (the title before the geology blocks) is skipped. A file without its
// first two blocks (the surfaces before erosion and eroded) whole is incomplete: `damage` notes
// the line where they stop, or the file's last line (line 1 when empty) when it ends before.
// Nothing when the file cannot be read.
std::optional<GraphFile> ReadErodedProfileFile(const std::filesystem::path& path);

// ---- The hydrograph graph file (.DG4) ------------------------------------------------------

// Line 5 holds the time step (15 characters, the step in its first 8, the ordinate count n in
// 13-15); exactly n ordinates follow from line 6 (at most maxOrdinates, ending early at a
// blank line; one that more ordinates follow is noted in `damage`), the discharge in columns
// 1-10. Times are k x step. An ordinate that is not a number (asterisks, a tab) ends the
// reading there, and so does the end of the file before n ordinates, whose last line may be
// cut: that line is not taken and is noted in `damage`. A line 5 of 15 characters whose step
// or count is not a number gives no ordinate and is noted in `damage`.
// `read` is false when the file cannot be read or has fewer than five lines; a file cut short
// before line 5 has its last line (line 1 when empty) noted in `damage`.
struct Hydrograph {
  bool read = false;
  Damage damage;
  double step = 0;
  std::vector<double> time, discharge;
};
Hydrograph ReadHydrographFile(const std::filesystem::path& path, int maxOrdinates = 5000);

}  // namespace orvane::exchange
