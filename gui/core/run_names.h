// Run and entry names. A run is named after its control file (R); auxiliary
// spillway n of run R runs as R followed by the digit n and its sample k as
// R n "_" k; a design alternative is R n "_" k "\" c, where the one backslash
// separates the sample from the alternative's folder. Names come from files,
// so a name that could lead outside the project folder makes no path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::core {

// Whether two run or entry names name the same run. Names are file names on a file system that
// tells letter case apart (VCrest.OVC and vcrest.OVC are two control files, two runs, two sets of
// outputs), so they are the same only when they are the same text, byte for byte. Every lookup
// of a run by its name (the run list, the summary tables, deletions, the result windows) uses
// this rule; only a typed extension or a control word is matched in any letter case.
bool SameRunName(std::string_view a, std::string_view b);

// The key under which a run or entry name is kept in an index or a set: two names have the same
// key exactly when SameRunName holds for them.
std::string RunNameKey(std::string_view name);

// Whether the name may become a path: not empty, not absolute, no "/", "..",
// ":", double quote, wildcard ("*", "?") or control character, and at most one
// backslash, neither first nor last and after the name's last "_".
bool IsUsableRunName(std::string_view name);

// The parts of an entry name N split at its last "_" (p: its position from 1,
// 1 when N has none, as LastUnderscorePos gives it).
struct EntryName {
  std::string name;
  int p = 1;
  // The first p - 1 characters: what the instances of one run share (R12 of
  // R12_3); empty when p is 1.
  std::string base;
  // The run: the first p - 2 characters when p > 1, else N itself.
  std::string run;
  // The spillway digit at position p - 1 (empty when p < 3).
  std::string spillway;
  // What follows the last "_" (empty when p is 1).
  std::string instance;
};
EntryName ParseEntryName(std::string_view entry);

// The run of an entry: for N with its last "_" at position p (from 1) above 1,
// the first p - 2 characters (without the spillway digit and the sample);
// otherwise N itself. "Run12_3" gives "Run1", "Run1" and "_x" themselves.
std::string EntryRunName(std::string_view entry);

// The entry name as a relative path: its backslash becomes a folder separator.
std::filesystem::path EntryRelativePath(std::string_view entry);

// The two summaries of an entry N with run name R in the project folder:
// the spillway summary R/N.DIS and the dam summary R.DIS.
struct EntrySummaryFiles {
  std::filesystem::path spillway;
  std::filesystem::path dam;
};
EntrySummaryFiles SummaryFilesOf(const std::filesystem::path& projectDir, std::string_view entry);

}  // namespace orvane::core
