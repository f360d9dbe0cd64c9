/*
 * Links the run table's grid to its entries: it maps clicks and selections to entry lines, finds
 * entries that belong together, and deletes entries along with their files. Both deletion
 * functions for the tables go through DeleteEntriesKeepingWhatStays, which saves the shortened run
 * list before the files are deleted, then looks for summaries that survived and puts their entries
 * back. The run list lives in AppState as a names vector, a values vector and a count that have to
 * change together. Entry names are matched through SameRunName or RunNameKey, not by plain
 * comparison. A run that stopped without leaving an entry can be written into the grid's first
 * free line as a notice.
 */
#include "gui/summary/run_table.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/listing.h"
#include "exchange/result_files.h"
#include "gui/core/file_io.h"
#include "gui/core/run_names.h"
#include "gui/core/summary_file.h"
#include "gui/run/deck_split.h"
#include "gui/summary/spillway_table.h"

namespace orvane::summary {

namespace {
// Only A to Z are changed, so the result does not depend on the locale and the bytes of other
// characters stay as they are.
std::string Lower(std::string_view t) {
  std::string out(t);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
}  // namespace

std::optional<int> WholeEntryLine(const GridModel& g, bool byColumn, int leading,
                                  const CellRange& sel) {
  // The two corners may come in either order, so they are sorted before the tests.
  const int r1 = std::min(sel.row1, sel.row2), r2 = std::max(sel.row1, sel.row2);
  const int c1 = std::min(sel.col1, sel.col2), c2 = std::max(sel.col1, sel.col2);
  if (byColumn) {
    if (r1 != r2 || r1 < g.fixedRows || r1 >= g.rows) return std::nullopt;
    // Width and last column together fix the first column: with 10 columns and leading 2, just 2
    // to 9 passes, which is the range LineRange builds.
    if (c2 - c1 + 1 != g.cols - leading || c2 != g.cols - 1) return std::nullopt;
    return r1;
  }
  if (c1 != c2 || c1 < g.fixedCols || c1 >= g.cols) return std::nullopt;
  if (r2 - r1 + 1 != g.rows - leading || r2 != g.rows - 1) return std::nullopt;
  return c1;
}

std::string LineName(const GridModel& g, bool byColumn, int line) {
  if (byColumn) return line >= 0 && line < g.rows && g.cols > 0 ? g.cells[line][0] : "";
  return line >= 0 && line < g.cols && g.rows > 0 ? g.cells[0][line] : "";
}

CellRange LineRange(const GridModel& g, bool byColumn, int leading, int line) {
  if (byColumn) return {line, leading, line, g.cols - 1};
  return {leading, line, g.rows - 1, line};
}

CellRange ClickRange(const GridModel& g, bool byColumn, int leading, int r, int c) {
  // A click on the fixed cell of an entry's line stands for the whole line. The corner, fixed in
  // both directions, fails both tests and gives a single cell.
  const bool fixedLine =
      byColumn ? (c < g.fixedCols && r >= g.fixedRows) : (r < g.fixedRows && c >= g.fixedCols);
  if (fixedLine) return LineRange(g, byColumn, leading, byColumn ? r : c);
  return {r, c, r, c};
}

std::optional<int> LineOf(const GridModel& g, bool byColumn, int leading, const std::string& name) {
  (void)leading;
  if (byColumn) {
    // The search starts past the fixed rows, so a heading that equals the name is not taken for an
    // entry.
    for (int r = g.fixedRows; r < g.rows; ++r)
      if (core::SameRunName(g.cells[r][0], name)) return r;
  } else {
    for (int c = g.fixedCols; c < g.cols; ++c)
      if (core::SameRunName(g.cells[0][c], name)) return c;
  }
  return std::nullopt;
}

std::optional<int> EntryIndexOf(const core::AppState& s, const std::string& name) {
  // The count and the vector are separate fields, so the smaller of the two bounds the loop.
  const int count =
      std::min<int>(s.SummaryEntryCount, static_cast<int>(s.SummaryEntryNames.size()));
  for (int e = 0; e < count; ++e)
    if (core::SameRunName(s.SummaryEntryNames[static_cast<size_t>(e)], name)) return e;
  return std::nullopt;
}

std::string GroupNameOf(std::string_view name) {
  // "R_2" gives "R", and so does "R_2\a"; a name without "_" is its own group name.
  const size_t p = name.rfind('_');
  return std::string(p == std::string_view::npos ? name : name.substr(0, p));
}

bool DiscardEntryOfSameType(core::AppState& s, const std::string& name) {
  const auto e = EntryIndexOf(s, name);
  if (!e) return false;
  const size_t i = static_cast<size_t>(*e);
  s.SummaryEntryNames.erase(s.SummaryEntryNames.begin() + static_cast<long>(i));
  // There can be fewer values than names, so the index is tested before the erase. Erasing the
  // same index in both keeps names and values paired.
  if (i < s.SummaryEntryValues.size())
    s.SummaryEntryValues.erase(s.SummaryEntryValues.begin() + static_cast<long>(i));
  --s.SummaryEntryCount;
  return true;
}

void DiscardEntries(core::AppState& s, const std::vector<std::string>& names) {
  // pending tells how many entries a name may still remove. A name given twice removes two
  // entries, the earliest first, and a name that is not in the list removes none.
  std::map<std::string, int> pending;
  for (const std::string& n : names) ++pending[core::RunNameKey(n)];
  const int count =
      std::min<int>(s.SummaryEntryCount, static_cast<int>(s.SummaryEntryNames.size()));
  std::vector<std::string> keptNames;
  std::vector<core::SummaryValues> keptValues;
  keptNames.reserve(s.SummaryEntryNames.size());
  keptValues.reserve(s.SummaryEntryValues.size());
  for (int e = 0; e < static_cast<int>(s.SummaryEntryNames.size()); ++e) {
    std::string& name = s.SummaryEntryNames[static_cast<size_t>(e)];
    // Entries past the count are not matched against the names; they are carried over as they are.
    if (e < count) {
      auto it = pending.find(core::RunNameKey(name));
      if (it != pending.end() && it->second > 0) {
        --it->second;
        continue;
      }
    }
    keptNames.push_back(std::move(name));
    if (e < static_cast<int>(s.SummaryEntryValues.size()))
      keptValues.push_back(std::move(s.SummaryEntryValues[static_cast<size_t>(e)]));
  }
  // This has to come before the assignments below: SummaryEntryNames still has its old length, as
  // moving strings out does not shrink the vector. With a count of 5, 5 names and 3 kept, it gives
  // 5 - (5 - 3) = 3.
  s.SummaryEntryCount =
      static_cast<int16_t>(s.SummaryEntryCount - (s.SummaryEntryNames.size() - keptNames.size()));
  s.SummaryEntryNames = std::move(keptNames);
  s.SummaryEntryValues = std::move(keptValues);
}

bool DiscardAndSaveEntries(core::AppState& s, const std::vector<std::string>& names,
                           std::string* error) {
  // These must be copies, because DiscardEntries moves strings out of the vectors. When the save
  // fails they are put back, which leaves the list as it was before the call.
  std::vector<std::string> keptNames = s.SummaryEntryNames;
  std::vector<core::SummaryValues> keptValues = s.SummaryEntryValues;
  const int16_t keptCount = s.SummaryEntryCount;
  DiscardEntries(s, names);
  if (core::SaveSummaryOrder(s, core::SummarySelectionPath(s), error)) return true;
  s.SummaryEntryNames = std::move(keptNames);
  s.SummaryEntryValues = std::move(keptValues);
  s.SummaryEntryCount = keptCount;
  return false;
}

std::array<bool, 3> InstanceSpillwayButtons(const core::SummaryValues& v) {
  std::array<bool, 3> on{};
  for (int n = 1; n <= 3; ++n) {
    // Buttons 1 to 3 read indexes 40 to 42. "1" turns a button on; an empty text or another number
    // leaves it off.
    const std::string& t = v[static_cast<size_t>(39 + n)];
    // A text that is no number counts as different from 1.
    on[static_cast<size_t>(n - 1)] =
        !t.empty() && deck::SafeVal(t) == 1 && t.find_first_of("0123456789") != std::string::npos;
  }
  return on;
}

std::array<bool, 3> DamSpillwaysWithResults(const core::AppState& s,
                                            const core::SummaryValues& run) {
  std::array<bool, 3> on{};
  if (s.SummaryEntryValues.empty() || s.SummaryEntryCount == 0) return on;
  const core::SummaryValues& first = s.SummaryEntryValues[0];
  for (int n = 1; n <= 3; ++n) {
    // Spillway 1 uses indexes 2 and 13, spillway 3 uses 4 and 15. The first entry of the list must
    // have text in both, while the run needs a real value in just one of them.
    const size_t a = static_cast<size_t>(n + 1), b = static_cast<size_t>(n + 12);
    // A value the run's summary gives: a missing summary (blank values) gives no spillway.
    const auto given = [&](size_t f) { return !run[f].empty() && run[f] != "N/A"; };
    on[static_cast<size_t>(n - 1)] =
        !first[a].empty() && !first[b].empty() && (given(a) || given(b));
  }
  return on;
}

std::vector<std::string> GroupMembers(const core::AppState& s, const std::string& selected) {
  std::vector<std::string> out;
  // A selected "R_2" yields R_1 and R_2 and also a plain R, since GroupNameOf leaves that name
  // unchanged. SameGroup for the run table, by contrast, keeps a plain R apart.
  const std::string g = GroupNameOf(selected);
  const int count =
      std::min<int>(s.SummaryEntryCount, static_cast<int>(s.SummaryEntryNames.size()));
  for (int e = 0; e < count; ++e) {
    const std::string& n = s.SummaryEntryNames[static_cast<size_t>(e)];
    if (core::SameRunName(GroupNameOf(n), g)) out.push_back(n);
  }
  return out;
}

std::vector<std::string> EntriesDeletedWith(const core::AppState& s, const std::string& selected) {
  std::vector<std::string> out = GroupMembers(s, selected);
  std::set<std::string> damRuns, listed;
  for (const std::string& n : out) {
    listed.insert(core::RunNameKey(n));
    // A member without "_" is taken as a dam run; when the group has none, the group alone is the
    // answer.
    if (n.find('_') == std::string::npos) damRuns.insert(core::RunNameKey(n));
  }
  if (damRuns.empty()) return out;
  const int count =
      std::min<int>(s.SummaryEntryCount, static_cast<int>(s.SummaryEntryNames.size()));
  for (int e = 0; e < count; ++e) {
    const std::string& n = s.SummaryEntryNames[static_cast<size_t>(e)];
    // This adds the "\" entries whose run is one of the dam runs. listed holds the group members
    // alone, so a name that stands twice in the list is added twice, which suits DiscardEntries,
    // where one given name removes one entry.
    if (n.find('\\') != std::string::npos &&
        damRuns.count(core::RunNameKey(core::EntryRunName(n))) &&
        !listed.count(core::RunNameKey(n)))
      out.push_back(n);
  }
  return out;
}

void DiscardSpillwayEntries(core::AppState& s, const std::vector<std::string>& names) {
  core::SpillwayTableState& t = s.auxTable;
  std::map<std::string, int> pending;
  for (const std::string& n : names) ++pending[core::RunNameKey(n)];
  const int count =
      std::min<int>(t.SpillwayEntryCount, static_cast<int>(t.SpillwayEntryNames.size()));
  std::vector<std::string> keptNames;
  std::vector<core::SummaryValues> keptLines;
  keptNames.reserve(static_cast<size_t>(count));
  keptLines.reserve(static_cast<size_t>(count));
  // Unlike in DiscardEntries, entries past the count are dropped here, so the new count is simply
  // the number of names kept.
  for (int e = 0; e < count; ++e) {
    std::string& name = t.SpillwayEntryNames[static_cast<size_t>(e)];
    auto it = pending.find(core::RunNameKey(name));
    if (it != pending.end() && it->second > 0) {
      --it->second;
      continue;
    }
    keptNames.push_back(std::move(name));
    if (e < static_cast<int>(t.SpillwaySummaryLines.size()))
      keptLines.push_back(std::move(t.SpillwaySummaryLines[static_cast<size_t>(e)]));
  }
  t.SpillwayEntryCount = static_cast<int16_t>(keptNames.size());
  t.SpillwayEntryNames = std::move(keptNames);
  t.SpillwaySummaryLines = std::move(keptLines);
}

namespace {
bool IsDeck(const std::string& fileName) {
  const size_t dot = fileName.find('.');
  if (dot == std::string::npos) return false;
  // The extension is everything after the first ".", so "run.ovc" is a deck and "run.ovc.bak" is
  // not. For "as" the beginning is enough, as in "run.as1".
  const std::string ext = Lower(std::string_view(fileName).substr(dot + 1));
  return ext == "d2c" || ext == "ovc" || ext.rfind("as", 0) == 0;
}
}  // namespace

namespace {
// Deletes the files of `folder` whose name before its first "." is one of `stems` (their
// RunNameKey: letter case counts, as the file system's), but the decks; folders stay.
void DeleteOutputsIn(const std::filesystem::path& folder, const std::set<std::string>& stems) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A file belongs to an entry when the name before its first "." is the entry's name.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const size_t dot = name.find('.');
    if (dot == std::string::npos ||
        !stems.count(core::RunNameKey(std::string_view(name).substr(0, dot))) || IsDeck(name))
      continue;
    std::error_code st;
    // symlink_status does not follow links, so a link to a folder counts as a file here: the link
    // is removed and its target stays.
    if (fs::is_directory(it->symlink_status(st))) continue;
    // A separate error code is used because the loop stops on ec; a file that cannot be removed
    // must not end the scan.
    std::error_code rm;
    fs::remove(it->path(), rm);
  }
}

// Whether the folder still holds a summary (a file ending in ".dis", any letter case).
bool HoldsSummary(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = Lower(it->path().filename().string());
    // The length test leaves out a file named just ".dis".
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dis") == 0) return true;
  }
  return false;
}
}  // namespace

