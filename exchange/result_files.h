// Where the simulators' result files lie. The simulators write upper-case extensions; a file is
// taken by the name as spelled, else by a name of the same folder that differs from it only in
// the letter case (A-Z against a-z) of its extension, after the last ".". The part before it is
// the run's name and is matched exactly: file names tell case apart, so "vcrest.OUT" is never
// taken for "VCrest.OUT", which is another run's. Only regular files count (a link counts by what
// it points to): a folder or a dangling link of that name is passed over. Among several spellings
// the smallest name is taken, so every run makes the same choice.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::exchange {

// The regular file at `path`, else the regular file of its folder whose name is the file name
// of `path` with its extension in another letter case; nothing when there is none.
std::optional<std::filesystem::path> FindFileAnyCase(const std::filesystem::path& path);

// The same rule for one pass over many files: each folder is listed once by one finder (keep a
// finder for one pass only; files made later in a listed folder are found only by their exact
// name).
class FileFinder {
 public:
  std::optional<std::filesystem::path> Find(const std::filesystem::path& path);

 private:
  // Per folder: the names by their stem as written and their extension in lower case, each list
  // in ascending order.
  std::map<std::filesystem::path, std::map<std::string, std::vector<std::string>>> folders_;
};

// The existing result file with extension `ext` (given upper-case, e.g. "OUT") of the input at
// `inputPath`, by the output stem (the path up to the last "." of its file name) and the rule
// above; nullopt when the file name holds no "." or no such file exists.
std::optional<std::string> ResultFilePath(std::string_view inputPath, std::string_view ext);

// The file name (no folder) of that result file as the simulators write it: the input's file
// name up to and including its last ".", then `ext`.
std::string ResultFileName(std::string_view inputPath, std::string_view ext);

// How a reader names that result file when it could not read it: "NAME not found" when there is
// no such file, else "NAME cannot be read" (its name as found).
std::string UnreadableResultNotice(std::string_view inputPath, std::string_view ext);

// Whether the dam run's control file (the "OVC" result of `runPath`, a file of that run such as
// its listing or its control file) analyses auxiliary spillway n (1-3) for stability: such a
// spillway takes its results from the dam run and has no erosion run of its own. False when
// the control file cannot be read.
bool StabilitySpillway(std::string_view runPath, int n);

}  // namespace orvane::exchange
