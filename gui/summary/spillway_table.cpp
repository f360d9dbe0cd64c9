#include "gui/summary/spillway_table.h"

#include "gui/summary/run_table.h"

#include <algorithm>
#include <charconv>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/listing.h"
#include "exchange/result_files.h"
#include "exchange/spillway_results.h"
#include "exchange/text_input.h"
#include "gui/core/file_io.h"
#include "gui/core/run_names.h"
#include "gui/core/summary_file.h"
#include "gui/summary/grouping.h"
#include "gui/summary/run_table.h"
#include "sim/common/text_lines.h"

namespace orvane::summary {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

using deck::FieldNumber;

// The digits of a whole number without its leading zeros; nothing when the
// text is not all digits.
std::optional<std::string_view> Digits(std::string_view s) {
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  return s;
}

}  // namespace

bool InstanceNameLess(std::string_view a, std::string_view b) {
  const std::size_t pa = a.rfind('_'), pb = b.rfind('_');
  const std::string baseA = Lower(std::string(a.substr(0, pa == std::string_view::npos ? 0 : pa)));
  const std::string baseB = Lower(std::string(b.substr(0, pb == std::string_view::npos ? 0 : pb)));
  if (baseA != baseB) return baseA < baseB;
  // The instance after the last "_", and the design alternative after its "\" (none: npos).
  std::string_view ia = pa == std::string_view::npos ? std::string_view() : a.substr(pa + 1);
  std::string_view ib = pb == std::string_view::npos ? std::string_view() : b.substr(pb + 1);
  const std::size_t sa = ia.find('\\'), sb = ib.find('\\');
  const std::string altA = sa == std::string_view::npos ? "" : Lower(std::string(ia.substr(sa)));
  const std::string altB = sb == std::string_view::npos ? "" : Lower(std::string(ib.substr(sb)));
  const auto na = Digits(ia.substr(0, sa));
  const auto nb = Digits(ib.substr(0, sb));
  if (na.has_value() != nb.has_value()) return na.has_value();
  // Whole numbers of any length: the shorter is the smaller, then digit by digit.
  if (na && na->size() != nb->size()) return na->size() < nb->size();
  if (na && *na != *nb) return *na < *nb;
  // One instance: its own summary, then its alternatives by letter.
  if (na && altA != altB) return altA < altB;
  const std::string la = Lower(std::string(a)), lb = Lower(std::string(b));
  if (la != lb) return la < lb;
  return a < b;
}

bool ComputeAuxTableValues(core::AppState& s, int n) {
  if (s.ProjectDirectory.empty() || !core::IsUsableRunName(s.SelectedEntry)) return false;
  const core::EntryName name = core::ParseEntryName(s.SelectedEntry);
  const fs::path folder = fs::path(s.ProjectDirectory) / core::EntryRelativePath(name.run);
  s.auxTable.RunFolder = folder.string();
  s.auxTable.RunFilePrefix = (folder / core::EntryRelativePath(s.SelectedEntry)).string();
  s.auxTable.SpillwayNumber = static_cast<int16_t>(n);
  return true;
}

namespace {

bool EndsWithDis(const std::string& lower) {
  return lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".dis") == 0;
}

// The summaries of the design alternatives in `folder` (R n "_" k): each "c.DIS", c one letter,
// named R n "_" k "\" c as the run list names them.
void AddAlternativeSummaries(const fs::path& folder,
                             std::vector<std::pair<std::string, fs::path>>& files) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string lower = Lower(name);
    if (lower.size() != 5 || !EndsWithDis(lower) || lower[0] < 'a' || lower[0] > 'z') continue;
    std::error_code st;
    if (!fs::is_regular_file(it->symlink_status(st))) continue;
    const std::string entry = folder.filename().string() + "\\" + name.substr(0, 1);
    if (core::IsUsableRunName(entry)) files.emplace_back(entry, it->path());
  }
}

}  // namespace

