// Bringing a spillway erosion run's summary into the form the summary tables read, and the two
// rewrites a deck's header card can ask for. A summary or listing cut short (no line end after
// its last line) stays cut through a rewrite: its last line keeps its text and stays last, so
// the tables still find it not whole.
#pragma once

#include <string>

#include "gui/run/run_context.h"

namespace orvane::run {

// The summary of a spillway pass that stopped on an error before writing its own: the
// spillway's name and no values. Throws std::runtime_error when it cannot be written.
void WriteStoppedSummary(const std::string& summaryPath, const std::string& name);

// The summary of an erosion analysis: the name, the simulator's lines 1 to 4, "N/A", then its
// lines from 5 on. The simulator's own summary stays beside it as summaryPath & "~". Throws
// std::runtime_error when the summary cannot be read or written.
void WriteMissingSummary(const std::string& summaryPath, const std::string& name);

// The summary of a stability analysis of spillway n (1 to 3), written anew with 35 lines: the
// trimmed name, the stress value, the flow duration ("N/A" when a routing row cannot be read
// whole), the crest elevation from the dam run
// summary, the second stress value, the largest stress of the section, then "N/A". The dam run's
// listing and summary are runFolder & ".OUT" and ".DIS"; the stress section of the listing is
// copied into the spillway listing beside the summary. A spillway described by a rating table
// gets its name alone. A stress section or routing table of the listing, or a crest line of the
// dam run's summary, that cannot be read whole (exchange::SummaryValue for the summary) leaves
// its values "N/A"; the returned cause names them (exchange::DamageNotice), for the
// run's error message (SpillwayErrorMessage), empty when every table was read whole. Throws
// std::runtime_error when the summary cannot be written.
std::string ExtractSpillwaySummary(const RunContext& ctx, const std::string& name,
                                   const std::string& runFolder, const std::string& summaryPath,
                                   int spillway);

// The run's error message, "Error in auxiliary spillway simulation " & cause, in a box.
void SpillwayErrorMessage(const RunContext& ctx, const std::string& cause);

// The listing clean-up of a run without structure data, and " N/A" entries in its summary
// (header option "L"). Ends quietly on any failure.
void CleanSpillwayListing(const std::string& path);

// " N/A" in lines 15 and 16 of the summary (header options "F" and "8"). Ends quietly on any
// failure.
void PadSummaryFile(const std::string& path);

}  // namespace orvane::run
