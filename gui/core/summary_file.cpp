#include "gui/core/summary_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>

#include "exchange/result_files.h"
#include "exchange/text_input.h"
#include "gui/core/file_io.h"
#include "gui/core/project_folders.h"
#include "gui/core/run_names.h"
#include "gui/core/summary_lines.h"
#include "sim/common/text_lines.h"

namespace orvane::core {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLoadFailure = "Unable to load Summary File";

// First field of an entry that the spillway summary fills.
constexpr int kFirstSpillwayField = 25;

// The text of a summary file: nothing when it does not exist; false when it exists but
// cannot be read.
bool SummaryText(ResultFileReader& reader, const fs::path& path, std::optional<std::string>& text) {
  text.reset();
  ResultFileReader::Result file = reader.Read(path);
  if (!file.found) return true;
  if (!file.text) return false;
  text = std::move(file.text);
  return true;
}

// The values of run-list entries read from their summaries: the spillway
// summary gives fields 25 on ("N/A" when it is missing), the dam summary fields
// 0 to 42 (replacing). Each line is taken only when the file gives it whole (SummaryLinesOf,
// DamSummaryLinesOf), blanks kept; otherwise it reads "not read" and the file is noted in
// `damage` once (a spillway summary only when such a value is not replaced by the dam's). The
// instances of a run share its dam summary: it is read once.
class EntryValueReader {
 public:
  EntryValueReader(const AppState& s, const fs::path& dir, std::vector<std::string>& damage)
      : dir_(dir),
        lastSpillwayField_(std::min<int>(s.SummaryFieldNameCounts[0], kSummaryEntryFields) - 1),
        damage_(damage) {}

  // False when a summary exists but cannot be read.
  bool Read(const std::string& name, SummaryValues& v) {
    v = SummaryValues{};
    const EntrySummaryFiles files = SummaryFilesOf(dir_, name);
    std::optional<std::string> text;
    if (!SummaryText(reader_, files.spillway, text)) return false;
    std::optional<SummaryFileLines> spillway;
    if (text) spillway = SummaryLinesOf(*text, true);
    for (int f = kFirstSpillwayField; f <= lastSpillwayField_; ++f) {
      const std::size_t k = static_cast<std::size_t>(f - kFirstSpillwayField);
      if (!spillway)
        v[f] = "N/A";
      else if (k < kSummaryFileLines)
        v[f] = spillway->values[k];
    }
    auto dam = damSummaries_.find(files.dam);
    if (dam == damSummaries_.end()) {
      if (!SummaryText(reader_, files.dam, text)) return false;
      std::optional<SummaryFileLines> lines;
      if (text) {
        lines = DamSummaryLinesOf(*text, true);
        Note(files.dam, lines->damage);
      } else if (!spillway) {
        // Neither summary is there: the entry's values stay blank, which is said, as a
        // damaged summary is.
        NoteMissing(files.dam);
      }
      dam = damSummaries_.emplace(files.dam, std::move(lines)).first;
    }
    std::array<bool, kSummaryEntryFields> fromDam{};
    if (dam->second) {
      const SummaryValues& lines = dam->second->values;
      for (std::size_t f = 0; f < kSummaryEntryFields; ++f)
        if (!lines[f].empty()) v[f] = lines[f], fromDam[f] = true;
    }
    // The spillway summary is named when a value it does not give whole stays in the entry.
    if (spillway && spillway->damage)
      for (int f = kFirstSpillwayField; f <= lastSpillwayField_; ++f)
        if (!fromDam[f] && v[f] == kNotRead) {
          Note(files.spillway, spillway->damage);
          break;
        }
    return true;
  }

 private:
  // A summary that is not there, noted once.
  void NoteMissing(const fs::path& path) {
    exchange::AddNotice(damage_, exchange::MissingNotice(path.filename().string()));
  }

  // The file's damage, noted once.
  void Note(const fs::path& path, const exchange::Damage& damage) {
    if (damage) exchange::AddNotice(damage_, exchange::DamageNotice(path, damage.line));
  }

