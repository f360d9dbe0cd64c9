#include "gui/summary/entry_paths.h"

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

fs::path SubstituteRecordPath(const fs::path& projectDir, const std::string& run, int n) {
  return projectDir / run / (run + std::to_string(n) + "_0.DIS");
}

fs::path SubstituteListingPath(const fs::path& projectDir, const std::string& run, int n) {
  return projectDir / run / (run + std::to_string(n) + "_0.OUT");
}

fs::path SpillwayDeckPath(const fs::path& projectDir, const std::string& run, int n) {
  return projectDir / (run + ".AS" + std::to_string(n));
}

}  // namespace orvane::summary
