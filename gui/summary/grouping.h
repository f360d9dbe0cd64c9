// Grouping of summary entries into display rows: the instances of one run are
// gathered behind its first instance, and each group of two or more gives the
// rows of its maximum, mean and minimum instance by a statistics key; a single
// entry gives one row. Used by the run table (the project's run list) and the
// spillway table (the spillway summaries of one dam run and spillway).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/spillway_results.h"
#include "gui/core/app_state.h"
#include "gui/core/file_io.h"
#include "gui/core/summary_lines.h"

namespace orvane::summary {

using core::DisplayRows;
using core::SummaryValues;

enum class TableKind {
  // Entries group by base name only when they have a "_" after the first
  // character; entries are moved to gather the groups.
  Run,
  // Entries group by base name with no further test; nothing is moved.
  Spillway,
};

// The entries of a table: names[e] and values[e] for e 0 to count - 1.
struct Entries {
  std::vector<std::string>& names;
  std::vector<SummaryValues>& values;
  int count;
};

// Whether two entry names belong to the same group.
bool SameGroup(TableKind kind, std::string_view a, std::string_view b);

// A statistics key is valid when, blanks trimmed, it is neither "N/A", "not read" nor empty.
bool IsValidKey(std::string_view key);
// The number of a key: its leading number (0 when it has none).
double KeyNumber(std::string_view key);

// Moves entry src (its name and all its values) to index dest, the entries
// between moving up by one. Nothing happens when src <= dest.
void UpdateEntryArray(TableKind kind, Entries entries, int dest, int src);
// Gathers the group of entry start behind it; returns the index after it.
int ModifyEntryArray(TableKind kind, Entries entries, int start);
// Gathers every group, stably: each group stands where its first member stood.
void SortEnteries(TableKind kind, Entries entries);

// The member of first..last with the largest, the smallest, and the one
// nearest the mean of the valid keys; only members with a valid key are
// candidates, the earliest wins a tie, and first is returned when no member
// has a valid key.
int FindMaxFile(const std::vector<std::string>& keys, int first, int last);
int FindMinFile(const std::vector<std::string>& keys, int first, int last);
int FindMeanFile(const std::vector<std::string>& keys, int first, int last);

// Appends at rows.count the row of a single entry, or the maximum, mean and
// minimum rows of the group first..last.
void StoreValues(Entries entries, const std::vector<std::string>& keys, int first, int last,
                 DisplayRows& rows);

// Rebuilds the display rows from the entries (gathering the groups first for
// the run table). keyOf(e) gives the statistics key of entry e after the
// gathering. An empty table leaves the rows as they are.
void ComputeTableValues(TableKind kind, Entries entries,
                        const std::function<std::string(int)>& keyOf, DisplayRows& rows);

// The all-instances rows: every entry whose text before its last "_" equals
// that of selected, in entry order.
void CollectInstances(Entries entries, std::string_view selected, DisplayRows& rows);

// The run table: its group rows (the key of an instance is line 33, percent
// eroded, of its own spillway summary), and the all-instances rows of
// SelectedEntry.
void ComputeRunTableValues(core::AppState& s);
void ComputeRunSumTableValues(core::AppState& s);

// The lines of each all-instances row's own spillway summary (SpillwaySummaryOf), in row
// order: what the run table's all-instances grid shows under the spillway titles.
// The damage notices of those summaries are added to `notices`.
std::vector<SummaryValues> InstanceSpillwayLines(const core::AppState& s,
                                                 std::vector<std::string>* notices = nullptr);

// The spillway table: its group rows (key: line 33 of each summary), and its
// all-instances rows of RunFilePrefix (when its file-name part holds no "_",
// of the entry of the first group row).
void ComputeSpillwayTableValues(core::AppState& s);
void ComputeSpillwaySumTableValues(core::AppState& s);

// Line 33 of a spillway summary (percent eroded), as index into its lines.
inline constexpr int kKeyLine = 32;

// The summary lines as the tables take them, and the message of those not read whole.
using core::kNotRead;
using core::kSummaryFileLines;
using core::SummaryFileLines;
using core::SummaryLinesOf;
using core::TellDamagedSummaries;

// The lines of an entry's own spillway summary (any letter case of the file
// name; SummaryLinesOf); "N/A" for every line when there is no summary. The summary's damage
// notice, if any, is added to `notices`.
SummaryValues SpillwaySummaryOf(const std::string& projectDir, const std::string& entry,
                                core::ResultFileReader& reader,
                                std::vector<std::string>* notices = nullptr);

}  // namespace orvane::summary