  fs::path dir_;
  int lastSpillwayField_;
  std::vector<std::string>& damage_;
  ResultFileReader reader_;
  std::map<fs::path, std::optional<SummaryFileLines>> damSummaries_;
};

// Whether path names the project's SUMMARY.IDE (as spelled, or the same file).
bool IsProjectSummaryFile(const AppState& s, const std::string& path) {
  if (s.ProjectDirectory.empty()) return false;
  std::error_code ec;
  const fs::path own = fs::absolute(SummarySelectionPath(s), ec).lexically_normal();
  const fs::path given = fs::absolute(path, ec).lexically_normal();
  if (own == given) return true;
  return fs::equivalent(own, given, ec) && !ec;
}

std::array<std::vector<int16_t>, kSummaryTables> FieldsOfState(const AppState& s) {
  std::array<std::vector<int16_t>, kSummaryTables> fields;
  for (int t = 0; t < kSummaryTables; ++t) {
    const int count = std::clamp<int>(s.SummaryFieldCounts[t], 0, kSummaryFieldSlots);
    fields[t].assign(s.SummarySelection[t].begin(), s.SummarySelection[t].begin() + count);
  }
  return fields;
}

// The state's field choice set to fields.
void SetFieldsOfState(AppState& s, const std::array<std::vector<int16_t>, kSummaryTables>& fields) {
  for (int t = 0; t < kSummaryTables; ++t) {
    s.SummarySelection[t].fill(0);
    s.SummaryFieldShown[t].fill(false);
    const int count = std::min<int>(static_cast<int>(fields[t].size()), kSummaryFieldSlots);
    s.SummaryFieldCounts[t] = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
      const int16_t f = fields[t][static_cast<std::size_t>(i)];
      s.SummarySelection[t][i] = f;
      if (f >= 0 && f < kSummaryFieldSlots) s.SummaryFieldShown[t][f] = true;
    }
  }
}

// The file's contents without the names a load leaves out.
std::optional<SummaryFileContents> UsableEntries(std::optional<SummaryFileContents> c) {
  if (c) std::erase_if(c->names, [](const std::string& n) { return !IsUsableRunName(n); });
  return c;
}

// The item of a line without the blanks around it.
std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// A whole number of the 16-bit range: an optional sign and digits only.
std::optional<int> WholeNumber(std::string_view item) {
  std::size_t digits = item.size() > 0 && (item[0] == '-' || item[0] == '+') ? 1 : 0;
  if (digits == item.size() || item.size() - digits > 6) return std::nullopt;
  int value = 0;
  for (std::size_t i = digits; i < item.size(); ++i) {
    if (item[i] < '0' || item[i] > '9') return std::nullopt;
    value = value * 10 + (item[i] - '0');
  }
  if (item[0] == '-') value = -value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return value;
}

// A run name as the writer writes it: the whole line in double quotes, none inside.
std::optional<std::string> QuotedName(std::string_view line) {
  const std::string_view item = Trimmed(line);
  if (item.size() < 2 || item.front() != '"' || item.back() != '"') return std::nullopt;
  const std::string_view name = item.substr(1, item.size() - 2);
  if (name.find('"') != std::string_view::npos) return std::nullopt;
  return std::string(name);
}

std::string Quoted(std::string_view item) {
  return "\"" + std::string(item) + "\"";
}

// The fields each table may list: its titles (all slots when none were read).
std::array<int, kSummaryTables> FieldRanges(const AppState& s) {
  std::array<int, kSummaryTables> ranges{};
  for (int t = 0; t < kSummaryTables; ++t)
    ranges[t] = s.SummaryFieldNameCounts[t] > 0
                    ? std::min<int>(s.SummaryFieldNameCounts[t], kSummaryFieldSlots)
                    : kSummaryFieldSlots;
  return ranges;
}

