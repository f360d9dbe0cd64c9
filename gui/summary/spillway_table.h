// The spillway table's data: opening it for one dam run and spillway, loading
// the spillway summaries of that run, and the substitute summary record of a
// spillway without an erosion analysis of its own.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/core/app_state.h"

namespace orvane::summary {

// The message of a summary that exists but cannot be read.
inline constexpr const char* kUnableToLoad = "Unable to load Summary File";

// Sets RunFolder (project folder/R, R the run of SelectedEntry), RunFilePrefix
// (RunFolder/SelectedEntry) and SpillwayNumber (n) of the spillway table.
// False, with nothing changed, when SelectedEntry cannot become a path.
bool ComputeAuxTableValues(core::AppState& s, int n);

// The order of sampled instances: by the name before the last "_" ignoring
// letter case, then by the instance number after it as a number (R1_2 before
// R1_10; an instance that is no number after those that are), then an
// instance's own name before its design alternatives (R1_0, R1_0\a, R1_0\b,
// R1_1), these by their letter ignoring case, then by the name ignoring case,
// then as spelled.
bool InstanceNameLess(std::string_view a, std::string_view b);

// The summaries of the sampled spillway instances of a dam run, each with its entry name: those
// in the folder of runFilePrefix (RunFolder/entry) whose names start with the prefix's file name,
// one of the spillway digits and "_", and end with ".dis", all ignoring letter case; with
// `alternatives`, also the design alternatives of each instance: each summary "c.DIS" (c one
// letter) in a folder R n "_" k (the prefix's file name, a spillway digit, "_" and the instance
// number), named R n "_" k "\" c as the run list names it. In instance order (InstanceNameLess
// of the names without extension). Nothing is read.
std::vector<std::pair<std::string, std::filesystem::path>> InstanceSummaryFiles(
    const std::filesystem::path& runFilePrefix, std::initializer_list<int> spillways,
    bool alternatives = false);

// The same summaries read (InstanceSummaryFiles): up to 35 lines of each, at most 32767 of them.
// A file that cannot be read ends the reading: those read before it stay, complete is false.
// The lines of each are those SummaryLinesOf takes: a line not given whole is "not read".
struct InstanceSummaries {
  std::vector<std::string> names;
  std::vector<core::SummaryValues> lines;
  bool complete = true;
  // The damage notices of the summaries read not whole (SummaryLinesOf), in reading order.
  std::vector<std::string> damaged;
};
InstanceSummaries ReadInstanceSummaries(const std::filesystem::path& runFilePrefix,
                                        std::initializer_list<int> spillways,
                                        bool alternatives = false);

// Loads into the spillway table the instances of its spillway and their design alternatives
// (ReadInstanceSummaries of RunFilePrefix and SpillwayNumber). Clears the run table's shown flags,
// sets the entry count and SummaryOrder. Summaries not read whole are named in one message box
// (TellDamagedSummaries). A file that cannot be read: "Unable to load Summary File", false;
// the entries read so far stay, count and order are not set. With `damaged` given, nothing is
// told: the notices go there, and the caller tells them and the failure.
bool LoadAuxSumDISFiles(core::AppState& s, std::vector<std::string>* damaged = nullptr);

// After LoadAuxSumDISFiles: when it found no summary of the spillway's runs while the dam run's
// summary shows the spillway's results (their files were deleted), the notice that says so
// ("R1_*.DIS not found").
std::optional<std::string> MissingSpillwaySummaries(const core::AppState& s);

// The run table's all-instances rows of SelectedEntry (InstanceRows) and each row's own
// spillway summary lines: the sampled instances of spillways 1 to 3 in the run's folder when
// it holds any (ReadInstanceSummaries), else the run-list entries of the run
// (ComputeRunSumTableValues) with InstanceSpillwayLines. False when an instance's summary
// could not be read (the rows hold those read before it). The damage notices of the summaries
// not read whole are added to `damaged`.
bool CollectRunInstances(core::AppState& s, std::vector<core::SummaryValues>& lines,
                         std::vector<std::string>* damaged = nullptr);

// One row of the listing's routing table: time and the spillway's discharge
// (nothing when the field is blank: the last value holds).
struct RoutingRow {
  std::optional<double> time;
  std::optional<double> discharge;
};

// Flow duration through a spillway: from the last time without flow before it
// first flows (the first row's time when it flows from the start) to the first
// time without flow after it last flows (or the last time with flow).
double FlowDuration(const std::vector<RoutingRow>& rows);

// Writes the 31-line summary record of spillway n (1 to 3) of the dam run whose
// outputs have the base runBase (project folder/R) to recordPath: the label of
// the spillway's card in the listing, items 13 + n and 2 + n of the dam
// summary, the flow duration, the card's column 31-38 value ("N/A" for a rating
// card, "N/F" without a card), and 26 lines "N/A". Failures end it quietly:
// without a dam summary nothing is written; a missing or unreadable listing, or a dam summary
// that does not give items 2 + n and 13 + n whole (exchange::SummaryValue: cut short, asterisks),
// leaves an empty record; the latter's notice (exchange::DamageNotice) goes to `damaged`.
// False on any failure.
bool WriteAuxSpillwayRecord(int n, const std::filesystem::path& runBase,
                            const std::filesystem::path& recordPath,
                            std::string* damaged = nullptr);

}  // namespace orvane::summary
