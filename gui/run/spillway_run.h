// The spillway analyses of a build: a spillway deck is prepared (its inflow refreshed from the
// dam run), TarvoSim runs once on it or on every combination of its bottom widths and crest
// elevations, each summary takes the form the summary tables read, and the alternatives enter
// the run list.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "gui/core/app_state.h"
#include "gui/run/run_context.h"

namespace orvane::run {

// What the windows do around an analysis; the caller supplies them (a tool supplies none).
struct SpillwayHooks {
  // A design alternative was stored as entry `index` of the run list (the summary table adds
  // its row, the viewer and the graph window open its files).
  std::function<void(int index, const std::string& name)> registered;
  // The run list was reloaded (the open summary table redisplays).
  std::function<void()> reloaded;
};

// Finds run names in the run list through an index, kept in step as the list grows and
// rebuilt when the list is replaced.
class RunListIndex {
 public:
  // The entry of that run name (core::SameRunName: letter case counts, as for the control
  // files); -1 when none.
  int Find(const core::AppState& app, const std::string& name);
  // The caller, right after a Find, appended names to the list (which may have moved): they are
  // indexed without indexing the whole list afresh.
  void Appended(const core::AppState& app);

 private:
  void Sync(const core::AppState& app);
  std::unordered_map<std::string, int> index_;
  const std::string* data_ = nullptr;
  int indexed_ = 0;
};

// The entry of the run list named `name` (core::SameRunName), added at the end
// when there is none; its fields from firstField on (to 42, and below the number of dam summary
// field titles) take the lines of the summary file, one value a line, when it exists. Returns
// the entry's index.
int FindOrAddRunName(core::AppState& app, RunListIndex& index, int firstField,
                     const std::string& summaryPath, const std::string& name);

// Deletes the folder with everything in it when it lies strictly inside the project directory;
// links are removed, never followed. False when nothing was removed.
bool DeleteFolderTree(const std::string& folder, const std::string& projectDirectory);

// Whether the path lies inside the project directory (or is it, with `strictly` false),
// compared component by component on the canonical paths, letter case included.
bool IsInsideProject(const std::string& path, const std::string& projectDirectory, bool strictly);

// Prepares and runs one spillway deck of spillway n (1 to 3), or its design alternatives.
void RunSpillwayAnalysis(RunContext& ctx, core::AppState& app, const std::string& deckPath,
                         int spillway, const SpillwayHooks& hooks = {});

// The entry from the build: clears the deck's old alternatives and summary, analyses the deck
// and reloads the run list.
void RunSpillwayAlternatives(RunContext& ctx, core::AppState& app, const std::string& deckPath,
                             int spillway, const SpillwayHooks& hooks = {});

}  // namespace orvane::run