// The field lists a new project starts with.
std::array<std::vector<int16_t>, kSummaryTables> DefaultFields(const AppState& s) {
  const std::array<int, kSummaryTables> ranges = FieldRanges(s);
  return ReadSummarySelection(InitialSummarySelection(ranges[0], ranges[1]), ranges)
      .contents.fields;
}

// Shows the notice about SUMMARY.IDE itself unless it was shown since the project was opened.
void TellSummaryFileNotice(AppState& s, const std::string& notice) {
  if (notice.empty()) return;
  std::vector<std::string>& told = s.SummaryFileNoticesTold;
  if (std::find(told.begin(), told.end(), notice) != told.end()) return;
  told.push_back(notice);
  s.ui->MessageBox(notice, "Error Message", deck::MsgIcon::Exclamation);
}

}  // namespace

std::string SummarySelectionPath(const AppState& s) {
  return (fs::path(s.ProjectDirectory) / kSummarySelectionFile).string();
}

bool EntryHasOutputs(const fs::path& projectDir, std::string_view entry) {
  const EntrySummaryFiles files = SummaryFilesOf(projectDir, entry);
  // Found as the readers find them: as spelled, else in any letter case.
  for (const fs::path& file : {files.dam, files.spillway})
    if (exchange::FindFileAnyCase(file)) return true;
  return false;
}

namespace {

// Takes the entries of the dam run `run` for which `drop` holds out of the run list.
bool DropEntriesOfRun(AppState& s, std::string_view run,
                      const std::function<bool(const std::string&)>& drop) {
  const std::size_t count =
      std::min<std::size_t>(std::min(s.SummaryEntryNames.size(), s.SummaryEntryValues.size()),
                            static_cast<std::size_t>(std::max<int>(s.SummaryEntryCount, 0)));
  std::size_t kept = 0;
  for (std::size_t e = 0; e < count; ++e) {
    const std::string& name = s.SummaryEntryNames[e];
    if (SameRunName(EntryRunName(name), run) && drop(name)) continue;
    if (kept != e) {
      s.SummaryEntryNames[kept] = std::move(s.SummaryEntryNames[e]);
      s.SummaryEntryValues[kept] = std::move(s.SummaryEntryValues[e]);
    }
    ++kept;
  }
  if (kept == count) return false;
  s.SummaryEntryNames.resize(kept);
  s.SummaryEntryValues.resize(kept);
  s.SummaryEntryCount = static_cast<int16_t>(kept);
  return true;
}

}  // namespace

bool DropRunWithoutOutputs(AppState& s, std::string_view run) {
  const fs::path dir(s.ProjectDirectory);
  return DropEntriesOfRun(s, run,
                          [&](const std::string& name) { return !EntryHasOutputs(dir, name); });
}

bool DropRun(AppState& s, std::string_view run) {
  return DropEntriesOfRun(s, run, [](const std::string&) { return true; });
}

bool DropRunAlternatives(AppState& s, std::string_view run) {
  return DropEntriesOfRun(
      s, run, [](const std::string& name) { return name.find('\\') != std::string::npos; });
}

