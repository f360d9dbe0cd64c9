#include "gui/run/deck_split.h"
#include "exchange/text_input.h"

#include <cctype>
#include <filesystem>
#include <iterator>
#include <vector>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/helpers.h"
#include "deck/run_cards.h"
#include "deck/spillway_deck_builder.h"
#include "deck/spillway_deck_parser.h"
#include "gui/run/text_files.h"
#include "sim/checker/checker.h"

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

// Whether a file of a run is one of its decks, which a clean-up keeps: the text after its first
// or after its last "." is "d2c" or "ovc" or begins with "as" (letter case ignored).
bool IsDeckExtension(std::string_view ext) {
  auto keep = [](std::string_view e) {
    std::string l(e);
    for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l == "d2c" || l == "ovc" || l.rfind("as", 0) == 0;
  };
  const std::size_t last = ext.rfind('.');
  return keep(ext) || (last != std::string_view::npos && keep(ext.substr(last + 1)));
}

// Removes a file or a link (never what it points at); folders stay.
void RemoveFileEntry(const fs::path& p) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(p, ec);
  if (ec || fs::is_directory(st)) return;
  fs::remove(p, ec);
}

}  // namespace

std::string UpperName(std::string_view path) {
  std::string name = deck::OutFileName(path);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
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
        UpperName(card.substr(20)) != UpperName(*own))
      line = card.substr(0, 20) + *own + line.substr(card.size());
    out += line;
  }
  return out;
}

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
  const std::string stem = t.filename().string() + ".";
  for (fs::directory_iterator it(t.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, stem.size(), stem) != 0) continue;
    if (IsDeckExtension(ExtensionOf(name))) continue;
    std::error_code same;
    if (!spare.empty() && fs::equivalent(it->path(), spare, same)) continue;
    RemoveFileEntry(it->path());
  }
  if (!fs::is_directory(fs::symlink_status(t, ec))) return;
  for (fs::directory_iterator it(t, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code same;
    if (!spare.empty() && fs::equivalent(it->path(), spare, same)) continue;
    RemoveFileEntry(it->path());
  }
}

}  // namespace orvane::run
