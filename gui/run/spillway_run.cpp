#include "gui/run/spillway_run.h"
#include "exchange/text_input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/helpers.h"
#include "deck/run_cards.h"
#include "deck/spillway_deck_builder.h"
#include "gui/core/run_names.h"
#include "gui/core/summary_file.h"
#include "gui/run/aux_hydrograph.h"
#include "gui/run/deck_split.h"
#include "gui/run/launcher.h"
#include "gui/run/run_failure.h"
#include "gui/run/spillway_post.h"
#include "gui/run/text_files.h"
#include "sim/common/files.h"
#include "sim/common/replace_file.h"
#include "sim/common/text_lines.h"

namespace orvane::run {

namespace fs = std::filesystem;

namespace {

constexpr int kLastField = 42;

std::string Field10(const std::string& text) {
  return deck::Fit(text, 10);
}

// The run list with what was registered, saved; a failure is said.
void SaveRunList(RunContext& ctx, core::AppState& app) {
  std::string error;
  if (!core::SaveSummaryOrder(app, core::SummarySelectionPath(app), &error))
    SpillwayErrorMessage(ctx, "(" + error + ")");
}

// The deck prepared for the simulator: the hydrograph refreshed from the dam listing when the
// deck is older than it, without its "ORVANE" and "MODIFIED" cards. Throws std::runtime_error
// (the deck then stays as it was) when the refresh yields no records.
std::vector<std::string> PrepareDeck(RunContext& ctx, const std::vector<std::string>& lines) {
  const deck::SpillwayRunDeck read = deck::ReadSpillwayRunDeck(lines);
  std::vector<std::string> deck = lines;
  if (!read.modified.empty() && read.hydrographLine && read.spillway >= 1) {
    const std::size_t hydLine = *read.hydrographLine;
    const std::string listingFile =
        (fs::path(ctx.ProjectDirectory) / deck::OutFileName(read.listing)).string();
    const std::string now = deck::ListingTimeText(FindFileAnyCase(listingFile)).value_or("");
    if (now != read.modified) {
      const std::string records = BuildAuxHydrograph(ctx, read.listing, read.spillway);
      if (records.empty())
        throw std::runtime_error("no inflow hydrograph for spillway " +
                                 std::to_string(read.spillway) +
                                 " could be built from the dam run's listing " + listingFile);
      deck.assign(lines.begin(), lines.begin() + static_cast<long>(hydLine));
      deck::DeckCursor cur(records);
      while (!cur.empty()) {
        std::string card = deck::NextDeckLine(cur);
        if (!card.empty()) deck.push_back(std::move(card));
      }
      std::size_t i = hydLine;
      while (i < lines.size() && deck::ControlWord(lines[i]) != "ENDTABLE") ++i;
      deck.insert(deck.end(), lines.begin() + static_cast<long>(std::min(i + 1, lines.size())),
                  lines.end());
    }
  }
  std::vector<std::string> out;
  for (std::string& l : deck) {
    const std::string w = deck::ControlWord(l);
    if (w != "ORVANE" && w != "MODIFIED") out.push_back(std::move(l));
  }
  return out;
}

// Whether spillway n is analysed for stability: its summary and listing come from the dam run's
// stress section, so the spillway simulator, which needs the geology of an integrity analysis
// and would only stop on its absence, is not started on its deck.
bool StabilityOnly(const RunContext& ctx, int n) {
  return n >= 1 && n <= 3 && ctx.SpillwayStabilityFlags[n - 1];
}

// The summary of a run in its final form; throws std::runtime_error on a failure. Returns the
// cause for the run's error message when a table of the dam run's listing could not be read
// whole, empty otherwise.
std::string PostProcess(RunContext& ctx, const std::string& deckFolder, const std::string& summary,
                        int n) {
  const std::string name = Trim(ctx.SpillwayNames[n - 1]);
  if (ctx.SpillwayStabilityFlags[n - 1])
    return ExtractSpillwaySummary(ctx, name, deckFolder, summary, n);
  WriteMissingSummary(summary, name);
  return {};
}

// The temporaries a spillway simulator child on deckPath leaves when it ends without its
// outputs: its listing, hydrograph and summary beside the deck, its graph files in the
// project directory (the folder it runs in).
void RemoveSpillwayTemporaries(const RunContext& ctx, int status, const std::string& deckPath) {
  const std::string stem = simc::outputStem(deckPath).value_or("");
  if (stem.empty()) return;
  RemoveChildTemporaries(status, stem, {"OUT", "DHY", "DIS"});
  RemoveChildTemporaries(status, (fs::path(ctx.ProjectDirectory) / deck::FileNameOf(stem)).string(),
                         {"DG1", "DG2", "DG3", "DG4", "DG5", "DG6"});
}

// TarvoSim writes the graph files of an alternative into the project directory under its
// letter ("a.DG1"), where the alternatives of every deck would write over each other: those a
// run wrote move beside its deck ("R1_0/a.DG1"), where the graph windows look for them. A file
// of that name the run did not write (as it was before the run) stays where it is.
class GraphFiles {
 public:
  GraphFiles(const std::string& projectDirectory, char letter) {
    for (std::size_t i = 0; i < kExtensions.size(); ++i) {
      paths_[i] = fs::path(projectDirectory) / (std::string(1, letter) + "." + kExtensions[i]);
      before_[i] = WriteTime(paths_[i]);
    }
  }
  // Throws std::runtime_error when a file cannot be moved.
  void MoveWritten(const std::string& folder) const {
    for (std::size_t i = 0; i < kExtensions.size(); ++i) {
      const std::optional<fs::file_time_type> now = WriteTime(paths_[i]);
      if (!now || now == before_[i]) continue;
      if (!simc::renameOverRegular(paths_[i], fs::path(folder) / paths_[i].filename()))
        throw std::runtime_error("cannot move " + paths_[i].string() + " to " + folder);
    }
  }

