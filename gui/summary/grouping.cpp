/*
 * Turns summary entries into the rows that the run and spillway tables show. The entries of a run
 * table are first reordered so that equal base names stand together; one pass over neighbouring
 * entries then cuts them into groups, asks keyOf for the members' statistics keys and appends
 * copies of the chosen entries to DisplayRows. Entries holds references, so reordering changes the
 * caller's own vectors. In DisplayRows, count and not the vectors' length tells how many rows are
 * in use. The two Sum functions list the instances of one base name instead, and the spillway one
 * can fall back on group rows built before it.
 */
#include "gui/summary/grouping.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "deck/helpers.h"
#include "deck/ui_port.h"
#include "deck/vbconv.h"
#include "gui/core/file_io.h"
#include "gui/core/run_names.h"

namespace orvane::summary {

namespace {

std::string_view BaseOf(std::string_view name) {
  // The position counts from 1, so "R_12" with position 2 keeps one character, "R". A position of
  // 0 gives length -1, which as an unsigned size is the largest one, so the whole name is kept.
  // The result points into the caller's text and must not outlive it.
  return name.substr(0, deck::LastUnderscorePos(name) - 1);
}

void EnsureRows(DisplayRows& rows, int size) {
  // The vectors grow here but do not shrink, so rows of an earlier, longer table can remain past
  // count.
  if (static_cast<int>(rows.names.size()) < size) {
    rows.names.resize(size);
    rows.values.resize(size);
    rows.isGroup.resize(size);
  }
}

void StoreRow(Entries entries, int e, bool group, DisplayRows& rows) {
  EnsureRows(rows, rows.count + 1);
  rows.names[rows.count] = entries.names[e];
  rows.values[rows.count] = entries.values[e];
  rows.isGroup[rows.count] = group;
  ++rows.count;
}

// The number of each member's key, or NaN when the key is not valid.
std::vector<double> ValidNumbers(const std::vector<std::string>& keys, int first, int last) {
  std::vector<double> numbers;
  for (int i = first; i <= last; ++i)
    numbers.push_back(IsValidKey(keys[i]) ? KeyNumber(keys[i]) : NAN);
  return numbers;
}

// The first member whose number is best by better(a, b); first without any.
template <typename Better>
int Extreme(const std::vector<std::string>& keys, int first, int last, Better better) {
  const std::vector<double> n = ValidNumbers(keys, first, last);
  // best is an index into n, not into keys; -1 means no valid number yet. NaN members are passed
  // over before better sees them, and the strict comparisons passed in keep the earlier of two
  // equal members.
  int best = -1;
  for (int i = 0; i < static_cast<int>(n.size()); ++i)
    if (!std::isnan(n[i]) && (best < 0 || better(n[i], n[best]))) best = i;
  return first + (best < 0 ? 0 : best);
}

int SafeCount(const Entries& e) {
  // The stored count is held between 0 and the length of the shorter vector, so loops up to it
  // stay inside both.
  int count = std::max(e.count, 0);
  count = std::min<int>(count, e.names.size());
  return std::min<int>(count, e.values.size());
}

}  // namespace

bool SameGroup(TableKind kind, std::string_view a, std::string_view b) {
  // One name without a "_" after its first character is enough to keep the pair apart, even when
  // both names are equal.
  if (kind == TableKind::Run && (deck::LastUnderscorePos(a) < 2 || deck::LastUnderscorePos(b) < 2))
    return false;
  return BaseOf(a) == BaseOf(b);
}

bool IsValidKey(std::string_view key) {
  const std::string trimmed = deck::VbTrim(key);
  return !trimmed.empty() && trimmed != "N/A" && trimmed != kNotRead;
}

double KeyNumber(std::string_view key) {
  return deck::VbVal(key);
}

void UpdateEntryArray(TableKind kind, Entries entries, int dest, int src) {
  if (kind == TableKind::Spillway || src <= dest) return;
  // The entry is taken out first because the shift overwrites its place, and the shift runs
  // downwards so that no entry is overwritten before it has moved. With dest 1 and src 3, A B C D
  // becomes A D B C.
  std::string name = std::move(entries.names[src]);
  SummaryValues values = std::move(entries.values[src]);
  for (int i = src - 1; i >= dest; --i) {
    entries.names[i + 1] = std::move(entries.names[i]);
    entries.values[i + 1] = std::move(entries.values[i]);
  }
  entries.names[dest] = std::move(name);
  entries.values[dest] = std::move(values);
}

int ModifyEntryArray(TableKind kind, Entries entries, int start) {
  const int count = SafeCount(entries);
  if (count - 1 - start <= 1) return count;
  // anchor is the last member gathered and next the place for the following one. In a run table
  // A_1 B_1 A_2, j = 2 matches and moves to 1, giving A_1 A_2 B_1 and next = 2; the shifted
  // entries were already compared, so j need not step back.
  int anchor = start, next = start + 1;
  for (int j = start + 1; j < count; ++j) {
    if (SameGroup(kind, entries.names[anchor], entries.names[j])) {
      UpdateEntryArray(kind, entries, next, j);
      anchor = next;
      ++next;
    }
  }
  return next;
}

void SortEnteries(TableKind kind, Entries entries) {
  const int count = SafeCount(entries);
  if (count <= 2 || kind == TableKind::Spillway) return;
  // The same order as gathering each group behind its first member in turn
  // (ModifyEntryArray from every group start), in one pass: groups in the
  // order of their first members, members in their order.
  std::map<std::string_view, std::vector<int>> groups;
  // Each slot of order is one group or one ungrouped entry; a null slot has its entry index in
  // singles at the same position. The pointers stay valid because a std::map does not move its
  // nodes when it grows.
  std::vector<std::vector<int>*> order;
  std::vector<int> singles(count, -1);
  std::vector<std::vector<int>> own;
  for (int e = 0; e < count; ++e) {
    const std::string_view name = entries.names[e];
    if (deck::LastUnderscorePos(name) < 2) {
      order.push_back(nullptr);
      singles[order.size() - 1] = e;
      continue;
    }
    auto [it, added] = groups.try_emplace(BaseOf(name));
    it->second.push_back(e);
    if (added) order.push_back(&it->second);
  }
  // perm[e] is the old index of the entry that ends at e. For A_1, B, A_2, C_1 the slots are A,
  // the single B and C, so perm is 0, 2, 1, 3.
  std::vector<int> perm;
  perm.reserve(count);
  for (std::size_t g = 0; g < order.size(); ++g) {
    if (!order[g])
      perm.push_back(singles[g]);
    else
      perm.insert(perm.end(), order[g]->begin(), order[g]->end());
  }
  bool moved = false;
  for (int e = 0; e < count && !moved; ++e) moved = perm[e] != e;
  if (!moved) return;
  // Moving within the same vectors would overwrite entries still to be read, so they go through
  // temporaries. The map's keys point into the names and must not be used from here on.
  std::vector<std::string> names(count);
  std::vector<SummaryValues> values(count);
  for (int e = 0; e < count; ++e) {
    names[e] = std::move(entries.names[perm[e]]);
    values[e] = std::move(entries.values[perm[e]]);
  }
  for (int e = 0; e < count; ++e) {
    entries.names[e] = std::move(names[e]);
    entries.values[e] = std::move(values[e]);
  }
}

int FindMaxFile(const std::vector<std::string>& keys, int first, int last) {
  return Extreme(keys, first, last, [](double a, double b) { return a > b; });
}

int FindMinFile(const std::vector<std::string>& keys, int first, int last) {
  return Extreme(keys, first, last, [](double a, double b) { return a < b; });
}

int FindMeanFile(const std::vector<std::string>& keys, int first, int last) {
  const std::vector<double> n = ValidNumbers(keys, first, last);
  double sum = 0;
  int valid = 0;
  for (double v : n)
    if (!std::isnan(v)) sum += v, ++valid;
  if (valid == 0) return first;
  const double mean = sum / valid;
  // For keys 10, 20 and 60 the mean is 30, and the member with 20 is chosen, being 10 away against
  // 20 and 30.
  return Extreme(keys, first, last,
                 [mean](double a, double b) { return std::fabs(a - mean) < std::fabs(b - mean); });
}

void StoreValues(Entries entries, const std::vector<std::string>& keys, int first, int last,
                 DisplayRows& rows) {
  if (first == last) {
    StoreRow(entries, first, false, rows);
    return;
  }
  // One entry can fill two of the three rows: with keys 10 and 30 the mean is 20, both are equally
  // near, and the first member serves as the mean row and as the minimum row.
  EnsureRows(rows, rows.count + 3);
  StoreRow(entries, FindMaxFile(keys, first, last), true, rows);
  StoreRow(entries, FindMeanFile(keys, first, last), true, rows);
  StoreRow(entries, FindMinFile(keys, first, last), true, rows);
}

void ComputeTableValues(TableKind kind, Entries entries,
                        const std::function<std::string(int)>& keyOf, DisplayRows& rows) {
  const int count = SafeCount(entries);
  if (count == 0) return;
  rows.count = 0;
  if (count == 1) {
    // A single row needs no statistics, so an empty key is passed and keyOf is not called.
    StoreValues(entries, {std::string()}, 0, 0, rows);
    return;
  }
  // This must come before the first keyOf call, which takes an index into the gathered order.
  SortEnteries(kind, entries);
  // At most three rows for every two entries (a group of two gives three).
  const std::size_t most = static_cast<std::size_t>(count) * 3 / 2 + 1;
  rows.names.reserve(most);
  rows.values.reserve(most);
  rows.isGroup.reserve(most);
  // Keys are needed for the members of groups only.
  std::vector<std::string> keys(count);
  int groupStart = 0;
  for (int i = 0; i <= count - 1; ++i) {
    // A group ends at the last entry or where the next name belongs elsewhere. Only neighbours are
    // compared, so in a spillway table, where nothing is moved, equal base names that lie apart
    // give separate groups.
    if (i == count - 1 || !SameGroup(kind, entries.names[i], entries.names[i + 1])) {
      if (i > groupStart)
        for (int e = groupStart; e <= i; ++e) keys[e] = keyOf(e);
      StoreValues(entries, keys, groupStart, i, rows);
      groupStart = i + 1;
    }
  }
}

void CollectInstances(Entries entries, std::string_view selected, DisplayRows& rows) {
  const int count = SafeCount(entries);
  const std::string_view base = BaseOf(selected);
  rows.count = 0;
  int matches = 0;
  for (int e = 0; e < count; ++e) matches += BaseOf(entries.names[e]) == base;
  rows.names.reserve(matches);
  rows.values.reserve(matches);
  rows.isGroup.reserve(matches);
  for (int e = 0; e < count; ++e) {
    if (BaseOf(entries.names[e]) != base) continue;
    StoreRow(entries, e, false, rows);
  }
}

SummaryValues SpillwaySummaryOf(const std::string& projectDir, const std::string& entry,
                                core::ResultFileReader& reader, std::vector<std::string>* notices) {
  SummaryValues lines;
  // An empty project folder, an unusable name or a file without text leaves this fill as the
  // answer, so callers can index a line without checking first.
  lines.fill("N/A");
  if (projectDir.empty() || !core::IsUsableRunName(entry)) return lines;
  const std::filesystem::path path = core::SummaryFilesOf(projectDir, entry).spillway;
  core::ResultFileReader::Result file = reader.Read(path);
  if (!file.text) return lines;
  SummaryFileLines read = SummaryLinesOf(*file.text);
  if (read.damage && notices) notices->push_back(exchange::DamageNotice(path, read.damage.line));
  // Lines past those the tables read stay as they were.
  std::copy_n(read.values.begin(), kSummaryFileLines, lines.begin());
  return lines;
}

void ComputeRunTableValues(core::AppState& s) {
  Entries entries{s.SummaryEntryNames, s.SummaryEntryValues, s.SummaryEntryCount};
  core::ResultFileReader reader;
  // The key function looks the name up by index when called, so it sees the names as the sorting
  // left them. A call may read a file, through one reader for the whole table.
  ComputeTableValues(
      TableKind::Run, entries,
      [&](int e) {
        return SpillwaySummaryOf(s.ProjectDirectory, s.SummaryEntryNames[e], reader)[kKeyLine];
      },
      s.SummaryRows);
}

void ComputeRunSumTableValues(core::AppState& s) {
  Entries entries{s.SummaryEntryNames, s.SummaryEntryValues, s.SummaryEntryCount};
  CollectInstances(entries, s.SelectedEntry, s.InstanceRows);
}

std::vector<SummaryValues> InstanceSpillwayLines(const core::AppState& s,
                                                 std::vector<std::string>* notices) {
  const core::DisplayRows& rows = s.InstanceRows;
  // Line r of the result belongs to instance row r, so ComputeRunSumTableValues has to fill
  // InstanceRows first.
  const int count = std::clamp<int>(rows.count, 0, static_cast<int>(rows.names.size()));
  core::ResultFileReader reader;
  std::vector<SummaryValues> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r)
    lines.push_back(
        SpillwaySummaryOf(s.ProjectDirectory, rows.names[static_cast<size_t>(r)], reader, notices));
  return lines;
}