bool LoadSummaryFile(AppState& s) {
  auto fail = [&] {
    s.ui->MessageBox(kLoadFailure, "Error Message", deck::MsgIcon::Exclamation);
    return false;
  };
  // A failed load leaves no base to merge against: a later save keeps every name on disk.
  s.SummaryFileBase.reset();
  if (s.ProjectDirectory.empty()) return fail();
  const fs::path dir(s.ProjectDirectory);
  const fs::path file = dir / kSummarySelectionFile;
  std::optional<std::string> text = exchange::ReadTextFile(file);
  if (!text) return fail();
  SummarySelectionRead read = ReadSummarySelection(*text, FieldRanges(s));

  std::vector<std::string> names;
  std::vector<SummaryValues> values;
  std::vector<std::string> refused;
  std::vector<std::string> damage;
  EntryValueReader entryValues(s, dir, damage);
  names.reserve(read.contents.names.size());
  values.reserve(read.contents.names.size());
  for (std::string& name : read.contents.names) {
    if (!IsUsableRunName(name)) {
      refused.push_back(name);
      continue;
    }
    SummaryValues v;
    if (!entryValues.Read(name, v)) return fail();
    names.push_back(std::move(name));
    values.push_back(std::move(v));
  }
  if (names.size() > 32767) return fail();

  // The run list is replaced only by a complete load, so it always matches SummaryEntryCount.
  // A damaged file gives the default field lists; an empty one leaves the counts as they are.
  if (!read.damage.empty()) {
    SetFieldsOfState(s, DefaultFields(s));
  } else {
    for (auto& positions : s.SummarySelection) positions.fill(0);
    for (auto& shown : s.SummaryFieldShown) shown.fill(false);
    if (read.hasTables) SetFieldsOfState(s, read.contents.fields);
  }
  s.SummaryOrder = s.settings->Get(kSummaryOrderSection, kSummaryOrderKey, "2");
  s.SummaryEntryNames = std::move(names);
  s.SummaryEntryValues = std::move(values);
  s.SummaryEntryCount = static_cast<int16_t>(s.SummaryEntryNames.size());
  s.SummaryDamage = std::move(damage);
  s.SummaryFileBasePath = SummarySelectionPath(s);
  if (read.damage.empty()) {
    read.contents.names = s.SummaryEntryNames;
    s.SummaryFileBase = std::move(read.contents);
  }

  // What is wrong with the file itself, said once for each opening of the project.
  std::string notice;
  if (!read.damage.empty())
    notice = file.string() + " is damaged: " + read.damage +
             ". The default field lists are used; " +
             (read.contents.names.empty() ? "no run names could be read from it."
                                          : "the run names that could be read are kept.");
  if (!refused.empty()) {
    if (!notice.empty()) notice += "\r\n\r\n";
    notice +=
        "These run names of " + file.string() + " cannot be used and are left out of the run list:";
    for (const std::string& name : refused) notice += "\r\n" + name;
  }
  TellSummaryFileNotice(s, notice);
  return true;
}

