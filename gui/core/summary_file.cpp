#include "gui/core/summary_file.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "exchange/result_files.h"
#include "exchange/text_input.h"
#include "gui/core/file_io.h"
#include "gui/core/list_input.h"
#include "gui/core/run_names.h"
#include "sim/common/text_lines.h"

namespace orvane::core {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLoadFailure = "Unable to load Summary File";

// First field of an entry that the spillway summary fills.
constexpr int kFirstSpillwayField = 25;

// Reads one table's part: its count and field numbers. False on a bad item.
bool ReadTable(AppState& s, ListInputReader& in, int table) {
  std::optional<int16_t> count = in.NextInteger();
  if (!count || *count < 0 || *count > kSummaryFieldSlots) return false;
  s.SummaryFieldCounts[table] = *count;
  for (int i = 0; i < *count && !in.AtEnd(); ++i) {
    std::optional<int16_t> field = in.NextInteger();
    if (!field || *field < 0 || *field >= kSummaryFieldSlots) return false;
    s.SummaryFieldShown[table][*field] = true;
    s.SummarySelection[table][i] = *field;
  }
  return true;
}

// The lines of a summary file: nothing when it does not exist; false when it
// exists but cannot be read.
bool SummaryLines(ResultFileReader& reader, const fs::path& path,
                  std::optional<std::vector<std::string>>& lines) {
  lines.reset();
  ResultFileReader::Result file = reader.Read(path);
  if (!file.found) return true;
  if (!file.text) return false;
  lines = simc::splitLines(*file.text);
  return true;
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

bool DropRunWithoutOutputs(AppState& s, std::string_view run) {
  const std::size_t count =
      std::min<std::size_t>(std::min(s.SummaryEntryNames.size(), s.SummaryEntryValues.size()),
                            static_cast<std::size_t>(std::max<int>(s.SummaryEntryCount, 0)));
  const fs::path dir(s.ProjectDirectory);
  std::size_t kept = 0;
  for (std::size_t e = 0; e < count; ++e) {
    const std::string& name = s.SummaryEntryNames[e];
    if (EntryRunName(name) == run && !EntryHasOutputs(dir, name)) continue;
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

bool LoadSummaryFile(AppState& s) {
  auto fail = [&] {
    s.ui->MessageBox(kLoadFailure, "Error Message", deck::MsgIcon::Exclamation);
    return false;
  };
  // The run list is replaced only by a complete load, so it always matches
  // SummaryEntryCount; the field choice is reset and filled as it is read.
  for (auto& positions : s.SummarySelection) positions.fill(0);
  for (auto& shown : s.SummaryFieldShown) shown.fill(false);

  if (s.ProjectDirectory.empty()) return fail();
  const fs::path dir(s.ProjectDirectory);
  std::optional<std::string> text = exchange::ReadTextFile(dir / kSummarySelectionFile);
  if (!text) return fail();
  ListInputReader in(*text);

  if (!in.AtEnd() && !ReadTable(s, in, 0)) return fail();
  s.SummaryOrder = s.settings->Get(kSummaryOrderSection, kSummaryOrderKey, "2");
  if (!in.AtEnd() && !ReadTable(s, in, 1)) return fail();

  const int lastSpillwayField = std::min<int>(s.SummaryFieldNameCounts[0], kSummaryEntryFields) - 1;
  std::vector<std::string> names;
  std::vector<SummaryValues> values;
  std::vector<std::string> refused;
  std::map<fs::path, std::optional<std::vector<std::string>>> damSummaries;
  ResultFileReader reader;
  // One name a line: the lines left bound the number of entries.
  const std::size_t most =
      static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n')) + 1;
  names.reserve(most);
  values.reserve(most);
  while (!in.AtEnd()) {
    std::string name = in.NextItem();
    if (name.empty()) continue;  // a blank line names no run
    if (!IsUsableRunName(name)) {
      refused.push_back(name);
      continue;
    }
    const EntrySummaryFiles files = SummaryFilesOf(dir, name);
    SummaryValues v{};
    std::optional<std::vector<std::string>> lines;
    if (!SummaryLines(reader, files.spillway, lines)) return fail();
    for (int f = kFirstSpillwayField; f <= lastSpillwayField; ++f) {
      const std::size_t k = static_cast<std::size_t>(f - kFirstSpillwayField);
      if (!lines)
        v[f] = "N/A";
      else if (k < lines->size())
        v[f] = (*lines)[k];
    }
    // The instances of a run share its dam summary: it is read once per load.
    auto dam = damSummaries.find(files.dam);
    if (dam == damSummaries.end()) {
      if (!SummaryLines(reader, files.dam, lines)) return fail();
      dam = damSummaries.emplace(files.dam, std::move(lines)).first;
    }
    if (dam->second)
      for (std::size_t f = 0; f < kSummaryEntryFields && f < dam->second->size(); ++f)
        v[f] = (*dam->second)[f];
    names.push_back(std::move(name));
    values.push_back(std::move(v));
  }
  if (names.size() > 32767) return fail();
  s.SummaryEntryNames = std::move(names);
  s.SummaryEntryValues = std::move(values);
  s.SummaryEntryCount = static_cast<int16_t>(s.SummaryEntryNames.size());
  if (!refused.empty()) {
    std::string list;
    for (const std::string& name : refused) list += "\r\n" + name;
    s.ui->MessageBox("These run names of " + (dir / kSummarySelectionFile).string() +
                         " cannot be used and are left out of the run list:" + list,
                     "Error Message", deck::MsgIcon::Exclamation);
  }
  return true;
}

bool SaveSummaryOrder(AppState& s, const std::string& path, std::string* error) {
  if (s.ProjectDirectory.empty()) {
    if (error) *error = "No project is open.";
    return false;
  }
  std::string text;
  for (int t = 0; t < kSummaryTables; ++t) {
    const int count = std::clamp<int>(s.SummaryFieldCounts[t], 0, kSummaryFieldSlots);
    text += std::to_string(s.SummaryFieldCounts[t]) + "\r\n";
    for (int i = 0; i < count; ++i) text += std::to_string(s.SummarySelection[t][i]) + "\r\n";
  }
  const int entries = std::min<int>(s.SummaryEntryCount, s.SummaryEntryNames.size());
  for (int e = 0; e < entries; ++e) text += "\"" + s.SummaryEntryNames[e] + "\"\r\n";
  if (!ReplaceFile(path, text, error)) return false;
  s.settings->SetValue(kSummaryOrderSection, kSummaryOrderKey, s.SummaryOrder);
  return true;
}

}  // namespace orvane::core
