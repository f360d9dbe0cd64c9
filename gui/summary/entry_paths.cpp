/*
 * Turns an entry name and a project folder into the paths of a run's outputs, sampler files and
 * decks. PathsOf checks and splits the name, and both viewer lists are built from its result. The
 * remaining functions need only a run name and a spillway number.
 */
#include "gui/summary/entry_paths.h"

#include "exchange/result_files.h"
#include "gui/summary/run_table.h"

namespace orvane::summary {

namespace fs = std::filesystem;

std::optional<EntryPaths> PathsOf(const std::string& projectDir, std::string_view entry) {
  if (projectDir.empty() || !core::IsUsableRunName(entry)) return std::nullopt;
  EntryPaths p;
  p.name = core::ParseEntryName(entry);
  p.runFolder = fs::path(projectDir) / core::EntryRelativePath(p.name.run);
  p.spillwayBase = fs::path(projectDir) / p.name.base;
  return p;
}

viewer::EntryFiles RunTableViewerFiles(const EntryPaths& p) {
  viewer::EntryFiles f;
  auto text = [](const std::optional<fs::path>& path) { return path ? path->string() : ""; };
  // The position in this list is the tab number that shown refers to. A missing sampler file
  // therefore stays as an empty string, so that the dam listing keeps position 3.
  f.paths = {p.InstanceListing().string(),   text(p.SamplerInput()),
             text(p.SamplerOutput()),        p.DamListing().string(),
             p.BreachProgression().string(), p.BreachDetails().string()};
  f.shown = 3;
  return f;
}

viewer::EntryFiles SpillwayTableViewerFiles(const EntryPaths& p) {
  viewer::EntryFiles f = RunTableViewerFiles(p);
  for (std::string& path : f.paths)
    if (!path.empty()) path = FindOutput(path).string();
  f.shown = 0;
  return f;
}

fs::path SubstituteRecordPath(const fs::path& projectDir, const std::string& run, int n) {
  return projectDir / run / (run + std::to_string(n) + "_0.DIS");
}

fs::path SubstituteListingPath(const fs::path& projectDir, const std::string& run, int n) {
  return projectDir / run / (run + std::to_string(n) + "_0.OUT");
}

fs::path SpillwayDeckPath(const fs::path& projectDir, const std::string& run, int n) {
  return projectDir / (run + ".AS" + std::to_string(n));
}

bool SpillwayHasErosionRun(const fs::path& projectDir, const std::string& run, int n) {
  std::error_code ec;
  // The range is tested before the disk is touched. With the error code, exists returns false
  // instead of throwing, so a deck that cannot be queried counts as absent.
  if (n < 1 || n > 3 || !fs::exists(SpillwayDeckPath(projectDir, run, n), ec)) return false;
  return !exchange::StabilitySpillway((projectDir / (run + ".OVC")).string(), n);
}

}  // namespace orvane::summary
