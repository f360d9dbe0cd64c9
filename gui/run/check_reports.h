// The checkers' reports as the error table lists them: the report of the control-file checker
// (NAME.ERR0) and those of the spillway-deck checker (NAME.ERR1 to NAME.ERR3), one row and one
// CheckerMessage per finding, the message numbers turned into their texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "deck/ui_port.h"
#include "exchange/check_reports.h"

namespace orvane::run {

// The table of the control file that holds the card of a finding (found by
// LocateControlFindings): where on its screen the finding lies.
enum class FindingTable : uint8_t {
  Unknown,          // not located (a deck report, a control file changed since its check)
  None,             // a card outside the tables
  CrestProfile,     // CRESTPRFL
  Template,         // TEMPLATE
  Structure,        // STRUCTURE
  Hydrograph,       // HYD
  Tailwater,        // TAILWATER
  SpillwaySurface,  // ASSURFACE of a spillway
  SpillwayRating,   // ASRATING of a spillway
};

// One finding as the error table shows it.
struct CheckerMessage {
  int16_t code = 0;      // message number
  int16_t screen = 0;    // input screen 1 to 12 (a deck's 8 is stored as 10)
  int16_t tab = 0;       // tab on that screen, 0 for none
  int16_t tableRow = 0;  // row within the screen's table
  int16_t field = 0;     // field number (deck reports only)
  bool isError = false;
  std::string value1, value2, value3;  // trimmed texts
  int16_t spillway = 0;                // 0 the control file, else the spillway (1 to 3) of the deck
  // A control-file finding: the field slot of its card (1 to 7, 0 for none), and the table its
  // card belongs to with the spillway (1 to 3) that a spillway table names, 0 for none.
  int16_t slot = 0;
  FindingTable table = FindingTable::Unknown;
  int16_t tableSpillway = 0;
  // The control word of the card a located finding lies on (as ControlFieldCaption takes it:
  // the downstream face's card by its layout), empty when it lies on none.
  std::string word;
  // A deck finding placed on its spillway's screen by the deck's text (LocateDeckFindings): the
  // box of its field by the control's name, or its cell in one of the screen's grids, and the
  // material (from 1) it belongs to.
  enum class DeckGrid : uint8_t { None, Profile, Conditions, Boundary };
  std::string control;
  // The window of the box when it stands on no input screen of the table (the headcut page).
  std::string form;
  DeckGrid deckGrid = DeckGrid::None;
  int16_t gridRow = 0, gridCol = 0;
  int16_t material = 0;
};

// Columns of the error table: 0 row number, 1 "Error" or "Warning", 2 the message number as
// read, 3 its text, 4 the screen title, 5 the tab, 6 the values.
inline constexpr int kErrorTableColumns = 7;
using ErrorTableRow = std::array<std::string, kErrorTableColumns>;

// The findings of one Error Table command: entry k - 1 of each list is grid row k.
struct CheckerList {
  std::vector<CheckerMessage> messages;
  std::vector<ErrorTableRow> rows;
  int count() const { return static_cast<int>(rows.size()); }
};

// Titles of the input screens by number (element 0 unused), as AppState keeps them.
using ScreenTitles = std::array<std::string, 13>;

// Message texts: the control-file report's numbers 1 to 70 of the table (22 and those above 70
// with the checker's own texts, up to its last message) and the deck reports' numbers 1 to 84.
// Any other number has an empty text.
inline constexpr int kErrorMessageTexts = 70;
inline constexpr int kWarningMessageTexts = 101;
std::string_view ErrorMessageText(int code);
std::string_view WarningMessageText(int code);

// Kind of a finding line (the reports' reader decides it).
using exchange::FindingKind;
using exchange::ReportLineKind;

// Whether a deck report's message number is about a row of the spillway's surface table (a
// reach and its conditions), not of its profile.
bool IsReachMessage(int code);

// The caption of field 1 to 6 of a row of a deck's ASSURFACE table (a reach) or ASMATERIAL
// table (a material), as the spillway's screen names it; empty for another field.
enum class DeckRowTable { Reach, Material };
std::string_view DeckRowCaption(DeckRowTable table, int field);

// Whether a deck report's message number is about a row of the ASMATERIAL table (a material).
bool IsMaterialMessage(int code);

// Whether a deck report's message number only says that the integrity analysis lacks its
// geology: the ASCOORD or ASMATERIAL table (79, 55), or the ASSURFACE table that goes with them
// (65). A spillway analysed for stability takes its results from the dam run and has none.
bool IsGeologyFinding(int code);

// The lines of a deck report (heading first) without its geology findings, the heading's counts
// of errors and warnings recounted. A report without such a finding comes back as it was.
std::vector<std::string> WithoutGeologyFindings(const std::vector<std::string>& lines);

// Appends the findings of the control file's report to `list`, numbering its rows on from
// `row` (given back advanced). Returns the error count of the report heading. A report that
// cannot be read, or a field that is not a number, adds no row, leaves `row` as it was, says
// "Unable to load Error File" (title "Error Message") and returns 0, with `*failed` set when
// given.
int16_t LoadCheckErrors(const std::string& path, int& row, CheckerList& list,
                        const ScreenTitles& titles, deck::UiPort& ui, bool* failed = nullptr);

// Finds the card of each control-file finding among messages [first, end) of `list` in the
// main deck of `controlText`, the control file the report was made of: the report lists its
// findings card by card, each with the row within its table and the field slot, so they are
// matched in order to the first card after the previous finding whose table and row agree (a
// not-a-number finding to a field that does not read as a number). Sets `table` and
// `tableSpillway`; a finding that matches no card stays Unknown.
void LocateControlFindings(std::string_view controlText, CheckerList& list, std::size_t first,
                           std::size_t end);

// The caption of field `slot` (the slots of the checker's not-a-number scan) of a control-file
// card outside the tables, as its screen names it: `word` is the card's control word (upper
// case, at most five characters without blanks), `protection` columns 21-25 of the OPTION card
// (upper case), which choose the downstream face's layout. Empty for a slot that is no field.
std::string_view ControlFieldCaption(std::string_view word, int slot, std::string_view protection);

// The conduit card's field (PSpDATA slot) that a comparison of an invert elevation with a
// crest is about (messages 53 to 56), 0 for other messages: their report slot is no field.
int OutletFindingSlot(int code);

// The same for a deck's report (its own columns; the spillway is the last character of the file
// name; screen 8 becomes 10); the failure message is "Unable to load Tarvo Error File".
int16_t LoadCheckWarnings(const std::string& path, int& row, CheckerList& list,
                          const ScreenTitles& titles, deck::UiPort& ui, bool* failed = nullptr);

}  // namespace orvane::run
