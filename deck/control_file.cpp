#include "deck/control_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "deck/cards.h"
#include "deck/control_deck.h"
#include "deck/helpers.h"
#include "deck/spillway_deck_parser.h"
#include "deck/vbconv.h"
#include "sim/checker/checker.h"
#include "sim/common/card_deck.h"
#include "sim/common/replace_file.h"
#include "sim/common/text_lines.h"

namespace orvane::deck {

bool IsEndRun(std::string_view line) {
  return VbTrim(line) == "ENDRUN";
}

bool EndsAtEndRun(std::string_view last) {
  return last.substr(0, 5) == "ENDRU";
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\x1a") == std::string_view::npos;
}

namespace {

// Appends every non-empty line of a deck text, each ending in CR LF.
void AppendLines(std::string& out, std::string_view text) {
  DeckCursor cur(text);
  while (!cur.empty()) {
    std::string line = NextDeckLine(cur);
    if (line.empty()) continue;
    out += line;
    out += "\r\n";
  }
}

// Reads a regular file whole, up to the input limit. Anything else (a folder, a FIFO, a
// device) is refused before a byte is read: a FIFO would block and a device may never end.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* error) {
  std::string text;
  int why = 0;
  if (simc::readInputFile(path, text, &why) != simc::ReadStatus::Ok) {
    if (error) *error = simc::readFailureReason(path, why);
    return false;
  }
  out = std::move(text);
  return true;
}

// One line of a file text without its line end; false at the end of the text.
bool NextFileLine(std::string_view text, std::size_t& pos, std::string_view& line) {
  return simc::nextLine(text, pos, line);
}

}  // namespace

std::string NextDeckLine(DeckCursor& cursor) {
  std::string_view line;
  if (!simc::nextLine(cursor.text_, cursor.pos_, line)) return "";
  return std::string(line);
}

std::string SplitTabField(std::string& line) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string::npos) {
    std::string all = std::move(line);
    line.clear();
    return all;
  }
  std::string field = line.substr(0, tab);
  line.erase(0, tab + 1);
  return field;
}

std::string SpillwayDeckPath(const std::string& controlPath, int i) {
  return StripExtension(controlPath) + ".AS" + std::to_string(i + 1);
}

ControlFileTexts ComposeControlFile(const Project& p) {
  ControlFileTexts out;
  AppendLines(out.control, p.ControlDeckText);
  for (int i = 0; i < kSpillways; ++i) {
    if (i >= p.AuxSpillwayCount) continue;
    if (!p.frmAuxSpillways.optVexa(i) && !p.frmAuxSpillways.optStability(i)) continue;
    std::string deck;
    AppendLines(deck, p.SpillwayDeckTexts[i]);
    out.control += deck;
    out.spillway[i] = std::move(deck);
  }
  return out;
}

std::string SaveFailedMessage(const std::string& why) {
  return "The control file was not saved: " +
         (why.empty() ? std::string("it could not be written") : why) +
         ". The files on disk are as they were.";
}

bool WriteControlFile(const Project& p, const std::string& path, UiPort& ui) {
  const ControlFileTexts texts = ComposeControlFile(p);
  struct Pending {
    std::string target;
    const std::string* text;
  };
  std::vector<Pending> files;
  for (int i = 0; i < kSpillways; ++i)
    if (texts.spillway[i]) files.push_back({SpillwayDeckPath(path, i), &*texts.spillway[i]});
  files.push_back({path, &texts.control});  // the control file is renamed last

  // Every file is written whole and on disk before the first is renamed; the writers remove
  // their temporaries when they fail or are not installed.
  std::vector<simc::ReplacingFile> writers(files.size());
  bool ok = !path.empty();
  std::string why = ok ? "" : "the file has no name";
  for (std::size_t k = 0; ok && k < files.size(); ++k) {
    ok = writers[k].open(files[k].target, simc::ReadOnlyTarget::Keep) &&
         writers[k].write(*files[k].text) && writers[k].finish(true);
    if (!ok) why = writers[k].error();
  }
  for (std::size_t k = 0; ok && k < files.size(); ++k) {
    ok = writers[k].install();
    if (!ok) why = writers[k].error();
  }
  if (!ok) ui.MessageBox(SaveFailedMessage(why), "File Error", MsgIcon::Critical);
  return ok;
}