 private:
  static constexpr std::array<const char*, 6> kExtensions = {"DG1", "DG2", "DG3",
                                                             "DG4", "DG5", "DG6"};
  // The last write time of a regular file (no link); none for anything else.
  static std::optional<fs::file_time_type> WriteTime(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(p, ec))) return std::nullopt;
    const fs::file_time_type t = fs::last_write_time(p, ec);
    if (ec) return std::nullopt;
    return t;
  }
  std::array<fs::path, 6> paths_;
  std::array<std::optional<fs::file_time_type>, 6> before_;
};

}  // namespace

void RunListIndex::Sync(const core::AppState& app) {
  const int count = std::min<int>(app.SummaryEntryCount, app.SummaryEntryNames.size());
  const std::string* data = app.SummaryEntryNames.data();
  if (data != data_ || count < indexed_) {
    // The list was replaced or moved: index it afresh.
    index_.clear();
    indexed_ = 0;
    data_ = data;
  }
  for (; indexed_ < count; ++indexed_)
    index_.try_emplace(core::RunNameKey(app.SummaryEntryNames[indexed_]), indexed_);
}

int RunListIndex::Find(const core::AppState& app, const std::string& name) {
  Sync(app);
  const std::string key = core::RunNameKey(name);
  auto it = index_.find(key);
  if (it != index_.end() && it->second < indexed_ &&
      core::RunNameKey(app.SummaryEntryNames[it->second]) == key)
    return it->second;
  if (it != index_.end()) {
    // A name changed in place: index it afresh.
    data_ = nullptr;
    Sync(app);
    it = index_.find(key);
    if (it != index_.end()) return it->second;
  }
  return -1;
}

void RunListIndex::Appended(const core::AppState& app) {
  data_ = app.SummaryEntryNames.data();
  Sync(app);
}

int FindOrAddRunName(core::AppState& app, RunListIndex& index, int firstField,
                     const std::string& summaryPath, const std::string& name) {
  int e = index.Find(app, name);
  if (e < 0) {
    e = app.SummaryEntryCount;
    auto& names = app.SummaryEntryNames;
    auto& values = app.SummaryEntryValues;
    names.resize(static_cast<std::size_t>(e));
    values.resize(static_cast<std::size_t>(e));
    // An entry is 43 strings: a list that grows by moving its entries touches them all again
    // at every step. The count is 16-bit, so the list takes room for its largest size at once;
    // the pages no entry uses stay untouched.
    constexpr std::size_t kMostEntries =
        std::numeric_limits<decltype(app.SummaryEntryCount)>::max();
    if (values.size() == values.capacity())
      values.reserve(std::max(kMostEntries, values.size() + 1));
    if (names.size() == names.capacity()) names.reserve(std::max(kMostEntries, names.size() + 1));
    names.push_back(name);
    values.emplace_back();
    ++app.SummaryEntryCount;
    index.Appended(app);
  }
  // One value a line, read straight from the file's bytes.
  std::string text;
  if (!summaryPath.empty() && ReadWholeFileAnyCase(summaryPath, text)) {
    auto& fields = app.SummaryEntryValues[static_cast<std::size_t>(e)];
    const int last = std::min<int>(app.SummaryFieldNameCounts[0] - 1, kLastField);
    const std::string_view body = simc::withoutByteOrderMark(text);
    std::size_t pos = 0;
    std::string_view line;
    for (int f = firstField; f <= last && simc::nextLine(body, pos, line); ++f)
      fields[static_cast<std::size_t>(f)].assign(line);
  }
  return e;
}

