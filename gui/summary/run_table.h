// The run table's rules without Qt: which selection of a grid is one whole
// entry line, the entry of a line, the spillway buttons of a dam run, the
// removal of entries.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/core/app_state.h"
#include "gui/summary/grid_model.h"

namespace orvane::summary {

// A rectangular selection of grid cells, corners included.
struct CellRange {
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
};

// The entry line a selection picks: its index (row in layout "1", column in
// any other layout) when the selection is exactly the data part of one line
// (every cell after the leading name and type lines); nothing otherwise.
std::optional<int> WholeEntryLine(const GridModel& g, bool byColumn, int leading,
                                  const CellRange& sel);
// The name cell of an entry line.
std::string LineName(const GridModel& g, bool byColumn, int line);
// The data range of an entry line (what a click on its fixed cell selects).
CellRange LineRange(const GridModel& g, bool byColumn, int leading, int line);
// What a click on cell (r, c) selects: the data range of the entry line for a fixed cell of
// that line, the cell alone for any other.
CellRange ClickRange(const GridModel& g, bool byColumn, int leading, int r, int c);
// The entry line holding an entry name; nothing when none does.
std::optional<int> LineOf(const GridModel& g, bool byColumn, int leading, const std::string& name);

// Index of the first entry named exactly name in the run list.
std::optional<int> EntryIndexOf(const core::AppState& s, const std::string& name);

// Group name: the text before the last "_" (the name itself without one).
std::string GroupNameOf(std::string_view name);

// Removes the first entry named exactly name from the run list.
bool DiscardEntryOfSameType(core::AppState& s, const std::string& name);
// The same for many names at once (the first match of each), in one pass.
void DiscardEntries(core::AppState& s, const std::vector<std::string>& names);
// DiscardEntries, then the run list saved: false, the list as it was and the reason in *error,
// when it cannot be saved. A deletion calls it before it deletes any file, so that a project
// whose run list cannot be written keeps its runs, their files and their table alike.
bool DiscardAndSaveEntries(core::AppState& s, const std::vector<std::string>& names,
                           std::string* error);

// View Aux. Spillway n of an instance line: field 39 + n reads as 1.
std::array<bool, 3> InstanceSpillwayButtons(const core::SummaryValues& v);

// The spillways of a dam run that have results: fields n + 1 and n + 12 of
// the first entry are filled and those of this run are not both "N/A".
std::array<bool, 3> DamSpillwaysWithResults(const core::AppState& s,
                                            const core::SummaryValues& run);

// The names of the run list whose group name equals that of selected,
// ignoring letter case, in entry order.
std::vector<std::string> GroupMembers(const core::AppState& s, const std::string& selected);

// What Delete removes with the selected entry: its group (GroupMembers) and, for each dam run in
// it (a name without "_"), the run's design alternatives not in the group already
// (R n "_" k "\" c, compared as spelled), whose folders go with the run's outputs.
std::vector<std::string> EntriesDeletedWith(const core::AppState& s, const std::string& selected);

// The spillway table: removes the first entry named exactly as each name from its lists (name,
// summary lines, count), in one pass over the lists.
void DiscardSpillwayEntries(core::AppState& s, const std::vector<std::string>& names);

// Deletes the outputs of spillway entries in their run folder, reading it once: every file whose
// name is an entry's name, a "." and an extension (letter case aside), but the decks (an
// extension "d2c" or "ovc", or one beginning with "as"), and the files directly in the folder of
// that name. A design alternative R n "_" k "\" c deletes the files of its letter c in the folder
// R n "_" k the same way; a folder of alternatives left without a summary (".DIS") goes whole.
// An unusable name deletes nothing; links are removed, never followed; failures are passed over.
void DeleteEntriesFiles(const std::filesystem::path& runFolder,
                        const std::vector<std::string>& entries);

// What a deletion of entries did. `saved` false: the run list could not be saved and nothing was
// deleted (the reason in `error`, which also holds a later failure to save the list). `kept`:
// the entries whose files stayed (a folder that cannot be written), each with a summary of it
// that stayed; they keep their entries.
struct EntryDeletion {
  struct Kept {
    std::string name;
    std::filesystem::path summary;
  };
  bool saved = true;
  std::string error;
  std::vector<Kept> kept;
};

// The one rule of the summary tables' Delete and Delete All. `listed`, the entries among
// `entries` that the run list holds, leave the run list, which is saved before any file goes
// (DiscardAndSaveEntries): a list that cannot be saved deletes nothing. Then `deleteFiles`
// deletes the entries' files, going on past failures, and `summaryLeft` finds a summary of an
// entry that stayed: such an entry is kept, back in the run list at its place (the list saved
// again), so that no entry leaves the tables while its results stay on disk.
EntryDeletion DeleteEntriesKeepingWhatStays(
    core::AppState& s, const std::vector<std::string>& listed,
    const std::vector<std::string>& entries, const std::function<void()>& deleteFiles,
    const std::function<std::optional<std::filesystem::path>(const std::string&)>& summaryLeft);

// What the user is told of a deletion, in one message: that nothing was deleted, or the entries
// kept (the first ten, each with its summary that stayed, and how many more); empty when all
// went as asked.
std::string DeletionNotice(const EntryDeletion& done);

// The spillway table's Delete and Delete All of `entries` (DeleteEntriesKeepingWhatStays): the
// design alternatives among them are those the run list holds; their files go by
// DeleteEntriesFiles, and the entries whose summaries are gone leave the table.
using SpillwayDeletion = EntryDeletion;
SpillwayDeletion DeleteSpillwayEntries(core::AppState& s, const std::vector<std::string>& entries);

// The run table's Delete and Delete All of run-list entries `names`
// (DeleteEntriesKeepingWhatStays): the files of each go by `deleteRunOutputs` (the run manager's
// clean-up). An entry stays while its summary (run::RunBasePath + ".DIS") stays, and a dam run
// also while a summary of its spillway instances or their design alternatives stays in its run
// folder (InstanceSummaryFiles), whose entries it leads to.
EntryDeletion DeleteRunEntries(core::AppState& s, const std::vector<std::string>& names,
                               const std::function<void(const std::string&)>& deleteRunOutputs);

// The open control file's run when the run list holds none of its entries although its listing
// holds the simulator's error: the run stopped, and the summary it had was removed before it
// ran. Its name and the notice of its listing (exchange::RunStoppedNotice).
struct StoppedRun {
  std::string name, notice;
};
std::optional<StoppedRun> StoppedRunWithoutEntry(const core::AppState& s);

// The empty run table (no entry, its one line a blank) names such a run on that line, the
// notice as its first value, so that the table does not stand blank without a word.
void NoteStoppedRun(GridModel& g, const StoppedRun& run, const TextMeasure& measure);

// A result file by the spelling asked for, else by any letter case in the same
// folder; the path as asked when neither exists.
std::filesystem::path FindOutput(const std::filesystem::path& path);

}  // namespace orvane::summary