SummarySelectionRead ReadSummarySelection(std::string_view text,
                                          const std::array<int, kSummaryTables>& fieldRanges) {
  text = simc::withoutByteOrderMark(text);
  std::vector<std::string_view> lines;
  std::string_view line;
  for (std::size_t pos = 0; simc::nextLine(text, pos, line);) lines.push_back(line);
  // Blank lines at the end belong to nothing.
  std::size_t end = lines.size();
  while (end > 0 && Trimmed(lines[end - 1]).empty()) --end;

  SummarySelectionRead r;
  if (end == 0) return r;
  r.hasTables = true;
  auto lineNo = [](std::size_t i) { return std::to_string(i + 1); };
  std::string& damage = r.damage;
  std::size_t at = 0;
  for (int t = 0; t < kSummaryTables && damage.empty(); ++t) {
    const std::string table = t == 0 ? "the first table" : "the second table";
    const int range = fieldRanges[static_cast<std::size_t>(t)];
    if (at >= end) {
      damage = "the file ends after line " + lineNo(at - 1) + ", where the count of " + table +
               " was expected";
      break;
    }
    const std::string_view countItem = Trimmed(lines[at]);
    const std::optional<int> count = WholeNumber(countItem);
    if (!count || *count < 0) {
      damage = "line " + lineNo(at) + " holds " + Quoted(countItem) + " where the count of " +
               table + " was expected";
      break;
    }
    if (*count > range) {
      damage = "the count of " + table + " (line " + lineNo(at) + ") says " +
               std::to_string(*count) + ", more than its " + std::to_string(range) + " fields";
      break;
    }
    ++at;
    std::map<int, std::size_t> listedAt;
    for (int i = 0; i < *count; ++i, ++at) {
      auto shortOf = [&](const std::string& why) {
        return table + " lists " + std::to_string(i) +
               (i == 1 ? " field number" : " field numbers") + " where its count says " +
               std::to_string(*count) + " (" + why + ")";
      };
      if (at >= end) {
        damage = shortOf("the file ends after line " + lineNo(at - 1));
        break;
      }
      const std::string_view item = Trimmed(lines[at]);
      const std::optional<int> field = WholeNumber(item);
      if (!field) {
        damage = shortOf("line " + lineNo(at) + " holds " + Quoted(item) +
                         " where a field number was expected");
        break;
      }
      if (*field < 0 || *field >= range) {
        damage = "line " + lineNo(at) + " gives " + table + " field number " + std::string(item) +
                 ", outside its fields 0 to " + std::to_string(range - 1);
        break;
      }
      if (auto listed = listedAt.find(*field); listed != listedAt.end()) {
        damage = shortOf("line " + lineNo(at) + " holds " + Quoted(item) +
                         ", which it already lists at line " + lineNo(listed->second));
        break;
      }
      listedAt.emplace(*field, at);
      r.contents.fields[static_cast<std::size_t>(t)].push_back(static_cast<int16_t>(*field));
    }
  }

  // The run names: where the counts say; in a damaged file from its first line in quotes on.
  std::size_t namesFrom = at;
  if (!damage.empty()) {
    namesFrom = end;
    for (std::size_t i = 0; i < end; ++i)
      if (QuotedName(lines[i])) {
        namesFrom = i;
        break;
      }
  }
  for (std::size_t i = namesFrom; i < end; ++i) {
    if (Trimmed(lines[i]).empty()) continue;  // a blank line names no run
    if (std::optional<std::string> name = QuotedName(lines[i]))
      r.contents.names.push_back(std::move(*name));
    else if (damage.empty())
      damage = "line " + lineNo(i) + " holds " + Quoted(Trimmed(lines[i])) +
               " where a run name in quotes was expected";
  }
  if (!damage.empty()) r.contents.fields = {};
  return r;
}

std::optional<SummaryFileContents> ParseSummarySelection(
    std::string_view text, const std::array<int, kSummaryTables>& fieldRanges) {
  SummarySelectionRead read = ReadSummarySelection(text, fieldRanges);
  if (!read.damage.empty()) return std::nullopt;
  return std::move(read.contents);
}

SummaryFileContents MergeSummarySelection(
    const SummaryFileContents& ours, const std::optional<SummaryFileContents>& base,
    const SummaryFileContents& disk, const std::function<bool(const std::string&)>& hasOutputs) {
  // Names are told apart as runs are (RunNameKey): "VCrest" and "vcrest" are two entries.
  const auto keys = [](const std::vector<std::string>& names) {
    std::set<std::string> out;
    for (const std::string& name : names) out.insert(RunNameKey(name));
    return out;
  };
  const std::set<std::string> inOurs = keys(ours.names);
  const std::set<std::string> inBase = base ? keys(base->names) : std::set<std::string>();
  SummaryFileContents merged;
  merged.fields = base && ours.fields == base->fields ? disk.fields : ours.fields;
  std::set<std::string> taken;
  for (const std::string& name : disk.names) {
    const std::string key = RunNameKey(name);
    if (inBase.count(key) && !inOurs.count(key)) continue;  // this instance took it out
    if (taken.insert(key).second) merged.names.push_back(name);
  }
  const std::set<std::string> onDisk = keys(disk.names);
  for (const std::string& name : ours.names) {
    const std::string key = RunNameKey(name);
    if (taken.count(key)) continue;
    // Listed when last read, gone from the file now: another instance took it out.
    if (inBase.count(key) && !onDisk.count(key) && !(hasOutputs && hasOutputs(name))) continue;
    taken.insert(key);
    merged.names.push_back(name);
  }
  return merged;
}