void DeleteEntriesFiles(const std::filesystem::path& runFolder,
                        const std::vector<std::string>& entries) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A run folder that is absent, or is itself a link, is left alone.
  if (!fs::is_directory(fs::symlink_status(runFolder, ec))) return;
  std::set<std::string> stems;
  std::vector<std::string> usable;
  // A design alternative R n "_" k "\" c: its letter's files in the folder R n "_" k.
  std::map<std::string, std::set<std::string>> alternatives;
  for (const std::string& e : entries) {
    if (!core::IsUsableRunName(e)) continue;
    if (const size_t slash = e.find('\\'); slash != std::string::npos) {
      // "R_1\a" puts the key of "a" under "R_1", so a folder is scanned once for all its letters
      // together.
      alternatives[e.substr(0, slash)].insert(
          core::RunNameKey(std::string_view(e).substr(slash + 1)));
      continue;
    }
    stems.insert(core::RunNameKey(e));
    usable.push_back(e);
  }
  for (const auto& [name, letters] : alternatives) {
    const fs::path folder = runFolder / name;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) continue;
    DeleteOutputsIn(folder, letters);
    // The folder of alternatives whose results are all gone goes with its decks.
    if (!HoldsSummary(folder)) fs::remove_all(folder, ec);
  }
  // With alternatives alone there are no stems to look for in the run folder itself.
  if (stems.empty()) return;
  DeleteOutputsIn(runFolder, stems);
  for (const std::string& e : usable) {
    const fs::path folder = runFolder / e;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) continue;
    // In an entry's own folder names are not compared and decks are not spared: its files go,
    // while its subfolders and the folder itself stay. Failures are not reported from here;
    // DeleteEntriesKeepingWhatStays looks afterwards for the summaries that are left.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code st;
      if (fs::is_directory(it->symlink_status(st))) continue;
      std::error_code rm;
      fs::remove(it->path(), rm);
    }
  }
}

