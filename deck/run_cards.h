// The cards of a control file and of a spillway deck that the runs read before they start the
// simulators: the main deck's hydrograph and options, the spillways it analyses, the headcut
// model, and a spillway deck's inflow source, header options and design alternatives. Each card
// is read once into named fields: numbers converted by the rules named here, texts trimmed of
// blanks (spaces and tabs) unless a field says it is kept as it stands.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::deck {

// ---- Number rules of the hydrograph table ------------------------------------------------

// The field rule (FieldNumber) on the text with every "," dropped first: "1,000" is 1000, a
// text of blanks and commas is blank (nullopt), "1 000" is not a number.
std::optional<double> FieldNumberWithoutCommas(std::string_view text);

// The leading-number rule (VbVal) on the text with every "," dropped first: blanks anywhere are
// skipped, "3x" is 3, "x" is 0.
double LeadingNumberWithoutCommas(std::string_view text);

// ---- The main deck of a control file ------------------------------------------------------

// A "HYD" or "HYDROGRAPH" card.
struct HydrographCard {
  std::string text;  // the card as read
  // "1" in column 41: the run is repeated at halved steps until the peak pool level settles.
  bool settleStep = false;
  // "V" in column 42: the table (one time and flow a row) is resampled to an even step.
  bool resample = false;
  // "C" in column 42: the table holds five flows a row at an even step.
  bool evenTable = false;
  // Columns 11-20 and 31-40 as they stand (blanks kept; shorter or empty where the card ends):
  // the title and start time a rewritten card keeps.
  std::string titleColumns, startColumns;
  // Columns 21-30 trimmed, and as a number by the field rule (nullopt when blank or no number).
  std::string stepText;
  std::optional<double> step;
  // Columns 21-30 and 31-40 by LeadingNumberWithoutCommas: the step and start time of an even
  // table.
  double evenStep = 0, evenStart = 0;
};
HydrographCard ReadHydrographCard(std::string_view card);

// Most ordinates a hydrograph table gives.
inline constexpr std::size_t kMostHydrographOrdinates = 5000;

// A hydrograph card and its table, read from lines (or a text whose lines end at LF, CR LF or a
// lone CR) whose first is the card.
struct HydrographTable {
  HydrographCard card;
  // The ordinates, at most kMostHydrographOrdinates. An even table: the flows of the fields
  // 21-30 ... 61-70 of each row by LeadingNumberWithoutCommas (a field left empty once trimmed
  // and its commas dropped is passed over), the times from the card's start and step; its rows end
  // at an empty line, "ENDTABLE" or the end of the text. Otherwise one ordinate a row, time in
  // columns 11-20 and flow in 21-30 by FieldNumberWithoutCommas; the rows end at "ENDTABLE", a line
  // of 20 characters or fewer, or the end of the text.
  std::vector<double> times, flows;
  // The first field of a one-a-row table that is no number (the ordinates stop before its row):
  // which one and its text, commas dropped and trimmed.
  struct Misread {
    bool flow = false;  // false: the time
    std::string text;
  };
  std::optional<Misread> misread;
};
HydrographTable ReadHydrographTable(const std::vector<std::string>& lines);
HydrographTable ReadHydrographTable(std::string_view text);

// A control file sorted around the first hydrograph card of its main deck (the cards before the
// first "ENDRUN" card), as a dam run rewrites it. Lines as they stand.
struct RunControlDeck {
  std::vector<std::string> before;  // the lines before that card (all lines when there is none)
  std::vector<std::string> table;   // the card, its rows and the "ENDTABLE" card
  HydrographTable hydrograph;       // those lines read
  std::vector<std::string> after;   // the lines after that "ENDTABLE"
  // Some hydrograph card of the main deck asks to settle the step, or to resample.
  bool settleStep = false, resample = false;
  // The last "OPTION" card of the main deck has "DRAWDOWN" in columns 41-50.
  bool drawdown = false;
};
RunControlDeck ReadRunControlDeck(const std::vector<std::string>& lines);

// What the "ASSURFACE" and "ASRATING" cards of the main deck say of each auxiliary spillway
// (index 0 to 2). A card counts when column 11 holds its spillway number (1 to 3) and the card
// reaches its analysis column (40 on ASSURFACE, 21 on ASRATING); the last such card names the
// spillway, and a "2" in the analysis column of any of them marks it analysed for stability
// (described by a rating table when that card is an ASRATING card).
struct SpillwayAnalysis {
  std::string name;  // columns 12-20, trimmed
  bool stability = false, rating = false;
};
std::array<SpillwayAnalysis, 3> ReadSpillwayAnalyses(std::string_view controlText);

// An "HCMODEL" card: its seven fields of ten columns from column 11, trimmed. Field 1 is the
// headcut model ("1" or "2"), the others its soil properties.
struct HeadcutModelCard {
  std::array<std::string, 7> fields;
  // Field k, 1 to 7.
  const std::string& Field(int k) const { return fields[static_cast<std::size_t>(k - 1)]; }
};
HeadcutModelCard ReadHeadcutModelCard(std::string_view card);

// ---- A spillway deck ---------------------------------------------------------------------

// The values of the design alternatives on the "BTMWIDTH" or "ASCREST" cards.
struct DesignAlternatives {
  // The cards of that word in the whole deck, and the index of the last one among the lines.
  int cards = 0;
  std::optional<std::size_t> lastLine;
  // Of the cards after the last "SAVMOV" marker ("SAVMOV    31" or "SAVMOV    101" in columns
  // 1-13, trimmed), or of every card when there is none: the non-blank fields 21-30 ... 61-70
  // that each card reaches, in order, at most five in all; and columns 11-20 of the last one.
  std::vector<std::string> values;
  std::string firstField;
};

// A spillway deck as its analysis reads it.
struct SpillwayRunDeck {
  // The last "ORVANE" card longer than 20 columns: the spillway (columns 11-20 by the field rule,
  // the whole part; 0 when no number or below 1) and the dam run's listing (columns 21 on).
  int spillway = 0;
  std::string listing;
  // Columns 11 on of the last "MODIFIED" card longer than 10 columns: the listing's time when
  // the deck was written.
  std::string modified;
  // The index among the lines of the last "HYD" card.
  std::optional<std::size_t> hydrographLine;
  // The last header card ("TARVO", "PELT2" or "VEXA" in columns 1-5): "L" in column 71 asks
  // for a cleaned listing, "F" in column 71 or "8" in column 72 for a padded summary.
  bool cleanListing = false, padSummary = false;
  DesignAlternatives widths;  // "BTMWIDTH": bottom widths, columns 11-20 the units
  DesignAlternatives crests;  // "ASCREST": crest elevations
};
SpillwayRunDeck ReadSpillwayRunDeck(const std::vector<std::string>& lines);

}  // namespace orvane::deck