bool WriteSummarySelection(AppState& s, const std::string& path,
                           const std::array<std::vector<int16_t>, kSummaryTables>& fields,
                           bool fieldsOfState, std::string* error) {
  if (s.ProjectDirectory.empty()) {
    if (error) *error = "No project is open.";
    return false;
  }
  const int entries =
      std::clamp<int>(s.SummaryEntryCount, 0, static_cast<int>(s.SummaryEntryNames.size()));
  SummaryFileContents ours{fields, std::vector<std::string>(s.SummaryEntryNames.begin(),
                                                            s.SummaryEntryNames.begin() + entries)};
  const bool projectFile = IsProjectSummaryFile(s, path);
  const std::optional<SummaryFileContents> base =
      projectFile && s.SummaryFileBasePath == SummarySelectionPath(s) ? s.SummaryFileBase
                                                                      : std::nullopt;
  SummaryFileContents merged = ours;
  if (projectFile) {
    // What another instance wrote since this one read or wrote the file.
    std::optional<SummaryFileContents> disk;
    if (std::optional<std::string> text = exchange::ReadTextFile(path))
      disk = UsableEntries(ParseSummarySelection(*text, FieldRanges(s)));
    if (disk && disk != base) {
      const fs::path dir(s.ProjectDirectory);
      merged = MergeSummarySelection(ours, base, *disk, [&dir](const std::string& name) {
        return EntryHasOutputs(dir, name);
      });
    }
  }
  if (merged.names.size() > 32767) {
    if (error) *error = "The run list of " + path + " is full.";
    return false;
  }

  std::string text;
  for (int t = 0; t < kSummaryTables; ++t) {
    text += std::to_string(merged.fields[t].size()) + "\r\n";
    for (int16_t f : merged.fields[t]) text += std::to_string(f) + "\r\n";
  }
  for (const std::string& name : merged.names) text += "\"" + name + "\"\r\n";
  if (!ReplaceFile(path, text, error)) return false;
  if (!projectFile) return true;

  if (fieldsOfState && merged.fields != FieldsOfState(s)) SetFieldsOfState(s, merged.fields);
  if (merged.names != ours.names) {
    // The list as written: this instance's entries keep their values, the others' are read.
    std::map<std::string, std::size_t> oursAt;
    for (std::size_t e = 0; e < ours.names.size(); ++e)
      oursAt.emplace(RunNameKey(ours.names[e]), e);
    std::vector<std::string> names;
    std::vector<SummaryValues> values;
    names.reserve(merged.names.size());
    values.reserve(merged.names.size());
    std::vector<std::string> damage;
    EntryValueReader entryValues(s, fs::path(s.ProjectDirectory), damage);
    for (const std::string& name : merged.names) {
      SummaryValues v{};
      auto it = oursAt.find(RunNameKey(name));
      if (it != oursAt.end() && it->second < s.SummaryEntryValues.size())
        v = std::move(s.SummaryEntryValues[it->second]);
      else
        entryValues.Read(name, v);  // a summary that cannot be read leaves blanks
      names.push_back(name);
      values.push_back(std::move(v));
    }
    s.SummaryEntryNames = std::move(names);
    s.SummaryEntryValues = std::move(values);
    s.SummaryEntryCount = static_cast<int16_t>(s.SummaryEntryNames.size());
    // The damage of the summaries read here joins that of the load.
    for (std::string& notice : damage)
      if (std::find(s.SummaryDamage.begin(), s.SummaryDamage.end(), notice) ==
          s.SummaryDamage.end())
        s.SummaryDamage.push_back(std::move(notice));
  }
  s.SummaryFileBasePath = SummarySelectionPath(s);
  s.SummaryFileBase = std::move(merged);
  return true;
}

bool SaveSummaryOrder(AppState& s, const std::string& path, std::string* error) {
  if (!WriteSummarySelection(s, path, FieldsOfState(s), true, error)) return false;
  s.settings->SetValue(kSummaryOrderSection, kSummaryOrderKey, s.SummaryOrder);
  return true;
}

}  // namespace orvane::core