EntryDeletion DeleteEntriesKeepingWhatStays(
    core::AppState& s, const std::vector<std::string>& listed,
    const std::vector<std::string>& entries, const std::function<void()>& deleteFiles,
    const std::function<std::optional<std::filesystem::path>(const std::string&)>& summaryLeft) {
  EntryDeletion done;
  // The run list as it stands, to put back at their places the entries whose files stay.
  const std::vector<std::string> names = s.SummaryEntryNames;
  const std::vector<core::SummaryValues> values = s.SummaryEntryValues;
  const int16_t count = s.SummaryEntryCount;
  // The list is saved before the files go, so a failed save returns with the files untouched and
  // the list restored. When nothing is listed, the save is skipped and the files are deleted
  // straight away.
  if (!listed.empty() && !DiscardAndSaveEntries(s, listed, &done.error)) {
    done.saved = false;
    return done;
  }
  deleteFiles();
  std::set<std::string> kept;
  for (const std::string& name : entries)
    if (const std::optional<std::filesystem::path> stayed = summaryLeft(name)) {
      done.kept.push_back({name, *stayed});
      kept.insert(core::RunNameKey(name));
    }
  std::vector<std::string> gone;
  for (const std::string& name : listed)
    if (kept.count(core::RunNameKey(name)) == 0) gone.push_back(name);
  // When each listed entry is gone, the list saved above is already right. Otherwise the copy is
  // put back and only the gone ones leave it: with A, B and C listed and B's summary still there,
  // A and C are discarded again and B stands at its old place.
  if (gone.size() == listed.size()) return done;
  s.SummaryEntryNames = names;
  s.SummaryEntryValues = values;
  s.SummaryEntryCount = count;
  DiscardEntries(s, gone);
  std::string error;
  // The files are already deleted by now, so a failure here fills the error and leaves done.saved
  // unchanged; DeletionNotice then does not claim that nothing was deleted.
  if (!core::SaveSummaryOrder(s, core::SummarySelectionPath(s), &error)) done.error = error;
  return done;
}

