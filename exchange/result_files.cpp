/*
 * Turns the path of one of a run's files into the path or name of a result file beside it,
 * accepting another letter case in the extension. ResultFilePath replaces the extension and asks
 * FindFileAnyCase, whose temporary FileFinder lists the folder afresh if the exact name fails; a
 * finder kept by its caller reuses its listings. The notice and the spillway check both start from
 * ResultFilePath, so they follow the same matching rule.
 */
#include "exchange/result_files.h"

#include <algorithm>
#include <system_error>

#include "deck/run_cards.h"
#include "exchange/text_input.h"
#include "sim/common/files.h"

namespace orvane::exchange {

namespace fs = std::filesystem;

namespace {

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The name as the finder compares it: the part before the last "." as written (it names the
// run, and VCrest and vcrest are two runs), the extension after it in lower case (the simulators
// write it in upper case, a user may type it in either).
std::string MatchKey(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // A name without a dot is its own key, so it matches only itself.
  if (dot == std::string::npos) return name;
  return name.substr(0, dot + 1) + LowerAscii(name.substr(dot + 1));
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

std::optional<fs::path> FileFinder::Find(const fs::path& path) {
  if (!path.has_filename()) return std::nullopt;
  if (IsRegularFile(path)) return path;
  const fs::path parent = path.parent_path();
  const fs::path folder = parent.empty() ? fs::path(".") : parent;
  auto listing = folders_.find(folder);
  if (listing == folders_.end()) {
    std::map<std::string, std::vector<std::string>> names;
    std::error_code ec;
    // A listing error ends the loop, and the names gathered so far, perhaps none, are still cached
    // for this finder.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      names[MatchKey(name)].push_back(name);
    }
    for (auto& [key, spellings] : names) std::sort(spellings.begin(), spellings.end());
    listing = folders_.emplace(folder, std::move(names)).first;
  }
  const auto match = listing->second.find(MatchKey(path.filename().string()));
  if (match == listing->second.end()) return std::nullopt;
  for (const std::string& name : match->second) {
    // Built on `parent`, not `folder`, so a bare file name comes back without "./" in front.
    fs::path other = parent / name;
    if (IsRegularFile(other)) return other;
  }
  return std::nullopt;
}

std::optional<fs::path> FindFileAnyCase(const fs::path& path) {
  return FileFinder().Find(path);
}

std::optional<std::string> ResultFilePath(std::string_view inputPath, std::string_view ext) {
  const auto stem = simc::outputStem(inputPath);
  if (!stem) return std::nullopt;
  const auto found = FindFileAnyCase(*stem + std::string(ext));
  if (!found) return std::nullopt;
  return found->string();
}

std::string ResultFileName(std::string_view inputPath, std::string_view ext) {
  const std::string name = fs::path(inputPath).filename().string();
  // For "VCrest.DAT" and "OUT", rfind gives 6 and the first 7 characters, "VCrest.", are kept.
  // Without a dot, npos + 1 wraps to 0 and only `ext` remains.
  return name.substr(0, name.rfind('.') + 1) + std::string(ext);
}

std::string UnreadableResultNotice(std::string_view inputPath, std::string_view ext) {
  const std::optional<std::string> path = ResultFilePath(inputPath, ext);
  return path ? fs::path(*path).filename().string() + " cannot be read"
              : MissingNotice(ResultFileName(inputPath, ext));
}

bool StabilitySpillway(std::string_view runPath, int n) {
  // Keeps the index n - 1 below within 0 to 2.
  if (n < 1 || n > 3) return false;
  const std::optional<std::string> path = ResultFilePath(runPath, "OVC");
  const std::optional<std::string> control = path ? ReadTextFile(*path) : std::nullopt;
  return control && deck::ReadSpillwayAnalyses(*control)[static_cast<std::size_t>(n - 1)].stability;
}

}  // namespace orvane::exchange
