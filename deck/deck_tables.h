// A spillway deck of a run read once into the tables the result graphs draw from: the material
// boundary tables, the material rows, the MORDU card, the barrier station, the topsoil depth and
// the identifier. Fields are kept as trimmed texts (nullopt when the card does not reach the
// field's first column); the graphs convert them with their own number rule.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvane::deck {

using CardField = std::optional<std::string>;

// An "ASCOORD" or "ESCOORD" card and its rows up to "ENDTABLE" (or the end of the deck).
struct BoundaryTable {
  std::size_t card = 0;   // index of the header among the deck's cards
  CardField material;     // columns 11-20
  CardField description;  // columns 21-30
  struct Row {
    std::size_t card = 0;
    // Station and elevation of up to three points: 11-20, 21-30 / 31-40, 41-50 / 51-60, 61-70.
    std::array<CardField, 6> fields;
  };
  std::vector<Row> rows;
};

// The rows of an "ASMATERIAL" or "ESMATERIAL" block up to "ENDTABLE" (or the end of the deck).
struct MaterialBlock {
  struct Row {
    std::size_t card = 0;
    CardField material;      // columns 11-20
    CardField headcutIndex;  // columns 61-70
  };
  std::vector<Row> rows;
};

// A "MORDU" card: its fields of columns 11, 21, ... 61 (ten columns each).
struct MorduCard {
  std::array<CardField, 6> texts;
};

struct SpillwayDeckTables {
  // The deck's cards: its lines that are not empty and not blanks only.
  std::vector<std::string> cards;
  // Cards whose control word is "ASCOORD" or "ESCOORD", wherever they stand.
  int coordinateCards = 0;
  // The tables and the MORDU cards in deck order, as the card walk finds them: a table takes
  // every card up to its "ENDTABLE".
  std::vector<std::variant<BoundaryTable, MaterialBlock, MorduCard>> sections;
  // Columns 41-50 of the first card whose first 7 characters are "ASCOORD" or "ESCOORD"
  // ("" when it is blank or the card shorter); nullopt without such a card.
  std::optional<std::string> barrierStation;
  // Columns 21-30 of the first card whose first 7 characters are "ASSPRFL", likewise.
  std::optional<std::string> profileTopsoilDepth;
  // The topsoil depth as typed on the last "ASEXIT" (31-40) or "ASSPRFL" (21-30) card; a
  // "STRUCTURE" card empties it.
  std::string topsoilDepthText;
  // Columns 21-70 of the deck's first line, blank or not ("" when it is shorter); nullopt
  // for a deck without lines.
  std::optional<std::string> identifier;
  // Columns 31-40 of the card after the first "HYD" card: the time of the inflow hydrograph's
  // first ordinate ("" when blank or the card shorter); nullopt without a "HYD" card followed by
  // a card.
  std::optional<std::string> hydrographStart;
};

// Reads the text of a deck (lines end at LF, CR LF or a lone CR; a byte-order mark dropped).
SpillwayDeckTables ReadSpillwayDeckTables(std::string_view text);

}  // namespace orvane::deck