std::string DeletionNotice(const EntryDeletion& done) {
  if (!done.saved)
    return done.error + "\r\n\r\nNothing was deleted: the run list could not be saved.";
  std::string told = done.error;
  // With no error and nothing kept, the result is empty: there is nothing to tell.
  if (done.kept.empty()) return told;
  if (!told.empty()) told += "\r\n\r\n";
  told +=
      "These entries stay in the table: their files could not all be deleted (a folder that "
      "cannot be written). Each with a summary that stayed:";
  // A sampled run has many instances: the first few name the folder well enough.
  constexpr size_t kNamed = 10;
  for (size_t k = 0; k < done.kept.size() && k < kNamed; ++k)
    told += "\r\n" + done.kept[k].name + ": " + done.kept[k].summary.string();
  // With 13 kept entries, ten are named and this line reads "(and 3 more)".
  if (done.kept.size() > kNamed)
    told += "\r\n(and " + std::to_string(done.kept.size() - kNamed) + " more)";
  return told;
}

SpillwayDeletion DeleteSpillwayEntries(core::AppState& s, const std::vector<std::string>& entries) {
  // Only names with a "\" are passed on as run list entries. The others are still deleted and
  // checked for a surviving summary, but the run list is not changed for them.
  std::vector<std::string> alternatives;
  for (const std::string& name : entries)
    if (name.find('\\') != std::string::npos) alternatives.push_back(name);
  const std::filesystem::path runFolder(s.auxTable.RunFolder);
  SpillwayDeletion done = DeleteEntriesKeepingWhatStays(
      s, alternatives, entries, [&] { DeleteEntriesFiles(runFolder, entries); },
      [&](const std::string& name) -> std::optional<std::filesystem::path> {
        // A name without a usable path cannot have a summary looked up, so it counts as gone and
        // its row leaves the table.
        if (runFolder.empty() || !core::IsUsableRunName(name)) return std::nullopt;
        return exchange::FindFileAnyCase((runFolder / core::EntryRelativePath(name)).string() +
                                         ".DIS");
      });
  // Nothing was deleted, so the spillway table keeps its rows too.
  if (!done.saved) return done;
  // The table keeps what the folder still holds.
  std::set<std::string> kept;
  for (const EntryDeletion::Kept& k : done.kept) kept.insert(core::RunNameKey(k.name));
  std::vector<std::string> gone;
  for (const std::string& name : entries)
    if (kept.count(core::RunNameKey(name)) == 0) gone.push_back(name);
  DiscardSpillwayEntries(s, gone);
  return done;
}

