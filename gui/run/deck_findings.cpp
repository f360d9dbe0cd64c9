#include "gui/run/deck_findings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "gui/run/error_table.h"
#include "sim/common/card_deck.h"

namespace orvane::run {

namespace {

using DeckGrid = CheckerMessage::DeckGrid;

constexpr std::size_t kMessageCell = 3;

// The spillway screen's tabs as the deck checker numbers them.
constexpr int kProfileTab = 1, kParametersTab = 2, kMaterialsTab = 3, kFillTab = 4;
constexpr int kSpillwayScreen = 10;

// The control word of a card: columns 1-10 upper-cased without blanks.
std::string WordOf(const simc::Card& card) {
  std::string word;
  for (const char c : card.cols(1, 10))
    if (c != ' ') word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

bool Starts(const std::string& word, std::string_view prefix) {
  return word.compare(0, prefix.size(), prefix) == 0;
}

// Where a field of a deck line lies on the spillway's screen.
struct Place {
  std::string caption;  // as the screen names it
  int tab = 0;
  std::string control;
  std::string form;  // a window outside the input screens (the headcut page)
  DeckGrid grid = DeckGrid::None;
  int gridRow = 0, gridCol = 0;
  int material = 0;
};

// A field of one of the three-point rows (a profile, a material's boundary line): its point.
void PointPlace(Place& p, int row, int field, DeckGrid grid) {
  const int point = (row - 1) * 3 + (field + 1) / 2;
  p.caption += "point " + std::to_string(point) + (field % 2 == 1 ? ", Station" : ", Elevation");
  if (field >= 1 && field <= 6) {
    p.grid = grid;
    p.gridRow = field % 2 == 1 ? 1 : 2;
    p.gridCol = point;
  }
}

// The place of field `field` of card `line` (from 0) of the deck.
std::optional<Place> PlaceOfField(const std::vector<simc::Card>& cards, std::size_t line,
                                  int field) {
  const std::string word = WordOf(cards[line]);
  Place p;
  if (!word.empty()) {
    // A card outside the tables (or a table's own card): the boxes of the parameters tab.
    p.tab = kParametersTab;
    const auto box = [&](std::string_view caption, std::string_view control) {
      p.caption = caption;
      p.control = control;
    };
    // The single boxes: the card's word, its field, the box's caption and control.
    static constexpr struct {
      std::string_view word;
      int field;
      std::string_view caption, control;
    } kBoxes[] = {{"POOLDATA", 1, "Elevation of Valley Floor, Feet", "txtElevation"},
                  {"ASSPRFL", 2, "Topsoil Fill Depth, Feet", "txtTopsoil"},
                  {"ASSURFACE", 2, "End of Constructed Exit Channel, Feet", "txtEnd"},
                  {"ASDATA", 5, "Side Slope Ratio", "txtSide"},
                  {"BTMWIDTH", 1, "Bottom Width, Feet", "txtBottom"},
                  {"ASCOORD", 2, "Barrier Station, Feet", "txtBarrier"},
                  {"ASCOORD", 3, "Breach Depth, Feet", "txtBreachDepth"}};
    const auto single = std::find_if(std::begin(kBoxes), std::end(kBoxes), [&](const auto& b) {
      return b.field == field && Starts(word, b.word);
    });
    if (single != std::end(kBoxes))
      box(single->caption, single->control);
    else if (Starts(word, "MORDU") && field >= 1 && field <= 6) {
      // The rate method's coefficients, on the headcut page.
      static constexpr std::pair<std::string_view, std::string_view> kMordu[] = {
          {"Threshold Coefficient ( ft^3 / s )", "txta1"},
          {"Threshold Exponent", "txtb1"},
          {"Rate Coefficient (ft/h) / (ft^3 / s)^1/3", "txta2"},
          {"Rate Constant (ft/h) / (ft^3 / s)^1/3", "txtb2"},
          {"Rate Limit (ft/h) / (ft^3 / s)^1/3", "txtc2"},
          {"Rate Equation", "optSemiLog"}};
      const auto& [caption, control] = kMordu[field - 1];
      box(caption, control);
      p.tab = 0;
      p.form = kHeadcutForm;
    } else if (Starts(word, "ASMATERIAL") && (field == 1 || field == 2)) {
      p.tab = kFillTab;
      box(field == 1 ? "Topsoil Fill, Material No." : "General Fill, Material No.",
          field == 1 ? "materNum1" : "materNum2");
    } else {
      return std::nullopt;
    }
    return p;
  }
  // A row of a table: its card is the last one with a word before it.
  std::size_t header = line;
  while (header > 0 && WordOf(cards[header]).empty()) --header;
  const std::string table = WordOf(cards[header]);
  const int row = static_cast<int>(line - header);
  if (row < 1 || field < 1 || field > 6) return std::nullopt;
  if (Starts(table, "ASSPRFL")) {
    p.tab = kProfileTab;
    PointPlace(p, row, field, DeckGrid::Profile);
  } else if (Starts(table, "ASSURFACE")) {
    p.tab = kProfileTab;
    p.caption = "row " + std::to_string(row) + ", " +
                std::string(DeckRowCaption(DeckRowTable::Reach, field));
    if (field >= 3) {
      p.grid = DeckGrid::Conditions;
      p.gridRow = field - 1;
      p.gridCol = row;
    }
  } else if (Starts(table, "ASMATERIAL")) {
    // The material's property box follows from the field (the finding keeps it).
    p.tab = kMaterialsTab;
    p.material = row;
    p.caption = "material " + std::to_string(row) + ", " +
                std::string(DeckRowCaption(DeckRowTable::Material, field));
  } else if (Starts(table, "ASCOORD")) {
    p.tab = kMaterialsTab;
    const auto m = deck::FieldNumber(cards[header].cols(11, 20));
    if (m && *m >= 1 && *m <= 100) {
      p.material = static_cast<int>(*m);
      p.caption = "material " + std::to_string(p.material) + ", ";
    }
    PointPlace(p, row, field, DeckGrid::Boundary);
  } else {
    return std::nullopt;
  }
  return p;
}

// The material of a boundary line's finding on row `row`, field `field` of its table, whose
// station there is `station`: the ASCOORD table that holds it; 0 when none or several do.
int MaterialOfPoint(const std::vector<simc::Card>& cards, int row, int field, double station) {
  int found = 0;
  for (std::size_t c = 0; c < cards.size(); ++c) {
    if (!Starts(WordOf(cards[c]), "ASCOORD")) continue;
    const std::size_t line = c + static_cast<std::size_t>(row);
    if (line >= cards.size() || field < 1 || field > 6) continue;
    bool rows = true;
    for (std::size_t k = c + 1; k <= line; ++k) rows = rows && WordOf(cards[k]).empty();
    if (!rows) continue;
    const int first = 10 * field + 1;
    const auto typed = deck::FieldNumber(deck::TrimField(cards[line].cols(first, first + 9)));
    if (!typed || std::fabs(*typed - station) > 0.0051 + 1e-6 * std::fabs(station)) continue;
    const auto m = deck::FieldNumber(cards[c].cols(11, 20));
    if (!m) continue;
    if (found != 0) return 0;
    found = static_cast<int>(*m);
  }
  return found;
}

void Apply(CheckerMessage& m, ErrorTableRow& cells, const Place& p, bool replacePlace) {
  m.screen = kSpillwayScreen;
  m.tab = static_cast<int16_t>(p.tab);
  m.control = p.control;
  m.form = p.form;
  m.deckGrid = p.grid;
  m.gridRow = static_cast<int16_t>(p.gridRow);
  m.gridCol = static_cast<int16_t>(p.gridCol);
  m.material = static_cast<int16_t>(p.material);
  if (replacePlace) cells[kMessageCell] = std::string(WarningMessageText(m.code));
  if (!p.caption.empty()) cells[kMessageCell] += " (" + p.caption + ")";
}

}  // namespace

void LocateDeckFindings(std::string_view deckText, CheckerList& list, std::size_t first,
                        std::size_t end) {
  const simc::CardDeck deck = simc::CardDeck::fromText(deckText);
  const std::vector<simc::Card>& cards = deck.cards();
  end = std::min({end, list.messages.size(), list.rows.size()});
  for (std::size_t k = first; k < end; ++k) {
    CheckerMessage& m = list.messages[k];
    ErrorTableRow& cells = list.rows[k];
    if (m.code == 26 && m.tableRow >= 1 && m.field >= 1 &&
        static_cast<std::size_t>(m.tableRow) <= cards.size()) {
      if (const auto p = PlaceOfField(cards, static_cast<std::size_t>(m.tableRow - 1), m.field))
        Apply(m, cells, *p, true);
      continue;
    }
    // A boundary line's table that is empty or out of order: the material its number names
    // (an empty one at its first point, where the entry is missing).
    if (m.screen == kSpillwayScreen && m.tab == kMaterialsTab && (m.code == 34 || m.code == 72) &&
        m.tableRow == 0) {
      const auto number = deck::FieldNumber(m.value1);
      if (!number || *number < 1 || *number > 100) continue;
      Place p;
      p.tab = kMaterialsTab;
      p.material = static_cast<int>(*number);
      p.caption = "material " + std::to_string(p.material);
      if (m.code == 34) {
        p.grid = DeckGrid::Boundary;
        p.gridRow = p.gridCol = 1;
      }
      Apply(m, cells, p, true);
      continue;
    }
    // A value missing from the deck (no card or a blank field): the box or table its message
    // names, so that the keys go where the value is typed, not to the tab's first box.
    if (m.screen == kSpillwayScreen && m.tableRow == 0 && m.control.empty() &&
        m.deckGrid == DeckGrid::None) {
      Place p;
      p.tab = m.tab;
      if ((m.code == 30 || m.code == 54) && m.tab == kParametersTab) {
        p.control = "txtElevation";
      } else if (m.code == 32 && m.tab == kParametersTab) {
        p.control = "txtBottom";
      } else if (m.code == 59 && m.tab == kParametersTab) {
        p.control = "txtEnd";
      } else if (m.code == 43 && m.tab == kProfileTab) {
        p.grid = DeckGrid::Profile;
        p.gridRow = p.gridCol = 1;
      } else {
        continue;
      }
      Apply(m, cells, p, false);
    }
    // A finding on a row of a material's boundary line: the table whose row holds its station.
    if (m.screen == kSpillwayScreen && m.tab == kMaterialsTab && !IsMaterialMessage(m.code) &&
        m.tableRow >= 1 && m.field >= 1) {
      const auto station = deck::FieldNumber(m.value2);
      const int material = station ? MaterialOfPoint(cards, m.tableRow, m.field, *station) : 0;
      if (material == 0) continue;
      Place p;
      p.tab = kMaterialsTab;
      p.material = material;
      p.caption = "material " + std::to_string(material) + ", ";
      PointPlace(p, m.tableRow, m.field, DeckGrid::Boundary);
      Apply(m, cells, p, true);
    }
  }
}

}  // namespace orvane::run
