// The control file on disk: writing the deck texts, reading them back, and the
// line routines of every deck reader.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "deck/project.h"
#include "deck/ui_port.h"

namespace orvane::deck {

// Takes lines off a text from the front without copying the rest: a line ends
// at LF, CR LF or a lone CR (simc::nextLine), which is dropped.
class DeckCursor {
 public:
  explicit DeckCursor(std::string_view text) : text_(text) {}
  bool empty() const { return pos_ >= text_.size(); }
  // What is left of the text.
  std::string_view rest() const { return text_.substr(pos_ < text_.size() ? pos_ : text_.size()); }

 private:
  friend std::string NextDeckLine(DeckCursor& cursor);
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The next line of the text (empty at the end of the text); linear in its length.
std::string NextDeckLine(DeckCursor& cursor);

// Whether a line is the card that ends a deck: "ENDRUN" between blanks, in upper case.
bool IsEndRun(std::string_view line);

// Whether a deck whose last card (blank lines and a DOS end-of-file mark after it left out) is
// `last` ends as the simulators see an end: "ENDRU" in columns 1 to 5, whatever follows.
bool EndsAtEndRun(std::string_view last);

// Whether a line holds nothing but blanks, tabs and DOS end-of-file marks.
bool IsBlankLine(std::string_view line);

// The text before the first tab of line; line keeps the text after that tab.
// Without a tab the whole line is returned and line becomes empty.
std::string SplitTabField(std::string& line);

// What WriteControlFile puts on disk: the control file and, for each spillway
// below AuxSpillwayCount with an analysis, its deck file; empty lines dropped,
// every line ending in CR LF.
struct ControlFileTexts {
  std::string control;
  std::array<std::optional<std::string>, kSpillways> spillway;
};
ControlFileTexts ComposeControlFile(const Project& p);

// The path of the deck file of spillway i (0 to 2): the control file's path
// without its extension, ".AS" and the digit i + 1.
std::string SpillwayDeckPath(const std::string& controlPath, int i);

// Writes the control file and the spillway deck files. Each file is written to
// a temporary in the same folder and renamed over the old file only when all
// are complete, so a failed save leaves the old files untouched. On a failure: a "File Error"
// box that says which file could not be written and why (SaveFailedMessage), false.
bool WriteControlFile(const Project& p, const std::string& path, UiPort& ui);
std::string SaveFailedMessage(const std::string& why);

// Splits a control file's text at its "ENDRUN" lines: ControlDeckText takes
// the lines through the first; each spillway deck after it, without empty
// lines, goes to the item of SpillwayDeckTexts of the spillway it names
// (PlaceSpillwayDecks); a deck without cards is dropped, and so are the lines after an ENDRUN
// card that came before the end of the main deck (as the checker judges them: its message 91).
// Returns the line (from 1) of the first main-deck card after such an early ENDRUN, 0 for none.
// A last line that the text ends inside (no line end, and no ENDRUN card) was cut short with the
// file: its fields may be cut too, so it goes to no deck, and its line goes to *cutLine (0 when
// the last line is whole).
int SplitControlText(Project& p, std::string_view text, int* cutLine = nullptr);

// Reads a control file (LF, CR LF or lone CR lines, a UTF-8 byte-order mark ignored)
// and splits it with SplitControlText, whose lines go to *restLine and *cutLine. False, with the
// project unchanged and the reason in *error, when the file cannot be read.
bool ReadControlFile(Project& p, const std::string& path, std::string* error = nullptr,
                     int* restLine = nullptr, int* cutLine = nullptr);

// Deck comparison: false unless the first text is at least 1 byte long and
// within 20 bytes of the second's length; then line by line, lines of the
// first text that begin with "MODIFIED" skipped with their partner, up to the
// end of the shorter text.
bool SameDeckTexts(std::string_view first, std::string_view second);

// SameDeckTexts of two files; false when either cannot be read.
bool SameDeckFiles(const std::string& first, const std::string& second);

// A control file's text (lines ended CR LF) with the listing path of each
// spillway deck's "ORVANE" card cut to its file name. The program writes the
// control file's own folder there, which the user never types and no run reads
// (a spillway run takes the listing of that name in the project folder), so a
// project moved to another folder, or a deck written with the bare name, holds
// the same input.
std::string WithListingNamesOnly(std::string_view text);

// Whether the input still describes the saved control file CurrentControlFile:
// the deck is built afresh and compared in memory (SameDeckTexts of both texts
// WithListingNamesOnly), without writing any file. Leaves the fresh deck in
// ControlDeckText and SpillwayDeckTexts.
bool IsProjectUnchanged(Project& p, UiPort& ui);

}  // namespace orvane::deck