EntryDeletion DeleteRunEntries(core::AppState& s, const std::vector<std::string>& names,
                               const std::function<void(const std::string&)>& deleteRunOutputs) {
  const std::string project = s.ProjectDirectory;
  return DeleteEntriesKeepingWhatStays(
      s, names, names,
      [&] {
        for (const std::string& name : names) deleteRunOutputs(name);
      },
      [&](const std::string& name) -> std::optional<std::filesystem::path> {
        const std::optional<std::string> base = run::RunBasePath(project, name);
        if (!base) return std::nullopt;
        if (auto summary = exchange::FindFileAnyCase(*base + ".DIS")) return summary;
        // A dam run leads to its spillway instances, whose results lie in its run folder.
        if (name.find('_') != std::string::npos || name.find('\\') != std::string::npos)
          return std::nullopt;
        // A summary found here keeps the dam run in the list although its own is gone, so its
        // remaining instances can still be reached. The first one found is the path the notice
        // shows.
        const auto under =
            InstanceSummaryFiles(std::filesystem::path(*base) / name, {1, 2, 3}, true);
        if (under.empty()) return std::nullopt;
        return under.front().second;
      });
}

std::optional<StoppedRun> StoppedRunWithoutEntry(const core::AppState& s) {
  const std::string control = deck::VbTrim(s.project.CurrentControlFile);
  if (control.empty()) return std::nullopt;
  const std::string run = deck::StripExtension(deck::FileNameOf(control));
  const int count =
      std::min<int>(s.SummaryEntryCount, static_cast<int>(s.SummaryEntryNames.size()));
  // One entry of the same run is enough to end the search, so the notice is looked up only for a
  // run without an entry.
  for (int e = 0; e < count; ++e)
    if (core::SameRunName(core::EntryRunName(s.SummaryEntryNames[static_cast<size_t>(e)]), run))
      return std::nullopt;
  std::optional<std::string> notice = exchange::RunStoppedNotice(control);
  if (!notice) return std::nullopt;
  return StoppedRun{run, std::move(*notice)};
}

