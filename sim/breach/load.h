// Reading the control file into the Model: the table sizing pass (SET_MAX) and
// the loading pass (LOAD_DATA) with its checks and derived data.
#pragma once

#include <string_view>

#include "sim/breach/model.h"
#include "sim/common/card_deck.h"
#include "sim/common/format.h"

namespace orvane::breach {

// Control-word numbers (positions in CONTROL_WORDS).
enum ControlWord {
  kWordHeader = 1,
  kWordStructure = 2,
  kWordHyd = 3,
  kWordAsSurface = 4,
  kWordStRoute = 5,
  kWordAsRating = 6,
  kWordStar = 7,
  kWordComment = 8,
  kWordInter = 9,
  kWordOutput = 10,
  kWordUpstream = 11,
  kWordDamCrest = 12,
  kWordDownstream = 13,
  kWordCrestProfile = 14,
  kWordOption = 15,
  kWordTemplate = 16,
  kWordEndTable = 17,
  kWordPsInlet = 18,
  kWordPsData = 19,
  kWordPsCoeffs = 20,
  kWordPsHood = 21,
  kWordTailwater = 22,
  kWordHcModel = 23,
  kWordEndRun = 24,
};

// Input-error messages, indexed by status 1..18 (index 0 unused), 50 characters each.
extern const std::string_view ERROR_MESSAGES[19];

// Status of a deck whose tables are larger than the program holds, and its reason.
inline constexpr int kStatusTablesTooLarge = 20;
inline constexpr std::string_view kTablesTooLargeMessage =
    "A table is larger than the program can hold.";

// Status of a profile whose stations go back (the dam's crest, CRESTPRFL, or an auxiliary
// spillway's, ASSURFACE): a segment of negative length would subtract its flow. The reason names
// the card (Model::StationsCard): "<card> stations must increase."
inline constexpr int kStatusStationsDecrease = 21;

// Status of a deck with a number field that does not read as a number ("12,5", "1.5E3", "abc"):
// the card reader would take its digits alone (125, 1.53, 0). Model::MisreadWhat names the first.
inline constexpr int kStatusNotANumber = 22;
inline constexpr std::string_view kNotANumberMessage = "A number field does not hold a number.";

// Status of a field given outside its bounds (a negative conduit count, length, Manning's n or
// entrance loss, a zero diameter; a negative slope, crest width, diameter, cover factor,
// erodibility or stress): the rating or the erosion would be negative or made up.
// Model::PsValueWhat names the card, columns, value and bound; the reason names the principal
// spillway for its fields.
inline constexpr int kStatusPsValue = 23;
inline constexpr std::string_view kPsValueMessage = "A principal spillway value is out of range.";
inline constexpr std::string_view kValueMessage = "A data value is out of range.";

// Checks the number fields of the main deck by the control-file checker's rule; sets
// model.Status to kStatusNotANumber and names the first such field when there is one.
void CheckNumberFields(Model& model, const simc::CardDeck& deck);

// Largest number of rows of the expanded storage table.
inline constexpr int kMaxExpandedRows = 2000000;

// First pass: counts the rows of every table, sizes the Model's tables and
// leaves the deck rewound. Sets model.Status to 6 (fewer than two crest
// points), 99 (no hydrograph outside a drawdown run) or kStatusTablesTooLarge
// (a table beyond the size limit); leaves it unchanged otherwise.
void SET_MAX(Model& model, simc::CardDeck& deck);

// Second pass: reads, echoes and checks every card up to "ENDRUN", fills the
// tables and then the derived data. Sets model.Status on input errors.
void LOAD_DATA(Model& model, simc::CardDeck& deck, simc::Channel& listing);

}  // namespace orvane::breach
