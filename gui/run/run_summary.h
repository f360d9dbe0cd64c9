// The dam run summary: 40 short texts condensed from the dam simulator's listing and breach
// erosion details, kept in RunContext::RunSummary and written as the summary file.
#pragma once

#include <string>

#include "gui/run/run_context.h"

namespace orvane::run {

// The summary file of a run: the path with its last three characters replaced by "DIS".
std::string DamSummaryFile(const std::string& path);

// Fills ctx.RunSummary from the listing (the path with "OUT" for its last three characters) and
// the breach erosion details ("BRE"), and writes the 40 lines of the summary file ("DIS"): the
// first 10 characters of each entry, "N/A" for a blank one. An empty path clears the entries and
// writes nothing; a missing listing gives 40 lines "N/A". Returns false, with the reason in
// *error, only when the summary file cannot be written. *listingRead tells whether the listing
// could be read. Breach erosion details that are there but cannot be read whole leave entry 20
// "N/A", and *damaged names them ("NAME.BRE Damaged at Line N", or why the file cannot be
// read) for the caller to say; it is empty otherwise.
bool BuildRunSummary(RunContext& ctx, const std::string& path, std::string* error = nullptr,
                     bool* listingRead = nullptr, std::string* damaged = nullptr);

// What the run says of breach erosion details BuildRunSummary could not read whole (its
// *damaged notice).
std::string BreachDetailsNotice(const std::string& damaged);

}  // namespace orvane::run
