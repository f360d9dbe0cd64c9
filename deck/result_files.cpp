/*
 * Finds a simulator's result file where letter case in names may differ. The exact name, the
 * input's stem plus the given extension, is tried first; failing that, the input's folder is
 * scanned for a regular file whose name is equal once both are upper-cased.
 */
#include "deck/result_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "sim/common/files.h"

namespace orvane::deck {

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace

std::optional<std::string> ResultFilePath(std::string_view inputPath, std::string_view ext) {
  namespace fs = std::filesystem;
  const auto stem = simc::outputStem(inputPath);
  if (!stem) return std::nullopt;
  const std::string exact = *stem + std::string(ext);
  std::error_code ec;
  if (fs::is_regular_file(exact, ec)) return exact;
  // Another letter case in the same folder.
  const fs::path p(exact);
  const std::string wanted = Upper(p.filename().string());
  // A bare file name has an empty parent path, which cannot be listed, so the current folder is
  // scanned instead; the name returned stays bare too.
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  fs::directory_iterator it(folder, ec), end;
  std::optional<std::string> found;
  for (; !ec && it != end; it.increment(ec)) {
    if (Upper(it->path().filename().string()) != wanted) continue;
    if (!it->is_regular_file(ec)) continue;
    const std::string name =
        (p.has_parent_path() ? (p.parent_path() / it->path().filename()) : it->path().filename())
            .string();
    if (!found || name < *found) found = name;  // the same choice on every run
  }
  return found;
}

}  // namespace orvane::deck