bool IsInsideProject(const std::string& path, const std::string& projectDirectory, bool strictly) {
  if (path.empty() || projectDirectory.empty()) return false;
  std::error_code ec;
  const fs::path project = fs::canonical(projectDirectory, ec);
  if (ec) return false;
  // The folder holding the path is resolved; the last name itself is not followed.
  const fs::path p = fs::absolute(path, ec).lexically_normal();
  if (ec || p.filename().empty()) return false;
  const fs::path parent = fs::weakly_canonical(p.parent_path(), ec);
  if (ec) return false;
  const fs::path full = parent / p.filename();
  auto a = project.begin(), b = full.begin();
  for (; a != project.end(); ++a, ++b)
    if (b == full.end() || *a != *b) return false;
  return !strictly || b != full.end();
}

bool DeleteFolderTree(const std::string& folder, const std::string& projectDirectory) {
  if (!IsInsideProject(folder, projectDirectory, true)) return false;
  std::error_code ec;
  return fs::remove_all(folder, ec) > 0 && !ec;
}

void RunSpillwayAnalysis(RunContext& ctx, core::AppState& app, const std::string& deckPathIn, int n,
                         const SpillwayHooks& hooks) {
  std::error_code ec;
  // The simulator runs in the project directory: it gets the deck's full path.
  const std::string deckPath = fs::absolute(deckPathIn, ec).lexically_normal().string();
  if (n < 1 || n > 3 || !IsInsideProject(deckPath, ctx.ProjectDirectory, true)) return;
  const std::optional<std::vector<std::string>> lines = exchange::ReadTextLines(deckPath);
  if (!lines) {
    SpillwayErrorMessage(ctx, "(cannot read " + deckPath + ")");
    return;
  }
  std::vector<std::string> deck;
  try {
    deck = PrepareDeck(ctx, *lines);
  } catch (const std::exception& e) {
    SpillwayErrorMessage(ctx, std::string("(") + e.what() + ")");
    return;
  }
  std::string error;
  if (!WriteFileAtomically(deckPath, JoinCrLf(deck), &error)) {
    SpillwayErrorMessage(ctx, "(" + error + ")");
    return;
  }
  const deck::SpillwayRunDeck v = deck::ReadSpillwayRunDeck(deck);
  const std::size_t widths = std::max<std::size_t>(1, v.widths.values.size());
  const std::size_t crests = std::max<std::size_t>(1, v.crests.values.size());
  const std::string folder = deck::StripExtension(deckPath);
  const std::string deckFolder = fs::path(deckPath).parent_path().string();
  const std::string simulator = ctx.ProgramPath("TarvoSim");

  if (widths == 1 && crests == 1) {
    DeleteFolderTree(folder, ctx.ProjectDirectory);
    const std::string summary = folder + ".DIS";
    fs::remove(summary, ec);
    std::string found = summary;
    if (!StabilityOnly(ctx, n)) {
      const ChildEnd end = RunChild(simulator, {deckPath}, ctx.ProjectDirectory, ctx.WaitHook);
      RemoveSpillwayTemporaries(ctx, end.status, deckPath);
      // Every way the pass can end without results is kept for the one report after the run,
      // as is a spillway that did not flow.
      const std::size_t failuresBefore = ctx.SpillwayFailures.size();
      const bool failed =
          NoteSpillwayPass(ctx, deckPath, deck::FileNameOf(folder), n, end, summary);
      found = FindFileAnyCase(summary);
      if (failed && (LeftNoOutputs(end) || !fs::is_regular_file(found, ec))) {
        // Its row shows no values; a summary left on disk is none of this run's.
        try {
          WriteStoppedSummary(summary, ctx.SpillwayNames[n - 1]);
        } catch (const std::exception& e) {
          const std::string cause =
              std::string("Its summary could not be written (") + e.what() + ").";
          if (ctx.SpillwayFailures.size() > failuresBefore)
            ctx.SpillwayFailures.back().error += " " + cause;
          else
            ctx.SpillwayFailures.push_back(
                {deck::FileNameOf(folder), Trim(ctx.SpillwayNames[n - 1]), cause});
        }
        return;
      }
    }
    std::string damaged;
    try {
      damaged = PostProcess(ctx, deckFolder, found, n);
    } catch (const std::exception&) {
      // A single run's post-processing failures are passed over.
    }
    if (!damaged.empty()) SpillwayErrorMessage(ctx, damaged);
  } else {
    if (fs::is_directory(fs::symlink_status(folder, ec))) {
      for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (!fs::is_directory(it->symlink_status(ignored))) fs::remove(it->path(), ignored);
      }
    } else {
      fs::create_directory(folder, ec);
    }
    DeleteRunOutputs(ctx, deck::FileNameOf(folder), deckPath);
    const fs::path asfile = fs::path(ctx.ProgramFolder) / "ASFILE";
    if (fs::is_regular_file(asfile, ec))
      simc::copyFileReplacing(asfile, fs::path(folder) / "ASFILE");
    RunListIndex runList;
    bool registered = false;
    // A damaged table of the dam listing is told once the alternatives end, however they end.
    struct TellDamage {
      const RunContext& ctx;
      std::string cause;
      ~TellDamage() {
        if (!cause.empty()) SpillwayErrorMessage(ctx, cause);
      }
    } damage{ctx, {}};
    try {
      for (std::size_t k = 0; k < crests; ++k) {
        for (std::size_t m = 0; m < widths; ++m) {
          const char letter = static_cast<char>('a' + k * widths + m);
          const std::string alternative = folder + "/" + letter + ".d2c";
          // The last card of each word carries the alternative's value.
          std::vector<std::string> alt = deck;
          if (widths > 1)
            alt[*v.widths.lastLine] =
                "BTMWIDTH  " + Field10(v.widths.firstField) + v.widths.values[m];
          if (crests > 1)
            alt[*v.crests.lastLine] =
                "ASCREST   " + Field10(v.crests.firstField) + v.crests.values[k];
          if (!WriteFileAtomically(alternative, JoinCrLf(alt), &error, false))
            throw std::runtime_error(error);
          const std::string name = deck::FileNameOf(folder) + "\\" + letter;
          std::string summary = folder + "/" + letter + ".DIS";
          if (!StabilityOnly(ctx, n)) {
            const GraphFiles graphsBefore(ctx.ProjectDirectory, letter);
            const ChildEnd end =
                RunChild(simulator, {alternative}, ctx.ProjectDirectory, ctx.WaitHook);
            RemoveSpillwayTemporaries(ctx, end.status, alternative);
            // A failed alternative is kept for the one report after the run; the alternatives
            // after it are not run. One that did not flow is said as such: the others share
            // its inflow.
            const std::size_t failuresBefore = ctx.SpillwayFailures.size();
            const bool failed = NoteSpillwayPass(ctx, alternative, name, n, end, summary);
            const auto stopHere = [&] {
              const std::size_t left = crests * widths - (k * widths + m + 1);
              if (left > 0 && ctx.SpillwayFailures.size() > failuresBefore)
                ctx.SpillwayFailures.back().error +=
                    left == 1
                        ? " The alternative after it was not run."
                        : " The " + std::to_string(left) + " alternatives after it were not run.";
              if (registered) SaveRunList(ctx, app);
            };
            if (failed && LeftNoOutputs(end)) return stopHere();
            graphsBefore.MoveWritten(folder);
            if (v.cleanListing) CleanSpillwayListing(alternative);
            if (v.padSummary) PadSummaryFile(alternative);
            summary = FindFileAnyCase(summary);
            if (failed && !fs::is_regular_file(summary, ec)) return stopHere();
          }
          // Every alternative reads the same dam listing: its damage is told once.
          const std::string cause = PostProcess(ctx, deckFolder, summary, n);
          if (damage.cause.empty()) damage.cause = cause;
          const int index = FindOrAddRunName(app, runList, 25, summary, name);
          registered = true;
          if (hooks.registered) hooks.registered(index, name);
        }
      }
    } catch (const std::exception& e) {
      SpillwayErrorMessage(ctx, std::string("(") + e.what() + ")");
      if (registered) SaveRunList(ctx, app);
      return;
    }
    // What was registered enters the summary selection file before the list is reloaded from
    // it.
    if (registered) SaveRunList(ctx, app);
  }
  core::LoadSummaryFile(app);
  if (hooks.reloaded) hooks.reloaded();
}

void RunSpillwayAlternatives(RunContext& ctx, core::AppState& app, const std::string& deckPathIn,
                             int n, const SpillwayHooks& hooks) {
  std::error_code ec;
  const std::string deckPath = fs::absolute(deckPathIn, ec).lexically_normal().string();
  if (!IsInsideProject(deckPath, ctx.ProjectDirectory, true)) return;
  const std::string folder = deck::StripExtension(deckPath);
  if (fs::is_directory(fs::symlink_status(folder, ec)))
    DeleteFolderTree(folder, ctx.ProjectDirectory);
  fs::remove(folder + ".DIS", ec);
  RunSpillwayAnalysis(ctx, app, deckPath, n, hooks);
  core::LoadSummaryFile(app);
  if (hooks.reloaded) hooks.reloaded();
  // A pass that stopped on an error is said after the run, its summary row being all "N/A".
  if (!ctx.DeferFailureReports) ReportSpillwayFailures(ctx);
}

}  // namespace orvane::run
