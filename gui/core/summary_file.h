// The project's summary selection file "SUMMARY.IDE" (the fields the two
// summary tables show, in display order, and the run list) and the run summary
// values of its entries.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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
// from the settings. Entry names that cannot become paths are left out with one
// message naming them. On a failure: "Unable to load Summary File", false;
// SummaryEntryCount then keeps its value.
bool LoadSummaryFile(AppState& s);

// Whether a run-list entry still has outputs: its dam summary or its spillway
// summary exists (in any letter case). A run whose outputs were removed (a
// rerun that failed or was stopped) has neither.
bool EntryHasOutputs(const std::filesystem::path& projectDir, std::string_view entry);

// Takes the entries of the dam run `run` (the run and its spillway runs) that
// have no outputs out of the run list; true when any was. The caller saves the
// list.
bool DropRunWithoutOutputs(AppState& s, std::string_view run);

// Writes the field choice and the run list to path (through a temporary in its
// folder, renamed over the old file once complete) and stores SummaryOrder in
// the settings. Refused when no project is open. False with the reason in
// *error on a failure; the caller reports it.
bool SaveSummaryOrder(AppState& s, const std::string& path, std::string* error = nullptr);

}  // namespace orvane::core
