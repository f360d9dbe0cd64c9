/*
 * Checks run names and turns list entries into the paths of their summary files. An entry may hold
 * a backslash between folder and file, which becomes "/" before a path is built from it.
 */
#include "gui/shell/core/run_names.h"

#include <algorithm>

#include "deck/helpers.h"

namespace orvane::shell {

bool IsUsableRunName(std::string_view name) {
  if (name.empty()) return false;
  if (name.find("..") != std::string_view::npos) return false;
  // Unsigned, so bytes from 0x80 up pass instead of comparing below 0x20 where char is signed.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return false;
    if (c == '/' || c == ':' || c == '"' || c == '*' || c == '?') return false;
  }
  auto slashes = std::count(name.begin(), name.end(), '\\');
  if (slashes > 1) return false;
  if (slashes == 1) {
    // R n "_" k "\" c: the sample's "_" stands before the backslash.
    std::size_t slash = name.find('\\');
    // The last underscore counts: "R1_2\3" passes, "R1_2\3_4" does not.
    std::size_t underscore = name.rfind('_');
    if (slash == 0 || slash + 1 == name.size()) return false;
    if (underscore == std::string_view::npos || underscore > slash) return false;
  }
  return true;
}

std::string EntryRunName(std::string_view entry) {
  int p = deck::LastUnderscorePos(entry);
  // A p of 4 keeps the first two characters, a p of 2 none.
  if (p > 1) return std::string(entry.substr(0, p >= 2 ? p - 2 : 0));
  return std::string(entry);
}

std::filesystem::path EntryRelativePath(std::string_view entry) {
  std::string s(entry);
  std::replace(s.begin(), s.end(), '\\', '/');
  return std::filesystem::path(s);
}

EntrySummaryFiles SummaryFilesOf(const std::filesystem::path& projectDir, std::string_view entry) {
  const std::string run = EntryRunName(entry);
  EntrySummaryFiles files;
  files.spillway =
      projectDir / EntryRelativePath(run) / (EntryRelativePath(entry).string() + ".DIS");
  files.dam = projectDir / (EntryRelativePath(run).string() + ".DIS");
  return files;
}

}  // namespace orvane::shell