std::vector<std::pair<std::string, fs::path>> InstanceSummaryFiles(
    const fs::path& runFilePrefix, std::initializer_list<int> spillways, bool alternatives) {
  // The instances of this run only: the prefix is a run name (core::SameRunName, letter case
  // counts); the ".dis" of a summary is matched in any letter case.
  const std::string want = runFilePrefix.filename().string();
  std::vector<std::pair<std::string, fs::path>> files;
  std::error_code ec;
  if (!runFilePrefix.empty())
    for (fs::directory_iterator it(runFilePrefix.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      const std::string lower = Lower(name);
      // The prefix, one spillway digit and "_".
      if (name.size() < want.size() + 3 ||
          !core::SameRunName(std::string_view(name).substr(0, want.size()), want) ||
          name[want.size() + 1] != '_')
        continue;
      const int digit = lower[want.size()] - '0';
      if (std::find(spillways.begin(), spillways.end(), digit) == spillways.end()) continue;
      std::error_code st;
      if (alternatives && fs::is_directory(it->symlink_status(st))) {
        // The folder of an instance's design alternatives: the instance is a number.
        const std::string_view instance = std::string_view(lower).substr(want.size() + 2);
        if (instance.find_first_not_of("0123456789") == std::string_view::npos)
          AddAlternativeSummaries(it->path(), files);
        continue;
      }
      // Then ".dis".
      if (lower.size() < want.size() + 2 + 4 || !EndsWithDis(lower)) continue;
      if (!it->is_regular_file(ec)) continue;
      files.emplace_back(deck::StripExtension(name), it->path());
    }
  std::sort(files.begin(), files.end(),
            [](const auto& x, const auto& y) { return InstanceNameLess(x.first, y.first); });
  return files;
}

InstanceSummaries ReadInstanceSummaries(const fs::path& runFilePrefix,
                                        std::initializer_list<int> spillways, bool alternatives) {
  InstanceSummaries found;
  const std::vector<std::pair<std::string, fs::path>> files =
      InstanceSummaryFiles(runFilePrefix, spillways, alternatives);
  for (const auto& [stem, path] : files) {
    const std::optional<std::string> text = exchange::ReadTextFile(path);
    if (!text) {
      found.complete = false;
      break;
    }
    SummaryFileLines read = SummaryLinesOf(*text);
    if (read.damage) found.damaged.push_back(exchange::DamageNotice(path, read.damage.line));
    found.names.push_back(stem);
    found.lines.push_back(std::move(read.values));
    if (found.names.size() == 32767) break;
  }
  return found;
}

bool LoadAuxSumDISFiles(core::AppState& s, std::vector<std::string>* damaged) {
  core::SpillwayTableState& t = s.auxTable;
  t.SpillwaySummaryLines.assign(2, core::SummaryValues{});
  t.SpillwayEntryNames.assign(1, std::string());
  const int f0 = std::clamp<int>(s.SummaryFieldNameCounts[0], 0, core::kSummaryFieldSlots);
  for (int i = 0; i < f0; ++i) s.SummaryFieldShown[0][i] = false;

  InstanceSummaries found = ReadInstanceSummaries(t.RunFilePrefix, {t.SpillwayNumber}, true);
  t.SpillwayEntryNames = std::move(found.names);
  t.SpillwaySummaryLines = std::move(found.lines);
  if (damaged) {
    damaged->insert(damaged->end(), found.damaged.begin(), found.damaged.end());
  } else {
    TellDamagedSummaries(*s.ui, found.damaged);
  }
  if (!found.complete) {
    if (!damaged) s.ui->MessageBox(kUnableToLoad, "Error Message", deck::MsgIcon::Exclamation);
    return false;
  }
  t.SpillwayEntryCount = static_cast<int16_t>(t.SpillwayEntryNames.size());
  s.SummaryOrder = s.settings->Get(core::kSummaryOrderSection, core::kSummaryOrderKey, "2");
  return true;
}

std::optional<std::string> MissingSpillwaySummaries(const core::AppState& s) {
  const core::SpillwayTableState& t = s.auxTable;
  if (t.SpillwayEntryCount != 0 || t.RunFilePrefix.empty() || t.SpillwayNumber < 1 ||
      t.SpillwayNumber > 3)
    return std::nullopt;
  const std::optional<int> run = EntryIndexOf(s, s.SelectedEntry);
  if (!run || *run >= static_cast<int>(s.SummaryEntryValues.size()) ||
      !DamSpillwaysWithResults(s, s.SummaryEntryValues[static_cast<std::size_t>(
                                      *run)])[static_cast<std::size_t>(t.SpillwayNumber - 1)])
    return std::nullopt;
  return exchange::MissingNotice(fs::path(t.RunFilePrefix).filename().string() +
                                 std::to_string(t.SpillwayNumber) + "_*.DIS");
}

bool CollectRunInstances(core::AppState& s, std::vector<core::SummaryValues>& lines,
                         std::vector<std::string>* damaged) {
  InstanceSummaries found;
  if (!s.ProjectDirectory.empty() && core::IsUsableRunName(s.SelectedEntry)) {
    const core::EntryName name = core::ParseEntryName(s.SelectedEntry);
    const fs::path folder = fs::path(s.ProjectDirectory) / core::EntryRelativePath(name.run);
    found = ReadInstanceSummaries(folder / core::EntryRelativePath(s.SelectedEntry), {1, 2, 3});
  }
  if (found.names.empty() && found.complete) {
    // No sampled spillway: the run-list entries of the run, each with its own summary.
    ComputeRunSumTableValues(s);
    lines = InstanceSpillwayLines(s, damaged);
    return true;
  }
  core::DisplayRows& rows = s.InstanceRows;
  rows.names = std::move(found.names);
  rows.values = found.lines;
  rows.isGroup.assign(rows.names.size(), false);
  rows.count = static_cast<int16_t>(rows.names.size());
  lines = std::move(found.lines);
  if (damaged) damaged->insert(damaged->end(), found.damaged.begin(), found.damaged.end());
  return found.complete;
}

double FlowDuration(const std::vector<RoutingRow>& rows) {
  if (rows.empty()) return 0;
  double t = 0, q = 0, qLast = 0;
  // The first row starts both ends at its time.
  if (rows.front().time) t = *rows.front().time;
  double tStart = t, tEnd = t;
  for (const RoutingRow& row : rows) {
    if (row.time) t = *row.time;
    if (row.discharge) q = *row.discharge;
    if (q == 0 && tStart == tEnd) {
      tStart = tEnd = t;
    } else if (q == 0 && qLast > 0 && tStart < tEnd) {
      tEnd = t;
      qLast = 0;
    } else if (q > 0) {
      tEnd = t;
      qLast = q;
    }
  }
  return tEnd - tStart;
}

bool WriteAuxSpillwayRecord(int n, const fs::path& runBase, const fs::path& recordPath,
                            std::string* damaged) {
  if (n < 1 || n > 3) return false;
  std::optional<fs::path> damSummary =
      exchange::FindFileAnyCase(fs::path(runBase.string() + ".DIS"));
  std::optional<exchange::SpillwaySummaryFile> dam;
  if (damSummary) dam = exchange::ReadSpillwaySummaryFile(*damSummary);
  if (!dam) return false;
  // Created (empty) as soon as the dam summary is open, as a cut-short record.
  std::string error;
  if (!core::ReplaceFile(recordPath, "", &error)) return false;

  // Items 2 + n and 13 + n only as the dam summary gives them whole: never a part of a number.
  exchange::Damage damage;
  const std::optional<std::string> crest = exchange::SummaryValue(*dam, 2 + n, damage);
  const std::optional<std::string> peak = exchange::SummaryValue(*dam, 13 + n, damage);
  if (!crest || !peak) {
    if (damaged) *damaged = exchange::DamageNotice(*damSummary, damage.line);
    return false;
  }

  std::optional<fs::path> listingPath =
      exchange::FindFileAnyCase(fs::path(runBase.string() + ".OUT"));
  std::optional<std::string> listing;
  if (listingPath) listing = exchange::ReadTextFile(*listingPath);
  if (!listing) return false;
  const std::vector<std::string> lines = simc::splitLines(*listing);

  // The spillway's card, as the listing echoes it behind a blank.
  const exchange::EchoedAuxCard card = exchange::FindEchoedAuxCard(lines, n);
  const std::string &label = card.label, &code = card.code;
  const std::size_t i = card.line;  // the search goes on from the card's line

  // The routing table after the card.
  std::vector<RoutingRow> rows;
  const exchange::RoutingTable table = exchange::ReadRoutingTable(lines, i);
  if (table.damage) return false;  // a row that cannot be read whole
  for (const exchange::RoutingRow& row : table.values) {
    // A row that ends at the spillway's first column has no discharge.
    if (!row.Reaches(10 * exchange::RoutingRow::SpillwayField(n) - 8)) continue;
    const exchange::RoutingField &t = row.Time(), &q = row.Spillway(n);
    if ((!t.blank && !t.number) || (!q.blank && !q.number)) return false;
    rows.push_back({t.number, q.number});
  }
  const double duration = FlowDuration(rows);

  std::string record = label + "\r\n" + *peak + "\r\n" + deck::PlainDecimal(duration) + "\r\n" +
                       *crest + "\r\n" + code + "\r\n";
  for (int k = 6; k <= 31; ++k) record += "N/A\r\n";
  return core::ReplaceFile(recordPath, record, &error);
}

}  // namespace orvane::summary
