/*
 * Splits run and entry names and turns them into paths below the project folder. The run name and
 * both summary paths rest on the one split in ParseEntryName, so they agree on where the last "_"
 * stands. The path functions do not test a name; IsUsableRunName has to pass first.
 */
#include "gui/core/run_names.h"

#include <algorithm>

#include "deck/helpers.h"

namespace orvane::core {

bool SameRunName(std::string_view a, std::string_view b) {
  return a == b;
}

std::string RunNameKey(std::string_view name) {
  return std::string(name);
}

bool IsUsableRunName(std::string_view name) {
  if (name.empty()) return false;
  if (name.find("..") != std::string_view::npos) return false;
  // Unsigned, so that bytes of 0x80 and above pass instead of comparing below 0x20.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return false;
    if (c == '/' || c == ':' || c == '"' || c == '*' || c == '?') return false;
  }
  auto slashes = std::count(name.begin(), name.end(), '\\');
  if (slashes > 1) return false;
  if (slashes == 1) {
    // R n "_" k "\" c: the sample's "_" stands before the backslash.
    std::size_t slash = name.find('\\');
    std::size_t underscore = name.rfind('_');
    if (slash == 0 || slash + 1 == name.size()) return false;
    if (underscore == std::string_view::npos || underscore > slash) return false;
  }
  return true;
}

EntryName ParseEntryName(std::string_view entry) {
  EntryName e;
  e.name = entry;
  e.p = deck::LastUnderscorePos(entry);
  // For "Run12_3" p is 6: base "Run12", run "Run1", spillway "2", instance "3". For "A_3" p is 2
  // and run is empty.
  const std::size_t p = static_cast<std::size_t>(e.p);
  e.base = entry.substr(0, p - 1);
  e.run = p > 1 ? std::string(entry.substr(0, p - 2)) : std::string(entry);
  if (p >= 3) e.spillway = entry.substr(p - 2, 1);
  if (p > 1) e.instance = entry.substr(p);
  return e;
}

std::string EntryRunName(std::string_view entry) {
  return ParseEntryName(entry).run;
}

std::filesystem::path EntryRelativePath(std::string_view entry) {
  std::string s(entry);
  std::replace(s.begin(), s.end(), '\\', '/');
  return std::filesystem::path(s);
}

EntrySummaryFiles SummaryFilesOf(const std::filesystem::path& projectDir, std::string_view entry) {
  const std::string run = EntryRunName(entry);
  EntrySummaryFiles files;
  // "Run12_3\4" gives Run1/Run12_3/4.DIS and Run1.DIS; the extension is appended as text, so a dot
  // in the name stays.
  files.spillway =
      projectDir / EntryRelativePath(run) / (EntryRelativePath(entry).string() + ".DIS");
  files.dam = projectDir / (EntryRelativePath(run).string() + ".DIS");
  return files;
}

}  // namespace orvane::core