int SplitControlText(Project& p, std::string_view text, int* cutLine) {
  text = simc::withoutByteOrderMark(text);
  std::vector<std::string_view> lines;
  {
    std::size_t pos = 0;
    std::string_view line;
    while (NextFileLine(text, pos, line)) lines.push_back(line);
  }
  if (cutLine) *cutLine = 0;
  // A last line without its line end was cut with the file, unless it is ENDRUN or holds nothing
  // (blanks, a DOS end-of-file mark).
  if (!lines.empty() && text.back() != '\n' && text.back() != '\r' && !IsEndRun(lines.back()) &&
      lines.back().find_first_not_of(" \t\x1a") != std::string_view::npos) {
    if (cutLine) *cutLine = static_cast<int>(lines.size());
    lines.pop_back();
  }
  std::size_t k = 0;
  p.ControlDeckText.clear();
  while (k < lines.size()) {
    p.ControlDeckText += lines[k];
    p.ControlDeckText += LineBreak;
    if (IsEndRun(lines[k++])) break;
  }
  // The rest of a main deck that an early ENDRUN card cut off, as the checker judges it: no
  // spillway deck.
  // Only the lines up to the next ENDRUN card are looked at.
  int rest = 0;
  if (k > 0 && IsEndRun(lines[k - 1])) {
    std::vector<simc::Card> segment;
    for (std::size_t i = k; i < lines.size(); ++i) {
      segment.emplace_back(lines[i]);
      if (IsEndRun(lines[i])) break;
    }
    if (const int c = checker::MainDeckRestCard(segment)) rest = static_cast<int>(k) + c;
  }
  // The spillway decks, without the empty lines between them, each placed by
  // the spillway number it carries (a deck of spillway 2 alone is item 1).
  std::vector<std::string> decks;
  for (bool first = true; k < lines.size(); first = false) {
    std::string deck;
    while (k < lines.size()) {
      const std::string_view line = lines[k++];
      if (line.empty()) continue;
      deck += line;
      deck += LineBreak;
      if (IsEndRun(line)) break;
    }
    if (!(first && rest > 0)) decks.push_back(std::move(deck));
  }
  p.SpillwayDeckTexts = PlaceSpillwayDecks(decks, nullptr);
  return rest;
}

bool ReadControlFile(Project& p, const std::string& path, std::string* error, int* restLine,
                     int* cutLine) {
  std::string text;
  if (!ReadWholeFile(path, text, error)) return false;
  const int rest = SplitControlText(p, text, cutLine);
  if (restLine) *restLine = rest;
  return true;
}

bool SameDeckTexts(std::string_view first, std::string_view second) {
  // A byte order mark is no card: a file saved with one reads as the deck built without it.
  first = simc::withoutByteOrderMark(first);
  second = simc::withoutByteOrderMark(second);
  const std::size_t l1 = first.size(), l2 = second.size();
  if (l1 < 1 || l1 + 20 < l2 || l1 > l2 + 20) return false;
  std::size_t p1 = 0, p2 = 0;
  std::string_view a, b;
  while (NextFileLine(first, p1, a) && NextFileLine(second, p2, b)) {
    if (a.substr(0, 8) == "MODIFIED") continue;
    if (a != b) return false;
  }
  return true;
}

bool SameDeckFiles(const std::string& first, const std::string& second) {
  std::string a, b;
  if (!ReadWholeFile(first, a, nullptr) || !ReadWholeFile(second, b, nullptr)) return false;
  return SameDeckTexts(a, b);
}

std::string WithListingNamesOnly(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  std::string_view line;
  bool spillwayDecks = false;
  while (NextFileLine(text, pos, line)) {
    if (spillwayDecks && ControlWord(line) == "ORVANE" && line.size() > 20) {
      out += line.substr(0, 20);
      out += FileNameOf(VbTrim(line.substr(20)));
    } else {
      out += line;
    }
    out += "\r\n";
    if (IsEndRun(line)) spillwayDecks = true;
  }
  return out;
}

bool IsProjectUnchanged(Project& p, UiPort& ui) {
  if (!BuildControlDeck(p, p.CurrentControlFile, ui, ListingPlaceholder::Skip)) return false;
  std::string saved;
  if (!ReadWholeFile(p.CurrentControlFile, saved, nullptr)) return false;
  return SameDeckTexts(WithListingNamesOnly(ComposeControlFile(p).control),
                       WithListingNamesOnly(saved));
}

}  // namespace orvane::deck