void NoteStoppedRun(GridModel& g, const StoppedRun& run, const TextMeasure& measure) {
  // The texts go into row 1 and column 1, so a grid without them is left unchanged.
  if (g.rows < 2 || g.cols < 2) return;
  const int noticeWidth = static_cast<int>(measure(run.notice, GridFont::NameFont)) + kCellMargin;
  const int nameWidth = NameColumnWidth(measure(run.name, GridFont::NameFont));
  if (g.byColumn) {
    g.SetCell(1, 0, run.name);
    g.SetCell(1, 1, run.notice);
    g.rowHeight[1] = -1;
    g.colWidth[0] = std::max(g.colWidth[0], nameWidth);
    g.colWidth[1] = std::max(g.colWidth[1], noticeWidth);
  } else {
    g.SetCell(0, 1, run.name);
    g.SetCell(1, 1, run.notice);
    // This sets the width anew, at least 1425, where the other layout only widens its columns.
    g.colWidth[1] = std::max({1425, nameWidth, noticeWidth});
    g.colAlign[1] = kLeftCenter;
  }
}

std::filesystem::path FindOutput(const std::filesystem::path& path) {
  // Without a match the given path comes back, so callers get a path in either case, but it may
  // not exist.
  return exchange::FindFileAnyCase(path).value_or(path);
}

}  // namespace orvane::summary
