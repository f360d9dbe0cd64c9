// The two file operations that open every build: the split of a control file's spillway decks
// into deck files of their own, and the removal of a run's old outputs.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "gui/run/run_context.h"

namespace orvane::run {

// Reads the control file: notes from the main deck's "ASSURFACE" and "ASRATING" cards each
// spillway's name and whether it is analysed for stability (and described by a rating table),
// and writes each spillway deck that follows the main deck into the deck file of the spillway it
// names (".AS1" to ".AS3"; by its position when it names none). The deck files of the other
// spillways are deleted; a deck without cards writes no file. Returns the deck file written for
// each spillway (none where no deck). Nothing is reported; a control file that cannot be read
// leaves no deck files and the flags cleared.
std::array<std::optional<std::string>, 3> SplitSpillwayDecks(RunContext& ctx,
                                                             const std::string& controlPath);

// Whether the control file holds spillway decks after its main deck (false when it cannot be
// read).
bool HoldsSpillwayDecks(const std::string& controlPath);

// What the split notes of the main deck alone: names and flags, no file written or deleted.
void ReadSpillwayFlags(RunContext& ctx, std::string_view controlText);

// Deletes what an earlier run of that name left in the project directory: the files run.* that
// our programs write for a run (listings, breach files, summaries, graph files, check reports,
// resampled and pass decks; the extension in any letter case), the graph files of its sampled
// spillway instances not yet moved into the run folder, their temporaries, every file directly
// in the folder named like the run and, for a dam run (a name without "_"), the folders of its
// design alternatives there (R n "_" k) with everything in them. Every other file run.* stays:
// the decks, the sampler's files and the user's own files (a saved graph, an export, notes). A
// name with "_" lies in the run folder before its last "_"; a single "\" separates a design
// alternative from its folder. A name that is blank, absolute, or holds "/", "..", ":", a quote,
// a control character or a second "\" deletes nothing; links are removed, never followed. The
// file `spare` (the deck being analysed) is never deleted. Errors are passed over silently.
void DeleteRunOutputs(const RunContext& ctx, const std::string& runName,
                      const std::string& spare = "");

// The text after the first "." of the name; empty when it has none.
std::string ExtensionOf(std::string_view fileName);

// Whether a run name may form a path (see DeleteRunOutputs).
bool IsSafeRunName(std::string_view runName);

// The path of a run's files without extension: the project directory, the run folder when the
// name has a "_", and the name, its "\" read as a folder separator. None for an unsafe name.
std::optional<std::string> RunBasePath(const std::string& projectDirectory,
                                       const std::string& runName);

}  // namespace orvane::run
