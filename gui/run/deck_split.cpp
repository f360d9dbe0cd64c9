#include "gui/run/deck_split.h"
#include "exchange/text_input.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <span>
#include <vector>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/helpers.h"
#include "deck/run_cards.h"
#include "deck/spillway_deck_builder.h"
#include "deck/spillway_deck_parser.h"
#include "gui/core/run_names.h"
#include "gui/run/text_files.h"
#include "sim/checker/checker.h"
#include "sim/common/replace_file.h"

namespace orvane::run {

namespace fs = std::filesystem;

namespace {

bool IsEndRun(std::string_view line) {
  return line.size() > 1 && deck::ControlWord(line) == "ENDRUN";
}

// Whether the lines from `start` through the next ENDRUN card are the rest of the main deck that
// an early ENDRUN card cut off, as the checker judges it (it reports them there).
bool IsMainDeckRestAt(const std::vector<std::string>& lines, std::size_t start) {
  std::vector<simc::Card> segment;
  for (std::size_t k = start; k < lines.size(); ++k) {
    segment.emplace_back(lines[k]);
    if (IsEndRun(lines[k])) break;
  }
  return checker::IsMainDeckRest(segment);
}

// The extensions our programs give the files they write under a run's name R ("R.OUT"), as
// they spell them. A clean-up deletes these (in any letter case), the files below, and their
// temporaries, nothing else: a file of another extension is a deck (OVC, AS1-AS3, d2c) or the
// user's own (a saved graph, an export, notes, a copy), and no program reads it as a result. The
// sampler's files of spillway deck n ("R<n>.lhi", ".LSP", ".MSP", ".LMO") stay too: they belong
// to the deck's sampled instances, whose entries outlive the dam run's, and every sampling
// replaces them before reading.
constexpr std::string_view kRunOutputExtensions[] = {
    "OUT",   // OrvaneSim's listing (and the placeholder the spillway deck build writes for it);
             // TarvoSim's listing of a spillway deck
    "HCT",   // OrvaneSim: breach progression
    "BRE",   // OrvaneSim: breach erosion details
    "D2D",   // the dam run: its deck with the hydrograph resampled; the sampled spillway decks
    "DIS",   // the run summary of the dam run; TarvoSim: the summary of a spillway run
    "DIS~",  // the run manager: a spillway run's summary as TarvoSim wrote it, kept when rewritten
    "DHY",   // TarvoSim: the spillway's inflow hydrograph
    "DG1", "DG2", "DG3", "DG4", "DG5", "DG6",  // TarvoSim: graph files (DG3 is only removed)
    "DWS", "DSP",                              // TarvoSim: old files of these names, blanked
    "ERR",                   // OrvaneVettor: the control file's report; QuintraLHS: "LHS.ERR"
    "ERR0",                  // the Check command: the control file's report the error table reads
    "ER1",                   // Vettor: a spillway deck's report
    "ERR1", "ERR2", "ERR3",  // the Check command: each spillway deck's report for the error table
};

// The files of a convergence pass of the dam run: "R.<points>.<extension>".
constexpr std::string_view kPassExtensions[] = {"D2D", "OUT", "HCT", "BRE", "DIS"};

// TarvoSim's graph files of sampled instance k of spillway deck n, "R<n>_<k>.DG1" to ".DG6": it
// writes them in the project directory, and the build moves them into the run folder.
constexpr std::string_view kGraphExtensions[] = {"DG1", "DG2", "DG3", "DG4", "DG5", "DG6"};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool IsListed(std::span<const std::string_view> list, std::string_view ext) {
  return std::any_of(list.begin(), list.end(),
                     [ext](std::string_view e) { return SameLetters(e, ext); });
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the rest of a file name after a run's name is that of an output of the run.
bool IsRunOutputRest(std::string_view rest) {
  const std::size_t dot = rest.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view head = rest.substr(0, dot), ext = rest.substr(dot + 1);
  if (head.empty()) {
    if (IsListed(kRunOutputExtensions, ext)) return true;
    const std::size_t second = ext.find('.');
    return second != std::string_view::npos && IsDigits(ext.substr(0, second)) &&
           IsListed(kPassExtensions, ext.substr(second + 1));
  }
  return head.size() > 2 && head[0] >= '1' && head[0] <= '3' && head[1] == '_' &&
         IsDigits(head.substr(2)) && IsListed(kGraphExtensions, ext);
}

// Whether the file named `name` is an output that a program wrote for run `run` (a name without
// folder), or the temporary of one that a writer ended on the way left behind.
bool IsRunOutputFile(std::string_view name, std::string_view run) {
  const auto ofRun = [run](std::string_view file) {
    return file.size() > run.size() && core::SameRunName(file.substr(0, run.size()), run) &&
           IsRunOutputRest(file.substr(run.size()));
  };
  if (ofRun(name)) return true;
  // A temporary is its output's name + ".~" and six characters.
  constexpr std::size_t kSuffix = 8;
  if (name.size() > kSuffix && name.substr(name.size() - kSuffix, 2) == ".~") {
    const std::string_view target = name.substr(0, name.size() - kSuffix);
    if (ofRun(target) && simc::isTemporaryOf(name, target)) return true;
  }
  // The temporary of an output whose name would not fit in a file name with the suffix has the
  // run's name shortened.
  for (std::string_view ext : kRunOutputExtensions) {
    const std::string output = std::string(run) + "." + std::string(ext);
    if (output.size() + kSuffix > simc::kMaxFileName && simc::isTemporaryOf(name, output))
      return true;
  }
  return false;
}

// Whether a folder name is that of the design alternatives of an instance of dam run `run`:
// the run's name, a spillway digit, "_" and the instance number.
bool IsAlternativesFolderOf(std::string_view name, std::string_view run) {
  if (name.size() < run.size() + 3 || !core::SameRunName(name.substr(0, run.size()), run))
    return false;
  const std::string_view rest = name.substr(run.size());
  return rest[0] >= '1' && rest[0] <= '3' && rest[1] == '_' && IsDigits(rest.substr(2));
}

// Removes a file or a link (never what it points at); folders stay.
void RemoveFileEntry(const fs::path& p) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(p, ec);
  if (ec || fs::is_directory(st)) return;
  fs::remove(p, ec);
}

// A deck whose "ORVANE" card names the listing of another control file (one copied under a new
// name names the listing of the file it was saved as) names this control file's listing instead:
// the spillway runs take their hydrograph from the dam run they belong to, never from another
// run's listing left in the folder.
std::string WithOwnListing(const std::string& deckText, const std::string& controlPath) {
  const std::optional<std::string> own = deck::ListingPathOf(controlPath);
  if (!own) return deckText;
  std::string out;
  std::size_t pos = 0;
  while (pos < deckText.size()) {
    std::size_t end = deckText.find('\n', pos);
    end = end == std::string::npos ? deckText.size() : end + 1;
    std::string line = deckText.substr(pos, end - pos);
    pos = end;
    std::string card = line;
    while (!card.empty() && (card.back() == '\n' || card.back() == '\r')) card.pop_back();
    if (deck::ControlWord(card) == "ORVANE" && card.size() > 20 &&
        !SameLetters(deck::OutFileName(card.substr(20)), deck::OutFileName(*own)))
      line = card.substr(0, 20) + *own + line.substr(card.size());
    out += line;
  }
  return out;
}

}  // namespace

void ReadSpillwayFlags(RunContext& ctx, std::string_view controlText) {
  const std::array<deck::SpillwayAnalysis, 3> read = deck::ReadSpillwayAnalyses(controlText);
  for (std::size_t i = 0; i < read.size(); ++i) {
    ctx.SpillwayNames[i] = read[i].name;
    ctx.SpillwayStabilityFlags[i] = read[i].stability;
    ctx.SpillwayRatingFlags[i] = read[i].rating;
  }
}

std::array<std::optional<std::string>, 3> SplitSpillwayDecks(RunContext& ctx,
                                                             const std::string& controlPath) {
  std::array<std::optional<std::string>, 3> written;
  if (controlPath.empty()) return written;
  ctx.SpillwayNames = {};
  ctx.SpillwayStabilityFlags = {};
  ctx.SpillwayRatingFlags = {};
  const std::optional<std::vector<std::string>> file = exchange::ReadTextLines(controlPath);
  const bool read = file.has_value();
  const std::vector<std::string> lines = file.value_or(std::vector<std::string>{});
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  ReadSpillwayFlags(ctx, text);

  // The decks after the main deck, each through its "ENDRUN" card, lines as they stand.
  std::vector<std::string> decks;
  std::size_t k = 0;
  while (k < lines.size() && !IsEndRun(lines[k])) ++k;
  for (++k; k < lines.size();) {
    std::string deckText;
    bool hasCards = false;
    const std::size_t start = k;
    for (; k < lines.size(); ++k) {
      deckText += lines[k] + "\r\n";
      hasCards = hasCards || !Trim(lines[k]).empty();
      if (IsEndRun(lines[k])) {
        ++k;
        break;
      }
    }
    // Blank lines alone, a stray ENDRUN card, or the rest of a main deck that an ENDRUN card
    // ended early (the checker reports it there), are no deck.
    const bool mainDeckRest = decks.empty() && IsMainDeckRestAt(lines, start);
    decks.push_back(hasCards && !mainDeckRest && deck::DeckHasCards(deckText) ? std::move(deckText)
                                                                              : std::string());
  }
  const auto placed =
      read ? deck::PlaceSpillwayDecks(decks, nullptr) : std::array<std::string, deck::kSpillways>{};
  for (int i = 0; i < 3; ++i) {
    const std::string path = deck::SpillwayDeckPath(controlPath, i);
    if (placed[i].empty()) {
      RemoveFileEntry(path);
    } else if (std::string error;
               WriteFileAtomically(path, WithOwnListing(placed[i], controlPath), &error)) {
      written[i] = path;
    } else {
      ctx.Ui.MessageBox("Unable to write the spillway deck " + path + ": " + error, "Error Message",
                        deck::MsgIcon::Exclamation);
    }
  }
  return written;
}

bool HoldsSpillwayDecks(const std::string& controlPath) {
  if (controlPath.empty()) return false;
  const std::optional<std::vector<std::string>> file = exchange::ReadTextLines(controlPath);
  if (!file) return false;
  const std::vector<std::string>& lines = *file;
  std::size_t k = 0;
  while (k < lines.size() && !IsEndRun(lines[k])) ++k;
  ++k;
  // The rest of a main deck that an early ENDRUN card cut off is no spillway deck.
  if (IsMainDeckRestAt(lines, k)) {
    while (k < lines.size() && !IsEndRun(lines[k])) ++k;
    ++k;
  }
  std::string rest;
  for (; k < lines.size(); ++k) rest += lines[k] + "\r\n";
  return deck::DeckHasCards(rest);
}

std::string ExtensionOf(std::string_view fileName) {
  const std::size_t dot = fileName.find('.');
  return dot == std::string_view::npos ? "" : std::string(fileName.substr(dot + 1));
}

bool IsSafeRunName(std::string_view name) {
  if (Trim(name).empty() || name.front() == '/' || name.front() == '\\') return false;
  int backslashes = 0;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == ':' || c == '"' || c == '\'' || u < 32 || u == 127) return false;
    if (c == '\\') ++backslashes;
  }
  if (backslashes > 1 || name.find("..") != std::string_view::npos) return false;
  // Neither part of an alternative's name may be empty or a lone ".".
  const std::size_t bs = name.find('\\');
  if (bs != std::string_view::npos) {
    const std::string_view a = name.substr(0, bs), b = name.substr(bs + 1);
    if (a.empty() || b.empty() || a == "." || b == ".") return false;
  }
  return name != ".";
}