void ComputeSpillwayTableValues(core::AppState& s) {
  core::SpillwayTableState& t = s.auxTable;
  Entries entries{t.SpillwayEntryNames, t.SpillwaySummaryLines, t.SpillwayEntryCount};
  ComputeTableValues(
      TableKind::Spillway, entries, [&](int e) { return t.SpillwaySummaryLines[e][kKeyLine]; },
      t.SpillwayRows);
}

void ComputeSpillwaySumTableValues(core::AppState& s) {
  core::SpillwayTableState& t = s.auxTable;
  // Right after loading, the prefix is the run folder and the dam run's name:
  // the instances shown are those of the first group row.
  // The file name after the last "/" only: the "\" of a design alternative's name stays.
  std::string selected = std::filesystem::path(t.RunFilePrefix).filename().string();
  if (selected.find('_') == std::string::npos && t.SpillwayRows.count > 0) {
    selected = t.SpillwayRows.names[0];
    // Once written back, a name with a "_" is what the next call starts from, instead of the first
    // group row.
    t.RunFilePrefix = selected;
  }
  Entries entries{t.SpillwayEntryNames, t.SpillwaySummaryLines, t.SpillwayEntryCount};
  CollectInstances(entries, selected, t.SpillwayInstanceRows);
}

}  // namespace orvane::summary
