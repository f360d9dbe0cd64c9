// The project's summary selection file "SUMMARY.IDE" (the fields the two
// summary tables show, in display order, and the run list) and the run summary
// values of its entries.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/core/app_state.h"

namespace orvane::core {

inline constexpr const char* kSummarySelectionFile = "SUMMARY.IDE";
// Settings value of the summary layout: "1" fields as columns, "2" as rows.
inline constexpr const char* kSummaryOrderSection = "SummaryFields";
inline constexpr const char* kSummaryOrderKey = "summaryOrder";

// ProjectDirectory/SUMMARY.IDE.
std::string SummarySelectionPath(const AppState& s);

// Reads ProjectDirectory/SUMMARY.IDE into the field choice and the run list,
// each entry's values from its spillway summary (fields 25 on, "N/A" when it is
// missing) and its dam summary (fields 0 to 42, replacing), and SummaryOrder
// from the settings. A summary line the file does not give whole (cut short, missing,
// asterisks alone, a tab, blank) reads "not read" and its file is named in SummaryDamage,
// which the caller tells where the values are shown (TellDamagedSummaries). A SUMMARY.IDE
// whose structure does not hold (ReadSummarySelection) gives the default field lists and the
// run names it could read; entry names that cannot become paths are left out. Either is said
// in one message naming the file, once per opening of the project (SummaryFileNoticesTold).
// The file is not rewritten. On a failure (no file, a summary that cannot be read): "Unable
// to load Summary File", false; SummaryEntryCount then keeps its value.
bool LoadSummaryFile(AppState& s);

// Whether a run-list entry still has outputs: its dam summary or its spillway
// summary exists (in any letter case). A run whose outputs were removed (a
// rerun that failed or was stopped) has neither.
bool EntryHasOutputs(const std::filesystem::path& projectDir, std::string_view entry);

// Takes the entries of the dam run `run` (the run and its spillway runs) that
// have no outputs out of the run list; true when any was. The caller saves the
// list.
bool DropRunWithoutOutputs(AppState& s, std::string_view run);

// Takes every entry of the dam run `run` out of the run list, outputs or not: a
// build stopped part way has rewritten some of them. True when any was; the
// caller saves the list.
bool DropRun(AppState& s, std::string_view run);

// Takes the design alternatives of the dam run `run` (its entries R n "_" k "\" c) out of
// the run list: a clean-up of the run removes their folders, and the run registers again those
// it writes anew. True when any was; the caller saves the list.
bool DropRunAlternatives(AppState& s, std::string_view run);

// A summary selection text as read: each table's field numbers and the run names, and what is
// wrong with its structure (empty when it holds). It holds when each table's count is followed
// by that many distinct whole numbers within the table's fields (0 to fieldRanges[t] - 1) and
// every later line that is not blank is a run name in double quotes, as the writer writes it.
// A damaged text keeps no field numbers, and the names in quotes from its first such line on
// (none when it has none). An empty text has no tables (hasTables false) and no damage.
struct SummarySelectionRead {
  SummaryFileContents contents;
  bool hasTables = false;
  std::string damage;
};
SummarySelectionRead ReadSummarySelection(std::string_view text,
                                          const std::array<int, kSummaryTables>& fieldRanges);

// The contents of a summary selection text (ReadSummarySelection); nothing when it is damaged.
std::optional<SummaryFileContents> ParseSummarySelection(
    std::string_view text,
    const std::array<int, kSummaryTables>& fieldRanges = {kSummaryFieldSlots, kSummaryFieldSlots});

// The list another instance may have changed since this one read it: `ours`
// is this instance's, `base` what the file held when this instance last read or
// wrote it (none: unknown), `disk` what it holds now. Names run in the file's
// order: its names less those this instance took out, then this instance's
// additions. A name that another instance took out stays only where this
// instance still lists it and it has outputs (hasOutputs: run again since).
// The field choice is ours where this instance changed it, else the file's.
SummaryFileContents MergeSummarySelection(
    const SummaryFileContents& ours, const std::optional<SummaryFileContents>& base,
    const SummaryFileContents& disk, const std::function<bool(const std::string&)>& hasOutputs);

// The one writer of summary selection files: writes `fields` and the run list to
// path (through a temporary in its folder, renamed over the old file once
// complete). When path is the project's SUMMARY.IDE, what is on disk is read
// first and merged (MergeSummarySelection), so that a run registered or a field
// choice saved by another instance is kept; the run list of the state becomes
// the merged one (the values of names it gains read from their summaries as LoadSummaryFile
// reads them, their damage added to SummaryDamage), and
// so does the state's field choice when fieldsOfState. Refused when no project
// is open. False with the reason in *error on a failure; the caller reports it.
bool WriteSummarySelection(AppState& s, const std::string& path,
                           const std::array<std::vector<int16_t>, kSummaryTables>& fields,
                           bool fieldsOfState, std::string* error = nullptr);

// Writes the state's field choice and run list to path (WriteSummarySelection)
// and stores SummaryOrder in the settings. False with the reason in *error on a
// failure; the caller reports it.
bool SaveSummaryOrder(AppState& s, const std::string& path, std::string* error = nullptr);

}  // namespace orvane::core
