#include "gui/core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "exchange/text_input.h"
#include "sim/common/card_deck.h"
#include "sim/common/replace_file.h"
#include "sim/common/text_lines.h"

namespace orvane::shell {

namespace fs = std::filesystem;

ResultFileReader::Result ResultFileReader::Read(const fs::path& path) {
  Result r;
  int error = 0;
  r.text = exchange::ReadTextFile(path, &error);
  if (r.text) {
    r.found = true;
    return r;
  }
  if (error != ENOENT && error != ENOTDIR) {
    r.found = true;  // there, but not readable
    return r;
  }
  // Another spelling of the name in the same folder.
  const fs::path folder = path.parent_path();
  auto listing = folders_.find(folder);
  if (listing == folders_.end()) {
    std::map<std::string, std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      auto [pos, added] = names.emplace(LowerAscii(name), name);
      if (!added && name < pos->second) pos->second = name;
    }
    listing = folders_.emplace(folder, std::move(names)).first;
  }
  auto match = listing->second.find(LowerAscii(path.filename().string()));
  if (match == listing->second.end()) return r;
  r.found = true;
  r.text = exchange::ReadTextFile(folder / match->second);
  return r;
}

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  return simc::splitLines(text);
}

bool ReplaceFile(const fs::path& path, std::string_view text, std::string* error) {
  return simc::replaceFileText(path, text, error);
}

std::optional<fs::path> FindFileAnyCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  fs::path exact = folder / name;
  if (fs::exists(exact, ec)) return exact;
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
      return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return s;
  };
  const std::string want = lower(name);
  std::optional<fs::path> best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (lower(entry) != want) continue;
    if (!best || entry < best->filename().string()) best = it->path();
  }
  return best;
}

fs::path OwnProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path(ec);
  return exe.parent_path();
}

}  // namespace orvane::shell
