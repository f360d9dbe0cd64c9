// OrvaneVettor, the control-file checker: checks every card of the main deck of a control file
// against the rules of its control word and the relations between cards, and writes a report of
// numbered findings (errors and warnings) by input screen, tab, row and field slot.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/common/card.h"

namespace orvane::checker {

// Labels of the report's category numbers 1..12 (index 0 is empty): the input screen a finding
// belongs to, 12 being the header record.
inline constexpr std::array<std::string_view, 13> CHECK_CATEGORIES = {
    "",
    "(Project Information)",
    "(Model Properties)",
    "(Dam Surface Description)",
    "(Structure Table)",
    "(Hydrograph Data Table)",
    "(Principal Spillway Type)",
    "(Principal Spillway)",
    "(Tailwater Rating Table)",
    "(Auxiliary Spillway)",
    "(Auxiliary Spillway Properties)",
    "(Auxiliary Spillway Rating)",
    "(Orvane Header Record)"};

// One message of the report: its text (the report carries only the number) and how many of the
// card's three values a finding line of that message writes.
struct CheckMessage {
  std::string_view text;
  int values;
};

// Messages 1..91 (index 0 unused).
extern const std::array<CheckMessage, 92> CHECK_MESSAGES;
// A field that reads as no number: its finding line shows the field's text (A10) as its value.
inline constexpr int kMsgNotANumber = 73;
inline constexpr int kMsgNoHydrograph = 74;
// Findings of what the dam simulator refuses to run.
inline constexpr int kMsgNoStartElevation = 75;
inline constexpr int kMsgNoEndRun = 76;
inline constexpr int kMsgOnePointHydrograph = 77;
inline constexpr int kMsgFourTemplateRows = 78;
inline constexpr int kMsgLevelTemplateFace = 79;
inline constexpr int kMsgNoConduit = 80;
inline constexpr int kMsgShortSpillwayTable = 81;
inline constexpr int kMsgWideSection = 82;
inline constexpr int kMsgDrawdownElevation = 83;
inline constexpr int kMsgTableTooLarge = 84;
inline constexpr int kMsgTallStorage = 85;
inline constexpr int kMsgNoInflow = 86;
inline constexpr int kMsgRetardanceLetter = 87;
// A table that does not end at its own ENDTABLE; the finding's value is the line where it ends.
inline constexpr int kMsgTableRowsLost = 88;
inline constexpr int kMsgTableEndsAtRecord = 89;
inline constexpr int kMsgTableUsesUpRecord = 90;
// Whether a message is one of the three above.
inline constexpr bool IsTableEndMessage(int code) {
  return code == kMsgTableRowsLost || code == kMsgTableEndsAtRecord ||
         code == kMsgTableUsesUpRecord;
}
// Records of the main deck after the ENDRUN card that ends it; the value is the line of the first.
inline constexpr int kMsgMainDeckAfterEndRun = 91;

// Whether a card's control word belongs to the main deck alone (no spillway deck holds it), as
// the simulator's main loop finds it (columns 1-10 left-justified, upper case, five characters).
bool IsMainDeckOnlyWord(std::string_view card);

// The cards after the main deck's ENDRUN card through the next ENDRUN card: the 1-based card of
// the first whose word belongs to the main deck alone when the segment is the rest of a main deck
// an early ENDRUN cut off, 0 when it is no such rest. A segment holding a VEXA card is a spillway
// deck, whatever stray cards it has.
int MainDeckRestCard(std::span<const simc::Card> segment);
bool IsMainDeckRest(std::span<const simc::Card> segment);

// After an ENDRUN card (1-based `endRun`): the first card up to the next ENDRUN card whose word
// belongs to the main deck alone (1-based), 0 when there is none. Such cards mean the ENDRUN
// came too early: what follows it is the rest of the main deck, not a spillway deck.
int MainDeckCardAfterEndRun(std::span<const simc::Card> cards, int endRun);

// Whether columns first..last of a card read as one number the way the simulator reads them:
// blank, or an optional sign, digits and at most one decimal point with blanks only around
// them (commas between whole digits are thousands separators). The simulator's reader skips any
// other character ("abc12x0" reads as 120, "1.5E3" as 153), so such a field would be misread.
bool ReadsAsNumber(std::string_view text, int first, int last);

// The control-word prefixes the checker knows; the 1-based position is the entry number.
inline constexpr std::array<std::string_view, 25> CONTROL_WORDS = {
    "ORVAN", "STRUC", "HYD  ", "ASSUR", "STROU", "ASRAT", "*    ", "COMME", "INTER",
    "OUTPU", "UPSTR", "DAMCR", "DWNST", "CREST", "OPTIO", "TEMPL", "ENDTA", "PSPIN",
    "PSPDA", "PSPCO", "PSPHO", "TAILW", "HCMOD", "     ", "ENDRU"};

// The first n non-blank characters of columns first..last of text, in order, padded with
// blanks to n characters.
std::string LEFTPACK(std::string_view text, int first, int last, int n);

// Number of cards of the main deck: up to and including the first card whose columns 1-5 are
// exactly "ENDRU" as stored; all cards when there is none.
std::size_t mainDeckSize(std::span<const simc::Card> cards);

// A field of the main deck that the simulator reads as a number and that does not read as one
// (ReadsAsNumber): the card (1-based), the field's slot on its finding line (1 to 7) and its
// columns, the report's category and tab, the control word entry of the card or, for a table
// row, of its table's card, and the row within that table (0 for the card itself).
struct NumberField {
  int card = 0, slot = 0, first = 0, last = 0;
  int category = 0, tab = 0;
  int entry = 0, row = 0;
};

// Where the dam simulator ends a table of the main deck, and what becomes of what follows.
enum class TableClose {
  OwnEndTable,   // at its ENDTABLE card (or the deck's end, which has a finding of its own)
  NextRecord,    // at the next record, which the simulator then reads as usual
  RowsLost,      // at a card inside the table: the rows after it are skipped
  RecordUsedUp,  // the simulator takes a record as the table's end, or passes over it, unread
};

// A table of the main deck as the dam simulator reads it.
struct TableRead {
  int card = 0;           // the table's card (1-based)
  int entry = 0;          // its control word (CONTROL_WORDS)
  std::vector<int> rows;  // the row cards whose values the simulator takes, in order
  TableClose close = TableClose::OwnEndTable;
  int line = 0;  // the card the finding names: where the table ends, or the record used up
};

// Every table of cards 1..lastCard, in card order: its rows up to the first card with something
// in columns 1-10; an auxiliary-spillway table to the first card with no blank in columns 1-5,
// its rows those with blank columns 1-5 that fit the largest table of its kind as the sizing
// pass counts it; a TEMPLATE table outside the detailed method uses up the card that ends it.
std::vector<TableRead> TablesAsRead(std::span<const simc::Card> cards, int lastCard);

// The fields of cards 1..lastCard of a main deck that the simulator would misread, in card
// order: the fields of the not-a-number finding. `tables` are the deck's tables as
// TablesAsRead(cards, lastCard) gives them; without them they are read here.
std::vector<NumberField> MisreadNumberFields(std::span<const simc::Card> cards, int lastCard,
                                             std::span<const TableRead> tables);
std::vector<NumberField> MisreadNumberFields(std::span<const simc::Card> cards, int lastCard);

// Checks a main deck and returns the report records (without line ends): the counts line and
// one line per finding, or the missing-essential-records form (whose slot column numbers the
// missing record: 1 UPSTREAM, 2 DAMCREST, 3 DWNSTREAM, 4 CRESTPRFL, 5 HCMODEL, 6 STROUTE).
std::vector<std::string> checkDeck(std::span<const simc::Card> cards);

// Where a line of the full report lies: the card (1-based) and slot of its finding.
struct ReportPlace {
  int card = 0, slot = 0;
};
// checkDeck, and with places the card and slot of each finding line after the counts line, in
// report order; empty for the missing-essential-records form, whose lines name no card.
std::vector<std::string> checkDeck(std::span<const simc::Card> cards,
                                   std::vector<ReportPlace>* places);

// The console program: args are the command-line arguments without the program name. Writes
// the report beside the control file. Returns simc::kExitDone when the report was written,
// kExitRunFailed when the control file cannot be read or named (one console line, no report),
// kExitCannotWrite when the report cannot be written whole (said on the console; an earlier
// report stays).
int OVINTEGCHECK(std::span<const std::string> args);

}  // namespace orvane::checker