std::optional<std::string> RunBasePath(const std::string& projectDirectory,
                                       const std::string& runName) {
  if (projectDirectory.empty() || !IsSafeRunName(runName)) return std::nullopt;
  fs::path base(projectDirectory);
  const std::size_t us = runName.rfind('_');
  if (us != std::string::npos && us > 0) {
    const std::string prefix = runName.substr(0, us);
    // The run folder and the name would hold two "\" between them.
    if (prefix.find('\\') != std::string::npos) return std::nullopt;
    base /= prefix;
  }
  const std::size_t bs = runName.find('\\');
  if (bs == std::string::npos) return (base / runName).string();
  return (base / runName.substr(0, bs) / runName.substr(bs + 1)).string();
}

void DeleteRunOutputs(const RunContext& ctx, const std::string& runName, const std::string& spare) {
  const std::optional<std::string> target = RunBasePath(ctx.ProjectDirectory, runName);
  if (!target) return;
  const fs::path t(*target);
  const fs::path project(ctx.ProjectDirectory);
  std::error_code ec;
  // Every folder between the project directory and the files must be a real folder.
  fs::path folder = project;
  const fs::path rel = t.lexically_relative(project);
  for (auto it = rel.begin(); it != rel.end() && std::next(it) != rel.end(); ++it) {
    folder /= *it;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
  }
  const std::string run = t.filename().string();
  for (fs::directory_iterator it(t.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsRunOutputFile(it->path().filename().string(), run)) continue;
    std::error_code same;
    if (!spare.empty() && fs::equivalent(it->path(), spare, same)) continue;
    RemoveFileEntry(it->path());
  }
  if (!fs::is_directory(fs::symlink_status(t, ec))) return;
  // A dam run's folder also holds the folders of its design alternatives, R n "_" k: they go
  // with everything in them (links removed, never followed). Other folders stay.
  const bool damRun = runName.find('_') == std::string::npos;
  std::vector<fs::path> alternatives;
  for (fs::directory_iterator it(t, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code same;
    if (!spare.empty() && fs::equivalent(it->path(), spare, same)) continue;
    if (damRun && IsAlternativesFolderOf(it->path().filename().string(), run) &&
        fs::is_directory(it->symlink_status(same)))
      alternatives.push_back(it->path());
    RemoveFileEntry(it->path());
  }
  for (const fs::path& folder : alternatives) {
    std::error_code removed;
    fs::remove_all(folder, removed);
  }
}

}  // namespace orvane::run
